#pragma once

#include <string_view>

inline constexpr int TREASURE_MAP_FRAGMENTS = 9;

// Fragment i, from 1 to 9, is the flag at 9 - i from the text's right end.
bool isFragmentOwned(std::string_view bits, int fragment);

// "cangbaosuipian": the nine fragments of the board's treasure map, and their exchange. With the effect it
// highlights the fragment just found, and celebrates the ninth.
void openFragmentsPanel(bool withEffect);
void closeFragmentsPanel();
