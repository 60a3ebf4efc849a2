/*
 * Feeds the client replies that carry ids and checks which of them are refused because no table
 * has the row named. A refused reply must leave one error that tells where the bad id stood, and
 * must change nothing that the player holds. Most replies are pushed without a request, as JSON
 * text; the last test answers a real request instead, to see the balances and the waiting call as
 * well. The tests in between mark the limits of the check: ids that name no row, and a 0 that
 * means none.
 */
#include "net/row_checks.h"

#include "base/json.h"
#include "driver/account_check.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "protocol/codec.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "support/game_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Logs in first, because the cases need a player with pets and balances, and a client whose data
// already agrees with the server's.
class RowChecks : public GameTest {
protected:
    RowChecks() { game.login(); }
};

// Each kind of id: a reply that names a row that no table has is refused whole, by an error that names the message,
// the field and the value; the player's data stays the server's, and the screens that show such rows still draw.
TEST_F(RowChecks, AReplyThatNamesARowThatNoTableHasChangesNothing) {
    // A pet that the player owns is written into the replies about a pet's hero and a pet's item,
    // so that the other id is the only wrong one in them.
    const int pet = qxdata::Pet().getOwnPetsID().at(0);
    const int followed = qxdata::Pet().getFollowPet();
    // The error gives the path to the bad value from the outside in. Entries of a list are counted
    // from 1 and those of a map are named by their key: in the rewards [[8, 0, 5], [2, 987654, 1]]
    // the first passes and the second is reported as "rewards: [2]", while a stage keyed 987654 is
    // reported as "stages: [987654]".
    const struct {
        Command command;
        std::string reply;
        const char* error;
    } cases[] = {
        {UPGRADE_CARD_STAR, "[987654, 5, 0, 0]", "UPGRADE_CARD_STAR: cardId: there is no card 987654"},
        {COMBINE_CARD_SOUL, "[987654, 5]", "COMBINE_CARD_SOUL: cardId: there is no card 987654"},
        {UPGRADE_CARD_COLOR, "[10, 99]", "UPGRADE_CARD_COLOR: color: there is no colour 99"},
        {FAST_OPEN_WUSHEN, "[1, 5, 0, 1, [[2, 1], [987654, 1]]]",
         "FAST_OPEN_WUSHEN: gods: m_stWushenInfoList: [2]: m_iWushenID: there is no war god 987654"},
        {OPEN_WUSHEN, "[-3, 5, 0, 1, []]", "OPEN_WUSHEN: m_iInFightWushenID: there is no war god -3"},
        {SET_IN_FIGHT_WUSHEN, "[987654]", "SET_IN_FIGHT_WUSHEN: warGodId: there is no war god 987654"},
        {FIGHT_GUILD_COPY_RESULT, "[100, 0]", "FIGHT_GUILD_COPY_RESULT: level: there is no team level 0"},
        {SWEEP_LEVEL, "[0, 0, 0, 0, 999, 0, [], []]", "SWEEP_LEVEL: m_iTeamLevel: there is no team level 999"},
        {GET_ONLINE_BONUS, "[987654, []]", "GET_ONLINE_BONUS: giftsTaken: there is no gift 987654"},
        {DAILY_SIGN_INFO_NOTIFY, R"(["1", 1, 13])", "DAILY_SIGN_INFO_NOTIFY: m_iMonth: there is no sign-in month 13"},
        {BUY_COMMODITY, "[987654]", "BUY_COMMODITY: commodityId: there is no commodity 987654"},
        {GET_BUY_COMMODITY_INFO, R"([{"987654": [0, 0, 0]}])",
         "GET_BUY_COMMODITY_INFO: counters: [987654]: there is no commodity 987654"},
        {GET_TALENT_AWARD, R"([0, "1", [[8, 0, 5], [2, 987654, 1]]])",
         "GET_TALENT_AWARD: rewards: [2]: there is no item 987654 of type 2"},
        {BUY_COMMODITY, "[1, [5, 987654, 1], []]", "BUY_COMMODITY: bonus: there is no item 987654 of type 5"},
        {PET_FOLLOW, "[987654]", "PET_FOLLOW: petId: there is no pet 987654"},
        {NOTIFY_PET_UPDATE, fmt::format(R"([[{}, "Pet", 1, 0, 987654, 1, 0]])", pet),
         "NOTIFY_PET_UPDATE: pet: m_iHeroid: there is no card 987654"},
        {GET_LEVEL_INFO, R"([{"987654": [3, 0, 1, 0, 0, 0, 1, 1]}, "", "", "", ""])",
         "GET_LEVEL_INFO: stages: [987654]: there is no stage 987654"},
        {GET_PVP_LAST_DAY_RANK_LIST, R"([[["Lữ Bố", 10, 100, 987654, 1, 1, [], 1, 1, ""]], 0, 0, 0])",
         "GET_PVP_LAST_DAY_RANK_LIST: m_stUserInfoList: [1]: m_iLeaderCardID: there is no card 987654"},
        {NOTIFY_TEAM_INFO, R"([[1, 1, false, false, [[[1, 1, "Lữ Bố"], [987654, 1, 1, 1, 100, 1, 0], false]]], []])",
         "NOTIFY_TEAM_INFO: room: m_stPlayerVec: [1]: card: cardId: there is no card 987654"},
        {GET_USER_INFO, R"([[], [], [], {"987654": 1}])",
         "GET_USER_INFO: itemCounts: [987654]: there is no bag item 987654"},
        {GET_USER_INFO, R"([[], [], [], {}, {"987654": [987654]}])",
         "GET_USER_INFO: heroes: [987654]: there is no card 987654"},
        {GET_USER_INFO, R"([[], [], [], {}, {"10": [987654]}])",
         "GET_USER_INFO: heroes: [10]: m_iHeroCardID: there is no card 987654"},
        {USE_PET_ITEM, fmt::format("[987654, 0, {}]", pet), "USE_PET_ITEM: itemId: there is no pet item 987654"},
        {HONGBAOYU_GET_LIST_REQ, R"([[[1, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 987654]]])",
         "HONGBAOYU_GET_LIST_REQ: slots: [1]: item: there is no item 987654 of type 2"},
        {NOTIFY_FAIR_PVP_INFO, R"([[0, 0, "", [10, 987654], []]])",
         "NOTIFY_FAIR_PVP_INFO: run: allCard: [2]: there is no card 987654"},
        {NOTIFY_FAIR_PVP_INFO, R"([[0, 0, "", [], [10, 0, 987654]]])",
         "NOTIFY_FAIR_PVP_INFO: run: team: [3]: there is no card 987654"},
        {HULUWA_FIGHT_START, "[987654]", "HULUWA_FIGHT_START: levelId: there is no stage 987654"},
    };
    for (const auto& [command, reply, error] : cases) {
        SCOPED_TRACE(commandName(command));
        server.push(command, parseJson(reply, "reply"));
        game.wait(0.5);
        // Exactly one error is expected for each reply, so a reply that is refused and then
        // reported again further on would fail here.
        EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr(error)));
        // Compared after each reply rather than once at the end, so that a change which slipped
        // through is reported under the command that made it.
        EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    }
    // The followed pet was read before the loop, which includes a PET_FOLLOW reply naming pet
    // 987654; it must still be the one followed.
    EXPECT_EQ(qxdata::Pet().getFollowPet(), followed);
    for (const JumpType screen : {JUMP_TYPE_UPGRADE, JUMP_TYPE_WUSHEN_LAYER, JUMP_TYPE_CALL, JUMP_TYPE_PET_LIST,
                                  JUMP_TYPE_STORY, JUMP_TYPE_PACKAGE, JUMP_TYPE_FAIRVP, JUMP_TYPE_MAIN}) {
        game.jump(screen);
        // The errors are taken after each jump, so one that appears belongs to the screen whose
        // number is printed.
        EXPECT_THAT(game.takeErrors(), testing::IsEmpty()) << +screen;
    }
    game.look("row_checks/city");
}

// The id of a currency names no row, whatever it is, nor does a type that the game does not know.
TEST_F(RowChecks, OnlyTheItemsOfTypesWithTablesNameRows) {
    // The id 987654 is refused above for an item of type 2. Here it comes with the types 8, 99 and
    // 7 in one reply, and the absence of errors shows that it was not looked up for any of them.
    server.push(GET_TALENT_AWARD, parseJson(R"([0, "1", [[8, 987654, 5], [99, 987654, 1], [7, 987654, 1]]])", "reply"));
    game.wait(0.5);
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

// A war god of 0 stands for none where the server says none; elsewhere 0 names no war god.
TEST_F(RowChecks, ZeroIsNoneOnlyWhereTheFieldSaysSo) {
    // The first position is the war god in the fight, where 0 is accepted. Other values without a
    // row are not: the same field is refused above with -3.
    server.push(OPEN_WUSHEN, parseJson("[0, 5, 0, 1, []]", "reply"));
    game.wait(0.5);
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
    // Differs from the reply before only by the list entry [0, 1], so the error can come from
    // nothing else than the 0 in the list.
    server.push(OPEN_WUSHEN, parseJson("[0, 5, 0, 1, [[0, 1]]]", "reply"));
    game.wait(0.5);
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("m_iWushenID: there is no war god 0")));
}

// Refused before its base block is applied, and before a callback runs: the request that waits fails as for an
// unreadable reply, and the balances stay as they were.
TEST_F(RowChecks, ARefusedReplyLeavesTheBalancesAndFailsTheRequestThatWaits) {
    const std::int64_t gold = qxdata::Currency().getGold();
    // The body is written whole, with the base block as its first position. That block offers
    // 5,000 gold more than the player has, so a block applied before the ids are checked would
    // show in the balance at the end.
    const Value body = parseJson(fmt::format("[[{}, 0, 0, 0], 1, 5, 0, 1, [[987654, 1]]]", gold + 5'000), "reply");
    // Set before the request is sent, so that this body becomes its answer and a call is waiting
    // when the reply is refused.
    server.replyNextWithBody(GET_ALL_WUSHEN_INFO, bytesToHex(packValue(body)));
    bool taken = false;
    // Left empty until onError runs, which tells a call that failed from one that was never
    // settled.
    std::optional<ResponseCode> failure;
    sendMessage(GetAllWuShenInfo{}, [&taken](const GetAllWuShenRsp&) { taken = true; },
                {.onError = [&failure](ResponseCode code) { failure = code; }});
    game.wait(0.5);
    EXPECT_THAT(
        game.takeErrors(),
        ElementsAre(HasSubstr("GET_ALL_WUSHEN_INFO: m_stWushenInfoList: [1]: m_iWushenID: there is no war god")));
    EXPECT_FALSE(taken);
    // The call is settled as failed rather than left waiting, though the reply could be parsed and
    // only an id in it was wrong.
    EXPECT_EQ(failure, REPLY_UNREADABLE);
    EXPECT_EQ(qxdata::Currency().getGold(), gold);
}

}  // namespace
