#pragma once

#include <string_view>
#include <vector>

namespace routes::retired {

// Opens the catalogue of the screens and widgets that nothing else in the game opens.
void showCatalogue();
// Opens the catalogue's entry of that name, or the catalogue itself for "catalogue"; false when it has none.
bool openEntry(std::string_view name);
// The entries' names, in catalogue order.
std::vector<std::string_view> entryNames();

}  // namespace routes::retired
