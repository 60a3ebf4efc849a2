#pragma once

#include "support/scene_test.h"

// The whole game, started as the desktop host starts it, on the sample tables.
class GameTest : public DrivenTest {
protected:
    GameTest();
};
