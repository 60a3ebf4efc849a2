/*
 * Opens the war screens and refreshes those already open; a refresh does nothing when getDialog
 * finds no such screen.
 */
#include "features/guild_war/screens.h"
#include "routes/guild_war.h"

namespace routes::guild_war {

void openSelect() { findOrOpenScreen<GVGSelectLayer>(); }

bool openEnemyStronghold(int index) {
    auto* map = make<GVGMainLayer>();
    map->setMapType(enemy_guild_map);
    map->setMapindex(index);
    // Makes the first header refresh open this stronghold's own screen.
    map->setEnterTag(1);
    map->show();
    return true;
}

void UpdateDataInfo() {
    if (auto* map = getDialog<GVGMainLayer>()) map->UpdateDataInfo();
}

void initRankList() {
    if (auto* rank = getDialog<GVGRankLayer>()) rank->initRankList();
}

}  // namespace routes::guild_war
