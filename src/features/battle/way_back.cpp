/*
 * Leads the player out of a battle and back to the screen of the mode it belonged to. Both exits
 * first leave the battle, then jump to that screen, then see to the music. One chooses the screen
 * by the stage's battle kind, the other by a settlement type. When a result cannot be sent, the
 * error handler from resultOptions() puts up a small screen whose button picks between these two
 * exits.
 */
#include "engine/sound.h"
#include "features/battle/fight_context.h"
#include "features/battle/over_battle.h"
#include "features/battle/send_result.h"
#include "host/battle.h"
#include "player/modes/adventure.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/jump_ids.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "routes/stage.h"
#include "rules/fight_rules.h"
#include "tables/stage_ids.h"
#include "ui/ui_manager.h"

namespace {

using routes::city::jumpToUI;

constexpr std::string_view FIGHT_WIN_LAYER = "fight_win_layer";

void jumpToAdventure() { jumpToUI(JUMP_TYPE_QIYU, {.type = qxdata::QiYu().getQiYuType()}); }

void jumpToChallenges() {
    const bool isTrial = isRoleTrial(g_stageData().level);
    // Role trials ask the challenge screen for number 2; other levels pass no number and leave the
    // choice to that screen.
    jumpToUI(JUMP_TYPE_CHALLENGE, {.number = isTrial ? std::optional<int>(2) : std::nullopt});
}

void openModeScreen(bool toEndlessScreen) {
    const BattleKind kind = qxdata::Stage().getMode();
    // The order of these tests matters: normal and topic stages return to their own screens even
    // when toEndlessScreen is set, while for all other kinds the flag wins over the switch below.
    if (kind == BattleKind::Normal) return routes::stage::reopenMap();
    if (kind == BattleKind::Topic) return routes::festival::showTopicLevels();
    if (toEndlessScreen) return jumpToUI(JUMP_TYPE_UNLIMIT);
    switch (kind) {
        case BattleKind::ClimbTower: return jumpToUI(JUMP_TYPE_CLIMBTOWER);
        case BattleKind::PvpTerritory: return jumpToUI(JUMP_TYPE_PVPTERRITORY);
        case BattleKind::Guild: return jumpToUI(JUMP_TYPE_GUILDBOSS);
        case BattleKind::EntireWar: return jumpToUI(JUMP_TYPE_ENTIREWAR);
        case BattleKind::TeamWar: return jumpToUI(JUMP_TYPE_TEAMWAR);
        case BattleKind::MergeFight: return jumpToUI(JUMP_TYPE_MERGEACTIVITY);
        case BattleKind::Huluwa: return jumpToUI(JUMP_TYPE_HULUWA);
        case BattleKind::ScoreLevel:
            return jumpToUI(JUMP_TYPE_SCORELEVEL, {.number = isScoreLevel(g_stageData().level) ? 1 : 2});
        case BattleKind::QiYu: return jumpToAdventure();
        default: return jumpToChallenges();
    }
}

void leaveFinishedBattle() {
    // Battles that can be fought again leave by their battle kind. The rest are settled by PvP
    // mode, and a mode not listed here leaves as plain PvP.
    if (canFightAgain()) return routes::battle::fightingOver();
    switch (g_stageData().pvp_mode) {
        case PvpMode::Match: return leavePvpBattle(Settlement_Type_MatchPVP);
        case PvpMode::Fair: return leavePvpBattle(Settlement_Type_FairPVP);
        case PvpMode::GvgAtkDef: return leavePvpBattle(Settlement_Type_GVGAtkDef);
        case PvpMode::PassKill: return leavePvpBattle(Settlement_Type_PassKill);
        default: return leavePvpBattle(Settlement_Type_PVP);
    }
}

class WayBackLayer : public OverBattleScreen {
public:
    WayBackLayer() : OverBattleScreen("ui_main/Fighting/WayBackLayer") {
        onLeavingTap("btn_leave", leaveFinishedBattle);
    }
};

}  // namespace

// An error while sending would otherwise leave the player in a finished battle, so it brings up
// the screen with the leave button.
SendOptions resultOptions(double waitSeconds) {
    return {.onError = [] { showOverBattle<WayBackLayer>(); }, .time = waitSeconds};
}

void sendAdventureFinish(const AdventureFinish& finish) {
    const auto showIfNone = [](const AdventureFinish::Reply& reply) {
        // If a victory screen is already up, the reply adds nothing to it. Otherwise one is built
        // from the reply's rewards, with a score of 0.
        if (helper::UIManager::getLayer(FIGHT_WIN_LAYER)) return;
        FightWinRecord record{.kind = VictoryKind::QiYu, .score = 0};
        record.addBonus(reply.rewards);
        routes::battle::showVictory(std::move(record));
    };
    sendMessage(finish, showIfNone, resultOptions());
}

void routes::battle::fightingOver(bool toEndlessScreen) {
    helper::UIManager::leaveBattle();
    openModeScreen(toEndlessScreen);
    playMainMusic();
}

void leavePvpBattle(int settlementType) {
    // Ordered by settlement type, so the entries must keep step with those values.
    static constexpr int JUMPS[] = {
        JUMP_TYPE_PVP,      JUMP_TYPE_PASSKILL, JUMP_TYPE_PVPTERRITORY,       JUMP_TYPE_ENTIREWAR,
        JUMP_TYPE_MATCHPVP, JUMP_TYPE_FAIRVP,   JUMP_TYPE_GVGATKDEF_CHALLENGE};
    helper::UIManager::leaveBattle();
    // Positions count from 1, so type 0 takes the first entry, JUMP_TYPE_PVP. The adventure is
    // handled before the lookup because its jump also needs the event type; any other type passed
    // in must have an entry, as the result is used without a check.
    settlementType == Settlement_Type_QiYu ? jumpToAdventure() : jumpToUI(*atPosition(JUMPS, settlementType + 1));
    // The ranked match has music of its own.
    if (settlementType != Settlement_Type_MatchPVP) playMainMusic();
}
