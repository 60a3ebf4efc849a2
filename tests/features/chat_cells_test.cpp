/*
 * Tests the parts of a chat line: the markup that turns typed codes into emoji pictures, the size
 * of a row and its bubble, the place of the words inside it, and the voice widgets. The markup
 * tests call plain functions, while the others put a widget into a scene, fill it and then measure
 * its parts. ChatRows runs with a player's data, from which one test takes the player's own key;
 * ChatCells needs just a scene.
 */
#include "features/chat/chat_item.h"
#include "features/chat/chat_markup.h"
#include "features/chat/speech_item.h"
#include "support/player_test.h"
#include "support/scene_test.h"
#include "ui/ui_manager.h"

namespace {

// Words as themselves, emoji as their picture's name.
std::vector<std::string> shown(const std::vector<TextRun>& runs) {
    std::vector<std::string> parts;
    // The angle brackets keep a picture's path apart from the same characters typed as words.
    for (const TextRun& run : runs) parts.push_back(run.picture ? "<" + run.picture.path() + ">" : run.text);
    return parts;
}

TEST(ChatMarkup, OnlyTwoDigitsFromOneTo28AreAnEmoji) {
    // Exactly two digits are taken, so the b after 07 stays text, and the picture's path drops the
    // leading zero. A code that fails stays part of the words around it, and the search goes on
    // right behind it: in /emoji/emoji01 the second code is still found. An empty message gives
    // one empty run rather than none.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a/emoji07b", {"a", "<chat/emoji/7.png>", "b"}},
        {"/emoji28", {"<chat/emoji/28.png>"}},
        {"/emoji29 /emoji00 /emoji7a", {"/emoji29 /emoji00 /emoji7a"}},
        {"xong /emoji", {"xong /emoji"}},
        {"/emoji5", {"/emoji5"}},
        {"/emoji/emoji01", {"/emoji", "<chat/emoji/1.png>"}},
        {"", {""}},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(shown(chatRuns(text)), parts) << text;
}

TEST(ChatMarkup, ThePickerAppendsTwoDigits) {
    // A single digit is padded to two, since /emoji5 would be read back as plain text.
    EXPECT_EQ(withEmoji("ab", 3), "ab/emoji03");
    EXPECT_EQ(withEmoji(withEmoji("ab", 3), 12), "ab/emoji03/emoji12");
}

class ChatCells : public SceneTest {};
class ChatRows : public PlayerTest {};

// Rows are 540 wide in every channel and as high as the table of chat rows says; the bubble of another player's team
// invitation is 30 higher and then of its fixed size, and a row grows only where its bubble and header need it.
TEST_F(ChatRows, AreSizedByTheTableOfChatRows) {
    const std::string shortText = "xin chào", longText = "Hôm nay ai muốn cùng ta đi phó bản không?";
    // as wide as two lines broken anywhere, and three broken between words: it takes the third line's room
    const std::string wordWrapped = "Hôm nay ai muốn cùng ta đi đánh phó bản Lạc Dương không?";
    // Holds its text by reference, so the strings above must outlive the table of cases.
    struct Case {
        ChatChannel channel;
        std::vector<std::int64_t> extra;
        const std::string& text;
        // A bubble width of 0 means that the width is not checked.
        Size row, bubble;
    };
    // A row needs its bubble, 30 for the header and 2 more. A short line needs 43 + 32 = 75 and
    // keeps the table's 90; two lines need 72 + 32 = 104 and keep 110; three lines need 98 + 32 =
    // 130, which is more than 110, so the row grows. The player's own kind of invitation in the
    // world channel grows likewise, to 77 + 32 = 109. In the team channel an invitation is sized
    // like an ordinary line.
    const Case cases[] = {
        {ChatChannel::World, {}, shortText, {540, 90}, {0, 43}},
        {ChatChannel::Private, {}, shortText, {540, 90}, {0, 43}},
        {ChatChannel::World, {}, longText, {540, 110}, {327, 72}},
        {ChatChannel::World, {}, wordWrapped, {540, 2 + 98 + 30}, {327, 98}},
        {ChatChannel::Private, {CHAT_TEAM_INVITATION, 8, 2}, longText, {540, 140}, {325, 100}},
        {ChatChannel::World, {CHAT_TEAM_INVITATION, 8, 2}, shortText, {540, 2 + 77 + 30}, {325, 77}},
        {ChatChannel::Team, {CHAT_TEAM_INVITATION, 8, 2}, shortText, {540, 90}, {0, 43}},
    };
    for (const Case& c : cases) {
        auto* row = helper::UIManager::getScene()->add<ChatItem>();
        row->initChat({.m_iGroupID = 1,
                       .m_iUin = 200101,
                       .m_szRoleName = "Phong Vân",
                       .m_szMessage = c.text,
                       .qiPaoId = 30001,
                       .ExParam = c.extra},
                      c.channel);
        const Size bubble = row->findDescendant("bubble")->getContentSize();
        EXPECT_EQ(row->getContentSize(), c.row) << c.text << " in " << static_cast<int>(c.channel);
        if (c.bubble.width > 0) {
            EXPECT_EQ(bubble.width, c.bubble.width) << c.text;
        }
        EXPECT_EQ(bubble.height, c.bubble.height) << c.text << " in " << static_cast<int>(c.channel);
    }
}

// A line's words stand inside their bubble's outline, over the default bubble's tail and the button of a gift or an
// invitation: one line in a chosen bubble, 36 points high, as well as two or three lines in a taller one.
TEST_F(ChatRows, TheWordsStandInsideTheirBubble) {
    const std::string shortText = "Đã rõ, cả đội cùng cố gắng nhé!";
    const std::string longText = "Hôm nay ai muốn cùng ta đi phó bản không?";
    const std::string threeLines = longText + " Ta thiếu một người, ai rảnh thì vào đội cùng đi nhé.";
    constexpr double outline = 2, defaultTail = 10;
    // Lines of the player's own and lines of somebody else are both measured, as the sender's key
    // is all that tells them apart.
    const PlayerKey me{qxdata::Base().getGroupID(), qxdata::Base().getUin()}, other{1, 200101};
    struct Case {
        int bubble;
        const std::string& text;
        std::vector<std::int64_t> extra;
        ChatChannel channel;
        PlayerKey sender;
    };
    const Case cases[] = {
        {30001, shortText, {}, ChatChannel::World, other},
        {30002, shortText, {}, ChatChannel::Team, other},
        {30002, shortText, {}, ChatChannel::World, me},
        {30001, longText, {}, ChatChannel::World, me},
        {30003, longText, {}, ChatChannel::Guild, other},
        {30002, threeLines, {}, ChatChannel::World, other},
        {30001, shortText, {CHAT_FLOWERS}, ChatChannel::World, other},
        {30002, longText, {CHAT_FASHION}, ChatChannel::Private, other},
        {30001, shortText, {CHAT_TEAM_INVITATION, 8, 2}, ChatChannel::World, other},
        {30002, longText, {CHAT_TEAM_INVITATION, 8, 2}, ChatChannel::Guild, other},
    };
    for (const Case& c : cases) {
        auto* row = helper::UIManager::getScene()->add<ChatItem>();
        row->initChat({.m_iGroupID = c.sender.groupId,
                       .m_iUin = c.sender.uin,
                       .m_szRoleName = "Phong Vân",
                       .m_szMessage = c.text,
                       .qiPaoId = c.bubble,
                       .ExParam = c.extra},
                      c.channel);
        const Node& bubble = *row->findDescendant("bubble");
        const Rect box = bubble.worldBox();
        // The lowest height at which words may start; heights grow upwards. The default bubble,
        // 30001, keeps 10 free for its tail and the others 2 for the outline, so with a bottom
        // edge at 100 the words start at 110 or at 102.
        double floor = box.y + (c.bubble == 30001 ? defaultTail : outline);
        if (const Node* button = bubble.findDescendant("action")) {
            // A button inside the bubble lifts that limit to its own top edge if it reaches
            // higher: with a top at 125, the 110 becomes 125.
            floor = std::max(floor, button->worldBox().top());
        }
        const auto* words = dynamic_cast<const RichText*>(bubble.findDescendant("words"));
        ASSERT_NE(words, nullptr);
        // The ink box is what the letters really cover, in the words' own coordinates, so it is
        // moved into the world before it is compared with the bubble.
        const Rect ink = words->toWorld().apply(words->inkBox());
        const std::string what =
            fmt::format("{} in bubble {}, kind {}", c.text, c.bubble, c.extra.empty() ? 0 : c.extra[0]);
        EXPECT_GE(ink.y, floor) << what;
        EXPECT_LE(ink.top(), box.top() - outline) << what;
        EXPECT_GE(ink.x, box.x + outline) << what;
        EXPECT_LE(ink.right(), box.right() - outline) << what;
        // Taken out again so that rows do not pile up in the scene from case to case.
        row->removeFromParent();
    }
}

TEST_F(ChatCells, AVoiceWidgetShowsWholeSecondsInABoundedPill) {
    // Each case gives the length in milliseconds, the longest width allowed and the width
    // expected. 30 seconds fill whichever limit is given, 120 or 275; 8 seconds stay below it at
    // 120; less than a second still gets 60.
    const std::tuple<int, double, double> cases[] = {
        {999, 275, 60}, {30'000, 120, 120}, {30'000, 275, 275}, {8'000, 275, 120}};
    for (const auto& [milliseconds, longest, pill] : cases) {
        auto* widget = scene->add<ChatSpeechItem>();
        widget->init(milliseconds, "lời nói", longest);
        const auto* bar = dynamic_cast<const ImageView*>(widget->findDescendant("pill"));
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->getContentSize().width, pill) << milliseconds;
        // Frame 3 is the one shown at rest, before any playing and after it.
        EXPECT_EQ(widget->shownFrame(), 3);
    }
}

TEST_F(ChatCells, AVoiceAnimationReportsItsEndOnlyWhenItRunsOut) {
    int ends = 0;
    auto* widget = scene->add<ChatSpeechItem>();
    widget->init(2'000, "", 275);
    widget->SetParent([&ends] { ++ends; });
    // Less than a second ends at once, so the end is reported without any waiting.
    widget->playSpeech(500);
    EXPECT_EQ(ends, 1);
    widget->playSpeech(2'000);
    EXPECT_EQ(widget->shownFrame(), 1);
    game.wait(0.5);
    EXPECT_EQ(widget->shownFrame(), 2);
    // With the half second before, this is longer than the 2 seconds played, so the animation has
    // run out and reports its second end.
    game.wait(2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(widget->shownFrame(), 3);
    widget->playSpeech(2'000);
    game.wait(0.5);
    // Stopped by hand, the animation returns to its resting frame but reports no end. The 3
    // seconds that follow outlast what was left of it, so a late report would be counted.
    widget->stopSpeech();
    game.wait(3);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(widget->shownFrame(), 3);
}

TEST_F(ChatCells, TheVolumeMeterShowsThreeLevels) {
    auto* meter = scene->add<ChatVolume>();
    // One level below 10, two from 10 and three from 20. The values stand on either side of each
    // limit, so a shift by one would show.
    for (const auto& [volume, levels] : {std::pair{9.0, 1}, {10.0, 2}, {19.0, 2}, {20.0, 3}}) {
        meter->onVolumeChange(volume);
        EXPECT_EQ(meter->shownLevels(), levels) << volume;
    }
}

}  // namespace
