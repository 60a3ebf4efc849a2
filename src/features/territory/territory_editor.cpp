#include "features/territory/territory_editor.h"

#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/fight.h"
#include "routes/fight_manager.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

// The shared editor in territory form: it saves the land line-up, then starts the fight against the camp.
class PVPTerritoryEditor : public CommonEditLayer {
public:
    explicit PVPTerritoryEditor(int camp)
        : CommonEditLayer("PVP_TERRITORY_EDIT", {.team = qxdata::Teams().getLand()}),
          camp_(camp),
          campStage_(g_stageData()) {}

    // The start goes out with the camp's stage, as the territory screen set it, though a stage opened meanwhile.
    void _fightCallback() override {
        if (!checkHasHero()) return;
        g_stageData().territory_order = camp_;
        sendLandTeam([camp = camp_, stage = campStage_] {
            takeStage(stage);
            g_stageData().territory_order = camp;
            g_stageData().restart_fight_flag = false;
            startFight(BattleKind::PvpTerritory, FightTerritoryStart{camp},
                       [camp] { routes::battle::enterPVPTerritory(camp); });
        });
    }

private:
    int camp_;
    StageContext campStage_;
};

}  // namespace

void openTerritoryEditor(int camp) { make<PVPTerritoryEditor>(camp)->open(); }
