#include <ostream>
#include <string_view>

#include "base/server_time.h"
#include "driver/account_check.h"
#include "driver/errands.h"
#include "localserver/session.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/pay_state.h"
#include "protocol/commands.h"
#include "protocol/jump_ids.h"
#include "protocol/session.h"
#include "routes/city.h"
#include "support/game_test.h"
#include "tables/stores.h"
#include "widgets/purchases.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// A request sent twice: a slow answer lets the wait panel lapse, and the player taps again before it comes. The first
// answer then runs the callbacks of both requests, and the second answer none.
struct TwiceSent {
    std::string_view name;
    std::string_view way;            // steps from the city, as an errand's
    std::string_view first, second;  // steps that each send the request
    Command command;
    void (*lend)(ServerControl&) = nullptr;  // before the way
    double hoursAway = 0;                    // before the way
};

void PrintTo(const TwiceSent& sent, std::ostream* out) { *out << sent.name; }

class SharedAnswers : public GameTest {
protected:
    SharedAnswers() { game.login(); }

    std::string runSteps(std::string_view steps) { return runErrand(game, {.screen = "", .steps = steps}); }

    // Each answer changes the account once, on the client as on the server, whatever its callbacks do.
    void expectEachAnswerCountedOnce(const TwiceSent& sent) {
        server.forgetRequests();
        server.holdReplies(sent.command);
        ASSERT_EQ(runSteps(sent.first), "");
        game.wait(DEFAULT_WAIT_SECONDS + 1);
        ASSERT_EQ(runSteps(sent.second), "");
        EXPECT_THAT(server.sent(sent.command), SizeIs(2));
        server.release();
        game.wait(2);
        EXPECT_THAT(differencesFromServer(server), IsEmpty());
    }
};

class TwiceSentFromTheCity : public SharedAnswers, public testing::WithParamInterface<TwiceSent> {};

// Enough of the first recipe's material for one synthesis, on both sides: the server refuses the second.
void lendOneSynthesis(ServerControl& server) {
    const ItemTriple material = getPlantCombineList().begin()->second.consume;
    server.edit([&](localserver::Session& s) { s.grant(material); });
    addPropNumber(material);
}

#define HOME_GUIDE "?tap button_right; ?tap button_right; ?tap ok"

constexpr TwiceSent FROM_THE_CITY[]{
    {"SwapAtAFriendsBooth", "tap home; tap market; " HOME_GUIDE "; tap qiwuExcBtn; tap booth_1.exchangeBtn",
     "tap offerList.exchangeBtn", "tap offerList.exchangeBtn", BUY_SWAP_MARKET_ITEM},
    {"CurioPutUpInTheBooth", "tap home; tap market; " HOME_GUIDE "; tap myboothBtn; tap slot_2.shagnjia",
     "tap curio_13001.putIn", "tap curio_13001.putIn", ADD_SWAP_MARKET_ITEM},
    {"CurioTakenDownFromTheBooth", "tap home; tap market; " HOME_GUIDE "; tap myboothBtn", "tap slot_1.chexia",
     "tap slot_1.chexia", REMOVE_SWAP_MARKET_ITEM},
    {"CurioSetDelivered", "tap home; tap market; " HOME_GUIDE, "tap set_1.jiaofuBtn", "tap set_1.jiaofuBtn",
     HOME_EXCHANGE},
    // The flowers planted at the start are ready an hour later; the coins that the other plot grows are gold, which
    // the answers' base block counts.
    {"GardenHarvested", "tap home; tap farm; " HOME_GUIDE, "tap Panel_2.talk", "tap gain", GET_HOME_FARM_HARVEST,
     nullptr, 2},
    {"GardenPlantsCombined", "tap home; tap farm; " HOME_GUIDE "; tap combine_btn", "tap combine", "tap combine",
     SHOP_ITEM, lendOneSynthesis},
    {"FurnitureMade", "tap home; tap workshop; " HOME_GUIDE, "tap card_1.make", "tap card_2.make",
     HOME_FURNITURE_CREATE},
    {"VisitsRewardClaimed", "tap home; tap visitbonus", "tap getAwardBtn", "tap getAwardBtn", HOME_VISITED_GET_AWARD},
    // A callback that gives the prize of its own egg.
    {"GoldenEggsBroken", "tap btn_egg", "tap egg_0.m_PlEgg; tap Button_3", "tap egg_1.m_PlEgg; tap Button_3",
     BREAK_GOLD_EGG},
};

#undef HOME_GUIDE

TEST_P(TwiceSentFromTheCity, EachAnswerIsCountedOnce) {
    if (GetParam().lend) GetParam().lend(server);
    if (GetParam().hoursAway > 0) passTime(GetParam().hoursAway * SECONDS_PER_HOUR);
    ASSERT_EQ(runSteps(GetParam().way), "");
    expectEachAnswerCountedOnce(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Features, TwiceSentFromTheCity, testing::ValuesIn(FROM_THE_CITY),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedAnswers, TheFirstDepositsBonusClaimedTwiceIsCountedOnce) {
    checkSdkBuy(2);
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(1);
    ASSERT_EQ(getFirstPayState(), FirstPayState::FirstBonusWaiting);
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    game.wait(0.5);
    game.tap("btn_shouchong");
    expectEachAnswerCountedOnce({.first = "tap btn_get", .second = "tap btn_get", .command = GET_FRIST_DEPOSIT_BONUS});
}

// An undo waits for its own request's answer: the answer to another request of the command says nothing of whether
// this one was refused.
TEST_F(SharedAnswers, AnErrorCallbackWaitsForItsOwnRequestsAnswer) {
    std::vector<ResponseCode> first, second;
    server.holdReplies(SYNC_SERVER_TIMESTAMP);
    sendMessage(SyncServerTimestamp{}, {.onError = [&](ResponseCode code) { first.push_back(code); }});
    server.refuseNext(SYNC_SERVER_TIMESTAMP, INTERN_ERROR);
    sendMessage(SyncServerTimestamp{}, {.onError = [&](ResponseCode code) { second.push_back(code); }});
    server.release();
    game.wait(1);
    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(second, testing::ElementsAre(INTERN_ERROR));
}

}  // namespace
