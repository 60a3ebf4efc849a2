/*
 * Finds amulet rows by kind, grade and level, and adds up what melting an amulet returns by
 * walking levelRow over the levels already paid for.
 */
#include "tables/amulets.h"

#include "base/item_sums.h"
#include "tables/mode_rows.h"
#include "tables/read_area.h"

void tables::readAmuletTables(TableSet& set) { readArea<AmuletTables>(set); }
const AmuletData& getAmuletData() { return tables::area<AmuletTables>().amulet_xml.root; }

void AmuletLevel::afterDecode() { dropEmptySlots(consume); }

Record<AmuletRecord> AmuletData::record(int kind, int grade) const {
    const auto grades = lookup(amulet_data, kind);
    return grades ? lookup(*grades, grade) : Record<AmuletRecord>(nullptr, kind);
}

Record<AmuletLevel> AmuletData::levelRow(int kind, int grade, int level) const {
    const auto amulet = record(kind, grade);
    return amulet ? atPosition(amulet->levels, level) : nullptr;
}

void addRefineryReturn(AmuletReturn& total, int kind, int grade, int level) {
    const AmuletData& data = getAmuletData();
    if (const auto row = lookup(data.amulet_grade, grade)) {
        total.gold += row->refinery_gold_num;
        for (const ItemTriple& item : row->refinery_items) addMerged(total.items, item);
    }
    // Row n holds the price of going from level n to n + 1, so the amulet's own level is left out:
    // level 3 adds rows 1 and 2, level 1 adds none. The total is not reset, so several amulets can
    // be summed into it.
    for (int step = 1; step < level; ++step) {
        const auto paid = data.levelRow(kind, grade, step);
        if (!paid) continue;
        total.gold += paid->consume_gold_num;
        for (const ItemTriple& item : paid->consume) addMerged(total.items, item);
    }
}
