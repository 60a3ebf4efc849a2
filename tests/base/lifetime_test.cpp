#include <map>

#include "base/error.h"
#include "base/found.h"
#include "base/state.h"
#include "base/weak.h"
#include "support/fresh_state.h"

namespace {

using testing::HasSubstr;
using Lifetimes = FreshState;

struct Thing : Tracked {
    using Tracked::markReleased;
    int value = 7;
};

template <Scope lasting>
struct Counter {
    static constexpr Scope scope = lasting;
    int count = 0;
};

TEST_F(Lifetimes, AHandleTestsFalseOnceReleasedAndThrowsOnceFreed) {
    auto thing = std::make_unique<Thing>();
    const Weak<Thing> handle = thing.get();
    EXPECT_TRUE(handle);
    thing->markReleased();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle->value, 7);
    thing.reset();
    EXPECT_THAT(errorOf([&] { handle->value = 1; }), HasSubstr("Thing was used after it was removed"));
}

TEST_F(Lifetimes, ReadingAMissedLookupNamesTheKey) {
    const std::map<int, ItemTriple> rows{{4, {1, 2, 3}}};
    EXPECT_EQ(lookup(rows, 4)->amount, 3);
    EXPECT_EQ(errorOf([&] { *lookup(rows, 5); }), "there is no ItemTriple under the key 5");
}

TEST_F(Lifetimes, ARestartSparesLongerScopesAndCallersFurtherUp) {
    int& held = state<Counter<Scope::Player>>().count = 1;
    state<Counter<Scope::Run>>().count = 2;
    restartState(Scope::Player);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(state<Counter<Scope::Player>>().count, 0);
    EXPECT_EQ(state<Counter<Scope::Run>>().count, 2);
}

TEST_F(Lifetimes, AGuardHandsTheErrorToTheHookWithItsStack) {
    std::string report;
    setErrorHook([&](const std::exception& error) {
        report = error.what() + stackTraceOf(error);
        fail("the hook fails too");
    });
    EXPECT_FALSE(guarded([] { fail("row {}", 3); }));
    EXPECT_THAT(report, testing::AllOf(testing::StartsWith("row 3"), HasSubstr("lifetime_test.cpp")));
}

}  // namespace
