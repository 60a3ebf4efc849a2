/*
 * Declares the rows for summon goods, the soul box and the draw previews, with the lookups that
 * read them. SummonTables nests them as the tables do: goods and previews sit in maps by id, while
 * the soul box has one group of settings and a list of days. Prices are stored undiscounted, and
 * summonPrice works out what a holder of the supreme card pays.
 */
#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"

// The values are keys of mall_data, so renumbering them would pick other rows. The enum is
// unscoped, which lets a name pass as the int id that _mall and summonPrice take.
enum SummonId : int {
    SUMMON_DIAMOND_TEN = 1,
    SUMMON_DIAMOND_ONE = 2,
    SUMMON_GOLD_TEN = 3,
    SUMMON_GOLD_ONE = 4,
    SUMMON_SOUL_BOX = 5,
    SUMMON_AMULET_TEN = 6,
    SUMMON_AMULET_ONE = 7,
};

struct SummonCommodity {
    std::string commodity_name;
    // The full price; cost() joins it with the two currency fields and knows nothing of the
    // supreme card's discount, which only summonPrice applies.
    std::int64_t price = 0;
    int currency_item_type = 0, currency = 0;
    ItemTriple item_consume;  // the token that is spent first; type 0 for none
    int free_cd = 0;          // minutes
    int max_free_times_per_day = 0;
    // Its id column is plain "buy_item", without the "_id" ending that the token's column has.
    ItemTriple buy_item;  // comes with every draw
    int break_even_interval = 0;
    int content_num = 0, special_content_num = 0;  // ordinary and guaranteed prizes
    FIELDS(commodity_name, price, currency_item_type, currency,
           group(item_consume, "item_consume_type", "item_consume_id", "item_consume_amount"), free_cd,
           max_free_times_per_day, group(buy_item, "buy_item_type", "buy_item", "buy_item_amount"), break_even_interval,
           content_num, special_content_num)

    ItemTriple cost() const { return {currency_item_type, currency, price}; }
};

struct SoulBoxSettings {
    int vip_lv_can_buy = 0, vip_lv_can_see = 0;
    int yuanbao_price = 0;
    int break_even_interval = 0;
    FIELDS(vip_lv_can_buy, vip_lv_can_see, yuanbao_price, break_even_interval)
};

// The row holds no date: its position in the month list is the day, so the order of the rows
// matters.
struct SoulBoxDay {
    int week_hotspot_card = 0;
    std::vector<int> daily_hotspot_cards;
    int hot_pot_bag_times = 0, junk_bag_times = 0;
    FIELDS(week_hotspot_card, columns(daily_hotspot_cards, "daily_hotspot_card_#"), hot_pot_bag_times, junk_bag_times)
};

enum DrawPreviewPage : int { PREVIEW_GOLD = 1, PREVIEW_DIAMOND = 2, PREVIEW_SOUL_BOX = 3 };

struct DrawPreviewTab {
    // The type is compared as exact text in listsHeroes(), so any other spelling counts as a tab
    // without heroes.
    std::string tab_icon, tab_type;
    FIELDS(tab_icon, tab_type)

    bool listsHeroes() const { return tab_type == "wujiang"; }
};

struct DrawPreviewRow {
    int sign_in_reward_type = 0, sign_in_reward_id = 0;
    FIELDS(sign_in_reward_type, sign_in_reward_id)
};

struct DrawPreview {
    struct Desc {
        std::string title;
        // Each numbered pair of icon and type columns makes one tab; afterDecode then shortens the
        // list.
        std::vector<DrawPreviewTab> tabs;
        FIELDS(title, columns(tabs, "tab_icon#", "tab_type#"))

        void afterDecode();
    } desc;
    // Trimming the tabs doesn't touch this list, so it can be longer than desc.tabs; take the
    // number of tabs from there.
    std::vector<std::vector<DrawPreviewRow>> data;  // by tab
    FIELDS(desc, data)
};

struct SummonTables {
    struct {
        std::map<int, SummonCommodity> mall_data;
        FIELDS(mall_data)
    } mall_xml;
    struct {
        struct {
            SoulBoxSettings attr;
            // The first entry is day 1; card_soul_mall_xml_data returns an empty record for a day
            // beyond the list.
            std::vector<SoulBoxDay> month;
            FIELDS(attr, month)
        } card_soul_mall;
        FIELDS(card_soul_mall)
    } card_soul_mall_xml;
    struct {
        std::map<int, DrawPreview> draw_preview;
        FIELDS(draw_preview)
    } draw_preview_xml;
    FIELDS(mall_xml, card_soul_mall_xml, draw_preview_xml)
};

const SummonTables& summonTables();

namespace tables {
// An unknown id gives an empty record, to be tested before use.
Record<SummonCommodity> _mall(int id);
}  // namespace tables
// The supreme card takes a tenth off the diamond draws of heroes.
std::int64_t summonPrice(int id, bool hasSupremeCard);
const SoulBoxSettings& soulBoxSettings();
Record<SoulBoxDay> card_soul_mall_xml_data(int dayOfMonth);
const std::map<int, DrawPreview>& get_draw_preview_data();
