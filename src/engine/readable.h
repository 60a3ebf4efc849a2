#pragma once

#include <cmath>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

class Cover;
class Figure;
class Node;
class Text;
class Widget;
namespace audit {
class Survey;
}

// The name of a stacked node that holds floating notices: quick tips and gain lines. They may lie over nothing that
// `readableBoxes` returns.
inline constexpr std::string_view noticeLayerName = "tips";

// The name of a notice's dark ground whose ends fade out, beside its words.
inline constexpr std::string_view noticeGroundName = "ground";

// The name of a floating notice that waits unseen where it stands, a moment, for a figure to step out from under it:
// it counts among the notices shown there (`floatingNotices`, `otherNotices`), though it is not drawn yet.
inline constexpr std::string_view noticeWaitingName = "waiting";

// In world coordinates, what a notice darkens: its words and the grounds drawn under them beside them, but for the
// faint ends of a fading one.
Rect noticeBox(const Widget& words);

// In world coordinates, all that a notice draws: its words and the whole of the grounds under them, faint ends too,
// which a player sees lie across a frame's edge though they hide nothing under them.
Rect noticeDrawn(const Widget& words);

// In world coordinates, outside stacked nodes: the words, worded pictures, icons and controls of the scene that a
// player reads or taps now, above its topmost cover, with the edges of a dialog's frames and of the bands across the
// window as lines, those that the cover dims too, and the words that this cover dims but lets show through. A word on a
// plate of its own, as a title on its band, counts as the whole plate. Kept while the scene shows the same.
struct ReadableBoxes {
    std::vector<Rect> shown, dimmed;
    std::vector<Rect> undimmedReadable;  // the controls and icons, as a hero's card, under a clear cover
    // That stand on the screens, and the bands that the heads of those that walk about them pass along: what a dialog
    // keeps off where it has room.
    std::vector<Rect> figures;
    std::vector<Rect> figuresOffNotices;  // of those, what a floating notice keeps off where it has room
    // The same, but for the legs of those who walk about the screens: what a lone notice keeps off where it has no room
    // clear of them whole, as a long line across the city's square, which then passes before their legs.
    std::vector<Rect> figuresOffNoticesAboveLegs;
    // Of those, all but what its screen lets notices rise over (`letNoticesOver`), as the hero in his growth scene:
    // what a notice keeps off even where that leaves it across a row's edge; and what it lets them rise over.
    std::vector<Rect> figuresNotLetOver, figuresLetOver;
    Rect noticeRoom;  // where floating notices rise: over a dialog on a dimming cover, or anywhere
    std::vector<Rect>
        noticeRoomBorders;          // the carved borders of the dialog's frames there, and its inner frames' edges
    const Widget* cover = nullptr;  // the topmost cover where it darkens, as a dialog's: to be compared, not kept
    std::vector<Rect> rowEdges;     // of the rows of words shown, frames that each hold a line or two
    // Of the figures that notices may rise over, their faces along their walks, with the grounds that they stand on,
    // and the ways of keeping notices off them: each way one box a figure, the first way that leaves them room taken
    // (`Survey::faceWays`).
    struct FaceOnGround {
        Rect face, ground;
    };
    std::vector<FaceOnGround> faces;
    std::vector<std::vector<Rect>> faceWays;
    // Of the words shown, their letters' whole height, the descent and the marks above them among it (`lettersRead`):
    // what a list's arrow keeps its room from, as it keeps it from what `shown` holds.
    std::vector<Rect> letters;
    // Where no dialog holds the notices, the carved borders of the screens' window frames: a notice stands within a
    // window, not on its border, where it reads as cut by it, unless a lone one has no room inside.
    std::vector<Rect> windowBorders;
};
ReadableBoxes readableBoxes(const Node& scene);
// The same of the scene as it shows without `layer`, which lies over its screens, as a lesson's frame that dims them:
// what notices that rise above that layer read of the screens under it.
ReadableBoxes readableBoxesWithout(const Node& scene, const Node& layer);

// Design points that a floating notice moves at most off the edges of rows of words (`ReadableBoxes::rowEdges`), up or
// down, and sideways, along the rows: farther off it reads as another part of the screen's.
inline constexpr double noticeRowReach = 80, noticeRowSideReach = 300;

// Within those reaches of a column of notices, in world points at that many a design point.
Rect nearRows(const Rect& column, double scale);

// Where a column of notices of that size stands over a figure, with its middle over the figure's box: what a lone one
// left on a row's edge may stand in, over a figure that its screen lets notices rise over (`letNoticesOver`).
Rect overFigure(const Rect& figure, Size column);

// What `readableBoxes` finds of the scene as it would show without `layer`, which lies over its screens, as the
// tutorial's frame: the words, controls, icons and gauges of the screens under it, and the words that their cover dims.
std::vector<Rect> readableUnder(const Node& scene, const Node& layer);

// In world coordinates, what the floating notices over the screens darken, as a hero's gains over his scene: those of
// the notice layers that the scene holds.
std::vector<Rect> floatingNotices(const Node& scene);

// In world coordinates, what the notices shown outside `own` darken, so that one kind of notice keeps clear of another;
// those of screens that the drawing leaves under a full screen's ground are not seen.
std::vector<Rect> otherNotices(const Node& scene, const Node& own);

// A frame of a screen under a tutorial's frame that holds words or icons, of any size: a panel, or a picture that
// stretches about its contents, as the hero screen's level box or a stage's box of enemies. A tip stands inside it or
// outside it, not across its edge.
struct WordFrame {
    Rect box;  // in world coordinates, as far as clipping shows it
    const Node* node;
    double line = 0;  // world points of a line of the plain words that it holds, the largest; none, 0
};
std::vector<WordFrame> wordFramesUnder(const Node& scene, const Node& layer);
// The same of the frames that show whole through the topmost cover beside the dialog on it, as a map's star bar under
// a chest's dialog: a tip keeps inside or outside them too.
std::vector<WordFrame> wordFramesThroughCover(const Node& scene, const Node& layer);
// The room that a tutorial's tip outside a frame of words keeps from it, where the window has room for it so: strips a
// line of its words wide along its edges, outside it, as a tip keeps from words on their line; a tip nearer reads as
// pressed against the frame. None for a frame that holds no plain words.
std::vector<Rect> tipFrameRoomOf(const WordFrame& frame);

// The cover that shows in `node` or under it, if any: not a wait's clear one.
const Cover* coverShownIn(const Node& node);
// The frame of the dialog that holds `node`, where the screen that holds it (a child of `scene`) shows a cover over
// what lies under it: the largest panel, or picture drawn in nine slices, of that screen about `node` that leaves the
// window's edges in view, in world coordinates. None on a screen without a cover.
std::optional<Rect> dialogFrameOf(const Node& node, const Node& scene);
// The same of the topmost screen under `layer` (a child of `scene`) that shows a cover, where that cover dims what lies
// under it: the frame of the dialog that a lesson's card shown over it without pointing at anything speaks of. None
// where no screen under it shows a cover, or where the topmost one is a screen's own ground, which hides all under it.
std::optional<Rect> dialogFrameUnder(const Node& scene, const Node& layer);

// A line drawn across a panel to part its rows, as the hero page's divider under a talent: a picture at least eight
// times as wide as it is tall and a few design points tall. A tutorial's tip stands on one side of it, not across it.
bool isDivider(const Node& node);

// The four edges of a box, as lines.
std::vector<Rect> edgesOf(const Rect& box);

// The strips along the border of a frame whose box is `box`, as its art draws it, grown by `room` on either side: what
// a tutorial's tip inside the frame or beside it keeps off. Its four sides, or, where it is not `upright` (a band
// across the window, as the top bar), its lower and upper ones, in that order; a frame drawn without a border gives its
// lines.
std::vector<Rect> borderStrips(const Widget& frame, const Rect& box, bool upright, double room);

// The strips of the borders that the frames of the dialog that notices rise over draw (`Survey::noticeRoom`), as
// their art draws them, and the edges of the frames that the dialog holds, as its rows' insets: the notices keep
// within the borders, off the carving, as a dialog's own words do, and inside or outside those frames.
std::vector<Rect> noticeRoomBorders(const audit::Survey& survey);

// The corners of a nine-sliced picture, in world coordinates: they keep their size however far it is stretched, and
// hold its ornaments, as a window's gilt corners. None for any other node.
std::vector<Rect> slicedCorners(const Node& node);

// Design points that a tutorial's tip keeps from what it keeps clear of, where the window has room for it.
inline constexpr double tipRoom = 12;
// Pixels that a tip keeps from what it reads however cramped it stands: at 3 or less it reads as laid on it.
inline constexpr double tipLeastRoom = 4;

// In world coordinates, the room that a tutorial's tip keeps from the plain words `ink` of `text` that stand beside it
// on their line, where the window has room for it so: a line's height from each of their ends, as a tip nearer runs on
// from their last word and the two read as one crowded block.
Rect tipLineRoomOf(const Text& text, const Rect& ink);

// Design points that a tutorial's tip keeps from the window's edge, however small it is drawn, where one nearer reads
// as pressed against it; and from the border of a frame that it stands inside or beside, which one nearer lies on.
inline constexpr double tipWindowRoom = 12, tipBorderRoom = 6;
// Design points that a tutorial's tip keeps from the edge of a band across the window, as the top bar's foot: it may
// hang right under the band, far from the words on it, but not lie on its edge.
inline constexpr double tipBandRoom = 0.5;

// Design points that a tutorial's tip stands at most from the widget that its step points at, where the window has
// room for it there: beside it, where the player looks.
inline constexpr double tipReach = 80;

// Of the size that the script draws a tutorial's tip at, the least that the player reads at a glance (words of about
// 17 design points); and the size that a tip is drawn at where the window has room for it so, clear of all it reads,
// within `tipLargeReach` of the widget that its step points at, before it is drawn smaller than the least: one drawn
// small among what it explains reads as one more of them.
inline constexpr double tipReadableScale = 0.7, tipLargeScale = 0.8;
inline constexpr double tipLargeReach = 2 * tipReach;  // design points
// Of the size that the script draws a tutorial's tip at, the least that it is drawn at in the shapes of its words that
// it keeps its room in; smaller, it is small print.
inline constexpr double tipSmallestScale = 0.6;
// Design points that a tip at `tipReadableScale` or more may stand from the widget that its step points at before one
// stacked over its words beside it in small print: such a column is a strain to read, where a few more points to look
// across from the pointer, which points at the widget either way, are not.
inline constexpr double tipStackedReach = 3.5 * tipReach;

// Of the size that the script draws a tutorial's tip at, the least whose letters are as large as the smallest plain
// words around it (`smallest`, world points of their letters; none, 0), within half a design point, or
// `tipReadableScale` where theirs are larger: a tip's words in smaller letters than the screen's own beside them read
// as its small print. `atScript`: the world points of the tip's letters at the script's size.
double tipLettersScale(double smallest, double atScript, double designScale);

// Words in a title's or a heading's style, which a reader takes for a title rather than the screen's own words.
bool isTitleStyle(const Text& text);

// Whether a tip's `box` lies past `hand`, where a pointer's hand stands by the widget `pointed`: in the lane that runs
// from the hand on, away from the widget, twice as wide as the widget. There the hand leads the eye past the widget to
// whatever stands beyond, and a tip that stands off its widget is read as that one's; one beside the widget off that
// lane, or short of the hand, is not. A hand within `tipRoom` of the widget's middle leads nowhere.
bool liesTowardsHand(const Rect& box, const Rect& pointed, Vec2 hand, double designScale);

// Design points of blank, as the tip is drawn, that a tutorial's tip may leave between its speaker's portrait and the
// words beside it: more sets the portrait apart, a picture beside a note rather than a speaker saying it.
inline constexpr double widestPortraitGap = 32;

// A colour's luminance as the eye weighs it, from 0 for black to 1 for white.
double luminance(Color color);
// Of two luminances, each + 0.05, the lighter's over the darker's: 1 where they are alike, 21 for black on white.
double contrastOf(double one, double other);

// How far apart two boxes stand: none where they touch or overlap.
double gapBetween(const Rect& one, const Rect& other);

// Words wrapped so narrowly that their lines hold a word or two, as a column that a reader spells out rather than
// reads: fewer than `fewestWordsALine` words a line on the whole, on more than one line.
inline constexpr double fewestWordsALine = 2.5;
bool wrapsNarrowly(const Text& words);

// Words laid out narrower than their longest word, which then breaks inside it.
bool splitsAWord(const Text& words);

// The nearest picture that a figure stands on, as a hero's ground in its panel, in world coordinates: the figure itself
// has no size. A screen's backdrop is no figure's own ground.
std::optional<Rect> groundOf(const Node& figure);

// A node that overlaps its neighbours and walks about the screen carrying a figure, as a hero of the city does, with
// what it says.
bool walksAbout(const Node& node);

// Tells the placing of tips and the audit that `walker`, which walks about the screen, paces to and fro along its
// parent's x axis, its place's x from `from` to `to`: what it carries is judged wherever it walks along that strip, as
// a player who waits a moment sees it, and not only where it stands now.
void walksAcross(const Node& walker, double from, double to);
// The same for a walker that turns back before a lesson card lying across its walk, and walks all of it again once the
// card goes: it paces `from` to `to` now, and beside any card it keeps its walk from `keptFrom` to `keptTo`, which is
// all that the placing of tips keeps off (`figureBesideCards`): a card may take the rest of the walk.
void walksAcrossBesideCards(const Node& walker, double from, double to, double keptFrom, double keptTo);
// Whether a walker that lives has said so.
bool anyWalkerGivesWayToCards();
// Tells the placing of lesson cards whether the walkers of `owner`, while it lives, could stand beside a card at a box
// in world coordinates that lies across their legs: one that leaves them no ground beside it would have them walk
// behind it for as long as it shows. A card leaves them room where no one has said otherwise.
void asksRoomBesideCards(const Node& owner, std::function<bool(const Rect&)> hasRoom);
bool walkersHaveRoomBeside(const Rect& card);

// The same for a walker whose place keeps within `ground`, a box in its parent's coordinates, as one that walks a loop
// about the screen: what it carries is judged wherever it walks in that box. A walker that its screen moves step by
// step, with no action of its own, walks about the screen once it has said so.
void walksAround(const Node& walker, const Rect& ground);

// Tells the placing of floating notices and the audit that notices may rise over `figure`, a figure or a picture drawn
// as one, as over the hero whose growth they tell of on his own screen and the scene he walks in, or over what it
// holds; they keep off all else as ever.
void letNoticesOver(const Node& figure);
bool noticesMayCover(const Node& figure);

// Design points that a speech bubble keeps from words beside it that it does not hold, as a button's caption: nearer,
// the bubble and the words read as one.
inline constexpr double speechRoom = 8;

// Tells the placing of floating notices and the audit that `node` fades under them, as a walker's bubble does: notices
// may rise over it, and the audit lets them only once it has begun to fade. The placing calls `placed`
// (`noticesPlaced`) as soon as the notices have taken their places, before they are drawn there, so that it can be gone
// from under them from their first frame. It is heard for as long as `node` lives.
void fadeUnderNotices(const Node& node, std::function<void()> placed);
bool fadesUnderNotices(const Node& node);
// The placing calls `placed` as soon as the notices have taken their places, before they are drawn there, for as long
// as `node` lives: as a walker that gives way to them hears where they stand.
void onNoticesPlaced(const Node& node, std::function<void()> placed);
void noticesPlaced();

// In world coordinates, the box of a node that pulses, as the red bag or a red point does, at its pulse's height, as
// the audit judges it: what is placed beside it while it is small is not covered when it swells. Of any other node, its
// box.
Rect grownBox(const Node& node);

// Tells the placing of floating notices and the audit that notices keep clear of `node` from now on, shown or not, for
// as long as it lives and runs: a part of a screen that shows in a moment. With `whileShown`, only while it shows, as
// the city's chat box, which hides with the city. `keptNodes` gives those that count now, `keptRooms` their boxes but
// for those under the cover of a dialog that the notices rise over, whose frames hide them.
void keepNoticesOff(const Node& node, bool whileShown = false);
std::vector<const Node*> keptNodes();
std::vector<Rect> keptRooms();

// In world coordinates, what a player sees of a figure: its drawing, but where a panel that clips what it holds cuts it
// off. One that walks to and fro on its ground may stand anywhere across it, and one carried along a strip that it
// paces (`walksAcross`) anywhere along the strip.
Rect figureShown(const Figure& figure);
// What the placing of tips keeps clear of a figure: as `figureShown`, but of one whose walker turns back before a
// lesson card (`walksAcrossBesideCards`), along what it keeps of its walk beside one, facing either way.
Rect figureBesideCards(const Figure& figure);

// In world coordinates, the band that the head and shoulders of a figure carried by a walker pass along its walk, the
// upper half of what `figureShown` gives: what a tip keeps clear of, where its legs may pass behind the tip.
Rect walkersHeads(const Figure& figure);

// In world coordinates, `box`, of what `carried` shows, moved along the walk of the walker that carries it, from one
// end to the other, facing either way, as a player who waits a moment sees it; `box` itself where nothing walks.
Rect alongItsWalk(const Node& carried, const Rect& box);
// Tells the placing of floating notices that `walker`, which paces a strip (`walksAcross`), gives way to the notices
// that rise across its walk from `from` to `to`: it walks on the side of them that it stands on, or else the other.
void givesWayToNotices(const Node& walker, double from, double to);
// In world coordinates, the places of the face of a figure that notices may rise over, as `walkersHeads` gives it, that
// the placing of notices may keep clear, the first that leaves them room taken: along the walk that carries it, but for
// one that gives way to notices (`givesWayToNotices`) and walks all of its walk: where it stands now, then at the end
// of its walk nearer it, then at the other, as it turns aside to where they leave it room.
std::vector<Rect> facePlaces(const Figure& figure);
// In world coordinates, the heads and shoulders of the figures that give way to notices (`givesWayToNotices`) where
// they stand now, facing either way, whatever stretch they walk: what notices that they step aside from wait to be
// clear of.
std::vector<Rect> yieldingFacesNow();
// What a notice keeps off of a walker's figure, head to foot: along the strip that it paces, but where it stands now on
// a loop that it walks about the screen (`walksAround`), which takes much of the screen: a notice shows a moment.
Rect walkerOffNotices(const Figure& figure);
