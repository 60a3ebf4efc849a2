#pragma once

#include <cstdint>

// Each entry hands the host's battle a fight that the server has accepted, and starts it. The stage context and the
// stores must hold the fight's level, line-up and opponent.
namespace routes::battle {

void enterNormal();
void enterJob();
void enterClimbTower();
void enterGuildBoss(std::int64_t lostHp, std::int64_t totalHp);
void enterEntireWarPVE(int level, std::int64_t lostHp, std::int64_t totalHp);
void enterCommonFightPVE(int level);
void enterQiYuPVE(int eventType, std::int64_t lostHp, int level);

void enterInfinite();
void enterGuard();

void enterPVP();
void enterMatchPVP();
void enterFairPVP();
void enterGVGAtkDef();
void enterPassKill(int stage);
void enterPVPTerritory(int camp);
void enterEntireWarPVP(int botId);
void enterTeamWarPVP(int botId);
void enterQiYuPVP(int botId);

}  // namespace routes::battle
