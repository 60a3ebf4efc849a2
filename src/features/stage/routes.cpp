/*
 * Carries out the stage routes on the live screens. Routes that adjust the map or the difficulty
 * picker look the dialog up first and do nothing when it is not open. Battle-ready and sweep are
 * closed before they are opened again, so a second call replaces the panel instead of stacking
 * another on it.
 */
#include "base/events.h"
#include "features/stage/battle_ready_layer.h"
#include "features/stage/difficulty_picker.h"
#include "features/stage/game_stage_scene.h"
#include "features/stage/save_road_button.h"
#include "features/stage/sweep_layer.h"
#include "net/send_message.h"
#include "player/data_mgr.h"
#include "protocol/login_follow_ups.h"
#include "routes/challenge.h"
#include "routes/city.h"
#include "routes/stage.h"

namespace routes::stage {

void openMap(std::optional<int> mode, std::optional<int> index, const std::function<void()>& onBuilt) {
    GameStageScene::load(mode, index, onBuilt);
}

void AutoToPass(int mode) { GameStageScene::AutoToPass(mode); }

void hideStageButtons() {
    if (auto* map = getDialog<GameStageScene>()) map->hideStageButtons();
}

void showStageButtons() {
    if (auto* map = getDialog<GameStageScene>()) map->showStageButtons();
}

void showMode(int mode) {
    if (auto* map = getDialog<GameStageScene>()) map->showMode(mode);
}

Node* createJiushiBtn() { return make<SaveRoadButton>(); }

void updateJiushiBtns() { helper::EventDispatcher().dispatchEvent<SaveRoadChanged>(); }

void showBattleReady(const BattleReadyOptions& options) {
    closeBattleReady();
    auto* panel = openScreen<BattleReadyLayer>();
    if (!options.withSweep) panel->showSweepBtn(false);
    // The back step is optional: an empty function is not pushed.
    if (options.backStep) city::pushBackStep(options.backStep);
}

void closeBattleReady() { closeScreen<BattleReadyLayer>(); }

void openSweep(const SweepTarget& target) {
    closeScreen<SweepLayer>();
    openScreen<SweepLayer>(target);
}

void openDifficultyPicker(int level) { openScreen<ChallengeMoreModeLayer>(level); }

void updateDifficultyPicker() {
    if (auto* picker = getDialog<ChallengeMoreModeLayer>()) picker->updataUI();
}

void refreshChallengeEntries() {
    // The entries are stored before the two updates, which run after the new data is in. The
    // picker may have closed while the request was under way, so it is looked up only now.
    sendMessage(GetChallengeUIInfo{}, [](const GetChallengeUIInfoRsp& entries) {
        qxdata::DataMgr().challenge_sync_data(entries);
        challenge::UpdateChallengeLayer();
        updateDifficultyPicker();
    });
}

}  // namespace routes::stage
