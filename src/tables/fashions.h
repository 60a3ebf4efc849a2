#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "tables/attributes.h"

struct FashionRow {
    std::string name;
    int belong_card_id = 0;  // the male lead's id stands for either lead
    std::string card_res_male, card_res_female;
    bool hide = false;  // listed only while owned
    AttrBonuses percentages;
    int limit_condition_level = 0, limit_condition_day = 0;
    int bg_index = 0;
    FIELDS(name, belong_card_id, card_res_male, card_res_female, hide,
           columns(percentages, "attr_type_#", "attr_percentage_#").upTo(2), limit_condition_level, limit_condition_day,
           bg_index)
};

struct FashionItem {
    std::string name, desc;
    int color = 1;
    std::string icon_male, icon_female;
    int fashion = 0;
    int day = 0;        // 0 for good
    bool send = false;  // may be given to a friend
    int yuanbao = 0;    // its worth to one who has the fashion for good
    FIELDS(name, desc, color, icon_male, icon_female, fashion, day, send, yuanbao)
};

struct FashionTables {
    struct {
        struct {
            struct {
                std::string m_strSendTitle, m_strSendContent;
                FIELDS(m_strSendTitle, m_strSendContent)
            } info;
            std::vector<FashionRow> fashion;
            std::map<int, FashionItem> item;
            FIELDS(info, fashion, item)
        } root;
        FIELDS(root)
    } fashion_xml;
    FIELDS(fashion_xml)
};

const FashionTables& fashionTables();

// A fashion's id is its position from 1.
const std::vector<FashionRow>& getFashionData();
const std::vector<FashionRow>& get_all_fashion();
Record<FashionRow> get_fashion_info(int id);
Record<FashionItem> get_fashion_item(int id);
