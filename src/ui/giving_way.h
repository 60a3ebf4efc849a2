#pragma once

#include <functional>
#include <vector>

#include "engine/geometry.h"

class Node;
class View;

// A walker's bubble stands on a node of its own, which fades while the bubble would cover what `inTheWay` gives, or lie
// under the tutorial's tip or a floating notice, or cover the face of one behind its speaker where the other side of
// his head is in the way, and shows it again once its walker has walked on or the notice has gone. Where it would cover
// a face on both sides of his head, it rises over the heads on a longer tail, which still ends at his head; where it
// would lie in the way on both, one that `risesOverTheWay` rises over what it meets, its tail's line down to his head
// clear of it too, while no notice floats and no lesson's words show. From under a notice placed over it, it is gone at
// once, before the notice is drawn there. The bubble is judged at its full size as it grows in, and one that begins in
// the way does not show at all until the way is clear. It goes when its bubble has gone. While it shows, or fades, it
// turns or rises only where that brings it clear from its full look: one that fades keeps its tail as it was. A bubble
// set on a layer of its own, above what its speaker walks behind, names him as `speaker`: it stands where he is on
// every frame, shows while he does, and goes when he does.
Node* givingWay(View* bubble, std::function<std::vector<Rect>()> inTheWay, const Node* speaker = nullptr,
                bool risesOverTheWay = false);
