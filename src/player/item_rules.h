#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/item_triple.h"

// What the player may do with an item.
bool IsUnSale(int type);
bool IsCanCombine(int type, std::optional<int> id = {});
bool IsCanExchange(int type, int id);
bool IsCanUse(int type);
bool IsCanGive(int type, int id);
bool IsCanGift(int type);

// Gift packs.
bool IsTimeItem(int id);
bool IsItemExpire(int id);  // its time to be opened has come
// While a timed pack waits: the day it opens, if it has one, else `clockFormat` with the clock of the seconds left.
std::string packWaitText(int id, std::int64_t remaining, std::string_view clockFormat);
bool IsGiftCanOpen(int type, int id);
bool HasCardBag(int id);
bool IsGiftBatchUse(int id);

// Exchange and event items.
bool IsCanUseForType32(int id);
bool IsUnSaleForType32(int id);
bool isAmuletItem(int type, int id);
bool isRedBagItem(int type, int id);
bool isRedBagRainItem(int type, int id);
bool isTreasureMapCanOpen(int id);
bool IsRedforExchange(int type, int id);

// The lead heroes count as owned by everyone.
bool isHaveHeroByCardID(int cardId);
bool isHavePetByCardID(int petItemId);

enum BagTab : int { BAG_TAB_ALL, BAG_TAB_GEMS, BAG_TAB_TREASURES, BAG_TAB_SOULS, BAG_TAB_EQUIPMENT, BAG_TAB_HOMESTEAD };

// The item types of a tab, in their order.
std::vector<int> GetPropTypeByIndex(int tab);

// The types that can carry a badge.
std::vector<int> GetCirclePropType();

// Highest id first.
void SortProp(ItemTriples& entries);

// Appends what the bag shows of that type.
void AddPropToData(int type, ItemTriples& entries);
