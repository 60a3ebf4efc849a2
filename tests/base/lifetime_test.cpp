/*
 * Checks how long objects and shared state live and what is reported when they are used wrongly.
 * Weak handles and lookups are made to fail on purpose, and their messages are read through
 * errorOf. State is fetched by type with state, where the type's scope decides which restart
 * replaces it. The last test follows an error from guarded into the error hook.
 */
#include <atomic>
#include <map>
#include <thread>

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

// Each scope makes a type of its own, so the counters for Player and Run are separate states.
template <Scope lasting>
struct Counter {
    static constexpr Scope scope = lasting;
    int count = 0;
};

struct FirstUsedAtOnce {
    static constexpr Scope scope = Scope::Process;
    inline static std::atomic<int> alive = 0;
    FirstUsedAtOnce() {
        ++alive;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // so that the other threads come meanwhile
    }
    FirstUsedAtOnce(const FirstUsedAtOnce&) = delete;
    ~FirstUsedAtOnce() { --alive; }
};

TEST_F(Lifetimes, AHandleTestsFalseOnceReleasedAndThrowsOnceFreed) {
    auto thing = std::make_unique<Thing>();
    const Weak<Thing> handle = thing.get();
    EXPECT_TRUE(handle);
    thing->markReleased();
    EXPECT_FALSE(handle);
    // Released is not yet freed: the handle tests false, but the object can still be read until
    // its owner lets go.
    EXPECT_EQ(handle->value, 7);
    thing.reset();
    EXPECT_THAT(errorOf([&] { handle->value = 1; }), HasSubstr("Thing was used after it was removed"));
}

TEST_F(Lifetimes, ReadingAMissedLookupNamesTheKey) {
    const std::map<int, ItemTriple> rows{{4, {1, 2, 3}}};
    EXPECT_EQ(lookup(rows, 4)->amount, 3);
    // The miss itself does not throw; reading through the result does.
    EXPECT_EQ(errorOf([&] { *lookup(rows, 5); }), "there is no ItemTriple under the key 5");
}

TEST_F(Lifetimes, ARestartSparesLongerScopesAndCallersFurtherUp) {
    int& held = state<Counter<Scope::Player>>().count = 1;
    state<Counter<Scope::Run>>().count = 2;
    restartState(Scope::Player);
    // The reference taken before the restart still reads the old instance, while a new call to
    // state gets a fresh one with 0.
    EXPECT_EQ(held, 1);
    EXPECT_EQ(state<Counter<Scope::Player>>().count, 0);
    EXPECT_EQ(state<Counter<Scope::Run>>().count, 2);
}

// Threads that use a state for the first time at once, as the table readers do with the resource folders, all get the
// instance that was kept first; those made meanwhile are freed.
TEST_F(Lifetimes, ThreadsThatFirstUseAStateAtOnceShareOneInstance) {
    constexpr int THREADS = 6;
    std::atomic<bool> go = false;
    std::array<const FirstUsedAtOnce*, THREADS> seen{};
    std::vector<std::jthread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = &state<FirstUsedAtOnce>();
        });
    }
    go = true;
    // Destroying a jthread joins it, so seen is complete and the surplus instances are gone before
    // both are checked.
    threads.clear();
    EXPECT_THAT(seen, testing::Each(&state<FirstUsedAtOnce>()));
    EXPECT_EQ(FirstUsedAtOnce::alive, 1);
}

TEST_F(Lifetimes, AGuardHandsTheErrorToTheHookWithItsStack) {
    std::string report;
    setErrorHook([&](const std::exception& error) {
        report = error.what() + stackTraceOf(error);
        // The hook throws after it has kept the report; guarded must still return false and let
        // nothing out.
        fail("the hook fails too");
    });
    EXPECT_FALSE(guarded([] { fail("row {}", 3); }));
    EXPECT_THAT(report, testing::AllOf(testing::StartsWith("row 3"), HasSubstr("lifetime_test.cpp")));
}

}  // namespace
