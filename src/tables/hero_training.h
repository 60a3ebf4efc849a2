/*
 * Describes hero training and the mystery levels that add attributes and change skills. Training
 * settings are chosen by card type, mysteries by hero id. A hero's final levels add attributes one
 * by one, while a chosen branch adds a larger step at intervals. The tables are completed after
 * decoding, so lists read earlier may lack shared rows or still hold empty cost slots.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/attributes.h"

// The limits depend on both level and star: each is multiplied by its ratio, and the sum scales
// the attribute's maximum.
struct HeroTrainDesc {
    MainAttrs attr_max;
    double level_ratio = 0, star_ratio = 0;
    ItemTriple normal_consume, advanced_consume;
    FIELDS(group(attr_max, "attr_max_1", "attr_max_2", "attr_max_3", "attr_max_4"), level_ratio, star_ratio,
           group(normal_consume, "normal_consume_type", "normal_consume_id", "normal_consume_num"),
           group(advanced_consume, "advanced_consume_type", "advanced_consume_id", "advanced_consume_num"))

    // The highest training bonus of an attribute, with its fraction.
    double cap(int code, int level, int star) const;
};

struct HeroTrainKind {
    HeroTrainDesc desc;
    FIELDS(desc)
};

struct HeroTrainConfig {
    struct {
        ItemTriple cost;
        FIELDS(group(cost, "item_transfer_item_type", "item_transfer_item_id", "item_transfer_item_num"))
    } hero_transfer;
    // Takes the keys of the config that are not named beside it, so each remaining key is a card
    // type. `of` dereferences the lookup, so it needs a card type that is present.
    std::map<int, HeroTrainKind> kinds;
    FIELDS(hero_transfer, rest(kinds))

    const HeroTrainDesc& of(int cardType) const { return lookup(kinds, cardType)->desc; }
};

// What a mystery or a final step does to a skill slot.
struct MysterySkillChange {
    int new_skill_id = 0;
    int new_skill_pos = 0;  // 0 for none
    // Optional, so a row without the column differs from one that gives 0.
    std::optional<int> new_hide_skill_id;
};

// The skill change members come from the base struct, but FIELDS must list them here for them to
// be read.
struct NormalMystery : MysterySkillChange {
    std::string name, desc, image;
    int need_star = 0, need_skill_level = 0;
    int power = 0;
    FIELDS(name, desc, image, need_star, need_skill_level, power, new_skill_id, new_skill_pos, new_hide_skill_id)
};

struct FinalMysteryLevel {
    // The gain of this level alone; finalGains sums it over the levels reached.
    MainAttrs add;               // gained on reaching this level
    // The cost in row 3 therefore pays for going from level 3 to level 4, although the gain in
    // that row was already received at level 3.
    std::int64_t cost_coin = 0;  // this and the rest are for the step to the next level
    ItemTriples cost_items;
    int limit_level = 0;
    FIELDS(group(add.m_Atk, "add_atk"), group(add.m_Def, "add_def"), group(add.m_HP, "add_hp"),
           group(add.m_Cri, "add_cri"), cost_coin,
           columns(cost_items, "cost_item_type_#", "cost_item_id_#", "cost_item_num_#").upTo(4), limit_level)

    void afterDecode();
};

struct FinalMysteryStep : MysterySkillChange {
    std::string desc;
    int attr_per_type = 0;
    double attr_per_value = 0;  // in percent
    int power = 0;
    FIELDS(desc, attr_per_type, attr_per_value, power, new_skill_id, new_skill_pos, new_hide_skill_id)
};

// `normal` and `final` are separate tracks, and the two branches are alternatives within the final
// one.
struct HeroMystery {
    struct {
        int open_skill_level = 0;
        ItemTriple restore;
        FIELDS(open_skill_level, group(restore, "restore_item_type", "restore_item_id", "restore_item_num"))
    } main;
    std::vector<NormalMystery> normal;
    std::vector<FinalMysteryLevel> final;
    // Branch number 2 selects final_2 and every other number final_1, so an unset choice of 0
    // reads the first branch.
    std::vector<FinalMysteryStep> final_1, final_2;
    int like = 0;  // the hero whose `final` rows these are
    FIELDS(main, normal, final, final_1, final_2, like)

    const std::vector<FinalMysteryStep>& branch(int number) const { return number == 2 ? final_2 : final_1; }
    // One step for every five levels after the first.
    std::span<const FinalMysteryStep> stepsReached(int branchNumber, int finalLevel) const;
    // Returns the running total up to that level, not the gain of the level itself; level 0 gives
    // no gains.
    MainAttrs finalGains(int finalLevel) const;
};

// Used to turn a final level into a count of branch steps, so changing it moves every step's
// level.
inline constexpr int MYSTERY_LEVELS_PER_STEP = 5;

struct HeroTrainingTables {
    struct {
        HeroTrainConfig hero_train_config;
        FIELDS(hero_train_config)
    } hero_train_xml;
    struct {
        std::map<int, HeroMystery> mystery_data;
        FIELDS(mystery_data)
    } hero_mystery_xml;
    FIELDS(hero_train_xml, hero_mystery_xml)

    void afterDecode();
};

const HeroTrainingTables& heroTrainingTables();

const HeroTrainConfig& get_hero_train_data();
Record<HeroMystery> getHeroMysteryData(int heroid);
