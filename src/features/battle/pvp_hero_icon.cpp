/*
 * Adds the icon of one fighting hero to a battle panel. Own heroes are shown by id, while an
 * opponent's star, level and colour are looked up in the team that foughtEnemy finds from the
 * fight type and the stage context.
 */
#include "player/modes/guild_war.h"
#include "player/modes/mode_rules.h"
#include "player/modes/pvp.h"
#include "player/stage_context.h"
#include "routes/battle.h"
#include "tables/adventure.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/team_war.h"
#include "widgets/head_icon.h"

namespace {

PVPEnemyModel duelEnemy() {
    switch (g_stageData().pvp_mode) {
        case PvpMode::Normal: return qxdata::PVP().getSelectEnemy();
        case PvpMode::Match: return *qxdata::MatchPVP().getEnemyInfo();
        case PvpMode::Fair: return *qxdata::FairPVP().getEnemyInfo();
        case PvpMode::GvgAtkDef: return *qxdata::GVG().getEnemyInfo();
        case PvpMode::TeamWar: return CovertBotConfigToData(*getTeamWarPVPBot(g_stageData().level));
        default: return {};
    }
}

// Nothing once every pass-and-kill stage is passed.
std::optional<PVPEnemyModel> foughtEnemy(std::string_view pvpType) {
    // No value and an empty model differ: without a value no icon is added, while an unmatched
    // type gives an empty model and the icon keeps its starting values.
    const StageContext& fight = g_stageData();
    if (pvpType == "pvp") return duelEnemy();
    if (pvpType == "territory") return CovertBotConfigToData(*getTerritoryBot(fight.territory_order));
    if (pvpType == "entirewar") return CovertBotConfigToData(*getEntireWarPVPBot(fight.level));
    if (pvpType == "cross" && fight.pvp_mode == PvpMode::QiYu)
        return CovertBotConfigToData(*getQiYuPVPBot(fight.level));
    if (pvpType != "cross" || fight.pvp_mode != PvpMode::PassKill) return PVPEnemyModel();
    const auto stage = qxdata::PassKill().GetPassKillData(qxdata::PassKill().GetArrowIndex());
    return stage ? std::optional(stage->m_aEnemyInfo) : std::nullopt;
}

}  // namespace

void routes::battle::createPvpHeroIcon(Node* parent, std::string_view pvpType, std::string_view leftOrRight,
                                       int heroId) {
    const bool isOwn = leftOrRight == "left";
    const auto enemy = isOwn ? PVPEnemyModel() : foughtEnemy(pvpType);
    if (!enemy) return;
    auto* icon = parent->add<HeadIcon>(true);
    icon->init_custom5();
    icon->setScale(0.6);
    // An enemy hero starts at star, level and colour 1, which stay if the team has no row with
    // this id. For an own hero the team comes from a default model, so the loop below has nothing
    // to overwrite.
    isOwn ? icon->setHeroId(heroId) : icon->setHeroData({heroId, 1, 1, 1});
    for (const OpponentHeroRow& hero : enemy->team) {
        if (hero.id == heroId) icon->setHeroData({heroId, hero.star, hero.level, hero.color});
    }
}
