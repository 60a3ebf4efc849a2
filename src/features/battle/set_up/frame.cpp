/*
 * Supplies the steps that battle entries put together: beginSetUp comes first, then the base
 * message, drops, war god and cards go to the native battle config, and startBattle runs the scene
 * with them. The team functions build each card with one set of ratios and scale it with a second.
 * Adventure heroes are wounded last, after their full hit points are fixed.
 */
#include "features/battle/set_up/frame.h"

#include "base/game_constants.h"
#include "engine/sound.h"
#include "host/battle.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/team_war.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/logic_formula.h"
#include "routes/city.h"
#include "tables/war_gods.h"
#include "ui/ui_manager.h"

FightBaseMsg beginSetUp() {
    routes::city::clearBackSteps();
    return {.infiniteScore = qxdata::Base().getUnlimitScore(), .myPet = getPetFightInfo(qxdata::Pet().getFollowPet())};
}

void startBattle() {
    NativeBattleConfig().runScene();
    helper::UIManager::enterBattle();
    sound::stopMusic();
}

void FightManager::_pushMyWushenInfo(WarGodRole role) {
    const DataManager& gods = qxdata::DataMgr();
    QXWuShenConfig fighting{.mWuShenId = gods.WuShenAllInfo.m_iInFightWushenID};
    for (const auto& [id, god] : gods.WuShenModels) {
        if (id == fighting.mWuShenId) {
            fighting = {id, god.m_iAttack, god.m_iBlood, god.m_iCollectPower, god.m_iLevel, god.m_bIsSkillOpen};
        } else if (getAllGodData().contains(id)) {
            NativeBattleConfig().pushWuShenOnlySkillInfo({.mWuShenId = id, .m_bIsSkillOpen = god.m_bIsSkillOpen});
        }
    }
    // The id is cleared only after the loop, which compares against it; earlier, the chosen god
    // would be pushed among the others.
    if (role == WarGodRole::Rests) fighting.mWuShenId = 0;
    NativeBattleConfig().pushWuShenInfo(fighting);
}

void pushDrops(const ItemTriples& drops) {
    NativeBattleConfig().clearServerGiftItem();
    for (const ItemTriple& drop : drops) NativeBattleConfig().addServerGiftItem(drop);
}

CardRatios amplifier(double power, double against, std::span<const PowerBand> bands) {
    if (power <= against) return {};
    // Power 1200 against 1000 is 20 per cent ahead, and a band with add_atk_per 10 then gives an
    // attack ratio of 1.1. Against 0 the lead counts as infinite, which avoids dividing by zero.
    const auto band = powerBandFor(bands, against > 0 ? (power / against - 1) * 100 : INFINITY);
    if (!band) return {};
    return {1 + band->add_atk_per / 100.0, 1 + band->add_def_per / 100.0, 1 + band->add_hp_per / 100.0,
            1 + band->add_cri_per / 100.0};
}

void pushOwnTeam(TeamKind team, const CardRatios& builder, const CardRatios& after) {
    for (int slot = 0; const int cardId : teamOfKind(team)) {
        // Empty slots are pushed as empty cards, so the push order still matches the slots.
        NativeBattleConfig().pushOnePlayerConfig(
            scaled(FightManager::_toMyCardVO(cardId, ++slot, team, builder), after));
    }
}

void pushTeamWarCards(const CardRatios& builder, const CardRatios& after) {
    for (const PVPEnemyModel& member : qxdata::TeamWar().getTeamFightInfo()) {
        NativeBattleConfig().pushOnePlayerConfig(
            scaled(FightManager::_toPVPCardVO(*atPosition(member.team, 1), builder), after));
    }
}

LineUp adventureTeam() { return qxdata::QiYu().getTeam(qxdata::QiYu().getQiYuType()); }

void FightManager::_pushQiYuMyTeamInfo(double enemyPower, const CardRatios& after, bool remembersFullHp) {
    const int type = qxdata::QiYu().getQiYuType();
    const TeamKind kind = type == use_hp_qiyu_map ? TeamKind::QiYuMap : TeamKind::QiYuDaily;
    // Power 0 gives no boost, whereas amplifier alone would treat it as an infinite lead.
    const CardRatios boost =
        enemyPower == 0 ? CardRatios()
                        : amplifier(getMyTotalFightPower(adventureTeam()), enemyPower, getFightPowerRatio().qiyu);
    const CardRatios buff{.atk = 1 + qxdata::QiYu().getTargetAddBuff(type, g_attr_atk) / 100};
    for (int slot = 0; const int cardId : adventureTeam()) {
        // The card is built even for an empty slot so that slot keeps counting.
        const CardVO card = scaled(FightManager::_toMyCardVO(cardId, ++slot, kind, boost), after * buff);
        if (cardId == 0) continue;
        // The stored maximum includes all ratios, and is what the percentage lost is taken from.
        if (remembersFullHp) qxdata::QiYu().setCardMaxHP(cardId, card.getMaxHP());
        NativeBattleConfig().pushOnePlayerConfig(wounded(card, qxdata::Heros().getHero(cardId)->getUseHp(type)));
    }
}

CardRatios arsenalBuffs() {
    using EntireWarConfig::getArsenalBuff;
    // These buffs are fractions, so 0.1 becomes a ratio of 1.1.
    return {1 + getArsenalBuff(g_attr_atk), 1 + getArsenalBuff(g_attr_def), 1 + getArsenalBuff(g_attr_hp),
            1 + getArsenalBuff(g_attr_cri)};
}
