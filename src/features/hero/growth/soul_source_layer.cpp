/*
 * Shows where a hero's souls come from, or passes the player on to the item jump screen. The table
 * row's get_ways decides which: setItemInfo either lists stages or closes the layer, and
 * openSoulSources shows the layer only if it is still visible after that.
 */
#include "features/hero/growth/soul_source_layer.h"

#include "base/item_type.h"
#include "features/hero/growth/universal_layers.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "routes/bag.h"
#include "routes/hero.h"
#include "tables/soul_sources.h"

namespace {

constexpr int MOST_SOURCE_STAGES = 4;

}  // namespace

// Stops at the first gap: positions 1, 2 and 4 give the stages of 1 and 2 only. Without position 1
// the list is empty.
std::vector<int> listedSoulStages(const std::map<int, int>& byPosition) {
    std::vector<int> levelIds;
    for (int position = 1;; ++position) {
        const auto found = byPosition.find(position);
        if (found == byPosition.end()) break;
        levelIds.push_back(found->second);
    }
    return levelIds;
}

SoulSourceLayer::SoulSourceLayer() : ItemSourceLayer({.name = "soul_source_json_res"}) {
    at("center.Button_1")->setVisible(false);
    m_UniversalLayer = add<UniversalLayer>(ifOpen([this] { UpdateUniversal(); }));
    onTap("center.Button_1", [this] {
        m_UniversalLayer->SetHeroID(m_item_id);
        m_UniversalLayer->Show();
    });
}

void SoulSourceLayer::setItemInfo(int itemType, int heroId) {
    m_item_type = itemType;
    m_item_id = heroId;
    // The exchange reads the hero's own record for its progress bar, so it is offered only for a
    // recruited hero.
    at("center.Button_1")->setVisible(qxdata::Heros().isHeroGet(heroId));
    const SoulSourceRow& row = *SoulSourceTable::getInstance().getItem(soulSourceKey(itemType, heroId));
    m_get_ways = row.get_ways;
    source_info.clear();
    for (int position = 1; position <= MOST_SOURCE_STAGES; ++position) {
        // Empty positions are left out of the map, and that gap is what ends the list in
        // listedSoulStages.
        if (const int levelId = row.levelAt(position); levelId != SoulSourceRow::NO_STAGE)
            source_info[position] = levelId;
    }
    showSouls();
    switch (m_get_ways) {
        case SOUL_WAYS_LISTED:
        case SOUL_WAYS_GIFT:
        case SOUL_WAYS_EVENTS: routes::bag::openJumpto(itemType, heroId); return close_self();
        case SOUL_WAYS_STAGES: return initStageRows();
        // Other ways still show the layer, with the soul count and no stages.
        default: return showStages({}, heroId);
    }
}

void SoulSourceLayer::UpdateUniversal() {
    showSouls();
    routes::hero::refreshStarUpSouls();
}

void SoulSourceLayer::showSouls() { showItem(m_item_type, m_item_id, getPropNumber(ITEM_HERO_SOUL, m_item_id)); }

void SoulSourceLayer::initStageRows() { showStages(listedSoulStages(source_info), m_item_id); }

void routes::hero::openSoulSources(int soulType, int heroId) {
    auto* finder = make<SoulSourceLayer>();
    finder->setItemInfo(soulType, heroId);
    // After a hand-over the layer has closed itself, and showing it would cover the jump screen.
    if (finder->isVisible()) finder->show();
}
