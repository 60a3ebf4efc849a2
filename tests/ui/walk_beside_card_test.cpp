#include <gtest/gtest.h>

#include "ui/walk_beside_card.h"

namespace {

struct Case {
    const char* what;
    Rect card;
    std::vector<double> at;
    std::vector<Stretch> walks;
};

// A walk from 100 to 680 of figures 80 points to either side of their places: they turn 86 points before the card.
TEST(WalkBesideCard, TheSidesShareTheWalkersOutByTheirLengthsInTheOrderInWhichTheyStand) {
    const Stretch whole{100, 680};
    const std::vector<Case> cases{
        {"both sides, too short to pace: rows that stand along them",
         {400, 0, 100, 50},
         {150, 300, 450, 600, 650},
         {{100, 100}, {207, 207}, {314, 314}, {586, 586}, {680, 680}}},
        {"one side, long enough for a stretch each, dealt from the left",
         {560, 0, 140, 50},
         {400, 120},
         {{287, 474}, {100, 287}}},
        {"a lone walker walks all of his side", {400, 0, 100, 50}, {500}, {{100, 314}}},
        {"the sides too short: the whole walk", {150, 0, 500, 50}, {200, 600}, {whole, whole}},
    };
    for (const Case& each : cases) {
        const std::vector<Stretch> walks = stretchesBesideCard(whole, each.card, each.at, 80);
        ASSERT_EQ(walks.size(), each.walks.size()) << each.what;
        for (std::size_t i = 0; i < walks.size(); ++i) {
            EXPECT_NEAR(walks[i].from, each.walks[i].from, 0.5) << each.what << ", walker " << i;
            EXPECT_NEAR(walks[i].to, each.walks[i].to, 0.5) << each.what << ", walker " << i;
        }
    }
}

}  // namespace
