#include "features/login/entry_points.h"

#include "base/text.h"
#include "engine/sound.h"
#include "features/login/asset_controller.h"
#include "features/login/create_role_layer.h"
#include "features/login/mivo_sdk.h"
#include "features/login/select_lead_card_layer.h"
#include "host/common_sdk.h"
#include "host/game_procedure.h"
#include "host/native_functions.h"
#include "net/error_chain.h"
#include "net/login_state.h"
#include "net/protocol_call.h"
#include "net/reconnect.h"
#include "net/send_message.h"
#include "net/timer.h"
#include "player/base.h"
#include "player/stage_context.h"
#include "protocol/account.h"
#include "protocol/user_info.h"
#include "routes/app.h"
#include "routes/city.h"
#include "routes/login.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* CITY_MUSIC = "music_bg_main01";
constexpr const char* OPEN_CITY_MARK = "ui_open_main_city_layer";
constexpr int REPORT_ENTERED_GAME = 1;

void openCityAfterLogin() {
    if (!loginState().g_get_user_info_for_school_field) return;
    ProfileMgr().enter(OPEN_CITY_MARK);
    helper::UIManager::getScene();
    routes::city::openMainCity();
    ProfileMgr().leave(OPEN_CITY_MARK);
    loginState().g_get_user_info_for_school_field = false;
    sound::playMusic(CITY_MUSIC);
    NativeFunctions().SendInformationToPlatform(REPORT_ENTERED_GAME);
    routes::login::sdkSetUserInfo("EnterServer");
}

// A reply that could not be read loaded nothing: the player is told as of a refusal, and the start scene takes the
// next try. A refusal has been told by the chain already. Only a login whose answer went with the connection goes on,
// read again once the game is back.
void onLoginUnread(ResponseCode code) {
    if (code != REPLY_LOST) loginState().g_get_user_info_for_school_field = false;
    if (code == REPLY_UNREADABLE) runErrorChain(GET_USER_INFO, code);
}

void returnToStartScene() {
    clearInfo();
    GameProcedure().enterStartSceneAfterLogout();
}

}  // namespace

void enter_update_scene() { AssetView::open<AssetControllerExtra>()->checkVersions(); }
void set_server_name(const std::string& name) { loginState().g_server_name = name; }
void set_pid(const std::string& platformPlayerId) { loginState().g_pid = platformPlayerId; }

void add_select_lead_layer() {
    openScreen<SelectLeadCardLayer>();
    sound::playMusic(CITY_MUSIC);
}

void add_name_layer() { openScreen<CreateRoleLayer>(); }

void enter_create_role_school_field_scene() {
    sdk::MivoSDK().SetSDKCreateRoleFlag();
    const LoginState& login = loginState();
    sendMessage(CreateRole{login.g_user_name_1, login.g_select_lead_card, login.g_pid});
}

void enter_school_field_scene() {
    loginState().g_get_user_info_for_school_field = true;
    sendMessage(GetUserInfo{sdk::MivoSDK().GetUserInfo()}, openCityAfterLogin, {.onError = onLoginUnread});
    routes::city::prepareMainCity();
}

// Nobody logged in has no id.
void readPlayerDataAgain() {
    const bool inGame = qxdata::Base().getUin() > 0;
    if (!inGame && !loginState().g_get_user_info_for_school_field) return;
    // A login that was under way goes on to its city; a game under way comes back to the city, drawn afresh.
    const auto redraw = [] {
        if (loginState().g_get_user_info_for_school_field) return openCityAfterLogin();
        routes::city::jumpToMainCity();
    };
    sendMessage(GetUserInfo{sdk::MivoSDK().GetUserInfo()}, redraw, {.onError = onLoginUnread});
}

void enter_foreground() {
    if (auto* screen = getDialog<SelectLeadCardLayer>(SelectLeadCardLayer::NAME)) screen->stop_movie();
}

void onLogoutSuccess() { clearInfo(); }

void repairHotUpdate() {
    helper::Dialog::ShowDouble("Khi tài nguyên game bị thiếu hoặc lỗi bất thường khác, hãy thử tiến hành sửa",
                               repairHotUpdateConfirm, {},
                               "Thao tác này sẽ tải lại tài nguyên, hãy dùng mạng ổn định để tiến hành");
}

// The tip comes last, since the host replaces the scene.
void repairHotUpdateConfirm() {
    const bool removed = removeUpdatedFiles();
    routes::app::reloadResources();
    GameProcedure().enterStartSceneAfterLogout();
    GameNotice::ShowTextNotice(removed ? "Xóa tài nguyên thành công!" : textByKey("asset_tip_8"));
}

void clearInfo() {
    helper::UIManager::registerScene(nullptr);
    routes::city::clearBackSteps();
    g_stageData().mode = StageContext().mode;
    helper::Timer().start();
    // What this player has asked for must not be answered to the next, nor a login under way go on.
    ProtocolCall().leaveGame();
    loginState().g_get_user_info_for_school_field = false;
    ReConnect() = {};
    restartState(Scope::Player);
}

void gameLogout() {
    clearInfo();
    CommonSDK().sdkLogout();
}

void gameChangeServer() { returnToStartScene(); }
void checkUpdate() { returnToStartScene(); }
