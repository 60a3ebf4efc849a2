/*
 * Loads the tactics tables, looks up tactics, their levels and achievements, and works out place
 * bonuses and whether an achievement is met. Ids and levels are positions counted from 1 in the
 * table lists, so reordering rows changes what an id means. The plain getters expect an existing
 * id, while tacticsPlaceBonus and meetsTacticsAchieve accept unknown ones.
 */
#include "tables/tactics.h"

#include <algorithm>

#include "tables/game_data.h"
#include "tables/read_area.h"

namespace {

bool countsFor(const TacticsCondition& condition, int tacticsId, int level) {
    const auto tactics = getTacticsDataByID(tacticsId);
    // An unknown tactics or one of another type never counts, whatever its level.
    if (!tactics || tactics->info.tactics_type != condition.condition_attr_1) return false;
    // Any condition type other than these two gives false.
    return condition.condition_type_1 == TACTICS_OWNED ||
           (condition.condition_type_1 == TACTICS_AT_LEVEL && level >= condition.condition_attr_3);
}

}  // namespace

void tables::readTacticsTables(TableSet& set) { readArea<TacticsTables>(set); }
const TacticsTables& tacticsTables() { return tables::area<TacticsTables>(); }

const std::vector<TacticsRecord>& getTacticsList() { return tacticsTables().tactics_xml.tactics_list; }
Record<TacticsRecord> getTacticsDataByID(int id) { return atPosition(getTacticsList(), id); }
const TacticsInfo& getTacticsInfo(int iTacticsID) { return getTacticsDataByID(iTacticsID)->info; }
// There is one row per level, so the row count is the highest level.
int getTacticsMaxLevel(int iTacticsID) { return static_cast<int>(getTacticsDataByID(iTacticsID)->level_list.size()); }

std::array<Record<TacticsSlot>, TACTICS_PLACES> getTacticsLevelList(int iTacticsID, int iLevel) {
    std::array<Record<TacticsSlot>, TACTICS_PLACES> slots;
    // Each place has its own list of levels; a place whose list lacks this level gets an empty
    // record.
    std::ranges::transform(getTacticsDataByID(iTacticsID)->slot_list, slots.begin(),
                           [iLevel](const auto& levels) { return atPosition(levels, iLevel); });
    return slots;
}

Record<TacticsLevel> getTacticsLevelConsume(int iTacticsID, int iLevel) {
    return atPosition(getTacticsDataByID(iTacticsID)->level_list, iLevel);
}

const std::vector<TacticsAchieve>& getTacticsAchieveList() {
    return tacticsTables().tactics_achieve_xml.root.tactics_achieve_list;
}

int getTacticsAchieveListCount() { return static_cast<int>(getTacticsAchieveList().size()); }
Record<TacticsAchieve> getTacticsAchieveByID(int iAcheveID) { return atPosition(getTacticsAchieveList(), iAcheveID); }
int getTacticsAchieveAdd(int iAchieveID) { return getTacticsAchieveByID(iAchieveID)->info.present; }
const TacticsAchieveHeader& getTacticsAchieveInfo() { return tacticsTables().tactics_achieve_xml.root.info; }

MainAttrs tacticsPlaceBonus(int tacticsId, int level, int place, int achievePercent) {
    // Both checks must precede the next line, which dereferences the tactics and uses place - 1 as
    // an array index.
    if (!getTacticsDataByID(tacticsId) || place < 1 || place > TACTICS_PLACES) return {};
    const auto slot = getTacticsLevelList(tacticsId, level)[place - 1];
    // A level outside the place's list ends here with default attributes.
    return slot ? GameData::AttrAddPresent(slot->attrs, achievePercent) : MainAttrs();
}

bool meetsTacticsAchieve(int achieveId, const std::map<int, int>& levelsByTacticsId) {
    const auto achieve = getTacticsAchieveByID(achieveId);
    // An unknown achievement is not met, but one with an empty condition list is, since all_of
    // holds for no elements.
    return achieve && std::ranges::all_of(achieve->condition_list, [&](const TacticsCondition& condition) {
               const auto counts = [&](const auto& owned) { return countsFor(condition, owned.first, owned.second); };
               // With condition_attr_1 at 2 and condition_attr_2 at 3, a TACTICS_OWNED condition
               // needs three owned tactics of type 2.
               return std::ranges::count_if(levelsByTacticsId, counts) >= condition.condition_attr_2;
           });
}
