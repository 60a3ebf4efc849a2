#pragma once

#include "tables/activity/festival_events.h"
#include "tables/activity/pay_events.h"
#include "tables/activity/themes.h"

// Which activities and events run for the player now, and for how long. An id or a position of 0 means none.

// The first of that type in the list that was built at login or at the day's change, unless it has ended since.
int getActivityOpenByType(int type);
std::int64_t getActivityRestTime(int id);

bool getActivityMessyTaskOpen(int id);
std::int64_t getMessyActivityRestTime(int id);
int getActivityMultiTaskOpen();
int getActivityRevelryOpen();

// For the diet, partner or surroundings insurance whether it has started; for any other kind whether one of them has.
bool getInsuranceOpen(int kind = 0);

Record<SerialPayPeriod> get_serial_pay_now();
int get_serial_pay_index();
// These throw when no period runs.
const std::vector<SerialPayBox>& get_serial_pay_boxs();
Record<SerialPayBox> get_serial_pay_box_data(int box);
const ItemTriples& get_serial_pay_box_items(int box);
const ItemTriple& get_serial_pay_grand_prix_prop();

int getEggActivityOpen();
std::int64_t getGoldEggActivityRestTime(int window);

RestTime getFightPowerActivityRestTime();

struct OpenTopic {
    TopicType type = TopicType::None;
    Record<FestivalTopic> topic;
};
OpenTopic checkTopicActivity();
RestTime getTopicActivityRestTime(const FestivalTopic& topic);

std::int64_t getIBusyRestTime();
CelebrationProgress getWishingCelebrationCurDay();
