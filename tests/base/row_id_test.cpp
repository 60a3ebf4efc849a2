/*
 * Checks that a typed row id prints like a plain integer and that a failed lookup says what kind
 * of row was sought.
 */
#include <array>
#include <map>

#include "base/found.h"
#include "base/row_id.h"
#include "support/fresh_state.h"

namespace {

using RowIds = FreshState;

struct FlowerRows {
    static constexpr const char* name = "flower";
};
using FlowerId = RowId<FlowerRows>;

TEST_F(RowIds, PrintAsTheIntegerWithItsFormatSpecs) {
    const FlowerId id = 42;
    EXPECT_EQ(fmt::format("{} {:05} {:>4}| {:x}", id, id, id, id), "42 00042   42| 2a");
    EXPECT_EQ(fmt::format("{}", RowId<FlowerRows, Zero::IsNone>{}), "0");
}

// The error names the kind of row as a word, and the key that missed.
TEST_F(RowIds, AMissingRowIsNamedByItsKind) {
    const std::array<FlowerId, 2> slots{3, 4};
    // The 3 is a position past the two slots, although an id 3 is among them; the word "flower"
    // comes from the name in FlowerRows.
    EXPECT_EQ(errorOf([&] { *atPosition(slots, 3); }), "there is no flower under the key 3");
    const std::map<FlowerId, int> petals{{FlowerId(7), 5}};
    // Here the message names the mapped type, int, and not the kind of the key.
    EXPECT_EQ(errorOf([&] { *lookup(petals, FlowerId(8)); }), "there is no int under the key 8");
}

}  // namespace
