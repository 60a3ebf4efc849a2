#pragma once

#include <string_view>

// The layouts that screens ask for by key: `Screen(common::res::mail_layer_csb)`. A key that is not in
// layout_paths.inc does not compile, and tests/ui/layout_paths_test.cpp loads the layout of every key.
namespace common::res {

using Path = const char*;

#define LAYOUT(key, path) inline constexpr Path key = path;
#include "ui/layout_paths.inc"
#undef LAYOUT

struct Entry {
    std::string_view key;
    Path path;
};

// Every key and its path, in the order of the table.
inline constexpr Entry entries[] = {
#define LAYOUT(key, path) {#key, key},
#include "ui/layout_paths.inc"
#undef LAYOUT
};

}  // namespace common::res
