#include "player/base.h"
#include "player/social/guild.h"
#include "protocol/guild.h"
#include "support/game_test.h"

namespace {

using testing::SizeIs;

// The veteran leads "Đào Viên" (level 5) with five sample members; three players ask to join.
class Guild : public GameTest {
protected:
    Guild() { game.login(); }
};

TEST_F(Guild, TheHallOpensFromTheCityWithItsNoticeAndBuildings) {
    game.tap("guild");
    game.wait(2);
    game.look("guild_hall");
    EXPECT_EQ(game.textOf("guild_name"), "Đào Viên");
    game.tap("hall");
    game.look("guild_members");
    game.tap("member_200121");
    game.wait(1);
    game.look("guild_member_detail");
}

}  // namespace
