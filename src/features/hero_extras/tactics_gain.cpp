/*
 * Works out what a change of tactic slots gains, summed by attribute over the five places, and
 * floats it as text.
 */
#include "features/hero_extras/tactics_gain.h"

#include "player/stats/account_bonuses.h"
#include "tables/game_data.h"
#include "widgets/item_gain_texts.h"

namespace {

constexpr std::size_t LINES_COUNTED = 2;

AttrBonuses linesOf(Record<TacticsSlot> slot) {
    return slot ? GameData::ArrAttrPresent(slot->attrs, CompTacticsAchieveAdd()) : AttrBonuses();
}

}  // namespace

void ShowTacticsAttrAddText(const TacticsSlots& oldSlots, const TacticsSlots& newSlots) {
    AttrGains gains;
    for (int place = 0; place < TACTICS_PLACES; ++place) {
        const AttrBonuses before = linesOf(oldSlots[place]);
        const AttrBonuses after = linesOf(newSlots[place]);
        // Only the first two lines of a place count. A type going from 100 to 130 adds 30; a line
        // whose type changed also leaves its old type negative.
        for (std::size_t line = 0; line < std::min(after.size(), LINES_COUNTED); ++line) {
            gains[after[line].type] += after[line].value;
            if (line < before.size()) gains[before[line].type] -= before[line].value;
        }
    }
    ShowAttrText(gains);
    ShowPowerText(gains);
}
