/*
 * Derives numbers about the player's role and reports fight power to the server.
 */
#include "player/role_numbers.h"

#include "base/server_time.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/stats/logic_formula.h"
#include "protocol/city.h"

// For uin 1000 and power 500 this gives -500 and 1500; the two add up to the uin.
FightPowerPair parseFightPowwer(std::int64_t power) { return {-power, qxdata::Base().getUin() + power}; }

std::int64_t reportFightPower() {
    const auto power = static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pve));
    // Only the Pve power decides whether to report; the arena power just goes along.
    if (power > qxdata::Base().getCurTeamPower()) {
        qxdata::Base().setCurTeamPower(power);
        const auto arenaPower = static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pvp));
        sendMessage(UpdateFightPower{parseFightPowwer(power), parseFightPowwer(arenaPower)}, {.isShowWait = false});
    }
    return power;
}

std::int64_t getOnlineAwardRestTime() { return CDTime(50 * SECONDS_PER_MINUTE, qxdata::Base().getCreateTime()); }
