#include "features/stage/level_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/director.h"
#include "player/base.h"
#include "player/stage.h"
#include "routes/guide.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/bubble_style.h"
#include "ui/gray_manager.h"

namespace {

constexpr int LEVEL_STARS = 3;
constexpr double PLATE_SHIFT_SHARE = 0.25;  // of a name plate's width, that it moves in to stand whole in view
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

// Where a bubble speaks from: the icon's right or its left, and how far it is moved along to keep whole in the window.
struct BubblePlace {
    bool toTheLeft = false;
    double shift = 0;
};

// The place that keeps the bubble whole in the window and clear of the banner that the tutorial lays over the map,
// boxes in the icon's points: the icon's right, or its left, the mirror of it about `axis`. Where neither side is
// whole, the bubble moves in by up to a quarter of its width, which keeps its tail on the icon. A bubble that still
// can't be whole speaks from the right; none speaks where the banner would lie over it. The tutorial's tips keep clear
// of the bubble themselves.
std::optional<BubblePlace> clearPlace(const Rect& right, double axis, const Rect& window,
                                      const std::optional<Rect>& banner) {
    const auto clear = [&banner](const Rect& box) {
        // The icon floats up and down under the banner, which does not.
        return !banner || !banner->intersects(
                              Rect(box.x, box.y - g_stage_float_gap, box.width, box.height + 2 * g_stage_float_gap));
    };
    const auto side = [&](bool toTheLeft) {
        Rect box = right;
        if (toTheLeft) box.x = axis - right.right();
        return box;
    };
    for (const bool toTheLeft : {false, true}) {
        const Rect box = side(toTheLeft);
        if (box.x >= window.x && box.right() <= window.right() && clear(box)) return BubblePlace{toTheLeft};
    }
    const double most = right.width / 4;
    for (const bool toTheLeft : {false, true}) {
        Rect box = side(toTheLeft);
        const double shift = std::max(window.x - box.x, std::min(0.0, window.right() - box.right()));
        box.x += shift;
        if (std::abs(shift) <= most && box.x >= window.x && box.right() <= window.right() && clear(box))
            return BubblePlace{toTheLeft, shift};
    }
    if (clear(right)) return BubblePlace{};
    return std::nullopt;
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
    Text* text = bubble_->textAt("root.node_text");
    text->setFontSize(g_stage_bubble.font);
    text->setString(words);
    bubble_->setPosition(bubbleX(toTheLeft), getContentSize().center().y + g_stage_bubble.y);
    for (Action part : bubbleCycle(g_stage_bubble)) bubble_->runAction(std::move(part));
    bubbleTurned_ = toTheLeft;
}

double LevelIcon::bubbleX(bool toTheLeft) const {
    return getContentSize().center().x + (toTheLeft ? -g_stage_bubble.x : g_stage_bubble.x);
}

void LevelIcon::placeBubble() {
    if (!bubble_) return;
    // In the icon's points, at its full size whatever the moment of its cycle, as it speaks from the icon's right.
    Rect right = bubble_->at("root")->getBoundingBox();
    right.x += bubbleX(bubbleTurned_);  // where it stands before it moves in
    right.y += bubble_->getPositionY();
    const double axis = 2 * getContentSize().center().x;
    if (bubbleTurned_) right.x = axis - right.right();

    const Transform toLocal = toWorld().inverse();
    std::optional<Rect> banner = routes::guide::shownBanner();
    if (banner) banner = toLocal.apply(*banner);
    const std::optional<BubblePlace> place = clearPlace(right, axis, toLocal.apply(director::visibleRect()), banner);
    bubble_->setVisible(place.has_value());
    if (!place) return;
    if (place->toTheLeft != bubbleTurned_) speak(bubbleWords_, place->toTheLeft);
    bubble_->setPositionX(bubbleX(place->toTheLeft) + place->shift);
}
