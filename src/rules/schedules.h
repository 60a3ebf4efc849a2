#pragma once

#include <cstdint>
#include <optional>

// What is open on fixed weekdays and hours of the server's week.

struct DateTime;
// Monday is 1 and Sunday 7.
int weekdayFromMonday(const DateTime& date);
int serverDayOfThisMonday();

// The server days that the week's Monday, and today, must have reached for the nation war to run.
inline constexpr int FIRST_WAR_MONDAY = 5;
inline constexpr int FIRST_WAR_DAY = 8;

inline constexpr int FAIR_PVP_LEVEL_ID = 30008;
inline constexpr int TEAM_WAR_LEVEL_ID = 30009;

// Whether the guild war is open to the player, and the seconds it still runs: 0 while it is not.
bool getIsGVGInLimit();
std::int64_t getGVGrestTime();

// Whether the server-wide campaign runs this week for this player.
bool checkEntireWarOpen();

// Unlike the guild war's, these two are true while closed: a timed stage today, and one of the two events above now.
bool getIsNewLevelInLimit(int levelId);
bool getIsTimeEventInLimit(int levelId);

// Whether the game day, which turns at the configured hour, is the wanted weekday. Sunday is 0.
bool isInTheTime(int hour, int weekdayNow, int weekdayWanted);

bool checkDailyBuffStart();

// The factor of a DailyBuffKind on a weekday (1 is Sunday; today by default); 0 when it has none.
double checkDailyBuff(int kind, std::optional<int> weekday = {});

// Whether the buffs' page has not been seen today.
bool checkDailyBuffNew();

// Whether a SystemActivityPeriod of better rewards runs.
bool checkSystemInActivityTime(int period);
