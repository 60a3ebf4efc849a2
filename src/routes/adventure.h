#pragma once

#include <string>

namespace routes::adventure {

void closeEventPanel(const std::string& registryName);

}  // namespace routes::adventure
