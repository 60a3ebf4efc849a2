#pragma once

#include "protocol/team_war.h"
#include "ui/screen.h"

// "enter_password_layer": the password of a locked room, typed before joining it.
class EnterPassWordLayer : public Screen {
public:
    // The join as the lobby would send it, with the typed password put in.
    explicit EnterPassWordLayer(JoinTeam join);
    void _close() { close(); }

private:
    void confirm();

    JoinTeam join_;
};
