/*
 * Shows the result of a fight against another player's line-up. Both screens take the settlement
 * kind and use it to pick the rewards or score, the teams to show and the way out, and they share
 * the helpers that fill these parts. The defeat screen builds on DefeatScreen and its shortcuts,
 * while the victory screen brings in the heroes and the exit button after short delays.
 */
#include "features/battle/results/pvp_results.h"

#include <fmt/format.h>

#include "engine/node_timers.h"
#include "features/battle/results/result_head.h"
#include "features/battle/results/victory_data.h"
#include "features/battle/send_result.h"
#include "player/heros.h"
#include "player/modes/pvp.h"
#include "player/teams.h"
#include "rules/fight_rules.h"
#include "rules/schedules.h"
#include "tables/arena.h"
#include "tables/matches.h"
#include "ui/turning_light.h"
#include "widgets/icon_spots.h"

namespace {

const char* modePicture(SettlementType kind) {
    switch (kind) {
        case Settlement_Type_PassKill: return "ui_main/Fighting/mode_passkill.png";
        case Settlement_Type_MatchPVP: return "ui_main/Fighting/mode_matchpvp.png";
        case Settlement_Type_FairPVP:
        case Settlement_Type_GVGAtkDef: return "ui_main/Fighting/zhandoushengli.png";
        // Kinds without a case of their own, such as Settlement_Type_QiYu, get the arena's
        // picture.
        default: return "ui_main/Fighting/mode_pvp.png";
    }
}

// The arena's rewards stand in one centred row, their icons 100 apart.
void showArenaRewards(Widget* outcome, bool won) {
    constexpr double ICON_STEP = 100;
    if (checkSystemInActivityTime(system_activity_time_pvp)) {
        Widget* rewards = outcome->at("rewards");
        const double gap = ICON_STEP - rewards->getContentSize().height;  // the icons are as wide as the row is high
        showItemRow(rewards, getPVPReward(true, won), {.align = TextAlign::Center, .gap = gap});
        return;
    }
    // Outside the activity a single score is shown. With a base of 10 and a victory bonus of 5, a
    // win shows +15 and a loss +10.
    const ArenaSettings& settings = pvp_config_xml_data();
    outcome->at("score")->setVisible(true);
    outcome->textAt("score.amount")
        ->setString(fmt::format("+{}", settings.baseBonus.amount + (won ? settings.victoryBonus.amount : 0)));
}

void showGrade(Widget* place, int grade) {
    const auto tier = get_cur_match_pvp_level(grade);
    place->setVisible(tier && !getImgPathByLevel(grade).empty());
    // Also guards the lines below: past this point the tier is known to exist.
    if (!place->isVisible()) return;
    place->imageAt("emblem")->setImage(getImgPathByLevel(grade));
    place->textAt("grade")->setString(fmt::format("{}Đọa", tier->segments));
}

// `step` is the change of grade that this result can have made.
void showRankedChange(Widget* outcome, std::string_view caption, int score, int step) {
    outcome->at("match")->setVisible(true);
    outcome->textAt("match.caption")->setString(caption);
    outcome->textAt("match.amount")->setString(score);
    if (!qxdata::MatchPVP().getIsLevelUp()) return;
    // The flag is used up here, so this change of rank is not shown again with a later result.
    qxdata::MatchPVP().setIsLevelUp(false);
    outcome->at("rank")->setVisible(true);
    // getCurLevel already holds the new grade, so the old one is worked back: at 7 after a win
    // (step 1) it is 6, and at 6 after a loss (step -1) it is 7.
    showGrade(outcome->at("rank.old"), qxdata::MatchPVP().getCurLevel() - step);
    showGrade(outcome->at("rank.new"), qxdata::MatchPVP().getCurLevel());
    outcome->at("rank.arrow")
        ->runAction(act::repeatForever(act::sequence({act::moveBy(0.3, {5, 0}), act::moveBy(0.3, {-5, 0})})));
}

void showFairTeam(ListView* row, const std::vector<int>& cardIds, bool mirrored) {
    row->setItems(cardIds, [mirrored](Widget& cell, int cardId) {
        const FairPvpAttributes& fair = get_fair_attr();
        // Star, level and colour come from the shared fair settings, not from the player's own
        // cards.
        HeadIcon* icon = showHeroIcon(cell.at("spot"), {cardId, fair.card_star, fair.card_level, fair.card_color});
        if (!mirrored) return;
        // Negating the scale mirrors the icon and keeps the size that showHeroIcon gave it.
        icon->setScaleX(-icon->getScaleX());
        icon->setReverse();
    });
}

void showFairTeams(Widget* panel) {
    panel->setVisible(true);
    const std::vector<int>& own = qxdata::FairPVP().getTeam();
    // The own team is listed backwards and the enemy's forwards, so an own team of {1, 2, 3}
    // stands as 3, 2, 1.
    showFairTeam(panel->at<ListView>("own"), {own.rbegin(), own.rend()}, false);
    showFairTeam(panel->at<ListView>("enemy"), qxdata::FairPVP().getEnemyTeam(), true);
    panel->textAt("wins")->setString(qxdata::FairPVP().getWinCount());
    panel->textAt("losses")->setString(qxdata::FairPVP().getLoseCount());
}

}  // namespace

PVPFightWinLayer::PVPFightWinLayer(SettlementType kind)
    : OverBattleScreen("ui_main/Fighting/PVPFightLayer.csb", {}, true) {
    imageAt("mode")->setImage(modePicture(kind));
    at("caption")->setVisible(kind == Settlement_Type_PVP || kind == Settlement_Type_MatchPVP);
    if (kind == Settlement_Type_PVP) showArenaRewards(at("outcome"), true);
    if (kind == Settlement_Type_MatchPVP)
        showRankedChange(at("outcome"), "Điểm nhận được:", qxdata::MatchPVP().getAddScore(), 1);
    onLeavingTap("button_exit", [kind] { leavePvpBattle(kind); });
    excuteFunction(this, 0.13, [this, kind] {
        addVictoryLights(at("effect"), {});
        showHeroes(kind);
    });
    excuteFunction(this, 0.43, [this] { at("button_exit")->setVisible(true); });
    refreshChallengeCounts();
}

void PVPFightWinLayer::showHeroes(SettlementType kind) {
    if (kind == Settlement_Type_FairPVP) return showFairTeams(at("fair"));
    const bool isPassKill = kind == Settlement_Type_PassKill;
    auto* row = at<ListView>("panel_head");
    for (const int cardId : teamOfKind(isPassKill ? TeamKind::PassKill : TeamKind::Pvp)) {
        // Ids of 0 or less are passed over, so they leave no gap in the row.
        if (cardId <= 0) continue;
        const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
        auto* head = row->addItem<ResultHead>(cardId);
        // For pass-kill, endPassKill booked the spent health before it sent the result, so the
        // head shows the state after this fight.
        isPassKill ? head->showHealth(hero.getName(), hero.getUseHp(use_hp_pass_kill))
                   : head->showExp({hero.getLevel(), hero.getExp()});
    }
    fadeInHeads(row);
}

PVPFailedLayer::PVPFailedLayer(SettlementType kind) : DefeatScreen("ui_main/Fighting/PVPFailLayer.csb") {
    onLeavingTap("button_exit", [kind] { leavePvpBattle(kind); });
    // DefeatScreen has already set up the shortcuts in this panel; a fair fight hides them all
    // together.
    at("growth")->setVisible(kind != Settlement_Type_FairPVP);
    if (kind == Settlement_Type_PVP) showArenaRewards(at("outcome"), false);
    if (kind == Settlement_Type_MatchPVP) showLostScore();
    if (kind == Settlement_Type_FairPVP) showFairTeams(at("fair"));
    refreshChallengeCounts();
}

void PVPFailedLayer::showLostScore() {
    // The caption already says that points were taken, so the amount is shown without a sign. When
    // nothing was lost, the no_loss part appears in its place.
    const int lost = std::abs(qxdata::MatchPVP().getAddScore());
    at("no_loss")->setVisible(lost == 0);
    if (lost != 0) showRankedChange(at("outcome"), "Điểm bị trừ:", lost, -1);
}

void routes::battle::showPvpVictory(SettlementType kind) { showOverBattle<PVPFightWinLayer>(kind); }
void routes::battle::showPvpDefeat(SettlementType kind) { showOverBattle<PVPFailedLayer>(kind); }
