#include "base/json.h"
#include "desktop/options.h"
#include "engine/widgets/edit_box.h"
#include "features/guide/guide_manager.h"
#include "protocol/commands.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

// The developer's overlay that moves the tutorial, over the veteran, whose tutorial is behind him.
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GuideOverlay : public GameTest {
protected:
    explicit GuideOverlay(bool shown = true) : GameTest(withOverlay(shown)) { game.login(); }

    static LaunchOptions withOverlay(bool shown) {
        LaunchOptions options = optionsFor("stocked");
        options.tutorial = true;
        options.guideTest = shown;
        return options;
    }

    bool hasOverlay() const { return helper::UIManager::getLayer("GUIDE_TEST") != nullptr; }
    bool hasFrame() const { return isLayerExist(PLAYER_GUIDE_LAY_TAG); }

    void moveTo(int status, int step) {
        server.forgetRequests();
        game.tap("Button_5");
        for (const auto& [field, number] : {std::pair("TextField_1", status), {"TextField_1_0", step}}) {
            game.find<EditBox>(field)->setText("");
            game.tap(field);
            game.type(std::to_string(number));
        }
        game.key(Key::Enter);
        game.tap("Button_1");
    }
};

class NoGuideOverlay : public GuideOverlay {
protected:
    NoGuideOverlay() : GuideOverlay(false) {}
};

TEST_F(NoGuideOverlay, IsNeverShownWithoutItsFlag) {
    EXPECT_FALSE(hasOverlay());
    game.tap("stage_mask");
    game.wait(2);
    EXPECT_FALSE(hasOverlay());
}

TEST_F(GuideOverlay, ShowsThePositionAndKeepsItsPanelOpenOnTheNextScreen) {
    EXPECT_EQ(game.textOf("Text_8"), "(48-0)");
    EXPECT_FALSE(game.sees("TextField_1"));
    game.tap("Button_5");
    EXPECT_EQ(game.find<EditBox>("TextField_1")->getText(), "48");
    EXPECT_EQ(game.find<EditBox>("TextField_1_0")->getText(), "0");
    game.look("guide/overlay");

    game.jump(JUMP_TYPE_STAGE);
    game.wait(2);
    EXPECT_TRUE(hasOverlay());
    EXPECT_TRUE(game.sees("TextField_1"));
    game.tap("Button_5");
    EXPECT_FALSE(game.sees("TextField_1"));
}

// Opened over a lesson, the panel dims the game under it, tip and all, and holds its touches: a tap beside the panel,
// on the button that the tip points at, only closes the panel, and the lesson waits as it stood.
TEST_F(GuideOverlay, ThePanelIsADialogOverTheLessonAndATapBesideItClosesIt) {
    moveTo(10, 0);
    ASSERT_TRUE(hasFrame());
    const GuidePosition lesson = guideManager().getGuide();
    game.tap("Button_5");
    game.look("guide/overlay_over_lesson");
    game.tapAt(game.find<Node>("btn_rank")->worldBox().center());
    EXPECT_FALSE(game.sees("TextField_1"));
    EXPECT_EQ(guideManager().getGuide(), lesson);
    EXPECT_FALSE(helper::UIManager::getLayer("RankLayer"));
}

// The veteran has passed stage 2, so status 3 starts at once.
TEST_F(GuideOverlay, AJumpToAStatusThatMayStartStartsItAndTheServerHearsBothPositions) {
    moveTo(3, 0);
    const std::vector<Value> records = server.sent(RECORD_USER_GUIDE);
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[0], json("[3, 0]"));
    EXPECT_EQ(records[1], json("[3, 1]"));
    EXPECT_TRUE(guideManager().isNowInGuide());
    EXPECT_TRUE(hasFrame());
    EXPECT_FALSE(game.sees("TextField_1"));
    const GuidePosition now = guideManager().getGuide();
    EXPECT_EQ(game.textOf("Text_8"), fmt::format("({}-{})", now.status, now.step));
}

TEST_F(GuideOverlay, AJumpIntoTheMiddleOfALaterStatusOnlyStoresIt) {
    moveTo(7, 3);
    EXPECT_THAT(server.sent(RECORD_USER_GUIDE), ElementsAre(json("[7, 3]")));
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(hasFrame());
    EXPECT_EQ(game.textOf("Text_8"), "(7-3)");
}

// The first status begins with a delay of two seconds, whose timer finds nothing playing when it fires.
TEST_F(GuideOverlay, StopLeavesThePositionAndADelayEndsNothingAfterIt) {
    moveTo(1, 0);
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
    server.forgetRequests();
    game.tap("Button_5");
    game.tap("Button_1_0");
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(hasFrame());
    game.wait(3);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
    EXPECT_THAT(server.sent(RECORD_USER_GUIDE), IsEmpty());
    EXPECT_FALSE(hasFrame());
    EXPECT_EQ(game.textOf("Text_8"), "(1-1)");
}

}  // namespace
