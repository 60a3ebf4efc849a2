#pragma once

#include <cstdint>
#include <functional>

class Widget;

// Holding the widget shows the amulet's tip until it is released; a short tap calls back instead.
void showAmuletTip(Widget* widget, std::int64_t uniqueId, std::function<void(std::int64_t uniqueId)> onTap = {});
