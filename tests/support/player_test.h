#pragma once

#include "support/game_test.h"

// The account's login data and stage progress are in the stores, and no screen is open.
class PlayerTest : public GameTest {
protected:
    PlayerTest() { loadPlayer(); }
    // Logged in through the start scene instead, so that screens open over the city as in the game.
    struct InTheCity {};
    explicit PlayerTest(InTheCity /*unused*/) { game.login(); }

    // Again, after `server.edit` has changed the account.
    void loadPlayer();
};
