/*
 * Shows one level before its fight and leads on to the team editor or the sweep. The constructor
 * reads the shared stage context, which must therefore be filled in before the screen opens, has a
 * preview made from it and fills the cost, enemies and rewards from that preview. Fighting only
 * hides the screen, so that it can come back when the editor is done. The sweep button goes
 * through a route function that decides between sweeping, refusing and jumping to the level.
 */
#include "features/stage/battle_ready_layer.h"

#include <fmt/format.h>

#include "base/events.h"
#include "base/game_constants.h"
#include "base/globals.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/social/guild.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/team.h"
#include "rules/schedules.h"
#include "rules/stage_preview.h"
#include "tables/guidance.h"
#include "tables/guild.h"
#include "tables/stage_ids.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"
#include "widgets/fight_disc.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"

namespace {

constexpr std::size_t MOST_ICONS = 6;
constexpr double ICON_SCALE = 0.58;
constexpr int SWEEP_STARS = 3;
constexpr int CHALLENGE_SWEEP_LEVEL = 35;
constexpr int TRIAL_SWEEP_LEVEL = 62;

bool showsStarDrop(const StageContext& context) {
    return context.chapter == FESTIVAL_CAMPAIGN_CHAPTER || context.chapter == FESTIVAL_DAILY_CHAPTER ||
           isRoleTrial(context.level);
}

// Outside the challenge mode the sweep is on offer at once. Within it, two stages offer it at any
// level, with checkChallengeSweep refusing low ones on the tap, while team trials hide the button
// until level 62.
bool offersSweep(const StageContext& context) {
    if (context.mode != STAGE_MODE_CHALLENGE) return true;
    if (context.level == WINE_OFFERING_STAGE || context.level == HORSE_RACE_STAGE) return true;
    return isJobTeamLevel(context.level) && qxdata::Base().getLevel() >= TRIAL_SWEEP_LEVEL;
}

bool checkChallengeSweep(const StageContext& context) {
    if (qxdata::Base().getLevel() < CHALLENGE_SWEEP_LEVEL) {
        // Only these two stages have a notice. A trial offers its button from level 62, well past
        // the 35 needed here.
        if (context.level == WINE_OFFERING_STAGE)
            GameNotice::ShowTextNotice("Đạt Lv35 có thể quét Điêu Thuyền Hiến Tửu!");
        if (context.level == HORSE_RACE_STAGE) GameNotice::ShowTextNotice("Đạt Lv35 có thể quét Đua Ngựa Đoạt Vàng!");
        return false;
    }
    // A context without a difficulty counts as difficulty 1. With 2 as the highest one passed,
    // difficulty 2 may be swept and 3 may not.
    if (qxdata::Stage().getStage(context.level).getMaxSubLevel() >= context.hard.value_or(1)) return true;
    GameNotice::ShowTextNotice("Sau khi vượt độ khó này có thể quét!");
    return false;
}

}  // namespace

BattleReadyLayer::BattleReadyLayer()
    : Screen(common::res::battle_ready_json_res,
             {.name = "battle_ready_layer", .order = COMMON_LAYER_ORDER, .tag = BATTLE_READY_LAYER_TAG}),
      levelId_(g_stageData().level) {
    const StageContext& context = g_stageData();
    const StagePreview preview = init_pass_data({.bossFirst = true, .withStarDrop = showsStarDrop(context)});
    setName(POPUP_LAYER_NAME);
    label_title->setString(preview.title);
    label_desc->setString(preview.descWord);
    showCost(preview);
    showEnemies(preview);
    showRewards(preview);

    addFightDiscSwords(button_fight);
    button_fight->setCallback([this] { fight(); }, feedback::click);
    button_bodyPower->setCallback([this] { sweep(); });
    showSweepBtn(offersSweep(context));
}

void BattleReadyLayer::showCost(const StagePreview& preview) {
    text_cost->setString(preview.chapterType == STAGE_MODE_FESTIVAL ? "Tiêu Hoạt Lực" : "Tiêu thể lực:");
    label_bodyPower->setString(preview.bodyPower);
    if (preview.chapterType == chapter_guild_boss_type) {
        // Guild boss entries are a daily allowance less those used, with an unknown count taken as
        // none used: 3 allowed and 1 used reads "2/3".
        const int allowed = getguilddata().info.daily_copy_count;
        label_leftTimes->setString(
            fmt::format("{}/{}", allowed - qxdata::Guild().getGuildBossCount().value_or(0), allowed));
    } else if (!preview.isModeNormal) {
        label_leftTimes->setString(preview.leftTimes);
        // Entries can change while the screen is open, so the label is then read again from the
        // stored stage. Normal levels and guild bosses do not listen.
        helper::EventDispatcher().addEventListener<FightTimesChanged>(this, [this] { showEntries(); });
    }
}

void BattleReadyLayer::showEntries() { label_leftTimes->setString(qxdata::Stage().getStage(levelId_).getRestTimes()); }

void BattleReadyLayer::showEnemies(const StagePreview& preview) {
    // A boss stands a little higher than the monsters, with more room on either side.
    constexpr double step = 88, bossStep = 104, bossRise = 6;
    Widget& row = *panel_pos1;
    std::vector<double> steps;
    for (std::size_t i = 0; i < std::min(preview.enemies.size(), MOST_ICONS); ++i) {
        auto* icon = row.add<ImageView>();
        setMonsterIconWithTip(icon, preview.enemies[i], ICON_SCALE);
        if (preview.enemies[i].isBoss) icon->setPositionY(bossRise);
        steps.push_back(preview.enemies[i].isBoss ? bossStep : step);
    }
    // The horse comes on top of the icon limit, so this stage can show seven.
    if (levelId_ == HORSE_RACE_STAGE) {
        setHorseIcon(row.add<ImageView>());
        steps.push_back(step);
    }
    // Each icon takes half its step on either side of its middle, and the row is centred.
    double x = 0;
    std::vector<double> middles;
    // The exchange yields the icon's left end and moves x on to the next. A boss and two monsters
    // have steps 104, 88, 88, so middles 52, 148, 236 and a width of 280; less half of that they
    // stand at -88, 8 and 96.
    for (const double width : steps) middles.push_back(std::exchange(x, x + width) + width / 2);
    // Children are matched to middles by index, so the row must start empty and hold nothing but
    // these icons, in the order they were added.
    for (std::size_t i = 0; i < middles.size(); ++i) row.children()[i]->setPositionX(middles[i] - x / 2);
}

void BattleReadyLayer::showRewards(const StagePreview& preview) {
    ItemTriples items;
    for (const ItemModel& reward : preview.rewards) {
        // Rewards past the sixth are dropped, and the amount is passed as 0 whatever the preview
        // holds.
        if (items.size() < MOST_ICONS) items.push_back({reward.type, reward.id, 0});
    }
    // The tutorial names a reward by its holder and its place in the row: "reward,item_1".
    for (HeadIcon* icon : showItemRow(panel_pos2.get(), items, {.align = TextAlign::Center, .gap = 24}))
        icon->getParent()->setName("reward");
    at("center.dailybuff")
        ->setVisible(preview.chapterType == STAGE_MODE_ELITE && checkDailyBuff(daily_buff_elite_soul) != 0);
}

void BattleReadyLayer::fight() {
    // The callback shows this screen again, and ifOpen keeps it from touching one that has closed
    // meanwhile.
    routes::team::openStageEditor(ifOpen([this] { setVisible(true); }));
    setVisible(false);
}

void BattleReadyLayer::sweep() { routes::stage::_execute_sweep_btn({.level = levelId_}); }

// Returns true only when it has jumped to the level's chapter; a sweep that opens returns false
// just as a refusal does. Fewer than three stars means no sweep: in "JUMP" mode the player is
// taken to the level, otherwise a message says why.
bool routes::stage::_execute_sweep_btn(const SweepTarget& target, std::string_view mode) {
    const StageContext& context = g_stageData();
    if (context.mode == STAGE_MODE_CHALLENGE && !checkChallengeSweep(context)) return false;
    GameSound::PlayButtonDefault();
    if (!checkFunctionOpen(FUNCTION_SWEEP)) return false;
    if (qxdata::Stage().getStage(target.level).getStar() >= SWEEP_STARS) {
        openSweep(target);
        return false;
    }
    if (mode != "JUMP") {
        helper::Dialog::ShowQuick(textByKey("sweep_txt_2"));
        return false;
    }
    routes::city::jumpToUI(JUMP_TYPE_CHAPTER, {.number = target.level});
    helper::UIManager::closeLayer("soul_source_json_res");
    return true;
}
