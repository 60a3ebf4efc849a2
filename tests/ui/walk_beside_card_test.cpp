#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/walk_beside_card.h"

namespace {

struct Case {
    const char* what;
    Rect card;
    std::vector<double> at;
    std::optional<std::vector<Stretch>> walks;  // none where the card leaves no way beside it
};
using Walks = std::vector<Stretch>;

// A walk from 100 to 680 of figures 80 points to either side of their places: they turn 86 points before the card.
TEST(WalkBesideCard, TheSidesShareTheWalkersOutByTheirLengthsInTheOrderInWhichTheyStand) {
    const Stretch whole{100, 680};
    const std::vector<Case> cases{
        {"both sides, too short to pace: rows that stand along them",
         {400, 0, 100, 50},
         {150, 300, 450, 600, 650},
         Walks{{100, 100}, {207, 207}, {314, 314}, {586, 586}, {680, 680}}},
        {"one side, long enough for a stretch each, dealt from the left",
         {560, 0, 140, 50},
         {400, 120},
         Walks{{287, 474}, {100, 287}}},
        {"a lone walker walks all of his side", {400, 0, 100, 50}, {500}, Walks{{100, 314}}},
        {"a lone walker on a side too short to walk waits by the card", {250, 0, 400, 50}, {120}, Walks{{164, 164}}},
        {"the sides too short: no way beside it", {150, 0, 500, 50}, {200, 600}, std::nullopt},
    };
    // 214 points on the left and 94 on the right hold three and two 90 points apart, but three and one 100 apart.
    const std::vector<double> five{150, 300, 450, 600, 650};
    EXPECT_TRUE(stretchesBesideCard(whole, {400, 0, 100, 50}, five, 80, 90));
    EXPECT_FALSE(stretchesBesideCard(whole, {400, 0, 100, 50}, five, 80, 100));
    // Two who pace one side keep as far apart as they are held, where each turns at the end that faces the other.
    EXPECT_EQ(stretchesBesideCard(whole, {560, 0, 140, 50}, {400, 120}, 80, 100), (Walks{{337, 474}, {100, 237}}));
    // A card that its placing moves a few points to and fro is the same card to those beside it; one that moves on is
    // not.
    EXPECT_TRUE(nearlyTheSameCard(Rect{248, 81, 280, 112}, Rect{256, 81, 280, 112}));
    EXPECT_FALSE(nearlyTheSameCard(Rect{248, 81, 280, 112}, Rect{274, 81, 280, 112}));
    EXPECT_FALSE(nearlyTheSameCard(Rect{248, 81, 280, 112}, std::nullopt));
    // A pet takes no share of its own: it keeps to the hero nearest it, who share the side as two.
    const auto withPet = stretchesBesideCard(whole, {560, 0, 140, 50}, {400, 390, 120}, 80, 0, {false, true, false});
    ASSERT_TRUE(withPet);
    EXPECT_EQ(*withPet, (Walks{{287, 474}, {287, 474}, {100, 287}}));
    for (const Case& each : cases) {
        const std::optional<std::vector<Stretch>> walks = stretchesBesideCard(whole, each.card, each.at, 80);
        ASSERT_EQ(walks.has_value(), each.walks.has_value()) << each.what;
        if (!walks) continue;
        ASSERT_EQ(walks->size(), each.walks->size()) << each.what;
        for (std::size_t i = 0; i < walks->size(); ++i) {
            EXPECT_NEAR((*walks)[i].from, (*each.walks)[i].from, 0.5) << each.what << ", walker " << i;
            EXPECT_NEAR((*walks)[i].to, (*each.walks)[i].to, 0.5) << each.what << ", walker " << i;
        }
    }
}

}  // namespace
