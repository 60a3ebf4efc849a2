#pragma once

#include <cstdint>

// What the player has paid for. `card` is a MonthlyCardKind.

bool getVIPCardActive(int card);
// Negative once the card has expired, and for one never bought.
std::int64_t vipCardSecondsLeft(int card);
// The highest of the gold, silver and ordinary cards that runs, or 0.
int getMonthlyCardLevel();

enum class FirstPayState {
    NeverPaid = 1,
    FirstBonusWaiting = 2,
    NotPaidToday = 4,
    DailyBonusWaiting = 5,
    AllTaken = 6
};
FirstPayState getFirstPayState();
