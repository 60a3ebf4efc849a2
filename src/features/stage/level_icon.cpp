#include "features/stage/level_icon.h"

#include <array>

#include <fmt/format.h>

#include "player/base.h"
#include "player/stage.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/bubble_style.h"
#include "ui/gray_manager.h"

namespace {

constexpr int LEVEL_STARS = 3;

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

void LevelIcon::markAsCurrent(const StageRecord& level) {
    setLocalZOrder(1);
    const Vec2 rise(0, g_stage_float_gap);
    runAction(act::repeatForever(
        act::sequence({act::moveBy(g_stage_float_time, rise), act::moveBy(g_stage_float_time, -rise)})));
    if (!level.bubble_tip) return;

    auto* bubble = add<View>("ui_main/BubbleTip/TipHero");
    Text* words = bubble->textAt("root.node_text");
    words->setFontSize(g_stage_bubble.font);
    words->setString(*level.bubble_tip);
    bubble->setPosition(getContentSize().center() + Vec2(g_stage_bubble.x, g_stage_bubble.y));
    for (Action part : bubbleCycle(g_stage_bubble)) bubble->runAction(std::move(part));
}
