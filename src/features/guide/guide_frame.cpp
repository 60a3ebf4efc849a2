#include "features/guide/guide_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <set>

#include "engine/art/art.h"
#include "engine/audit/fingers.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/layout/timeline.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "features/guide/guide_manager.h"
#include "features/guide/tip_place.h"
#include "net/protocol_call.h"
#include "protocol/guide.h"
#include "routes/city.h"
#include "tables/guide_steps.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

namespace {

constexpr int POINTER_ORDER = 12, RING_ORDER = 11, HOLD_ORDER = 100;
constexpr double SWING_SECONDS = 0.5, SWING = 20;
constexpr double RING_SECONDS = 0.4, RING_FROM = 0.5, RING_TO = 1.5;
// Where words leave the ring less room than its first size, it grows whole in that room, from the same share of it;
// only in less room than this is it cut in pieces.
constexpr double RING_SMALLEST = RING_FROM / 3;
// A button no longer and no larger than these (design points) the ring goes round, hugging its outline: it pulses out
// from its edges this far beyond them. About a larger widget, as a hero's card, it pulses under the fingertip.
constexpr double RINGED_LONGEST = 210, RINGED_LARGEST = 160 * 160, RING_OUTGROWTH = 30;
constexpr double RING_STROKE_RADIUS = 0.44;  // of the picture's side, where its outer line runs
constexpr double RING_INK_RADIUS = 0.475;    // of the picture's side, where the ink of that line ends
const Vec2 ARROW_OFFSET{0, 120}, FINGER_OFFSET{60, -60};
const Vec2 ARROW_SWING{0, SWING}, FINGER_SWING{-SWING, SWING};
constexpr const char* RING_PICTURE = "ui_main/ui_guide_circle.png";
constexpr double LONGEST_WAIT = 2;      // seconds
constexpr double SETTLING_SECONDS = 2;  // after a step shows, while the widgets are looked at every frame
constexpr double LOOK_SECONDS = 0.5;    // between two looks at the widgets after that
constexpr double STILL_SECONDS = 0.25;  // that the widgets stand still before the tip is placed again
constexpr double BOX_STEP = 4;          // design points: the widgets' boxes are compared to this

// The hand as its picture draws it, in fractions of its box from the top left, as bands from top to bottom.
struct HandBand {
    double top, bottom, left, right;
};
constexpr HandBand HAND[] = {{0.19, 0.26, 0.2, 0.36}, {0.26, 0.34, 0.2, 0.84}, {0.34, 0.42, 0.25, 0.9},
                             {0.42, 0.5, 0.33, 0.94}, {0.5, 0.58, 0.42, 0.94}, {0.58, 0.74, 0.29, 0.93},
                             {0.74, 0.82, 0.3, 0.85}};
// The hand's bands as shares of the picture's sides from its top left, as the audit reads them.
std::vector<Rect> handShares() {
    std::vector<Rect> shares;
    for (const HandBand& band : HAND)
        shares.push_back({band.left, band.top, band.right - band.left, band.bottom - band.top});
    return shares;
}
constexpr double FINGER_SIZE = 96;  // design points, of its picture
// Of the picture's size: where the screen leaves a hand of its full size no place clear of what it keeps off, a smaller
// one may find one, as between an item's icon and its name. The smallest swings only half as far, in the narrowest
// places, as between two tabs under a bar. A hand a little smaller that rests on its button's rim reads better than a
// full one that rests away from it; a much smaller one, less so.
struct FingerSize {
    double size;
    bool restsOnRim;
};
constexpr FingerSize FINGER_SIZES[] = {{1, true},    {0.8, true},   {1, false},  {0.8, false},
                                       {0.65, true}, {0.65, false}, {0.5, true}, {0.5, false}};
constexpr double SMALLEST_FULL_SWING = 0.65;
constexpr double LARGE_HAND = 0.8;  // of the picture's size: a hand as large reads as the finger itself
constexpr double HAND_PIECE = 0.1;  // of the picture's side
constexpr double SWING_PHASES[] = {0, 0.25, 0.5, 0.75, 1};
constexpr double FINGER_STEP = 4, FARTHEST_FINGER_MOVE = 120;  // design points
// Design points within the edges of what a button draws that the finger's tip reaches at the far end of its swing, or a
// quarter of a smaller button's side: it is seen to press the button, not to stop at its edge.
constexpr double TOUCH_DEPTH = 4;
// Of its swing, how far from what a button draws the finger's tip rests, where it can: it reaches the button's rim by
// the middle of its swing and presses into it for the rest, rather than coming from a swing away to graze it.
constexpr double REST_GAP = 0.5;
// Design points from what a button draws within which the finger's tip rests on it. A tip placed to rest farther rests
// where its swing first brings it that near, sought in `LANDING_STEPS` of its way, and swings from there: its whole
// swing where its hand keeps clear so, or else as far as before, keeping `SHORTEST_SWING` of its swing at least, or
// else half its swing, or else as far as before where that keeps `SHORTEST_PRESS` of it, as on a button whose caption
// leaves a narrow rim.
constexpr double ON_IT_GAP = 2;
constexpr int LANDING_STEPS = 8;
constexpr double SHORTEST_SWING = 0.3, SHORTEST_PRESS = 0.25;
// Design points that the hand keeps off the words and marks of the widget that it presses and the words laid beside
// it, as a button's caption and its price: a hand that grazes them as it swings reads as lying on them.
constexpr double MARK_GAP = 3;
constexpr double CONTROL_GAP = 1;  // design points that the hand keeps off the controls beside its button
// Of what it draws, that the hand hides of the button that it points at over its swing: no more than its rim, so that
// the player sees what he is told to tap, though the hand covers more of it as it presses.
constexpr double BUTTON_RIM = 0.15;
// Of what it draws: where a large hand finds no place hiding no more than the button's rim, as beside a button in the
// window's corner whose neighbours leave it room only for a small one, a large hand that lies on the button's face, as
// far as this, reads better as the finger than a small one off it.
constexpr double BUTTON_FACE = 0.3;
constexpr int DRAWN_POINTS_ACROSS = 24;  // of the button's box, the points that tell how much of it the hand hides
// Of the full swing: where a hand that swings so far finds no place clear of what it keeps off, one that swings half as
// far may, as between two tabs side by side.
constexpr double SWING_SHARES[] = {1, 0.5};

Action swing(Vec2 by) {
    return act::repeatForever(act::sequence({act::moveBy(SWING_SECONDS, by), act::moveBy(SWING_SECONDS, -by)}));
}

// Swings the pointer by `by` from where it rests, `into` seconds into its round: a pointer placed again, as beside a
// widget that floats, keeps the rhythm of the one before and is not sent back to its rest each time.
void swingFrom(Node& pointer, Vec2 by, double into) {
    const double t = std::fmod(into, 2 * SWING_SECONDS);
    std::vector<Action> rest;
    if (t < SWING_SECONDS) {  // on its way out
        const double gone = t / SWING_SECONDS;
        pointer.setPosition(pointer.getPosition() + by * gone);
        rest = {act::moveBy(SWING_SECONDS - t, by * (1 - gone)), act::moveBy(SWING_SECONDS, -by)};
    } else {                                        // on its way back
        const double left = 2 - t / SWING_SECONDS;  // of the way out, still to come back
        pointer.setPosition(pointer.getPosition() + by * left);
        rest = {act::moveBy(2 * SWING_SECONDS - t, -by * left)};
    }
    rest.push_back(act::call([&pointer, by] { pointer.runAction(swing(by)); }));
    pointer.runAction(act::sequence(std::move(rest)));
}

bool somethingScrolls(const Node& node, const Node& skipped) {
    if (&node == &skipped || !node.isVisible()) return false;
    if (const auto* view = dynamic_cast<const ScrollView*>(&node); view && view->isScrolling()) return true;
    return std::ranges::any_of(node.children(), [&](const Node* child) { return somethingScrolls(*child, skipped); });
}

// In world coordinates, where the art of the pictures that `node` shows writes its words, as a title's or a button's,
// or, `inPart`, only those written on a part of a picture, as a button's name under its disc.
std::optional<Rect> wordsDrawnOn(const Node& node, bool inPart) {
    std::optional<Rect> words;
    const Rect box = node.worldBox();
    for (const std::string& path : node.shownPictures()) {
        const std::optional<art::Area> area = art::describe(path).words;
        if (!area || (inPart && *area == art::Area{})) continue;
        const Rect part{box.x + area->left * box.width, box.top() - (area->top + area->height) * box.height,
                        area->width * box.width, area->height * box.height};
        words = words ? words->united(part) : part;
    }
    return words;
}

// In world coordinates, the words shown under the frame that lie on `box`: captions, and labels whether they belong
// to a button or lie over it, as a row's name and numbers do, and those that are fading in, and those that pictures
// write, but for those that fill the `pointed` widget's picture, which its tip cannot but touch. Floating notices come
// and go, and a walker passes by with what it says, as the city's heroes with their bubbles.
void addWordsOn(const Rect& box, const Node& node, const Node& skipped, std::vector<Rect>& words,
                const Node* pointed = nullptr) {
    if (!node.isVisible() || &node == &skipped || node.getName() == noticeLayerName || walksAbout(node)) return;
    std::vector<std::optional<Rect>> shown{wordsDrawnOn(node, &node == pointed)};
    if (const auto* button = dynamic_cast<const Button*>(&node); button && !button->getString().empty())
        shown.push_back(button->toWorld().apply(button->captionBox()));
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty())
        shown.push_back(text->toWorld().apply(text->inkBox()));
    for (const std::optional<Rect>& each : shown) {
        if (each && each->intersects(box)) words.push_back(*each);
    }
    for (const Node* child : node.children()) addWordsOn(box, *child, skipped, words, pointed);
}

// The room that `box` sweeps as it moves with a widget of the box `widget` that moves in `room`.
Rect sweptAs(const Rect& box, const Rect& widget, const Rect& room) {
    return {box.x - (widget.x - room.x), box.y - (widget.y - room.y), box.width + room.width - widget.width,
            box.height + room.height - widget.height};
}

// The `pointed` widget, moving in `room`, and what moves with it: what its holder holds, as a stage's stars beside its
// floating icon.
struct Pointed {
    const Widget& widget;
    Rect room;

    // In world coordinates, the room that `node` takes as it stands now or, moving with the widget, as it moves.
    Rect roomOf(const Node& node) const {
        const Rect box = node.worldBox();
        const Node* holder = widget.getParent();
        return holder && node.isWithin(holder) ? sweptAs(box, widget.worldBox(), room) : box;
    }
};

// In world coordinates, the buttons and gauges shown under the frame on `box` that lie clear of the `pointed` widget:
// the finger's hand covers none of them, so that it points at the widget and at nothing beside it.
void addControlsOn(const Rect& box, const Node& node, const Pointed& pointed, std::vector<Rect>& controls) {
    if (!node.isVisible() || &node == &pointed.widget || node.getName() == noticeLayerName || walksAbout(node)) return;
    if (const Rect at = pointed.roomOf(node);
        audit::isFramedControl(node) && at.intersects(box) && !node.worldBox().intersects(pointed.widget.worldBox()))
        controls.push_back(at);
    for (const Node* child : node.children()) addControlsOn(box, *child, pointed, controls);
}

// In world coordinates, the pictures shown under the frame on `box` that a player reads beside the `pointed` widget, as
// a stage's stars under its icon or an item's icon beside a tab: the finger's hand hides none of them where it can.
// Those within the widget are what it points at.
void addReadPicturesOn(const Rect& box, const Node& node, const Pointed& pointed, std::vector<Rect>& pictures) {
    if (!node.isVisible() || &node == &pointed.widget || node.getName() == noticeLayerName || walksAbout(node)) return;
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if (const Rect at = pointed.roomOf(node);
        widget && widget->isReadPicture() && !pointed.widget.isWithin(widget) && at.intersects(box))
        pictures.push_back(at);
    for (const Node* child : node.children()) addReadPicturesOn(box, *child, pointed, pictures);
}

// How far a circle about `centre` may grow before it reaches the nearest of `words`.
double roomAbout(Vec2 centre, const std::vector<Rect>& words) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Rect& word : words) {
        const double dx = std::max({word.x - centre.x, 0.0, centre.x - word.right()});
        const double dy = std::max({word.y - centre.y, 0.0, centre.y - word.top()});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    return nearest;
}

// The pieces of `box` that none of `words` crosses: bands from the bottom up, each cut where words stand in it.
std::vector<Rect> partsClearOf(const Rect& box, const std::vector<Rect>& words) {
    std::vector<double> xs{box.x, box.right()}, ys{box.y, box.top()};
    std::vector<Rect> inside;
    for (const Rect& word : words) {
        const Rect part = word.intersection(box);
        if (part.isEmpty()) continue;
        inside.push_back(part);
        xs.insert(xs.end(), {part.x, part.right()});
        ys.insert(ys.end(), {part.y, part.top()});
    }
    for (std::vector<double>* edges : {&xs, &ys}) {
        std::ranges::sort(*edges);
        edges->erase(std::ranges::unique(*edges).begin(), edges->end());
    }
    std::vector<Rect> parts;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        std::optional<Rect> run;
        for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            const bool clear =
                std::ranges::none_of(inside, [&cell](const Rect& word) { return word.contains(cell.center()); });
            if (clear) run = run ? run->united(cell) : cell;
            if ((!clear || column + 2 == xs.size()) && run) parts.push_back(*std::exchange(run, std::nullopt));
        }
    }
    return parts;
}

// What of `box` the words beyond `button` leave: each such word, wholly on one side of it, walls off the box past its
// near edge on the side where that keeps the most, so that a ring passing under the button's own words sweeps no
// farther than the words about it.
Rect walledBy(Rect box, const Rect& button, const std::vector<Rect>& words) {
    for (const Rect& word : words) {
        if (!word.intersects(box) || word.intersects(button)) continue;
        const std::array<double, 4> kept{word.x >= button.right() ? word.x - box.x : -1.0,
                                         word.right() <= button.x ? box.right() - word.right() : -1.0,
                                         word.y >= button.top() ? word.y - box.y : -1.0,
                                         word.top() <= button.y ? box.top() - word.top() : -1.0};
        const auto side = std::ranges::max_element(kept) - kept.begin();
        if (kept[side] < 0) continue;
        const double left = side == 1 ? word.right() : box.x, right = side == 0 ? word.x : box.right();
        const double bottom = side == 3 ? word.top() : box.y, top = side == 2 ? word.y : box.top();
        box = {left, bottom, right - left, top - bottom};
    }
    return box;
}

// How the ring's picture pulses: from its middle at `centre` (in world coordinates) and `from` of its size each way, it
// grows to `to` of it, moving by `drift` (in world points) as it grows, fading.
struct Pulse {
    Vec2 centre, from, to, drift;
};

// The ring's picture pulses, over and over.
void circleEffect(Node& ring, const Pulse& pulse) {
    const Vec2 start = ring.getPosition();
    std::vector<Action> growth{act::fadeOut(RING_SECONDS), act::scaleTo(RING_SECONDS, pulse.to.x, pulse.to.y)};
    if (pulse.drift != Vec2{}) growth.push_back(act::moveBy(RING_SECONDS, pulse.drift));
    ring.runAction(act::repeatForever(act::sequence({
        act::call([&ring, pulse, start] {
            ring.setPosition(start);
            ring.setScale(pulse.from.x, pulse.from.y);
            ring.setOpacity(255);
            ring.setVisible(true);
        }),
        act::spawn(std::move(growth)),
    })));
}

// The ends `low` and `high` of where the ring's line runs along one axis, drawn in as little as keeps the ink of the
// line, past it, within `least` and `most`.
std::pair<double, double> inkWithin(double low, double high, double least, double most) {
    constexpr double reach = RING_INK_RADIUS / RING_STROKE_RADIUS;  // of the line's distance from the middle
    for (int pass = 0; pass < 2; ++pass) {                          // the second where both ends were drawn in
        if ((low + high) / 2 + reach * (high - low) / 2 > most) high = (2 * most - low * (1 - reach)) / (1 + reach);
        if ((low + high) / 2 - reach * (high - low) / 2 < least) low = (2 * least - high * (1 - reach)) / (1 + reach);
    }
    return {low, high};
}

// In world coordinates, the box where the ring's line runs about `line`, drawn in from the window's edges where the
// ink of a line there would leave it: about a button at the edge, the ring keeps to the window and grows toward its
// inside only.
Rect keptInWindow(const Rect& line) {
    const Rect window = director::visibleRect();
    const auto [left, right] = inkWithin(line.x, line.right(), window.x, window.right());
    const auto [bottom, top] = inkWithin(line.y, line.top(), window.y, window.top());
    if (right <= left || top <= bottom) return line;
    return {left, bottom, right - left, top - bottom};
}

// In world coordinates, where the ring's line runs about a button's `face`: along its edges as it starts, and
// `RING_OUTGROWTH` beyond them at its largest, each kept in the window.
struct Oval {
    Rect from, to;
};
Oval ovalAround(const Rect& face) {
    return {keptInWindow(face), keptInWindow(face.inset(-RING_OUTGROWTH * GuideFrame::uiScale()))};
}

// The scale of the ring's picture, each way, that lays its line along the sides of `line`.
Vec2 ovalScale(const Rect& line) {
    const art::PictureInfo picture = art::describe(RING_PICTURE);
    const double radius = RING_STROKE_RADIUS * std::max(picture.width, picture.height);
    return {line.width / 2 / radius, line.height / 2 / radius};
}

// The room of a ring that goes round `face`, in world coordinates: its picture at its largest.
Rect ringRoomAround(const Rect& face) {
    const art::PictureInfo picture = art::describe(RING_PICTURE);
    const Rect line = ovalAround(face).to;
    const Vec2 largest = ovalScale(line);
    const Size size{picture.width * largest.x, picture.height * largest.y};
    return {line.center().x - size.width / 2, line.center().y - size.height / 2, size.width, size.height};
}

// The ring's pieces, in the `parts` of its room `box` (in world coordinates), each showing its share of the one
// picture pulsing: clipped to its part, or, a part that is the whole room, drawn as it is.
void addRingPieces(Node& ring, const Rect& box, const std::vector<Rect>& parts, bool clipped, const Pulse& pulse) {
    for (const Rect& part : parts) {
        auto* piece = ring.add<Node>();
        piece->setAnchorPoint(0, 0);
        piece->setPosition(part.origin() - box.origin());
        piece->setContentSize(part.size());
        piece->setClippingEnabled(clipped);
        auto* picture = piece->add<Sprite>(RING_PICTURE);
        picture->setPosition(pulse.centre - part.origin());
        circleEffect(*picture, pulse);
    }
}

// The finger's picture points up and to the left. Mirrored, it points up and right, down and left, or down and right;
// turned by an eighth (degrees clockwise), it points straight up, left, right or down.
struct Turn {
    bool flipX = false, flipY = false;
    double degrees = 0;

    // A motion of the finger as it is drawn, given as the picture's own.
    Vec2 apply(Vec2 v) const {
        const Vec2 mirrored{flipX ? -v.x : v.x, flipY ? -v.y : v.y};
        const double turn = -degrees * std::numbers::pi / 180;  // counter-clockwise, as y grows upwards
        return {mirrored.x * std::cos(turn) - mirrored.y * std::sin(turn),
                mirrored.x * std::sin(turn) + mirrored.y * std::cos(turn)};
    }
};
constexpr Turn TURNS[] = {{},
                          {.flipX = true},
                          {.flipY = true},
                          {.flipX = true, .flipY = true},
                          {.degrees = -45},
                          {.flipX = true, .degrees = 45},
                          {.degrees = 45},
                          {.flipY = true, .degrees = -45}};

// A share of the finger's picture from its left and from its top, as the picture is mirrored, in its own points.
Vec2 onPicture(const Sprite& finger, double fromLeft, double fromTop) {
    const Size size = finger.getContentSize();
    const double x = finger.isFlippedX() ? 1 - fromLeft : fromLeft;
    const double y = finger.isFlippedY() ? 1 - fromTop : fromTop;
    return {x * size.width, (1 - y) * size.height};
}

// In world coordinates, the boxes of the finger's hand as it stands now. A turned band is cut in small pieces, so that
// the boxes about them keep close to it.
std::vector<Rect> handOf(const Sprite& finger) {
    const Transform toWorld = finger.toWorld();
    const double piece = finger.getRotation() == 0 ? 1 : HAND_PIECE;
    std::vector<Rect> hand;
    for (const HandBand& band : HAND) {
        for (double top = band.top; top < band.bottom - 1e-9; top += piece) {
            for (double left = band.left; left < band.right - 1e-9; left += piece) {
                const Vec2 one = onPicture(finger, left, top),
                           other = onPicture(finger, std::min(left + piece, band.right),
                                             std::min(top + piece, band.bottom));
                hand.push_back(toWorld.apply(Rect{std::min(one.x, other.x), std::min(one.y, other.y),
                                                  std::abs(other.x - one.x), std::abs(other.y - one.y)}));
            }
        }
    }
    return hand;
}

// In square world points, how much of `pictures` the finger's hand hides as it stands now.
double hiddenOf(const Sprite& finger, const std::vector<Rect>& pictures) {
    double hidden = 0;
    for (const Rect& piece : handOf(finger)) {
        for (const Rect& picture : pictures) {
            const Rect common = piece.intersection(picture);
            if (!common.isEmpty()) hidden += common.width * common.height;
        }
    }
    return hidden;
}

// How the finger is drawn, where it stands, and how it swings, in its frame's coordinates.
struct FingerPose {
    double scale = 1;
    Turn turn;
    Vec2 at, swing;
    bool clearOfBadges = false;  // its hand keeps off its widget's badges over its swing
};

// How a finger placed swings, and whether its hand keeps off its widget's badges as it does.
struct FingerSwing {
    Vec2 by;
    bool clearOfBadges = false;
};

FingerPose poseOf(const Sprite& finger, FingerSwing swing) {
    return {finger.getScaleX(),
            {finger.isFlippedX(), finger.isFlippedY(), finger.getRotation()},
            finger.getPosition(),
            swing.by,
            swing.clearOfBadges};
}

// Gives the finger the pose: how it then swings.
Vec2 takePose(Sprite& finger, const FingerPose& pose) {
    finger.setScale(pose.scale);
    finger.setFlippedX(pose.turn.flipX);
    finger.setFlippedY(pose.turn.flipY);
    finger.setRotation(pose.turn.degrees);
    finger.setPosition(pose.at);
    return pose.swing;
}

// What the finger's tip is to press, and what hides it: the picture that the pointed widget draws, wherever it moves,
// and points spread over it.
struct Target {
    audit::Pressed pressed;
    std::vector<Vec2> drawn;  // in world coordinates

    Target(const Widget& widget, const Rect& room)
        : pressed(widget, room), drawn(pressed.drawnPoints(DRAWN_POINTS_ACROSS)) {}
};

// Where a finger placed rests, moved from its place in world coordinates, and the share of its swing that it swings.
struct Landing {
    Vec2 move;
    double swingShare;
};

// Where the finger, placed and turned as it is drawn and swinging by `swing` (in world coordinates), lies over none of
// `words` and `controls` inside the `window` (or a dialog's frame), and its tip presses the `target` at the far end of
// its swing, having rested on its rim where `restsOnRim`.
class FingerPlace {
public:
    FingerPlace(const Sprite& finger, const Target& target, Rect window, Vec2 swing, std::vector<Rect> words,
                const std::vector<Rect>& controls, bool restsOnRim, double mostHidden)
        : unit_(finger.getParent()->toWorld().largestScale() * GuideFrame::uiScale()),
          target_(target),
          window_(window),
          swing_(swing),
          tip_(finger.toWorld().apply(onPicture(finger, GuideFrame::FINGERTIP.x, GuideFrame::FINGERTIP.y))),
          words_(std::move(words)),
          hand_(handOf(finger)),
          handBox_(unionOf(hand_)),
          controls_(controls),
          restsOnRim_(restsOnRim),
          mostHidden_(mostHidden) {}

    // Where the finger rests after the nearest move that fits and has a place to rest, if any.
    std::optional<Landing> nearest() const {
        const double step = FINGER_STEP * unit_, reach = FARTHEST_FINGER_MOVE / FINGER_STEP;
        std::vector<Vec2> moves;
        for (double x = -reach; x <= reach; ++x) {
            for (double y = -reach; y <= reach; ++y) moves.push_back(Vec2{x, y} * step);
        }
        std::ranges::stable_sort(moves, {}, [](Vec2 move) { return move.x * move.x + move.y * move.y; });
        for (const Vec2 move : moves) {
            if (!fits(move)) continue;
            if (const auto rest = landing(move)) return rest;
        }
        return std::nullopt;
    }

    // Where a finger placed by `move` rests instead, and the share of its swing that it swings from there: where its
    // swing first brings its tip onto the button, so that the tip rests on the button and presses into it as it swings.
    // From there it swings its whole swing where its hand keeps clear of all as it does, or else as far as before, over
    // the way that its hand was seen clear on, where that hides no more of the button, or else half its swing where its
    // hand keeps clear so, or else as far as before down to its shortest press; or else it rests where it was.
    // Judged at the moments of its shorter swing, a hand that passed a corner between two of the moments seen from its
    // place may lie on it: then it rests a little deeper, or where it first came, but never on a control. Nothing where
    // every rest lies on one.
    std::optional<Landing> landing(Vec2 move) const {
        std::optional<Landing> first;
        for (int step = 0; step <= LANDING_STEPS; ++step) {
            const double share = static_cast<double>(step) / LANDING_STEPS;
            const Vec2 at = move + swing_ * share;
            if (!target_.pressed.touches(tip_ + at, ON_IT_GAP * unit_)) continue;
            if (step == 0 || fits(at)) return Landing{at, 1};
            const bool restHidesNoMore = hiddenOverTheSwing(at, 1 - share) <= mostHidden_;
            std::optional<Landing> here;
            if (share <= 1 - SHORTEST_SWING && restHidesNoMore) {
                here = {at, 1 - share};
            } else {
                FingerPlace halfWay = *this;
                halfWay.swing_ = swing_ * SWING_SHARES[1];
                if (halfWay.fits(at)) return Landing{at, SWING_SHARES[1]};
                if (share <= 1 - SHORTEST_PRESS && restHidesNoMore) here = {at, 1 - share};
            }
            if (!here) break;
            if (keepsClear(here->move, here->swingShare, words_)) return here;
            if (!first) first = here;
        }
        if (!first) return Landing{move, 1};
        if (keepsClear(first->move, first->swingShare, {})) return first;
        return std::nullopt;
    }

private:
    static Rect moved(const Rect& box, Vec2 by) { return {box.origin() + by, box.size()}; }

    bool reaches(Vec2 move) const {
        const Rect& box = target_.pressed.box();
        const double depth = std::min({TOUCH_DEPTH * unit_, box.width / 4, box.height / 4});
        return target_.pressed.presses(tip_ + move + swing_, depth) &&
               (!restsOnRim_ || target_.pressed.touches(tip_ + move, REST_GAP * swing_.length()));
    }

    bool fits(Vec2 move) const {
        return reaches(move) && keepsClear(move, 1, words_) && hiddenOverTheSwing(move) <= mostHidden_;
    }

    // Whether the hand, placed by `move` and swinging this share of its swing, stays in the window and off the
    // controls and these words at each judged moment.
    bool keepsClear(Vec2 move, double swingShare, const std::vector<Rect>& words) const {
        const Vec2 swing = swing_ * swingShare;
        // What lies where the hand swings at all is looked at piece by piece; the rest is clear of it.
        const Rect swept = moved(handBox_, move).united(moved(handBox_, move + swing));
        std::vector<const Rect*> near;
        for (const std::vector<Rect>* boxes : {&words, &controls_}) {
            for (const Rect& box : *boxes) {
                if (box.intersects(swept)) near.push_back(&box);
            }
        }
        for (const double phase : SWING_PHASES) {
            const Vec2 shift = move + swing * phase;
            if (!window_.contains(moved(handBox_, shift))) return false;
            for (const Rect& piece : hand_) {  // the picture's corners beside the hand are clear
                const Rect hand = moved(piece, shift);
                if (std::ranges::any_of(near, [&hand](const Rect* box) { return box->intersects(hand); })) return false;
            }
        }
        return true;
    }

    // Of what the button draws, the share that the hand hides over its swing, or this share of it, as it passes from
    // its rim inwards and back.
    double hiddenOverTheSwing(Vec2 move, double swingShare = 1) const {
        if (target_.drawn.empty()) return 0;
        double hidden = 0;
        for (const double phase : SWING_PHASES) {
            const Vec2 shift = move + swing_ * (phase * swingShare);
            const Rect about = moved(handBox_, shift);
            for (const Vec2 point : target_.drawn) {
                if (!about.contains(point)) continue;
                hidden +=
                    std::ranges::any_of(hand_, [&](const Rect& piece) { return moved(piece, shift).contains(point); });
            }
        }
        return hidden / (static_cast<double>(target_.drawn.size()) * std::size(SWING_PHASES));
    }

    static Rect unionOf(const std::vector<Rect>& boxes) {
        Rect all = boxes.front();
        for (const Rect& box : boxes) all = all.united(box);
        return all;
    }

    double unit_;  // world points a design point, whatever the size the picture is drawn at
    const Target& target_;
    Rect window_;
    Vec2 swing_, tip_;
    std::vector<Rect> words_, hand_;
    Rect handBox_;  // about all of the hand
    const std::vector<Rect>& controls_;
    bool restsOnRim_;
    double mostHidden_;  // of what the button draws, that the hand may hide over its swing
};

// A cover that dims the screens under a dialog, not a backdrop that hides them.
bool showsDimmingCover(const Node& node) {
    if (!node.isVisible()) return false;
    if (const auto* cover = dynamic_cast<const Cover*>(&node))
        return cover->shownPictures().empty() && cover->getBackGroundColor().a < 255;
    return std::ranges::any_of(node.children(), [](const Node* child) { return showsDimmingCover(*child); });
}

// A window's drawn frame: a panel of its own look, or a nine-sliced picture.
bool isFrame(const Node& node) {
    if (const auto* panel = dynamic_cast<const Panel*>(&node))
        return panel->isOpaque() && !dynamic_cast<const Cover*>(panel);
    return dynamic_cast<const ImageView*>(&node) &&
           std::ranges::any_of(node.shownPictures(),
                               [](const std::string& path) { return art::describe(path).slice.any(); });
}

// The largest frame under `node` that holds `button` and leaves the window's edges in view.
void largestFrameAbout(const Node& node, const Rect& button, const Rect& window, std::optional<Rect>& frame) {
    if (!node.isVisible()) return;
    const Rect box = node.worldBox();
    if (isFrame(node) && box.contains(button) && !box.contains(window) &&
        (!frame || box.width * box.height > frame->width * frame->height))
        frame = box;
    for (const Node* child : node.children()) largestFrameAbout(*child, button, window, frame);
}

// The frame of the dialog that holds the widget, on a screen that shows a cover: a finger inside it reads as pointing
// into the dialog, where one across its edge might point at what the cover dims.
std::optional<Rect> dialogAbout(const Widget& pointed, const Node& scene) {
    const Node* screen = &pointed;
    while (screen->getParent() && screen->getParent() != &scene) screen = screen->getParent();
    if (!showsDimmingCover(*screen)) return std::nullopt;
    std::optional<Rect> frame;
    largestFrameAbout(*screen, pointed.worldBox(), director::visibleRect(), frame);
    return frame;
}

// Where a finger's place is sought: what its tip presses, the words that its hand keeps off, and the frames that it
// keeps within, the first that has a place first.
struct FingerRoom {
    const Target& target;
    const std::vector<Rect>* words;
    const std::vector<Rect>& badges;
    const std::vector<Rect>& bounds;
};

// A way of placing it: clear of these controls and pictures too, swinging by this share of its full swing, resting
// on its button's rim or not, and hiding no more than this share of what the button draws.
struct FingerTry {
    const std::vector<Rect>* clearOf;
    double swingShare;
    bool restsOnRim;
    double mostHidden = BUTTON_RIM;
};

// The finger turned so, to its nearest place beside `aim` within `bound` where its hand keeps off `words` as it swings
// by this share of its full swing: how it then swings, in the coordinates of the `frame` that holds it.
std::optional<Vec2> placeTurned(const Node& frame, Sprite& finger, Vec2 aim, const Turn& turn, const Rect& bound,
                                const FingerRoom& room, const std::vector<Rect>& words, const FingerTry& tried,
                                double swingShare) {
    finger.setFlippedX(turn.flipX);
    finger.setFlippedY(turn.flipY);
    finger.setRotation(turn.degrees);
    finger.setPosition(aim + turn.apply(FINGER_OFFSET) * GuideFrame::uiScale());
    const Vec2 at = finger.getPosition(), by = turn.apply(FINGER_SWING) * swingShare;
    const FingerPlace place(finger, room.target, bound,
                            frame.convertToWorldSpace(at + by) - frame.convertToWorldSpace(at), words, *tried.clearOf,
                            tried.restsOnRim, tried.mostHidden);
    const auto landing = place.nearest();
    if (!landing) return std::nullopt;
    finger.setPosition(frame.convertToNodeSpace(frame.convertToWorldSpace(at) + landing->move));
    return by * landing->swingShare;
}

// The finger turned, then within each of the bounds in turn, to its nearest place beside `aim` that `FingerPlace`
// allows: how it then swings, in the coordinates of the `frame` that holds it. A place where the hand keeps off the
// widget's badges, as its red point, over its whole swing comes first, swinging half as far where only that keeps
// it on its side; then one where its tip may touch them as it presses.
std::optional<FingerSwing> placeFinger(const Node& frame, Sprite& finger, Vec2 aim, const FingerRoom& room,
                                       const FingerTry& tried) {
    if (!room.badges.empty()) {
        std::vector<Rect> clearOfBadges = *room.words;
        clearOfBadges.insert(clearOfBadges.end(), room.badges.begin(), room.badges.end());
        for (const Rect& bound : room.bounds) {
            for (const Turn& turn : TURNS) {
                for (const double share : {tried.swingShare, std::min(tried.swingShare, SWING_SHARES[1])}) {
                    if (const auto by = placeTurned(frame, finger, aim, turn, bound, room, clearOfBadges, tried, share))
                        return FingerSwing{*by, true};
                }
            }
        }
    }
    for (const Rect& bound : room.bounds) {
        for (const Turn& turn : TURNS) {
            if (const auto by =
                    placeTurned(frame, finger, aim, turn, bound, room, *room.words, tried, tried.swingShare))
                return FingerSwing{*by, room.badges.empty()};
        }
    }
    return std::nullopt;
}

}  // namespace

GuideFrame::GuideFrame()
    : UIFrame({.json = "ui_main/Guide/NewGuide.csb",
               .order = NEW_GUIDE_LAYER_ORDER,
               .tag = PLAYER_GUIDE_LAY_TAG,
               .cover = 0}) {
    // The screens under the frame follow the new size first; the marks go where they then stand.
    director::onVisibleSizeChanged(this, [this] {
        if (marks_) marks_->unsettled = true;
    });
    auto* hold = make<Node>();
    hold->setName("guide_hold");
    hold->setAnchorPoint(0, 0);
    hold->setTouchListener([](const Touch&) { return true; });
    addChild(hold, HOLD_ORDER);
    hold_ = hold;
    if (auto* cover = dynamic_cast<Cover*>(cover_.lock())) cover->keepClosesUnder();
    holdTapsWhileAnswersAreOwed(0);
    setFramesEnabled(true);
}

// While the server owes the player an answer, as to what the tap of the step before asked, the step takes no tap, nor
// do the screens under it: the lesson does not move on, nor the player act, before the game has heard what came of
// it. A wait as long as the wait panel's lets go, so that an answer that never comes holds nobody.
void GuideFrame::holdTapsWhileAnswersAreOwed(double seconds) {
    if (!hold_) return;
    const bool owed = ProtocolCall().owesPlayerAnswers();
    heldFor_ = owed ? heldFor_ + seconds : 0;
    const bool holds = owed && heldFor_ < DEFAULT_WAIT_SECONDS;
    hold_->setVisible(holds);
    if (!holds) return;
    const Rect window = director::visibleRect();
    const Vec2 from = convertToNodeSpace(window.origin()), to = convertToNodeSpace({window.right(), window.top()});
    hold_->setPosition(from);
    hold_->setContentSize({to.x - from.x, to.y - from.y});
}

std::vector<Weak<Node>> screensUnder(const Node* frame) {
    std::vector<Weak<Node>> screens;
    for (Node* screen : helper::UIManager::openScreens()) {
        if (screen != frame && screen->getLocalZOrder() < NEW_GUIDE_LAYER_ORDER && screen->isVisible()) {
            screens.emplace_back(screen);
        }
    }
    return screens;
}

bool anOpenedScreen(const std::vector<Weak<Node>>& now, const std::vector<Weak<Node>>& before) {
    return std::ranges::any_of(now, [&](const Weak<Node>& screen) {
        return std::ranges::none_of(before, [&](const Weak<Node>& old) { return old.lock() == screen.lock(); });
    });
}

void GuideFrame::giveWayToLaterDialogs() { dialogsBefore_ = screensUnder(this); }

// A dialog opens in the band of messages, over every screen and under the frame.
bool GuideFrame::aLaterDialogStands() const {
    std::vector<Weak<Node>> dialogs = screensUnder(this);
    std::erase_if(dialogs, [](const Weak<Node>& screen) { return screen->getLocalZOrder() < TIP_MSG_LAYER_ORDER; });
    return anOpenedScreen(dialogs, *dialogsBefore_);
}

double GuideFrame::uiScale() { return getPlatformScale(); }

void GuideFrame::setCoverOpacity(int opacity) {
    static_cast<Panel&>(*cover_).setBackGroundColor(colors::black.withAlpha(std::clamp(opacity, 0, 255)));
}

void GuideFrame::onCoverTapped(std::function<void()> call) { cover_->setCallback(std::move(call), feedback::none); }

void GuideFrame::clearStep() {
    marks_.reset();
    setTouchListener([](const Touch&) { return true; });
    removeAllChildren();
}

void GuideFrame::keepPlaced(std::function<void()> place, std::function<void(bool still)> follow,
                            std::function<void()> placeTip) {
    marks_ = Marks{.place = std::move(place), .follow = std::move(follow), .placeTip = std::move(placeTip)};
    placeMarks();
    if (waitsForTheScreen()) {
        marks_->unsettled = true;
        showMarks(false);
    } else {
        marks_->settled = true;
    }
}

// A scroll, or the city's wall of activities coming in, is waited out, up to a time that no glide takes and no reply
// should, so that a list that scrolls for ever or a reply that never comes hides nothing: the marks are placed again on
// the first frame that finds nothing to wait for.
void GuideFrame::onFrame(double seconds) {
    UIFrame::onFrame(seconds);
    if (dialogsBefore_) setVisible(!aLaterDialogStands());
    shownFor_ += seconds;
    holdTapsWhileAnswersAreOwed(seconds);
    if (!marks_) return;
    const bool waits = waitsForTheScreen();
    marks_->shown += seconds;
    if (marks_->shown < SETTLING_SECONDS || marks_->changedAt || marks_->shown - marks_->lookedAt >= LOOK_SECONDS) {
        marks_->lookedAt = marks_->shown;
        std::vector<WidgetSeen> widgets = widgetsUnder();
        if (touchesTheMarks(widgets, marks_->widgets)) marks_->changedAt = marks_->shown;
        marks_->widgets = std::move(widgets);
    }
    if (marks_->changedAt && marks_->shown - *marks_->changedAt >= STILL_SECONDS && !waits) {
        marks_->changedAt.reset();
        (marks_->placeTip ? marks_->placeTip : marks_->place)();
        guideManager().tellTipPlaced();
    }
    if (marks_->follow) marks_->follow(!waits && !marks_->unsettled);
    if (waits) {
        if (!std::exchange(marks_->unsettled, true)) showMarks(false);
        marks_->waited += seconds;
    } else if (std::exchange(marks_->unsettled, false)) {
        marks_->settled = true;
        placeMarks();
        showMarks(true);
        guideManager().tellTipPlaced();
    }
}

void GuideFrame::placeMarks() {
    marks_->place();
    marksPlaced();
    const Node* tip = findDescendant("guide_tip");
    marks_->tipPlaced = tip ? std::optional(tip->worldBox()) : std::nullopt;
}

void GuideFrame::marksPlaced() {
    if (!marks_) return;
    marks_->widgets = widgetsUnder();
    marks_->changedAt.reset();
}

// A screen still waiting for what the server sends to fill it, as a map that a jump opened for its passes, is waited
// for before the marks first show, so that they are placed for what it shows once filled: on a busy device the answer
// comes frames after the screen. The step's own report is no part of the screen; and an answer owed later, as to a
// request that a timer makes, leaves the marks that the player reads where they stand.
bool GuideFrame::waitsForTheScreen() const {
    if (marks_->waited >= LONGEST_WAIT || !getParent()) return false;
    return somethingScrolls(*getParent(), *this) || isSeen(routes::city::wallComingIn()) ||
           (!marks_->settled && ProtocolCall().owesPlayerAnswers(ReportGuildStep::command));
}

// Whether `node` lies on a screen that shows under the frame, as the city does but under a full screen.
bool GuideFrame::isSeen(const Node* node) const {
    if (!node) return false;
    const auto& screens = getParent()->children();
    for (const Node* screen = node; screen; screen = screen->getParent()) {
        if (screen->getParent() == getParent())
            return std::find(firstSeenScreen(*this), screens.end(), screen) != screens.end();
    }
    return false;
}

namespace {

// What walks or floats about the screen: a stacked node, or one that moves and carries only such, as the holder of a
// hero's bubble that follows him.
bool floats(const Node* node) {
    if (node->isStacked()) return true;
    return node->getNumberOfRunningActions() > 0 && !node->children().empty() &&
           std::ranges::all_of(node->children(), floats);
}

}  // namespace

// Lists which widgets show under the frame, where they stand and how large they are, to `BOX_STEP`, and how long the
// words of each label are (a clock's figures that tick keep their length). What an action moves is listed in its own
// space: a badge or a glow that pulses for ever leaves the list as it is, and a bar that slides in changes it once,
// when it comes to rest. What walks or floats is stacked: it counts only where it stands still across the tip, as a
// hero who stops under it, not where those who give way to it stand beside it, nor as a bubble comes and goes with what
// holds it; it is judged under the tip where it shows, whatever runs on what carries it, as the walk's timers. Scenery
// that a looping timeline drifts and that takes no touch, as the city's clouds, is left out: the screen stands as a
// player reads it. The screens that a full screen hides are not looked at, nor the panel that waits for a reply, which
// shows nothing but a spinner in the middle when the reply is slow.
std::vector<GuideFrame::WidgetSeen> GuideFrame::widgetsUnder() const {
    std::vector<WidgetSeen> seen;
    const auto step = [](double length) { return std::llround(length / BOX_STEP); };
    const Node* tip = findDescendant("guide_tip");
    const std::optional<Rect> card = tip && tip->isVisible() ? std::optional(tip->worldBox()) : std::nullopt;
    std::set<const Node*> drifting;
    const auto visit = [&](const auto& self, const Node& node, const Transform& outer) -> void {
        if (!node.isVisible() || (drifting.contains(&node) && !node.isTouchEnabled())) return;
        if (const auto* timeline = node.getChildByName<Timeline>("timeline")) {
            std::ranges::copy(timeline->drifting(), std::inserter(drifting, drifting.end()));
        }
        const bool moving = node.getNumberOfRunningActions() > 0, stacked = node.isStacked();
        const Transform toWorld = moving ? Transform{} : outer * node.toParent();
        if (stacked && (moving || !card || !node.worldBox().intersects(*card))) return;
        if (!stacked && floats(&node)) {
            for (const Node* child : node.children()) self(self, *child, toWorld);
            return;
        }
        WidgetSeen& one = seen.emplace_back(
            WidgetSeen{.id = reinterpret_cast<std::uintptr_t>(&node) + static_cast<std::uintptr_t>(moving),
                       .shown = node.worldBox()});
        if (dynamic_cast<const Widget*>(&node)) {
            const Rect box = toWorld.apply(node.contentBox());
            one.box = {step(box.x), step(box.y), step(box.width), step(box.height)};
            if (const auto* text = dynamic_cast<const Text*>(&node)) one.words = text->getString().size();
        }
        if (stacked) return;
        for (const Node* child : node.children()) self(self, *child, toWorld);
    };
    if (const Node* scene = getParent()) {
        const Transform sceneToWorld = scene->toWorld();
        for (auto screen = firstSeenScreen(*this); screen != scene->children().end(); ++screen) {
            if (*screen != this && (*screen)->getName() != noticeLayerName &&
                (*screen)->getTag() != WAIT_PANEL_LAYER_TAG)
                visit(visit, **screen, sceneToWorld);
        }
    }
    std::ranges::sort(seen, {}, &WidgetSeen::id);
    return seen;
}

// Whether a widget that came, went, moved, grew or changed its words between `before` and `now` shows, then or now,
// about the marks: within `tipReach` of the tip, whose room it may take or leave, or of where the marks placed it for
// the screen as it settled, to which it comes back once what it moved off has gone; or within `tipStackedReach` of
// what the pointer points at, where the tip may stand beside it. What changes farther off, as a line of a chat box that
// wraps across the window, leaves the tip where the player reads it.
bool GuideFrame::touchesTheMarks(const std::vector<WidgetSeen>& now, const std::vector<WidgetSeen>& before) const {
    const double scale = audit::designScale();
    std::vector<Rect> about;
    if (const Node* tip = findDescendant("guide_tip")) about.push_back(tip->worldBox().inset(-tipReach * scale));
    if (marks_->tipPlaced) about.push_back(marks_->tipPlaced->inset(-tipReach * scale));
    if (const auto pointer = pointerMidSwing()) {
        about.push_back(pointer->inset(-tipStackedReach * scale));
        if (ring_ && !ring_->button.isEmpty()) about.push_back(ring_->button.inset(-tipStackedReach * scale));
    }
    const auto changedNear = [&about](const std::vector<WidgetSeen>& these, const std::vector<WidgetSeen>& others) {
        return std::ranges::any_of(these, [&](const WidgetSeen& one) {
            const auto other = std::ranges::lower_bound(others, one.id, {}, &WidgetSeen::id);
            if (other != others.end() && other->sameAs(one)) return false;
            return about.empty() ||
                   std::ranges::any_of(about, [&one](const Rect& room) { return room.intersects(one.shown); });
        });
    };
    return changedNear(now, before) || changedNear(before, now);
}

void GuideFrame::showMarks(bool shown) {
    for (const char* name : {"guide_pointer", "guide_ring"}) {
        if (Node* mark = getChildByName(name)) mark->setVisible(shown);
    }
    if (Node* tip = findDescendant("guide_tip")) tip->setVisible(shown);
}

void GuideFrame::fingerOrArrow(Vec2 centre, const GuideStep& step, const Widget* pointed, std::optional<Rect> room) {
    if (!getChildByName("guide_pointer")) swingSince_ = shownFor_;
    removeChildByName("guide_pointer");
    removeChildByName("guide_ring");
    const double scale = uiScale();
    const Vec2 aim = centre + Vec2(step.arrow_pos.x, step.arrow_pos.y) * scale;
    const bool isArrow = step.icon_type.empty() || step.icon_type == "arrow";
    auto* pointer = make<Sprite>(isArrow ? "ui_fight/arrow.png" : "ui_main/common_9.png");
    pointer->setName("guide_pointer");
    pointer->setScale(scale);
    addChild(pointer, POINTER_ORDER);
    std::optional<Vec2> swingBy;
    if (!isArrow && pointed) swingBy = leaveWordsReadable(*pointer, aim, *pointed, room.value_or(pointed->worldBox()));
    if (!swingBy) {
        pointer->setPosition(aim + (isArrow ? ARROW_OFFSET : FINGER_OFFSET) * scale);
        keepInWindow(*pointer, SWING * scale);
        swingBy = isArrow ? ARROW_SWING : FINGER_SWING;
    }
    if (!isArrow && pointed)
        auditAsFinger(*pointer, *pointed, {handShares(), FINGERTIP, *swingBy}, clearance_, clearOfBadges_);
    const Rect rest = pointer->worldBox();
    const Vec2 halfWay =
        (convertToWorldSpace(pointer->getPosition() + *swingBy) - convertToWorldSpace(pointer->getPosition())) / 2;
    pointerMidSwing_ = Rect{rest.x + halfWay.x, rest.y + halfWay.y, rest.width, rest.height};
    if (isArrow) return swingFrom(*pointer, *swingBy, shownFor_ - swingSince_);
    // The ring goes round a button that it can, else pulses under the fingertip where it presses, at the far end of
    // its swing, as on a hero's card.
    const Vec2 pressed =
        pointed ? convertToNodeSpace(pointer->toWorld().apply(onPicture(*pointer, FINGERTIP.x, FINGERTIP.y))) + *swingBy
                : aim;
    swingFrom(*pointer, *swingBy, shownFor_ - swingSince_);
    ring_ = {.aim = pressed};
    if (pointed) {
        const Rect moves = room.value_or(pointed->worldBox());
        const Rect face = sweptAs(audit::Pressed(*pointed, moves).box(), pointed->worldBox(), moves);
        if (face.width <= RINGED_LONGEST * scale && face.height <= RINGED_LONGEST * scale &&
            face.width * face.height <= RINGED_LARGEST * scale * scale)
            ring_ = {.aim = convertToNodeSpace(face.center()), .around = face};
        const Rect reach = moves.united(ring_->around ? ringRoomAround(face) : ringBox(ring_->aim, RING_TO));
        ring_->button = moves;
        ring_->words = wordsAbout(*pointed, moves, reach, false);
        for (const Rect& mark : audit::ownMarksOf(*getParent(), *this, *pointed))
            ring_->words.push_back(mark.inset(-MARK_GAP * scale));
        passUnderTheCopy(*pointed);
        // What stands beside a widget that moves of itself, as a stage's flag and bubble beside its icon, moves with
        // it.
        for (Rect& word : ring_->words) word = sweptAs(word, pointed->worldBox(), moves);
        // With no copy drawn over it, the ring keeps off the button that it goes round, which reads whole inside it.
        if (ring_->around && !ring_->underCopy) ring_->words.push_back(face);
    }
    drawRing();
}

std::optional<Rect> GuideFrame::pointerMidSwing() const {
    return getChildByName("guide_pointer") ? pointerMidSwing_ : std::nullopt;
}

void GuideFrame::laysCopy(const Node& copy) { copy_ = &copy; }

// About a copy of its button that it goes round, or with words on its face within its reach, the ring passes wholly
// under the copy, which draws its face and its words over it, so that no piece of it shows between the two, as a
// square patch about a round button's caption; what lies wholly within the copy's box it then need not keep off.
void GuideFrame::passUnderTheCopy(const Widget& pointed) {
    const Node* copy = copy_.lock();
    if (!copy || copy->getName() != pointed.getName()) return;
    const Rect face = copy->worldBox().inset(-1), reach = ringBox(ring_->aim, RING_TO);
    const bool wordsOnTheFace =
        std::ranges::any_of(ring_->words, [&](const Rect& word) { return word.intersects(face.intersection(reach)); });
    if (!ring_->around && !wordsOnTheFace) return;
    ring_->underCopy = copy->getLocalZOrder() - 1;
    std::erase_if(ring_->words, [&face](const Rect& word) { return face.contains(word); });
}

void GuideFrame::keepRingClearOf(const Rect& box) {
    if (!ring_) return;
    ring_->words.push_back(box);
    drawRing();
}

// At its largest, in world coordinates, grown to `grownTo` of the picture's size.
Rect GuideFrame::ringBox(Vec2 aim, double grownTo) const {
    const art::PictureInfo picture = art::describe(RING_PICTURE);
    const Size size = Size{picture.width, picture.height} * (grownTo * uiScale());
    const Vec2 centre = convertToWorldSpace(aim);
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// The ring grows whole as far as the words about it leave it room, its round picture reaching its box's sides; in
// less room than its first size, as beside a floating stage's flag, it starts as much smaller. Where the room is less
// than `RING_SMALLEST`, it is drawn in the pieces of its room that no words cross, each showing its share of the one
// ring, so that it grows and fades as it does whole but passes under the words, its button's among them. The room
// that it grows in is the box of `guide_ring`.
void GuideFrame::drawRing() {
    removeChildByName("guide_ring");
    if (ring_->around) return drawRingAround(*ring_->around);
    const art::PictureInfo picture = art::describe(RING_PICTURE);
    const double radiusPerScale = std::max(picture.width, picture.height) / 2 * uiScale();
    const double room = roomAbout(convertToWorldSpace(ring_->aim), ring_->words) / radiusPerScale;
    const bool whole = room >= RING_SMALLEST;
    const double grownTo = whole ? std::min(room, RING_TO) : RING_TO;
    const double from = room >= RING_FROM ? RING_FROM : grownTo * RING_FROM / RING_TO;
    const Rect box = ringBox(ring_->aim, grownTo);
    Node& ring = addRingRoom(box);
    if (whole) {
        auto* circle = ring.add<Sprite>(RING_PICTURE);
        circle->setPosition(box.size().width / 2, box.size().height / 2);
        circleEffect(*circle, {{}, Vec2{from, from} * uiScale(), Vec2{grownTo, grownTo} * uiScale(), {}});
        return;
    }
    // The marks about the button stand a gap apart from it, as the words beside it.
    const Rect walled =
        ring_->button.isEmpty() ? box : walledBy(box, ring_->button.inset(MARK_GAP * uiScale()), ring_->words);
    addRingPieces(ring, box, partsClearOf(walled, ring_->words), true,
                  {box.center(), Vec2{RING_FROM, RING_FROM} * uiScale(), Vec2{RING_TO, RING_TO} * uiScale(), {}});
}

// The node named `guide_ring` whose box, `box` in world coordinates, the ring grows in.
Node& GuideFrame::addRingRoom(const Rect& box) {
    auto* ring = make<Node>();
    ring->setName("guide_ring");
    ring->setAnchorPoint(0, 0);
    ring->setPosition(convertToNodeSpace(box.origin()));
    ring->setContentSize(box.size());
    addChild(ring, ring_->underCopy.value_or(RING_ORDER));
    return *ring;
}

// About a button that it goes round, the ring hugs its outline: an oval of its shape, from its edges out to
// `RING_OUTGROWTH` beyond them, or as far as the window leaves it, drawn whole where no words cross its room, else in
// the pieces of it that none cross.
void GuideFrame::drawRingAround(const Rect& face) {
    const Rect box = ringRoomAround(face);
    Node& ring = addRingRoom(box);
    const bool crossed = std::ranges::any_of(ring_->words, [&box](const Rect& word) { return word.intersects(box); });
    const Rect walled = walledBy(box, ring_->button.inset(MARK_GAP * uiScale()), ring_->words);
    const Oval oval = ovalAround(face);
    addRingPieces(
        ring, box, crossed ? partsClearOf(walled, ring_->words) : std::vector{box}, crossed,
        {oval.from.center(), ovalScale(oval.from), ovalScale(oval.to), oval.to.center() - oval.from.center()});
}

// The finger moves the least way from its place beside `aim` to where its tip rests on the rim of what the button
// draws and presses into it at the far end of its swing, and its hand covers no words as it swings, the button's,
// wherever it moves in `room`, or its neighbours', nor the other controls and the pictures beside it where it can,
// inside the frame of the dialog that the button lies in, or else inside the window. Where the window or the words
// leave it no such place, as beside a button at its edge, it is mirrored or turned to point from another side, then
// drawn smaller, and then swings half as far; where its size has no place resting on the rim, it rests farther and
// presses at the far end. It tells how the finger then swings, or nothing when no side has such a place.
std::optional<Vec2> GuideFrame::leaveWordsReadable(Sprite& finger, Vec2 aim, const Widget& pointed, const Rect& room) {
    const Target target(pointed, room);
    const Rect reach = room.inset(-(FARTHEST_FINGER_MOVE + 2 * FINGER_SIZE) * uiScale());
    const std::vector<Rect> words = wordsAbout(pointed, room, reach, true);
    // What the player reads of the widget itself, its words and marks and the words laid beside it, as its price, the
    // hand keeps a little farther from, as it presses the widget; where that leaves it no place, it keeps off them as
    // off other words, and where that leaves it none, off the words alone.
    std::vector<Rect> marksApart = words, marks = words;
    for (const Node* beside : pointed.getParent() ? pointed.getParent()->children() : std::vector<Node*>{}) {
        if (beside != &pointed && beside->isShown() && !beside->shownText().value_or("").empty())
            marksApart.push_back(sweptAs(beside->worldBox(), pointed.worldBox(), room).inset(-MARK_GAP * uiScale()));
    }
    for (const Rect& mark : audit::ownMarksOf(*getParent(), *this, pointed)) {
        marks.push_back(sweptAs(mark, pointed.worldBox(), room));
        marksApart.push_back(marks.back().inset(-MARK_GAP * uiScale()));
    }
    // Its badges, as its red point, the hand keeps off where a place on a side that it takes allows.
    std::vector<Rect> badges;
    for (const Rect& badge : audit::ownBadgesOf(pointed)) badges.push_back(sweptAs(badge, pointed.worldBox(), room));
    // read: the controls and the read pictures; besideWalks: the looked at ones too; all: the walkers' bands as well
    std::vector<Rect> controls, read, besideWalks, all;
    const Pointed moving{pointed, room};
    for (const Node* screen : screensAbout(pointed)) {
        addControlsOn(reach, *screen, moving, controls);
        addReadPicturesOn(reach, *screen, moving, read);
    }
    const audit::KeptOffBeside beside = audit::keptOffBeside(*getParent(), *this, pointed);
    std::ranges::copy_if(beside.bars, std::back_inserter(controls),
                         [&reach](const Rect& bar) { return bar.intersects(reach); });
    // A hair apart from them, as the audit, judging the hand where the frame draws it, may see it a fraction nearer.
    for (Rect& control : controls) control = control.inset(-CONTROL_GAP * uiScale());
    read.insert(read.end(), controls.begin(), controls.end());
    const auto inReach = [&reach](const Rect& box) { return box.intersects(reach); };
    besideWalks = read;
    std::ranges::copy_if(beside.pictures, std::back_inserter(besideWalks), inReach);
    all = besideWalks;
    std::ranges::copy_if(beside.walks, std::back_inserter(all), inReach);
    const Rect window = director::visibleRect();
    std::vector<Rect> bounds;  // the dialog's frame first, where the button lies in one
    if (const auto dialog = dialogAbout(pointed, *getParent())) bounds.push_back(dialog->intersection(window));
    bounds.push_back(window);
    FingerRoom about{target, &marksApart, badges, bounds};
    // A place for a hand of most of its size clear of the controls and the pictures beside the button comes first,
    // then one that the heroes walk under now and then: a hand drawn much smaller reads as a mark, not as the finger.
    // Then the same, lying on a part of the button's face. Then the same again, lying over the pictures looked at
    // beside it, as the edge of a grid of items or the player's portrait above a row of entries, then over those read
    // as words too, but clear of the controls: a hand of its size lying on a neighbour's picture still reads as
    // pointing at the button, where one shrunk to a mark to keep clear of it reads as a mark. Then a place for a hand
    // of any size clear of them all, then one clear of the controls and the pictures read as words are; where none is,
    // one clear of the controls and of the bars that hold them, which a hand on them would seem to point at, then one
    // that may lie over them all.
    const std::vector<Rect> none;
    struct Kept {
        const std::vector<Rect>* clearOf;
        FingerClearance clearance;
        double smallest;  // of the picture's size
        double mostHidden = BUTTON_RIM;
    };
    const Kept kept[] = {{&all, FingerClearance::Pictures, LARGE_HAND},
                         {&besideWalks, FingerClearance::PicturesBesideWalks, LARGE_HAND},
                         {&all, FingerClearance::Pictures, LARGE_HAND, BUTTON_FACE},
                         {&besideWalks, FingerClearance::PicturesBesideWalks, LARGE_HAND, BUTTON_FACE},
                         {&read, FingerClearance::ReadPictures, LARGE_HAND},
                         {&controls, FingerClearance::Controls, LARGE_HAND},
                         {&all, FingerClearance::Pictures, 0},
                         {&read, FingerClearance::ReadPictures, 0},
                         {&controls, FingerClearance::Controls, 0},
                         {&none, FingerClearance::WordsOnly, 0}};
    // Of the sizes from `smallest` up that find a place, in their order, and resting on the rim where one does, the one
    // that hides the least of what the hand could not keep clear of.
    const auto bestOfTheSizes = [&](const std::vector<Rect>* clearOf, double swingShare, double smallest = 0,
                                    double mostHidden = BUTTON_RIM) -> std::optional<FingerPose> {
        std::optional<std::pair<FingerPose, double>> best;
        std::vector<double> onRim;  // the sizes that found a place resting on the rim
        for (const auto [size, restsOnRim] : FINGER_SIZES) {
            if (size < smallest || (size < SMALLEST_FULL_SWING && swingShare == 1) ||
                (!restsOnRim && std::ranges::count(onRim, size)))
                continue;
            finger.setScale(uiScale() * size);
            const auto swings = placeFinger(*this, finger, aim, about, {clearOf, swingShare, restsOnRim, mostHidden});
            if (!swings) continue;
            if (restsOnRim) onRim.push_back(size);
            const double hidden = clearOf == &all ? 0 : hiddenOf(finger, all);
            if (!best || hidden < best->second) best = {poseOf(finger, *swings), hidden};
            if (hidden == 0) break;
        }
        return best ? std::optional(best->first) : std::nullopt;
    };
    const auto take = [&](const FingerPose& pose) {
        clearOfBadges_ = pose.clearOfBadges;
        return takePose(finger, pose);
    };
    for (const auto& [clearOf, clearance, smallest, mostHidden] : kept) {
        clearance_ = clearance;
        for (const std::vector<Rect>* keptOff : std::array{&marksApart, &marks}) {
            about.words = keptOff;
            for (const double share : SWING_SHARES) {
                if (const auto pose = bestOfTheSizes(clearOf, share, smallest, mostHidden)) return take(*pose);
            }
        }
    }
    // Where it has no place clear of the widget's marks, it keeps off the words alone.
    about.words = &words;
    for (const double share : SWING_SHARES) {
        if (const auto pose = bestOfTheSizes(&none, share)) return take(*pose);
    }
    take({.scale = uiScale()});
    return std::nullopt;
}

// The words on `reach` of the widget, wherever it moves in `room`, but for those that fill its picture when
// `sparingFilled`, and of its neighbours: of the widget's own screen and those above it, since a popup's button leaves
// the words of the screen under it alone, and of the screens that a bar without a cover lies over, as the back button's
// over the hero screen's tabs.
std::vector<Rect> GuideFrame::wordsAbout(const Widget& pointed, const Rect& room, const Rect& reach,
                                         bool sparingFilled) const {
    std::vector<Rect> words;
    addWordsOn(reach, pointed, *this, words, sparingFilled ? &pointed : nullptr);
    // What its holder writes beside it moves with it, as a stage's name with its floating icon.
    if (const Node* holder = pointed.getParent()) addWordsOn(reach, *holder, pointed, words);
    for (Rect& word : words) word = sweptAs(word, pointed.worldBox(), room);
    for (const Node* screen : screensAbout(pointed)) addWordsOn(reach, *screen, pointed, words);
    return words;
}

// The widget's own screen and those above it, and the screens that a bar without a cover lies over, but the frame.
std::vector<const Node*> GuideFrame::screensAbout(const Widget& pointed) const {
    const auto& screens = getParent()->children();
    auto screen = std::ranges::find_if(screens, [&pointed](const Node* each) { return pointed.isWithin(each); });
    std::vector<const Node*> about;
    for (screen = std::min(screen, firstSeenScreen(*this)); screen != screens.end(); ++screen) {
        if (*screen != this) about.push_back(*screen);
    }
    return about;
}

// A pointer beside a button in a corner would leave the window: it comes back in, by `margin` more for its swing.
void GuideFrame::keepInWindow(Node& pointer, double margin) {
    const Rect box = pointer.worldBox().inset(-margin), window = director::visibleRect();
    const Vec2 shift(std::max(0.0, window.x - box.x) - std::max(0.0, box.right() - window.right()),
                     std::max(0.0, window.y - box.y) - std::max(0.0, box.top() - window.top()));
    const Vec2 at = convertToWorldSpace(pointer.getPosition());
    pointer.setPosition(convertToNodeSpace(at + shift));
}
