#pragma once

#include <optional>
#include <string>

#include "base/item_triple.h"
#include "base/item_type.h"
#include "tables/items.h"

// Mirrors a gain, or with a negative amount a cost, that the server has applied. Gold, diamonds and energy are left
// alone: they come with the base block of the same reply.
void addPropNumber(int type, int id, std::int64_t amount);
inline void addPropNumber(const ItemTriple& item) { addPropNumber(item.type, item.id, item.amount); }

// The amount owned; 0 for a type that keeps none.
std::int64_t getPropNumber(int type, int id);
inline std::int64_t getPropNumber(const ItemTriple& item) { return getPropNumber(item.type, item.id); }

inline constexpr const char* UNKNOWN_ITEM_ICON = "images/item/evo_1_6.png";

// What reward lists, store rows and popups show of one item.
struct ItemModel {
    int type = 0;
    int id = 0;
    Record<ItemRecord> main_data;
    std::string name;
    int color = 1;
    int level = 1;
    int star = 1;
    std::string icon;
    std::string kuang;     // the square frame
    int weight = 0;        // the heavier come first in drop lists
    std::int64_t num = 0;  // the caller's
};

// What icons and tips ask about an item. One without a record gives empty texts, a stand-in icon and 1.
namespace GameItem {

// Heroes, frames, fashions and pet items have records of other shapes; this gives their common part.
Record<ItemRecord> getData(int type, int id);

ItemModel getItemModel(int type, int id);
ItemModel getItemModel(const ItemTriple& item);  // with its amount

std::string getName(int type, int id);
std::string getPropDesc(int type, int id);
std::optional<int> getPropSell(int type, int id);  // gold a piece; nothing for what has no price

// A hero's picture: in its first look, in the look of its first star, as the player's hero looks, at an equipment star.
std::string getIcon(int type, int id);
std::string getPropIcon(int type, int id);
std::string getMyHeroIcon(int type, int id);
std::string getCustomHeroIcon(int heroId, int star);

std::string getKuang(int type, int id);
int getColor(int type, int id);
int getLevel(int type, int id);
int getStar(int type, int id);
int getCardType(int type, int id);

}  // namespace GameItem

inline constexpr auto& GetPropData = GameItem::getData;
inline constexpr auto& GetPropName = GameItem::getName;
inline constexpr auto& GetPropSell = GameItem::getPropSell;
inline constexpr auto& GetPropDesc = GameItem::getPropDesc;
inline constexpr auto& GetPropIcon = GameItem::getPropIcon;
