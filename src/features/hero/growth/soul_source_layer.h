#pragma once

#include <map>
#include <vector>

#include "widgets/item_source.h"

class UniversalLayer;

// Where to get one hero's souls: the campaign stages that drop them, or else the item jump screen, to which it hands
// over at once. A recruited hero's souls can also be had for universal fragments.
class SoulSourceLayer : public ItemSourceLayer {
public:
    SoulSourceLayer();

    // The item type is ITEM_LEAD_SOUL for the lead hero, else ITEM_HERO_SOUL. Called once, before it is shown; a
    // hand-over leaves it closed.
    void setItemInfo(int itemType, int heroId);
    // The universal exchange's parent call, after a trade.
    void UpdateUniversal();

private:
    void showSouls();
    void initStageRows();

    int m_item_type = 0, m_item_id = 0;
    int m_get_ways = 0;
    std::map<int, int> source_info;  // stage ids by their position, 1 to 4
    Weak<UniversalLayer> m_UniversalLayer;
};

// The stages that list a hero's souls: those from position 1 on, up to the first that is missing.
std::vector<int> listedSoulStages(const std::map<int, int>& byPosition);
