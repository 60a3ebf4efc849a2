#include "base/events.h"

#include "support/fresh_state.h"

using Events = FreshState;

TEST_F(Events, AListenerHearsItsNameInAnyCaseUntilItsOwnerEnds) {
    helper::EventBus bus;
    std::vector<int> heard;
    auto owner = std::make_unique<Tracked>();
    bus.addEventListener(owner.get(), "hero_changed", [&](const helper::Event& event) { heard.push_back(event.id); });
    bus.dispatchEvent({.name = "Hero_Changed", .id = 7});
    owner.reset();
    bus.dispatchEvent({.name = "hero_changed", .id = 8});
    EXPECT_THAT(heard, testing::ElementsAre(7));
    EXPECT_FALSE(bus.hasEventListener("hero_changed"));
    EXPECT_EQ(errorOf([&] { bus.addEventListener(nullptr, "", [] {}); }),
              "Event:addEventListener() - invalid eventName");
}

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
