#include "routes/retired.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

class Retired : public GameTest {
protected:
    Retired() { game.login(); }
};

TEST_F(Retired, TheCatalogueListsEveryEntryAndEachOpensByName) {
    game.openRetired("catalogue");
    game.look("retired_catalogue");
    for (const std::string_view name : routes::retired::entryNames()) {
        helper::UIManager::cleanToMain();
        game.openRetired(name);
        game.look("retired_" + std::string(name));
    }
    EXPECT_FALSE(routes::retired::openEntry("no_such_screen"));
}

}  // namespace
