#include <fmt/format.h>

#include <algorithm>

#include "desktop/battle/desktop_battle.h"
#include "engine/art/art.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/window.h"
#include "features/titles/honor_condition.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "protocol/honor.h"
#include "protocol/jump_ids.h"
#include "protocol/stage_rewards.h"
#include "support/game_test.h"
#include "tables/avatars.h"

namespace {

using testing::SizeIs;

// The veteran wears "Thái Thú" (1011) and holds "Cần Mẫn" (1002); at level 60 with the three brothers recruited and
// more than 30000 power, "Hào Kiệt" (1008) and "Đào Viên Kết Nghĩa" (1014) wait to be unlocked.
class Titles : public GameTest {
protected:
    Titles() {
        game.login();
        game.jump(JUMP_TYPE_HONOR);
        game.wait(0.5);
    }
};

// Only the team's level and power and the heroes held counted: the days, the stages and the arena fights of their
// titles stood still whatever the player did.
TEST_F(Titles, DaysStagesAndArenaFightsCountTowardsTheirTitles) {
    const auto progress = [](int id) { return qxdata::Honor().getHonorData(id)->m_taskProgerssVec.at(0); };
    const std::int64_t days = progress(1003), stages = progress(1001), fights = progress(1005);
    skipToNextDay();
    EXPECT_EQ(progress(1003), days + 1);
    sendMessage(SweepLevel{1, 2});
    game.wait(1);
    EXPECT_EQ(progress(1001), stages + 2);
    desktopBattle().forcedWin = true;
    game.jump(JUMP_TYPE_PVP);
    game.tap("enemy_1.btn_fight");
    game.tap("button_fight");
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1);
    EXPECT_EQ(progress(1005), fights + 1);
    game.tap("btn_close");  // the arena's new best rank
    game.jump(JUMP_TYPE_HONOR);
    game.tap("tab_2");
    EXPECT_TRUE(game.shows(fmt::format("Số trận Đấu Trường({}/50)", fights + 1)));
}

TEST_F(Titles, AReachedTitleIsUnlockedByThePushAndThenWorn) {
    game.look("titles_daily");
    game.tap("tab_3");
    game.tap("honor_1008");
    game.look("titles_reached");
    EXPECT_TRUE(game.find<Button>("btn_use")->isEnabled());
    server.forgetRequests();
    game.tap("btn_use");
    EXPECT_THAT(server.sent<UnlockHonor>(), SizeIs(1));
    EXPECT_EQ(qxdata::Honor().getHonorData(1008)->m_iHonorStatus, HonorStatus::Unlocked);
    EXPECT_TRUE(game.shows("Kích hoạt danh hiệuHào Kiệt"));
    EXPECT_EQ(game.textOf("btn_dress"), "Mặc");
    game.tap("btn_dress");
    EXPECT_TRUE(game.shows("Mặc thành công"));
    EXPECT_EQ(qxdata::Honor().getHonorData(1008)->m_iHonorStatus, HonorStatus::Worn);
    EXPECT_EQ(qxdata::Honor().getHonorData(1011)->m_iHonorStatus, HonorStatus::Unlocked);
    EXPECT_EQ(game.textOf("btn_dress"), "Đã mặc");
}

TEST_F(Titles, AnUnreachedTitleIsLockedWithItsProgress) {
    game.tap("tab_2");
    game.look("titles_locked");
    EXPECT_FALSE(game.find<Button>("btn_use")->isEnabled());
    EXPECT_THAT(game.textOf("condition"), testing::HasSubstr("Số trận Đấu Trường(37/50)"));
    game.tap("tab_4");
    game.tap("honor_1015");
    game.look("titles_collection");
}

TEST_F(Titles, TheAttributePopupSumsTheUnlockedTitles) {
    game.tap("btn_attr");
    game.look("titles_attributes");
    EXPECT_EQ(game.textOf("attr_line_1.label"), "Toàn thểHP");
    EXPECT_EQ(game.textOf("attr_line_1.value"), "+200");
    EXPECT_EQ(game.textOf("attr_line_2.label"), "Toàn thểBạo kích");
    EXPECT_FALSE(game.sees("empty_img"));
    game.tap("mask");

    qxdata::Honor().init({});
    game.tap("btn_attr");
    EXPECT_TRUE(game.sees("empty_img"));
    EXPECT_FALSE(game.sees("attr_line_1"));
}

// The preview's bubble is the player's own, as in the chat: its tail points right, at his avatar beside it.
TEST_F(Titles, ThePreviewsBubbleSpeaksFromThePlayersAvatar) {
    Node& bubble = *game.find<Node>("chat_bubble");
    const art::Pixels shown = captureFrame();
    bubble.setVisible(false);
    const art::Pixels bare = captureFrame();
    bubble.setVisible(true);
    const auto differs = [&](int column, int row) {
        const std::size_t at = 4 * (static_cast<std::size_t>(row) * shown.width + column);
        return !std::equal(&shown.rgba[at], &shown.rgba[at + 3], &bare.rgba[at]);
    };
    // The tail is the bubble's lowest ink.
    int lowest = -1, sum = 0, count = 0;
    for (int row = 0; row < shown.height; ++row)
        for (int column = 0; column < shown.width; ++column)
            if (differs(column, row)) lowest = row;
    ASSERT_GE(lowest, 0);
    for (int column = 0; column < shown.width; ++column)
        if (differs(column, lowest)) sum += column, ++count;
    const double scale = shown.height / director::visibleRect().height;
    const Rect box = bubble.worldBox();
    ASSERT_GT(game.find<Node>("chat_icon")->worldBox().x, box.right());
    EXPECT_GT(sum / count / scale, box.x + box.width * 0.75);
}

// The preview's words stand inside its bubble, clear of its outline and its tail: over the default bubble's foot tail,
// and in the middle of a chosen bubble, whose tail leans out of its right side, at every size of window.
TEST_F(Titles, ThePreviewsWordsStandInTheMiddleOfTheirBubble) {
    constexpr double outline = 2, clear = 3, defaultTail = 10, sideTail = 12, tolerance = 2;
    struct Case {
        int bubble;
        double bottom, right;  // the bubble's foot and right side that its tail takes, in its points
    };
    const Case cases[] = {{DEFAULT_CHAT_BUBBLE, defaultTail, outline}, {30007, outline, sideTail}};
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        for (const Case& c : cases) {
            qxdata::Base().setQiPaoId(c.bubble);
            game.tap("tab_2");
            game.tap("tab_1");
            const Node& bubble = *game.find<Node>("chat_bubble");
            const auto& words = *game.find<Text>("chat_words");
            const Rect box = bubble.worldBox(), ink = words.toWorld().apply(words.inkBox());
            const double scale = box.height / bubble.getContentSize().height;
            const Rect body{box.x + outline * scale, box.y + c.bottom * scale, box.width - (outline + c.right) * scale,
                            box.height - (outline + c.bottom) * scale};
            const std::string what = fmt::format("bubble {} at {}x{}", c.bubble, window.width, window.height);
            EXPECT_TRUE(body.inset(clear * scale).contains(ink)) << what;
            if (c.bubble != DEFAULT_CHAT_BUBBLE) {
                EXPECT_NEAR(ink.center().y, body.center().y, tolerance * scale) << what;
                EXPECT_NEAR(ink.center().x, body.center().x, tolerance * scale) << what;
            }
        }
    }
}

// Every title's plate writes its name at the plates' one size, the longest too, on the screens' sharp and plain
// windows alike.
TEST(TitlePlates, WriteEveryNameWithoutShrinkingIt) {
    for (int id = 1001; id <= 1019; ++id)
        for (const float pixelsPerPoint : {1.f, 1.5f, 2.25f})
            EXPECT_EQ(art::wordsFit(fmt::format("images/honorRes/{}.png", id), pixelsPerPoint), 1.f)
                << id << " at " << pixelsPerPoint;
}

TEST(HonorCondition, ShowsProgressAsTheTableWantsIt) {
    const auto title = [](std::int64_t amount, int type = 2, int target = 0) {
        return HonorRecord{.desc = "X", .targets = {{amount, type, target}}};
    };
    using Progress = std::optional<std::vector<std::int64_t>>;
    const struct {
        HonorRecord row;
        Progress progress;  // none: no record
        std::string text;
        bool locked;
    } cases[] = {
        {title(10'000'000), {{2'345'678}}, "X(234W/1000W)", true},
        {title(10'000'000), {{999'999}}, "X(999999/1000W)", true},
        {title(100'000'000), {}, "X(0/10000W)", true},
        {title(10, 18, 16), {{5}}, "X(4/9)", true},
        {title(10, 18, 14), {{3}}, "X(0/1)", true},
        {title(7), {{9}}, "X", false},
        {title(7), {}, "X(0/7)", true},
        {HonorRecord{.desc = "Có A (%d/1), B (%d/1), C (%d/1)", .targets = {{1, 15, 30}, {1, 15, 12}, {1, 15, 23}}},
         {{3, 0, 1}},
         "Có A (1/1), B (0/1), C (1/1)",
         true},
    };
    for (const auto& c : cases) {
        OwnedHonor held{1, HonorStatus::Locked, 0, c.progress.value_or(std::vector<std::int64_t>{})};
        const HonorCondition condition =
            honorCondition(c.row, c.progress ? Found<OwnedHonor>(&held, 1) : Found<OwnedHonor>());
        EXPECT_EQ(condition.text, c.text);
        EXPECT_EQ(condition.locked, c.locked) << c.text;
    }
}

}  // namespace
