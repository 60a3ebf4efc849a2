#include "support/game_test.h"

#include "desktop/launch.h"

GameTest::GameTest() {
    installSampleTables();
    launch({.seed = 1});
}
