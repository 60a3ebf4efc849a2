#include "support/fresh_state.h"

// Each is defined beside its area's tests, with the helpers of "tables/references.h".
void checkActivityReferences();
void checkHeroReferences();
void checkItemReferences();

namespace {

constexpr std::pair<const char*, void (*)()> AREAS[] = {
    {"activities", checkActivityReferences},
    {"heroes", checkHeroReferences},
    {"items", checkItemReferences},
};

using SampleWorld = WithTables;

TEST_F(SampleWorld, EverythingThatATableNamesExists) {
    for (const auto& [name, check] : AREAS) {
        SCOPED_TRACE(name);
        check();
    }
}

}  // namespace
