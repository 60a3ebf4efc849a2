/*
 * Joins the settings of the bank, the card flip and the lantern guess with the player's calendar
 * and active VIP cards, and keeps no result.
 */
#include "player/events/play_hub.h"

#include "player/base.h"
#include "player/calendar.h"
#include "player/pay_state.h"

namespace {

CycleState stateOf(const GameCycle& game) {
    // Both games share this calculation, so a change here moves the card flip and the lantern
    // guess alike.
    return cycleState(playerCalendar(), game.start_datetime, game.still_day, game.stop_day);
}

}  // namespace

int getBankLimit() { return featureSettings().bank.capacity.total(getVIPCardActive); }

CycleState getTurnCardTimeInfo() { return stateOf(featureSettings().happy_turn_card.info); }

LanternCycleState getMulticolorLanternInfo() {
    const LanternSettings& info = featureSettings().multicolor_lantern.info;
    // The card check is passed as a function, for total to call.
    return {stateOf(info), info.openHours, info.bets.total(getVIPCardActive)};
}

std::vector<RecommendedLineup> getRecommendedLineup() { return getRecommendedLineup(qxdata::Base().getIsMale()); }
