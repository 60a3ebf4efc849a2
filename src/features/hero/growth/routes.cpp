/*
 * Lets other features open and refresh the hero growth screens without including their classes.
 * The refresh calls look the open screen up each time and do nothing when it is closed, so callers
 * need not check first.
 */
#include "features/hero/growth/star_layers.h"
#include "features/hero/growth/universal_layers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "routes/hero.h"

namespace routes::hero {

void openHeroGrowth(int heroId, int page) { openScreen<UpgradeMainLayer>(heroId, page); }

std::optional<int> getCardID() {
    const auto* screen = getDialog<UpgradeMainLayer>();
    return screen ? std::optional(screen->getCardID()) : std::nullopt;
}

void openUniversalSouls(int heroId, std::function<void()> onExchanged) {
    openScreen<UniversalLayer>(heroId, std::move(onExchanged));
}

// Adds a hidden exchange to `parent` and returns its opener. The opener holds it weakly, so
// calling it after the layer is gone does nothing.
std::function<void(int heroId)> keepUniversalSouls(Node& parent, std::function<void()> onExchanged) {
    Weak<UniversalLayer> kept = parent.add<UniversalLayer>(std::move(onExchanged));
    return [kept](int heroId) {
        if (!kept) return;
        // The hero is set first, as the kept layer is built without one.
        kept->SetHeroID(heroId);
        kept->Show();
    };
}

void refreshGrowth() {
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->updateUIForce();
}

void refreshGrowthLooks() {
    auto* screen = getDialog<UpgradeMainLayer>();
    if (!screen) return;
    screen->updateHeroArmature();
    screen->updateFight();
    screen->updateSideButton();
}

void refreshAfterGoldPurchase() {
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->updateUIGold();
}

void refreshAfterSweep() {
    if (auto* screen = getDialog<UpgradeMainLayer>()) {
        screen->isNeedUpdateCommon = true;
        screen->setLevelUpLayerDirty(true);
        screen->updateUI();
    }
    // Outside the check above, because the star dialog is looked up on its own.
    refreshStarUpSouls();
}

void refreshStarUpSouls() {
    if (auto* dialog = getDialog<UpgradeStarLayer>()) dialog->UpdateUniversal();
}

}  // namespace routes::hero
