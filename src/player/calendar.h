#pragma once

#include "tables/activity_window.h"

// The player's days and windows, at the server's present time.

RoleCalendar playerCalendar();

int getCreateDay(std::int64_t customCreateTime = 0);
int getMergeDay();
int getDateOpenServerDay(const std::string& date);

// Today at that hour; 24 is the next midnight.
std::int64_t timeStamp(int hour);

RestTime getRestTimeBetweenDays(int max_day, int min_day, int timeType, const std::string& custom_create_date = {});
RestTime getRestTimeBetweenDates(const std::string& max_date, const std::string& min_date);

bool checkCommonOpen(const ActivityWindow& window);
std::int64_t getCommonRestTime(const ActivityWindow& window);
