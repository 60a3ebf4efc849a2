/*
 * Shows one of three panels by state, names the current server on the login panel and passes that
 * server's id to the host. The server comes from the shared serverList(), which the selection
 * screen changes before it calls update_login_panel here.
 */
#include "features/dev/login_layer.h"

#include "base/log.h"
#include "base/text.h"
#include "features/dev/select_server_layer.h"
#include "features/dev/server_list.h"
#include "host/device_store.h"
#include "host/native_functions.h"
#include "routes/ui.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

constexpr double LOGIN_WAIT_SECONDS = 15;
constexpr int NO_REQUEST = 0;

}  // namespace

LoginLayer1::LoginLayer1() : Screen(common::res::login_layer_res) {
    // The state is already Login, but this call also hides the other two panels and writes the
    // server's name.
    set_ui_state(State::Login);
    text_version->setString(textByKey("login_version") + deviceStore().getString("current-version-code", ""));
    button_select->setCallback([this] { selectServer(); }, feedback::click);
    button_login->setCallback([this] { login(); }, feedback::click);
}

void LoginLayer1::set_ui_state(State state) {
    // Stored before the panel is updated, since update_login_panel does nothing in another state.
    m_state = state;
    layer_login->setVisible(state == State::Login);
    layer_download->setVisible(state == State::Download);
    layer_msg_box->setVisible(state == State::Msgbox);
    update_login_panel();
}

void LoginLayer1::update_login_panel() {
    if (m_state != State::Login) return;
    const auto server = serverList().get_current_server();
    label_server_name->setString(server ? server->name : textByKey("login_no_server"));
}

void LoginLayer1::test_1() { printLine("LoginLayer1 test_1"); }

void LoginLayer1::selectServer() {
    auto* list = make<SelectServerLayer>();
    list->show(this);
    // Lets the list's close_self redraw the server's name here.
    list->set_parent(this);
}

// Without a server to name, the list is offered instead.
void LoginLayer1::login() {
    const auto server = serverList().get_current_server();
    if (!server) return selectServer();
    routes::ui::showWaitPanel(LOGIN_WAIT_SECONDS, NO_REQUEST);
    NativeFunctions().login(server->id);
}
