#include "features/hero/growth/star_layers.h"
#include "features/hero/growth/universal_layers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "routes/hero.h"

namespace routes::hero {

void openHeroGrowth(int heroId, int page) { openScreen<UpgradeMainLayer>(heroId, page); }

std::optional<int> getCardID() {
    const auto* screen = findScreen<UpgradeMainLayer>();
    return screen ? std::optional(screen->getCardID()) : std::nullopt;
}

void openUniversalSouls(int heroId, std::function<void()> onExchanged) {
    openScreen<UniversalLayer>(heroId, std::move(onExchanged));
}

std::function<void(int heroId)> keepUniversalSouls(Node& parent, std::function<void()> onExchanged) {
    Weak<UniversalLayer> kept = parent.add<UniversalLayer>(std::move(onExchanged));
    return [kept](int heroId) {
        if (!kept) return;
        kept->SetHeroID(heroId);
        kept->Show();
    };
}

void refreshGrowth() {
    if (auto* screen = findScreen<UpgradeMainLayer>()) screen->updateUIForce();
}

void refreshGrowthLooks() {
    auto* screen = findScreen<UpgradeMainLayer>();
    if (!screen) return;
    screen->updateHeroArmature();
    screen->updateFight();
    screen->updateSideButton();
}

void refreshAfterGoldPurchase() {
    if (auto* screen = findScreen<UpgradeMainLayer>()) screen->updateUIGold();
}

void refreshAfterSweep() {
    if (auto* screen = findScreen<UpgradeMainLayer>()) {
        screen->setLevelUpLayerDirty(true);
        screen->updateUI();
    }
    refreshStarUpSouls();
}

void refreshStarUpSouls() {
    if (auto* dialog = findScreen<UpgradeStarLayer>()) dialog->UpdateUniversal();
}

}  // namespace routes::hero
