#include "player/social/chat.h"

#include <map>
#include <set>
#include "desktop/options.h"
#include "desktop/sdk_stand_ins.h"
#include "engine/director.h"
#include "engine/layout/edge_panels.h"
#include "engine/sound.h"
#include "engine/window.h"
#include "features/chat/chat_item.h"
#include "features/chat/chat_panel.h"
#include "features/chat/mini_chat.h"
#include "features/chat/speech_item.h"
#include "features/city/bottom_menu.h"
#include "features/player_card/check_info_layer.h"
#include "host/audio_mgr.h"
#include "host/device_store.h"
#include "localserver/guild.h"
#include "localserver/other_players.h"
#include "net/network.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/items.h"
#include "player/modes/team_war.h"
#include "player/social/friends.h"
#include "protocol/bag.h"
#include "protocol/chat.h"
#include "protocol/guild.h"
#include "protocol/honor.h"
#include "protocol/message_binding.h"
#include "protocol/player_card.h"
#include "protocol/profile.h"
#include "protocol/red_bag.h"
#include "protocol/team_war.h"
#include "routes/city.h"
#include "routes/player_card.h"
#include "support/game_test.h"
#include "tables/avatars.h"
#include "ui/game_effect.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr PlayerKey PHONG_VAN{1, 200101}, LIEU_NHU_YEN{1, 200102}, BACH_MA_KHACH{1, 200103};

ChatMessage lineFrom(const PlayerKey& sender, const std::string& nick, const std::string& text) {
    return {.m_iGroupID = sender.groupId,
            .m_iUin = sender.uin,
            .m_szRoleName = nick,
            .m_iTeamLevel = 50,
            .m_iSendTime = getServerTime(),
            .m_szMessage = text,
            .m_Icon = 10015,
            .m_Kuang = 20002,
            .boolRead = true};
}

void visit(const Node* node, const std::function<void(const Node&)>& see) {
    see(*node);
    for (const Node* child : node->children()) visit(child, see);
}

// What a row of a list shows: its words and pictures.
std::string wordsOf(const Node* row) {
    std::string words;
    visit(row, [&words](const Node& node) {
        if (const auto* text = dynamic_cast<const Text*>(&node)) words += text->getString() + "|";
    });
    return words;
}

std::vector<std::string> picturesOf(const Node* row) {
    std::vector<std::string> pictures;
    visit(row,
          [&pictures](const Node& node) { std::ranges::copy(node.shownPictures(), std::back_inserter(pictures)); });
    return pictures;
}

template <class T>
const T& childOf(const Node& row) {
    const auto child =
        std::ranges::find_if(row.children(), [](const Node* node) { return dynamic_cast<const T*>(node); });
    EXPECT_NE(child, row.children().end());
    return dynamic_cast<const T&>(**child);
}

class Chat : public GameTest {
protected:
    explicit Chat(const LaunchOptions& options = optionsFor("stocked")) : GameTest(options) { game.login(); }

    static ChatUI& panel() { return *ChatUI::find(); }
    static ChatMiniUI& mini() { return *ChatMiniUI::find(); }
    static ListView& list(std::string_view name) { return *panel().getChatList(name); }
    static const Node* lastRow(std::string_view name) { return list(name).getItems().back(); }
    static ListView& miniLines() { return *mini().at<ListView>("m_Bg.miniList"); }

    std::vector<WorldTalk> worldTalks() const {
        std::vector<WorldTalk> talks;
        for (const Value& array : server.sent(WORLD_TALK)) talks.push_back(decodeBody<WorldTalk>(array, WORLD_TALK));
        return talks;
    }

    std::string inputText() const { return game.find<EditBox>("m_Input")->getText(); }
    void openPanel() { game.tap("m_PlBg"); }
    void closePanel() {
        game.tap("m_ExpendBtn");
        game.wait(0.5);
    }
    void say(const std::string& text) {
        game.tap("m_Input");
        game.type(text);
        game.key(Key::Enter);
        game.tap("m_SendTalkBtn");
    }
    void rebuildCity() {
        getDialog<Screen>("MAIN_CITY")->close();
        routes::city::openMainCity();
        game.wait(1);
    }
};

TEST_F(Chat, AWorldLineWithAnEmojiReachesThePanelAndTheBoxAndOutlivesABattle) {
    openPanel();
    EXPECT_FALSE(mini().IsShow());
    game.look("chat/world");
    game.tap("m_Input");
    game.type("Chào cả nhà");
    game.key(Key::Enter);
    game.tap("m_EmjoyBtn");
    game.tap("emoji_3");
    game.look("chat/emoji");
    EXPECT_EQ(inputText(), "Chào cả nhà/emoji03");
    game.tap("emjoymengban");
    game.tap("m_SendTalkBtn");

    ASSERT_THAT(worldTalks(), SizeIs(1));
    EXPECT_EQ(worldTalks()[0].text, "Chào cả nhà/emoji03");
    EXPECT_EQ(inputText(), "");
    EXPECT_THAT(picturesOf(lastRow("m_WorldChatList")), Contains("chat/emoji/3.png"));
    closePanel();
    EXPECT_TRUE(mini().IsShow());
    EXPECT_THAT(wordsOf(miniLines().getItems().back()), HasSubstr("Chào cả nhà"));

    rebuildCity();
    EXPECT_EQ(miniLines().getItems().front()->findDescendant("avatar"), nullptr);
    EXPECT_THAT(wordsOf(miniLines().getItems().front()), HasSubstr("Chúc mừng!"));
    const auto& rows = list("m_WorldChatList").getItems();
    EXPECT_TRUE(std::ranges::any_of(
        rows, [](const Node* row) { return wordsOf(row).find("Chào cả nhà") != std::string::npos; }));
    game.look("chat/city_box");
    const Rect box = miniLines().shownArea();
    for (const Node* line : miniLines().getItems()) {
        if (line->isVisible()) {
            EXPECT_TRUE(box.contains(line->getBoundingBox())) << "the box shows only whole lines";
        }
    }
    EXPECT_TRUE(miniLines().getItems().back()->isVisible()) << "the newest line shows";
}

// A line that wraps in its bubble leaves no word alone on its last line: the line before keeps it company.
TEST_F(Chat, ALongLinesLastWordKeepsCompanyInItsBubble) {
    openPanel();
    say("Nhiệm vụ bang hôm nay có chủ đề nhân đôi, tranh thủ nhận nhé.");
    const Node* row = lastRow("m_WorldChatList");
    ASSERT_THAT(wordsOf(row), HasSubstr("tranh thủ"));
    const std::vector<std::string> lines =
        dynamic_cast<const Text&>(*row->findDescendant("words")).caption().lineTexts();
    ASSERT_GT(lines.size(), 1);
    EXPECT_NE(lines.back().find(' '), std::string::npos) << lines.back();
    game.look("chat/long_line");
}

// A list at its newest rows keeps the newest in view as other players' long lines come, each a row taller than the
// follow mark's share of a short list, and as the window changes between them; one that the player scrolled up keeps
// its place. The box shows its newest line throughout.
TEST_F(Chat, AListAtItsNewestRowsKeepsThemInViewAsLongLinesComeAndTheWindowChanges) {
    game.resize({960, 640});
    openPanel();
    ListView& world = list("m_WorldChatList");
    const auto newestInView = [](const ListView& lines) {
        return lines.shownArea().inset(-0.5).contains(lines.getItems().back()->getBoundingBox());
    };
    int said = 0;
    const auto talk = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            const std::string text =
                fmt::format("Lượt {}: ai đi phó bản Hổ Lao Quan cùng ta không, còn thiếu hai người", ++said);
            server.push<PushWorldTalk>(lineFrom(PHONG_VAN, "Phong Vân", text));
            game.wait(0.1);
            EXPECT_TRUE(newestInView(panel().IsShow() ? world : miniLines())) << text;
        }
    };
    talk(12);
    for (const Size size : {Size(2400, 1080), Size(1280, 720), Size(960, 640)}) {
        game.resize(size);
        game.wait(0.5);
        EXPECT_TRUE(newestInView(world)) << size.width;
        talk(3);
    }
    closePanel();
    for (const Size size : {Size(2400, 1080), Size(960, 640)}) {
        game.resize(size);
        game.wait(0.5);
        EXPECT_TRUE(newestInView(miniLines())) << size.width;
        talk(3);
    }
    openPanel();
    world.jumpToTop();
    server.push<PushWorldTalk>(lineFrom(PHONG_VAN, "Phong Vân", "Còn ai không?"));
    game.wait(0.1);
    EXPECT_EQ(world.getScrolledPercent().y, 0) << "the player who scrolled up keeps the place";
}

// The panel rests clear of a phone's notch on a wide window, while its ground reaches on to the window's edge.
TEST_F(Chat, ThePanelsGroundReachesTheWindowsEdgeWhereItRestsClearOfTheNotch) {
    for (const Size size : {Size(2400, 1080), Size(1280, 720)}) {
        game.resize(size);
        openPanel();
        game.wait(0.5);
        const double inset = notchInset(director::visibleSize());
        EXPECT_NEAR(game.find<Widget>("bodyBg")->worldBox().x, 0, 1) << size.width;
        EXPECT_NEAR(game.find<Widget>("m_cWorld")->worldBox().x, inset + 12, 1) << size.width;
        closePanel();
    }
}

// What the panel's edge would cut of the city, an entry of its menu or wall or a currency of its bar, hides whole while
// the panel rests open, as the window changes too, and shows again as it closes: "Cường hóa" once read "óa".
TEST_F(Chat, WhatThePanelsEdgeWouldCutOfTheCityHidesWholeUntilItCloses) {
    struct Case {
        Size size;
        std::vector<const char*> cut;
        const char* beside;  // the next one, which stays
    };
    const Case cases[] = {
        {{1280, 720}, {"task", "label_powerNum", "button_addPower"}, "shop"},
        {{2400, 1080}, {"strengthen"}, "hero"},
        {{960, 640}, {"call", "label_coinNum"}, "guild"},
    };
    const auto drawn = [this](const char* target) { return game.find<Node>(target)->getOpacity() > 0; };
    game.resize(cases[0].size);
    openPanel();
    game.wait(0.5);
    for (const Case& each : cases) {
        game.resize(each.size);
        game.wait(0.1);
        game.look(fmt::format("chat/city_beside_the_panel_{}", each.size.width));
        for (const char* target : each.cut) EXPECT_FALSE(drawn(target)) << target << " at " << each.size.width;
        EXPECT_TRUE(drawn(each.beside)) << each.beside << " at " << each.size.width;
    }
    closePanel();
    for (const Case& each : cases) {
        for (const char* target : each.cut) EXPECT_TRUE(drawn(target) && game.canTap(target)) << target;
    }
}

// No frame draws words that the panel's edge cuts: not as it slides in or away, nor as something shows beside it while
// it rests, as a screen that opens under it.
TEST_F(Chat, NoFrameDrawsWhatThePanelsEdgeCuts) {
    game.resize({960, 640});
    std::vector<std::string> cut;
    std::string moment = "sliding in";
    game.afterEachFrame = [&] {
        const std::optional<Rect> body = panel().shownBody();
        if (!body) return;
        for (Node* screen : director::runningScene()->children()) {
            if (screen == &panel()) break;
            for (const Node* unit : KeptWholeBeside::wordsCutBy(*screen, body->right()))
                cut.push_back(fmt::format("{} {} at {:.0f}", moment, unit->getName(), body->right()));
        }
    };
    openPanel();
    moment = "at rest";
    routes::city::jumpToUI(JUMP_TYPE_CALL);
    game.wait(0.5);
    moment = "sliding away";
    closePanel();
    game.afterEachFrame = nullptr;
    EXPECT_THAT(cut, IsEmpty());
}

// A channel's badge stands in the room of its hidden title, and a notice's badge in that of its ten blanks: neither
// touches the words after it.
TEST_F(Chat, TheBoxsBadgesStandClearOfTheNameOrNoticeAfterThem) {
    constexpr double LEAST_GAP = 5;
    for (const ChatChannel channel :
         {ChatChannel::World, ChatChannel::Guild, ChatChannel::Private, ChatChannel::Team}) {
        ChatMessage line = lineFrom(PHONG_VAN, "Phong Vân", "Ai đi phó bản không?");
        line.m_chatChannel = channel;
        mini().refreshChatList({line});
        const Node& row = *miniLines().getItems().back();
        const Rect badge = childOf<ImageView>(row).getBoundingBox();
        const Text& name = childOf<Text>(row);
        EXPECT_EQ(name.getString(), "Phong Vân:");
        EXPECT_GE(name.getBoundingBox().x - badge.right(), LEAST_GAP) << "channel " << static_cast<int>(channel);
    }
    mini().dealSystemInfo({{.sendTime = getServerTime(), .priority = 1, .text = "Từ Thứ đã chiêu mộ Gia Cát Lượng"}});
    const Node& notice = *miniLines().getItems().back();
    const double blanks = textWidth(std::string(10, ' '), {.size = 18});
    EXPECT_GE(blanks - childOf<ImageView>(notice).getBoundingBox().right(), LEAST_GAP);
    game.look("chat/city_box_channels");
}

// The new-bubble mark stands inside the box's lower right corner, as the other notices do, so it reads as the box's
// own. At the height of its pulse it writes its white word on a tag dark enough to set it off:
// the lighter, upper half of the tag's fill stands 3.5 to 1 or more from the word.
TEST_F(Chat, TheNewBubbleMarkStandsInTheBoxsCornerAndReadsAtItsPulsesHeight) {
    mini().setRedPoint(true);
    const Rect corner = mini().at("noticeBg")->worldBox(), ground = mini().at("m_Bg")->worldBox();
    mini().setRedPoint(false);
    mini().checkShowNewQipao();
    ASSERT_EQ(mini().shownNotice(), ChatMiniUI::NEW_BUBBLE);
    Node& mark = *mini().at("noticeBg");
    const Rect tag = mark.worldBox();
    EXPECT_TRUE(ground.contains(tag)) << "the mark lies off the box";
    EXPECT_NEAR(tag.right(), corner.right(), 1);
    EXPECT_NEAR(tag.y, corner.y, 1);
    mark.stopAllActions();
    mark.setOpacity(255);
    game.frame();
    const art::Pixels frame = captureFrame();
    const Rect box = mark.worldBox();
    const double scale = director::pixelsPerPoint(), height = director::visibleSize().height;
    const auto lightness = [](const std::uint8_t* pixel) {
        const auto channel = [](std::uint8_t value) {
            const double share = value / 255.0;
            return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(pixel[0]) + 0.7152 * channel(pixel[1]) + 0.0722 * channel(pixel[2]);
    };
    std::vector<double> fill;
    double word = 0;
    for (int y = static_cast<int>((height - box.top()) * scale) + 3; y < (height - box.center().y) * scale; ++y) {
        for (int x = static_cast<int>(box.x * scale) + 3; x < (box.right() * scale) - 3; ++x) {
            const std::uint8_t* pixel = &frame.rgba[4 * (static_cast<std::size_t>(y) * frame.width + x)];
            word = std::max(word, lightness(pixel));
            if (pixel[0] > 100 && pixel[0] - pixel[2] > 60) fill.push_back(lightness(pixel));  // the tag's red
        }
    }
    ASSERT_GT(fill.size(), 20U);
    std::ranges::nth_element(fill, fill.begin() + static_cast<std::ptrdiff_t>(fill.size() / 2));
    EXPECT_GE((word + 0.05) / (fill[fill.size() / 2] + 0.05), 3.5);
    game.look("chat/city_box_new_bubble");
}

TEST_F(Chat, TheOtherPlayersTalkNowAndThenAndNobodySaysTheSameLineTwiceInARow) {
    const std::size_t before = qxdata::Chat().getWorldChat().size();
    game.wait(200);
    EXPECT_GT(qxdata::Chat().getWorldChat().size(), before);
    game.wait(6000);
    const auto& lines = qxdata::Chat().getWorldChat();
    for (auto line = lines.begin(); line != lines.end() && std::next(line) != lines.end(); ++line) {
        const ChatMessage& next = *std::next(line);
        EXPECT_FALSE(line->m_iUin == next.m_iUin && line->m_szMessage == next.m_szMessage)
            << line->m_szRoleName << ": " << line->m_szMessage;
    }
}

TEST_F(Chat, TabsRefuseWithoutAGuildOrTeamAndTheSystemTabOnlyShows) {
    qxdata::Base().setGuildID(0);
    openPanel();
    const std::pair<const char*, const char*> refusals[] = {{"m_cGuild", "Được chat sau khi vào bang"},
                                                            {"m_cTeam", "Hiện chưa vào đội"}};
    // As it pops in, clear of the panel's edge and of the heroes who walk the city beside the panel.
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        for (const auto& [tab, notice] : refusals) {
            game.tap(tab);
            EXPECT_TRUE(game.shows(notice)) << tab;
            EXPECT_EQ(panel().currentTab(), ChatTab::World);
            game.look(fmt::format("chat/refused_{}_{}", tab, size.width));
            game.wait(2);
        }
    }
    game.tap("m_cSystem");
    EXPECT_EQ(panel().currentTab(), ChatTab::System);
    EXPECT_TRUE(game.sees("systemNotice"));
    EXPECT_FALSE(game.sees("m_Input"));
    const auto shownLines = std::ranges::count_if(qxdata::Chat().getSysMsg(), [](auto& l) { return l.priority > 0; });
    EXPECT_EQ(list("m_SystemChatList").getItemCount(), shownLines);  // the recruitment is for the world list only
    game.look("chat/system");
    closePanel();
    game.tap("m_PlBg");
    EXPECT_EQ(panel().currentTab(), ChatTab::World);
}

// The chosen tab takes no tap, and the panel's body holds it: the player's portrait in the city under it stays shut.
TEST_F(Chat, TheChosenTabPassesNoTapToTheCityUnderThePanel) {
    openPanel();
    ASSERT_EQ(panel().currentTab(), ChatTab::World);
    game.tap("m_cWorld");
    EXPECT_FALSE(game.sees("PlayerInfoLayer"));
    EXPECT_EQ(panel().currentTab(), ChatTab::World);
}

// A tap beside the panel sends it away and opens what it touched, so that the screen opens in full sight.
TEST_F(Chat, ATapBesideThePanelSendsItAwayAndOpensWhatItTouched) {
    game.resize({2400, 1080});
    openPanel();
    game.tap(BottomMenu::find()->at("task"));
    game.wait(0.5);
    EXPECT_FALSE(panel().IsShow());
    EXPECT_TRUE(mini().IsShow());
    EXPECT_TRUE(game.sees("TaskLayer"));
    game.look("chat/tasks_beside_the_panel");
    game.back();
    openPanel();
    game.tap("m_cGuild");
    EXPECT_TRUE(panel().IsShow()) << "a tap on the panel keeps it";
}

// Where it hid an entry that its edge would cut, nothing shows, and a tap there finds nothing: the entry does not open
// and the panel stays.
TEST_F(Chat, ATapWhereThePanelHidAnEntryTakesNothing) {
    game.resize({960, 640});
    openPanel();
    const Rect call = BottomMenu::find()->at("call")->worldBox();
    const double edge = panel().shownBody()->right();
    ASSERT_LT(call.x, edge);
    ASSERT_EQ(BottomMenu::find()->at("call")->getOpacity(), 0);
    const std::size_t screens = director::runningScene()->children().size();
    game.tapAt({(edge + call.right()) / 2, call.center().y});
    EXPECT_TRUE(panel().shownBody()) << "the panel stays";
    EXPECT_EQ(director::runningScene()->children().size(), screens) << "nothing opened";
    EXPECT_EQ(BottomMenu::find()->at("call")->getOpacity(), 0);
}

TEST_F(Chat, SendingChecksTheTextBeforeItLeaves) {
    openPanel();
    game.tap("m_SendTalkBtn");
    say(std::string(300, 'w'));
    EXPECT_TRUE(game.shows(textByKey("chat_layer_text_4")));
    EXPECT_EQ(inputText(), "");
    qxdata::Base().setLevel(15);
    say("cấp thấp");
    EXPECT_TRUE(game.shows(textByKey("chat_layer_text_3", 16)));
    EXPECT_EQ(inputText(), "cấp thấp");
    EXPECT_TRUE(worldTalks().empty());
    EXPECT_TRUE(server.sent<PrivateTalkReq>().empty());
}

// A line sent too soon after the last is refused with a tip, and the box keeps it to send again.
TEST_F(Chat, ALineTooSoonAfterTheLastIsRefusedAndKeptInTheBox) {
    openPanel();
    say("Chào cả nhà");
    game.wait(1);
    say("Có ai không?");
    game.wait(0.5);
    EXPECT_TRUE(game.shows(textByKey("chat_layer_text_1")));
    EXPECT_EQ(qxdata::Chat().getWorldChat().back().m_szMessage, "Chào cả nhà");
    EXPECT_EQ(inputText(), "Có ai không?");
    game.look("chat/too_fast");
    game.wait(4);
    game.tap("m_SendTalkBtn");
    game.wait(0.5);
    EXPECT_EQ(qxdata::Chat().getWorldChat().back().m_szMessage, "Có ai không?");
    EXPECT_EQ(worldTalks().size(), 3U);
}

// The veteran's guild talks in its channel: a mate spoke before, and another answers the player.
TEST_F(Chat, TheGuildChannelCarriesTheMembersLines) {
    openPanel();
    game.tap("m_cGuild");
    ASSERT_THAT(qxdata::Chat().getGuildChat(), SizeIs(1));
    say("Tối nay đánh boss nhé");
    ASSERT_THAT(worldTalks(), SizeIs(1));
    EXPECT_EQ(worldTalks()[0].channel, ChatChannel::Guild);
    EXPECT_THAT(wordsOf(lastRow("m_GuildChatList")), HasSubstr("Tối nay đánh boss nhé"));
    game.wait(4);
    ASSERT_THAT(qxdata::Chat().getGuildChat(), SizeIs(3));
    EXPECT_NE(qxdata::Chat().getGuildChat().back().m_iUin, qxdata::Base().getUin());
    game.look("chat/guild");
}

// The members of the other sample guilds keep off the world channel, yet one of them opens the guild channel of a
// player who has joined them when its history comes again, as after a lost connection.
TEST_F(Chat, AGuildOfQuietMembersOpensItsChannelWhenTheHistoryComesAgain) {
    constexpr std::int64_t LAC_DUONG = 303;  // joined freely
    server.edit([](localserver::Session& s) { localserver::guildHall(s).guild = {}; });
    server.push<NotifyGuildChange>({});
    game.wait(0.5);
    sendMessage(JoinGuild{LAC_DUONG});
    game.wait(1);
    ASSERT_EQ(qxdata::Base().getGuildID(), LAC_DUONG);

    server.dropConnection();
    checkConnectAndTimeStamp();
    game.wait(2);
    const std::vector<ChatMessage>& lines = qxdata::Chat().getGuildChat();
    ASSERT_THAT(lines, testing::Not(IsEmpty()));
    const auto mate = localserver::otherPlayer({lines.back().m_iGroupID, lines.back().m_iUin});
    ASSERT_TRUE(mate);
    EXPECT_EQ(mate->guildName, "Lạc Dương Hội");
    EXPECT_THAT(lines.back().m_szMessage, testing::Not(IsEmpty()));
}

// Others see the avatar and frame that the player chose beside the player's lines, and his lead hero's face until
// he chooses one.
TEST_F(Chat, ThePlayersLinesCarryTheChosenAvatar) {
    openPanel();
    say("Chào");
    game.wait(0.5);
    EXPECT_EQ(qxdata::Chat().getWorldChat().back().m_Icon, HERO_AVATAR_ICONS + qxdata::Base().getLeadCardId());
    EXPECT_EQ(qxdata::Base().getShownAvatarIcon(), HERO_AVATAR_ICONS + qxdata::Base().getLeadCardId());

    sendMessage(SetAvatarIcon{3});
    sendMessage(SetAvatarBorder{20002});
    game.wait(5);  // the server takes a line of the player's every five seconds
    say("Ảnh mới");
    game.wait(0.5);
    game.look("own_line");
    const ChatMessage& line = qxdata::Chat().getWorldChat().back();
    EXPECT_EQ(line.m_Icon, 3);
    EXPECT_EQ(line.m_Kuang, 20002);
    ASSERT_EQ(qxdata::Honor().getHonorData(1011)->m_iHonorStatus, HonorStatus::Worn);
    EXPECT_EQ(line.m_iEquipHonorID, 1011);  // with the title worn, as the titles screen shows it
}

TEST_F(Chat, APrivateTalkStartsFromTheCardAndAnAnswerLightsTheBoxUntilRead) {
    openPanel();
    game.tap("m_cSiliao");  // reads the friend's flowers, which wait unread since the first login
    game.tap("m_cWorld");
    game.tap("m_WorldChatList.avatar");
    ASSERT_THAT(server.sent<GetOtherPlayerDetail>(), SizeIs(1));
    const PlayerKey partner{server.sent<GetOtherPlayerDetail>()[0].groupId, server.sent<GetOtherPlayerDetail>()[0].uin};
    game.look("chat/card");
    game.tap("btn_pm");
    EXPECT_THAT(server.sent<AddPrivateTalkReq>(), SizeIs(1));
    EXPECT_FALSE(CheckInfoLayer::find());
    EXPECT_EQ(panel().currentTab(), ChatTab::Private);
    EXPECT_EQ(panel().chosenPartner(), partner);
    EXPECT_THAT(server.sent<ReadPrivateTalkReq>(), SizeIs(2));

    say("Chào bạn");
    ASSERT_THAT(server.sent<PrivateTalkReq>(), SizeIs(1));
    EXPECT_EQ(server.sent<PrivateTalkReq>()[0].groupId, partner.groupId);
    EXPECT_EQ(server.sent<PrivateTalkReq>()[0].uin, partner.uin);
    closePanel();
    game.wait(4);
    EXPECT_EQ(mini().shownNotice(), ChatMiniUI::PRIVATE);
    const Rect notice = mini().at("noticeBg")->worldBox(), ground = mini().at("m_Bg")->worldBox();
    EXPECT_TRUE(ground.inset(-1).contains(notice)) << "the notice lies on the box's ground";
    const double corner = 20 * ground.width / 320;  // the square of the ground's corner ornament
    EXPECT_TRUE(notice.right() <= ground.right() - corner || notice.y >= ground.y + corner)
        << "the notice keeps clear of the ground's corner ornament";
    game.look("chat/box_private_notice");

    openPanel();
    game.tap("m_cSiliao");
    EXPECT_THAT(server.sent<ReadPrivateTalkReq>(), SizeIs(3));
    EXPECT_THAT(list("m_SiLiaoChatList").getItems(), SizeIs(2));
    game.look("chat/private");
    closePanel();
    EXPECT_NE(mini().shownNotice(), ChatMiniUI::PRIVATE);
    EXPECT_FALSE(qxdata::Chat().checkBoolExitUnRead());
    mini().setRedPoint(false);
    EXPECT_EQ(mini().at("m_Bg")->worldBox(), ground) << "the ground keeps its place";
    EXPECT_LT(miniLines().worldBox().y, notice.top()) << "without a notice the lines take the foot";
}

// With its notice showing, the box keeps the notice beside the newest line's last row where that row's words end short
// of it, and so shows two wrapped messages on a small window; a row that runs under the notice's place ends the
// lines above it, a rule setting the notice apart.
TEST_F(Chat, TheBoxsNoticeStandsBesideAShortLastRowAndUnderALongOne) {
    game.resize({960, 640});
    mini().setRedPoint(true);
    const auto broadcast = [&](std::string text) {
        mini().dealSystemInfo({{.sendTime = getServerTime(), .priority = 1, .text = std::move(text)}});
        game.wait(0.1);
    };
    const Rect notice = mini().at("noticeBg")->worldBox();
    broadcast("Chúc mừng!");
    broadcast("Đi nào!");
    EXPECT_LT(miniLines().worldBox().y, notice.top()) << "the lines reach the foot beside the notice";
    EXPECT_FALSE(mini().at("m_Bg.notice_rule")->isVisible());
    game.look("chat/box_notice_beside_the_last_row");
    std::string full = "Bang";  // one row that runs on to the notice's place
    while (textWidth(std::string(10, ' ') + full + " mới", {.size = 18}) < 270) full += " mới";
    broadcast(full);
    EXPECT_GE(miniLines().worldBox().y, notice.top() - 1) << "the lines end above the notice";
    EXPECT_TRUE(mini().at("m_Bg.notice_rule")->isVisible());
    game.look("chat/box_notice_under_the_lines");
}

// A friend's flowers wait unread in the private tab from the first login, and are answered with a gift; once the
// conversation is deleted, nobody is left to talk to.
TEST_F(Chat, AFriendsFlowersWaitInThePrivateTabAndAreAnsweredWithAGift) {
    EXPECT_EQ(mini().shownNotice(), ChatMiniUI::PRIVATE);
    openPanel();
    EXPECT_TRUE(GameEffect::HaveCircle(panel().tabButton(ChatTab::Private)));
    game.tap("m_cSiliao");
    EXPECT_EQ(panel().chosenPartner(), PHONG_VAN);
    EXPECT_FALSE(GameEffect::HaveCircle(panel().tabButton(ChatTab::Private)));
    ASSERT_THAT(list("m_SiLiaoChatList").getItems(), SizeIs(1));
    // The frame that marks the chosen partner rings his portrait, and his name stands clear of it, under it.
    const Rect frame = game.find<Node>("headList.select")->worldBox(),
               name = game.find<Text>("\"Phong Vân\"")->worldBox();
    EXPECT_LE(name.top(), frame.y);
    game.look("chat/private_flowers");
    game.tap("m_SiLiaoChatList.action");
    ASSERT_TRUE(helper::UIManager::getLayer("give_by_item_layer"));
    std::map<std::pair<int, int>, std::int64_t> held;
    for (const ItemTriple& item : qxdata::Items().getCanGiveItems()) held[{item.type, item.id}] = getPropNumber(item);
    game.tap("btn_give");
    game.tap("Button_3");
    ASSERT_THAT(server.sent<SendGameItem>(), SizeIs(1));
    const SendGameItem gift = server.sent<SendGameItem>()[0];
    EXPECT_EQ(gift.uin, PHONG_VAN.uin);
    EXPECT_EQ(getPropNumber(gift.item), (held[{gift.item.type, gift.item.id}]) - gift.item.amount);
    EXPECT_EQ(server.count(gift.item.type, gift.item.id), getPropNumber(gift.item));
    game.tap("RandomBoxLayer.m_PlBg");  // the friend's thanks
    game.tap("btn_close");
    game.wait(2);

    game.tap("delect");
    game.look("chat/private_delete");
    game.tap("headList.remove");
    EXPECT_THAT(server.sent<DeletePrivateTalkReq>(), SizeIs(1));
    EXPECT_TRUE(qxdata::Chat().getPrivateMsg().empty());
    EXPECT_FALSE(panel().chosenPartner());
    say("ai đó");
    EXPECT_TRUE(game.shows("Hãy chọn đối tượng chat riêng"));
    EXPECT_TRUE(server.sent<PrivateTalkReq>().empty());
    game.tap("cancel");
    EXPECT_TRUE(game.sees("delect"));
}

TEST_F(Chat, AMessageFromAnotherPartnerBadgesTheirHeadAndAddsNoRow) {
    for (const PlayerKey& partner : {LIEU_NHU_YEN, BACH_MA_KHACH}) {
        server.edit([](localserver::Session&) {});
        routes::player_card::show(partner, "chat");
        game.wait(0.5);
        game.tap("btn_pm");
        say("Chào");
        game.wait(4);
    }
    game.tap("m_cSiliao");
    const std::size_t rows = list("m_SiLiaoChatList").getItemCount();
    const std::optional<PlayerKey> shown = panel().chosenPartner();
    ASSERT_TRUE(shown);
    const PlayerKey other = *shown == LIEU_NHU_YEN ? BACH_MA_KHACH : LIEU_NHU_YEN;
    ChatMessage line = lineFrom(other, other == LIEU_NHU_YEN ? "Liễu Như Yên" : "Bạch Mã Khách", "có đó không?");
    line.m_chatChannel = ChatChannel::Private;
    line.boolRead = false;
    server.push<NotifyPrivateTalk>(line);
    game.wait(0.5);
    EXPECT_EQ(list("m_SiLiaoChatList").getItemCount(), rows);
    EXPECT_TRUE(GameEffect::HaveCircle(panel().tabButton(ChatTab::Private)));
    game.look("chat/private_badges");
}

TEST_F(Chat, HidingAPlayerFromTheCardLetsTheConversationGoAndAReportNeedsAReason) {
    routes::player_card::show(LIEU_NHU_YEN, "chat");
    game.wait(0.5);
    game.tap("btn_pm");
    say("Chào");
    game.wait(4);
    routes::player_card::show(LIEU_NHU_YEN, "chat");
    game.wait(0.5);
    game.tap("btn_hide");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<HideUserTalkReq>(), SizeIs(1));
    EXPECT_TRUE(game.shows("Ẩn thành công!"));
    EXPECT_FALSE(findFirst(qxdata::Chat().getPrivateMsg(), [](auto& c) { return c.partner == LIEU_NHU_YEN; }));
    EXPECT_TRUE(qxdata::Chat().getBoolExitPinBi(LIEU_NHU_YEN));
    EXPECT_FALSE(game.find<Button>("btn_hide")->isEnabled());

    game.tap("btn_report");
    game.look("chat/report");
    game.tap("btn_report");
    EXPECT_TRUE(game.shows("Chọn mục báo cáo"));
    game.tap("reason_4");
    game.tap("reason_2");
    game.tap("reason_2");
    game.tap("btn_report");
    EXPECT_TRUE(game.shows("Chọn mục báo cáo"));
    game.tap("reason_4");
    game.tap("btn_report");
    EXPECT_TRUE(game.shows("Nhập nguyên nhân báo cáo"));
    game.tap("description");
    game.type("quảng cáo");
    game.key(Key::Enter);
    game.tap("btn_report");
    ASSERT_THAT(server.sent<JubaoUserReq>(), SizeIs(1));
    const JubaoUserReq report = server.sent<JubaoUserReq>()[0];
    EXPECT_EQ(report.groupId, LIEU_NHU_YEN.groupId);
    EXPECT_EQ(report.reason, 4);
    EXPECT_EQ(report.text, "quảng cáo");
    EXPECT_EQ(report.mode, "chat");
    EXPECT_TRUE(game.shows("Báo cáo thành công!"));
}

// The card's friendship, gift and visit are answered by the sample world: a stranger becomes a friend, whose card then
// shows the intimacy, and a friend's homestead is visited.
TEST_F(Chat, TheCardBefriendsGivesAndVisits) {
    routes::player_card::show(BACH_MA_KHACH, "chat");
    game.wait(0.5);
    EXPECT_FALSE(game.sees("intimacy"));
    game.tap("btn_add");
    EXPECT_FALSE(CheckInfoLayer::find());
    EXPECT_TRUE(game.shows(textByKey("social_send_apply_success")));
    EXPECT_TRUE(qxdata::Friend().checkBoolMyFriend(BACH_MA_KHACH));
    game.wait(3);

    openPanel();
    routes::player_card::show(BACH_MA_KHACH, "chat");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("intimacy"));
    EXPECT_FALSE(game.find<Button>("btn_add")->isEnabled());
    game.look("chat/friend_card");
    game.tap("btn_rule");
    EXPECT_TRUE(game.shows(textByKey("rule_intimacy")));
    game.tap("info_tip.center.cover");
    game.tap("btn_give");
    ASSERT_TRUE(helper::UIManager::getLayer("give_by_item_layer"));
    game.tap("btn_close");
    ASSERT_TRUE(CheckInfoLayer::find()) << "the card stays under the gift";
    game.tap("btn_visit");
    EXPECT_FALSE(CheckInfoLayer::find());
    EXPECT_FALSE(panel().IsShow());
    EXPECT_TRUE(helper::UIManager::getLayer("home_main_layer"));
}

// The card opens from a line's avatar in the open panel.
TEST_F(Chat, TheOwnCardGreysItsSocialButtons) {
    openPanel();
    routes::player_card::show({qxdata::Base().getGroupID(), qxdata::Base().getUin()}, "");
    game.wait(0.5);
    for (const char* button : {"btn_pm", "btn_add", "btn_hide", "btn_report"}) {
        EXPECT_FALSE(game.find<Button>(button)->isEnabled()) << button;
    }
    EXPECT_TRUE(game.shows(qxdata::Base().getNick()));
    game.look("chat/own_card");
}

TEST_F(Chat, SystemLinesJumpToWhatTheyAnnounce) {
    server.push<NotifyBroadCastTalk>(
        {{{getServerTime(), 2, "Ai đó chiêu mộ được Quan Vũ!", JUMP_TYPE_CALL, {}},
          {getServerTime(), 2, "Bang lạ tuyển người", JUMP_TYPE_GUILDZHAOMU, {}},
          {getServerTime(), 2, "Thanh Phong Các tuyển người", JUMP_TYPE_GUILDZHAOMU, {301}}}});
    game.wait(0.5);
    openPanel();
    game.tap("m_cSystem");
    game.look("chat/system_lines");
    game.tapText("Bang lạ tuyển người");
    EXPECT_TRUE(game.shows(textByKey("chat_recruit_gone")));
    EXPECT_TRUE(panel().IsShow());
    game.wait(3);
    game.tapText("Thanh Phong Các tuyển người");
    ASSERT_THAT(server.sent<GuildGetOtherZhaomuInfo>(), SizeIs(1));
    EXPECT_EQ(server.sent<GuildGetOtherZhaomuInfo>()[0].guildId, 301);
    EXPECT_FALSE(panel().IsShow());
    EXPECT_EQ(qxdata::Chat().getGuildJumpId(), 301);
    EXPECT_TRUE(helper::UIManager::getLayer("guild_recruit_layer"));
    game.tap("btn_close");
    game.wait(3);
    openPanel();
    game.tap("m_cSystem");
    game.tapText("Ai đó chiêu mộ được Quan Vũ!");
    EXPECT_FALSE(panel().IsShow());
    EXPECT_TRUE(game.sees("SummonLayer") || getDialog<Screen>("SummonLayer") != nullptr || game.shows("Chiêu mộ"));
}

// The system told of the others' deeds before the player came: every line that leads somewhere opens a screen, or
// says that its event is closed.
TEST_F(Chat, EveryKindOfSystemLineInTheHistoryLeadsWhereItSays) {
    std::vector<SystemChatLine> lines;
    std::ranges::copy_if(qxdata::Chat().getSysMsg(), std::back_inserter(lines), [](auto& l) { return l.priority > 0; });
    std::set<int> codes;
    for (const SystemChatLine& line : lines) codes.insert(line.jumpCode);
    EXPECT_GE(codes.size(), 14u) << "every kind of jump, and none";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SystemChatLine& line = lines[i];
        game.jump(JUMP_TYPE_MAIN);
        game.wait(3);
        openPanel();
        if (!list("m_SystemChatList").isVisible()) game.tap("m_cSystem");
        if (i == 0) game.look("chat/system_every_kind");
        Node* row = list("m_SystemChatList").getItems().at(i);
        ASSERT_TRUE(game.scrollTo(row));
        const auto before = helper::UIManager::openScreens();
        game.tap(row);
        game.wait(1);
        const auto after = helper::UIManager::openScreens();
        const bool opened =
            std::ranges::any_of(after, [&](Node* s) { return std::ranges::find(before, s) == before.end(); });
        if (line.jumpCode == 0) {
            EXPECT_TRUE(panel().IsShow()) << line.text;
            continue;
        }
        if (game.shows("Sự kiện chưa mở!")) {
            EXPECT_TRUE(panel().IsShow()) << line.text;
            continue;
        }
        EXPECT_FALSE(panel().IsShow()) << line.text;
        EXPECT_TRUE(opened) << line.jumpCode << " " << line.text;
    }
}

TEST_F(Chat, TheBubbleChooserMarksNewBubblesUntilSeenAndSetsTheNextLinesBubble) {
    openPanel();
    EXPECT_TRUE(GameEffect::HaveCircle(panel().at<Button>("showtalkpanel.qipaoBtn")));
    game.tap("qipaoBtn");
    game.look("chat/bubbles");
    EXPECT_TRUE(game.sees("bubble_30007.new"));
    game.tap("bubble_30003.bg");
    game.tap("btn_sure");
    EXPECT_TRUE(game.shows("Chưa có bong bóng hiện tại"));
    game.tap("bubble_30007.bg");
    EXPECT_FALSE(game.sees("bubble_30007.new"));
    EXPECT_EQ(deviceStore().getInteger("isNew30007"), 1);
    game.tap("btn_sure");
    EXPECT_THAT(server.sent<SetTalkQipao>(), SizeIs(1));
    EXPECT_EQ(qxdata::Base().getQiPaoId(), 30007);
    say("bóng mới");
    EXPECT_THAT(picturesOf(lastRow("m_WorldChatList")), Contains("images/avatar/bubble_7.png"));

    game.tap("qipaoBtn");
    game.tap("bubble_30008.bg");
    game.tap("btn_close");
    EXPECT_FALSE(GameEffect::HaveCircle(panel().at<Button>("showtalkpanel.qipaoBtn")));
    closePanel();
    rebuildCity();
    EXPECT_FALSE(GameEffect::HaveCircle(panel().at<Button>("showtalkpanel.qipaoBtn")));
}

TEST_F(Chat, ATeamLineShowsOnceInTheBoxAndASystemNickFromAPlayerIsAPlayer) {
    const int lines = miniLines().getItemCount();
    ChatMessage team = lineFrom(PHONG_VAN, "Phong Vân", "vào đội nào");
    team.m_chatChannel = ChatChannel::Team;
    server.push<PushTeamTalk>(team);
    game.wait(0.5);
    EXPECT_EQ(miniLines().getItemCount(), std::min(lines + 1, 6 + 1));

    server.push<PushWorldTalk>(lineFrom({1, 200999}, std::string(CHAT_SYSTEM_SENDER), "mạo danh hệ thống"));
    game.wait(0.5);
    openPanel();
    const Node* row = lastRow("m_WorldChatList");
    EXPECT_NE(row->findDescendant("avatar"), nullptr);
    EXPECT_EQ(list("m_WorldChatList").getItems().front()->findDescendant("avatar"), nullptr);  // the greeting
}

TEST_F(Chat, GiftsInvitationsAndRedBagsOfferTheirActions) {
    const auto kindOf = [](ChatMessage line, ChatExtras extras) {
        line.ExParam = std::move(extras);
        return line;
    };
    const PlayerKey own{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
    server.push<PushWorldTalk>(kindOf(lineFrom(BACH_MA_KHACH, "Bạch Mã Khách", "tặng hoa"), {CHAT_FLOWERS}));
    server.push<PushWorldTalk>(
        kindOf(lineFrom(own, qxdata::Base().getNick(), "vào đội ta"), {CHAT_TEAM_INVITATION, 8, 2}));
    server.push<PushWorldTalk>(kindOf(lineFrom(PHONG_VAN, "Phong Vân", "vào đội ta"), {CHAT_TEAM_INVITATION, 9, 3}));
    server.push<PushWorldTalk>(kindOf(lineFrom(PHONG_VAN, "Phong Vân", "lì xì"), {CHAT_RED_BAG, 55, 0, 1}));
    server.push<PushWorldTalk>(kindOf(lineFrom(PHONG_VAN, "Phong Vân", "lì xì"), {CHAT_RED_BAG, 56, 1, 1}));
    game.wait(1);
    openPanel();
    game.look("chat/special_rows");
    const auto& rows = list("m_WorldChatList").getItems();
    const auto rowAt = [&rows](int fromLast) { return rows[rows.size() - fromLast]; };
    EXPECT_EQ(rowAt(4)->findDescendant("action"), nullptr);  // one's own invitation

    game.tap(rowAt(5)->findDescendant("action"));
    EXPECT_TRUE(game.shows("Hãy thêm bạn bè đối phương"));
    server.replyNext(JOIN_TEAM, Value::Array());
    game.tap(rowAt(3)->findDescendant("action"));
    ASSERT_THAT(server.sent(JOIN_TEAM), SizeIs(1));
    EXPECT_FALSE(panel().IsShow());
    const JoinTeam join = decodeBody<JoinTeam>(server.sent(JOIN_TEAM)[0], JOIN_TEAM);
    EXPECT_EQ(join.teamId, 9);
    EXPECT_EQ(join.chapter, 3);
    EXPECT_EQ(join.password, "");
    EXPECT_EQ(join.fromInvitation, 1);
    EXPECT_THAT(join.heroOffer, SizeIs(TEAM_SIZE));

    game.wait(3);
    game.jump(JUMP_TYPE_MAIN);  // from the team war that the join opened
    openPanel();
    server.replyNext<CheckRedBagValid>({.status = 2, .record = {.id = 55}});
    game.tap(rowAt(2)->findDescendant("redbag"));
    EXPECT_THAT(server.sent<CheckRedBagValid>(), SizeIs(1));
    game.tap("mask");  // the envelope's detail
    game.wait(3);
    ReceiveRedBag::Reply opened{.record = {.id = 55, .senderName = "Phong Vân"}};
    server.replyNext<ReceiveRedBag>(opened);
    game.tap(rowAt(1)->findDescendant("redbag"));
    ASSERT_THAT(server.sent<ReceiveRedBag>(), SizeIs(1));
    EXPECT_EQ(server.sent<ReceiveRedBag>()[0].redBagId, 56);
    EXPECT_TRUE(qxdata::Base().getRedBagHasGet(55));
    EXPECT_EQ(wordsOf(rowAt(2)->findDescendant("redbag")),
              textByKey("redbag_text1") + "|" + textByKey("redbag_text3") + "|");
}

// An envelope that another player posts in the world as the chat opens is opened from its line for a share.
TEST_F(Chat, TheEnvelopePostedInTheWorldOpensFromItsLineForAShare) {
    openPanel();
    game.wait(1);
    Node* card = nullptr;
    for (Node* row : list("m_WorldChatList").getItems()) {
        if (Node* found = row->getChildByName("redbag")) card = found;
    }
    ASSERT_TRUE(card) << "the envelope's line";
    const auto status = [card] { return wordsOf(card->getChildByName("gettext")); };
    EXPECT_EQ(status(), textByKey("redbag_text2") + "|");
    ASSERT_TRUE(game.scrollTo(card));
    game.tap(card);
    EXPECT_THAT(server.sent<CheckRedBagValid>(), SizeIs(1));
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("btn_open");
    EXPECT_GT(qxdata::Currency().getYuanBao(), diamonds);
    EXPECT_EQ(server.count(ITEM_DIAMOND), qxdata::Currency().getYuanBao());
    EXPECT_EQ(status(), textByKey("redbag_text3") + "|");
    game.tap("mask");
    ASSERT_TRUE(panel().IsShow());
    game.tap(card);
    EXPECT_THAT(server.sent<ReceiveRedBag>(), SizeIs(2)) << "a taken envelope shows who took its shares";
    EXPECT_EQ(qxdata::Currency().getYuanBao(), server.count(ITEM_DIAMOND));
}

// A room of the team war invites the world; its line takes the player into the room, whose channel its members answer.
TEST_F(Chat, AnInvitationInTheWorldLeadsIntoARoomWhoseChannelAnswers) {
    game.jump(JUMP_TYPE_TEAMWAR);  // the lobby's first list has a room invite the world a little later
    game.wait(25);
    game.jump(JUMP_TYPE_MAIN);
    game.wait(2);
    openPanel();
    Node* join = nullptr;
    for (Node* row : list("m_WorldChatList").getItems()) {
        if (Node* found = row->findDescendant("action")) join = found;
    }
    ASSERT_TRUE(join) << "the invitation's line";
    ASSERT_TRUE(game.scrollTo(join));
    game.tap(join);
    ASSERT_THAT(server.sent<JoinTeam>(), SizeIs(1));
    EXPECT_FALSE(panel().IsShow());
    EXPECT_NE(qxdata::TeamWar().getTeamData().m_iCurrentTeamID, 0);
    game.wait(1);

    game.tap("chat_btn");
    ASSERT_TRUE(panel().IsShow());
    EXPECT_EQ(panel().currentTab(), ChatTab::Team);
    say("Sẵn sàng chưa?");
    EXPECT_THAT(server.sent(TEAM_TALK), SizeIs(1));
    game.wait(4);
    const auto& team = qxdata::Chat().getTeamChat();
    ASSERT_THAT(team, SizeIs(testing::Ge(2)));
    EXPECT_EQ(team[team.size() - 2].m_szMessage, "Sẵn sàng chưa?");
    EXPECT_EQ(team[team.size() - 2].m_iTeamLevel, qxdata::Base().getLevel()) << "the player's own level and VIP";
    EXPECT_EQ(team[team.size() - 2].m_Vip, qxdata::Base().getVipLevel());
    EXPECT_NE(team.back().m_iUin, qxdata::Base().getUin()) << "a member answers";
    EXPECT_THAT(wordsOf(lastRow("m_TeamChatList")), HasSubstr(team.back().m_szMessage));
    game.look("chat/team");
    game.tap("m_cWorld");
    EXPECT_TRUE(game.shows("Đang chat tổ đội không thể chuyển sang kênh thế giới"));
    EXPECT_EQ(panel().currentTab(), ChatTab::Team);
}

TEST_F(Chat, AReconnectionShowsTheHistoryAgainUnderTheTimeOfTheReconnection) {
    openPanel();
    game.wait(60);
    server.dropConnection();
    const Timestamp dropped = getServerTime();
    say("mạng về rồi");
    game.wait(2);
    ASSERT_THAT(server.requests(), Contains(testing::Field(&ServerControl::SentRequest::command, RECONNECT)));
    const auto& rows = list("m_WorldChatList").getItems();
    EXPECT_NE(rows.front()->findDescendant("avatar"), nullptr);  // the greeting went with the old lists
    const auto shownAt = [&rows](Timestamp time) {
        const DateTime at = timestampToServerDateTime(time);
        const std::string shown = fmt::format("{:02d}:{:02d}:{:02d}|", at.hour, at.min, at.sec);
        return std::ranges::any_of(rows, [&](const Node* row) { return wordsOf(row) == shown; });
    };
    EXPECT_TRUE(shownAt(dropped) || shownAt(dropped + 1) || shownAt(dropped + 2));
    EXPECT_FALSE(shownAt(qxdata::Base().getLoginTime()));
    EXPECT_THAT(wordsOf(rows.back()), HasSubstr("mạng về rồi"));
}

class Voice : public Chat {
protected:
    Voice() : Chat(onAPhone()) {}

    static LaunchOptions onAPhone() {
        LaunchOptions options = optionsFor("stocked");
        options.platform = "android";
        return options;
    }
};

// The key goes to the voice service as it came, and is never read as a file of the game.
TEST_F(Voice, AReceivedLinePlaysThroughTheVoiceServiceWithItsKeyAsItCame) {
    ChatMessage voice = lineFrom(PHONG_VAN, "Phong Vân", "nghe này");
    voice.m_iMsgType = 1;
    voice.m_iVoiceTime = 3'000;
    voice.m_szVoiceFile = "../../res/xml/defaultconfig_xml.json";
    server.push<PushWorldTalk>(voice);
    game.wait(0.5);
    openPanel();
    auto speeches = game.findAll<ChatSpeechItem>();
    ASSERT_FALSE(speeches.empty());
    ChatSpeechItem* speech = speeches.back();
    game.tap(speech);  // the service fetches it at once, and it plays for its own three seconds
    EXPECT_THAT(sdkStandIns().calls(), Contains("AppSDKTool.playPcmFile(../../res/xml/defaultconfig_xml.json)"));
    EXPECT_NE(speech->shownFrame(), 3);
    EXPECT_FALSE(sound::isMusicEnabled()) << "the music is silent while a voice plays";
    game.look("chat/voice");
    for (const Node* node : game.findAll<Node>()) {
        for (const std::string& picture : node->shownPictures())
            EXPECT_THAT(picture, testing::Not(HasSubstr("defaultconfig")));
    }
    game.wait(3);
    EXPECT_EQ(speech->shownFrame(), 3);
    EXPECT_TRUE(sound::isMusicEnabled());

    game.tap(speech);
    game.tap(speech);  // stopped by hand
    EXPECT_EQ(speech->shownFrame(), 3);
    EXPECT_TRUE(sound::isMusicEnabled());
    game.tap(speech);
    AudioMgr::setMuteFlag(true);
    game.wait(3);
    EXPECT_FALSE(sound::isMusicEnabled()) << "a player who muted the sound meanwhile hears no music after it";
}

}  // namespace
