#include "ui/giving_way.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/action.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/widgets/panel.h"
#include "routes/guide.h"
#include "ui/view.h"

namespace {

constexpr double GIVE_WAY_CHECK = 0.1, GIVE_WAY_FADE = 0.15;  // seconds
constexpr int GIVE_WAY_FADE_TAG = 1;
// Design points that a walker covers while his bubble looks again and fades: it keeps so far from a notice, so that it
// has faded before it walks in under one.
constexpr double WALKED_WHILE_FADING = 24;

// How the bubble takes its new look: fading; at once, as when a window of another size lays the walk out afresh; or
// gone at once from under a notice just placed over it, before that is drawn, and fading back in once clear.
enum class Change { fading, atOnce, goneAtOnce };

// Where the bubble's frame stands at its full size: it grows in from nothing, and gives way before it has grown.
Rect fullSizeBox(View& bubble) {
    const Vec2 scale(bubble.getScaleX(), bubble.getScaleY());
    const Vec2 grown = bubble.grownScale().value_or(scale);
    bubble.setScale(grown.x, grown.y);
    const Rect box = bubble.at("root")->worldBox();
    bubble.setScale(scale.x, scale.y);
    return box;
}

bool holdsFigure(const Node& node) {
    return std::ranges::any_of(
        node.children(), [](const Node* child) { return dynamic_cast<const Figure*>(child) || holdsFigure(*child); });
}

// The heads and shoulders of the figures shown within `node`, where they stand now, but for those within `own`.
void addHeads(const Node& node, const Node& own, std::vector<Rect>& heads) {
    if (!node.isVisible() || &node == &own) return;
    if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        const Rect drawn = figure->toWorld().apply(figure->drawnBox());
        heads.push_back({drawn.x, drawn.y + drawn.height / 2, drawn.width, drawn.height / 2});
    }
    for (const Node* child : node.children()) addHeads(*child, own, heads);
}

// The heads of the others who stand about the scene: not the speaker's, whose figure is the nearest that the bubble's
// holders carry, or that of the one named as its speaker where it stands on a layer of its own. The screens drawn
// under the speaker's, as the city under a screen opened over it, show none of theirs beside him.
std::vector<Rect> othersHeads(const Node& speech, const Node* speaker) {
    std::vector<Rect> heads;
    const Scene* scene = director::runningScene();
    const Node* own = speaker ? speaker : speech.getParent();
    while (own && !holdsFigure(*own)) own = own->getParent();
    if (!scene || !own) return heads;
    const Node* screen = own;
    while (screen->getParent() && screen->getParent() != scene) screen = screen->getParent();
    const auto& screens = scene->children();
    const auto from = screen->getParent() ? std::ranges::find(screens, screen) : screens.begin();
    for (auto at = from; at != screens.end(); ++at) addHeads(**at, *own, heads);
    return heads;
}

// Mirrors `node` in its parent along x about its own middle, which stays where it is.
void mirrorInPlace(Node& node) {
    const double scale = node.getScaleX(), width = node.getContentSize().width;
    node.setScaleX(-scale);
    node.setPositionX(node.getPositionX() + (1 - 2 * node.getAnchorPoint().x) * width * scale);
}

// The bubble reaches out to one side of its speaker's head; it turns to the other side, where there is room, rather
// than cover the face of one who stands behind him, its tail still at his head. Its words keep reading from left to
// right.
void turnBubble(View& bubble) {
    Node* root = bubble.at("root");
    root->setScaleX(-root->getScaleX());
    root->setPositionX(-root->getPositionX());
    for (Node* held : root->children()) {
        if (held->getName() != "tail") mirrorInPlace(*held);  // the words, whichever the screen wrote them with
    }
}

// Design points that a bubble rises at most over the heads behind its speaker, where it covers one on both sides of his
// head, and that it keeps above them: its tail, as much longer, still ends at his head.
constexpr double HIGHEST_LIFT = 96, ROOM_OVER_HEADS = 4;
// Design points that a bubble in the way on both sides of his head rises at most, a step at a time, to stand clear.
constexpr double HIGHEST_LIFT_OVER_THE_WAY = 168, LIFT_STEP = 12;
// Where the lifted picture draws its tail's line, across its frame's width in design points.
struct Span {
    double from, to;
};
constexpr Span LIFTED_TAIL{16, 34};
constexpr std::string_view PLAIN_BUBBLE = "theme/bubble", LIFTED_BUBBLE = "theme/bubble_lifted";

// Lifts the bubble's frame, and all that it holds but the tail's end, from `from` to `to` design points over the end of
// its tail, which its picture draws as long.
void liftBubble(View& bubble, double from, double to) {
    auto* root = dynamic_cast<Panel*>(bubble.at("root"));
    const double by = to - from;
    root->setBackGroundImage(to > 0 ? LIFTED_BUBBLE : PLAIN_BUBBLE);
    root->setContentSize({root->getContentSize().width, root->getContentSize().height + by});
    for (Node* held : root->children()) {
        if (held->getName() != "tail") held->setPositionY(held->getPositionY() + by);
    }
}

// Where the bubble stands: whether it lies in the way of what it gives way to, and how many of the others' heads it
// covers. Less is better, in that order.
using Cost = std::pair<bool, std::ptrdiff_t>;

// How the bubble stands beside its speaker's head: turned to its other side, lifted over the heads behind him.
struct Pose {
    bool turned = false;
    double lift = 0;  // design points
};

void takePose(View& bubble, Pose from, Pose to) {
    if (from.turned != to.turned) turnBubble(bubble);
    if (from.lift != to.lift) liftBubble(bubble, from.lift, to.lift);
}

// The bubble's frame at its full size, over its tail however long: what covers the heads.
Rect frameBox(View& bubble, double lift) {
    const Rect box = fullSizeBox(bubble);
    const double tail = lift * box.height / bubble.at("root")->getContentSize().height;
    return {box.x, box.y + tail, box.width, box.height - tail};
}

// How far the bubble, as it stands, rises over the heads that its frame covers, and over those that it meets on its way
// up; none where that is higher than it goes.
std::optional<double> liftOverHeads(View& bubble, const std::vector<Rect>& heads) {
    const Rect frame = frameBox(bubble, 0);
    const double scale = frame.height / bubble.at("root")->getContentSize().height;
    double lift = 0;
    for (bool rising = true; rising;) {
        rising = false;
        const Rect lifted{frame.x, frame.y + lift * scale, frame.width, frame.height};
        for (const Rect& head : heads) {
            if (!head.intersects(lifted)) continue;
            lift = std::max(lift, (head.top() - frame.y) / scale + ROOM_OVER_HEADS);
            rising = true;
        }
        if (lift > HIGHEST_LIFT) return std::nullopt;
    }
    return lift;
}

// What a pose costs, given how far it lifts the bubble.
using Costing = std::function<Cost(double)>;

// Tries the bubble lifted by `by` on the side `side`, and takes that pose for the best where it costs less than
// `least`.
void tryLift(View& bubble, bool side, double by, const Costing& cost, Pose& best, Cost& least) {
    takePose(bubble, {}, {side, 0});
    takePose(bubble, {side, 0}, {side, by});
    const Cost lifted = cost(by);
    if (lifted < least) std::tie(best, least) = std::pair(Pose{side, by}, lifted);
    takePose(bubble, {side, by}, {side, 0});
    takePose(bubble, {side, 0}, {});
}

// Where the bubble covers a face on either side of his head, it tries rising over the heads on each side; where it lies
// in the way on both, it tries rising over what it meets, a step at a time, as over the lower row of a wall of entries
// where none stands above his head. It takes the pose that costs less than `least`, the lowest of those that cost the
// same.
void tryLifting(View& bubble, const std::vector<Rect>& heads, const Costing& cost, bool risesOverTheWay, Pose& best,
                Cost& least) {
    if (!dynamic_cast<const Panel*>(bubble.at("root"))) return;
    const bool inTheWay = least.first && risesOverTheWay;
    for (const bool side : {false, true}) {
        if (least == Cost{false, 0}) return;
        takePose(bubble, {}, {side, 0});
        const std::optional<double> over = liftOverHeads(bubble, heads);
        takePose(bubble, {side, 0}, {});
        if (over && *over > 0) tryLift(bubble, side, *over, cost, best, least);
    }
    for (double by = LIFT_STEP; inTheWay && by <= HIGHEST_LIFT_OVER_THE_WAY && least.first; by += LIFT_STEP) {
        for (const bool side : {false, true}) tryLift(bubble, side, by, cost, best, least);
    }
}

// The frame and the tail under it, as long as the lift draws it, that lie over what is in the way: a lifted bubble's
// tail is a thin line down to his head, and what it passes beside does not count.
bool liesInTheWay(View& bubble, double lift, const std::function<bool(const Rect&)>& inTheWay) {
    if (lift == 0) return inTheWay(fullSizeBox(bubble));
    const Rect frame = frameBox(bubble, lift), whole = fullSizeBox(bubble);
    const double scale = whole.height / bubble.at("root")->getContentSize().height;
    const bool mirrored = bubble.at("root")->getScaleX() < 0;
    const double from = mirrored ? whole.right() - LIFTED_TAIL.to * scale : whole.x + LIFTED_TAIL.from * scale;
    const Rect line{from, whole.y, (LIFTED_TAIL.to - LIFTED_TAIL.from) * scale, frame.y - whole.y};
    return inTheWay(frame) || inTheWay(line);
}

// It turns to the side that costs less, and stays where both cost the same; where both cover a face or lie in the way,
// it rises on a longer tail, if that costs less. It gives what the pose it takes costs, and whether it would cover a
// face on the one side while the other lies in the way.
std::pair<Cost, bool> keepOffOthersHeads(View& bubble, double& lift, const std::vector<Rect>& heads,
                                         const std::function<bool(const Rect&)>& inTheWay, bool risesOverTheWay) {
    const Costing cost = [&](double raised) {
        const Rect frame = frameBox(bubble, raised);
        return Cost{liesInTheWay(bubble, raised, inTheWay),
                    std::ranges::count_if(heads, [&frame](const Rect& head) { return head.intersects(frame); })};
    };
    takePose(bubble, {false, lift}, {});  // judged as it stands on its own tail first
    lift = 0;
    const Cost now = cost(0);
    if (now == Cost{false, 0}) return {now, false};
    turnBubble(bubble);
    const Cost turned = cost(0);
    turnBubble(bubble);
    Pose best{};
    Cost least = now;
    if (turned < least) std::tie(best, least) = std::pair(Pose{true, 0}, turned);
    tryLifting(bubble, heads, cost, risesOverTheWay, best, least);
    takePose(bubble, {}, best);
    lift = best.lift;
    return {least, least.second != 0 && (now.first || turned.first)};
}

// How the bubble stands as it is: its frame mirrored or not, and lifted so far.
struct Stance {
    double mirrored;  // the x scale of its frame
    double lift;
};

Stance stanceOf(View& bubble, double lift) { return {bubble.at("root")->getScaleX(), lift}; }

// Back to a stance that it stood in before it looked for another.
void takeStance(View& bubble, double& lift, Stance stance) {
    if (bubble.at("root")->getScaleX() != stance.mirrored) turnBubble(bubble);
    if (lift != stance.lift) liftBubble(bubble, lift, stance.lift);
    lift = stance.lift;
}

bool coversAHead(View& bubble, double lift, const std::vector<Rect>& heads) {
    const Rect frame = frameBox(bubble, lift);
    return std::ranges::any_of(heads, [&frame](const Rect& head) { return head.intersects(frame); });
}

std::vector<Rect> widened(std::vector<Rect> boxes, double by) {
    for (Rect& box : boxes) box = box.inset(-by);
    return boxes;
}

// The heads as far out to either side as their walkers go while a bubble fades: they walk along, not up or down.
std::vector<Rect> walkedOn(std::vector<Rect> heads, double by) {
    for (Rect& head : heads) head = {head.x - by, head.y, head.width + 2 * by, head.height};
    return heads;
}

// A bubble on a layer of its own stands where its speaker is, and shows while he does.
void standBy(Node& speech, const Node& speaker) {
    const Node* layer = speech.getParent();
    if (!layer) return;
    speech.setPosition(layer->convertToNodeSpace(speaker.convertToWorldSpace({0, 0})));
    speech.setVisible(speaker.isShown());
}

}  // namespace

Node* givingWay(View* bubble, std::function<std::vector<Rect>()> inTheWay, const Node* speaker, bool risesOverTheWay) {
    auto* speech = make<Node>();
    speech->setName("speech");
    auditAsSpeech(*speech, speaker);
    speech->addChild(bubble);
    // A window of another size may lay the walk out afresh: the bubble then takes its look at once, with no fade, as
    // it does when it first shows.
    const auto giveWay = [speech, bubble = Weak<View>(bubble), inTheWay, speaker = Weak<const Node>(speaker),
                          risesOverTheWay, hasSpeaker = speaker != nullptr,
                          isClear = std::make_shared<std::optional<bool>>(),
                          lift = std::make_shared<double>(0)](Change change) {
        if (!bubble || (hasSpeaker && !speaker)) return speech->removeFromParent();
        if (hasSpeaker) standBy(*speech, *speaker.get());
        const std::vector<Rect> kept = inTheWay();
        const std::optional<Rect> tip = routes::guide::shownTip();  // the tutorial's words come first
        const Scene* scene = director::runningScene();
        std::vector<Rect> notices = scene ? otherNotices(*scene, *speech) : std::vector<Rect>{};
        const double scale = speech->toWorld().apply(Rect{0, 0, 1, 1}).height;
        notices = widened(std::move(notices), WALKED_WHILE_FADING * scale);
        const auto blocked = [&](const Rect& seen) {
            const auto overlaps = [&](const Rect& box) { return box.intersects(seen); };
            return std::ranges::any_of(kept, overlaps) || (tip && overlaps(*tip)) ||
                   std::ranges::any_of(notices, overlaps);
        };
        // Where it would cover a face on the one side and lie in the way on the other, it gives way to the face too.
        const std::vector<Rect> heads = othersHeads(*speech, speaker.lock());
        const Stance before = stanceOf(*bubble, *lift);
        // It rises over what it gives way to, not over a notice floating up or the tutorial's words.
        const bool rises = risesOverTheWay && !tip && notices.empty();
        const auto [least, overFace] = keepOffOthersHeads(*bubble, *lift, heads, blocked, rises);
        bool clear = !overFace && !least.first;
        // In sight, it turns or rises only from its full look to one that stands clear: one that fades, or would,
        // keeps its tail as it was, and takes its new look once out of sight.
        const int seen = speech->getOpacity() * bubble->getOpacity() / 255;
        if (change != Change::atOnce && seen > 0 && (!clear || seen < 255)) {
            takeStance(*bubble, *lift, before);
            clear = !coversAHead(*bubble, *lift, heads) && !liesInTheWay(*bubble, *lift, blocked);
        }
        // One that is out of sight shows again only where the heads about it keep clear of it while it comes in: a
        // walker who walked under it meanwhile would leave it faint over his face.
        if (clear && *isClear != true)
            clear = !coversAHead(*bubble, *lift, walkedOn(heads, WALKED_WHILE_FADING * scale));
        const std::optional<bool> was = std::exchange(*isClear, clear);
        if (was == clear) return;
        speech->stopActionByTag(GIVE_WAY_FADE_TAG);
        if (change == Change::atOnce || !was || (change == Change::goneAtOnce && !clear))
            return speech->setOpacity(clear ? 255 : 0);
        speech->runAction(act::fadeTo(GIVE_WAY_FADE, clear ? 255 : 0).withTag(GIVE_WAY_FADE_TAG));
    };
    if (speaker) {
        director::onFrameEnd(speech, [speech, speaker = Weak<const Node>(speaker)] {
            if (speaker) standBy(*speech, *speaker.get());
        });
    }
    excuteFunction(speech, 0, [giveWay] { giveWay(Change::fading); });  // judged before its first grown frame is drawn
    safeTimer(speech, GIVE_WAY_CHECK, [giveWay] { giveWay(Change::fading); });
    director::onVisibleSizeChanged(speech, [giveWay] { giveWay(Change::atOnce); });
    fadeUnderNotices(*speech, [giveWay] { giveWay(Change::goneAtOnce); });
    return speech;
}
