#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/geometry.h"

class Node;

// Whether a title's words peek out above a dialog drawn over them: the top edge of one of its frames runs across them,
// or just under them, its sides reaching past theirs, and no frame hides them whole; as the title of a box peeking
// above the ribbon of a question asked over it, which reads as a torn label, or standing on the frame of a notice of
// about its size, which reads as a second title over the notice's own. In world coordinates.
bool peeksAboveFrames(const Rect& words, std::span<const Rect> frames);

// Where the art of a picture that is no control writes its words, as a page's banner its name, in world coordinates;
// none where it writes none.
std::optional<Rect> bannerWordsOf(const Node& node);

// Whether the top edge of one of a dialog's frames runs across the room where a banner's art writes its words, on any
// stretch of it, with no other frame above it there, and no frame hides that room whole: the tops of its letters peek
// out above the dialog's ribbon and read as a torn label, as a title's do. Its letters, centred in that room, may be
// narrower than the frame. A frame's side that cuts them leaves a name still read. In world coordinates.
bool bannerCutByFrames(const Rect& words, std::span<const Rect> frames);

// Whether a button writes words on its face, with its caption or in its art, and a side of one of a dialog's frames
// runs down across that face, level with its words, with no frame hiding it whole: cut so, it reads as torn, or as the
// dialog's own, as a draw's "Chiêu x1" peeking past a notice's frame, or the hero page's "Tăng sao" beside a restore's.
// An entry whose caption hangs under it is not judged. Frames in world coordinates.
bool buttonCutBySide(const Node& node, std::span<const Rect> frames);
// The plain words and pictures of the block that holds such a `button` (its parent, the button aside), within the
// button's height of it, whose letters or picture a side that cuts the button runs through, with no frame hiding them
// whole: its count or its price and its coin, as the draw's "Lượt miễn phí" over "Chiêu x1", which read as torn beside
// the frame once the button has faded.
std::vector<Node*> wordsCutBeside(const Node& button, std::span<const Rect> frames);
// Whether a node writes plain words, and a side or an edge of what a dialog hides them with (`hidersOfDialogOver`)
// runs through their letters, leaving some of them in sight beside it: as the "754" of a hero page's "1754" beside a
// question asked over it, which reads as another number, or the city's menu names whose feet peek out under a dialog's
// foot. Words with an action under way on them or what holds them, as a swaying entry's, are left as they are until
// they stand still. In world coordinates.
bool wordsCutByFrames(const Node& node, std::span<const Rect> frames);
// Whether a node is a piece that reads as one with such cut words, not much taller than they are: a plate drawn under
// them, as a bar under its count or a band under a hero's name and power whose power the dialog hides, or a line of a
// list, as a chat line whose channel's tag stands beside the dialog. It goes with them, or it shows empty or torn.
bool plateCutWithItsWords(const Node& node, std::span<const Rect> frames);

// The frames of the dialog that holds `cover`, as its cover sees them: the panels that hide what lies under them, in
// world coordinates, as far as the lists that they scroll in show them.
std::vector<Rect> framesOfDialogOver(const Node& cover);

// The frames of that dialog and the pictures that it draws, as a machine's body or a map's tiles: what hides the words
// under it, in world coordinates.
std::vector<Rect> hidersOfDialogOver(const Node& cover);

// Whether a node is a speech bubble, as a walker's: its layout marks its tail with a child named "tail". A dialog's
// frame that cuts it leaves a torn bubble above its ribbon, as a banner's words.
bool isSpeechBubble(const Node& node);
