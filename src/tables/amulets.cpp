#include "tables/amulets.h"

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
