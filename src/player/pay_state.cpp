/*
 * Works out what a player's payments entitle them to, from the opening times and bonus flags in
 * the base data. The time left on a card is the root: whether a card is active and which card
 * counts both come from it.
 */
#include "player/pay_state.h"

#include "base/game_constants.h"
#include "base/server_time.h"
#include "player/base.h"

std::int64_t vipCardSecondsLeft(int card) {
    const BaseData& base = qxdata::Base();
    // The longest term, 9999 days, is 863,913,600 seconds, which still fits a 32-bit int.
    const auto left = [](Timestamp opened, int days) { return CDTime(days * SECONDS_PER_DAY, opened); };
    switch (card) {
        case monthly_card_ordinary: return left(base.getMonthCardOpenTime(), 30);
        case monthly_card_supreme: return left(base.getQuarterCardOpenTime(), 90);
        case monthly_card_silver: return left(base.getSilverMonthCardOpenTime(), 120);
        case monthly_card_gold: return left(base.getGoldMonthCardOpenTime(), 9999);
        default: return left(0, 0);
    }
}

bool getVIPCardActive(int card) { return vipCardSecondsLeft(card) > 0; }

// The list's order sets the priority. The supreme card is not in it, so that card alone gives 0.
int getMonthlyCardLevel() {
    for (const int card : {monthly_card_gold, monthly_card_silver, monthly_card_ordinary}) {
        if (getVIPCardActive(card)) return card;
    }
    return 0;
}

// The daily values count only once the first bonus flag is 1.
FirstPayState getFirstPayState() {
    const BaseData& base = qxdata::Base();
    if (base.getFirstDepositBonus() != 1) {
        return base.getAddupRmb() == 0 ? FirstPayState::NeverPaid : FirstPayState::FirstBonusWaiting;
    }
    if (base.getDailyDepositBonus() == 1) return FirstPayState::AllTaken;
    return base.getDailyDeposit() == 0 ? FirstPayState::NotPaidToday : FirstPayState::DailyBonusWaiting;
}
