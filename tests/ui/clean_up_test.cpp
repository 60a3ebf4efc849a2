/*
 * Opens bare nodes as named screens, closes some through the manager's sweeps or its switch to the
 * city, and checks which are left. The tests hold the screens only weakly, so a closed one reads
 * as false.
 */
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

namespace UIManager = helper::UIManager;
using CleanUp = GameTest;

Weak<Node> openNamed(std::string_view name) {
    Node* screen = UIManager::getScene()->add<Node>();
    UIManager::registerLayer(name, screen);
    return screen;
}

TEST_F(CleanUp, ASweepKeepsTheShellAndItsOwnHub) {
    struct Case {
        void (*clean)();
        bool keepsHome, keepsGuild;
    };
    for (const Case& expected : {Case{UIManager::cleanToMain, false, false}, Case{UIManager::cleanToHome, true, false},
                                 Case{UIManager::cleanToGuild, false, true}}) {
        const Weak<Node> chat = openNamed(screen_names::chat), bag = openNamed("bag"), tip = openNamed("tip");
        const Weak<Node> home = openNamed(screen_names::homeHub), guild = openNamed(screen_names::guildHub);
        // Closing the bag closes the tip too, so the set of open screens changes while the sweep
        // is still going through it.
        bag->addExitListener([] { UIManager::closeLayer("tip"); });
        // Hidden first, so that the check below passes for cleanToHome only if the sweep shows the
        // hub again as well as keeping it.
        home->setVisible(false);
        expected.clean();
        EXPECT_TRUE(chat);
        EXPECT_FALSE(bag || tip);
        EXPECT_EQ(home && home->isVisible(), expected.keepsHome);
        EXPECT_EQ(static_cast<bool>(guild), expected.keepsGuild);
    }
}

// Two summons answered at once leave two result screens of one name; the sweep to the city takes both.
TEST_F(CleanUp, ASweepClosesEveryNamesake) {
    const Weak<Node> older = openNamed("GAIN_PROP"), newer = openNamed("GAIN_PROP");
    // The name finds only the newer screen.
    EXPECT_EQ(UIManager::getLayer("GAIN_PROP"), newer.get());
    UIManager::cleanToMain();
    EXPECT_FALSE(older || newer);
}

TEST_F(CleanUp, SwitchingToTheCityClosesOneScreen) {
    const Weak<Node> city = openNamed(screen_names::mainCity), bag = openNamed("bag"), other = openNamed("other");
    city->setVisible(false);
    UIManager::switchToMain("bag");
    EXPECT_FALSE(bag);
    EXPECT_TRUE(other && city->isVisible());
}

}  // namespace
