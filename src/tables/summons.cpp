/*
 * Loads the summon tables and looks up draw prices, the soul box's settings and days, and the draw
 * previews. All lookups read the shared SummonTables, so readSummonTables comes first.
 */
#include "tables/summons.h"

#include <algorithm>

#include "tables/read_area.h"

void tables::readSummonTables(TableSet& set) { readArea<SummonTables>(set); }
const SummonTables& summonTables() { return tables::area<SummonTables>(); }

void DrawPreview::Desc::afterDecode() {
    // Cuts the list at the first matching tab, later tabs included; without a match nothing is
    // erased.
    tabs.erase(std::ranges::find(tabs, "", &DrawPreviewTab::tab_type), tabs.end());
}

Record<SummonCommodity> tables::_mall(int id) { return lookup(summonTables().mall_xml.mall_data, id); }

std::int64_t summonPrice(int id, bool hasSupremeCard) {
    const bool isDiscounted = hasSupremeCard && (id == SUMMON_DIAMOND_ONE || id == SUMMON_DIAMOND_TEN);
    // Multiplying before dividing keeps precision: 285 becomes 256, not 252. Fractions are
    // dropped.
    return isDiscounted ? tables::_mall(id)->price * 9 / 10 : tables::_mall(id)->price;
}

const SoulBoxSettings& soulBoxSettings() { return summonTables().card_soul_mall_xml.card_soul_mall.attr; }

Record<SoulBoxDay> card_soul_mall_xml_data(int dayOfMonth) {
    // Positions count from 1, so day 1 is the first row.
    return atPosition(summonTables().card_soul_mall_xml.card_soul_mall.month, dayOfMonth);
}

const std::map<int, DrawPreview>& get_draw_preview_data() { return summonTables().draw_preview_xml.draw_preview; }
