#include "features/challenge/tower_editor.h"

#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/fight.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

class ClimbTowerEditor : public CommonEditLayer {
public:
    explicit ClimbTowerEditor(int floor)
        : CommonEditLayer("CLIMB_TOWER_EDIT", {.team = qxdata::Teams().getLand()}), m_iOrder(floor) {}

    void _fightCallback() override {
        if (!checkHasHero()) return;
        g_stageData().tower_order = m_iOrder;
        sendLandTeam([floor = m_iOrder] { startFight(BattleKind::ClimbTower, FightClimbTowerStart{floor}); });
    }

private:
    int m_iOrder;
};

}  // namespace

void openTowerEditor(int floor, std::function<void()> onBack) {
    make<ClimbTowerEditor>(floor)->open(std::move(onBack));
}
