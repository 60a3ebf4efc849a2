/*
 * Checks the registry that finds open screens by name and by class within the registered scene.
 * The fixture registers its scene before each test, and screens opened later are looked up through
 * getDialog and getLayer.
 */
#include "support/layout_test.h"

namespace {

namespace UIManager = helper::UIManager;

struct Named : Screen {
    explicit Named(std::string_view name) : Screen("gallery/dialog", {.name = name}) {}
};

struct Unnamed : Screen {
    Unnamed() : Screen("gallery/dialog") {}
};

struct Registry : LayoutTest {
    Registry() { UIManager::registerScene(scene); }
};

TEST_F(Registry, AScreenIsFoundByNameAndClassUntilItIsReleased) {
    auto* first = openScreen<Named>("first");
    auto* second = openScreen<Named>("second");
    auto* unnamed = findOrOpenScreen<Unnamed>();
    EXPECT_EQ(findOrOpenScreen<Unnamed>(), unnamed);
    // Without a name the newest screen of the class is found; with one, both name and class must
    // match, so Unnamed finds nothing under "first".
    EXPECT_EQ(getDialog<Named>(), second);
    EXPECT_EQ(getDialog<Named>("first"), first);
    EXPECT_FALSE(getDialog<Unnamed>("first"));
    closeScreen<Named>();
    // The name is free at once on closing, before the wait.
    EXPECT_FALSE(UIManager::getLayer("second"));
    game.wait(0.1);
    EXPECT_EQ(getDialog<Named>(), first);
}

TEST_F(Registry, ClosingAnOlderNamesakeKeepsTheNewerOne) {
    auto* older = openScreen<Named>("bag");
    auto* newer = openScreen<Named>("bag");
    // The older screen must not take the name's entry with it, as that now belongs to the newer
    // one.
    older->close();
    EXPECT_EQ(UIManager::getLayer("bag"), newer);
}

TEST_F(Registry, ForgettingTheSceneForgetsItsScreensAndTheNextOneIsNew) {
    const Weak<Node> bar = openScreen<Named>(screen_names::topMenu);
    UIManager::registerScene(nullptr);
    EXPECT_TRUE(bar);
    EXPECT_FALSE(getDialog<Named>() || UIManager::checkUISceneExist());
    // Forgetting leaves the nodes alive. This call makes and runs a new scene, and the bar goes
    // with the old one.
    EXPECT_EQ(UIManager::getScene()->getName(), "MainCityLayer");
    EXPECT_EQ(UIManager::getScene(), director::runningScene());
    EXPECT_FALSE(bar);
}

TEST_F(Registry, ASceneMayFadeInWithoutBecomingTheGameScene) {
    runAppScene(make<Scene>(), {.transition = true, .noRegister = true});
    EXPECT_TRUE(director::isFading());
    EXPECT_FALSE(UIManager::checkUISceneExist());
}

TEST_F(Registry, ACallbackEndsWithItsView) {
    int sum = 0;
    auto* screen = openScreen<Unnamed>();
    const std::function<void(int)> add = screen->ifOpen([&](int number) { sum += number; });
    add(1);
    screen->close();
    game.wait(0.1);
    // The view is gone, so the wrapped call does nothing and the sum stays 1, not 11.
    add(10);
    EXPECT_EQ(sum, 1);
}

}  // namespace
