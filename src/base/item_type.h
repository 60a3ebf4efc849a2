#pragma once

#include <initializer_list>

// The first member of an ItemTriple. A plain enumeration, since tables and the server may name types we don't know.
enum ItemType : int {
    ITEM_EXP_DRINK = 2,
    ITEM_COLOR_MATERIAL = 3,
    ITEM_GOLD_BRICK = 4,
    ITEM_HERO = 5,
    ITEM_HERO_SOUL = 6,
    ITEM_LEAD_SOUL = 7,  // the id is ignored
    ITEM_GOLD = 8,
    ITEM_ENERGY = 9,
    ITEM_FRIEND_LOVE = 10,
    ITEM_DIAMOND = 11,
    ITEM_TEAM_EXP = 12,
    ITEM_HUFU = 13,
    ITEM_BRAND = 14,
    ITEM_SKILL_POINT = 15,
    ITEM_SWEEP_TOKEN = 16,
    ITEM_WAR_GOD_PILL = 20,
    ITEM_AVATAR_BORDER = 21,  // or a chat bubble
    ITEM_BENEFITS_CARD = 22,
    ITEM_AWAKE_STONE = 23,
    ITEM_EQUIP_STAR = 24,
    ITEM_EQUIP_COLOR = 25,
    ITEM_EQUIP_CHIP = 26,
    ITEM_ZHANJIANG_COIN = 27,
    ITEM_JADE_SEAL = 28,
    ITEM_VIP_EXP = 29,
    ITEM_UNIVERSAL_SOUL = 30,
    ITEM_RANDOM_BOX = 31,
    ITEM_EXCHANGE = 32,
    ITEM_GEM = 33,
    ITEM_VITALITY = 34,
    ITEM_GIFT_PACK = 35,
    ITEM_GUILD_COIN = 36,
    ITEM_TACTICS_COIN = 37,
    ITEM_FASHION = 38,
    ITEM_FURNITURE = 39,
    ITEM_HOME_MATERIAL = 40,
    ITEM_PET_ITEM = 41,
    ITEM_WAR_CONTRIBUTION = 42,
    ITEM_AMULET = 43,
    ITEM_VIP_LEVEL = 100,  // the amount is the new level
};

inline constexpr int home_wood_type = ITEM_HOME_MATERIAL;
inline constexpr int home_wood_id = 13901;

constexpr bool isChatBubbleId(int borderId) { return borderId > 30000; }

// The ids that a type owns, `maximum` excluded; 0 to 0 when it owns none.
struct IdSegment {
    int minimum = 0;
    int maximum = 0;

    constexpr bool contains(int id) const { return id >= minimum && id < maximum; }
};

constexpr IdSegment getIDSegment(int type) {
    int first = 2000;
    for (const int owner :
         {ITEM_EXP_DRINK, ITEM_COLOR_MATERIAL, ITEM_EQUIP_STAR, ITEM_EQUIP_COLOR, ITEM_EQUIP_CHIP, ITEM_RANDOM_BOX,
          ITEM_EXCHANGE, ITEM_GEM, ITEM_GIFT_PACK, ITEM_FASHION, ITEM_FURNITURE, ITEM_HOME_MATERIAL, ITEM_PET_ITEM}) {
        if (owner == type) return {first, first + 1000};
        first += 1000;
    }
    return {};
}

// Whether the bag counts the type by item id. Furniture lives in the homestead's own bag.
constexpr bool isBagItemType(int type) {
    return type == ITEM_GOLD_BRICK || (type != ITEM_FURNITURE && getIDSegment(type).maximum > 0);
}
