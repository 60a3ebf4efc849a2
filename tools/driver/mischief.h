#pragma once

#include <string>

#include "base/random.h"
#include "driver/monkey.h"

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

private:
    std::string playRough();

    Driver& game_;
    ServerControl& server_;
    MonkeyMode mode_;
    Random random_;
};
