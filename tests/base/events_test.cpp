/*
 * Checks the event bus on its own and then the names that the game passes over it. The first tests
 * build a local bus and follow which listeners a dispatch reaches as owners end, listeners are
 * removed and a dispatch is stopped. The last one compares the set of raised names with the set of
 * heard ones; what only one side knows must be listed, with a reason, in one of the two tables.
 */
#include "base/events.h"

#include <iterator>
#include <map>
#include <set>

#include "support/fresh_state.h"

using Events = FreshState;

TEST_F(Events, AListenerHearsItsNameInAnyCaseUntilItsOwnerEnds) {
    helper::EventBus bus;
    std::vector<int> heard;
    auto owner = std::make_unique<Tracked>();
    bus.addEventListener(owner.get(), "hero_changed", [&](const helper::Event& event) { heard.push_back(event.id); });
    bus.dispatchEvent({.name = "Hero_Changed", .id = 7});
    // The listener is not removed by hand: the end of its owner alone keeps the second event, 8,
    // from being heard.
    owner.reset();
    bus.dispatchEvent({.name = "hero_changed", .id = 8});
    EXPECT_THAT(heard, testing::ElementsAre(7));
    EXPECT_FALSE(bus.hasEventListener("hero_changed"));
    EXPECT_EQ(errorOf([&] { bus.addEventListener(nullptr, "", [] {}); }),
              "Event:addEventListener() - invalid eventName");
}

// Listeners are numbered from 1 in the order they were added. In the first dispatch a removes
// itself and b, which is then skipped though the dispatch is already under way, and c stops it
// before d. The second dispatch finds c first, which gives "acc".
TEST_F(Events, ListenersMayRemoveEachOtherAndStopTheDispatch) {
    helper::EventBus bus;
    std::string calls;
    bus.addEventListener(nullptr, "e", [&] {
        bus.removeEventListener(1);
        bus.removeEventListener(2);
        calls += "a";
    });
    bus.addEventListener(nullptr, "e", [&] { calls += "b"; });
    bus.addEventListener(nullptr, "e", [&](const helper::Event& event) {
        calls += "c";
        event.stop();
    });
    bus.addEventListener(nullptr, "e", [&] { calls += "d"; });
    bus.dispatchEvent("e");
    bus.dispatchEvent("e");
    EXPECT_EQ(calls, "acc");
}

// The events that the game raises and nothing hears, or hears and nothing raises, each with what it waits for. A name
// that turns up here by a typo fails this test; one that is waited for leaves the list with the feature that comes.
const std::map<std::string, std::string, std::less<>> RAISED_UNHEARD = {
    {"avata_changed", "no screen follows the avatar by it"},
    {"awakestore_changed", "no screen shows the awakening currency"},
    {"evil_brand_changed", "no screen shows the brand tokens"},
    {"friend_love_changed", "no screen shows the friendship points"},
    {"hufu_changed", "no screen shows the tally badges"},
    {"pay_goods_count_set", "the recharge page lists no products, so no cell shows their counts"},
    {"sweep_token_changed", "no screen shows the sweep tokens"},
};
// Being empty, this demands that whatever is heard is also raised.
const std::map<std::string, std::string, std::less<>> HEARD_UNRAISED = {};

std::set<std::string, std::less<>> keysOf(const std::map<std::string, std::string, std::less<>>& table) {
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, reason] : table) keys.insert(key);
    return keys;
}

std::set<std::string, std::less<>> except(const std::set<std::string, std::less<>>& names,
                                          const std::set<std::string, std::less<>>& others) {
    std::set<std::string, std::less<>> rest;
    // set_difference needs both ranges sorted by the same order, which two sets with the same
    // comparison give.
    std::ranges::set_difference(names, others, std::inserter(rest, rest.end()));
    return rest;
}

TEST(GameEvents, EveryEventRaisedIsHeardSaveThoseThatWaitForAFeature) {
    const auto& raised = helper::raisedEvents();
    const auto& heard = helper::heardEvents();
    // Equality works both ways: an unlisted name fails, and so does a listed one that has since
    // found a listener.
    EXPECT_EQ(except(raised, heard), keysOf(RAISED_UNHEARD));
    EXPECT_EQ(except(heard, raised), keysOf(HEARD_UNRAISED));
    // Two known names show that both sets were filled; an empty heard set would pass the
    // comparison with the empty table.
    EXPECT_TRUE(raised.contains("gold_changed") && heard.contains("hero_level_changed"));

    // The bus ignores case, so two names that differ in it only would be one event.
    std::set<std::string> upperCased;
    for (const auto& names : {raised, heard}) {
        for (std::string name : names) {
            // The characters go in as unsigned because toupper is undefined for negative values.
            std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
            upperCased.insert(name);
        }
    }
    std::set<std::string, std::less<>> all = raised;
    all.insert(heard.begin(), heard.end());
    // Names such as "a_b" and "A_b" would count twice in all but once in upperCased, so equal
    // sizes mean that no two names differ by case alone.
    EXPECT_EQ(upperCased.size(), all.size());
}
