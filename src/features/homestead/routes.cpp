/*
 * Opens the homestead's screens for other features and passes refreshes on to the hub, if one is
 * open.
 */
#include "features/homestead/screens.h"
#include "routes/homestead.h"
#include "tables/homestead.h"

namespace routes::homestead {

namespace {

HomeMainLayer* openHub(std::optional<PlayerKey> friendHome) {
    // The old hub goes first, so that find() meets only the new one, which starts with no friend's
    // home entered.
    if (auto* hub = HomeMainLayer::find()) hub->removeFromParent();
    return openScreen<HomeMainLayer>(friendHome);
}

}  // namespace

void openHomestead(HomePage page) {
    HomeMainLayer* hub = openHub({});
    if (page == HomePage::Garden) hub->showFarm();
    if (page == HomePage::Expeditions) hub->showSearch();
    if (page == HomePage::Workshop) hub->showWorkShop();
}

void visitHomestead(const PlayerKey& owner) { openHub(owner); }

void openVisitRewards() {
    // Below the opening level nothing opens and no notice is shown.
    if (isBuildingOpen(HOME_VISIT_WELFARE)) openScreen<VisitWelfareLayer>();
}

void checkChatRedPoint() {
    if (auto* hub = HomeMainLayer::find()) hub->checkChatRedPoint();
}

void updateMainInfo() {
    if (auto* hub = HomeMainLayer::find()) hub->updateMainInfo();
}

}  // namespace routes::homestead
