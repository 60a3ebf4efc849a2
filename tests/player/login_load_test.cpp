/*
 * Loads the answer of GET_USER_INFO into the player's stores, directly with loadUserInfo or by
 * tapping through the login, and checks both what arrives and what is refused. The first tests
 * read the loaded stores and compare them with the local server, which keeps its own copy of the
 * same progress. The later ones change one value of the packed answer on its way. A refused answer
 * must leave no hero behind and show its message, and since each hook damages one answer, the next
 * try has to enter the game.
 */
#include "player/login_load.h"

#include <limits>

#include "base/clock.h"
#include "base/error.h"
#include "base/globals.h"
#include "desktop/login_road.h"
#include "host/device_store.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/events/goal_progress.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/modes/pvp.h"
#include "player/stage.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/codec.h"
#include "protocol/response_codes.h"
#include "routes/login.h"
#include "support/player_test.h"
#include "tables/stages.h"
#include "ui/ui_manager.h"

using localserver::Session;
using testing::ElementsAre;

namespace {

using LoginLoad = PlayerTest;

TEST_F(LoginLoad, TheVeteranArrivesWithSomethingOfEverything) {
    EXPECT_EQ(qxdata::Base().getLevel(), 60);
    EXPECT_EQ(qxdata::Heros().getAllRealHeroID().size(), 20);
    // Card 28 is not held but has souls enough, which the soul count further down builds on.
    EXPECT_TRUE(qxdata::Heros().getHero(28)->isCanRecruited());
    HeroInfo& lead = *qxdata::Heros().getLeadHero();
    EXPECT_EQ(lead.getName(), "Huyền Đức");
    EXPECT_EQ(lead.GetEquipInfo(6).m_iLevel, 53);
    EXPECT_EQ(lead.getBasicSkillLevel(4), 40);
    EXPECT_EQ(qxdata::Pet().getPetServerData(lead.getEquipedPetID(1))->m_iLevel, 30);
    EXPECT_EQ(lead.getEquipAmuletList().size(), 1);
    const std::int64_t powerAtLogin = lead.getFight(true);
    EXPECT_EQ(powerAtLogin, lead.getFight()) << "pets, amulets and titles are loaded before the heroes";

    // Stage 264 is the last one passed in the normal mode, so 265 is the next to pass. The team's
    // power is above what that stage names, so the veteran can go on from there.
    EXPECT_EQ(qxdata::Stage().getInitIndex(), (StageProgressIndex{14, 14, 264}));
    EXPECT_EQ(qxdata::Stage().getInitIndex(2), (StageProgressIndex{9, 1009, 10161}));
    EXPECT_TRUE(qxdata::Stage().getStage(265).isMaxLevel());
    EXPECT_GT(getMyTotalFightPower(TeamKind::Pve), level_xml_data(265)->zhandouli);
}

TEST_F(LoginLoad, GoalsAreCountedFromTheVeteransProgress) {
    // Registers the activity whose id the tasks below are given.
    qxdata::Base().setVecActivityByData({.id = 1});
    // Each expected pair is the target and then what the player has reached, which is not cut off
    // at the target: 18 pieces of equipment count towards 6. The two gem goals differ in level
    // alone, and the lower level counts 20 gems instead of 12.
    const std::vector<std::pair<GoalTask, GoalProgress>> cases{
        {{.type = GOAL_NORMAL_CHAPTER, .level_id = 290}, {15, 13}},
        {{.type = GOAL_ELITE_CHAPTER, .level_id = 10023}, {2, 8}},
        {{.type = GOAL_EQUIPMENT_LEVEL, .hero_num = 5, .equipment_level = 50}, {5, 3}},
        {{.type = GOAL_EQUIPMENT_STAR, .equipment_num = 6, .equipment_star = 4}, {6, 18}},
        {{.type = GOAL_HERO_COLOR, .color = 10, .hero_num = 2}, {2, 4}},
        {{.type = GOAL_HERO_LEVEL, .level = 50, .hero_num = 9}, {9, 6}},
        {{.type = GOAL_HERO_STAR, .star = 5, .hero_num = 1}, {1, 3}},
        {{.type = GOAL_WAR_GOD_LEVEL, .level = 40}, {40, 35}},
        {{.type = GOAL_GEM_LEVEL, .jewel_num = 20, .jewel_level = 3}, {20, 12}},
        {{.type = GOAL_GEM_LEVEL, .jewel_num = 20, .jewel_level = 2}, {20, 20}}};
    // Taken by value, because the task's id is filled in here before the count.
    for (auto [task, expected] : cases) {
        task.id = 1;
        EXPECT_EQ(getTargetAndTotal(task), expected) << task.type;
    }
}

TEST_F(LoginLoad, EachBlockReachesItsStore) {
    deviceStore().setInteger("homeVisitCheck", 0);
    // Nearly every block carries a number of its own, so a block that lands in the wrong store
    // shows up as a wrong number in the list below. The answer here starts with the profile,
    // without the element that stands before it in a packed body.
    loadUserInfo(decodeBody<GetUserInfo::Reply>(json(R"([
        [7, 1, false, "Mai"], [5, 6], [11, 0, 12], {"2001": 4}, {"11": [11]}, [1], 1804654800,
        [1, 2, 0, 3, [[1, 9]]], [8], [10012], 11, 5, [0, 11], {"10020": 14}, [15], 1016, 17, [18], [19],
        [[12], [17], [23], [30], []], [[1, 0, 1]], [1, [[1, 2]], [1]], [[4, "Mi", 0, 0, 0, 0, 1]], 3, [[25, 1]], [[1002, 1]],
        27, "anything", 29])"),
                                                GET_USER_INFO));

    const BaseData& base = qxdata::Base();
    const BuyResourceData& bought = qxdata::BuyResource();
    // Listed in the order of the blocks. The server time is compared as its distance from the
    // device's clock, 3600 seconds, and not as an absolute time. The text "anything" is read by
    // none of these getters: that block may hold any value.
    const std::vector<std::int64_t> numbers{base.getUin(),
                                            qxdata::Currency().getGold(),
                                            qxdata::Teams().getLand()[2],
                                            qxdata::Items().getCount(2001),
                                            getServerTime() - deviceTime(),
                                            qxdata::DataMgr().WuShenModels.at(1).m_iLevel,
                                            bought.getBuyGoldTimes(),
                                            base.getAvatarIcon(),
                                            g_open_sever_day(),
                                            g_refresh_day_hour(),
                                            qxdata::PVP().getPassKillTeam()[1],
                                            qxdata::Items().getTimeItemNextOpenTime(10020),
                                            bought.GetTowerInfo().m_iCurrentOrder,
                                            bought.GetSerialPayAwarded(),
                                            bought.GetOpenSvrTime(),
                                            base.getGuildID(),
                                            bought.GetPvpTerritoryOrder(),
                                            qxdata::Teams().getSupTeam()[0],
                                            qxdata::PVP().getAttackTeam()[0],
                                            base.getFashionInfo().at(0).worn,
                                            base.GetTactics(1)->m_iLevel,
                                            qxdata::Pet().getFollowPet(),
                                            base.getTrainLevel(),
                                            qxdata::Amulet().getAllAmulets().begin()->first,
                                            qxdata::Honor().getAllHonors().begin()->first,
                                            base.getMergeTime(),
                                            qxdata::Currency().getYueNanBi()};
    EXPECT_THAT(numbers, ElementsAre(7, 6, 12, 4, 3600, 9, 8, 10012, 11, 5, 11, 14, 15, 1016, 17, 18, 19, 23, 30, 1, 2,
                                     4, 3, 25, 1002, 27, 29));
    EXPECT_THAT(qxdata::Heros().getAllID(), ElementsAre(11)) << "the former heroes are gone";
    // The homestead's list came empty. The one hero there is fills it, and no SET_HOME_TEAM_MEMBER
    // is sent, as the list of requests below shows.
    EXPECT_EQ(qxdata::Teams().getHomeTeam(), LineUp{11});
    // Loading asks for these two further replies itself, in this order, and for nothing else.
    EXPECT_EQ(server.takeRequests(), json(R"([["GET_LEVEL_INFO", []], ["GET_PVP_ATTACK_TEAM", []]])"));
}

// A line-up of the login that names a card that does not exist was damaged on the way. The land line-up holds the lead
// hero, so such a place refuses the whole answer; in any other line-up the place is left empty.
TEST_F(LoginLoad, ALineUpThatNamesNoCardLeavesThatPlaceEmptyOrRefusesTheLogin) {
    deviceStore().setInteger("homeVisitCheck", 0);
    const struct {
        const char* lineUp;
        // Returns a reference into the answer, so that the assignment below damages the answer
        // itself and not a copy.
        std::function<Value&(Value::Array& answer)> at;
        std::function<LineUp()> stored;  // none: the answer is refused
    } cases[] = {
        {"land", [](Value::Array& a) -> Value& { return a.at(2); }, nullptr},
        {"pass and kill", [](Value::Array& a) -> Value& { return a.at(12); },
         [] { return qxdata::PVP().getPassKillTeam(); }},
        {"attack trial", [](Value::Array& a) -> Value& { return a.at(19).array().at(0); },
         [] { return qxdata::Teams().getAtkTeam(); }},
        {"defence trial", [](Value::Array& a) -> Value& { return a.at(19).array().at(1); },
         [] { return qxdata::Teams().getDefTeam(); }},
        {"support trial", [](Value::Array& a) -> Value& { return a.at(19).array().at(2); },
         [] { return qxdata::Teams().getSupTeam(); }},
        {"arena", [](Value::Array& a) -> Value& { return a.at(19).array().at(3); },
         [] { return qxdata::PVP().getAttackTeam(); }},
        {"homestead", [](Value::Array& a) -> Value& { return a.at(19).array().at(4); },
         [] { return qxdata::Teams().getHomeTeam(); }},
    };
    for (const auto& [lineUp, at, stored] : cases) {
        SCOPED_TRACE(lineUp);
        Value login;
        // A complete answer is made anew for each case, so one line-up is damaged at a time and
        // the rest of the login stays as the server wrote it.
        server.edit([&](Session& s) { login = server.local().answer(s, GET_USER_INFO, Value::Array()); });
        at(login.array()) = json("[10, 987654, 12, -1]");
        // Decoding is part of the call, so a refusal counts whether it comes while the answer is
        // read or while it is stored.
        const auto load = [&] { loadUserInfo(decodeBody<GetUserInfo::Reply>(login, GET_USER_INFO)); };
        if (!stored) {
            EXPECT_THROW(load(), Error);
            continue;
        }
        load();
        // Both 987654 and -1 become 0 while 10 and 12 keep their places, and the line-up is filled
        // up to five places.
        EXPECT_EQ(stored(), (LineUp{10, 0, 12, 0, 0}));
    }
}

TEST_F(LoginLoad, TheBestHeroesMoveIntoTheHomesteadUntilThePlayerChooses) {
    // Replaces the veteran's heroes with three, so that it is plain who can move in.
    qxdata::Heros().init(
        {{10, {}}, {12, {.m_iHeroCardID = 12, .m_iStar = 3}}, {23, {.m_iHeroCardID = 23, .m_iStar = 4}}});
    qxdata::Teams().initHomeTeam({10});
    // The 10 already living there is kept, and 12 and 23 join it at the end of the line-up with
    // the empty places in front.
    EXPECT_THAT(server.sent(SET_HOME_TEAM_MEMBER), ElementsAre(json("[0, 0, 10, 12, 23]")));
    // The client's own line-up is checked once the reply has had time to arrive, and it must then
    // equal what the server stored.
    game.wait(0.1);
    EXPECT_EQ(qxdata::Teams().getHomeTeam(), (LineUp{0, 0, 10, 12, 23}));
    EXPECT_EQ(server.data<localserver::LineUps>().others.home, qxdata::Teams().getHomeTeam());
}

TEST_F(LoginLoad, ClientAndServerTurnCardsIntoTheSameSouls) {
    // Card, number of copies and souls afterwards. The first copy becomes the hero and the others
    // turn into souls: 61 has none to spare, 44 has two for 100 and 31 has one for 50. Card 28
    // already had souls, which are part of its 110.
    const std::vector<std::array<int, 3>> cardsAndSouls{{61, 1, 0}, {44, 3, 100}, {28, 2, 110}, {31, 2, 50}};
    for (const auto& [card, count, souls] : cardsAndSouls) {
        // The client and the server each work out the exchange on their own. If they differed, the
        // player would see souls that the server does not count.
        qxdata::Heros().addCard(card, count);
        server.edit([card = card, count = count](Session& s) { s.grant({ITEM_HERO, card, count}); });
        EXPECT_TRUE(qxdata::Heros().isHeroGet(card));
        EXPECT_EQ(server.count(ITEM_HERO, card), 1);
        EXPECT_EQ(qxdata::Heros().getHero(card)->getSoul(), souls) << card;
        EXPECT_EQ(server.count(ITEM_HERO_SOUL, card), souls) << card;
    }
    // Lead souls are paid without a card id and come off the hero souls of the lead's card, 10,
    // leaving 35.
    server.edit([](Session& s) { s.pay({ITEM_LEAD_SOUL, 0, 25}); });
    EXPECT_EQ(server.count(ITEM_HERO_SOUL, 10), 35);
}

TEST_F(LoginLoad, ANewDayGivesBackTheEntriesOfAStage) {
    // Uses up the entries on the server; the client learns of it from the reload that follows.
    server.edit([](Session& s) { localserver::passStage(s, 10001).m_cRestTimes = 0; });
    loadPlayer();
    // The reference outlives the second load, so the last check reads the reloaded number through
    // it.
    const StageInfo& elite = qxdata::Stage().getStage(10001);
    EXPECT_EQ(elite.getRestTimes(), 0);
    // Moves the server's clock alone. The next load must then bring the full number from the
    // stage's table row.
    server.local().clockOffset += SECONDS_PER_DAY;
    loadPlayer();
    EXPECT_EQ(elite.getRestTimes(), level_xml_data(10001)->enter_times);
}

// Starts from the "new" save instead of the veteran's, so the role can be created by the test.
struct NewRole : GameTest {
    NewRole() : GameTest("new") {}
};

TEST_F(NewRole, StartsWithHerLeadHeroAlone) {
    // With false as its second argument, createRole gives the lead with card 11, not the veteran's
    // 10. She is the one hero and stands alone in the land line-up.
    server.edit([](Session& s) { s.createRole("Mai", false); });
    EXPECT_THAT(server.data<localserver::HeroRoster>().heroes, ElementsAre(testing::Key(11)));
    EXPECT_EQ(server.data<localserver::LineUps>().land, LineUp{11});
    EXPECT_TRUE(server.data<localserver::StageProgress>().passed.empty());
}

using DamagedLogin = GameTest;
using HeroesDamage = std::function<void(Value::Map& heroes)>;

// The card a new role gets in the test above; LEAD is the veteran's.
constexpr int FEMALE_LEAD = 11;

Value::Entry& heroOf(Value::Map& heroes, int cardId) {
    // The map is searched by key as a sequence. The entry is returned by reference, so the caller
    // can change the key as well as the row.
    const auto found = std::ranges::find(heroes, Value(cardId), &Value::Entry::key);
    if (found == heroes.end()) fail("the login holds no hero {}", cardId);
    return *found;
}

// The heroes are block 5 of the login's answer, a map by card id; the lead is the veteran's, 10.
void damageHeroes(Packet& packet, const HeroesDamage& damage) {
    // The body travels as packed bytes written in hex, so it has to be unpacked, changed and
    // written back. Without the last step the damage would be lost.
    Value body = unpackBody(hexToBytes(packet.hexBody));
    damage(body.array().at(5).map());
    packet.hexBody = bytesToHex(packValue(body));
}

// The line-up is block 3 of the login's answer: one that names a hero that no card is was damaged on the way. It loads
// nothing, so no city opens half built over the start scene, and the next try goes in.
TEST_F(DamagedLogin, AnAnswerWhoseLineUpNamesNoCardIsRefusedWhole) {
    server.tamper = [damaged = false](Packet& packet) mutable {
        // Damages the first login answer and no later one. The command is tested first, so that
        // other packets do not use up the flag and the second try arrives whole.
        if (packet.command != GET_USER_INFO || std::exchange(damaged, true)) return;
        Value body = unpackBody(hexToBytes(packet.hexBody));
        // Places in the packed body are one further on than in the answer decoded by loadUserInfo,
        // because an element stands in front: the profile is at 1, the line-up at 3 and the heroes
        // at 5.
        body.array().at(3).array().at(1) = std::numeric_limits<int>::min();
        packet.hexBody = bytesToHex(packValue(body));
    };
    game.tap("btn_enter");
    EXPECT_TRUE(game.shows(ErrorMsg(REPLY_UNREADABLE)));
    // No scene may have been built, since the start scene is still the one in use.
    EXPECT_FALSE(helper::UIManager::checkUISceneExist());
    // Takes the expected error out of the log and requires that it was the only one.
    EXPECT_THAT(game.takeErrors(), ElementsAre("GET_USER_INFO: the line-up names a hero that no card is"));
    // Closes the message first; the second tap on the enter button is the next try.
    game.tap("Button_3");
    game.tap("btn_enter");
    EXPECT_EQ(loginRoad().step(), LoginRoad::Step::InGame);
}

// A role always has its own character, so an answer whose heroes lost it is damaged, as the garbled monkey damages
// them, and so is one that names a card that no table has: it loads nothing, and the next try goes in. A row cut short
// still names its card, or else the male lead's.
TEST_F(DamagedLogin, AnAnswerWhoseHeroesLostTheLeadIsRefusedWhole) {
    // Shared by the cases in which every card exists but none of them is the lead under its own
    // key.
    const std::string noLead = "GET_USER_INFO: the heroes hold no lead hero";
    // A hero is named twice, by its key in the map and by the first value of its row, and the two
    // are checked apart. A bad key is reported at the map's entry, a bad row at m_iHeroCardID.
    // FRESH is a real card, so naming it passes that check and fails for want of a lead.
    const struct {
        const char* damage;
        HeroesDamage apply;
        int lead;  // 0: refused
        std::string error = "";
    } cases[] = {
        {"the lead's card id changed", [](Value::Map& h) { heroOf(h, LEAD).key = 987654; }, 0,
         "GET_USER_INFO: heroes: [987654]: there is no card 987654"},
        {"the lead's row names no card", [](Value::Map& h) { heroOf(h, LEAD).value.array().at(0) = -1; }, 0,
         fmt::format("GET_USER_INFO: heroes: [{}]: m_iHeroCardID: there is no card -1", LEAD)},
        {"the lead's row names another", [](Value::Map& h) { heroOf(h, LEAD).value.array().at(0) = FRESH; }, 0, noLead},
        {"the lead's row cut after its card", [](Value::Map& h) { heroOf(h, LEAD).value.array().resize(1); }, LEAD},
        {"a female lead's row cut whole, which names the male lead",
         [](Value::Map& h) {
             // The entry has to be found before its key changes. An empty row falls back to the
             // male lead's card, which contradicts the key 11.
             Value::Entry& lead = heroOf(h, LEAD);
             lead.key = FEMALE_LEAD;
             lead.value.array().clear();
         },
         0, noLead},
        {"another's row cut whole beside a female lead",
         [](Value::Map& h) {
             // Here the key and the row agree on 11, so she is the lead. The emptied row of the
             // other hero also falls back to 10, but must not take her place.
             Value::Entry& lead = heroOf(h, LEAD);
             lead.key = FEMALE_LEAD;
             lead.value.array().at(0) = FEMALE_LEAD;
             heroOf(h, FRESH).value.array().clear();
         },
         FEMALE_LEAD},
    };
    for (const auto& [damage, apply, lead, error] : cases) {
        SCOPED_TRACE(damage);
        // Set anew for each case, which also resets the flag, so every case damages exactly one
        // answer.
        server.tamper = [&, damaged = false](Packet& packet) mutable {
            if (packet.command == GET_USER_INFO && !std::exchange(damaged, true)) damageHeroes(packet, apply);
        };
        game.tap("btn_enter");
        // Checks both ways: the message shows for a refused answer and stays away for one that
        // goes in.
        EXPECT_EQ(game.shows(ErrorMsg(REPLY_UNREADABLE)), lead == 0);
        if (lead == 0) {
            // A lead here would mean that part of the refused answer was loaded.
            EXPECT_FALSE(qxdata::Heros().getLeadHero());
            EXPECT_THAT(game.takeErrors(), ElementsAre(error));
            game.tap("Button_3");
            game.tap("btn_enter");
        }
        ASSERT_EQ(loginRoad().step(), LoginRoad::Step::InGame);
        const auto held = qxdata::Heros().getLeadHero();
        ASSERT_TRUE(held);
        // After a refusal the second answer came undamaged, so the lead is the veteran's again.
        // Otherwise it is the one the damaged answer named.
        EXPECT_EQ(held->getID(), lead == 0 ? LEAD : lead);
        // Back to the start for the next case, which needs the enter button again and no heroes
        // left over.
        routes::login::gameLogout();
        game.wait(1);
    }
}

// A hero's colour that no card frame is, the lead's or another's, was damaged on the way, as a colour answer would be:
// the answer loads nothing, and the next try goes in.
TEST_F(DamagedLogin, AnAnswerWhoseHeroHasAColourThatNamesNoColourIsRefusedWhole) {
    for (const int hero : {LEAD, FRESH}) {
        // One value below the valid colours and one far above them, so that a check of one bound
        // alone would not pass.
        for (const int colour : {0, std::numeric_limits<int>::max()}) {
            SCOPED_TRACE(testing::Message() << hero << " " << colour);
            server.tamper = [&, damaged = false](Packet& packet) mutable {
                if (packet.command != GET_USER_INFO || std::exchange(damaged, true)) return;
                // The colour is the third value of a hero's row, index 2.
                damageHeroes(packet, [&](Value::Map& h) { heroOf(h, hero).value.array().at(2) = colour; });
            };
            game.tap("btn_enter");
            EXPECT_TRUE(game.shows(ErrorMsg(REPLY_UNREADABLE)));
            // The text is matched in two parts because the card's id stands between them and
            // differs from hero to hero.
            EXPECT_THAT(game.takeErrors(),
                        ElementsAre(testing::AllOf(
                            testing::HasSubstr("GET_USER_INFO: heroes: ["),
                            testing::HasSubstr("m_iColor: there is no colour " + std::to_string(colour)))));
            EXPECT_FALSE(qxdata::Heros().getLeadHero());
            game.tap("Button_3");
            game.tap("btn_enter");
            ASSERT_EQ(loginRoad().step(), LoginRoad::Step::InGame);
            // The second answer carries the hero's real colour, so the damaged one was neither
            // stored nor kept from the first try.
            EXPECT_NE(qxdata::Heros().getHero(hero)->getColor(), colour);
            routes::login::gameLogout();
            game.wait(1);
        }
    }
}

// The team level is position 8 of the login's first block: one that no row of the level table is was damaged on the
// way. It loads nothing, and the next try goes in.
TEST_F(DamagedLogin, AnAnswerWhoseTeamLevelHasNoRowIsRefusedWhole) {
    // Zero, a level above the table and the lowest integer: the level is looked up as a row, so
    // each must be refused before anything uses it.
    for (const int level : {0, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(level);
        server.tamper = [level, damaged = false](Packet& packet) mutable {
            if (packet.command != GET_USER_INFO || std::exchange(damaged, true)) return;
            Value body = unpackBody(hexToBytes(packet.hexBody));
            // Index 7 of the profile is position 8 counted from one.
            body.array().at(1).array().at(7) = level;
            packet.hexBody = bytesToHex(packValue(body));
        };
        game.tap("btn_enter");
        // The value is part of the expected text, so the message must name the level that arrived.
        EXPECT_THAT(game.takeErrors(),
                    ElementsAre(testing::HasSubstr("GET_USER_INFO: profile: m_iLevel: there is no team level " +
                                                   std::to_string(level))));
        EXPECT_FALSE(qxdata::Heros().getLeadHero());
        game.tap("Button_3");
        game.tap("btn_enter");
        ASSERT_EQ(loginRoad().step(), LoginRoad::Step::InGame);
        // The level of the undamaged second answer, the same 60 that the veteran arrives with.
        EXPECT_EQ(qxdata::Base().getLevel(), 60);
        routes::login::gameLogout();
        game.wait(1);
    }
}

}  // namespace
