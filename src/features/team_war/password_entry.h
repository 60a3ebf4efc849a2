#pragma once

#include "protocol/team_war.h"
#include "ui/screen.h"

// What the lobby knows of the join: the room, the chapter chosen and the heroes offered.
struct JoinData {
    std::int64_t teamID = 0;
    int chapter = 0;
    HeroOffer team_table;
};

// "enter_password_layer": the password of a locked room, typed before joining it.
class EnterPassWordLayer : public Screen {
public:
    explicit EnterPassWordLayer(JoinData join);
    void _close() { close(); }

private:
    void confirm();

    JoinData join_;
};
