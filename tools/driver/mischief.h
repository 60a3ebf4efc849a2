#pragma once

#include <string>

#include "base/random.h"
#include "driver/monkey.h"
#include "protocol/commands.h"

// What a bad line and a bad server do to the game while the monkey plays.
class Mischief {
public:
    Mischief(Driver& game, ServerControl& server, MonkeyMode mode, std::uint64_t seed);
    Mischief(const Mischief&) = delete;
    ~Mischief() { stop(); }

    // Goes on meddling with the replies, and now and then plays one more prank, which it names.
    std::string play();
    // Until the next `play`.
    void stop();
    // In garbled play, now and then damages the first answer to the login's request for the player's data, until the
    // next `stop`, and names the prank.
    std::string playLogin();

private:
    std::string playRough();

    Driver& game_;
    ServerControl& server_;
    MonkeyMode mode_;
    Random random_;
};
