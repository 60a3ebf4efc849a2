#pragma once

#include <cstdint>
#include <set>
#include <string>

class Driver;
class ServerControl;

enum class MonkeyMode {
    Plain,
    Rough,    // the server also delays, refuses, pushes, hangs up and changes the day
    Garbled,  // replies are damaged; only a crash, a hang or a dead end is a fault
};

struct MonkeyOptions {
    int steps = 0;
    MonkeyMode mode = MonkeyMode::Plain;
    std::uint64_t seed = 1;
};

// Logs in and plays at random, preferring controls it has not tried, and adds the classes of the screens it showed to
// `screens`, also when it fails. Throws, with its last steps, on an error in the hook, a dead end, or player data that
// differs from the server's.
void runMonkey(Driver& game, ServerControl& server, const MonkeyOptions& options, std::set<std::string>& screens);
