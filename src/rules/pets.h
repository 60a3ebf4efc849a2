#pragma once

#include <string>

// What follows the name of a pet's specialty; empty for an unknown attribute code.
std::string getSpecialText(int code, double percent, bool noColor = false);

namespace rules {
// The tutorial's step that hatches the first egg.
void _guideEggCallback();
}  // namespace rules
