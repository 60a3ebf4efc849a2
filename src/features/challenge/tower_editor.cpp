#include "features/challenge/tower_editor.h"

#include "base/game_constants.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/fight.h"
#include "tables/challenges.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

class ClimbTowerEditor : public CommonEditLayer {
public:
    explicit ClimbTowerEditor(int floor)
        : CommonEditLayer("CLIMB_TOWER_EDIT", {.team = qxdata::Teams().getLand()}), m_iOrder(floor) {}

    void _fightCallback() override {
        if (!checkHasHero()) return;
        g_stageData().tower_order = m_iOrder;
        sendLandTeam([floor = m_iOrder] { startFloorFight(floor); });
    }

private:
    // The team is stored late enough for the player to have opened another stage meanwhile: the start goes out with
    // the floor pressed for, which its reply enters, and the stage shown stays current until then.
    static void startFloorFight(int floor) {
        const StageContext shown = g_stageData();
        if (auto row = getTowerInfo(floor)) takeTowerFloor(*row);
        startFight(BattleKind::ClimbTower, FightClimbTowerStart{floor});
        takeStage(shown);
    }

    int m_iOrder;
};

}  // namespace

void takeTowerFloor(const TowerFloor& floor) {
    StageContext& context = g_stageData();
    context.chapter = chapter_climb_id;
    context.mode = chapter_climb_pve_type;
    context.level = floor.mapid;
    context.hard = 1;  // the tower has one difficulty, whatever another mode chose last
}

void openTowerEditor(int floor, std::function<void()> onBack) {
    make<ClimbTowerEditor>(floor)->open(std::move(onBack));
}
