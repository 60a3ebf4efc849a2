/*
 * Loads the profile and the tactics and keeps the values derived from them in step. The level
 * setters store first and dispatch afterwards, so a listener that reads the profile sees the new
 * level.
 */
#include "player/base/profile_fields.h"

#include "tables/heroes.h"

void ProfileFields::initProfile(const ProfileBlock& block) {
    // Copied as a block, so loading a profile raises no level events.
    profile_ = block;
    // Goes through the setters after the copy, so that both bitmaps are put through
    // fixStringToChar64 and the mail flag follows the count.
    setUnlimitLevelPhaseBonus(block.m_strUnlimitLevelPhaseBonus);
    setUnlimitLevelHistoryPhaseBonus(block.m_strUnlimitLevelHistoryPhaseBonus);
    setUnReadMailAmount(block.m_iUnReadMailAmount);
    isGetReward = !block.signInRewardWaiting;
}

void ProfileFields::setLevel(int level) {
    // exchange stores the new level and returns the old one: 30 to 31 goes on to the event, 31 to
    // 31 stops here.
    if (std::exchange(profile_.m_iLevel, level) == level) return;
    helper::EventDispatcher().dispatchEvent(TeamLevelChanged{.level = level});
}

void ProfileFields::setVipLevel(int level) {
    if (std::exchange(profile_.m_iVipLevel, level) != level) helper::EventDispatcher().dispatchEvent<VipLevelChanged>();
}

void ProfileFields::setGuide(int status, int step) {
    profile_.m_iMajorGuideStep = status;
    profile_.m_iMinorGuideStep = step;
}

void ProfileFields::setUnReadMailAmount(int count) {
    profile_.m_iUnReadMailAmount = count;
    // Overwrites whatever setHasNewMailFlag stored before.
    m_bHasNewMailFlag = count > 0;
}

void ProfileFields::setUnlimitLevelPhaseBonus(std::string_view bits) {
    profile_.m_strUnlimitLevelPhaseBonus = fixStringToChar64(bits);
}

void ProfileFields::setUnlimitLevelHistoryPhaseBonus(std::string_view bits) {
    profile_.m_strUnlimitLevelHistoryPhaseBonus = fixStringToChar64(bits);
}

void TacticsFields::InitTactics(const TacticsBlock& block) {
    m_iEableTactics = block.enabled;
    // Emptied first, because UpdateTactics merges and would keep rows that are absent from the
    // block.
    m_dictTactics.clear();
    UpdateTactics(block.tactics);
}

void TacticsFields::UpdateTactics(const std::vector<OwnedTactics>& rows) {
    for (const OwnedTactics& row : rows) m_dictTactics[row.m_iTacticsID] = row;
}

void TacticsFields::UpdateTacticsAchieve(const std::vector<int>& ids) {
    m_dictTacticsAchieve = {ids.begin(), ids.end()};
    // Counts the list as received: 3, 3, 5 gives 3, while the set holds two ids.
    m_iTacticsAchieveCount = static_cast<int>(ids.size());
}

// Relies on the table having a row for the present team level.
int ProfileFields::getLevelMax() const { return tables::_userExp(getLevel())->card_level_limit; }
