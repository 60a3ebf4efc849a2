#include "desktop/login_road.h"

#include "app/start.h"
#include "base/text.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/start_scene.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/login/entry_points.h"
#include "features/login/mivo_sdk.h"
#include "features/login/orlanu_sdk.h"
#include "host/app_config.h"
#include "host/device_store.h"
#include "host/game_procedure.h"
#include "host/native_functions.h"
#include "host/socket.h"
#include "localserver/server.h"
#include "net/network.h"
#include "net/protocol_call.h"
#include "ui/game_notice.h"

namespace {

// The ground of the steps that bring no background of their own.
void showBackdrop() {
    director::replaceScene(make<Scene>());
    createWidgetFromFile(director::runningScene(), "ui_main/Login/Backdrop");
}

// The desktop has no platform login: an account is its name.
void logInToPlatform(const std::string& account) {
    sdkLoginOrlanu();
    sdk::MivoSDK().setAccount(account);
    sdk::MivoSDK().setNetwork("wifi");
    sdk::MivoSDK().setPlosgn(AppConfig().getPlatform());
    sdkLoginEventOrlanu(account);
}

}  // namespace

void LoginRoad::begin(std::string serverName) {
    takeHandOffs(std::move(serverName));
    checkForUpdate();
}

void LoginRoad::beginForDeveloper(std::string serverName) {
    takeHandOffs(std::move(serverName));
    step_ = Step::Start;
    // The harness stays after an update, and says how it ended.
    NativeFunctions().noUpdate = [] { GameNotice::ShowTextNotice(textByKey("asset_tip_3")); };
    NativeFunctions().updateFinish = [] { GameNotice::ShowTextNotice(textByKey("asset_tip_6")); };
    NativeFunctions().getCurrentGroupID = [this] { return groupId_; };
    NativeFunctions().login = [this](int serverId) { logInToServer(serverId); };
}

void LoginRoad::takeHandOffs(std::string serverName) {
    serverName_ = std::move(serverName);
    HostFunctions& host = NativeFunctions();
    host.noUpdate = [this] { awaitPlayer(); };
    host.updateFinish = [this] {
        showStartScene();
        awaitPlayer();
    };
    host.returnFromSelectLeadCard = [this](bool male) { playFirstBattle(male); };
    host.returnFromNameLayer = [this](const std::string&) { createRole(); };
    host.SendInformationToPlatform = [this](int kind) { onEntered(kind); };
    GameProcedure().finishGuideLevel = [this] { playOpeningStory(); };
    GameProcedure().enterStartSceneAfterLogout = [this] { leaveGame(); };
    AccountStatusMgr().setListener([this](AccountStatus status) { onStatus(status); });
}

// The desktop's servers all stand behind the one connection, so the id is only told to the game.
void LoginRoad::logInToServer(int serverId) {
    if (step_ != Step::Start) return;
    finishDeveloperStart();
    groupId_ = serverId;
    checkRole(deviceStore().getString(LAST_ACCOUNT_KEY, localserver::DEFAULT_ACCOUNT));
}

void LoginRoad::onForeground() const {
    enter_foreground();
    if (step_ == Step::InGame) checkConnectAndTimeStamp();
}

void LoginRoad::showStartScene() {
    director::replaceScene(make<Scene>());
    startScreen_ = openScreen<StartScreen>(serverName_, [this](const std::string& account) { checkRole(account); });
    sound::playMusic("music_bg_title");
}

void LoginRoad::checkForUpdate() {
    showStartScene();
    step_ = Step::Update;
    enter_update_scene();
}

void LoginRoad::awaitPlayer() {
    step_ = Step::Start;
    if (startScreen_) startScreen_->showForm();
}

void LoginRoad::checkRole(const std::string& account) {
    if (DEBUG_STATUS()) printLine("Entering the game");
    step_ = Step::RoleCheck;
    logInToPlatform(account);
    deviceStore().setString("choose_server_name", serverName_);
    set_server_name(serverName_);
    set_pid(account);
    game::Network::checkNetworkRoleExist();
}

void LoginRoad::onStatus(AccountStatus status) {
    if (step_ == Step::RoleCheck && status == EStatus_CheckRoleFromServer) {
        return deviceStore().getInteger("tmp_role_cnt") > 0 ? enterGame() : chooseLead();
    }
    if (step_ == Step::Entry && status == EStatus_NoRole) return chooseLead();
    if (step_ == Step::RoleCreation && status == EStatus_CreateRoleSuccess) {
        NativeFunctions().firstEnterSchoolField = true;
        // As a device's host does, once the reply that told it has been handled: the new-role screen's own request
        // for the player's data goes first.
        return runFunctionAfeterDelay(
            [this] {
                if (step_ == Step::RoleCreation) enterGame();
            },
            0);
    }
    if (step_ == Step::RoleCreation && status == EStatus_CreateRoleFail) {
        // In the same scene, which holds the dialog that tells why.
        step_ = Step::LeadChoice;
        add_select_lead_layer();
    }
}

void LoginRoad::chooseLead() {
    step_ = Step::LeadChoice;
    director::replaceScene(make<Scene>());
    add_select_lead_layer();
}

void LoginRoad::playFirstBattle(bool male) {
    step_ = Step::FirstBattle;
    desktopBattle().playFirstBattle(male, [this] { playOpeningStory(); });
}

void LoginRoad::playOpeningStory() {
    step_ = Step::OpeningStory;
    showBackdrop();
    add_name_layer();
}

void LoginRoad::createRole() {
    step_ = Step::RoleCreation;
    enter_create_role_school_field_scene();
}

void LoginRoad::enterGame() {
    step_ = Step::Entry;
    enter_school_field_scene();
}

void LoginRoad::onEntered(int reportKind) {
    step_ = Step::InGame;
    sdk::MivoSDK().sendInformationToPlatform(std::to_string(reportKind));
}

// A new connection, so that nothing more arrives for the player who has left.
void LoginRoad::leaveGame() {
    hostSocket().resetSocket();
    ProtocolCall().connectedAnew();
    checkForUpdate();
}
