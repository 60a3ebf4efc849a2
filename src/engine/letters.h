#pragma once

#include <string_view>

// The word begins with a capital letter, plain or with the marks that Vietnamese sets on it.
bool startsWithCapital(std::string_view word);
