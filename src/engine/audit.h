#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/weak.h"
#include "engine/geometry.h"

class Node;

// What a player would see as broken in a scene, one line a fault, each beginning with the name of its rule
// (`audit::allRules()`): pictures without art, keys without a text, texts that leave their box or panel, controls and
// texts that are cut off or collide, notices over them, badges off their place, controls that do nothing, and, at the
// window's own size (`ownSize`) rather than one that it is given only to be judged, the rules that judge a drawing:
// words that a later panel of their screen hides and words too close in lightness to what lies behind them. What lies
// under a cover is not judged, nor are the collisions of a node that is `stacked`. A node that pulses, fading in and
// out without end, is judged as at the pulse's height, whatever the moment.
std::vector<std::string> auditScene(const Node& scene, bool ownSize = true);

// Tells the audit that `copy` is laid over `original` in its place, as a copy of a button that takes its taps. A copy
// that lies away from what it copies, once both show, is a fault.
void auditAsCopyOf(const Node& copy, const Node& original);

// Tells the audit that `screen` keeps the design's width in a wide window, as what it shows is laid out for it: it
// need not spread over the window.
void auditAsFixedWidth(const Node& screen);

// Tells the audit that `node` keeps `place`, in its parent's space, between its moves, as a fighter his place in a
// formation: the width that its screen spreads over a wide window is judged by what it holds as it stands there, while
// it walks in to it, strikes away from it or lies fallen and faded out of sight.
void auditAsStandingAt(const Node& node, Vec2 place);

// How a panel laid over the screens keeps to what they show: clear of all of it, as a lesson's banner over the
// campaign's map, or covering each icon or word whole or none of it, as the same banner over the city's icon rows.
enum class KeptClearOf { All, Halves };

// Tells the audit that `panel`, laid in `layer` over the screens under it, keeps to what they show as `of` says:
// clear of it wherever the window has room for it at 0.7 of its size or more, or half over none of it wherever the
// window has a place for it at its size.
void auditAsKeptClear(const Node& panel, const Node& layer, KeptClearOf of = KeptClearOf::All);

// Tells the audit that `dialog` asks for a currency over the top bar because the game places it there: the purchase
// dialogs, which lie over every screen but notices, and the screens that fill the window above the back button. Its
// cover may dim the top bar that shows what it asks for, and the dialogs opened over it may ask as well.
void auditAsOverTopBar(const Node& dialog);

// Tells the audit that `picture`, a currency's, stands beside what the player holds of it, as the top bar's do: a
// screen that covers the top bar and asks for that currency keeps the count in sight itself.
void auditAsHeld(const Node& picture);

// Tells the audit that `tip` is a tutorial tip, laid in `frame` over the screens under it, about `pointed` (none when
// its step points at nothing); `waitsForTap` when its step ends on a tap anywhere; `keptInView`, in world points, the
// room about `pointed` that it leaves in view, as what the widget and the pointer beside it sway through. Such a tip
// lies over none of the words, controls and icons of those screens but what it points at, wherever the window has
// room for it, and beside what it points at where there is room there; its words wrap in lines that read as lines;
// and one that waits for a tap shows a mark that moves to say so.
void auditAsTip(const Node& tip, const Node& frame, const Node* pointed, bool waitsForTap,
                std::optional<Rect> keptInView = {});

// Tells the audit whether `tip`'s portrait and words stand where the script places them on its banner: the blank
// between them is then the script's own, and not judged.
void auditAsScriptedTip(const Node& tip, bool scripted);

// Tells the audit that `words` are drawn in the colour and rim that the game fixes for them, as a locked skill's red
// level in its white outline, or a yellow price that only its dark rim sets off the parchment: the rim is not judged
// as a glow or a halo round them.
void auditAsFixedRim(const Node& words);

// Tells the audit that `words` are drawn in a colour that the game fixes for what they name, as an item's name in its
// quality's colour: so long as they keep it, they are asked only not to melt into their ground, which alone is ours.
void auditAsFixedColour(const Node& words);

// Tells the audit that `count` reads "x0" by design, as the stock left of an item to spend or a piece's stars beyond
// its first: its zero is no count of nothing.
void auditAsZeroCount(const Node& count);

// Tells the audit that `badge` stands low on its owner where the game places it, as at the tail of an arrow: it is
// still judged for showing whole and on its owner's picture, but not for lying in its owner's lower half.
void auditAsLowBadge(const Node& badge);

// Tells the audit that `speech` holds a walker's speech bubble, which gives way to the words and signs of its screen:
// while it shows whole it lies over none of them. Its speaker is what it is added to, or `speaker` where it stands on a
// layer of its own above the scenery that he walks behind.
void auditAsSpeech(const Node& speech, const Node* speaker = nullptr);

// Tells the audit that `tip`, the frame of a tip opened over a cover, hangs from the side of `opener`, the control
// that opened it, as a rule's text from its button: standing against it, under or over it, it is no dialog, which
// stands in the middle of the window.
void auditAsHungFrom(const Node& tip, const Node& opener);
// Tells the audit the same of `rules`, the frame of rules that its screen's layout places, as a panel over the screen
// that opened it, centred or laid on a board: it covers what it lies over whole or keeps clear of it wherever that
// layout sets it, and is not judged for where it stands.
void auditAsRulesOver(const Node& rules, const Node& opener);

// Tells the audit that `notice`, a floating notice's node, popped in at `scale` times its size before it settled, as a
// gain line does: for as long as it stands, whenever the audit lands, it keeps off what a player reads at that size, as
// he saw it in its first moments, where the window has room for it so.
void auditAsPoppingIn(const Node& notice, double scale);

// Judges each floating notice that popped in (`auditAsPoppingIn`) by the rules of notices, once, at its largest size,
// against the scene as it stands once its pop and the others' rise have played: a driver calls it after each frame,
// so that a notice that comes and goes between two looks is judged all the same. What it finds is kept, each fault
// once, until `takeFaultsAtPops`.
void judgeNoticePops(const Node& scene);
std::vector<std::string> takeFaultsAtPops();

// Tells the audit that `node` slides in from beyond the window's edge to `place`, in its parent's space, as a story's
// speaker does: while it moves, it is judged where it comes to rest; once it stands still, where it stands.
void auditAsSlidingTo(const Node& node, Vec2 place);

// Tells the audit that `words` scroll along the strip that clips them, as the marquee's server notices: wherever they
// pass along it, their letters keep clear of the controls of the screens under it and of the badges on them.
void auditAsMarquee(const Node& words);

// What is wrong with the words that a node shows, read alone: a raw mark of markup or of formatting, a count of
// nothing. How the game joins its words, blanks or none, is its texts' own affair.
std::vector<std::string> auditWords(const Node& node);

namespace audit {

// While it lives, every node of a scene that pulses shows as at the pulse's height, and every one that grows, in a
// pulse or on its way in, at its full size, as a player sees it at its clearest, and one that slides in
// (`auditAsSlidingTo`) where it comes to rest: the scene is judged alike at whatever moment of the pulse or the
// entrance, a bubble that comes and goes as well in the half of its round where it is gone.
// One that fades away, as clouds that part over a map, is judged as gone, as the screen stands once it has passed.
// `except`, with all that it holds, stays as it is.
class PulsesAtHeight {
public:
    explicit PulsesAtHeight(const Node& scene, const Node* except = nullptr);
    ~PulsesAtHeight();
    PulsesAtHeight(const PulsesAtHeight&) = delete;
    PulsesAtHeight& operator=(const PulsesAtHeight&) = delete;

private:
    struct Raised {
        Weak<Node> node;
        int opacity;
        Vec2 scale;
        Vec2 position;
    };

    void raise(Node& node);

    const Node* except_;
    std::vector<Raised> raised_;
};

// Where each shown widget of a scene stands, by its path.
struct Place {
    std::string key;
    Rect box;
    bool reshapes = false;  // a tutorial tip's, which takes the shape that the window's room gives it
};
using Places = std::vector<Place>;
Places placesOf(const Node& scene);

}  // namespace audit

// What a layout keeps of the room that other window sizes lent it, once the window is again the size that `before`
// was taken at: the widgets that came, went or kept another size, in one line, beginning "wide-leftover: ".
std::vector<std::string> auditReturn(const audit::Places& before, const Node& scene);

// Only the pictures without art and the keys without a text, of hidden nodes too.
std::vector<std::string> auditResources(const Node& root);
