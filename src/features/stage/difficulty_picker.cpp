/*
 * Lists the difficulties of one challenge level and opens the chosen one. Each row carries its
 * difficulty and the team level that unlocks it into its tap handler, which writes the choice into
 * the shared stage context and then shows the battle-ready screen. This screen stays hidden
 * beneath until the player steps back.
 */
#include "features/stage/difficulty_picker.h"

#include <fmt/format.h>

#include "player/base.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "routes/city.h"
#include "routes/stage.h"
#include "tables/challenges.h"
#include "tables/stage_ids.h"
#include "ui/common_tip.h"

ChallengeMoreModeLayer::ChallengeMoreModeLayer(int levelId)
    : Screen("ui_main/ChallengeMoreMode/ChallengeMoreModeLayer",
             {.name = "ChallengeMoreMode", .order = SPECIAL_LAYER_ORDER}),
      levelId_(levelId) {
    closeOnTap("center.btn_close");
    textAt("center.text_name")->setString(level_xml_data(levelId)->level_name);
    textAt("center.text_cost")->setString(level_xml_data(levelId)->consume);
    updataUI();

    const auto fill = [this](Widget& item, const StageRecord& record, int index) {
        // Table rows count from 0 and difficulties from 1: the first row becomes "hard1" with tag
        // 1.
        const int difficulty = index + 1, opening = record.player_rank;
        item.setName(fmt::format("hard{}", difficulty));
        item.setTag(difficulty);
        item.imageAt("emblem")->setImage(fmt::format("ui_main/ChallengeMoreMode/hard_{}.png", difficulty));
        item.textAt("name")->setKey(fmt::format("challenge_mode_difficulty_text_{}", difficulty));
        item.textAt("lock.text")->setKey("challenge_mode_text_2", opening);
        item.at("lock")->setVisible(qxdata::Base().getLevel() < opening);
        // Locked rows keep their handler too, so that a tap on one can explain the lock.
        item.setCallbackScroll([this, difficulty, opening] { _enterCallback(difficulty, opening); }, feedback::click);
    };
    at<ListView>("center.list")->setItems(*event_level_xml_data(levelId), fill);
}

void ChallengeMoreModeLayer::updataUI() {
    textAt("center.text_times")->setString(qxdata::Stage().getStage(levelId_).getRestTimes());
}

void ChallengeMoreModeLayer::_enterCallback(int difficulty, int openingLevel) {
    if (qxdata::Base().getLevel() < openingLevel) return helper::CommonTip::show(textByKey("challenge_mode_text_3"));
    // All four fields must be set before showBattleReady, since the screen it opens reads them as
    // it is built; the sweep check later reads the difficulty too.
    StageContext& context = g_stageData();
    context.level = levelId_;
    context.chapter = CHALLENGE_CHAPTER;
    context.mode = STAGE_MODE_CHALLENGE;
    context.hard = difficulty;

    routes::stage::showBattleReady();
    // The step may run after this screen has gone, hence the weak reference: the battle-ready
    // screen closes either way.
    routes::city::pushBackStep([self = weak(this)] {
        routes::stage::closeBattleReady();
        if (self) self->setVisible(true);
    });
    setVisible(false);
}
