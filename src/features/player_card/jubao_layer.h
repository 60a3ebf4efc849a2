#pragma once

#include "protocol/wire.h"
#include "ui/screen.h"

// A report of another player: one of four reasons, and what happened in the player's words.
class JuBaoLayer : public Screen {
public:
    JuBaoLayer(const PlayerKey& player, const std::string& nick, std::string mode);
    int tickedReason() const;  // 0 for none

private:
    void tick(int reason);
    std::string description() const;
    void clickJuBao();

    PlayerKey player_;
    std::string mode_;
    Weak<EditBox> input_;
};
