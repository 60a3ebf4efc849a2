#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/attributes.h"

// The hero slot whose pet lends its skill as well as its attributes.
inline constexpr int MAIN_PET_SLOT = 1;

struct PetMain {
    std::string default_name;
    int quality = 0;
    ItemTriple restore;
    int skill_id = 0;
    std::string specialty_name, specialty_desc, specialty_icon;
    std::string pet_res;
    std::optional<std::string> pet_ui_res;
    int posy = 0;
    double scale = 1;
    int item_id = 0;
    std::string accessroute;
    int jump_id = 0;  // 0 for none
    FIELDS(default_name, quality, group(restore, "restore_item_type", "restore_item_id", "restore_item_num"), skill_id,
           specialty_name, specialty_desc, specialty_icon, pet_res, pet_ui_res, posy, scale, item_id, accessroute,
           jump_id)

    const std::string& screenFigure() const { return pet_ui_res ? *pet_ui_res : pet_res; }
};

struct PetStar : MainAttrs {
    int skill_level = 0;
    ItemTriple cost;  // with the gold, the price of the next star
    std::int64_t cost_coin = 0;
    FIELDS(skill_level, group(m_Atk, "atk"), group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"),
           group(cost, "cost_item_type", "cost_item_id", "cost_item_num"), cost_coin)
};

struct PetLevel : MainAttrs {
    int exp_value = 0;  // the total at which the level is reached
    int specialty_level = 0;
    FIELDS(exp_value, specialty_level, group(m_Atk, "atk"), group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"))
};

struct PetSkillLevel {
    int power = 0;
    FIELDS(power)
};

struct PetSpecialtyLevel {
    int power = 0;
    int attr_per_type = 0;
    double attr_per_value = 0;  // in percent
    FIELDS(power, attr_per_type, attr_per_value)
};

struct PetRecord {
    PetMain main;
    std::map<int, PetStar> stardata;  // from star 0
    std::vector<PetLevel> leveldata;
    std::vector<PetSkillLevel> skilldata;
    std::vector<PetSpecialtyLevel> specialtydata;
    int like = 0;  // the pet whose star, level and skill rows these are
    FIELDS(main, stardata, leveldata, skilldata, specialtydata, like)

    int levelForExp(std::int64_t exp) const;
};

struct PetItem {
    std::string name, icon, desc;
    int color = 1;
    int pet_id = 0;
    int yuanbao = 0;
    FIELDS(name, icon, desc, color, pet_id, yuanbao)
};

struct PetTrainLevel {
    std::string name;
    double attr = 0;             // the percentage of their attributes that pets give
    std::int64_t cost_coin = 0;  // with the item, the price of the next level
    ItemTriple item;
    FIELDS(name, attr, cost_coin, group(item, "item_type_1", "item_id_1", "item_amount_1"))
};

struct PetTables {
    struct {
        std::map<int, PetRecord> pet_data;
        FIELDS(pet_data)
    } pet_xml;
    struct {
        std::map<int, PetItem> pet_item;
        FIELDS(pet_item)
    } pet_item_xml;
    struct {
        struct {
            std::map<int, PetTrainLevel> level_config;  // from level 0
            FIELDS(level_config)
        } xunchong_config;
        FIELDS(xunchong_config)
    } xunchong_xml;
    FIELDS(pet_xml, pet_item_xml, xunchong_xml)

    void afterDecode();
};

const PetTables& petTables();

const std::map<int, PetRecord>& getAllPetData();
Record<PetRecord> getPetDataByID(int id);
Record<PetItem> get_pet_item(int id);
const std::map<int, PetTrainLevel>& getTrainLevelData();
