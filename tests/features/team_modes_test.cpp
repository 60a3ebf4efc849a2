#include <fmt/format.h>

#include <ostream>

#include "base/lists.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/errands.h"
#include "player/data_mgr.h"
#include "player/modes/pvp.h"
#include "player/teams.h"
#include "support/game_test.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

constexpr double LONGEST_FIGHT = 90;
constexpr int NEW_HERO = 13;  // in none of the veteran's line-ups

// A mode's line-up, from the way a player opens its editor to what shows when its press is done.
struct Mode {
    const char* screen;
    const char* afterPress;  // a text shown when the fight has ended, or the save was taken
    bool fights = true;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.screen; }

// Each editor is opened by the monkey's errand to it.
const Mode MODES[] = {
    {"FightEditLayer", "EXP đội"},
    {"UnlimitEditLayer", "Chơi lại"},
    {"PVPEditLayer", "Phần thưởng"},
    {"GVGEditLayer", "Đội hình công", false},
    {"RankpickEditLayer", "Bắt đầu", false},
    {"EntireWarEditLayer", "EXP đội"},
    {"QiYuEditLayer", "EXP đội"},
};

class TeamModes : public GameTest, public testing::WithParamInterface<Mode> {
protected:
    CommonEditLayer& editor() { return *game.find<CommonEditLayer>(); }

    void tapSlotOf(int heroId) { game.tap(fmt::format("slot_{}", heroId)); }

    // Takes a hero out, puts a new one in, drags it a place along the row and changes the war god.
    void editTheLineUp() {
        const LineUp before = editor().storedTeam();
        if (const auto old = std::ranges::find_if(before, [](int id) { return id != 0 && id != 10; });
            old != before.end()) {
            tapSlotOf(*old);
            game.wait(0.5);
            EXPECT_FALSE(contains(editor().storedTeam(), *old));
        }
        game.scrollTo(fmt::format("hero_{}", NEW_HERO));
        game.tap(fmt::format("hero_{}", NEW_HERO));
        game.wait(0.5);
        ASSERT_TRUE(contains(editor().storedTeam(), NEW_HERO));
        const LineUp placed = editor().storedTeam();
        game.drag(fmt::format("slot_{}", NEW_HERO), -99, 0);
        EXPECT_NE(editor().storedTeam(), placed) << "the drag moved nothing";

        const int god = editor().getMyWuShen() == 2 ? 1 : 2;
        game.tap("Button_wushen_select");
        game.tap(fmt::format("wushen_select_{}", god));
        game.wait(0.5);
        EXPECT_EQ(editor().getMyWuShen(), god);
        game.tap("Button_huoban_select");
    }
};

// Each mode's editor is played as a player plays it, against the stand-in server: the line-up edited is the one that
// the server keeps and fights with, and the fight runs to its result.
TEST_P(TeamModes, AnEditedLineUpIsKeptAndFoughtToItsEnd) {
    const Mode& mode = GetParam();
    desktopBattle().forcedWin = true;
    game.login();
    const Errand* way = errandTo(mode.screen);
    ASSERT_TRUE(way);
    ASSERT_EQ(runErrand(game, *way), "");
    game.wait(0.5);
    EXPECT_EQ(game.sees("Text_1_0_title"), game.sees("Text_1_0")) << "the recommended power's caption without it";
    EXPECT_NE(game.sees("Text_1_0"), game.sees("Text_2"));
    editTheLineUp();
    const LineUp edited = editor().storedTeam();

    game.tap("button_fight");
    game.wait(2);
    if (mode.fights) {
        EXPECT_TRUE(game.sees("battle")) << "no battle started";
        game.wait(LONGEST_FIGHT);
    }
    EXPECT_TRUE(game.shows(mode.afterPress));
    const std::string_view screen = mode.screen;
    if (screen == "FightEditLayer" || screen == "UnlimitEditLayer") {
        EXPECT_EQ(qxdata::Teams().getLand(), edited);
    }
    if (!mode.fights || screen == "PVPEditLayer") {
        EXPECT_EQ(qxdata::PVP().getAttackTeam(), edited);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, TeamModes, testing::ValuesIn(MODES),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
