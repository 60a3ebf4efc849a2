/*
 * Plays the limited god draw from its button to its results, ranking, score boxes and rules tip.
 * The fixture logs in and looks up the open activity, whose id then selects the table rows and the
 * player's record. Where a test needs an exact score, rank or prize, it queues the server's reply
 * before the action that asks for it; otherwise the local server answers from its own state.
 */
#include "protocol/god_draw.h"
#include "base/bitmap.h"
#include "engine/widgets/list_view.h"
#include "features/lottery/god_draw_layer.h"
#include "features/lottery/god_draw_rewards.h"
#include "localserver/activity_records.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/activity.h"
#include "routes/lottery.h"
#include "support/game_test.h"
#include "support/rules_tip.h"
#include "tables/activity/catalogue.h"

namespace {

using testing::SizeIs;

class GodDraw : public GameTest {
protected:
    GodDraw() {
        game.login();
        // The id is 0 when no such activity is open, which the first test rules out before it goes
        // on.
        id = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    }

    static TimeLimitGodWillLayer* screen() { return TimeLimitGodWillLayer::find(); }
    static timelimitgodwill::GainPropLayer* result() { return getDialog<timelimitgodwill::GainPropLayer>(); }
    const ActivityCommodity& commodity() const { return getActivityTimeLimitGodWillInfoData(id); }

    void open() {
        game.tap("btn_timelimitgodwill");
        game.wait(0.5);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's next
        // lines still run.
        ASSERT_TRUE(screen());
    }

    int id = 0;
};

TEST_F(GodDraw, AFreeDrawThenTenAddTheirItemsOnceAndTheRankingRefreshes) {
    ASSERT_NE(id, 0);
    open();
    EXPECT_EQ(game.textOf("bottom.one_price.price"), "Miễn phí");
    EXPECT_FALSE(game.textOf("middle.my_rank").empty());
    game.look("god_draw/screen");
    EXPECT_EQ(game.textOf("rank_list.rank[0]"), "Thứ1:");

    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    // Opening the screen has already asked for the ranking; clearing the log leaves just the
    // request that follows the draw.
    server.forgetRequests();
    game.tap("bottom.btn_one");
    ASSERT_TRUE(result());
    EXPECT_THAT(server.sent<GetRankCountdownHero>(), SizeIs(1)) << "the draw's reply asks for the ranking again";
    EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds) << "the day's first draw is free";
    game.wait(1);
    // The figure stands one above the number of draws: 2 after a single draw, 11 after ten.
    EXPECT_EQ(result()->revealed(), 2);
    EXPECT_TRUE(game.sees("Button_8"));
    game.look("god_draw/one");
    game.tap("Button_9");
    EXPECT_FALSE(result());
    // With the free draw used up, the label changes from the word for free to the price of one
    // draw.
    EXPECT_EQ(game.textOf("bottom.one_price.price"), std::to_string(screen()->price(1)));

    // Fixes the prizes of the next draw: ten stacks of 3 make the 30 expected below, whatever the
    // server would have drawn.
    server.replyNext<GetActivityCountdownHero>({.items = ItemTriples(10, ItemTriple{2, 2000, 3})});
    const std::int64_t drinks = getPropNumber(2, 2000);
    game.tap("bottom.btn_ten");
    ASSERT_TRUE(result());
    // Checked before the wait for the reveal, so items added late, or a second time by the reply,
    // would show here.
    EXPECT_EQ(getPropNumber(2, 2000), drinks + 30) << "the reply adds the items, not the reveal";
    game.wait(4);
    EXPECT_EQ(result()->revealed(), 11);
    game.look("god_draw/ten");
    // Drops the ten-draw from the log, so that the size of 1 below counts the repeated draw alone.
    server.forgetRequests();
    // Held weakly: a new result may be made where the closed one was.
    const Weak<timelimitgodwill::GainPropLayer> first = weak(result());
    game.tap("Button_8");
    EXPECT_THAT(server.sent<GetActivityCountdownHero>(), SizeIs(1)) << "buying again draws once and closes";
    // The dialog counts as closed whether it has been destroyed already or has merely stopped
    // running.
    EXPECT_TRUE(!first || !first->isRunning());
}

// A role that has not drawn yet stands outside the ranking: rank 0 and no tier; his first draw puts him on it.
TEST_F(GodDraw, ARoleIsRankedFromHisFirstPoint) {
    // The score is cleared on the server before the screen opens, so the ranking it asks for is
    // built without any points.
    server.edit([this](localserver::Session& s) { s.data<localserver::ActivityBook>().row(id).progress = 0; });
    open();
    const std::string me = qxdata::Base().getNick();
    // Fetched afresh at each call, because the draw refreshes the ranking and rows kept from
    // before could be stale.
    const auto rows = [&] { return game.find<ListView>("middle.rank_list")->getItems(); };
    const auto listed = [&] {
        // Counts the rows bearing the player's own name: 0 before the first draw and 1 after it,
        // so a double entry fails too.
        return std::ranges::count_if(
            rows(), [&](Node* row) { return static_cast<Widget*>(row)->textAt("name")->getString() == me; });
    };
    EXPECT_EQ(game.textOf("middle.my_rank"), "0");
    EXPECT_FALSE(game.sees("middle.own_tier"));
    // Without this the checks on the rows would pass on an empty list.
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(listed(), 0);
    // Nobody with a score of 0 may be listed, not just the player himself.
    for (Node* row : rows()) EXPECT_NE(static_cast<Widget*>(row)->textAt("score")->getString(), "0");
    game.look("god_draw/unranked");

    game.tap("bottom.btn_one");
    game.wait(1);
    game.tap("Button_9");
    EXPECT_NE(game.textOf("middle.my_rank"), "0");
    EXPECT_TRUE(game.sees("middle.own_tier"));
    EXPECT_EQ(listed(), 1);
}

TEST_F(GodDraw, TheDiscountAndTheScoreBarFollowTheirFormulas) {
    open();
    EXPECT_EQ(screen()->price(1), commodity().buy_item_num);
    const ActivityTiers& boxes = activity_desc_xml_data(id);
    // Half of the first box's score fills half of the first seventh of the bar: 100 * 0.5 / 7,
    // about 7.14 percent. The halving is done in integers, so an odd score falls slightly short,
    // which the tolerance of 0.01 must absorb.
    server.replyNext<GetRankCountdownHero>({.myRank = 5, .myScore = boxes[0].count / 2});
    // Both replies are queued before the screen opens, as its opening requests are what use them
    // up.
    server.replyNext<GetActiveInfo>({id, 0, "0", "0"});
    routes::lottery::openTimeLimitGodWill();
    game.wait(0.5);
    EXPECT_NEAR(screen()->at<LoadingBar>("bottom.score_bar")->getPercent(), 100 * 0.5 / 7, 0.01);
}

// The own tier's status reads in its two colours, and the ranks, the conditions and the ten-draw tip are joined
// without blanks.
TEST_F(GodDraw, TheOwnTierAndTheRankTextsReadAsTheGameWritesThem) {
    const std::vector<ActivityRankBand>& bands = getActivityTimeLimitGodWillRankRewardData(id);
    // A band that needs no points cannot be missed, so the first one with a real threshold is
    // taken; only there do both statuses exist.
    const auto band = std::ranges::find_if(bands, [](const ActivityRankBand& b) { return b.need_point > 0; });
    ASSERT_NE(band, bands.end());
    // The two cases lie on either side of the threshold: with 100 points needed, 100 reads as
    // reached and 99 as not reached.
    for (const auto& [score, status, colour] : {std::tuple{band->need_point, "[Đạt]", Color::rgb(0x3af558)},
                                                std::tuple{band->need_point - 1, "[Chưa đạt]", Color::rgb(0xff1b1b)}}) {
        // The rank is the band's own rank_max, which puts the player in that tier, so only the
        // score decides the status.
        server.replyNext<GetRankCountdownHero>({.myRank = band->rank_max,
                                                .myScore = score,
                                                .ranking = {GodDrawRankEntry{.rank = 0, .score = 9, .name = "A"}}});
        open();
        EXPECT_EQ(game.textOf("middle.own_tier.need"), std::to_string(band->need_point));
        const auto* shown = screen()->at<RichText>("middle.own_tier.status");
        EXPECT_EQ(shown->getString(), status);
        // A single run means the whole status, brackets included, has one colour.
        ASSERT_EQ(shown->getRuns().size(), 1);
        EXPECT_EQ(shown->getRuns()[0].color, colour);
        // The reply's rank 0 is shown as 1: ranks count from zero on the wire and from one on the
        // screen.
        EXPECT_EQ(game.textOf("rank_list.rank[0]"), "Thứ1:");
        game.look("god_draw/own_tier");
        // The screen has to go before the next round, which opens it again to fetch the second
        // queued reply.
        screen()->close();
        game.wait(0.5);
    }
    open();
    const auto& first = bands.front();
    // A band of one rank shows one number and a wider one both, rank_max first: 1 and 1 give
    // "Thứ1:", while a rank_max of 2 and a rank_min of 3 give "Thứ2~3:".
    const std::string rank = first.rank_max == first.rank_min
                                 ? "Thứ" + std::to_string(first.rank_max) + ":"
                                 : "Thứ" + std::to_string(first.rank_max) + "~" + std::to_string(first.rank_min) + ":";
    EXPECT_EQ(game.textOf("reward_list.rank[0]"), rank);
    EXPECT_EQ(game.textOf("reward_list.condition[0]"),
              first.need_point == 0 ? "Không giới hạn" : std::to_string(first.need_point) + "Điểm nhận");
    // The hero may not be found; the tip is then expected with nothing between its two halves.
    const auto god = qxdata::Heros().getHero(commodity().condition);
    EXPECT_EQ(game.textOf("bottom.ten_tip"), "Nhận Thần Tướng" + (god ? god->getName() : "") + "Hồn");
}

TEST_F(GodDraw, AScoreBoxIsClaimedFromItsScreenAndShowsOpen) {
    open();
    game.tap("bottom.box_2");
    auto* box = getDialog<timelimitgodwill::ShowBoxReward>();
    ASSERT_TRUE(box);
    game.look("god_draw/box");
    game.tap("panel.btn");
    game.wait(0.5);
    game.tap("m_PlBg");
    EXPECT_FALSE(getDialog<timelimitgodwill::ShowBoxReward>());
    const auto record = qxdata::Base().findActivityInfo(id);
    ASSERT_TRUE(record);
    // The bit has the same number as the box's button, 2, with no shift by one between them.
    EXPECT_TRUE(isTierSet(record->m_strActiveBitmap, 2));
    game.tap("god.btn_preview");
    EXPECT_TRUE(getDialog<timelimitgodwill::RewardView>());
    game.look("god_draw/preview");
}

// The rules button stands clear of the panels, and its tip opens under it, leaving it in view.
// Every place under the "?" cuts the ranking's title or the first reward's row: the rules stand across the middle,
// over whole rows of both lists, their button in view.
TEST_F(GodDraw, TheRulesCutNeitherTheListsTitlesNorTheirRows) {
    open();
    // Collects the names of the parts the tip cuts, so a failure prints which ones were hidden.
    const std::vector<std::string> cut = cutByTheRules(
        game, "btn_help",
        {"\"Bảng xếp hạng\"", "\"Thưởng xếp hạng\"", "right.reward_list.rank", "right.reward_list.condition",
         "middle.rank_list.rank", "god.btn_intro", "god.name_picture", "middle.time"},
        "god_draw/rules");
    EXPECT_THAT(cut, testing::IsEmpty());
}

}  // namespace
