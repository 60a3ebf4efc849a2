/*
 * Checks that account files with former field names still load and are saved again under the
 * present names. The fixture runs the server once to create player.json; a test then replaces one
 * area in it, runs the server again with a request, and reads the file back. The order matters:
 * save() while the server is stopped, then start(), ask(), stop(), and only then saved().
 */
#include <optional>

#include "base/binding.h"
#include "base/files.h"
#include "base/json.h"
#include "localserver/account.h"
#include "localserver/connection.h"
#include "localserver/server.h"
#include "protocol/codec.h"
#include "protocol/team_war.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"

using namespace localserver;
using testing::ElementsAre;

namespace {

// An account whose areas were saved before some of their fields took their present names.
class FormerNames : public WithTables {
protected:
    // Leaves the server stopped and a complete account on the disk, which save() needs to read.
    FormerNames() {
        start();
        ask(GetUserInfo{});
        stop();
    }

    // Each start uses the same folder, so the new server finds what the last one or save() left
    // there.
    void start() {
        server.emplace(ServerOptions{.veteran = true, .save = folder.path()});
        connection.emplace(*server);
    }
    // The connection was made from the server, so it goes first.
    void stop() {
        connection.reset();
        server.reset();
    }

    template <class Request>
    void ask(const Request& request) {
        connection->receive({.command = request.command, .body = packValue(encodeBody(request))});
        // The replies are taken and dropped, as these tests look only at the saved file.
        while (connection->takeFrame()) {
        }
    }

    std::filesystem::path file() const { return folder.path() / "player.json"; }

    // Replaces the named area whole and writes the others back as they were read.
    void save(const std::string& area, std::string_view json) {
        Account::Areas areas = readAccountFile(file());
        areas[area] = parseJson(json, area);
        writeFileAtomically(file(), accountFileContent(areas));
    }

    Value saved(const std::string& area) const { return readAccountFile(file()).at(area); }

    TemporaryFolder folder;
    std::optional<Server> server;
    std::optional<Connection> connection;
};

// An opponent drawn and not yet fought, with its two heroes' equipment as three lists each.
constexpr std::string_view FORMER_OPPONENT = R"({"opponent": {"uin": 200101, "name": "Trương Liêu", "team": [
    {"id": 12, "star": 5, "level": 40, "skill_level": [1, 1, 1, 1], "equipStars": [2, 7, 3, 3, 3, 3],
     "equipLevels": [31, 32, 33, 34, 35, 36], "equipAscends": [1, 2, 3, 4, 5, 6]},
    {"id": 14, "star": 3, "level": 30, "skill_level": [1, 1, 1, 1], "equipStars": [1, 1, 1, 1, 1, 4],
     "equipLevels": [20, 20, 20, 20, 20, 29], "equipAscends": [2, 2, 2, 2, 2, 2]}]}})";

std::optional<OpponentRecord> opponentIn(const Value& area) { return decode<OpponentRecord>(area["opponent"], "test"); }

}  // namespace

TEST_F(FormerNames, AnOpponentDrawnBeforeTheRenameKeepsItsEquipmentAndIsSavedInThePresentForm) {
    for (const char* area : {"fair_pvp", "ranked"}) {
        SCOPED_TRACE(area);
        save(area, FORMER_OPPONENT);
        start();
        ask(GetUserInfo{});
        stop();
        const Value kept = saved(area);
        const std::vector<OpponentHeroRow> team = opponentIn(kept)->team;
        ASSERT_EQ(team.size(), 2u) << toJson(kept);
        // Gathers one field over all slots of a hero, which turns the present form, one record per
        // slot, back into a former list: part(0, &OpponentEquipment::iLevel) gives 31 to 36.
        const auto part = [&](int hero, int OpponentEquipment::*of) {
            std::vector<int> parts;
            for (const OpponentEquipment& slot : team[hero].m_Equips) parts.push_back(slot.*of);
            return parts;
        };
        EXPECT_THAT(part(0, &OpponentEquipment::iStar), ElementsAre(2, 7, 3, 3, 3, 3));
        EXPECT_THAT(part(0, &OpponentEquipment::iLevel), ElementsAre(31, 32, 33, 34, 35, 36));
        EXPECT_THAT(part(0, &OpponentEquipment::iAscand), ElementsAre(1, 2, 3, 4, 5, 6));
        EXPECT_THAT(part(1, &OpponentEquipment::iLevel), ElementsAre(20, 20, 20, 20, 20, 29));
        // The former record has no surface_state; the 7 expected here equals the second entry of
        // the hero's equipStars.
        EXPECT_EQ(team[0].surface_state, 7) << "the clothes' look";
        EXPECT_EQ(team[1].level, 30);
        EXPECT_TRUE(kept["opponent"]["team"].array()[0]["equipStars"].isAbsent()) << toJson(kept);
    }
}

TEST_F(FormerNames, ATeamWarRoomSavedBeforeTheRenameKeepsItsFightOrder) {
    // The order is neither ascending nor descending, so a sorted list would be noticed.
    save("team_war", R"({"room": {"room": {"m_iTeamID": 1001}, "fightOrder": [14, 12, 31]}})");
    start();
    ask(GetTeamList{.chapter = 1});
    stop();
    const Value area = saved("team_war");
    EXPECT_THAT(decode<TeamWarRoomInfo>(area["room"], "test").m_stFightCard, ElementsAre(14, 12, 31));
    EXPECT_TRUE(area["room"]["fightOrder"].isAbsent()) << toJson(area);
}

TEST_F(FormerNames, APresentFightOrderIsNotTakenForAFormerOne) {
    // With both names present, the present one wins alone: the result is 31, without 14 and 12.
    save("team_war", R"({"room": {"m_stFightCard": [31], "fightOrder": [14, 12]}})");
    start();
    ask(GetTeamList{.chapter = 1});
    stop();
    EXPECT_THAT(decode<TeamWarRoomInfo>(saved("team_war")["room"], "test").m_stFightCard, ElementsAre(31));
}
