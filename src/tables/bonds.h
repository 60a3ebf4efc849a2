#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "tables/attributes.h"

enum BondType : int { BOND_HERO_SET = 1, BOND_WEAPON_STAR = 2 };

// Its attributes are fractions: 0.18 is +18 %.
struct HeroBond : MainAttrs {
    int type = 0;
    std::string name, target, desc;
    std::vector<int> card_ids;  // the heroes of a set, or the weapon's item
    int star = 0;
    FIELDS(type, name, target, desc, columns(card_ids, "card_id_#").upTo(10), star, group(m_Atk, "atk"),
           group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"))
};

// Acts inside a fight; the codes belong to the battle.
struct BattleBond {
    std::string relationship_name, desc, effect;
    int relationship_type = 0;
    std::vector<int> card_ids;
    int need_card_amount = 0, need_star_num = 0;
    int event = 0, skill_type = 0, buff_time = 0, gap_time = 0, target_type = 0;
    int shield_event = 0, special_parameter = 0;
    double value = 0;
    FIELDS(relationship_name, desc, effect, relationship_type, columns(card_ids, "card_id_#").upTo(6), need_card_amount,
           need_star_num, event, skill_type, buff_time, gap_time, target_type, shield_event, special_parameter, value)
};

struct BondTables {
    struct HeroFate {
        std::map<int, std::map<int, HeroBond>> hero_fate_config;
        FIELDS(hero_fate_config)

        std::map<int, std::vector<HeroBond>> lists;  // each up to its first gap
        void afterDecode();
    } hero_fate_xml;
    struct {
        std::map<int, BattleBond> relationship_data;
        FIELDS(relationship_data)
    } relationship_xml;
    FIELDS(hero_fate_xml, relationship_xml)
};

const BondTables& bondTables();

// Empty for a hero without bonds. A bond's index for the server is its position from 1.
std::span<const HeroBond> hero_relation_item(int iCardID);
