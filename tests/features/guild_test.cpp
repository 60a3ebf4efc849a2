#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>
#include <set>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/options.h"
#include "driver/account_check.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/readable.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "features/chat/chat_panel.h"
#include "features/guild/screens.h"
#include "features/guild_war/screens.h"
#include "localserver/guild.h"
#include "localserver/mail.h"
#include "localserver/other_players.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/modes/guild_war.h"
#include "player/modes/mode_rules.h"
#include "player/social/chat.h"
#include "player/social/guild.h"
#include "protocol/chat.h"
#include "protocol/guild.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "protocol/player_card.h"
#include "protocol/response_codes.h"
#include "routes/guild.h"
#include "routes/guild_war.h"
#include "routes/mail.h"
#include "rules/badges/festivals.h"
#include "rules/schedules.h"
#include "support/game_test.h"
#include "support/list_rows.h"
#include "tables/avatars.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/ui_manager.h"
#include "widgets/reward_box.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr std::int64_t LAC_DUONG = 303;  // joined freely
constexpr std::int64_t HO_BAO = 302;     // by approval

std::string cell(std::int64_t guildId) { return "guild_" + std::to_string(guildId); }

// The veteran leads "Đào Viên" (level 5) with five sample members; three players ask to join.
class Guild : public GameTest {
protected:
    Guild() { game.login(); }

    void openHall() {
        game.tap("guild");
        game.wait(1);
    }

    // The veteran leaves the guild, as the server and the push say.
    void leaveGuild() {
        server.edit([](localserver::Session& s) { localserver::guildHall(s).guild = {}; });
        server.push<NotifyGuildChange>({});
        game.wait(0.5);
    }
};

TEST_F(Guild, TheHallOpensFromTheCityWithItsNoticeBubbleAndBadges) {
    openHall();
    game.wait(2);
    game.look("guild_hall");
    EXPECT_EQ(game.textOf("guild_name"), "Đào Viên");
    // The notice keeps its last words together in the bubble, in lines that part it after its clause.
    EXPECT_EQ(game.find<Text>("bubble.notice")->caption().lineTexts(),
              (std::vector<std::string>{"Huynh đệ Đào Viên:", "tối nay 20h đánh boss!"}));
    EXPECT_TRUE(game.sees("donate_spot.donate.plate.guild_badge"));
    game.tap("hall");
    game.look("guild_members");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("list")), "");
    // The guild's experience stands within its level, and the player who founded it leads it.
    const auto level = lookup(getguilddata().level, qxdata::Base().getGuildLevel());
    ASSERT_TRUE(level);
    EXPECT_GE(game.find<LoadingBar>("exp_bar")->getPercent(), 100.0 * level->exp / level->nextexp);
    EXPECT_EQ(game.textOf("member_" + std::to_string(qxdata::Base().getUin()) + ".post"), "Bang Chủ");
    game.tap("member_200121");
    game.wait(1);
    game.look("guild_member_detail");
    EXPECT_TRUE(game.sees("btn_promote"));
    EXPECT_FALSE(game.sees("btn_leave"));
    game.tap("tab_player");
    game.look("guild_member_card");
}

TEST_F(Guild, TheBackKeyLeavesEachFullScreenForTheHallAndTheHallForTheCity) {
    openHall();
    for (const auto& [building, screen] : {std::pair{"hall", "guild_member_layer"},
                                           {"skill", "guild_skill_layer"},
                                           {"task", "guild_task_layer"},
                                           {"boss", "guild_boss_layer"}}) {
        game.scrollTo(fmt::format("panorama.{}", building));
        game.tap(fmt::format("panorama.{}", building));
        game.wait(0.5);
        ASSERT_TRUE(helper::UIManager::getLayer(screen)) << building;
        game.key(Key::Escape);
        game.wait(0.5);
        EXPECT_FALSE(helper::UIManager::getLayer(screen)) << building;
        EXPECT_TRUE(game.sees("panorama.hall")) << building;
    }
    game.key(Key::Escape);
    game.wait(0.5);
    EXPECT_FALSE(helper::UIManager::getLayer("guild_main_layer"));
    EXPECT_TRUE(game.sees("guild"));
}

// A dialog over a full screen holds the device's back key: the screen stays beneath it, and once the dialog is closed
// the key leaves for the hall as before.
TEST_F(Guild, ADialogOverAFullScreenKeepsTheBackKeyFromIt) {
    openHall();
    game.tap("panorama.hall");
    game.wait(0.5);
    game.tap("btn_exit");  // the veteran is the chief, told to hand the guild over first
    ASSERT_TRUE(game.canTap("Button_3"));
    game.key(Key::Escape);
    EXPECT_TRUE(helper::UIManager::getLayer("guild_member_layer"));
    EXPECT_TRUE(game.canTap("Button_3")) << "the dialog stays until one of its buttons closes it";
    game.look("guild_members_dialog_after_back_key");
    game.tap("Button_3");
    game.key(Key::Escape);
    game.wait(0.5);
    EXPECT_FALSE(helper::UIManager::getLayer("guild_member_layer"));
    EXPECT_TRUE(game.sees("panorama.hall"));
}

// The line-up is the member's own, as the server describes it: its first hero stands at the right end.
TEST_F(Guild, AMembersDetailShowsTheHeroesOfThatMembersLineUp) {
    openHall();
    game.tap("hall");
    game.tap("member_200121");
    game.wait(1);
    const auto& team = localserver::otherPlayer({1, 200121})->team;
    ASSERT_EQ(std::ssize(team), 4);
    std::set<std::string> faces;
    for (int slot = 1; slot <= 4; ++slot) {
        const auto pictures = game.find<Node>(fmt::format("hero_{}.icon.head", slot))->shownPictures();
        ASSERT_EQ(std::ssize(pictures), 1);
        EXPECT_THAT(pictures[0], testing::HasSubstr(fmt::format("/1{:05}/", team[4 - slot].cardId))) << slot;
        faces.insert(pictures[0]);
    }
    EXPECT_THAT(faces, SizeIs(4));
    EXPECT_FALSE(game.sees("hero_5"));
}

// Opened at each size, or turned to it while open, the grounds cut no building at an edge and show the hall whole.
TEST_F(Guild, TheHallStandsWithNoBuildingCutAtAnEdgeOfTheWindowAndTheHallWhole) {
    const Size windows[] = {{960, 640}, {1280, 720}, {2400, 1080}, {2340, 1080}, {2560, 1080}, {1024, 768}};
    const auto expectWholeSights = [&](const Size window) {
        const double width = director::visibleSize().width;
        for (const char* sight :
             {"hall", "donate_spot", "wish", "skill", "task", "boss", "rank", "shop", "fight", "board", "bubble"}) {
            const Rect box = game.find<Node>(std::string("panorama.") + sight)->worldBox();
            const bool cut = (box.x < 0 && box.right() > 0) || (box.x < width && box.right() > width);
            EXPECT_FALSE(cut) << sight << " at " << window.width << "x" << window.height;
        }
        const Rect hall = game.find<Node>("panorama.hall")->worldBox();
        EXPECT_TRUE(hall.x >= 0 && hall.right() <= width) << window.width << "x" << window.height;
    };
    for (const Size window : windows) {
        game.resize(window);
        openHall();
        expectWholeSights(window);
        game.jump(JUMP_TYPE_MAIN);
    }
    openHall();
    for (const Size window : windows) {
        game.resize(window);
        game.wait(0.1);
        expectWholeSights(window);
    }
}

TEST_F(Guild, WithoutAGuildTheListSearchesAndAFreeJoinLeadsToTheHall) {
    leaveGuild();
    game.tap("guild");
    game.look("guild_list");
    game.tap("btn_create");
    game.look("guild_create");  // its price in diamonds above the top bar, as the list stands above it
    EXPECT_EQ(game.textOf("create_panel.held.count"), std::to_string(getPropNumber(ITEM_DIAMOND, 0)));
    game.tap("create_panel.btn_close");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("list")), "");
    EXPECT_TRUE(game.sees(cell(HO_BAO)));
    EXPECT_THAT(game.textOf(cell(HO_BAO) + ".level"), testing::MatchesRegex("[0-9]+Cấp"));
    game.tap("search");
    game.type("Lạc");
    game.tap("btn_search");
    EXPECT_TRUE(game.sees(cell(LAC_DUONG)));
    EXPECT_FALSE(game.sees(cell(HO_BAO)));
    const std::string listed = game.textOf(cell(LAC_DUONG) + ".members");
    EXPECT_EQ(game.textOf(cell(LAC_DUONG) + ".chief"), "Vân Trung Hạc");
    game.tap(cell(LAC_DUONG) + ".btn_join");
    ASSERT_THAT(server.sent<JoinGuild>(), ElementsAre(testing::Field(&JoinGuild::guildId, LAC_DUONG)));
    EXPECT_EQ(qxdata::Base().getGuildID(), LAC_DUONG);
    EXPECT_FALSE(game.sees(cell(LAC_DUONG)));
    openHall();
    EXPECT_EQ(game.textOf("guild_name"), "Lạc Dương Hội");
    // Its hall counts one more than the list did, the newcomer, under the chief that the list named.
    game.tap("hall");
    game.wait(0.5);
    const auto count = [](const std::string& members) { return std::stoi(members.substr(0, members.find('/'))); };
    EXPECT_EQ(count(game.textOf("center.members")), count(listed) + 1);
    EXPECT_EQ(game.textOf("member_200107.post"), "Bang Chủ");
    EXPECT_GT(game.find<LoadingBar>("exp_bar")->getPercent(), 0);
}

// What a guild of the stand-in server's sample world holds, as its hall shows it.
struct HallFigures {
    int level = 0;
    std::int64_t exp = 0;
    int chiefs = 0;
    std::optional<PlayerKey> chief;
    int members = 0;
    std::vector<PlayerKey> others;  // of the sample world, the chief among them
};

HallFigures hallFigures(ServerControl& server) {
    HallFigures figures;
    server.edit([&figures](localserver::Session& s) {
        const localserver::OwnGuild& guild = localserver::guildHall(s).guild;
        figures.level = guild.level;
        figures.exp = guild.exp;
        figures.members = static_cast<int>(guild.members.size());
        for (const localserver::GuildMate& mate : guild.members) {
            if (localserver::otherPlayer(mate.key)) figures.others.push_back(mate.key);
            if (mate.post != post_chief) continue;
            ++figures.chiefs;
            figures.chief = mate.key;
        }
    });
    return figures;
}

// A guild's experience lies within its level, from the level's start to the next level's.
void expectExpWithinLevel(const HallFigures& hall, const std::string& guild) {
    const auto level = lookup(getguilddata().level, hall.level);
    ASSERT_TRUE(level) << guild;
    EXPECT_GE(hall.exp, level->exp) << guild;
    if (level->nextexp > 0) {
        EXPECT_LT(hall.exp, level->nextexp) << guild;
    }
}

// Contribution comes only by donations and tasks, so that every member's, today's and in all, is a sum of what they
// give, in the veteran's guild and in one that he joins.
TEST_F(Guild, EveryMembersContributionIsASumOfDonationsAndTasks) {
    std::int64_t step = 0;
    for (const GuildDonationRow& donation : getguilddata().donate) step = std::gcd(step, donation.guild_exp);
    for (const auto& [id, grade] : getguildtaskdata().color) step = std::gcd(step, grade.guild_exp);
    const auto expectSums = [&](const std::string& guild) {
        server.edit([&](localserver::Session& s) {
            for (const localserver::GuildMate& mate : localserver::guildHall(s).guild.members) {
                EXPECT_EQ(mate.contributionToday % step, 0) << guild << ": " << mate.key.uin;
                EXPECT_EQ(mate.contributionTotal % step, 0) << guild << ": " << mate.key.uin;
            }
        });
    };
    expectSums("Đào Viên");
    leaveGuild();
    routes::guild::openNoGuild();
    game.wait(0.5);
    game.tap(cell(LAC_DUONG) + ".btn_join");
    game.wait(1);
    ASSERT_EQ(qxdata::Base().getGuildID(), LAC_DUONG);
    expectSums("Lạc Dương Hội");
}

// The members of a guild are players of the sample world whose profiles name that guild, and none stands in two.
void expectMembersOfItsOwn(const HallFigures& hall, const std::string& guild, std::set<std::string>& seen) {
    EXPECT_THAT(hall.others, SizeIs(testing::Ge(3))) << guild;
    for (const PlayerKey& key : hall.others) {
        const auto& player = *localserver::otherPlayer(key);
        EXPECT_EQ(player.guildName, guild) << player.nick;
        EXPECT_TRUE(seen.insert(player.nick).second) << player.nick << " of " << guild << " stands in another guild";
    }
}

const std::array<const std::vector<localserver::OtherPlayer>*, 2> samplePlayers() {
    return {&localserver::otherPlayers(), &localserver::sampleGuildMembers()};
}

// The players of the sample world whose profiles name the guild, its chief among them.
int playersNaming(const std::string& guild) {
    int named = 0;
    for (const auto* players : samplePlayers())
        named += std::ranges::count(*players, guild, &localserver::OtherPlayer::guildName);
    return named;
}

// Every sample guild, the veteran's own and each that the list lets him join, stands within its level, under one
// chief, the one that the list names, with the members that the list counts, each guild with members of its own.
TEST_F(Guild, EverySampleGuildHasOneChiefItsListedCountAndEXPWithinItsLevel) {
    const HallFigures own = hallFigures(server);
    std::set<std::string> seen;
    expectMembersOfItsOwn(own, "Đào Viên", seen);
    expectExpWithinLevel(own, "Đào Viên");
    EXPECT_EQ(own.chiefs, 1);
    EXPECT_EQ(own.chief, (PlayerKey{qxdata::Base().getGroupID(), qxdata::Base().getUin()}));

    leaveGuild();
    routes::guild::openNoGuild();
    game.wait(0.5);
    struct Listed {
        std::int64_t id;
        std::string name, chief;
        int members, cap;
    };
    std::set<std::string> nicks;
    for (const auto* players : samplePlayers()) {
        for (const localserver::OtherPlayer& player : *players)
            EXPECT_TRUE(nicks.insert(player.nick).second) << player.nick;
    }
    std::vector<Listed> listed;
    for (const Node* row : game.find<ListView>("list")->getItems()) {
        const auto* cellOf = static_cast<const Widget*>(row);
        const std::string members = cellOf->textAt("members")->getString();
        const auto slash = members.find('/');
        listed.push_back({std::stoll(row->getName().substr(std::string_view("guild_").size())),
                          cellOf->textAt("name")->getString(), cellOf->textAt("chief")->getString(),
                          std::stoi(members.substr(0, slash)), std::stoi(members.substr(slash + 1))});
    }
    ASSERT_THAT(listed, SizeIs(testing::Ge(4)));
    int joined = 0;
    for (const Listed& guild : listed) {
        SCOPED_TRACE(guild.name);
        EXPECT_LE(guild.members, guild.cap);
        EXPECT_EQ(guild.members, playersNaming(guild.name));
        if (guild.members == guild.cap) continue;  // full: nobody joins it
        routes::guild::openNoGuild();
        game.wait(0.5);
        game.tap(cell(guild.id) + ".btn_join");
        game.wait(1);
        if (game.shows("Chiêu Mộ Bang")) {  // a recruiting guild's card, which counts as the list does
            EXPECT_TRUE(game.shows(fmt::format("Số người: {}/{}", guild.members, guild.cap)));
            game.tapText("Vào Bang");
            if (game.shows("Chưa đạt yêu cầu chiến lực chiêu mộ")) continue;  // this player is too weak for it
        }
        game.wait(130);  // a guild that asks for approval answers within minutes
        ASSERT_EQ(qxdata::Base().getGuildID(), guild.id);
        const HallFigures hall = hallFigures(server);
        expectExpWithinLevel(hall, guild.name);
        EXPECT_EQ(hall.chiefs, 1);
        ASSERT_TRUE(hall.chief);
        EXPECT_EQ(localserver::otherPlayer(*hall.chief)->nick, guild.chief);
        EXPECT_EQ(hall.members, guild.members + 1);  // the list's count and the newcomer
        expectMembersOfItsOwn(hall, guild.name, seen);
        ++joined;
        leaveGuild();
    }
    EXPECT_GE(joined, 3);
}

// A player of another guild is described with the post and contribution that its hall lists him with once the player
// has joined it, and as last seen a while ago when he is away.
TEST_F(Guild, AnotherGuildsMembersAreDescribedAsItsHallListsThem) {
    leaveGuild();
    struct Described {
        int post = 0;
        std::int64_t contribution = 0;
        bool answered = false;
    };
    const auto describe = [this](const PlayerKey& key) {
        Described described;
        sendMessage(GetOtherPlayerDetail{{key.uin, key.groupId}}, [&](const PlayerDetail& reply) {
            described = {reply.player.guildPost, reply.player.contribution, true};
            EXPECT_EQ(reply.guildName, "Lạc Dương Hội");
            if (!reply.player.isOnline) {
                EXPECT_LT(reply.player.lastOnline, getServerTime() - 60);
            }
        });
        game.wait(0.5);
        return described;
    };
    std::vector<std::pair<PlayerKey, Described>> outside;
    for (const auto* players : samplePlayers()) {
        for (const localserver::OtherPlayer& player : *players) {
            if (player.guildName == "Lạc Dương Hội") outside.emplace_back(player.key, describe(player.key));
        }
    }
    ASSERT_THAT(outside, SizeIs(testing::Ge(3)));
    sendMessage(JoinGuild{LAC_DUONG});
    game.wait(1);
    ASSERT_EQ(qxdata::Base().getGuildID(), LAC_DUONG);
    std::set<int> posts;
    for (const auto& [key, described] : outside) {
        SCOPED_TRACE(localserver::otherPlayer(key)->nick);
        ASSERT_TRUE(described.answered);
        server.edit([&](localserver::Session& s) {
            const auto& members = localserver::guildHall(s).guild.members;
            const auto row = std::ranges::find(members, key, &localserver::GuildMate::key);
            ASSERT_NE(row, members.end());
            EXPECT_EQ(described.post, row->post);
            EXPECT_EQ(described.contribution, row->contributionTotal);
        });
        posts.insert(described.post);
    }
    EXPECT_EQ(posts, (std::set<int>{post_chief, post_admin, post_member}));
}

TEST_F(Guild, AJoinRequestMarksOnlyThatGuildAndTheCoolDownCountsItsMinutes) {
    leaveGuild();
    routes::guild::openNoGuild();
    game.wait(0.5);
    game.tap(cell(HO_BAO) + ".btn_join");
    EXPECT_THAT(server.sent<ApplyJoinGuild>(), ElementsAre(testing::Field(&ApplyJoinGuild::guildId, HO_BAO)));
    EXPECT_FALSE(game.find<Button>(cell(HO_BAO) + ".btn_join")->isEnabled());
    EXPECT_TRUE(game.find<Button>(cell(LAC_DUONG) + ".btn_join")->isEnabled());

    qxdata::Base().setGuildJoinTime(getServerTime() + 3599);
    game.tap(cell(LAC_DUONG) + ".btn_join");
    EXPECT_TRUE(game.shows("Còn 0 giờ 60 phút nữa mới có thể vào bang"));
    EXPECT_THAT(server.sent<JoinGuild>(), SizeIs(0));
}

// The chief of a guild asked to let the player in answers within minutes, and the player is a member.
TEST_F(Guild, AJoinRequestIsAnsweredByTheGuildsChief) {
    leaveGuild();
    routes::guild::openNoGuild();
    game.wait(0.5);
    game.tap(cell(HO_BAO) + ".btn_join");
    ASSERT_THAT(server.sent<ApplyJoinGuild>(), SizeIs(1));
    game.wait(100);
    EXPECT_EQ(qxdata::Base().getGuildID(), 0);
    game.wait(30);
    EXPECT_EQ(qxdata::Base().getGuildID(), HO_BAO);
    EXPECT_EQ(qxdata::Base().getGuildPost(), post_member);
    game.jump(JUMP_TYPE_MAIN);
    openHall();
    EXPECT_EQ(game.textOf("guild_name"), "Hổ Báo Doanh");
}

// A member who leaves waits the table's hour before joining again; the server holds to it as well.
TEST_F(Guild, LeavingStartsTheJoinCoolDown) {
    server.edit([](localserver::Session& s) {
        localserver::ownMemberRow(s).post = post_member;
        localserver::tellGuildChange(s);
    });
    openHall();
    game.tap("hall");
    game.tap("member_" + std::to_string(qxdata::Base().getUin()));
    game.tap("btn_leave");
    game.tap("\"Xác nhận\"");
    ASSERT_EQ(qxdata::Base().getGuildID(), 0);
    EXPECT_NEAR(qxdata::Base().getGuildJoinTime() - getServerTime(), getguilddata().info.join_guild_cd, 5);

    game.tap("guild");
    game.tap(cell(LAC_DUONG) + ".btn_join");
    EXPECT_TRUE(game.shows(textByKey("guild_text22")));
    EXPECT_THAT(server.sent<JoinGuild>(), SizeIs(0));
    game.tap("\"Xác nhận\"");
    const Timestamp joinTime = qxdata::Base().getGuildJoinTime();
    qxdata::Base().setGuildJoinTime(0);
    game.tap(cell(LAC_DUONG) + ".btn_join");
    EXPECT_TRUE(game.shows(ErrorMsg(STILL_COOLING_DOWN)));
    game.tap("\"Xác nhận\"");
    qxdata::Base().setGuildJoinTime(joinTime);
    game.wait(getguilddata().info.join_guild_cd);
    game.tap(cell(LAC_DUONG) + ".btn_join");
    EXPECT_EQ(qxdata::Base().getGuildID(), LAC_DUONG);
}

// The recruit call is a system line of the world channel, whose link opens the guild's own card.
TEST_F(Guild, TheRecruitCallLinksToTheGuildsCard) {
    openHall();
    game.tap("hall");
    game.tap("btn_recruit");
    EXPECT_TRUE(game.shows("Gửi chiêu mộ thành công, có thể xem tại kênh chat TG"));
    const SystemChatLine line = qxdata::Chat().getSysMsg().back();
    EXPECT_EQ(line.jumpCode, JUMP_TYPE_GUILDZHAOMU);
    EXPECT_THAT(line.jumpParameters, ElementsAre(300));
    game.jump(JUMP_TYPE_MAIN);
    game.tap("m_PlBg");
    game.tapText("Bang Đào Viên đang chiêu mộ thành viên, nhấn để xem.");
    ASSERT_THAT(server.sent<GuildGetOtherZhaomuInfo>(), SizeIs(1));
    EXPECT_EQ(server.sent<GuildGetOtherZhaomuInfo>()[0].guildId, 300);
    game.look("guild_own_recruit_card");
    EXPECT_TRUE(game.shows("Đào ViênBang XXXX chiêu mộ"));
}

TEST_F(Guild, AMadeGuildIsLedByThePlayerWhoAcceptsPromotesAndExpels) {
    leaveGuild();
    routes::guild::openNoGuild();
    game.wait(0.5);
    game.tap("btn_create");
    game.tap("create_panel.name");
    game.type("Thục Hán");
    game.tap("create_panel.btn_confirm");
    EXPECT_EQ(qxdata::Base().getGuildPost(), post_chief);
    openHall();
    game.tap("hall");
    game.tap("btn_requests");
    game.look("guild_requests");
    game.tap("apply_200105.btn_agree");
    ASSERT_THAT(server.sent<DealGuildApply>(), SizeIs(1));
    EXPECT_EQ(server.sent<DealGuildApply>()[0].uid, 200105);
    EXPECT_TRUE(game.sees("apply_200103"));
    game.tap("btn_close");
    game.tap("member_200105");
    game.wait(1);
    game.tap("btn_promote");
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(server.sent<UpdateGuildPost>().at(0).post, post_admin);
    game.tap("btn_expel");
    game.tap("\"Xác nhận\"");
    EXPECT_THAT(server.sent<ExpelGuild>(), SizeIs(1));
    EXPECT_FALSE(game.sees("member_200105"));
}

TEST_F(Guild, TheJoinRulesSendTheRecruitConditionsOnlyForRecruitment) {
    openHall();
    game.tap("hall");
    game.tap("btn_rule_set");
    game.wait(0.5);
    game.look("guild_join_rules");
    game.tap("box_recruit");
    game.tap("level_box");
    game.type("45");
    game.tap("btn_confirm");
    ASSERT_THAT(server.sent<UpdateGuildJoinType>(), SizeIs(1));
    EXPECT_EQ(server.sent<UpdateGuildJoinType>()[0].joinType, 2);
    ASSERT_THAT(server.sent<GuildSetZhaomuInfo>(), SizeIs(1));
    EXPECT_EQ(server.sent<GuildSetZhaomuInfo>()[0].minLevel, 45);
    EXPECT_EQ(server.sent<GuildSetZhaomuInfo>()[0].text, "Nhấp nhập nội dung...");

    game.tap("btn_rule_set");
    game.tap("box_free");
    game.tap("btn_confirm");
    EXPECT_THAT(server.sent<UpdateGuildJoinType>(), SizeIs(2));
    EXPECT_THAT(server.sent<GuildSetZhaomuInfo>(), SizeIs(1));
}

// Leaving the box untyped keeps the notice; the prompt is never sent, and shows only while the notice gives way.
// A member away is told by the first of days, hours and minutes that is not 0, written against its words.
TEST_F(Guild, AnAbsentMembersLastVisitIsWrittenAgainstItsWords) {
    const std::int64_t now = getServerTime();
    const std::pair<std::int64_t, const char*> cases[] = {
        {2 * 86400 + 5, "2ngày trước"}, {3 * 3600 + 59, "3giờ trước"}, {61, "1phút trước"}, {42, "42giây trước"}};
    for (const auto& [ago, text] : cases) EXPECT_EQ(presenceText(false, now - ago), text) << ago;
    EXPECT_EQ(presenceText(true, now - 100), "Online");
}

TEST_F(Guild, TheNoticeEditorLeftEmptyShowsItsPromptWhichIsSent) {
    constexpr std::string_view prompt = "Hãy nhập thông báo Bang......";
    constexpr std::string_view stored = "Huynh đệ Đào Viên: tối nay 20h đánh boss!";
    openHall();
    game.tap("board");
    game.look("guild_notice");
    game.tap("btn_confirm");
    ASSERT_THAT(server.sent<UpdateGuildBulletin>(), SizeIs(1));
    EXPECT_EQ(server.sent<UpdateGuildBulletin>()[0].text, stored);

    game.tap("board");
    EXPECT_EQ(game.textOf("notice"), stored);
    game.tap("box");
    game.key(Key::Enter);
    EXPECT_EQ(game.textOf("notice"), prompt);
    game.look("guild_notice_prompt");
    game.tap("btn_confirm");
    ASSERT_THAT(server.sent<UpdateGuildBulletin>(), SizeIs(2));
    EXPECT_EQ(server.sent<UpdateGuildBulletin>()[1].text, prompt);
}

// The recruit call is told only once the server has taken it.
TEST_F(Guild, ARefusedRecruitCallShowsNoSuccess) {
    openHall();
    game.tap("hall");
    server.refuseNext(GUILD_ZHAOMU_REQ, TIMES_USED_UP);
    game.tap("btn_recruit");
    EXPECT_FALSE(game.shows("Gửi chiêu mộ thành công, có thể xem tại kênh chat TG"));
}

// The hall's notice bubble belongs to the hall: a dialog opened over it, as the donation's, dims its words with the
// hall at every size, as it would not were they drawn over the dialog's cover.
TEST_F(Guild, TheHallsNoticeBubbleStaysUnderADialogsCover) {
    openHall();
    game.tap("donate");
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        game.wait(2);
        const Rect words = game.find("panorama.bubble.notice")->worldBox();
        const ReadableBoxes seen = readableBoxes(*director::runningScene());
        EXPECT_TRUE(std::ranges::any_of(seen.dimmed, [&words](const Rect& box) { return box.intersects(words); }));
    }
}

TEST_F(Guild, FiveDonationsDimBothButtonsAndTakeTheBadgeAway) {
    openHall();
    game.tap("donate");
    game.look("guild_donate");
    const std::int64_t coins = qxdata::Currency().getGuildCoin();
    for (int i = 0; i < 5; ++i) game.tap("gold.btn_donate");
    EXPECT_EQ(game.textOf("count"), "0/5 lần");
    EXPECT_FALSE(game.find<Button>("gold.btn_donate")->isEnabled());
    EXPECT_FALSE(game.find<Button>("diamonds.btn_donate")->isEnabled());
    EXPECT_EQ(qxdata::Currency().getGuildCoin(), coins + 5 * getguilddata().donate.at(0).guild_coin);
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("donate_spot.donate.plate.guild_badge"));
}

TEST_F(Guild, ASkillUpgradeRaisesItsLevelAndTakesTheCoins) {
    openHall();
    game.tap("skill");
    game.look("guild_skills");
    EXPECT_EQ(game.textOf("detail.level"), "0/50");
    EXPECT_EQ(game.textOf("detail.current_name"), "Tướng côngCông");
    game.tap("btn_upgrade");
    EXPECT_EQ(game.textOf("detail.level"), "1/50");
    EXPECT_EQ(qxdata::Base().getGuildSkills().at(1), 1);
}

// A skill that the guild's level has not opened shows its lock's words where its level stood, clear of its name.
TEST_F(Guild, ALockedSkillSaysWhenItOpensClearOfItsName) {
    server.edit([](localserver::Session& s) {
        localserver::guildHall(s).guild.level = 3;
        localserver::tellGuildChange(s);
    });
    openHall();
    game.tap("skill");
    game.look("guild_skills_locked");  // the fourth skill opens at guild level 4
    ASSERT_TRUE(game.sees("grid.row_1.cell_4.lock"));
    EXPECT_EQ(game.textOf("grid.row_1.cell_4.lock.text"), textByKey("guild_text10", 4));
    EXPECT_FALSE(game.sees("grid.row_1.cell_4.level"));
    const Rect words = game.find<Node>("grid.row_1.cell_4.lock.text")->worldBox();
    EXPECT_FALSE(words.intersects(game.find<Node>("grid.row_1.cell_4.name")->worldBox()));
}

// The rules cover the grid's cells whole or keep clear of them: hung beside their button they hid all that the third
// cell holds and left its foot and its left side in view, an empty cell cut off.
TEST_F(Guild, TheSkillRulesLeaveNoStripOfACell) {
    openHall();
    game.tap("skill");
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        game.tap("btn_rule");
        game.look("guild_skills_rules");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (int skill = 1; skill <= 9; ++skill) {
            const Rect cell = game.find<Node>(fmt::format("grid.row_{}.cell_{}", (skill - 1) / 3, skill))->worldBox();
            EXPECT_TRUE(!tip.intersects(cell) || tip.inset(-1).contains(cell)) << skill << " at " << size.width;
        }
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

TEST_F(Guild, AWishIsSentOnceADayAndAGiftGoesToAMate) {
    openHall();
    game.tap("wish");
    game.wait(0.5);
    game.look("guild_wishes");
    game.tap("btn_send");
    game.look("guild_send_wish");
    game.tap("grid.hero_12");
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(qxdata::Base().getGuildWishCount(), 1);
    game.wait(0.5);
    EXPECT_FALSE(game.find<Button>("btn_send")->isEnabled());
    ASSERT_TRUE(game.sees("wish_200121.btn_gift"));
    game.tap("wish_200121.btn_gift");
    EXPECT_THAT(server.sent<GiveWishItem>(), SizeIs(1));
    EXPECT_EQ(qxdata::Base().getGuildGiftCount(), 1);
}

TEST_F(Guild, AGiftAnsweredAfterTheWishesClosedStillCountsInTheirList) {
    openHall();
    game.tap("wish");
    game.wait(0.5);
    const auto mateWish = [] {
        return findFirst(qxdata::Guild().getGuildWishList(),
                         [](const GuildWish& wish) { return wish.m_iUid == 200121; });
    };
    ASSERT_TRUE(mateWish());
    const int count = mateWish()->m_iGiftCount;
    server.holdReplies();
    game.tap("wish_200121.btn_gift");
    helper::UIManager::closeLayer("guild_wish_layer");
    game.wait(0.1);
    ASSERT_FALSE(game.sees("wish_200121"));
    server.release();
    game.wait(0.5);
    EXPECT_EQ(mateWish()->m_iGiftCount, count + 1);
    EXPECT_TRUE(mateWish()->m_bIsGifted);
}

// The mates give a soul to the player's wish every ten minutes; the souls come by mail once it is full.
TEST_F(Guild, TheMatesFillAWishWhoseSoulsComeByMail) {
    constexpr int CARD = 12;
    openHall();
    game.tap("wish");
    game.tap("btn_send");
    game.tap("grid.hero_" + std::to_string(CARD));
    game.tap("\"Xác nhận\"");
    const int size = getOnceWishNum(CARD);
    const std::int64_t souls = qxdata::Heros().getHero(CARD)->getSoul();
    const std::string progress = "wish_" + std::to_string(qxdata::Base().getUin()) + ".progress";
    const auto reopen = [&] {
        game.tap("btn_close");
        game.tap("wish");
        game.wait(0.5);
    };
    passTime(600.0 * size - 300);
    reopen();
    EXPECT_EQ(game.textOf(progress), fmt::format("{}/{}", size - 1, size));
    const auto wishMails = [&] {
        std::size_t count = 0;
        server.edit([&](localserver::Session& s) {
            count = std::ranges::count(s.data<localserver::MailBox>().mails, "Tâm Nguyện", &MailModel::m_strTitle);
        });
        return count;
    };
    EXPECT_EQ(wishMails(), 0);
    game.wait(300);
    reopen();
    EXPECT_EQ(game.textOf(progress), fmt::format("{}/{}", size, size));
    EXPECT_EQ(wishMails(), 1);
    helper::UIManager::cleanToMain();
    routes::mail::openMailbox();
    game.wait(0.5);
    game.tap("btn_open");
    EXPECT_TRUE(game.shows(fmt::format("Huynh đệ trong Bang đã tặng bạn {} hồn", size)));
    game.tap("btn_get");
    game.wait(3);
    EXPECT_EQ(qxdata::Heros().getHero(CARD)->getSoul(), souls + size);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Guild, ATaskIsAcceptedRunsItsTimeAndPays) {
    openHall();
    game.scrollTo("task");
    game.tap("task");
    game.wait(0.5);
    game.look("guild_tasks");
    EXPECT_THAT(game.textOf("slot_1.duration"), testing::MatchesRegex("[0-9]+phút"));
    game.tap("slot_1.btn_task");
    ASSERT_THAT(server.sent<AcceptGuildTask>(), SizeIs(1));
    game.wait(1900);
    const std::int64_t coins = qxdata::Currency().getGuildCoin();
    game.tap("slot_1.btn_task");
    ASSERT_THAT(server.sent<AwardGuildTask>(), SizeIs(1));
    EXPECT_FALSE(server.sent<AwardGuildTask>()[0].quick);
    EXPECT_GT(qxdata::Currency().getGuildCoin(), coins);
    game.tap("m_BtnSure");
    game.tap("btn_refresh");
    game.tap("\"Xác nhận\"");
    EXPECT_THAT(server.sent<RefreshGuildTask>(), SizeIs(1));
}

// The sample veteran took up his tasks one after the other over the last minutes, and none is done yet.
class VeteransGuild : public GameTest {
protected:
    VeteransGuild() : GameTest("veteran") { game.login(); }
};

TEST_F(VeteransGuild, TookUpHisTasksOneAfterTheOther) {
    game.tap("guild");
    game.wait(1);
    game.scrollTo("task");
    game.tap("task");
    game.wait(0.5);
    std::set<int> startedMinutesAgo;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "slot_" + std::to_string(slot);
        ASSERT_TRUE(game.sees(name + ".countdown")) << name;
        const int minutes = std::stoi(game.textOf(name + ".duration"));
        int hours = 0, left = 0, seconds = 0;
        ASSERT_EQ(std::sscanf(game.textOf(name + ".countdown").c_str(), "%d:%d:%d", &hours, &left, &seconds), 3);
        EXPECT_LT(hours * 60 + left, minutes - 1) << name << " was taken up a while ago";
        startedMinutesAgo.insert(minutes - (hours * 60 + left));
    }
    EXPECT_THAT(startedMinutesAgo, SizeIs(4)) << "each at its own moment";
}

// The completion reward can be asked for before the guild reaches its target; the refusal says why.
TEST_F(Guild, TheCompletionRewardIsRefusedUntilTheTargetAndThenPaysOnce) {
    const int target = getguildtaskdata().desc.member_award_complete_count;
    server.edit([target](localserver::Session& s) { localserver::guildHall(s).tasks.guildCompletions = target - 4; });
    openHall();
    game.scrollTo("task");
    game.tap("task");
    game.wait(0.5);
    const std::int64_t coins = qxdata::Currency().getGold();
    game.tap("complete.btn_award");
    EXPECT_TRUE(game.shows("Chưa đủ điều kiện"));
    EXPECT_FALSE(game.shows("Không tìm thấy mục tiêu"));
    EXPECT_EQ(qxdata::Currency().getGold(), coins);
    game.tap("\"Xác nhận\"");
    server.edit([target](localserver::Session& s) { localserver::guildHall(s).tasks.guildCompletions = target; });
    server.push<NotifyGuildTaskNumReward>();
    game.wait(1);
    game.tap("complete.btn_award");
    ASSERT_THAT(server.sent<AwardGuildCompleteTask>(), SizeIs(2));
    EXPECT_GT(qxdata::Currency().getGold(), coins);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A server whose clock lags sends a board whose renewal time has passed already.
TEST_F(Guild, ATaskBoardThatComesBackUnrenewedIsAskedForOnceMore) {
    openHall();
    game.scrollTo("task");
    game.tap("task");
    game.wait(0.5);
    GuildTaskBoard stale = *qxdata::Guild().getGuildTaskInfo();
    stale.m_iLastRefreshTime = 0;
    server.replyNext<GetGuildTaskInfo>(stale);
    server.replyNext<GetGuildTaskInfo>(stale);
    server.forgetRequests();
    server.push<NotifyGuildTaskNumReward>();
    game.wait(2);
    EXPECT_THAT(server.sent<GetGuildTaskInfo>(), SizeIs(2));
    EXPECT_FALSE(game.sees("wait10202"));
}

// With every boss passed the copy shows the last page, not an empty one past it.
TEST_F(Guild, ACopyWithEveryBossPassedOpensOnItsLastPage) {
    const int bosses = static_cast<int>(getguildbossdata().size());
    ASSERT_EQ(bosses % 3, 0);
    server.edit([bosses](localserver::Session& s) { localserver::guildHall(s).bossLostHp.assign(bosses, 3'000'000); });
    openHall();
    game.tap("boss");
    game.wait(0.5);
    game.look("guild_boss");
    EXPECT_TRUE(game.sees("cell_1"));
    EXPECT_EQ(game.textOf("cell_3.number"), std::to_string(bosses));
}

// The page arrows stand clear of the cards; a wide window spreads the three bosses over its width, the cards widening
// so that they stand together rather than far apart.
TEST_F(Guild, AWideWindowSpreadsTheBossesBetweenThePageArrows) {
    openHall();
    game.tap("boss");
    game.wait(0.5);
    const double narrowWidth = game.find<Node>("cell_1")->worldBox().width;
    EXPECT_FALSE(game.find<Node>("btn_prev")->worldBox().intersects(game.find<Node>("cell_1")->worldBox()));
    EXPECT_FALSE(game.find<Node>("btn_next")->worldBox().intersects(game.find<Node>("cell_3")->worldBox()));
    game.resize({2400, 1080});
    const Rect first = game.find<Node>("cell_1")->worldBox(), last = game.find<Node>("cell_3")->worldBox();
    const Rect second = game.find<Node>("cell_2")->worldBox();
    EXPECT_GT(first.width, narrowWidth + 100) << "the cards widen";
    EXPECT_LT(second.x - first.right(), first.width / 4) << "and stand together";
    EXPECT_GT(last.right() - first.x, 0.75 * director::visibleSize().width);
    EXPECT_FALSE(game.find<Node>("btn_prev")->worldBox().intersects(first));
    EXPECT_FALSE(game.find<Node>("btn_next")->worldBox().intersects(last));
    EXPECT_NEAR(first.x + last.right(), director::visibleSize().width, 1) << "around the middle";
}

// A stamped boss keeps its face clear: the stamp lies over the figure's lower half, above the HP bar.
TEST_F(Guild, ABossStampLiesBelowTheFaceAndAboveTheBar) {
    openHall();
    game.tap("boss");
    game.wait(0.5);
    for (const std::string cell : {"cell_1", "cell_3"}) {
        ASSERT_TRUE(game.sees(cell + ".seal")) << cell;
        const Rect seal = game.find<Node>(cell + ".seal")->worldBox();
        const Rect figure = game.find<Node>(cell + ".boss")->worldBox();
        EXPECT_LE(seal.top(), figure.y + figure.height / 2) << cell;
        EXPECT_GE(seal.y, game.find<Node>(cell + ".hp")->worldBox().top()) << cell;
    }
}

// The veteran's first boss fell last week and the second has lost a third; a new week brings both back whole, and the
// first's box is the weekly one from then on.
TEST_F(Guild, TheBossesStandAgainEachWeek) {
    for (int day = 0; day < 7 && weekdayFromMonday(timestampToServerDateTime()) != 1; ++day) skipToNextDay();
    ASSERT_EQ(weekdayFromMonday(timestampToServerDateTime()), 1);
    openHall();
    game.tap("boss");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("cell_1.hp_text"), "100%");
    EXPECT_EQ(game.textOf("cell_2.hp_text"), "100%");
    EXPECT_FALSE(game.sees("cell_1.seal")) << "the first boss is the one to fight";
    const auto box = game.find<Node>("cell_1.box")->shownPictures();
    EXPECT_THAT(box, testing::Contains(testing::HasSubstr("box2_closed"))) << "and its box is the weekly one";
}

// The week's damage ranking pays the player's place by mail, and the new week counts afresh.
TEST_F(Guild, TheWeeksDamageRankingPaysThePlayersPlaceByMail) {
    server.edit([](localserver::Session& s) { localserver::ownMemberRow(s).bossDamage = 50'000; });
    for (int day = 0; day < 7 && weekdayFromMonday(timestampToServerDateTime()) != 1; ++day) skipToNextDay();
    std::vector<MailModel> mails;
    server.edit([&](localserver::Session& s) {
        std::ranges::copy_if(s.data<localserver::MailBox>().mails, std::back_inserter(mails),
                             [](const MailModel& mail) { return mail.m_strTitle == "Boss Bang"; });
        EXPECT_EQ(localserver::ownMemberRow(s).bossDamage, 0);
    });
    ASSERT_THAT(mails, SizeIs(1));
    EXPECT_THAT(mails[0].m_strContent, testing::HasSubstr("hạng 2"));  // behind Phong Vân's 55,500
    ItemTriples second;
    for (const ItemTriple& item : getguilddata().copy_award.at(2).awards)
        if (item.type != 0) second.push_back(item);
    EXPECT_EQ(mails[0].m_stAttachment, second);
}

TEST_F(Guild, ABossBoxIsClaimedOnceAndTheRankingListsTheDamage) {
    openHall();
    game.tap("boss");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("cell_2.hp_text"), "67%");
    game.tap("cell_1.box");
    game.look("guild_boss_box");
    game.tap("btn_get");
    EXPECT_THAT(server.sent<GetGuildCopyBonus>(), SizeIs(1));
    EXPECT_EQ((qxdata::Guild().getGuildBossBonus() >> 1) & 1, 1);
    game.tap("m_BtnSure");
    game.tap("btn_rank");
    game.wait(0.5);
    game.look("guild_boss_rank");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("list")), "");
    EXPECT_TRUE(game.sees("\"Phong Vân\""));
}

TEST_F(Guild, ABossFightGoesThroughTheBattleAndItsDamageCounts) {
    openHall();
    game.tap("boss");
    game.wait(0.5);
    desktopBattle().forcedWin = true;
    game.tap("cell_2.boss");
    game.wait(1);
    game.look("guild_boss_ready");
    const Node* boss = helper::UIManager::getLayer("guild_boss_layer");
    EXPECT_FALSE(boss->getChildByName("center")->isVisible()) << "the boss copy steps aside";
    EXPECT_TRUE(boss->getChildByName("background")->isVisible()) << "but its night stays behind the panel";
    game.tap("button_fight_ready");
    game.wait(0.5);
    game.tap("button_fight");
    ASSERT_THAT(server.sent<FightGuildCopy>(), SizeIs(1));
    EXPECT_EQ(server.sent<FightGuildCopy>()[0].boss, 2);
    game.wait(26);
    ASSERT_THAT(server.sent(FIGHT_GUILD_COPY_RESULT), SizeIs(1));
    game.wait(8);
    game.look("guild_boss_victory");
    EXPECT_EQ(qxdata::Guild().getGuildBossCount(), 1);
}

// The market keeps what was bought even when its screen closed before the answer.
TEST_F(Guild, AGuildStorePurchaseAddsItsGoodsOnceWhenTheStoreHasClosed) {
    openHall();
    game.scrollTo("shop");
    game.tap("shop");
    game.wait(1);
    game.look("guild_store");
    game.tap("goods.btn_frame");
    server.holdReplies();
    game.tap("btn_buy");
    helper::UIManager::cleanToMain();
    server.release();
    game.wait(1);
    EXPECT_THAT(server.sent(BUY_GUILD_STORE_ITEM), SizeIs(1));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

}  // namespace

namespace {

class GuildWar : public GameTest {
protected:
    // The tests start on a Tuesday evening, within the war's window.
    GuildWar() { game.login(); }

    void openMap() {
        game.tap("guild");
        game.wait(1);
        game.scrollTo("fight");
        game.tap("fight");
        game.wait(0.5);
        game.tap("btn_atkdef");
        game.wait(1);
    }

    const StrongholdRow& enemyAt(int position) { return qxdata::GVG().getEnemyGuildRanks().at(position - 1); }
};

TEST_F(GuildWar, AWonFightBreaksADifficultyAndItsBoxShowsTheRewardGainedOnReturn) {
    ASSERT_TRUE(getIsGVGInLimit());
    const std::int64_t coins = qxdata::Currency().getGuildCoin();
    game.tap("guild");
    game.wait(1);
    game.scrollTo("fight");
    game.tap("fight");
    game.wait(0.5);
    game.look("gvg_select");
    game.tap("btn_atkdef");
    game.wait(1);
    game.look("gvg_map");
    const int stars = qxdata::GVG().getSelfFightStar();
    game.scrollTo("place_1.building");
    game.tap("place_1.building");
    game.look("gvg_stronghold");
    desktopBattle().forcedWin = true;
    game.tap("row_3.btn_challenge");
    ASSERT_THAT(server.sent<FightAttackDefense>(), SizeIs(1));
    EXPECT_EQ(server.sent<FightAttackDefense>()[0].difficulty, 3);
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1.5);
    EXPECT_EQ(qxdata::GVG().getSelfFightStar(), stars + 1);
    EXPECT_TRUE(isDifficultyBroken(enemyAt(1).occupation, 3));
    ASSERT_TRUE(game.sees("reward.box"));
    // The reward that waits in the box is the player's already.
    const std::int64_t gained = qxdata::Currency().getGuildCoin();
    EXPECT_GT(gained, coins);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    game.tap("reward.box");
    game.wait(2);
    EXPECT_TRUE(getDialog<RanBoxLayer>());
    EXPECT_EQ(qxdata::Currency().getGuildCoin(), gained);
    EXPECT_TRUE(qxdata::GVG().getMyReward().empty());
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    game.tap("\"Xác nhận\"");
    game.tap("btn_close");
    game.tap("btn_log");
    game.wait(0.5);
    EXPECT_TRUE(game.shows(qxdata::Base().getNick() + " đã công phá " + enemyAt(1).defender.name + " (độ khó 3)"));
}

// When its window closes the war is settled by its stars, its reward as the rules show it comes by mail, and the next
// window draws up a new war.
TEST_F(GuildWar, AClosedWarIsSettledByMailWithTheRewardTheRulesShow) {
    openMap();
    const int ownStars = qxdata::GVG().getSelfFightStar();
    ASSERT_GT(ownStars, qxdata::GVG().getDstFightStar());
    game.tap("btn_faq");
    const GuildWarAward& win = get_gvg_atk_def_reward(getMergetActivityStatus() != 0).win;
    EXPECT_TRUE(game.shows(win.tiptitle));
    game.jump(JUMP_TYPE_MAIN);
    passTime(static_cast<double>(getGVGrestTime()) + 60);
    ASSERT_FALSE(getIsGVGInLimit());
    const auto warMails = [&] {
        std::vector<MailModel> mails;
        server.edit([&](localserver::Session& s) {
            std::ranges::copy_if(s.data<localserver::MailBox>().mails, std::back_inserter(mails),
                                 [](const MailModel& mail) { return mail.m_strTitle == "Bang Chiến"; });
        });
        return mails;
    };
    EXPECT_THAT(warMails(), testing::IsEmpty());
    game.tap("guild");
    game.wait(1);
    game.scrollTo("fight");
    game.tap("fight");
    game.wait(0.5);
    const auto mails = warMails();
    ASSERT_THAT(mails, SizeIs(1));
    EXPECT_THAT(mails[0].m_strContent, testing::HasSubstr(win.tiptitle));
    EXPECT_EQ(mails[0].m_stAttachment, win.rewards);
    game.jump(JUMP_TYPE_MAIN);
    routes::mail::openMailbox();
    game.wait(0.5);
    game.tap("btn_open");
    game.tap("btn_get");
    game.wait(3);
    game.tap("m_BtnSure");
    game.tap("btn_close");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    passTime(6 * 24 * 3600.0);
    ASSERT_TRUE(getIsGVGInLimit());
    game.jump(JUMP_TYPE_MAIN);
    openMap();
    EXPECT_THAT(warMails(), testing::IsEmpty()) << "the new war is still to be fought";
    EXPECT_EQ(qxdata::GVG().getSelfFightStar(), ownStars) << "a new war, drawn up as the first";
}

// The header counts down the window's seconds and says when the war is not open: on a map left open as the window
// closes, and on one that a jump opens later. A fight then is refused and counts for no side.
TEST_F(GuildWar, OutsideItsWindowTheMapSaysTheWarIsNotOpenAndCountsNoFight) {
    const auto warTime = [&] { return game.find<Text>("war_time")->getString(); };
    const auto clock = [](std::int64_t rest) {
        return textByKey("common_text_2", rest / 3600, rest % 3600 / 60, rest % 60);
    };
    openMap();
    const std::int64_t rest = getGVGrestTime();
    ASSERT_GT(rest, 3600);
    EXPECT_EQ(warTime(), clock(rest));
    game.sleep(static_cast<double>(rest) - 5);
    game.jump(JUMP_TYPE_GVGATKDEF_CHALLENGE);
    game.wait(1);
    EXPECT_NE(warTime(), "Chưa mở");
    game.wait(8);
    EXPECT_EQ(warTime(), "Chưa mở") << "the window closed under the countdown";

    game.jump(JUMP_TYPE_MAIN);
    game.jump(JUMP_TYPE_GVGATKDEF_CHALLENGE);
    game.wait(1);
    ASSERT_FALSE(getIsGVGInLimit());
    EXPECT_EQ(warTime(), "Chưa mở");
    const int stars = qxdata::GVG().getSelfFightStar();
    game.scrollTo("place_1.building");
    game.tap("place_1.building");
    game.tap("row_3.btn_challenge");
    game.wait(1);
    EXPECT_THAT(server.sent<FightAttackDefense>(), SizeIs(1));
    EXPECT_TRUE(game.shows(ErrorMsg(ACTIVITY_NOT_OPEN)));
    EXPECT_TRUE(getDialog<GVGChallengeLayer>()) << "no battle began";
    EXPECT_EQ(qxdata::GVG().getSelfFightStar(), stars);
}

// The attack team's editor leaves by the device's back key as by the back button, back to the stronghold, though not
// while a dialog stands over it.
TEST_F(GuildWar, TheAttackTeamEditorLeavesByTheBackKeyAsByTheBackButton) {
    openMap();
    game.scrollTo("place_1.building");
    game.tap("place_1.building");
    for (const bool byKey : {true, false}) {
        game.tap("btn_team");
        ASSERT_FALSE(game.sees("row_3.btn_challenge"));
        if (byKey) {
            game.look("gvg_attack_team");
            helper::Dialog::ShowSingle("Đã hết giờ Bang Chiến");  // a notice over the editor holds the key
            game.key(Key::Escape);
            EXPECT_TRUE(helper::UIManager::getLayer("GVG_EDIT"));
            game.tap("Button_3");
        }
        byKey ? game.key(Key::Escape) : game.tap("Button_27");
        EXPECT_TRUE(game.sees("row_3.btn_challenge")) << byKey;
        EXPECT_FALSE(helper::UIManager::getLayer("GVG_EDIT")) << byKey;
    }
}

// The device's back key leaves each war screen for the one it came from: the lists and the stronghold for the map, the
// map (on either side) and the mode select for the hall.
TEST_F(GuildWar, TheBackKeyLeavesEachWarScreenForTheOneItCameFrom) {
    const auto leaveByKey = [&](const char* screen, const char* cameFrom) {
        ASSERT_TRUE(helper::UIManager::getLayer(screen)) << screen;
        game.key(Key::Escape);
        game.wait(0.5);
        EXPECT_FALSE(helper::UIManager::getLayer(screen)) << screen;
        EXPECT_TRUE(helper::UIManager::getLayer(cameFrom)) << screen;
    };
    game.tap("guild");
    game.wait(1);
    game.scrollTo("fight");
    game.tap("fight");
    game.wait(0.5);
    leaveByKey("gvg_select_layer", "guild_main_layer");
    game.tap("fight");
    game.wait(0.5);
    game.tap("btn_atkdef");
    game.wait(1);
    for (const auto& [button, screen] : {std::pair{"btn_contribution", "gvg_rank_layer"},
                                         {"btn_faq", "gvg_rule_layer"},
                                         {"place_1.building", "gvg_challenge_layer"}}) {
        game.scrollTo(button);
        game.tap(button);
        game.wait(0.5);
        leaveByKey(screen, "gvg_main_layer");
    }
    game.tap("btn_home");
    game.wait(2.5);
    leaveByKey("gvg_main_layer", "guild_main_layer");
    EXPECT_TRUE(game.sees("panorama.fight"));
    game.key(Key::Escape);
    game.wait(0.5);
    EXPECT_TRUE(game.sees("guild"));
}

// Only the topmost screen hears the device's back key: the cool-down's purchase over the map holds it and stays, the
// chat panel over the map slides away on it, and once they are gone the key leaves the map for the hall as before.
TEST_F(GuildWar, APurchaseOrTheChatOverTheMapTakesTheBackKeyFromIt) {
    openMap();
    qxdata::GVG().setCanFightTime(getServerTime() + 600);
    game.scrollTo("place_1.building");
    game.tap("place_1.building");
    ASSERT_TRUE(game.canTap("Button_4"));
    game.key(Key::Escape);
    EXPECT_TRUE(helper::UIManager::getLayer("gvg_main_layer"));
    EXPECT_TRUE(game.canTap("Button_4")) << "the purchase stays until one of its buttons closes it";
    game.look("gvg_purchase_after_back_key");
    game.tap("Button_3");
    game.tap("btn_chat");
    ASSERT_TRUE(ChatUI::find()->IsShow());
    game.key(Key::Escape);
    EXPECT_FALSE(ChatUI::find()->IsShow());
    EXPECT_TRUE(helper::UIManager::getLayer("gvg_main_layer"));
    game.key(Key::Escape);
    game.wait(0.5);
    EXPECT_FALSE(helper::UIManager::getLayer("gvg_main_layer"));
    EXPECT_TRUE(game.sees("panorama.fight"));
}

// The coins were told anew while the box waited: opening it adds none a second time.
TEST_F(GuildWar, ARepairsCoinsCountOnceThoughTheyAreToldAnewBeforeItsBoxOpens) {
    openMap();
    game.tap("btn_home");
    game.wait(2.5);
    game.tap("place_3.building");
    game.tap("btn_repair");
    game.tap("\"Xác nhận\"");
    sendMessage(GuildSkillUpgrade{1});  // its reply gives the coins left
    game.wait(0.5);
    const std::int64_t told = qxdata::Currency().getGuildCoin();
    ASSERT_TRUE(game.sees("reward.box"));
    game.tap("reward.box");
    game.wait(2);
    EXPECT_TRUE(qxdata::GVG().getMyReward().empty());
    EXPECT_EQ(qxdata::Currency().getGuildCoin(), told);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// Rewards wait until the box is opened: a second one adds to the first.
TEST_F(GuildWar, RewardsOfSeveralRepairsAllWaitForTheBox) {
    openMap();
    game.tap("btn_home");
    game.wait(2.5);
    game.look("gvg_own_map");
    // The guild's few strongholds stand at the top of its map, and the change of side scrolls them into view.
    EXPECT_TRUE(game.canTap("place_1.building"));
    EXPECT_TRUE(game.canTap("place_3.building"));
    const int enemyStars = qxdata::GVG().getDstFightStar();
    game.tap("place_3.building");
    game.tap("btn_repair");
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(qxdata::GVG().getDstFightStar(), enemyStars - 1);
    EXPECT_TRUE(game.shows("Sửathành công"));
    game.look("gvg_repair_told");
    game.tap("btn_repair");
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(qxdata::GVG().getDstFightStar(), enemyStars - 2);
    EXPECT_THAT(qxdata::GVG().getMyReward(), SizeIs(2));
    game.look("gvg_repaired");
}

// A face that no record names would fall back to the lead's, the player's own.
TEST_F(GuildWar, EveryDefenderWearsAFaceOfTheAvatarTable) {
    openMap();
    for (const auto* side : {&qxdata::GVG().getEnemyGuildRanks(), &qxdata::GVG().getMyGuildRanks()}) {
        for (const StrongholdRow& held : *side) {
            EXPECT_TRUE(static_cast<bool>(avatar_icon_data_for_key(held.defender.m_iAvatarIcon))) << held.defender.name;
        }
    }
}

TEST_F(GuildWar, ALostFightStartsACoolDownThatIsBoughtAway) {
    openMap();
    desktopBattle().forcedWin = false;
    game.scrollTo("place_2.building");
    game.tap("place_2.building");
    game.tap("row_4.btn_challenge");
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1.5);
    EXPECT_NE(qxdata::GVG().getCanFightTime(), 0);
    game.tap("btn_close");
    EXPECT_TRUE(game.sees("cool_down"));
    game.look("gvg_cool_down");
    game.tap("btn_reset");
    game.tap("Button_4");
    EXPECT_THAT(server.sent(REMOVE_FIGHT_FAIL_CD), SizeIs(1));
    EXPECT_EQ(qxdata::GVG().getCanFightTime(), 0);
    EXPECT_FALSE(game.sees("cool_down"));
}

// A refused state leaves the way in open: entering goes by the state held, and says why when it may not.
TEST_F(GuildWar, ARefusedStateLeavesTheAttackAndDefenceButtonUsable) {
    game.tap("guild");
    game.wait(1);
    game.scrollTo("fight");
    server.refuseNext(GET_ATTACK_DEFENSE_INFO, INTERN_ERROR);
    game.tap("fight");
    game.wait(0.5);
    game.tap("Button_3");
    EXPECT_TRUE(game.find<Button>("btn_atkdef")->isEnabled());
    game.tap("btn_atkdef");
    game.wait(1);
    EXPECT_TRUE(getDialog<GVGMainLayer>());
}

// The names of the strongholds in view from top to bottom that the window's sides cut, or that stand nearer to a side
// than the margin that the others keep.
std::vector<std::string> namesCutByTheWindowsSides(Driver& game) {
    constexpr double margin = 8;
    const Rect window = director::visibleRect();
    std::vector<std::string> cut;
    for (int place = 1; place <= 30; ++place) {
        const auto* spot = game.find<Node>(fmt::format("map.place_{}", place));
        if (!spot || !spot->isVisible()) continue;
        const Rect box = spot->worldBox();
        const auto cuts = [&](double edge) { return box.x - margin < edge && box.right() + margin > edge; };
        if (box.y >= window.y && box.top() <= window.top() && (cuts(window.x) || cuts(window.right())))
            cut.push_back(game.textOf(fmt::format("map.place_{}.name", place)));
    }
    return cut;
}

// The map opens, at every size, where the names of the strongholds in view read whole, and opens so again when the
// window changes while it rests there; a view that the player dragged keeps its place as a share of the map.
TEST_F(GuildWar, TheMapOpensWithItsNamesWholeAndADraggedViewKeepsItsShareThroughAResize) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        helper::UIManager::cleanToMain();
        game.wait(0.5);
        openMap();
        EXPECT_THAT(namesCutByTheWindowsSides(game), testing::IsEmpty()) << size.width;
        game.resize({960, 640});
        EXPECT_THAT(namesCutByTheWindowsSides(game), testing::IsEmpty()) << "opened at " << size.width;
    }
    game.resize({1280, 720});
    game.drag("map", -200, 0);
    game.wait(1);
    const Vec2 dragged = game.find<ScrollView>("map")->getScrolledPercent();
    game.resize({960, 640});
    const Vec2 kept = game.find<ScrollView>("map")->getScrolledPercent();
    EXPECT_NEAR(kept.x, dragged.x, 0.5);
    EXPECT_NEAR(kept.y, dragged.y, 0.5);
    game.resize({1280, 720});
    game.look("gvg_map_wide");
}

// The guild's few strongholds are wider than a narrow window: the own side opens on those whose names read whole,
// the burning one among them, and leaves the rest to a drag. A window that has room for them all shows them all, in
// its middle.
TEST_F(GuildWar, TheOwnSideOpensWithTheNamesInViewWholeAndTheBurningStrongholdAmongThem) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        helper::UIManager::cleanToMain();
        game.wait(0.5);
        openMap();
        game.tap("btn_home");
        game.wait(2.5);
        EXPECT_THAT(namesCutByTheWindowsSides(game), testing::IsEmpty()) << size.width;
        EXPECT_TRUE(game.canTap("place_3.building")) << size.width;
        if (size.width == 960) continue;
        const Rect window = director::visibleRect();
        std::optional<Rect> held;
        for (int place = 1; place <= 30; ++place) {
            const auto* spot = game.find<Node>(fmt::format("map.place_{}", place));
            if (!spot || !spot->isVisible()) continue;
            EXPECT_TRUE(window.contains(spot->worldBox())) << size.width << " place " << place;
            held = held ? held->united(spot->worldBox()) : spot->worldBox();
        }
        ASSERT_TRUE(held);
        EXPECT_NEAR(held->x - window.x, window.right() - held->right(), 0.05 * window.width) << size.width;
    }
    game.resize({960, 640});
}

// A window taller for its width brings the top row of strongholds into view under the header and the back button: the
// map opens a little lower, so that their names leave over the window's top edge.
TEST_F(GuildWar, ATallWindowOpensTheMapWithNoNameUnderTheHeader) {
    for (const Size size : {Size{1024, 768}, Size{960, 640}}) {
        game.resize(size);
        helper::UIManager::cleanToMain();
        game.wait(0.5);
        openMap();
        const Rect window = director::visibleRect();
        const Rect back = game.find<Node>("Button_27")->worldBox();
        std::vector<std::string> under;
        for (int place = 1; place <= 30; ++place) {
            const auto* name = game.find<Node>(fmt::format("map.place_{}.name", place));
            const Rect box = name ? name->worldBox() : Rect{};
            if (name && name->isShown() && box.intersects(window) && box.top() > back.y)
                under.push_back(game.textOf(fmt::format("map.place_{}.name", place)));
        }
        EXPECT_THAT(under, testing::IsEmpty()) << size.width;
        EXPECT_THAT(namesCutByTheWindowsSides(game), testing::IsEmpty()) << size.width;
        game.look(fmt::format("gvg_map_{}x{}", size.width, size.height));
    }
}

TEST_F(GuildWar, TheRankingListsOnlyMembersWhoSpentOrdersAndTheRulesShowTheRewards) {
    openMap();
    game.tap("btn_contribution");
    game.wait(0.5);
    game.look("gvg_rank");
    EXPECT_TRUE(game.sees("\"Phong Vân\""));
    game.tap("btn_close");
    game.tap("btn_faq");
    game.look("gvg_rules");
    // Each reward is its icon without its number, followed by "x" and the amount in gold.
    const ItemTriple& first = get_gvg_atk_def_reward(getMergetActivityStatus() != 0).win.rewards.at(0);
    const std::string shown = "\"x" + std::to_string(first.amount) + "\"";
    game.scrollTo(shown);
    game.look("gvg_rules_rewards");
    const auto* amount = game.find<Text>(shown);
    EXPECT_EQ(amount->getTextColor(), Color::rgb(0xffcc00));
    EXPECT_EQ(amount->getFontSize(), 20);
}

}  // namespace

namespace {

// Outside the war's window the map, reopened after a battle, says that the war is not open and goes on.
TEST_F(Guild, TheWarMapOutsideItsWindowSaysTheWarIsNotOpen) {
    skipToNextDay();  // the window closed on Wednesday evening
    ASSERT_FALSE(getIsGVGInLimit());
    game.tap("guild");
    game.wait(1);
    server.edit([](localserver::Session& s) { localserver::guildHall(s).guild.level = 5; });
    routes::guild_war::openEnemyStronghold(1);
    game.wait(2);
    EXPECT_EQ(game.textOf("war_time"), "Chưa mở");
    EXPECT_EQ(game.textOf("orders"), "5/5");
}

TEST(GuildWarBitmaps, TheRightmostFlagMeansNothingAndStarsCountTheOthers) {
    const std::pair<const char*, int> cases[] = {{"111110", 5}, {"10", 1}, {"1", 0}, {"000110", 2}, {"", 0}};
    for (const auto& [bits, stars] : cases) EXPECT_EQ(getStarNumByBitMap(bits), stars) << bits;
}

}  // namespace

// A role with no guild led to the war map, whose state the server answers with no strongholds, sees the state held in
// the header: the war not open, the orders and both sides' stars, and no guild or server that the war has not named.
class GuildlessWar : public GameTest {
protected:
    GuildlessWar() : GameTest("new") { game.login(); }
};

TEST_F(GuildlessWar, TheMapsHeaderShowsTheHeldStateWithNoCamps) {
    ASSERT_EQ(qxdata::Base().getGuildID(), 0);
    game.jump(JUMP_TYPE_GVGATKDEF_CHALLENGE);
    game.wait(1);
    ASSERT_TRUE(getDialog<GVGMainLayer>());
    EXPECT_FALSE(getDialog<GVGChallengeLayer>());
    EXPECT_EQ(game.textOf("war_time"), "Chưa mở");
    EXPECT_EQ(game.textOf("orders"), "1/5");  // the order that a last gain long past brings at once
    EXPECT_EQ(game.textOf("order_time"), "01:59:59");
    EXPECT_EQ(game.textOf("my_stars"), "0/150");
    EXPECT_EQ(game.textOf("enemy_stars"), "0/150");
    EXPECT_EQ(game.textOf("my_guild"), "");
    EXPECT_EQ(game.textOf("my_server"), "");
    EXPECT_EQ(game.textOf("enemy_server"), "");
    for (int place = 1; place <= 30; ++place)
        EXPECT_FALSE(game.find<Node>(fmt::format("map.place_{}", place))->isVisible());
    game.look("gvg_main_layer");
}
