/*
 * Fills the avatar block and changes its marks afterwards. A paid card is stored as the time it
 * began, so buying one either moves that time or hands it to the field of the next step. The VIP
 * bags and the app's settings get their share of the block when it arrives.
 */
#include "player/base/avatar_fields.h"

#include "base/lists.h"
#include "base/server_time.h"
#include "host/app_config.h"
#include "player/vip_bag.h"

namespace {

// A running card is extended by moving its start on; an expired one starts now.
void renewCard(Timestamp& start, int days) {
    // For 30 days: a card begun 20 days ago ends in 10, so its start moves 10 days ahead and 40
    // days remain. One begun 45 days ago ended 15 days back, so its start becomes now.
    const Timestamp end = start + days * SECONDS_PER_DAY;
    start = std::max(end, getServerTime());
}

}  // namespace

void AvatarFields::initAvatarInfo(const AvatarBlock& block) {
    avatar_ = block;
    qxdata::VipBag().init(block.vipBagsBought);
    // Follows the copy of the block, which would otherwise overwrite the bitmap in its fixed form
    // with the raw one.
    setFightPowerRankStageBitmap(block.m_strFightPowerRankStageBitmap);
    // A block without the flag leaves the app's setting as it was.
    if (block.m_iQuickPassFlag) AppConfig().setQuickPassFlag(*block.m_iQuickPassFlag != 0);
}

void AvatarFields::setAvatarIcon(int id) {
    avatar_.m_iAvatarIconID = id;
    // Raised after the id is stored, so that a listener reads the new one.
    helper::EventDispatcher().dispatchEvent<AvataChanged>();
}

void AvatarFields::syncAvatarInfo(std::vector<int> icons, std::vector<int> borders) {
    m_stAvatarIconIDList = std::move(icons);
    m_stAvatarBorderIDList = std::move(borders);
}

bool AvatarFields::getAvatarBorderExist(int id) const { return contains(m_stAvatarBorderIDList, id); }

void AvatarFields::addMonthCardOpenTime() { renewCard(avatar_.m_iMonthCardOpenTime, 30); }
void AvatarFields::addQuarterCardOpenTime() { renewCard(avatar_.m_iQuarterCardOpenTime, 90); }

void AvatarFields::addSilverMonthCardOpenTime() {
    avatar_.m_iSilverMonthCardOpenTime = std::exchange(avatar_.m_iMonthCardOpenTime, 0);
}

void AvatarFields::addGoldMonthCardOpenTime() {
    avatar_.m_iGoldMonthCardOpenTime = std::exchange(avatar_.m_iSilverMonthCardOpenTime, 0);
}

void AvatarFields::setFightPowerRankStageBitmap(std::string_view bits) {
    avatar_.m_strFightPowerRankStageBitmap = fixStringToChar64(bits);
}

int AvatarFields::getTalentScoreBoxStatusByIndex(int index) const {
    return getBitMapStatusByIndex(avatar_.m_sTalentScoreBoxReward, index);
}
