/*
 * Gives back energy, skill points and vitality on the client, one point at a time. The timer calls
 * a step for each currency, which compares the amount with its cap and the server time with the
 * last regain, then stores the new time and adds the point.
 */
#include "player/regain.h"

#include "base/server_time.h"
#include "net/timer.h"
#include "player/currency.h"
#include "player/pay_state.h"
#include "tables/settings.h"

namespace {

constexpr int SKILL_POINT_SECONDS_WITH_CARD = 60;

// With a cap of 100, an interval of 300 and a last regain at 1000, an amount of 99 is due from
// 1300 on. At or above the cap nothing is due, and the callers leave the stored time alone.
bool isPointDue(std::int64_t amount, int cap, Timestamp lastRegain, int interval) {
    return amount < cap && getServerTime() - lastRegain >= interval;
}

}  // namespace

void autoAddEnergyListener() {
    const auto& config = tables::_defaultconfig().config;
    CurrencyData& currency = qxdata::Currency();
    if (!isPointDue(currency.getEnergy(), config.energy, currency.getLastAddEnergyTime(), config.energy_speed)) return;
    currency.setLastAddEnergyTime(getServerTime());
    currency.addEnergy(1);
}

void updateSkillPoints() {
    const int cap = tables::_defaultconfig().config.max_skill_points;
    CurrencyData& currency = qxdata::Currency();
    if (!isPointDue(currency.getSkillPoint(), cap, currency.getLastAddSkillPoint(), getSkillPointCd())) return;
    currency.setLastAddSkillPoint(getServerTime());
    currency.addSkillPoint(1);
}

void autoAddVitalityListener() {
    const auto& config = tables::_defaultconfig().config;
    CurrencyData& currency = qxdata::Currency();
    if (!isPointDue(currency.getVitality(), config.vitality, currency.getLastAddVitalityTime(),
                    config.vitality_speed)) {
        return;
    }
    currency.setLastAddVitalityTime(getServerTime());
    currency.addVitality(1);
}

void startRegainTimers() {
    helper::Timer().start();
    helper::Timer().addTimer("energy_auto_add", autoAddEnergyListener);
    helper::Timer().addTimer("skill_points_auto_add", updateSkillPoints);
    helper::Timer().addTimer("vitality_auto_add", autoAddVitalityListener);
}

// This is asked anew at each check, so a card that starts or expires changes the pace without
// restarting the timers.
int getSkillPointCd() {
    return getMonthlyCardLevel() != 0 ? SKILL_POINT_SECONDS_WITH_CARD
                                      : tables::_defaultconfig().config.skill_points_regain_gap;
}
