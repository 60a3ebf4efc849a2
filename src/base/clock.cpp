/*
 * Tells the time from a replaceable clock held in process-wide state; the whole seconds are
 * floored from the precise reading, so a replacement changes both.
 */
#include "base/clock.h"

#include <chrono>

#include "base/number.h"
#include "base/state.h"

namespace {

double systemTime() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct DeviceClock {
    static constexpr Scope scope = Scope::Process;
    std::function<double()> now = systemTime;
};

}  // namespace

void setDeviceClock(std::function<double()> clock) { state<DeviceClock>().now = std::move(clock); }
double preciseDeviceTime() { return state<DeviceClock>().now(); }
std::int64_t deviceTime() { return floorToInteger(preciseDeviceTime()); }
