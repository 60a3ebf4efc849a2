/*
 * Loads the fight-power tables and picks the band for a fight: first a list by match level, then
 * the band in that list by the lead in percent.
 */
#include "tables/fight_power.h"

#include "tables/read_area.h"

void tables::readFightPowerTables(TableSet& set) { readArea<FightPowerTables>(set); }
const FightPowerTables& fightPowerTables() { return tables::area<FightPowerTables>(); }

std::span<const PowerBand> FightPowerRatio::matchBands(int matchLevel) const {
    // The key before the first one above the level applies: with keys 1 and 10, level 9 takes the
    // bands of 1 and level 10 those of 10.
    const auto above = matchpvp.upper_bound(matchLevel);
    if (above == matchpvp.begin()) return {};
    return std::prev(above)->second;
}

const PowerCalculator& calculator_xml_data() { return fightPowerTables().calculator_xml.calculator; }
const FightPowerRatio& getFightPowerRatio() { return fightPowerTables().fightpower_ratio_xml.root; }

Record<PowerBand> powerBandFor(std::span<const PowerBand> bands, double excessPercent) {
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        // The upper edge belongs to the band: with edges 0, 10 and 20, a lead of 10 gives the
        // first band and 10.5 the second, while 25 falls through to the last.
        if (excessPercent > bands[i].power_beyond_per && excessPercent <= bands[i + 1].power_beyond_per) {
            return &bands[i];
        }
    }
    return bands.empty() ? nullptr : &bands.back();
}
