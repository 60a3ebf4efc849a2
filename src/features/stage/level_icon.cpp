#include "features/stage/level_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/director.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/stage.h"
#include "routes/guide.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/bubble_style.h"
#include "ui/bubble_words.h"
#include "ui/gray_manager.h"

namespace {

constexpr int LEVEL_STARS = 3;
constexpr double PLATE_SHIFT_SHARE = 0.25;  // of a name plate's width, that it moves in to stand whole in view
constexpr double BUBBLE_EDGE_ROOM = 4;      // points between the window's edge and a bubble moved in to stand whole
constexpr double BUBBLE_TAG_ROOM = 2;       // points between a tag on the ring and a bubble lifted over it
constexpr double BUBBLE_LIFT_COST = 10;     // square points of the parts about it that a point of lift weighs as
constexpr std::string_view BUBBLE_RIGHT = "ui_main/BubbleTip/TipHero", BUBBLE_LEFT = "ui_main/BubbleTip/TipHeroTurned";

// A bubble shows a while, shrinks away as it fades, stays gone and comes back. Its fade and its size go round side by
// side, each an action of its own, so that one sees from them how the bubble looks at its clearest.
std::array<Action, 2> bubbleCycle(const BubbleStyle& style) {
    const auto round = [&style](Action out, Action in) {
        return act::repeatForever(
            act::sequence({act::delay(style.show), std::move(out), act::delay(style.hide), std::move(in)}));
    };
    return {round(act::fadeOut(style.fadeout), act::fadeIn(style.fadein)),
            round(act::scaleTo(style.fadeout, 0), act::scaleTo(style.fadein, 1))};
}

// Where a bubble speaks from: the icon's right or its left, how far it is moved along to keep whole in the window, and
// how far it is lifted to keep clear of a tag on the icon's ring.
struct BubblePlace {
    bool toTheLeft = false;
    double shift = 0;
    double lift = 0;
};

// What a bubble keeps clear of, in the icon's points.
struct BubbleRoom {
    Rect window;
    std::optional<Rect> banner;  // the tutorial's, over the map
    std::vector<Rect> parts;  // the rings, tags, stars and words of the levels and boxes about it, its tags among them
    std::vector<Rect> tags;   // on its own ring, which its tail stands on
};

// How far the bubble's box rises to stand above each of `tags` that it covers.
double liftOver(const Rect& box, const std::vector<Rect>& tags) {
    double lift = 0;
    for (const Rect& tag : tags) {
        if (box.intersects(tag)) lift = std::max(lift, tag.top() + BUBBLE_TAG_ROOM - box.y);
    }
    return lift;
}

// The place that keeps the bubble whole in the window and clear of the banner that the tutorial lays over the map,
// boxes in the icon's points: the icon's right, or its left, the mirror of it about `axis`, either moved in by up to a
// quarter of its width, which keeps its tail on the icon, and either lifted over the ring's tags. Of those, the one
// that covers the least of the parts about it, a point of lift weighing as `BUBBLE_LIFT_COST` of them, since it takes
// the tail off the ring; the right, then the unmoved, first where two weigh as much. A bubble that can't be whole
// speaks from the right; none speaks where the banner would lie over it. The tutorial's tips keep clear of the bubble
// themselves.
std::optional<BubblePlace> clearPlace(const Rect& right, double axis, const BubbleRoom& about) {
    const auto clear = [&banner = about.banner](const Rect& box) {
        // The icon floats up and down under the banner, which does not.
        return !banner || !banner->intersects(
                              Rect(box.x, box.y - g_stage_float_gap, box.width, box.height + 2 * g_stage_float_gap));
    };
    const Rect& window = about.window;
    const Rect room = window.inset(BUBBLE_EDGE_ROOM);  // what a bubble that moves in keeps off the window's edge
    std::optional<BubblePlace> best;
    double least = 0;
    for (const bool moves : {false, true}) {
        for (const bool toTheLeft : {false, true}) {
            for (const bool lifts : {false, true}) {
                Rect box = right;
                if (toTheLeft) box.x = axis - right.right();
                const double shift = moves ? std::max(room.x - box.x, std::min(0.0, room.right() - box.right())) : 0.0;
                box.x += shift;
                const double lift = lifts ? liftOver(box, about.tags) : 0.0;
                box.y += lift;
                if ((lifts && lift == 0) || std::abs(shift) > right.width / 4 || box.x < window.x ||
                    box.right() > window.right() || box.top() > window.top() || !clear(box))
                    continue;
                const double weight = areaCovered(box, about.parts) + lift * BUBBLE_LIFT_COST;
                if (!best || weight < least) best = BubblePlace{toTheLeft, shift, lift}, least = weight;
            }
        }
    }
    if (best) return best;
    if (clear(right)) return BubblePlace{};
    return std::nullopt;
}

// The tags laid on a level's ring.
bool isRingTag(const Node& node) { return node.getName() == "bossflag" || node.getName() == "soulflag"; }

// What of a level a bubble keeps clear of: its ring (a button, as a level's box is), its tags, its stars, its plate and
// whatever writes words.
bool isLevelPart(const Node& node) {
    static constexpr std::array<std::string_view, 5> PARTS{"starbg", "namebg", "im_goal", "Image_1", "AtlasLabel_1"};
    return dynamic_cast<const Button*>(&node) || isRingTag(node) ||
           std::ranges::find(PARTS, node.getName()) != PARTS.end() || !node.shownText().value_or("").empty();
}

}  // namespace

LevelIcon::LevelIcon(const StageRecord& level, WidgetCallback onEnter) : View("ui_main/GameStage/IconNode") {
    const StageInfo& progress = qxdata::Stage().getStage(level.id);
    setAnchorPoint(0.5, 0.5);
    setPosition(level.icon_pos.x, level.icon_pos.y);
    textAt("stage.namebg.name")->setString(level.level_name);
    for (int star = 1; star <= LEVEL_STARS; ++star)
        at(fmt::format("stage.starbg.im_star{}", star))->setVisible(star <= progress.getStar());
    showPictures(level);
    showHints(level);

    button_->setName(fmt::format("button_level_{}", level.id));
    button_->setCallback(std::move(onEnter));
    helper::GrayManager::setGray(button_, !progress.isOpen());
}

void LevelIcon::showPictures(const StageRecord& level) {
    const bool elite = modeIDByCounting(level.id) == STAGE_MODE_ELITE;
    button_->setImages(fmt::format("ui_main/GameStage/iconbg_{}.png", elite ? 3 : level.is_boss ? 2 : 1));
    button_->imageAt("img")->setImage(fmt::format("images/StageIcon/{}_{}.png", level.icon, elite ? 3 : 1));
    button_->at("soulflag")->setVisible(elite);
    button_->at("bossflag")->setVisible(!elite && level.is_boss);
}

void LevelIcon::showHints(const StageRecord& level) {
    const StageInfo& progress = qxdata::Stage().getStage(level.id);
    const bool lacksRank = qxdata::Base().getLevel() < level.player_rank && progress.isPrePassed();
    at("stage.Image_1")->setVisible(lacksRank);
    at("stage.AtlasLabel_1")->setVisible(lacksRank);
    textAt("stage.AtlasLabel_1")->setString(level.player_rank);

    const bool hasGoal = level.level_banner_content && !progress.isPassed();
    at("stage.im_goal")->setVisible(hasGoal);
    at("stage.im_word")->setVisible(hasGoal);
    if (hasGoal) imageAt("stage.im_word")->setImage("ui_main/common_txt/" + *level.level_banner_content);
}

void LevelIcon::showPlateIn(const Rect& view) {
    Node* plate = at("stage.namebg");
    plate->setPositionX(plateX_);
    const Rect box = plate->worldBox();
    const double shift = std::max(0.0, view.x - box.x) - std::max(0.0, box.right() - view.right());
    const bool whole = box.width <= view.width && std::abs(shift) <= box.width * PLATE_SHIFT_SHARE && box.y >= view.y &&
                       box.top() <= view.top();
    plate->setVisible(whole);
    if (whole) plate->setPositionX(plateX_ + shift * plate->getContentSize().width * plate->getScaleX() / box.width);
}

void LevelIcon::markAsCurrent(const StageRecord& level) {
    setLocalZOrder(1);
    floatHeight_ = g_stage_float_gap;
    const Vec2 rise(0, floatHeight_);
    runAction(act::repeatForever(
        act::sequence({act::moveBy(g_stage_float_time, rise), act::moveBy(g_stage_float_time, -rise)})));
    if (!level.bubble_tip) return;

    speak(*level.bubble_tip, false);
    placeBubble();
    // It turns as the map scrolls, and as the window changes, before the tutorial lays its marks out over the map.
    setFramesEnabled(true);
    director::onVisibleSizeChanged(this, [this] { placeBubble(); });
}

void LevelIcon::onFrame(double /*seconds*/) { placeBubble(); }

void LevelIcon::speak(const std::string& words, bool toTheLeft) {
    if (bubble_) bubble_->removeFromParent();
    bubble_ = add<View>(std::string(toTheLeft ? BUBBLE_LEFT : BUBBLE_RIGHT));
    bubbleWords_ = words;
    writeBubbleWords(*bubble_, words, g_stage_bubble.font);
    bubble_->setPosition(bubbleX(toTheLeft), bubbleY());
    for (Action part : bubbleCycle(g_stage_bubble)) bubble_->runAction(std::move(part));
    bubbleTurned_ = toTheLeft;
}

double LevelIcon::bubbleX(bool toTheLeft) const {
    return getContentSize().center().x + (toTheLeft ? -g_stage_bubble.x : g_stage_bubble.x);
}

double LevelIcon::bubbleY() const { return getContentSize().center().y + g_stage_bubble.y; }

void LevelIcon::placeBubble() {
    if (!bubble_) return;
    // In the icon's points, at its full size whatever the moment of its cycle, as it speaks from the icon's right.
    Rect right = bubble_->at("root")->getBoundingBox();
    right.x += bubbleX(bubbleTurned_);  // where it stands before it moves in
    right.y += bubbleY();
    const double axis = 2 * getContentSize().center().x;
    if (bubbleTurned_) right.x = axis - right.right();

    const Transform toLocal = toWorld().inverse();
    BubbleRoom about{.window = toLocal.apply(director::visibleRect()), .banner = routes::guide::shownBanner()};
    if (about.banner) about.banner = toLocal.apply(*about.banner);
    gatherPartsAbout(toLocal, about.parts, about.tags);
    const std::optional<BubblePlace> place = clearPlace(right, axis, about);
    bubble_->setVisible(place.has_value());
    if (!place) return;
    if (place->toTheLeft != bubbleTurned_) speak(bubbleWords_, place->toTheLeft);
    bubble_->setPosition(bubbleX(place->toTheLeft) + place->shift, bubbleY() + place->lift);
}

void LevelIcon::gatherPartsAbout(const Transform& toLocal, std::vector<Rect>& parts, std::vector<Rect>& tags) const {
    const auto visit = [&](const auto& self, const Node& node, bool own) -> void {
        if (!node.isVisible() || &node == bubble_.lock()) return;
        const Rect box = toLocal.apply(node.worldBox());
        if (own && isRingTag(node)) tags.push_back(box);
        // The others stand still as this one floats; its own ring is what its tail stands on.
        if (isLevelPart(node) && !(own && &node == button_.lock()))
            parts.push_back(own ? box : Rect(box.x, box.y - floatHeight_, box.width, box.height + 2 * floatHeight_));
        for (const Node* child : node.children()) self(self, *child, own);
    };
    for (const Node* level : getParent()->children()) visit(visit, *level, level == this);
}
