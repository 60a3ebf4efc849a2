#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "driver/driver.h"

class ServerControl;

// The whole game as `drive` starts it, without a display, on the local server and in virtual time.
class BenchGame {
public:
    // Keeps its pictures in that folder, for the next game: none when it is empty.
    explicit BenchGame(const std::string& account = "veteran", const std::filesystem::path& keptPictures = {});
    BenchGame(const BenchGame&) = delete;
    ~BenchGame();

    // Runs frames until the game has taken every packet, and builds one draw list; in seconds of real time.
    double settle();
    // From wherever the game is to the screen of a jump; in seconds of real time.
    double open(int jumpType);

    double clock;
    Driver game{clock};
    ServerControl* server = nullptr;

private:
    TemporaryFolder save_;
};

// Every jump that leads somewhere but the main city.
std::vector<int> screenJumps();

double seconds(auto&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
