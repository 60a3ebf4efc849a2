#pragma once

#include "ui/screen.h"

// The developer's login: a server to choose, and a button that has the host log in to it.
class LoginLayer1 : public Screen {
public:
    enum class State { Login, Download, Msgbox };

    LoginLayer1();

    // Shows the panel of that state only.
    void set_ui_state(State state);
    // The server button names the current server.
    void update_login_panel();
    void test_1();

private:
    void selectServer();
    void login();

    State m_state = State::Login;
    Weak<Text> text_version = widget("center.bg_layer.text_version");
    Weak<Widget> layer_download = widget("center.download_layer");
    Weak<Text> text_download_status = widget("center.download_layer.text_status");
    Weak<LoadingBar> progress_download = widget("center.download_layer.Image_22.ProgressBar_21");
    Weak<Widget> layer_msg_box = widget("center.msg_box_layer");
    Weak<Text> text_msg_tips = widget("center.msg_box_layer.text_tip_1");
    Weak<Button> button_msg_ok = widget("center.msg_box_layer.btn_ok");
    Weak<Widget> layer_login = widget("center.login_layer");
    Weak<Button> button_login = widget("center.login_layer.login");
    Weak<Button> button_select = widget("center.login_layer.btn_select");
    Weak<Text> label_server_name = widget("center.login_layer.btn_select.name_0");
};
