/*
 * Runs the reference checks of all the areas in one test, over the sample tables that the fixture
 * loads. The checks are plain functions, linked in from the tests of their areas.
 */
#include "support/fresh_state.h"

// Each is defined beside its area's tests, with the helpers of "tables/references.h".
void checkActivityReferences();
void checkHeroReferences();
void checkPvpReferences();
void checkAdventureReferences();
void checkHomesteadReferences();
void checkGuildAndFriendReferences();
void checkItemReferences();
void checkStageReferences();
void checkStoreAndPayReferences();
void checkTaskAndProfileReferences();

namespace {

// A new area needs its declaration above and a row here; without the row its check is not run. The
// name appears in the trace of a failure.
constexpr std::pair<const char*, void (*)()> AREAS[] = {
    {"activities", checkActivityReferences},
    {"heroes", checkHeroReferences},
    {"pvp", checkPvpReferences},
    {"adventure", checkAdventureReferences},
    {"homestead", checkHomesteadReferences},
    {"guild and friends", checkGuildAndFriendReferences},
    {"items", checkItemReferences},
    {"stages", checkStageReferences},
    {"stores and pay", checkStoreAndPayReferences},
    {"tasks and profile", checkTaskAndProfileReferences},
};

using SampleWorld = WithTables;

TEST_F(SampleWorld, EverythingThatATableNamesExists) {
    for (const auto& [name, check] : AREAS) {
        SCOPED_TRACE(name);
        check();
    }
}

}  // namespace
