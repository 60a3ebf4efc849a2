/*
 * Loads the bond tables and turns each hero's numbered bonds into a plain list.
 */
#include "tables/bonds.h"

#include "tables/read_area.h"

void tables::readBondTables(TableSet& set) { readArea<BondTables>(set); }
const BondTables& bondTables() { return tables::area<BondTables>(); }

void BondTables::HeroFate::afterDecode() {
    constexpr int MOST_BONDS = 100;
    // The exchange empties the raw map, so its bonds can be moved out; keys 1, 2 and 4 give a list
    // of two.
    for (auto& [hero, bonds] : std::exchange(hero_fate_config, {})) {
        for (int index = 1; index <= MOST_BONDS && bonds.contains(index); ++index) {
            lists[hero].push_back(std::move(bonds[index]));
        }
    }
}

std::span<const HeroBond> hero_relation_item(int iCardID) {
    const auto bonds = lookup(bondTables().hero_fate_xml.lists, iCardID);
    return bonds ? *bonds : std::span<const HeroBond>();
}
