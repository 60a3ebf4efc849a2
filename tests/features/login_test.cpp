/*
 * Drives the game from the start scene into the city and out again against the local server, then
 * covers role creation and the bridges to the platform. The tests steer the server first (refuse,
 * hold, delay or replace a reply), act through taps or game calls, and then read the road's step,
 * the requests sent and the player's stores. Much of the file turns on whose answer a late reply
 * is, so the order of sending, leaving and releasing is what those tests are about. Waits let
 * replies and pushes arrive before anything is compared.
 */
#include "localserver/login.h"
#include "base/server_time.h"
#include "base/text.h"
#include "base/utf8.h"
#include "desktop/login_road.h"
#include "desktop/options.h"
#include "desktop/sdk_stand_ins.h"
#include "engine/director.h"
#include "engine/sound.h"
#include "engine/widgets/edit_box.h"
#include "features/login/entry_points.h"
#include "features/login/mivo_sdk.h"
#include "features/login/orlanu_sdk.h"
#include "host/common_sdk.h"
#include "host/device_store.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "localserver/server.h"
#include "net/reconnect.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/models/pay_model.h"
#include "protocol/account.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "routes/login.h"
#include "support/game_test.h"
#include "ui/platform_sdk_mgr.h"
#include "widgets/purchases.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Step = LoginRoad::Step;

// Starts the game with a chosen account and platform. The other fixtures below derive from it and
// differ mainly in those two values.
class Login : public GameTest {
protected:
    explicit Login(const std::string& account = "stocked", const std::string& platform = "linux")
        : GameTest(optionsOn(account, platform)) {}

    // Static because it runs while the base class is still being constructed, when no member of
    // this object may be used yet.
    static LaunchOptions optionsOn(const std::string& account, const std::string& platform) {
        LaunchOptions options = optionsFor(account);
        options.platform = platform;
        return options;
    }

    // Those of `wanted` that were sent, in the order of sending.
    std::vector<Command> sentOf(const std::vector<Command>& wanted) const {
        // Keeps repeats as well as order, so comparing the result with a list also fails when a
        // wanted command was sent twice; commands outside the list may lie between them unnoticed.
        std::vector<Command> sent;
        for (const auto& request : server.requests()) {
            if (std::ranges::count(wanted, request.command) > 0) sent.push_back(request.command);
        }
        return sent;
    }

    // The array is JSON text and its elements are read by position. The wait lets the game handle
    // the push before the caller looks at its effect.
    void push(Command command, std::string_view array) {
        server.push(command, json(array));
        game.wait(0.5);
    }
};

TEST_F(Login, TakesTheVeteranIntoTheGameWithEveryFollowUpAnswered) {
    game.look("login/start");
    // Must be set before the login for the game to take over the shifted clock. Three hours is
    // 10800 seconds, and the check below allows 2 seconds either way.
    server.local().clockOffset = 3 * SECONDS_PER_HOUR;
    game.login();
    EXPECT_EQ(qxdata::Base().getNick(), "Huyền Đức");
    EXPECT_NEAR(getServerTime(), now + 3 * SECONDS_PER_HOUR, 2);
    EXPECT_TRUE(qxdata::DataMgr().get_challenge_data());
    EXPECT_NE(qxdata::Base().getVipServiceName(), "");
    EXPECT_EQ(sound::currentMusic(), "music_bg_main01");
    EXPECT_THAT(sdkStandIns().calls(),
                Contains(testing::ContainsRegex("Huyền Đức, 1, S1 - Đào Viên, 60, .*EnterServer")));
    EXPECT_THAT(logLines, Not(Contains(HasSubstr("no answer for"))));
    EXPECT_EQ(server.sent(GET_USER_INFO).at(0),
              json(R"(["player", "", "", "linux", "", "wifi", "", "", "desktop", 1, 1])"));
    const std::vector order{GET_USER_INFO,     GET_LEVEL_INFO,         GET_PVP_ATTACK_TEAM, GET_CHALLENGE_UI_INFO,
                            USER_DEPOSIT_INFO, GET_ALL_WUSHEN_INFO,    GET_ENTIRE_WAR_INFO, GET_AVATAR_INFO,
                            GET_RED_BAG_LIST,  HONGBAOYU_GET_LIST_REQ, GET_HOME_INFO,       GET_HOME_Furniture_List};
    EXPECT_EQ(sentOf(order), order);
}

TEST_F(Login, OnlyAGuildMemberAsksAfterTheGuild) {
    int guild = 0;
    // The hook holds guild by reference, so the assignment further down changes the next login
    // reply without a second hook.
    server.local().after<GetUserInfo>([&](auto&, auto&, auto& reply) { reply.guild.m_iGuildID = guild; });
    const std::vector questions{GET_GUILD_COPY_INFO, GET_GUILD_TASK_INFO};
    game.login();
    EXPECT_THAT(sentOf(questions), IsEmpty());

    guild = 7;
    enter_school_field_scene();
    game.wait(0.1);
    while (!server.isQuiet()) game.wait(0.1);  // the pushes that follow the login come first
    EXPECT_EQ(sentOf(questions), questions);
}

TEST_F(Login, ADayChangeAsksForTheStagesOnceHoweverManyLoginsWentBefore) {
    game.login();
    // Two logins and a further entry to the scene come before the day change. A handler added at
    // each of them would ask for the stages more than once.
    gameChangeServer();
    game.login();
    enter_school_field_scene();
    game.wait(2);
    // The logins ask for GET_LEVEL_INFO themselves, so their requests are dropped after the wait
    // and the count covers the day change alone.
    server.forgetRequests();
    push(DAY_REFRESH_EVENT, "[]");
    EXPECT_EQ(server.sent(GET_LEVEL_INFO).size(), 1u);
}

// A refusal owed to the player who left is told by its message alone, over the start scene: a shortage offers no
// purchase there, whose way on to the pay screen would open the city before any login. The same request sent after
// leaving waits for its own answer, which comes after the refusal.
TEST_F(Login, ARefusalOwedToThePlayerWhoLeftIsToldByItsMessageAloneAndTheNextLoginGoesOn) {
    struct Leaving {
        void (*leave)();
        ResponseCode code;
    };
    for (const auto [leave, code] : {Leaving{gameLogout, INTERN_ERROR}, Leaving{gameChangeServer, NOT_ENOUGH_RMB}}) {
        game.login();
        server.delayReplies(3);
        server.refuseNext(SYNC_SERVER_TIMESTAMP, code);
        sendMessage(SyncServerTimestamp{});
        // Shorter than the reply delay of 3, so the request has gone out but its refusal is still
        // owed when the player leaves.
        game.wait(0.5);
        leave();
        // Starts empty to tell three outcomes apart: no answer at all, the refusal wrongly handed
        // to this request, and its own success. The refusal is planted for one reply, which the
        // earlier request uses up.
        std::optional<ResponseCode> answer;
        sendMessage(SyncServerTimestamp{}, [&] { answer = SUCCESS; },
                    {.onError = [&](ResponseCode got) { answer = got; }});
        game.wait(4);
        EXPECT_EQ(answer, SUCCESS);
        EXPECT_TRUE(game.shows(ErrorMsg(code)));
        EXPECT_FALSE(game.sees("CurrenyCommonLayer"));
        game.tap("TipDialog.center.Button_3");
        // Without this the login that follows would be held up too, and the delay would carry over
        // into the next round.
        server.delayReplies(0);
        game.login();
        EXPECT_EQ(loginRoad().step(), Step::InGame);
    }
}

// The game may connect anew before a refusal owed to the player who left has come, as when the reply watch gives up on
// the answers that left with him: it is still his, and offers no purchase whose way on would open the city unlogged.
TEST_F(Login, ARefusalOwedToThePlayerWhoLeftStaysHisWhenTheGameConnectsAnew) {
    game.login();
    server.delayReplies(3);
    server.refuseNext(SYNC_SERVER_TIMESTAMP, NOT_ENOUGH_RMB);
    sendMessage(SyncServerTimestamp{});
    game.wait(0.5);
    gameLogout();
    // Connects while the refusal is still on its way: about 0.5 of the delay of 3 has passed, and
    // the wait of 4 that follows outlasts the rest.
    ReConnect().connect();
    game.wait(4);
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_RMB)));
    EXPECT_FALSE(game.sees("\"Nạp\"")) << "no purchase is offered";
    game.tap("TipDialog.center.Button_3");
    server.delayReplies(0);
    game.login();
    EXPECT_EQ(loginRoad().step(), Step::InGame);
}

// Answers owed to the player who left are not those of whoever comes next: connecting anew before the next login reads
// no player's data and opens no city.
TEST_F(Login, ConnectingAnewAfterALogoutWithAnswersOwedReadsNothingAndOpensNoCity) {
    game.login();
    // Holding comes before sending, so the answer is certain to be owed at the logout; releasing
    // comes after the logout, so it reaches a game that the player has already left.
    server.holdReplies();
    sendMessage(SyncServerTimestamp{});
    game.wait(0.5);
    gameLogout();
    server.release();
    // The first login has sent GET_USER_INFO itself. With that forgotten, any such request found
    // below must come from connecting anew.
    server.forgetRequests();
    ReConnect().connect();
    game.wait(2);
    EXPECT_THAT(server.sent(GET_USER_INFO), IsEmpty());
    EXPECT_FALSE(game.sees("btn_mail"));
    EXPECT_EQ(loginRoad().step(), Step::Start);
    game.login();
}

// What the player who left was owed and lost with the connection is not waited for once the new connection answers: a
// later refusal of the same command is the new game's own.
TEST_F(Login, AnAnswerLostToThePlayerWhoLeftIsNotWaitedForOnceTheGameConnectsAnew) {
    game.login();
    server.holdReplies();
    sendMessage(SyncServerTimestamp{});
    game.wait(0.5);
    // The connection goes while the answer is held, which makes the answer lost rather than late.
    // The release afterwards lets the requests of the new connection be answered.
    server.dropConnection();
    server.release();
    gameLogout();
    ReConnect().connect();
    game.wait(1);
    // Stays empty if the refusal is counted as the lost answer of the player who left, so the
    // comparison at the end fails in that case.
    std::optional<ResponseCode> refused;
    server.refuseNext(SYNC_SERVER_TIMESTAMP, INTERN_ERROR);
    sendMessage(SyncServerTimestamp{}, {.onError = [&](ResponseCode code) { refused = code; }});
    game.wait(1);
    game.takeErrors();
    EXPECT_EQ(refused, INTERN_ERROR);
}

// The logout connects anew: what the left game was owed and had not yet come went with the old connection. The next
// game's answers are its own, and nothing is waited for that will not come.
TEST_F(Login, AnswersLostWithTheLogoutsConnectionAreNotCountedAgainstTheNextGame) {
    game.login();
    server.holdReplies();
    sendMessage(SyncServerTimestamp{});
    // Two requests are left unanswered, so that forgetting just one of them would still leave
    // something owed.
    sendMessage(SyncServerTimestamp{});
    game.wait(0.5);
    server.dropConnection();
    gameLogout();
    server.release();
    server.forgetRequests();
    // A long wait gives the reply watch time to act: a RECONNECT seen after it would mean that the
    // game still counts an answer as missing.
    game.wait(35);
    EXPECT_THAT(server.sent(RECONNECT), IsEmpty()) << "nothing is owed on the new connection";

    game.login();
    std::optional<ResponseCode> refused, own;
    server.refuseNext(SYNC_SERVER_TIMESTAMP, INTERN_ERROR);
    sendMessage(SyncServerTimestamp{}, {.onError = [&](ResponseCode code) { refused = code; }});
    game.wait(1);
    game.takeErrors();
    EXPECT_EQ(refused, INTERN_ERROR);
    // A second request, this time with ownAnswer set, must get its success after the refusal
    // before it, and the long wait again shows that neither leaves anything owed.
    sendMessage(SyncServerTimestamp{}, [&] { own = SUCCESS; },
                {.onError = [&](ResponseCode code) { own = code; }, .ownAnswer = true});
    game.wait(35);
    EXPECT_EQ(own, SUCCESS);
    EXPECT_THAT(server.sent(RECONNECT), IsEmpty());
}

// A game left during its login, refused or on its way, is not logged in by a later reading of the player's data.
TEST_F(Login, AGameLeftDuringItsLoginIsNotLoggedInByAReadingAfterwards) {
    // The lambdas capture nothing, as they must to convert to plain function pointers; that is why
    // server and game come in as parameters. The first way out is a refused login, the second a
    // logout while the login reply is held.
    const std::vector<void (*)(ServerControl&, Driver&)> leavings{
        [](ServerControl& server, Driver& game) {
            server.refuseNext(GET_USER_INFO, RES_VER_TOO_LOW);
            game.tap("btn_enter");
            game.tap("Button_3");
        },
        [](ServerControl& server, Driver& game) {
            server.holdReplies(GET_USER_INFO);
            game.tap("btn_enter");
            game.wait(1);
            gameLogout();
            server.release();
            game.wait(1);
        },
    };
    for (const auto leave : leavings) {
        leave(server, game);
        EXPECT_LE(qxdata::Base().getUin(), 0) << "nobody is logged in";
        // Both ways out have already sent GET_USER_INFO, which would otherwise be counted against
        // the reading that follows.
        server.forgetRequests();
        routes::login::readPlayerDataAgain();
        game.wait(2);
        EXPECT_THAT(server.sent(GET_USER_INFO), IsEmpty());
        EXPECT_FALSE(game.sees("btn_mail"));
        EXPECT_TRUE(game.canTap("btn_enter"));
        game.login();
        EXPECT_EQ(loginRoad().step(), Step::InGame);
        // Returns to the start scene, where the next way of leaving expects to find btn_enter.
        gameLogout();
    }
}

TEST_F(Login, ALogoutForgetsThePlayerAndWhatWasStillAsked) {
    game.login();
    server.holdReplies();
    // Leaves a purchase check waiting for its reply, so that the release after the logout has
    // something to deliver to a player who is gone.
    checkSdkBuy(1);
    gameLogout();
    server.release();
    game.wait(2);
    EXPECT_EQ(qxdata::Base().getNick(), "");
    EXPECT_THAT(sdkStandIns().calls(), Contains("sdkLogout()"));

    game.tap("account");
    // Typing adds to the text already in the box: "player" and "2" give the "player2" expected
    // below.
    game.type("2");
    game.key(Key::Enter);
    game.login();
    EXPECT_EQ(server.sent<GetUserInfo>().back().user.account, "player2");
}

TEST_F(Login, ARepeatedLoginAndAnOldVersionLeadBackToTheStartScene) {
    server.refuseNext(GET_USER_INFO, RES_VER_TOO_LOW);
    game.tap("btn_enter");
    EXPECT_TRUE(game.shows(ErrorMsg(RES_VER_TOO_LOW)));
    game.look("login/old_version");
    game.tap("Button_3");
    game.login();

    push(NOTIFY_REPEAT_LOGIN, "[]");
    // The push alone does not end the game: the step stays InGame until the message is dismissed,
    // and the way back then goes without sdkLogout, unlike a logout.
    EXPECT_EQ(loginRoad().step(), Step::InGame);
    game.tap("Button_3");
    EXPECT_TRUE(game.canTap("btn_enter"));
    EXPECT_THAT(sdkStandIns().calls(), Not(Contains("sdkLogout()")));
}

// Whatever request the server finds too old, the one way on is the start scene, which checks for updates again.
TEST_F(Login, AnOldVersionAnsweredToAnyRequestLeadsBackToTheStartScene) {
    game.login();
    server.refuseNext(GET_USER_MAIL, RES_VER_TOO_LOW);
    game.tap("btn_mail");
    EXPECT_TRUE(game.shows(ErrorMsg(RES_VER_TOO_LOW)));
    EXPECT_FALSE(game.sees("btn_all"));
    game.look("login/old_version_in_game");
    game.tap("Button_3");
    EXPECT_TRUE(game.canTap("btn_enter"));
    EXPECT_EQ(qxdata::Base().getNick(), "");
    game.login();
    // One request for each of the two logins. Going back to the start scene must not read the
    // player's data by itself.
    EXPECT_THAT(server.sent<GetUserInfo>(), testing::SizeIs(2));
}

TEST_F(Login, TheAccountBoxSaysItsLimitAndTakesNoLongerNameThanTheServer) {
    game.find<EditBox>("down.form.account")->setText("");
    game.tap("down.form.account");
    std::string letters;
    // Types six letters more than the limit, each taking several bytes in UTF-8. A limit counted
    // in bytes would cut the name too early, or in the middle of a letter.
    for (int letter = 0; letter < LONGEST_ACCOUNT + 6; ++letter) letters += "ệ";
    game.type(letters);
    EXPECT_EQ(getUTFStringCount(game.find<EditBox>("down.form.account")->getText()), LONGEST_ACCOUNT);
    EXPECT_TRUE(game.shows(textByKey("start_account_limit", LONGEST_ACCOUNT)));
    game.look("login/start");
    game.tap("btn_enter");
    EXPECT_EQ(loginRoad().step(), Step::InGame);
    EXPECT_EQ(server.sent<GetUserInfo>().back().user.account, utf8_sub_string(letters, LONGEST_ACCOUNT));
}

TEST_F(Login, ARefusedLoginCanBeTriedAgain) {
    server.refuseNext(GET_USER_INFO, INTERN_ERROR);
    game.tap("btn_enter");
    game.tap("Button_3");
    game.tap("btn_enter");
    EXPECT_EQ(loginRoad().step(), Step::InGame);
}

// A successful reply whose body holds no table, or one whose blocks cannot be read, loads nothing: the player is told
// as of a refusal, and the start scene takes the next try.
TEST_F(Login, AnUnreadableLoginReplyIsToldAsARefusalAndCanBeTriedAgain) {
    // Each case pairs a body in hex with the one error it must log. By those errors, the first two
    // bodies fail as a whole, while the third is taken as a reply and fails at its profile block.
    const std::pair<const char*, const char*> cases[] = {
        {"c0", "GET_USER_INFO: the reply holds no array or map"},
        {"05 a178", "GET_USER_INFO: the reply holds no array or map"},
        {"93 90 01 02", "GET_USER_INFO: profile: expected a record, found the value \"1\""}};
    for (const auto& [body, error] : cases) {
        SCOPED_TRACE(body);
        // Replaces a single reply, so every case needs its own call and the plain login after the
        // loop gets a normal answer.
        server.replyNextWithBody(GET_USER_INFO, body);
        game.tap("btn_enter");
        EXPECT_THAT(game.takeErrors(), testing::ElementsAre(error));
        EXPECT_TRUE(game.shows(ErrorMsg(REPLY_UNREADABLE)));
        game.look("login/unreadable");
        game.tap("Button_3");
        EXPECT_TRUE(game.canTap("btn_enter"));
    }
    game.tap("btn_enter");
    EXPECT_EQ(loginRoad().step(), Step::InGame);
}

TEST_F(Login, TheAccountPushesReachTheStores) {
    game.login();
    // Each value equals its own position counted from one, whether sent as a number, a string or a
    // list. An expected 19 below therefore means the nineteenth field, and a shifted reading would
    // show at once.
    push(NOTIFY_USER_DAILY_DATA, R"([1,2,3,4,5,"6",7,[8],[9],"10","11",12,13,14,15,16,17,18,19,20,21])");
    push(NOTIFY_SERVER_CONFIG, R"(["name","contact",1,"shop","rating",25,3,1000,2])");
    // JSON keys are strings, so this also checks that "40" is read into the integer key 40.
    push(NOTIFY_SHOP_COUNT, R"([{"40": 2}])");
    const auto& base = qxdata::Base();
    EXPECT_EQ(base.getTimeTreasureLeftDigCount(), 3);
    EXPECT_EQ(base.getInsuranceTimeByType(71), 19);
    EXPECT_EQ(base.getMergeFightCount(), 21);
    EXPECT_EQ(base.getCommentUrl(), "rating");
    EXPECT_EQ(base.getMergeCount(), 2);
    EXPECT_EQ(base.getShopBuyCount().at(40), 2);
}

TEST_F(Login, OutsideChangesAreAllAppliedAndOnlyNetGainsShown) {
    game.login();
    // Reads the count afresh at each call, which is why the starting number has to be kept in
    // before.
    const auto tokens = [] { return getPropNumber(ITEM_SWEEP_TOKEN, 0); };
    const auto change = [this](const ItemTriples& changes) {
        server.push<NotifyModifyItemExternal>({changes});
        game.wait(2);
    };
    const std::int64_t before = tokens();
    change({{ITEM_SWEEP_TOKEN, 0, -4}});
    EXPECT_FALSE(game.sees("m_BtnSure"));
    // The net gain is 5 - 2 = 3, shown as x3. With the 4 taken before, the count ends at before -
    // 4 + 3, which is before - 1; the loss alone opened no popup but still counts.
    change({{ITEM_SWEEP_TOKEN, 0, 5}, {ITEM_SWEEP_TOKEN, 0, -2}});
    EXPECT_EQ(tokens(), before - 1);
    EXPECT_EQ(game.textOf("m_SbRanBoxList.count"), "x3");
}

TEST_F(Login, APurchaseIsClearedConfirmedAndPaidFromTheWallet) {
    const auto& [index, product] = *deposit_xml_data().begin();
    // Leaves the wallet one short of the price. For a price of 100 it holds 99, so the purchase
    // fails; adding 1 later makes exactly 100, and paying brings it to 0.
    server.edit([&](localserver::Session& s) { s.data<localserver::CashWallet>().balance = product.price - 1; });
    game.login();
    const auto buy = [&] {
        checkSdkBuy(index);
        game.wait(0.5);
    };
    // Answers one check with a no. The first buy stops there, while the second gets the server's
    // usual answer and goes on to the balance.
    server.replyNext<CheckCanDeposit>({index, false});
    buy();
    EXPECT_TRUE(game.shows(textByKey("pay_layer_15")));
    buy();
    EXPECT_TRUE(game.shows("Số dư không đủ"));
    game.tap("Button_3");

    server.edit([](localserver::Session& s) { localserver::topUpWallet(s, 1); });
    buy();
    // The deposit must wait for the player's confirmation: nothing is sent while the question is
    // still on screen.
    EXPECT_THAT(server.sent(YUENAN_DEPOSIT), IsEmpty());
    game.tap("Button_3");
    EXPECT_EQ(qxdata::Currency().getYueNanBi(), 0);
}

TEST_F(Login, OneChannelConfirmsAPurchaseByItsProductAndPrice) {
    const auto& [index, product] = *deposit_xml_data().begin();
    server.edit([&](localserver::Session& s) { s.data<localserver::CashWallet>().balance = product.price; });
    game.login();
    // The channel is read through a replaceable function, so the test can switch it within one
    // login. Both purchases are of the same product, and the wording of the question is what must
    // differ.
    AccountDataMgr().getChannelID = [] { return 90004; };
    checkSdkBuy(index);
    game.wait(0.5);
    EXPECT_TRUE(game.shows(fmt::format("Mua {} với giá {} KNB?", product.name, product.price)));
    EXPECT_FALSE(game.shows("Xác nhận mua"));
    game.tap("Button_3");
    EXPECT_EQ(qxdata::Currency().getYueNanBi(), 0);

    AccountDataMgr().getChannelID = [] { return 90003; };
    // The first purchase emptied the wallet, so the price is put back before the second.
    server.edit([&](localserver::Session& s) { localserver::topUpWallet(s, product.price); });
    checkSdkBuy(index);
    game.wait(0.5);
    EXPECT_TRUE(game.shows("Xác nhận mua"));
}

class NewPlayer : public Login {
protected:
    NewPlayer() : Login("new", "ios") {}

    // Reaches the role choice without a tap on the intro: coming to the foreground ends it as
    // well.
    void openChoice() {
        game.tap("btn_enter");
        enter_foreground();
        game.wait(1);
    }

    void typeName(const std::string& name) {
        // Emptied first because typing adds to what is there, and the box already holds a random
        // name. The Enter key afterwards finishes the input.
        game.find<EditBox>("down.name")->setText("");
        game.tap("down.name");
        game.type(name);
        game.key(Key::Enter);
    }

    std::string name() { return game.find<EditBox>("down.name")->getText(); }
};

TEST_F(NewPlayer, GoesFromTheIntroToTheCityAndComesBackToTheSameRole) {
    game.tap("btn_enter");
    EXPECT_FALSE(game.sees("btn_ok"));
    game.tap("intro");
    game.look("login/choice");
    game.tap("btn_female_17");
    // The box cuts this name of 16 characters, spaces included, to its first 13, "Tôn Thượng Hư".
    // The plate, the request and the SDK event must all carry the cut form.
    typeName("Tôn Thượng Hương");
    game.look("login/choice_female");
    game.tap("btn_ok");
    game.wait(3);
    EXPECT_EQ(loginRoad().step(), Step::FirstBattle);
    game.wait(3);
    EXPECT_TRUE(game.shows("Tôn Thượng Hư"));  // the lead's plate
    game.login();
    EXPECT_THAT(server.sent(CREATE_ROLE), ElementsAre(json(R"(["Tôn Thượng Hư", 2, "player"])")));
    EXPECT_FALSE(qxdata::Base().getIsMale());
    EXPECT_THAT(sdkStandIns().calls(), Contains("createRoleEvent(Tôn Thượng Hư)"));
    // The login data is asked for twice on this road, but entering the server may be reported to
    // the SDK just once.
    EXPECT_THAT(sdkStandIns().calls(), Contains(HasSubstr("EnterServer")).Times(1));

    gameChangeServer();
    game.tap("btn_enter");
    EXPECT_EQ(qxdata::Base().getNick(), "Tôn Thượng Hư");
}

// The intro is cut to cover a window of any shape: its hint to tap stands well inside what is seen of it.
TEST_F(NewPlayer, TheIntrosSkipHintStandsWellInsideTheWindowAtEverySize) {
    game.tap("btn_enter");
    constexpr double room = 20;
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        const Rect window = director::visibleRect();
        const Rect hint = game.find("skip_hint")->worldBox();
        EXPECT_TRUE(window.inset(room).contains(hint)) << "the window's edge cuts the hint or presses on it";
        // The y axis points up, so hint.y is the hint's lower edge. In a window 640 high starting
        // at 0, it has to be at 320 or more.
        EXPECT_GE(hint.y, window.y + window.height / 2) << "the intro's titles run along its foot";
    }
    game.tap("intro");
    game.wait(1);
    EXPECT_FALSE(game.sees("skip_hint"));
    EXPECT_TRUE(game.sees("btn_ok"));
}

TEST_F(NewPlayer, EachLeadKeepsItsRandomNameUntilOneIsTyped) {
    openChoice();
    const std::string male = name();
    game.tap("Image_22");
    EXPECT_NE(name(), male);
    game.tap("btn_male_16");
    EXPECT_EQ(name(), male);

    // A typed name belongs to the player and stays when the lead changes. Asking for a random one
    // while the female lead is shown ends that, and the male lead then has his first random name
    // back.
    typeName("Triệu Vân");
    game.tap("btn_female_17");
    EXPECT_EQ(name(), "Triệu Vân");
    game.tap("Button_31");
    game.tap("btn_male_16");
    EXPECT_EQ(name(), male);
}

TEST_F(NewPlayer, ARefusedNameOrRoleLetsThePlayerTryAgain) {
    openChoice();
    typeName("");
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("createrole_name_empty")));
    // An empty name is turned down by the game itself, without asking the server.
    EXPECT_THAT(server.sent(CHECK_NICK_CORRECT), IsEmpty());
    typeName("<color:");
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(ErrorMsg(NICK_HAS_ILLEGAL_CHAR)));
    game.look("login/name_refused");
    game.tap("Button_3");

    sdk::SetIOSDebug();
    server.refuseNext(CREATE_ROLE, USER_ROLE_NICK_EXIST);
    game.tap("Button_31");
    game.tap("btn_ok");
    game.wait(3);
    EXPECT_EQ(loginRoad().step(), Step::OpeningStory) << "a reviewer is spared the battle";
    game.look("login/story");
    // The limit of 30 taps makes a story that never ends fail the checks below instead of hanging
    // the test.
    for (int taps = 0; taps < 30 && loginRoad().step() == Step::OpeningStory; ++taps) game.tapAt({480, 320});
    EXPECT_TRUE(game.shows(ErrorMsg(USER_ROLE_NICK_EXIST)));
    game.look("login/name_taken");
    game.tap("Button_3");
    game.login();
}

// A new role asks for the login data twice, once when it is made and once to enter the game: a first answer that
// fails leaves the second to open the city.
class RoleJustMade : public NewPlayer {
protected:
    // Takes the new role as far as the opening story, spoils the next login reply and then taps
    // through. The callback runs after the wait but before the taps, so it is in place before the
    // story's end leads to the login requests. It must spoil one reply only, or the second request
    // would fail too and the city would stay closed.
    void makeRoleAfter(const std::function<void()>& spoilFirstAnswer) {
        sdk::SetIOSDebug();
        openChoice();
        game.tap("btn_ok");
        game.wait(3);
        spoilFirstAnswer();
        for (int taps = 0; taps < 30 && loginRoad().step() == Step::OpeningStory; ++taps) game.tapAt({480, 320});
        game.wait(2);
        EXPECT_EQ(server.sent(GET_USER_INFO).size(), 2u);
        EXPECT_EQ(loginRoad().step(), Step::InGame);
    }
};

TEST_F(RoleJustMade, TheCityOpensWhenTheFirstLoginReplyCannotBeRead) {
    makeRoleAfter([this] { server.replyNextWithBody(GET_USER_INFO, "c0"); });
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("GET_USER_INFO")));
    // The failure is logged, yet the player is told nothing, because the second answer still opens
    // the city.
    EXPECT_FALSE(game.shows(ErrorMsg(REPLY_UNREADABLE)));
}

TEST_F(RoleJustMade, TheCityOpensWhenTheFirstLoginRequestIsRefused) {
    makeRoleAfter([this] { server.refuseNext(GET_USER_INFO, INTERN_ERROR); });
}

class Bridges : public Login {
protected:
    Bridges() : Login("stocked", "ios") {}
};

TEST_F(Bridges, TheReviewersNicknameSwitchesReviewModeOnForGoodButNeverOnAndroid) {
    EXPECT_FALSE(sdk::GetIOSDebug());
    qxdata::Base().setNick("qavo");
    EXPECT_TRUE(sdk::GetIOSDebug());
    // Another nickname does not undo the switch: the mode outlasts the name that set it.
    qxdata::Base().setNick("other");
    EXPECT_TRUE(sdk::GetIOSDebug());
    EXPECT_FALSE(sdk::GetAndroidDebug());
    // Both getters depend on the platform as well. Changing its name alone turns GetIOSDebug to
    // false and GetAndroidDebug to true.
    NativeFunctions().platformName = "android";
    EXPECT_FALSE(sdk::GetIOSDebug());
    EXPECT_TRUE(sdk::GetAndroidDebug());
}

TEST_F(Bridges, TheRequestsBeforeTheHostHasToldAnything) {
    // The stored version has to come back as the user's resourceVersion, even though the account
    // is still empty.
    deviceStore().setInteger("update_version", 15);
    const UserInfo user = sdk::MivoSDK().GetUserInfo();
    EXPECT_EQ(user.account, "");
    EXPECT_EQ(user.resourceVersion, 15);
    enter_create_role_school_field_scene();
    // With no name or lead chosen, the request holds two elements, where a role made through the
    // choice sends three.
    EXPECT_THAT(server.sent(CREATE_ROLE), ElementsAre(json(R"(["", 0])")));
}

TEST_F(Bridges, EachPlatformGetsItsOwnFormOfACall) {
    std::vector<std::string> calls;
    // Records each call instead of making it and reports success with an id, so the device id has
    // a value wherever the bridge is really asked.
    platformBridge().callStaticMethod = [&](const PlatformCall& call) {
        calls.push_back(fmt::format("{}.{} {}{}", call.className, call.method, call.signature, call.field));
        return PlatformResult{true, "id"};
    };
    const auto callAllOn = [&](const char* platform) {
        NativeFunctions().platformName = platform;
        // A blank name must not reach the bridge, so each platform's list holds at most one
        // playPcmFile.
        PlatformSdkMgr::playPcmFile("   ");
        PlatformSdkMgr::playPcmFile("voice");
        sdkSetUserInfoOrlanu({1, 2, 3, 4, std::string("5"), 6, 7, true});
        EXPECT_EQ(sdkGetDeviceIDOrlanu().has_value(), NativeFunctions().isAndroid());
        // Hands over the recorded calls and leaves the list empty, so the next platform starts
        // from nothing.
        return std::exchange(calls, {});
    };
    EXPECT_THAT(callAllOn("linux"), IsEmpty());
    EXPECT_THAT(callAllOn("ios"), ElementsAre("MscController.playPcmFile strKey"));
    // The signatures are JNI descriptors and must match the arguments in order: IIII, a String, II
    // and Z stand for four ints, the string, two ints and the boolean passed above.
    EXPECT_THAT(callAllOn("android"), ElementsAre("AppSDKTool.playPcmFile (Ljava/lang/String;)V",
                                                  "OrlanuSDKTool.sdkSetUserInfo (IIIILjava/lang/String;IIZ)V",
                                                  "OrlanuSDKTool.sdkGetDeviceID ()Ljava/lang/String;"));
}

TEST_F(Bridges, RecognisedWordsMayHoldBarsOrBeEmpty) {
    using PlatformSdkMgr::FinishedRecording;
    // The key ends at the first bar and the number starts after the last, so the words keep any
    // bars between them: "key|a|b|4" gives "key", "a|b" and 4. Without bars, the whole text is the
    // key, the words are empty and the number is 0.
    EXPECT_EQ(PlatformSdkMgr::parseRecording("key|a|b|4"), (FinishedRecording{"key", "a|b", 4}));
    EXPECT_EQ(PlatformSdkMgr::parseRecording("key||4"), (FinishedRecording{"key", "", 4}));
    EXPECT_EQ(PlatformSdkMgr::parseRecording("key"), (FinishedRecording{"key", "", 0}));
}

TEST_F(Bridges, TheStandInStoreTopsUpTheWalletOrReportsTheCancel) {
    game.login();
    // Taken before the cancelled try as well, so the final balance is compared with the one from
    // before both.
    const std::int64_t before = qxdata::Currency().getYueNanBi();
    sendYueNanBuy();
    game.wait(0.5);
    game.tap("btn_cancel");
    EXPECT_TRUE(game.shows("Hủy nạp"));
    sendYueNanBuy();
    game.wait(0.5);
    game.tap("btn_pay");
    EXPECT_GT(qxdata::Currency().getYueNanBi(), before);
}

}  // namespace
