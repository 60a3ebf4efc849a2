#pragma once

#include "support/game_test.h"

// The account's login data and stage progress are in the stores, and no screen is open.
class PlayerTest : public GameTest {
protected:
    PlayerTest() { loadPlayer(); }

    // Again, after `server.edit` has changed the account.
    void loadPlayer();
};
