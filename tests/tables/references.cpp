/*
 * Tells whether a key that one table names is present in another, by collecting the keys from the
 * tables' JSON. The checks in `references` turn an id or a name into a path and a key, and
 * expectKey reports a miss without ending the test. hasKey reads a path's file on first use and
 * keeps the key set for the rest of the process, so the many checks of a sweep share one read.
 * Items go through itemExists, which picks the path by item type.
 */
#include "tables/references.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/item_type.h"
#include "base/json.h"
#include "tables/items.h"
#include "tables/robots.h"

namespace {

// The keys of the groups at a path such as "avatar_xml/avatar_config/talk_qipao"; "*" stands for every key.
void collectKeys(const Value& group, std::string_view path, std::set<std::string>& keys) {
    const std::string_view step = path.substr(0, path.find('/'));
    // For the last step no slash is left, and size() + 1 would lie past the end, where substr
    // throws. The min makes the rest empty instead, which tells the next call to collect.
    const std::string_view further = path.substr(std::min(step.size() + 1, path.size()));
    if (!step.empty() && step != "*") return collectKeys(group[step], further, keys);
    const auto visit = [&](const Value& key, const Value& row) {
        step.empty() ? void(keys.insert(key.toText())) : collectKeys(row, further, keys);
    };
    if (group.isMap()) {
        for (const auto& [key, row] : group.map()) visit(key, row);
    } else {
        // Array rows have no keys of their own, so their positions count as keys, starting at 1.
        for (int position = 0; const Value& row : group.array()) visit(++position, row);
    }
}

bool hasKey(const std::string& path, const Value& key) {
    static std::map<std::string, std::set<std::string>> keysByPath;
    // try_emplace looks up and inserts in one go; isNew is true only for the first question about
    // a path.
    const auto [known, isNew] = keysByPath.try_emplace(path);
    if (isNew) {
        const auto slash = path.find('/');
        collectKeys(readJsonResource("xml/" + path.substr(0, slash) + ".json"), path.substr(slash + 1), known->second);
    }
    // Both sides are compared as text, so a numeric id can match a key of a JSON object.
    return known->second.contains(key.toText());
}

// Heroes and their souls share the card group, since a soul carries its hero's id.
const std::map<int, std::string> ITEM_GROUPS = {
    {ITEM_EXP_DRINK, "exp_drink_xml/items"},
    {ITEM_COLOR_MATERIAL, "color_material_xml/items"},
    {ITEM_GOLD_BRICK, "gold_brick_xml/items"},
    {ITEM_HERO, "card_xml/card_data"},
    {ITEM_HERO_SOUL, "card_xml/card_data"},
    {ITEM_BENEFITS_CARD, "benefits_card_xml/items"},
    {ITEM_EQUIP_STAR, "equipment_star_material_xml/items"},
    {ITEM_EQUIP_COLOR, "equipment_color_material_xml/items"},
    {ITEM_EQUIP_CHIP, "equipment_fragment_xml/items"},
    {ITEM_RANDOM_BOX, "treasure_box_xml/items"},
    {ITEM_EXCHANGE, "exchange_item_xml/items"},
    {ITEM_GEM, "jewel_xml/items"},
    {ITEM_GIFT_PACK, "gift_package_xml/items"},
    {ITEM_FASHION, "fashion_xml/root/item"},
    {ITEM_FURNITURE, "home_furnitureitem_xml/items"},
    {ITEM_HOME_MATERIAL, "home_item_xml/items"},
    {ITEM_PET_ITEM, "pet_item_xml/pet_item"},
};

void expectKey(std::string_view where, const std::string& path, const Value& key) {
    EXPECT_TRUE(hasKey(path, key)) << where << " names " << key.toText() << ", which " << path << " lacks";
}

}  // namespace

bool itemExists(const ItemTriple& item) {
    if (item.type == ITEM_AVATAR_BORDER) {
        // Chat bubbles and borders share one item type, so only the id tells which group to
        // search.
        const std::string group = isChatBubbleId(item.id) ? "talk_qipao" : "avatar_border";
        return hasKey("avatar_xml/avatar_config/" + group, item.id);
    }
    if (const auto group = lookup(ITEM_GROUPS, item.type)) return hasKey(*group, item.id);
    // A type without a group is judged by the type alone; the id is ignored.
    return item.type == ITEM_VIP_LEVEL || game_item_xml_data(item.type);
}

namespace references {

void item(std::string_view where, const ItemTriple& item) {
    EXPECT_TRUE(itemExists(item)) << where << " names the unknown item " << item.type << "/" << item.id;
}

void hero(std::string_view where, int cardId) { expectKey(where, "card_xml/card_data", cardId); }
void stage(std::string_view where, int levelId) { expectKey(where, "level_xml/level_list/*", levelId); }
void showBag(std::string_view where, std::string_view name) { expectKey(where, "showbag_xml/showbag_data", name); }
void dropBag(std::string_view where, std::string_view name) { expectKey(where, "level_drop_xml/cardbag_data", name); }
void payPack(std::string_view where, int depositIndex) { expectKey(where, "deposit_xml/deposit_list", depositIndex); }

void robot(const RobotLineupRow& robot) {
    EXPECT_EQ(robot.heroes.size(), 5u) << robot.name;
    // A wrong number of heroes does not stop the check, so the heroes present are still looked up.
    for (const RobotHero& member : robot.heroes) hero(robot.name, member.card_id);
    expectKey(robot.name, "avatar_xml/avatar_config/avatar_icon", robot.avatar_id);
    item(robot.name, {ITEM_AVATAR_BORDER, robot.avatar_border, 1});
}

}  // namespace references
