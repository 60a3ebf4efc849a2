/*
 * Runs the timed buttons of the main city: one of two online gifts, and the adventure that has an
 * end time. For the gifts, a refresh picks the button, puts the seconds left into a field of the
 * layer and starts a timer, whose tick takes one off that field and redraws the text and the red
 * point; so the refresh must come before the ticks. The adventure keeps its count inside its own
 * timer instead.
 */
#include "base/game_clock.h"
#include "engine/node_timers.h"
#include "features/city/entry_marks.h"
#include "features/city/main_city_layer.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/modes/adventure.h"
#include "rules/badges/challenges.h"
#include "tables/activity/server_age.h"

namespace {

constexpr double POINT_SCALE = 1.6;
constexpr const char* READY_TEXT = "Nhận";
constexpr const char* CAN_DIG_TEXT = "Được đào báu";
constexpr const char* ALL_TAKEN_TEXT = "Đã nhận";

std::string minutesAndSeconds(std::int64_t seconds) { return GameClock::FromatClockTime(seconds, true, true); }

// The index counts the steps already taken: a table of 3 has one left at 2 and none at 3, and the
// step to wait for is the index plus one.
bool hasNewPlayerGiftLeft() { return qxdata::Base().getOnlineBonusIndex() < std::ssize(online_bonus_xml_data()); }
bool hasTreasureStepLeft() { return qxdata::Base().getTimeTreasureIndex() < std::ssize(time_treasure_data().online); }
bool hasDigsLeft() { return qxdata::Base().getTimeTreasureLeftDigCount() > 0; }

// A start of 0 counts as none, and a later one is not yet due. A dig count of 0 still passes, so
// the button can stay up with ALL_TAKEN_TEXT; a negative count hides it.
bool hasTimeTreasureStarted() {
    const Timestamp start = qxdata::Base().getTimeTreasureTimestamp();
    return start != 0 && start <= getServerTime() && qxdata::Base().getTimeTreasureLeftDigCount() >= 0;
}

}  // namespace

MainCityLayer::OnlineGift MainCityLayer::showOnlineGiftButton() {
    // The order ranks the gifts: the treasure waits until the new player's steps are used up, and
    // review mode shows neither.
    const OnlineGift gift = sdk::GetIOSDebug()         ? OnlineGift::None
                            : hasNewPlayerGiftLeft()   ? OnlineGift::NewPlayer
                            : hasTimeTreasureStarted() ? OnlineGift::TimeTreasure
                                                       : OnlineGift::None;
    button_newplayeronline->setVisible(gift == OnlineGift::NewPlayer);
    button_timetreasure->setVisible(gift == OnlineGift::TimeTreasure);
    return gift;
}

MainCityLayer::OnlineGift MainCityLayer::UpdateNewPlayerOnline() {
    const BaseData& player = qxdata::Base();
    const OnlineGift gift = showOnlineGiftButton();
    if (gift == OnlineGift::NewPlayer) {
        const int wait = onlineStepWait(online_bonus_xml_data(), player.getOnlineBonusIndex() + 1);
        _mNewPlayerOnlineTime = CDTime(wait, player.getOnlineBonusTime());
        return gift;
    }
    showRedPoint(*button_newplayeronline, false, POINT_SCALE);
    if (gift == OnlineGift::None) return gift;
    if (hasTreasureStepLeft()) {
        const int wait = onlineStepWait(time_treasure_data().online, player.getTimeTreasureIndex() + 1);
        _timeTreasureOnlineTime = CDTime(wait, player.getTimeTreasureTimestamp());
        m_TxtCutDown2->setString(_timeTreasureOnlineTime <= 0 ? READY_TEXT
                                                              : minutesAndSeconds(_timeTreasureOnlineTime));
    } else {
        m_TxtCutDown2->setString(hasDigsLeft() ? CAN_DIG_TEXT : ALL_TAKEN_TEXT);
    }
    return gift;
}

void MainCityLayer::updateOnlineReward() {
    const OnlineGift gift = UpdateNewPlayerOnline();
    if (gift == OnlineGift::NewPlayer) safeTimer(button_newplayeronline.get(), 1, [this] { _updateNewPlayerOnline(); });
    if (gift == OnlineGift::TimeTreasure) safeTimer(button_timetreasure.get(), 1, [this] { _updateTimeTreasure(); });
}

void MainCityLayer::_updateNewPlayerOnline() {
    if (!hasNewPlayerGiftLeft()) return;
    // Taken off before the test, so a count of 1 is ready at this tick. Later ticks go below zero,
    // which still reads as ready.
    const bool isReady = --_mNewPlayerOnlineTime <= 0;
    showRedPoint(*button_newplayeronline, isReady, POINT_SCALE);
    m_TxtCutDown->setString(isReady ? READY_TEXT : minutesAndSeconds(_mNewPlayerOnlineTime));
}

void MainCityLayer::_updateTimeTreasure() {
    const bool isCounting = hasTreasureStepLeft();
    // The && leaves the count alone once no step is left.
    const bool isReady = isCounting && --_timeTreasureOnlineTime <= 0;
    showRedPoint(*button_timetreasure, isReady || hasDigsLeft(), POINT_SCALE);
    m_TxtCutDown2->setString(isReady         ? READY_TEXT
                             : hasDigsLeft() ? CAN_DIG_TEXT
                             : isCounting    ? minutesAndSeconds(_timeTreasureOnlineTime)
                                             : ALL_TAKEN_TEXT);
}

void MainCityLayer::updateQiYu() {
    if (sdk::GetIOSDebug() || !isOpenQiYu()) return;
    const auto map = qxdata::QiYu().getQiYuData(TREASURE_MAP_ADVENTURE);
    std::int64_t left = map && map->mapId != 0 ? map->endTime - getServerTime() : 0;
    button_qiyu->setVisible(left > 0);
    if (left <= 0) return;
    showRedPoint(*button_qiyu, true, POINT_SCALE);
    // The count is shared because the lambda's call is const and a copy of it would otherwise
    // count by itself.
    safeTimer(m_TxtCutDown_qiyu.get(), 1, [this, left = std::make_shared<std::int64_t>(left)] {
        if (--*left <= 0) {
            button_qiyu->setVisible(false);
            m_TxtCutDown_qiyu->stopAllActions();
        }
        // Whole days fall away: 93784 seconds, a day and 2:03:04, gives 2, 3 and 4.
        m_TxtCutDown_qiyu->setKey("homeexplore_text5", *left % SECONDS_PER_DAY / SECONDS_PER_HOUR,
                                  *left % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, *left % SECONDS_PER_MINUTE);
    });
}
