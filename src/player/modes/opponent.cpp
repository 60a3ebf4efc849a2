/*
 * Turns a server record into an opponent ready for use, copying it first because the steps after
 * it work on the copied fields.
 */
#include "player/modes/opponent.h"

#include "tables/heroes.h"

void PVPEnemyModel::initByRspData(const OpponentRecord& record) {
    OpponentRecord::operator=(record);
    for (double* ratio : {&m_dHpRatio, &m_dAtkRatio, &m_dDefRatio, &m_dCriRatio}) {
        // A ratio of 0 means unchanged, hence 1.
        if (*ratio == 0) *ratio = 1;
    }
    for (OpponentHeroRow& hero : team) {
        hero.m_iMilitary_rank = militaryRank;
        hero.m_iXunChongLevel = petTrainLevel;
        hero.m_aiHonorIDVec = m_aiHonorIDVec;
        // Heroes 10 and 11 bear the opponent's own name.
        hero.m_strName = hero.id == 10 || hero.id == 11 ? name : get_tarethero_name(hero.id);
    }
}
