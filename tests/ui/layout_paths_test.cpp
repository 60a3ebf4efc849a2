#include "ui/layout_paths.h"

#include <algorithm>
#include <set>

#include "base/files.h"
#include "support/layout_test.h"

namespace {

using LayoutPaths = LayoutTest;

// The keys whose screens are still to come. Building a screen adds its layout at the key's path and its key leaves
// here.
const std::set<std::string_view> awaitingTheirScreen = {
    "bag_layer_json_res",
    "box_layer_json_res",
    "set_password_layer",
};

bool hasFile(const common::res::Entry& entry) { return findResource(std::string(entry.path) + ".xml").has_value(); }

TEST_F(LayoutPaths, EveryKeyNamesALayoutThatLoadsOrWaitsForItsScreen) {
    check_language();
    for (const common::res::Entry& entry : common::res::entries) {
        if (awaitingTheirScreen.contains(entry.key)) {
            EXPECT_FALSE(hasFile(entry)) << entry.key << " has its layout now: take it off the list of those awaited";
            continue;
        }
        ASSERT_TRUE(hasFile(entry)) << entry.key << " names " << entry.path << ", which has no layout";
        EXPECT_EQ(errorOf([&] { readLayoutFile(entry.path); }), "") << entry.key;
    }
    for (const std::string_view key : awaitingTheirScreen) {
        EXPECT_TRUE(std::ranges::any_of(common::res::entries, [&](const auto& entry) { return entry.key == key; }))
            << key;
    }
}

}  // namespace
