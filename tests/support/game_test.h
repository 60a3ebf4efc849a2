#pragma once

#include "driver/server_control.h"
#include "support/scene_test.h"

struct LaunchOptions;

// The seconds that the stand-in battle takes at the longest.
constexpr double LONGEST_BATTLE = 22;
// Of the veteran's heroes: the lead, with three traits, and one that was never raised.
constexpr int LEAD = 10, FRESH = 17;
// A friend of the veteran's, whose home has a team of five and whose booth holds what the second set lacks.
constexpr std::int64_t PHONG_VAN = 200101;

// The whole game, started as the desktop host starts it, on the sample tables and the local server.
class GameTest : public DrivenTest {
protected:
    // Or "veteran", the sample of a player of his level, or "new", an account without a role.
    explicit GameTest(const std::string& account = "stocked");
    explicit GameTest(const LaunchOptions& options);

    // What the first constructor launches with: no phone, so no intro and no SDKs.
    static LaunchOptions optionsFor(const std::string& account);
    // The veteran's, with the developer's start-up.
    static LaunchOptions developerOptions();

    // Moves the server's clock on by a day at once, and lets the day change arrive.
    void skipToNextDay();
    // Lets a long time pass with no frames, as while the game lies in the background, and then plays its last minute.
    void passTime(double seconds);
    // Where the city's red bag, called to the middle by a running rain, lies on the bubble, the bubble waits for it;
    // then the bag goes home, as once the player has opened the envelope list from the city, and the bubble shows.
    void expectBubbleWaitsForTheRedBag(const Node& speech);

    ServerControl& server;
};
