#pragma once

#include <cstdint>
#include <functional>

// The device's clock, in seconds since 1970. It is the system's unless the driver puts its virtual one in.
void setDeviceClock(std::function<double()> clock);
double preciseDeviceTime();
std::int64_t deviceTime();
