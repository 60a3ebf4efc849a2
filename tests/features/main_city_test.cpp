#include <set>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "desktop/options.h"
#include "engine/figure.h"
#include "engine/font.h"
#include "engine/readable.h"
#include "engine/window.h"
#include "features/city/entry_marks.h"
#include "features/city/main_city_layer.h"
#include "host/device_store.h"
#include "localserver/activity_records.h"
#include "localserver/login.h"
#include "localserver/mail.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/pay_model.h"
#include "player/modes/adventure.h"
#include "player/modes/mode_rules.h"
#include "player/stats/hero_bonuses.h"
#include "player/tasks.h"
#include "player/teams.h"
#include "protocol/city.h"
#include "protocol/friends.h"
#include "protocol/online_gift.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "routes/mail.h"
#include "routes/summon.h"
#include "rules/badges/activities.h"
#include "rules/badges/challenges.h"
#include "rules/badges/checks.h"
#include "rules/badges/festivals.h"
#include "rules/badges/guild.h"
#include "rules/badges/heroes.h"
#include "rules/badges/pay.h"
#include "rules/badges/play.h"
#include "rules/badges/strengthen.h"
#include "rules/entire_war.h"
#include "rules/seen_marks.h"
#include "rules/team_war.h"
#include "rules/titles.h"
#include "support/game_test.h"
#include "support/see_through.h"
#include "support/speakers.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/pay_events.h"
#include "tables/activity/server_age.h"
#include "tables/activity/task_runs.h"
#include "tables/arena.h"
#include "tables/equipment.h"
#include "tables/items.h"
#include "tables/settings.h"
#include "tables/summons.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"
#include "ui/view.h"

namespace {

// Design units between two entries' captions, as the layout keeps them to a hundredth, and the line of the smallest
// words drawn there: words that a player reads at a glance.
constexpr double MIN_CAPTION_GAP = 10 - 0.01;
constexpr double MIN_CAPTION_HEIGHT = 13 * font::lineHeight;
// In the backdrop's own units, from its left edge: where the palace's roof and its hall end.
constexpr double ROOF_RIGHT = 705;
constexpr double ROOF_LAST_FOURTH = 645;  // where the last fourth of the roof begins
constexpr double HALL_RIGHT = 655;
constexpr Vec2 ROOF_TIP{701, 175};    // the upturned end of its eaves, from the backdrop's upper left
constexpr double ROOM_ABOUT_TIP = 4;  // design points between the tip and an entry's round, its glow, or its caption

// The black market's mark, grown to its full size, lies on no words shown: labels' or the entries' own captions.
void expectStallMarkClearOfWords(const Driver& game, const std::string& where = "") {
    const Rect mark = MainCityLayer::find()->findDescendant("black_market")->getChildByName("mark")->worldBox();
    const auto hasFadedAway = [](const Node* node) {  // as a hero's bubble that gives way
        for (; node; node = node->getParent())
            if (node->getOpacity() == 0) return true;
        return false;
    };
    const auto expectClear = [&](const Node& node, const std::string& words, const Rect& box) {
        if (!node.isShown() || hasFadedAway(&node) || words.empty()) return;
        EXPECT_FALSE(mark.intersects(box)) << words << where;
    };
    for (const Text* words : game.findAll<Text>())
        expectClear(*words, words->getString(), words->toWorld().apply(words->inkBox()));
    for (const Button* button : game.findAll<Button>())
        expectClear(*button, button->getString(), button->toWorld().apply(button->captionBox()));
}

class MainCity : public GameTest {
protected:
    using GameTest::GameTest;

    static MainCityLayer& city() { return *MainCityLayer::find(); }
    static bool hasMark(std::string_view button, std::string_view mark) {
        return city().findDescendant(button)->getChildByName(mark);
    }
    static Node* walkerOfSlot(int slot) {
        return city().at("run_panel")->getChildByTag(qxdata::Teams().getLand().at(slot - 1));
    }

    // The city at `size`, its heroes walking anew, during a red bag rain, which calls the bag to the middle, with the
    // marquee scrolling a message across the sky: the crowded square that notices must find room in.
    void rainRedBagsUnderAMessageAt(Size size) {
        game.resize(size);
        routes::city::updateWhenShow();
        qxdata::Base().setRedBagRainList({{.startTime = getServerTime(), .endTime = getServerTime() + 600}});
        routes::city::updateRedBagRain();
        server.push<NotifyZouMaDeng>({{{1, "Mãnh Hổ cho Mèo tài ăn, được trả lại gấp ba!"}}});
    }

    // The x of the middle of the open square, where a hero's bubble is clear of all that lies over the walk: between
    // the chat box's end and the stall or the wall's entries that hang as low as the chat box's middle, whichever comes
    // first.
    double openSquareMiddle() {
        const Rect chat = city().findDescendant("m_Bg")->worldBox();
        const double stall = city().findDescendant("black_market")->worldBox().x;
        double until = stall > chat.right() ? stall : director::visibleRect().right();
        for (const Button* entry : game.findAll<Button>()) {
            if (entry->isShown() && entry->isWithin(city().at("right_up")) && entry->worldBox().y < chat.center().y)
                until = std::min(until, entry->worldBox().x);
        }
        return (chat.right() + until) / 2;
    }

    void expectMenuCaptionsAlikeAndWhole() {
        std::vector<double> heights;
        for (const Text* caption : game.findAll<Text>()) {
            if (caption->getName() != "caption" || !caption->isShown() ||
                caption->path().find("BottomMenu") == std::string::npos)
                continue;
            heights.push_back(caption->worldBox().height);
            EXPECT_TRUE(director::visibleRect().contains(caption->worldBox())) << caption->getString();
        }
        ASSERT_EQ(heights.size(), 12);
        EXPECT_THAT(heights, testing::Each(testing::DoubleNear(heights.front(), 0.5)));
    }

    // How far from the backdrop's left edge the upper right's entries begin, in the backdrop's own units: those of
    // all its rows, of the first, at the roof's height, or of those below it, at the hall's.
    enum class Rows { all, first, belowTheFirst };
    double entriesStart(Rows rows = Rows::all) const {
        const Rect backdrop = city().at("imgCity")->worldBox();
        const double scale = backdrop.width / city().at("imgCity")->getContentSize().width;
        std::vector<Rect> entries;
        double firstRowTop = 0;
        for (const Button* entry : game.findAll<Button>()) {
            if (!entry->isWithin(city().at("right_up")) || !entry->isShown()) continue;
            entries.push_back(entry->worldBox());
            firstRowTop = std::max(firstRowTop, entries.back().top());
        }
        double start = 1e9;
        for (const Rect& entry : entries) {
            const bool first = entry.top() > firstRowTop - scale;
            if (rows == Rows::all || first == (rows == Rows::first))
                start = std::min(start, (entry.x - backdrop.x) / scale);
        }
        return start;
    }

    // The end of the palace's roof stands clear of the upper right's entries: of their rounds with the glow about them,
    // a sixth of their width past the rim, and of their captions.
    bool roofTipInView() const {
        const Rect backdrop = city().at("imgCity")->worldBox();
        const double scale = backdrop.width / city().at("imgCity")->getContentSize().width;
        const Vec2 tip(backdrop.x + ROOF_TIP.x * scale, backdrop.top() - ROOF_TIP.y * scale);
        return std::ranges::none_of(game.findAll<Button>(), [&](const Button* entry) {
            if (!entry->isWithin(city().at("right_up")) || !entry->isShown()) return false;
            const Rect round = entry->worldBox(), caption = entry->toWorld().apply(entry->captionBox());
            const double reach = round.width / 2 + round.width / 6 + ROOM_ABOUT_TIP * scale;
            return (round.center() - tip).length() < reach || caption.inset(-ROOM_ABOUT_TIP * scale).contains(tip);
        });
    }

    // The lowest caption of the upper right's entries, in design units.
    double lowestCaption() const {
        double lowest = 1e9;
        for (const Button* entry : game.findAll<Button>()) {
            if (entry->isWithin(city().at("right_up")) && entry->isShown() && !entry->getString().empty())
                lowest = std::min(lowest, entry->toWorld().apply(entry->captionBox()).height);
        }
        return lowest;
    }

    // The narrowest space between two captions side by side in the upper right's rows, in design units.
    double narrowestCaptionGap() const {
        const Node* panel = city().at("right_up");
        const double scale = panel->toWorld().apply(Rect(0, 0, 1, 1)).width;
        std::vector<Rect> captions;
        for (const Button* entry : game.findAll<Button>()) {
            if (entry->isWithin(panel) && entry->isShown() && !entry->getString().empty())
                captions.push_back(entry->toWorld().apply(entry->captionBox()));
        }
        for (const Text* label : game.findAll<Text>()) {  // the first pay's name
            if (label->isWithin(panel) && label->isShown() && !label->getString().empty())
                captions.push_back(label->toWorld().apply(label->inkBox()));
        }
        double narrowest = 1e9;
        for (const Rect& left : captions) {
            for (const Rect& right : captions) {
                const bool sideBySide = right.x > left.x && std::abs(right.center().y - left.center().y) < 4 * scale;
                if (sideBySide) narrowest = std::min(narrowest, (right.x - left.right()) / scale);
            }
        }
        return narrowest;
    }

    // Between two swings of the entries, so that their captions are measured as they stand.
    void waitForTheEntriesAtRest() {
        const auto swaying = [this] {
            return std::ranges::any_of(game.findAll<Button>(), [](const Button* entry) {
                return entry->isWithin(city().at("right_up")) && entry->isShown() && entry->getRotation() != 0;
            });
        };
        for (int step = 0; step < 240 && swaying(); ++step) game.wait(0.05);
        ASSERT_FALSE(swaying());
    }

    void refresh() {
        routes::city::updateWhenShow(true);
        game.wait(0.5);
    }

    static bool stallStandsRaised() {
        const Node* terrace = city().findDescendant("terrace");
        return terrace && terrace->isVisible();
    }

    // Where the stall stands raised, the wall's rows reach over the palace instead, each entry and its caption clear of
    // the stall and its merchant, the chat box and the buttons beside it.
    void expectWallBesideTheRaisedStall(const Size& size) const {
        const Node& stall = *city().findDescendant("black_market");
        std::vector<Rect> clearOf{stall.worldBox(), city().findDescendant("m_Bg")->worldBox()};
        for (const Node* part : stall.children()) {
            if (const auto* merchant = dynamic_cast<const Figure*>(part))
                clearOf.push_back(merchant->toWorld().apply(merchant->drawnBox()));
        }
        for (const char* button : {"btn_rank", "btn_mail", "btn_qiandao", "btn_friend"})
            clearOf.push_back(withCaption(dynamic_cast<const Button&>(*city().findDescendant(button))));
        for (const Button* entry : game.findAll<Button>()) {
            if (!entry->isShown() || !entry->isWithin(city().at("right_up"))) continue;
            for (const Rect& other : clearOf)
                EXPECT_FALSE(withCaption(*entry).intersects(other)) << entry->getName() << " at " << size.width;
        }
    }

    static Rect withCaption(const Button& button) {
        return button.worldBox().united(button.toWorld().apply(button.captionBox()));
    }
};

TEST_F(MainCity, IsLaidOutForEveryWindowEvenWithEveryEntryOpen) {
    game.login();
    game.wait(3);
    EXPECT_TRUE(game.sees("bubble"));
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(1920, 1080), Size(2400, 1080), Size(1024, 768)}) {
        game.resize(size);
        game.look(fmt::format("city/{}", size.width));
        EXPECT_TRUE(city().at("imgCity")->worldBox().inset(-1).contains(director::visibleRect()));
        expectMenuCaptionsAlikeAndWhole();
        EXPECT_GE(narrowestCaptionGap(), MIN_CAPTION_GAP) << size.width;
        EXPECT_GE(lowestCaption(), MIN_CAPTION_HEIGHT) << size.width;
        EXPECT_EQ(stallStandsRaised(), size.width < 1280) << size.width;
        if (stallStandsRaised()) {
            expectWallBesideTheRaisedStall(size);
        } else {
            EXPECT_GE(entriesStart(), ROOF_RIGHT) << size.width;
        }
    }
    for (const Size size : {Size(1280, 720), Size(960, 640)}) {
        game.resize(size);
        for (Node* entry : city().at("right_up")->children()) entry->setVisible(entry->getName() != "btn_act6");
        // the first pay's longer name
        dynamic_cast<Text&>(*city().findDescendant("btn_name")).setString("Nạp đầu ngày");
        game.wait(0.1);
        game.look(fmt::format("city/every_entry_{}", size.width));
        waitForTheEntriesAtRest();
        EXPECT_GE(narrowestCaptionGap(), MIN_CAPTION_GAP) << size.width;
        EXPECT_GE(lowestCaption(), MIN_CAPTION_HEIGHT) << size.width;
        if (stallStandsRaised()) {
            expectWallBesideTheRaisedStall(size);
            continue;
        }
        EXPECT_GE(entriesStart(Rows::first), ROOF_LAST_FOURTH) << "the first row takes in more, over the roof's end";
        EXPECT_GE(entriesStart(Rows::belowTheFirst), HALL_RIGHT) << "the rows at the hall's height stand clear of it";
    }
    // Every entry: the raised stall stands nearer the column, the wall's second row holding one more beside it.
    city().findDescendant("btn_act6")->setVisible(true);
    game.wait(0.1);
    game.look("city/every_entry_and_one_960");
    waitForTheEntriesAtRest();
    ASSERT_TRUE(stallStandsRaised()) << "not behind the walk";
    expectWallBesideTheRaisedStall(Size(960, 640));
    EXPECT_GE(narrowestCaptionGap(), MIN_CAPTION_GAP);
    EXPECT_GE(lowestCaption(), MIN_CAPTION_HEIGHT);
}

// The campaign button's bubble reads as the button's own: grown in whole, its tail ends on the rim of the button's
// round at every size, its frame clear of the menu's entries beside it.
TEST_F(MainCity, TheCampaignButtonsBubbleReachesTheButton) {
    game.login();
    qxdata::Base().setLevel(5);  // whose campaign button speaks
    const Node& stage = *city().findDescendant("stage");
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        const auto grown = [&] {
            const Node* bubble = stage.getChildByName("bubble");
            return bubble && bubble->getScaleX() == 1 && bubble->getOpacity() == 255 ? bubble : nullptr;
        };
        for (int step = 0; step < 400 && !grown(); ++step) game.wait(0.05);
        ASSERT_TRUE(grown()) << size.width;
        const Vec2 tip = grown()->findDescendant("tail")->convertToWorldSpace({});
        const Rect button = stage.worldBox();  // its round spans 92% of it, its middle a little above the box's
        const Vec2 middle{button.center().x, button.y + 0.52 * button.height};
        const double rim = 0.46 * button.width, scale = button.width / 86;
        EXPECT_NEAR((tip - middle).length(), rim, 6 * scale) << size.width;
        const Rect frame = grown()->findDescendant("root")->worldBox();
        for (const Button* entry : game.findAll<Button>()) {
            if (entry->isShown() && entry->path().find("BottomMenu") != std::string::npos) {
                EXPECT_FALSE(frame.intersects(withCaption(*entry))) << entry->getString() << " at " << size.width;
            }
        }
        game.look(fmt::format("city/campaign_bubble_{}", size.width));
    }
}

TEST_F(MainCity, ACityBuiltAfterDuskShowsTheNight) {
    game.login();
    const auto skyAt = [](int hour, int minute) {
        setServerTime(startOfServerDay(getServerTime()) + hour * SECONDS_PER_HOUR + minute * SECONDS_PER_MINUTE);
        city().close();
        routes::city::openMainCity();
        return city().at("Image_4_Copy")->shownPictures().at(0);
    };
    const std::string night = "ui_main/common_item/main_city_ufo_4.png";
    EXPECT_NE(skyAt(17, 59), night);
    EXPECT_NE(skyAt(6, 0), night);
    EXPECT_EQ(skyAt(5, 59), night);
    EXPECT_EQ(skyAt(18, 0), night);
    game.wait(4);
    game.look("city/night");
}

TEST_F(MainCity, WalkersTurnAtTheEndsAndOnlyAReturnRebuildsThem) {
    game.login();
    routes::city::updateWhenShow();
    const Weak<Node> walker = walkerOfSlot(1);
    game.wait(5.69 + 3);
    EXPECT_NEAR(walker->getPositionX(), 390, 10);
    EXPECT_LT(walker->findDescendant("arma")->getScaleX(), 0);

    server.edit(localserver::pushDailyData);
    game.wait(0.5);
    EXPECT_TRUE(walker);
    routes::city::jumpToMainCity();
    EXPECT_FALSE(walker);
}

// Each hero starts at his slot's place and walks right at the walk's one speed, so the five stay a line 130 apart
// that folds at each end: a line of its own per walker, with no start, speed or wait of all of them at once. At each
// fold, 3 s after the start at the right end and 6 s later at the left, slots 1 and 5 meet, and so do 2 and 4.
TEST_F(MainCity, EachHeroWalksFromHisSlotAndTheLineFoldsAtTheEnds) {
    game.login();
    routes::city::updateWhenShow();
    const auto partWalk = [](int slot, double seconds) {
        const double length = 2 * (680 - 100), along = std::fmod(130 * slot - 100 + seconds * 580 / 6, length);
        return 100 + (along <= length / 2 ? along : length - along);
    };
    struct Fold {
        double seconds;
        std::array<double, 5> places;
    };
    const std::array folds{Fold{3, {420, 550, 680, 550, 420}}, Fold{9, {360, 230, 100, 230, 360}}};
    double waited = 0;
    for (int step = 1; step <= 48; ++step) {  // two round trips
        game.wait(0.5);
        waited += 0.5;
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_NEAR(walkerOfSlot(slot)->getPositionX(), partWalk(slot, waited), 3) << slot << " at " << waited;
        for (const Fold& fold : folds) {
            if (waited != fold.seconds) continue;
            for (int slot = 1; slot <= 5; ++slot)
                EXPECT_NEAR(walkerOfSlot(slot)->getPositionX(), fold.places.at(slot - 1), 3) << slot;
        }
    }
}

// How much of the smaller of two boxes the other covers.
double coverOf(const Rect& a, const Rect& b) {
    const Rect both = a.intersection(b);
    return both.isEmpty() ? 0 : both.width * both.height / std::min(a.width * a.height, b.width * b.height);
}

TEST_F(MainCity, TheHeroesSpreadOverTheSquareUnderTheChatClearOfTheColumnAndTheStallsWords) {
    game.login();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        routes::city::updateWhenShow();
        std::vector<const Figure*> heroes;
        for (int slot = 1; slot <= 5; ++slot)
            heroes.push_back(dynamic_cast<const Figure*>(walkerOfSlot(slot)->findDescendant("arma")));
        const auto drawn = [](const Figure* hero) { return hero->toWorld().apply(hero->drawnBox()); };
        const auto feet = [](const Figure* hero) { return hero->convertToWorldSpace({}).y; };  // his band's
        const double point = city().at("run_panel")->toWorld().apply(Rect(0, 0, 1, 1)).height;
        // Pairs that cover each other so much, and of those the pairs that walk in one band, feet level, so that one
        // walks through the other rather than behind him. Of two in bands apart, the nearer one is drawn in front.
        const auto pairsOver = [&](double cover, bool oneBand = false) {
            int pairs = 0;
            for (size_t i = 0; i < heroes.size(); ++i) {
                for (size_t j = i + 1; j < heroes.size(); ++j) {
                    const Rect a = drawn(heroes[i]), b = drawn(heroes[j]);
                    if (coverOf(a, b) <= cover) continue;
                    const double apart = (feet(heroes[i]) - feet(heroes[j])) / point;
                    const int nearer =
                        walkerOfSlot(int(i) + 1)->getLocalZOrder() - walkerOfSlot(int(j) + 1)->getLocalZOrder();
                    if (std::abs(apart) >= 10) {
                        EXPECT_LT(apart * nearer, 0) << "the nearer drawn in front: " << i + 1 << ", " << j + 1;
                    }
                    pairs += !oneBand || std::abs(apart) < 10;
                }
            }
            return pairs;
        };
        EXPECT_EQ(pairsOver(0.15), 0) << "at rest, at " << size.width;

        // The chat box's ground, which reaches down under a notice; the red bag at its home place.
        const Rect chat = helper::UIManager::getLayer(screen_names::miniChat)->findDescendant("m_Bg")->worldBox();
        const Node& bag = *city().at("btn_redbag");  // which a running rain calls away to the middle
        const Size homeSize = bag.getContentSize() * 0.6;
        const Rect redBag = bag.getParent()->toWorld().apply(Rect(Vec2(233, 260) - homeSize.center(), homeSize));
        const Rect column = city().at("right_down.stage")->worldBox();
        const Text* sign = nullptr;
        for (const Node* words : city().findDescendant("btn_black_market")->children())
            sign = dynamic_cast<const Text*>(words);
        const Rect signWords = sign->toWorld().apply(sign->inkBox());
        double menuTop = 0;  // of the bottom menu's buttons
        for (const Button* button : game.findAll<Button>()) {
            if (button->path().find("BottomMenu") != std::string::npos && button->getName() == "task")
                menuTop = button->worldBox().top();
        }
        ASSERT_GT(menuTop, 0);
        for (int step = 0; step < 120; ++step) {  // a round trip
            game.wait(0.1);
            EXPECT_EQ(pairsOver(0.5, true), 0)
                << "two walk through each other in one band, at " << size.width << ", " << step;
            EXPECT_LE(pairsOver(0.5), 2) << size.width << ", " << step;
            for (const Figure* hero : heroes) {
                const Rect box = drawn(hero);
                EXPECT_LT(box.right(), column.x) << size.width;
                EXPECT_FALSE(box.intersects(signWords)) << size.width << ", " << step;
                EXPECT_GT(box.y, menuTop) << "above the bottom menu's buttons, at " << size.width;
                EXPECT_FALSE(box.intersects(chat)) << "under the chat box, at " << size.width << ", " << step;
            }
            for (int slot = 1; slot <= 5 && size.width > 960; ++slot) {
                const Rect walker = walkerOfSlot(slot)->worldBox();
                EXPECT_GT(walker.center().x - walker.width / 4, redBag.right())
                    << "a wider square has room for the bodies right of the red bag, at " << size.width;
            }
        }
    }
}

// Where the window leaves ground on the square beside the walk, the merchant stands there, and elsewhere on the raised
// ground against the wall, above the heroes' heads: no hero passes before him at any moment of a round trip (behind
// the walk, as the stall stood on a narrower window, one or two were before him at most of them). The stall keeps
// clear of the countdowns, the way to the save road and the red bag's home.
TEST_F(MainCity, TheMerchantStandsOffTheWalkWhereTheWindowLeavesHimGround) {
    game.login();
    // At 1280x720 the ground beside a centred walk falls short of the stall; the walk further right leaves it room.
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        routes::city::updateWhenShow();
        const Node* stall = city().findDescendant("black_market");
        const auto drawn = [](const Node* node) {
            const auto* figure = dynamic_cast<const Figure*>(node);
            return figure->toWorld().apply(figure->drawnBox());
        };
        const Figure* merchant = nullptr;
        for (const Node* part : stall->children()) merchant = merchant ? merchant : dynamic_cast<const Figure*>(part);
        ASSERT_TRUE(merchant);
        for (const Node* words : {city().at<Node>("left_up.btn_newplayeronline"), city().at<Node>("left_down.jiushi")})
            EXPECT_FALSE(stall->worldBox().intersects(words->worldBox())) << words->getName() << " at " << size.width;
        const Node& bag = *city().at("btn_redbag");  // at its home, where no rain calls it away
        const Size home = bag.getContentSize() * 0.6;
        const Rect bagHome = bag.getParent()->toWorld().apply(Rect(Vec2(233, 260) - home.center(), home));
        EXPECT_EQ(stallStandsRaised(), size.width == 960) << size.width;
        if (!stallStandsRaised()) {
            EXPECT_LT(stall->worldBox().top(), bagHome.y) << size.width;
        }
        int before = 0;
        for (int step = 0; step < 120; ++step) {  // a round trip
            game.wait(0.1);
            for (int slot = 1; slot <= 5; ++slot)
                before += drawn(walkerOfSlot(slot)->findDescendant("arma")).intersects(drawn(merchant));
        }
        EXPECT_EQ(before, 0) << size.width;
        game.look("city/merchant_beside_the_walk");
    }
}

// The sample player, whose lead wears a fashion's cloak and hood.
class VeteransCity : public MainCity {
protected:
    VeteransCity() : MainCity("veteran") {}
};

// Most of the wall's entries wait for the activity records, which come a moment after the city: it comes in whole,
// not an icon at a time with its rows shifting as each comes, however long the records take.
TEST_F(VeteransCity, TheWallComesInWholeAndItsRowsStayPut) {
    for (const double recordsLate : {0., 4.}) {
        using Entries = std::vector<std::pair<const Button*, Vec2>>;
        std::optional<Entries> first;
        int changes = 0;
        game.afterEachFrame = [&] {
            if (!MainCityLayer::find() || city().at("right_up")->getOpacity() == 0) return;
            Entries shown;
            for (const Button* entry : game.findAll<Button>()) {
                if (entry->isWithin(city().at("right_up")) && entry->isShown())
                    shown.emplace_back(entry, entry->getPosition());
            }
            if (!first) first = shown;
            changes += shown != *first;
        };
        if (recordsLate == 0) {
            game.login();
        } else {  // a city built anew, whose records are held
            server.holdReplies(GET_ALL_ACTIVE_INFO);
            city().close();
            routes::city::openMainCity();
            game.wait(recordsLate);
            EXPECT_FALSE(first) << "no entry shows before the records come";
            server.release();
        }
        game.wait(1);
        game.afterEachFrame = nullptr;
        ASSERT_TRUE(first) << recordsLate;
        EXPECT_EQ(first->size(), 11) << "the veteran's wall, " << recordsLate << " s late";
        EXPECT_EQ(changes, 0) << recordsLate;
    }
}

// Without the records, when their request is refused, the wall comes in with the entries that need none.
// At the narrow window, beside the raised stall, the veteran's wall leaves the palace in view: its roof but for the
// roof's last fourth, its lower rows right of the hall and under the roof's eaves, whose tip shows clear above them
// (they had stood over the hall and half the roof, and then on the tip).
TEST_F(VeteransCity, TheWallBesideTheRaisedStallLeavesThePalaceInView) {
    game.login();
    waitForTheEntriesAtRest();
    ASSERT_TRUE(stallStandsRaised());
    EXPECT_GE(entriesStart(Rows::first), ROOF_LAST_FOURTH);
    EXPECT_GE(entriesStart(Rows::belowTheFirst), HALL_RIGHT - 1) << "to a unit";
    EXPECT_TRUE(roofTipInView());
    expectWallBesideTheRaisedStall(Size(960, 640));
    EXPECT_GE(narrowestCaptionGap(), MIN_CAPTION_GAP);
    game.look("city/palace_in_view_960");
}

// A wall of more entries beside the raised stall reaches over the roof's end and its hall, but leaves the upturned end
// of its eaves in view between two entries of its second row, under which no hero's bubble has room (the second row's
// first entries stood on it).
TEST_F(MainCity, ACrowdedWallBesideTheRaisedStallLeavesTheRoofsTipInView) {
    game.login();
    for (const int entries : {13, 14, 15}) {
        const auto& wall = city().at("right_up")->children();
        for (Node* entry : wall) {
            if (std::ranges::count_if(wall, &Node::isVisible) < entries) entry->setVisible(true);
        }
        game.wait(0.1);
        waitForTheEntriesAtRest();
        ASSERT_EQ(std::ranges::count_if(wall, &Node::isVisible), entries);
        ASSERT_TRUE(stallStandsRaised()) << entries;
        EXPECT_TRUE(roofTipInView()) << entries;
        expectWallBesideTheRaisedStall(Size(960, 640));
        EXPECT_GE(narrowestCaptionGap(), MIN_CAPTION_GAP) << entries;
        game.look(fmt::format("city/roof_tip_beside_{}_entries", entries));
    }
}

TEST_F(VeteransCity, TheWallComesInWithoutTheRecordsWhenTheyAreRefused) {
    game.login();
    server.refuseNext(GET_ALL_ACTIVE_INFO, INTERN_ERROR);
    city().close();
    routes::city::openMainCity();
    game.wait(1);
    EXPECT_EQ(city().at("right_up")->getOpacity(), 255);
    EXPECT_TRUE(city().at("right_up.btn_activity")->isShown());
}

// How many pixels of two frames differ, as a player tells them apart.
int pixelsApart(const art::Pixels& one, const art::Pixels& other) {
    constexpr int apart = 24;  // of the three channels' differences together
    int count = 0;
    for (std::size_t i = 0; i + 3 < one.rgba.size(); i += 4) {
        int difference = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
            difference += std::abs(int(one.rgba[i + channel]) - int(other.rgba[i + channel]));
        count += difference > apart;
    }
    return count;
}

// The share of each walker's own pixels that the others leave in view, in the order of `walkers`.
std::vector<double> sharesInView(const std::vector<Node*>& walkers) {
    const auto showOnly = [&walkers](const Node* shown) {
        for (Node* each : walkers) each->setVisible(each == shown);
    };
    const art::Pixels all = captureFrame();
    showOnly(nullptr);
    const art::Pixels none = captureFrame();
    std::vector<double> shares;
    for (Node* walker : walkers) {
        showOnly(walker);
        const art::Pixels alone = captureFrame();
        for (Node* each : walkers) each->setVisible(each != walker);
        shares.push_back(double(pixelsApart(all, captureFrame())) / std::max(1, pixelsApart(alone, none)));
    }
    for (Node* each : walkers) each->setVisible(true);
    return shares;
}

// Every two heroes cross where the line folds; the one in the farther band passes behind, but never wholly hidden, as
// one was behind the lead's cloak when the lead walked the nearest band, seldom more than two thirds hidden, as he was
// at a fifth of the walk's moments when the bands stood closer, and at fewer than a third of them more than half
// hidden, as at over two fifths when the slots walked bands in turn nearer.
TEST_F(VeteransCity, NoHeroPassesWhollyHiddenBehindAnother) {
    game.login();  // at 960x640: the walk is the same at every size, in the backdrop's units
    routes::city::updateWhenShow();
    std::vector<Node*> heroes;
    for (int slot = 1; slot <= 5; ++slot) heroes.push_back(walkerOfSlot(slot));
    constexpr int STEPS = 120;  // a round trip
    int mostlyHidden = 0, halfHidden = 0;
    for (int step = 1; step <= STEPS; ++step) {
        game.wait(0.1);
        const std::vector<double> shares = sharesInView(heroes);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_GT(shares[slot - 1], 1. / 5) << "slot " << slot << " at " << step * 0.1 << " s";
        mostlyHidden += std::ranges::any_of(shares, [](double share) { return share < 1. / 3; });
        halfHidden += std::ranges::any_of(shares, [](double share) { return share < 1. / 2; });
    }
    EXPECT_LE(mostlyHidden, 0.16 * STEPS) << "moments with one less than a third in view";
    EXPECT_LE(halfHidden, 0.33 * STEPS) << "moments with one less than half in view";
}

TEST_F(MainCity, ADraggedHeroFollowsTheFingerThenWalksOnFromWhereItWasPickedUp) {
    game.login();
    Node* walker = walkerOfSlot(1);
    const double pickedUpAt = walker->getPositionX();
    Node* body = walker->getChildByTag(1);
    const Vec2 rest = body->getPosition(), grip = walker->worldBox().center();
    input::touchBegan(grip);
    input::touchMoved(grip + Vec2(60, 120));
    game.wait(1);
    EXPECT_NEAR((body->getPosition() - rest - Vec2(60, 120)).length(), 0, 0.01);
    EXPECT_EQ(walker->getPositionX(), pickedUpAt);

    input::touchEnded(grip + Vec2(60, 120));
    game.wait(1.4);
    EXPECT_EQ(body->getPosition(), rest);
    EXPECT_NEAR(walker->getPositionX(), pickedUpAt + 96.7, 6);
}

TEST_F(MainCity, WhoSpeaksDependsOnTheTeamLevel) {
    game.login();
    for (const auto& [level, stageSpeaks, heroSpeaks] :
         {std::tuple(3, false, false), {4, true, false}, {14, false, true}}) {
        qxdata::Base().setLevel(level);
        city().close();
        routes::city::openMainCity();
        game.wait(1);
        EXPECT_EQ(game.sees("stage.bubble"), stageSpeaks) << level;
        EXPECT_EQ(game.sees("run_panel.bubble"), heroSpeaks) << level;
        game.look(fmt::format("city/level_{}", level));
    }
}

// Stops the walker that speaks where its bubble's middle stands over that point's x, in world coordinates. The others
// walk off, so that no face behind the speaker lies under his bubble.
void bubbleAt(Node& walker, Node& speech, Vec2 point) {
    for (Node* other : walker.getParent()->children()) {
        if (!other->findDescendant("arma")) continue;  // the bubble, which stands on their layer
        other->stopAllActions();
        if (other != &walker) other->setPositionX(other->getPositionX() + 5000);
    }
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width;
    const Rect bubble = speech.findDescendant("root")->worldBox();
    walker.setPositionX(walker.getPositionX() + (point.x - bubble.center().x) / scale);
}

// Brings out new walkers, of whom one speaks at once, and gives his bubble: none where none speaks.
Node* newWalkersSpeech(Driver& game) {
    routes::city::updateWhenShow();
    game.wait(0.5);
    return MainCityLayer::find()->findDescendant("speech");
}

// A hero's bubble stands over every walker: one of a nearer band who passes before the speaker, or is held up over
// him, walks under it, and nothing of him shows through its middle.
TEST_F(VeteransCity, AHerosBubbleIsDrawnOverEveryWalker) {
    game.login();
    Node* speech = newWalkersSpeech(game);
    ASSERT_TRUE(speech);
    Node& speaker = walkerOf(*speech);
    bubbleAt(speaker, *speech, {openSquareMiddle(), 0});
    game.wait(0.1);
    const Rect box = speech->findDescendant("root")->worldBox();
    const Rect middle{box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
    const double scale = speaker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width;
    int passed = 0;
    for (Node* other : speaker.getParent()->children()) {
        const Node* figure = other->findDescendant("arma");
        if (!figure || other == &speaker) continue;
        const double away = other->getPositionX();
        other->setPositionX(speaker.getPositionX());
        Node* body = other->getChildByTag(1);
        const Rect drawn = figure->toWorld().apply(static_cast<const Figure*>(figure)->drawnBox());
        body->setPosition(body->getPosition() + (middle.center() - drawn.center()) / scale);
        speech->setOpacity(255);  // as though it had not given way to his face
        EXPECT_EQ(pixelsShowingThrough(*other, middle), 0) << other->getTag();
        passed += other->getLocalZOrder() > speaker.getLocalZOrder();
        other->setPositionX(away);
    }
    EXPECT_GT(passed, 0) << "a walker of a nearer band passed before the speaker";
}

// The red bag and the wall's lower row stand over the walk, above the heroes' heads: a hero's bubble that would lie on
// them stands clear on the other side of his head or rises over them on a longer tail, and for at least a share of the
// time that its two bubbles of 40 s are up it shows whole. Each time one comes in sight the look finds it clear of what
// it stands among.
TEST_F(VeteransCity, AHerosBubbleInTheWayStandsClearOnItsOtherSideOrHigher) {
    constexpr double STEP = 0.25;
    game.login();
    for (const auto& [size, share] : {std::pair(Size(1280, 720), 0.25), {Size(2400, 1080), 0.7}}) {
        game.resize(size);
        routes::city::updateWhenShow();
        int up = 0, shown = 0;
        bool wasShown = false;
        for (double time = 0; time < 40; time += STEP) {
            game.wait(STEP);
            const Node* speech = city().findDescendant("speech");
            const Node* bubble = speech ? speech->findDescendant("bubble") : nullptr;
            up += bubble != nullptr;
            const bool whole =
                bubble && speech->isShown() && speech->getOpacity() == 255 && bubble->getOpacity() == 255;
            shown += whole;
            if (whole && !wasShown)
                game.look(fmt::format("city/bubble_shown_{}x{}_{}", size.width, size.height, shown));
            wasShown = whole;
        }
        ASSERT_GT(up, 0) << size.width;
        EXPECT_GE(shown, share * up) << size.width << ": " << shown << " of " << up;
    }
}

TEST_F(MainCity, AHerosBubbleGivesWayToTheMerchantAtEveryWindowSize) {
    game.login();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080), Size(720, 1280)}) {
        game.resize(size);
        Node* speech = newWalkersSpeech(game);
        ASSERT_TRUE(speech) << size.width;
        Node& walker = walkerOf(*speech);
        const Rect stall = city().findDescendant("black_market")->worldBox();
        if (stall.intersects(city().at("run_panel")->worldBox())) {  // else no hero passes before the merchant
            bubbleAt(walker, *speech, stall.center());
            game.wait(0.5);
            EXPECT_EQ(speech->getOpacity(), 0) << size.width;
        }
        bubbleAt(walker, *speech, {openSquareMiddle(), 0});
        game.wait(0.5);
        if (size == Size(960, 640)) expectBubbleWaitsForTheRedBag(*speech);  // then the bag stays home
        EXPECT_EQ(speech->getOpacity(), 255) << size.width;
        EXPECT_FALSE(speech->findDescendant("root")->worldBox().intersects(stall)) << size.width;
        game.look(fmt::format("city/bubble_{}x{}", size.width, size.height));
    }
}

// A hero who walks up to the menu's column at the walk's right end speaks with room between his bubble and the column's
// entries and captions, as "Khiêu chiến" at 960x640: where his bubble would stand closer, it waits unseen.
TEST_F(MainCity, AHerosBubbleKeepsRoomFromTheMenusColumn) {
    game.login();
    qxdata::Base().setMainCityState4RedBagRain(true);  // the red bag at home, out of the middle of the walk
    routes::city::updateRedBagRain();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        Node* speech = newWalkersSpeech(game);
        ASSERT_TRUE(speech) << size.width;
        Node& walker = walkerOf(*speech);
        bubbleAt(walker, *speech, {openSquareMiddle(), 0});
        const double room = 24 * city().at("center")->toWorld().apply(Rect(0, 0, 1, 1)).width;
        std::vector<Rect> menu;
        for (const Button* entry : game.findAll<Button>()) {
            if (entry->isShown() && entry->path().find("BottomMenu") != std::string::npos)
                menu.push_back(entry->worldBox().united(entry->toWorld().apply(entry->captionBox())));
        }
        ASSERT_FALSE(menu.empty());
        int seen = 0;
        const Weak<Node> said = speech;
        // On to the walk's right end at the heroes' pace; one that fades away as he walks on is judged once gone.
        for (double x = walker.getPositionX(); x <= 680 && said; x += 5) {
            walker.setPositionX(x);
            game.wait(0.05);
            if (!said || speech->getOpacity() < 255) continue;
            ++seen;
            const Rect bubble = speech->findDescendant("root")->worldBox().inset(-room + 1);
            for (const Rect& entry : menu) EXPECT_FALSE(bubble.intersects(entry)) << size.width << " at " << x;
        }
        EXPECT_GT(seen, 0) << size.width;
    }
}

// The chat panel slides over the walk: a bubble that it would half cover fades until the panel has gone.
TEST_F(MainCity, AHerosBubbleGivesWayToTheOpenChatPanel) {
    game.login();
    Node* speech = newWalkersSpeech(game);
    ASSERT_TRUE(speech);
    routes::chat::showChatUI();
    game.wait(1);
    const auto panel = routes::chat::shownChatPanel();
    ASSERT_TRUE(panel);
    const double clear = openSquareMiddle();  // where the walk is clear of all else that lies over it
    ASSERT_LT(clear, panel->right());
    bubbleAt(walkerOf(*speech), *speech, {clear, 0});
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 0);
    routes::chat::hideChatUI();
    game.wait(1);
    expectBubbleWaitsForTheRedBag(*speech);
}

// A notice floats up from the middle of the window, over the walk: a bubble that it lies on fades until it has gone.
// The bubble reaches under the notice from its right, where nothing else lies in its way, as the chat box may on the
// left.
TEST_F(MainCity, AHerosBubbleGivesWayToAFloatingNotice) {
    game.login();
    Node* speech = newWalkersSpeech(game);
    ASSERT_TRUE(speech);
    // The bubble would give way as well to the chat box, the online gift, the wall of activities and the stall, which
    // stand by the window's middle.
    city().at("left_up")->setVisible(false);
    city().at("right_up")->setVisible(false);
    city().findDescendant("black_market")->setVisible(false);
    GameNotice::ShowTextNotice("8-24h T4, CN mở");
    game.wait(0.2);
    const Rect notice = game.find<Node>("\"8-24h T4, CN mở\"")->worldBox();
    Node& walker = walkerOf(*speech);
    bubbleAt(walker, *speech, {notice.right(), notice.center().y});
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).height;
    const Rect bubble = speech->findDescendant("root")->worldBox();
    walker.setPositionY(walker.getPositionY() + (notice.center().y - bubble.center().y) / scale);
    game.wait(0.3);
    EXPECT_EQ(speech->getOpacity(), 0);
    game.wait(2);
    EXPECT_FALSE(game.sees("\"8-24h T4, CN mở\""));
    EXPECT_EQ(speech->getOpacity(), 255);
}

// A notice that rises over a bubble finds it gone from its first frame, and after the window has changed size under it,
// though the bubble looks about itself only now and then: a player never reads the two one over the other.
TEST_F(MainCity, AHerosBubbleIsGoneFromUnderANoticeFromTheNoticesFirstFrame) {
    game.login();
    routes::city::updateWhenShow();  // new walkers, of whom one speaks at once
    game.wait(0.5);
    Node* speech = city().findDescendant("speech");
    ASSERT_TRUE(speech);
    city().at("left_up")->setVisible(false);
    city().at("right_up")->setVisible(false);
    const std::string text = "Vào nhanh Bang thành công!";
    GameNotice::ShowTextNotice(text);
    game.frame();  // where it stands before it rises
    const Rect notice = noticeBox(*game.find<Widget>(fmt::format("\"{}\"", text)));
    Node& walker = walkerOf(*speech);
    bubbleAt(walker, *speech, notice.center());
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).height;
    const Rect bubble = speech->findDescendant("root")->worldBox();
    walker.setPositionY(walker.getPositionY() + (notice.center().y - bubble.center().y) / scale);
    game.wait(2);
    ASSERT_FALSE(game.sees(fmt::format("\"{}\"", text)));
    ASSERT_EQ(speech->getOpacity(), 255);  // where the next notice rises

    GameNotice::ShowTextNotice(text);
    game.frame();
    EXPECT_EQ(speech->getOpacity(), 0);
    game.look("city/bubble_under_a_new_notice");
    for (const Size size : {Size(2400, 1080), Size(960, 640)}) {
        game.resize(size);
        EXPECT_EQ(speech->getOpacity(), 0) << size.width;
    }
    game.look("city/bubble_under_a_notice_after_a_resize");
}

// A hero's bubble reaches out over one side of his head: where another hero's head stands there, it turns to the other
// side, its tail still at its speaker and its words still reading from left to right; with heads on both sides, it
// stays where it covers fewer.
TEST_F(MainCity, AHerosBubbleTurnsAwayFromTheFaceOfAHeroBehindHim) {
    game.login();
    Node* speech = newWalkersSpeech(game);
    ASSERT_TRUE(speech);
    Node& speaker = walkerOf(*speech);
    Node* other = nullptr;
    for (Node* each : speaker.getParent()->children()) {
        if (each != &speaker && each->findDescendant("arma") && !other) other = each;
    }
    ASSERT_TRUE(other);
    for (Node* walker : speaker.getParent()->children()) {
        if (!walker->findDescendant("arma")) continue;  // the bubble, which stands on their layer
        walker->stopAllActions();
        if (walker != &speaker && walker != other)
            walker->setPositionX(walker->getPositionX() + 3000);  // out of the way
    }
    const auto root = [&] { return speech->findDescendant("root")->worldBox(); };
    const auto head = [&] {
        const auto* figure = dynamic_cast<const Figure*>(other->findDescendant("arma"));
        const Rect drawn = figure->toWorld().apply(figure->drawnBox());
        return Rect{drawn.x, drawn.y + drawn.height / 2, drawn.width, drawn.height / 2};
    };
    const double scale = speaker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width;
    const Rect before = root();
    const bool reachesRight = before.center().x > speaker.worldBox().center().x;
    constexpr double faceIn = 40;  // of the other's head under the bubble's far end
    const double reach =
        (reachesRight ? before.right() - faceIn - head().x : before.x + faceIn - head().right()) / scale;
    other->setPosition(other->getPosition() + Vec2{reach, (before.center().y - head().center().y) / scale});
    ASSERT_TRUE(root().intersects(head()));
    game.wait(0.3);
    EXPECT_FALSE(root().intersects(head()));
    EXPECT_EQ(root().center().x > speaker.worldBox().center().x, !reachesRight);
    const Vec2 tail =
        speech->findDescendant("tail")->getParent()->convertToWorldSpace(speech->findDescendant("tail")->getPosition());
    EXPECT_LT(std::abs(tail.x - speaker.worldBox().center().x), speaker.worldBox().width / 2);
    const Node* words = speech->findDescendant("node_text");
    EXPECT_GT(words->convertToWorldSpace({10, 0}).x, words->convertToWorldSpace({0, 0}).x) << "mirrored words";
    EXPECT_TRUE(root().contains(words->worldBox().center()));
    city().at("left_up")->setVisible(false);  // the red bag and the chat box, to which it would give way here
    city().at("right_up")->setVisible(false);
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 255);
    game.look("city/bubble_turned");
}

// A mode's opening hours, and a gain line as it pops in, stand clear of the heroes who walk the square, head to foot,
// wherever along their walk they are, at every window size; where the hours, the marquee and the rest leave a lone
// gain line no room clear of them, it passes before their legs, no higher, as the look lets it. Neither lies across
// the chat box, whose ground holds no words at its ends, nor on the red bag, which a rain calls to the middle.
TEST_F(MainCity, NoticesKeepOffTheHeroesWhoWalkTheSquareTheChatBoxAndTheRedBag) {
    game.login();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        rainRedBagsUnderAMessageAt(size);
        game.wait(1.1);
        std::vector<Rect> walks;
        for (int slot = 1; slot <= 5; ++slot)
            walks.push_back(figureShown(*dynamic_cast<const Figure*>(walkerOfSlot(slot)->findDescendant("arma"))));
        helper::Dialog::ShowQuick("8-24h T4, CN mở");
        GameNotice::ShowTextNotice("Hiện chưa vào đội");
        game.frame();
        const Text& quick = *game.find<Text>("content");
        const auto& line = *game.find<Text>("\"Hiện chưa vào đội\"");
        // Where the stall stands raised, it and the wall fill the square above the heads: a mode's hours lie on them.
        for (const Rect& walk : walks) {
            EXPECT_FALSE(noticeBox(quick).intersects(walk)) << size.width;
            const Rect legs{walk.x, walk.y, walk.width, walk.height / 3};
            const Rect drawn = noticeDrawn(line);
            EXPECT_TRUE(!drawn.intersects(walk) || legs.contains(drawn.intersection(walk)))
                << size.width << ", as it pops in";
        }
        const Rect chat = helper::UIManager::getLayer(screen_names::miniChat)->findDescendant("m_Bg")->worldBox();
        const Rect bag = city().at("btn_redbag")->worldBox();
        ASSERT_NEAR(bag.center().x, director::visibleRect().center().x, 1) << "called to the middle";
        for (const Rect& box : {chat, bag}) {
            EXPECT_FALSE(noticeDrawn(quick).intersects(box)) << size.width;
            EXPECT_FALSE(noticeDrawn(line).intersects(box)) << size.width;
        }
        game.look(fmt::format("city/notices_off_the_walk_{}", size.width));
        game.wait(2.5);
    }
}

// While the marquee scrolls a message across the sky, a mode's hours find room clear of it, of the heroes head to foot
// and of all that the city shows, with the wall beside the raised stall at a narrow window too.
TEST_F(MainCity, AModesHoursKeepOffTheMarqueeAndTheHeroesDuringARedBagRain) {
    game.login();
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        rainRedBagsUnderAMessageAt(size);
        game.wait(1.5);
        helper::Dialog::ShowQuick("8-24h T4, CN mở");
        game.frame();
        const Rect quick = noticeDrawn(*game.find<Text>("content"));
        for (int slot = 1; slot <= 5; ++slot) {
            const auto& figure = *dynamic_cast<const Figure*>(walkerOfSlot(slot)->findDescendant("arma"));
            EXPECT_FALSE(quick.intersects(figureShown(figure))) << size.width << ", slot " << slot;
        }
        const Node* marquee = helper::UIManager::getLayer(screen_names::notice);
        ASSERT_TRUE(marquee && marquee->findDescendant("text")->isVisible()) << size.width;
        EXPECT_FALSE(quick.intersects(marquee->findDescendant("bg")->worldBox())) << size.width;
        game.look(fmt::format("city/hours_beside_the_marquee_{}", size.width));
        game.wait(30);  // the message's run and the notice's
    }
}

// A hero who begins to speak under a notice, such as a mode's opening hours, holds his bubble back from its first
// frame, while it is still growing in, until the notice has gone.
TEST_F(MainCity, AHerosBubbleThatBeginsUnderANoticeShowsOnlyOnceItHasGone) {
    game.login();
    // The bubble would give way as well to the chat box and the online gift, beside which the notice stands over the
    // walk.
    city().at("left_up")->setVisible(false);
    helper::Dialog::ShowQuick("8-24h T4, CN mở");
    game.wait(0.2);
    const Rect notice = noticeBox(*game.find<Text>("content"));
    routes::city::updateWhenShow();  // new walkers, of whom one speaks on the next frame
    game.frame();
    Node* speech = city().findDescendant("speech");
    ASSERT_TRUE(speech);
    auto& bubble = *static_cast<View*>(speech->findDescendant("bubble"));
    Node& walker = walkerOf(*speech);
    walker.stopAllActions();
    bubble.setScale(1);  // where it will stand once grown
    const Rect grown = bubble.at("root")->worldBox();
    bubble.setScale(0);
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width;
    walker.setPosition(walker.getPosition() + (notice.center() - grown.center()) * (1 / scale));
    for (int frame = 0; frame < 30; ++frame) {
        game.frame();
        const bool drawn = bubble.getScaleX() > 0 && bubble.getOpacity() > 0;
        EXPECT_FALSE(drawn && speech->getOpacity() > 0) << "frame " << frame;
    }
    game.wait(2.5);
    ASSERT_FALSE(game.sees("content"));
    EXPECT_EQ(speech->getOpacity(), 255) << "the notice stands above the walk and the red bag in the middle";
}

TEST_F(MainCity, TheOnlineGiftCountsDownAndTheNextWaitStartsAtTheClaim) {
    game.login();
    const std::string text = "btn_newplayeronline.m_TxtCutDown";
    EXPECT_TRUE(game.textOf(text).starts_with("09:5"));
    game.wait(600);
    EXPECT_EQ(game.textOf(text), "Nhận");
    EXPECT_TRUE(hasMark("btn_newplayeronline", "circle"));

    sendMessage(GetOnlineBonus{1});
    game.wait(2);
    EXPECT_EQ(qxdata::Base().getOnlineBonusIndex(), 1);
    EXPECT_TRUE(game.textOf(text).starts_with("09:5"));
    EXPECT_FALSE(hasMark("btn_newplayeronline", "circle"));
}

TEST_F(MainCity, TheTimeTreasureFollowsTheLastOnlineGift) {
    game.login();
    qxdata::Base().setOnlineBonusIndex(std::ssize(online_bonus_xml_data()));
    const int steps = std::ssize(time_treasure_data().online);
    for (const auto& [taken, waited, digs, text, isRed] : {std::tuple(0, 9000, 1, "Nhận", true),
                                                           {0, 0, 1, "Được đào báu", true},
                                                           {steps, 0, 1, "Được đào báu", true},
                                                           {steps, 0, 0, "Đã nhận", false}}) {
        qxdata::Base().setDailyData({taken, getServerTime() - waited, digs});
        refresh();
        EXPECT_EQ(game.textOf("btn_timetreasure.m_TxtCutDown"), text);
        EXPECT_EQ(hasMark("btn_timetreasure", "circle"), isRed);
    }
    EXPECT_FALSE(game.sees("btn_newplayeronline"));
    qxdata::Base().setDailyData({steps, getServerTime(), 1});
    qxdata::QiYu().setQiYuData({{}, {.mapId = 1, .endTime = getServerTime() + 3690}});
    refresh();
    game.wait(1);
    game.look("city/time_treasure");  // over the treasure map's countdown
    const Text& time = *game.find<Text>("btn_timetreasure.m_TxtCutDown");
    EXPECT_GE(time.toWorld().apply(time.inkBox()).y - game.find("btn_timeqiyu")->worldBox().top(), MIN_CAPTION_GAP)
        << "the treasure's time reads as the treasure map's caption";
}

TEST_F(MainCity, TheLastOnlineGiftTakenStartsTheTimeTreasuresCountdown) {
    game.login();
    const int gifts = std::ssize(online_bonus_xml_data());
    const std::string text = "btn_timetreasure.m_TxtCutDown";
    for (const auto& [waited, due] : {std::pair(9000, true), {60, false}}) {
        qxdata::Base().setOnlineBonusIndex(gifts - 1);
        qxdata::Base().setDailyData({0, getServerTime() - waited, 0});
        refresh();
        ASSERT_TRUE(game.sees("btn_newplayeronline"));
        server.replyNext<GetOnlineBonus>({.giftsTaken = gifts});
        sendMessage(GetOnlineBonus{gifts});
        game.wait(1.5);
        ASSERT_TRUE(game.sees("btn_timetreasure"));
        const std::string before = game.textOf(text);
        game.wait(2);
        if (due) {
            EXPECT_EQ(game.textOf(text), "Nhận") << "a tier already due";
            EXPECT_TRUE(hasMark("btn_timetreasure", "circle"));
        } else {
            EXPECT_NE(game.textOf(text), before) << "the countdown runs";
        }
    }
}

TEST_F(MainCity, TheTimeTreasureOfADayThatBeginsInTheGameCountsFromItsStart) {
    game.login();
    qxdata::Base().setOnlineBonusIndex(std::ssize(online_bonus_xml_data()));
    skipToNextDay();
    ASSERT_TRUE(game.sees("btn_timetreasure")) << "the new day's treasure opens without a new login";
    EXPECT_EQ(qxdata::Base().getTimeTreasureIndex(), 0);
    EXPECT_EQ(game.textOf("btn_timetreasure.m_TxtCutDown"), "Được đào báu") << "the day's free digs";
}

TEST_F(MainCity, TheTreasureMapCountsDownWithoutItsDaysAndThenGoes) {
    game.login();
    qxdata::QiYu().setQiYuData({{}, {.mapId = 1, .endTime = getServerTime() + SECONDS_PER_DAY + 3690}});
    refresh();
    EXPECT_TRUE(game.textOf("btn_timeqiyu.m_TxtCutDown").starts_with("01:01:2"));
    game.look("city/treasure_map");
    qxdata::QiYu().getQiYuData(TREASURE_MAP_ADVENTURE)->endTime = getServerTime() + 3;
    refresh();
    game.wait(3);
    EXPECT_FALSE(game.sees("btn_timeqiyu"));
}

// A rain calls the red bag to the window's middle, where it pulses to 1.3 times its double size: the countdowns beside
// the chat box, each with its caption and its time, stand clear of it at every window.
TEST_F(MainCity, TheCountdownsStandClearOfTheRedBagThatARainCallsToTheMiddle) {
    constexpr double LARGEST_SCALE = 1.2 * 1.3;
    game.login();
    qxdata::QiYu().setQiYuData({{}, {.mapId = 1, .endTime = getServerTime() + SECONDS_PER_DAY}});
    const auto entryOf = [this](const std::string& name) {
        const auto& entry = *game.find<Button>(name);
        const Text& time = *entry.at<Text>("m_TxtCutDown");
        return entry.worldBox()
            .united(entry.toWorld().apply(entry.captionBox()))
            .united(time.toWorld().apply(time.inkBox()));
    };
    for (const bool giftsLeft : {true, false}) {
        qxdata::Base().setOnlineBonusIndex(giftsLeft ? 0 : std::ssize(online_bonus_xml_data()));
        refresh();
        const std::string timed = giftsLeft ? "btn_newplayeronline" : "btn_timetreasure";
        for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080), Size(1024, 768)}) {
            game.resize(size);
            qxdata::Base().setRedBagRainList({{.startTime = getServerTime(), .endTime = getServerTime() + 600}});
            routes::city::updateRedBagRain();
            game.wait(1.1);
            const Node& bag = *game.find("btn_redbag");
            const double toWorld = bag.getParent()->toWorld().apply(Rect(0, 0, 1, 1)).width;
            const Size largest = bag.getContentSize() * (LARGEST_SCALE * toWorld);
            const Rect pulsed(bag.worldBox().center() - largest.center(), largest);
            ASSERT_TRUE(game.sees(timed) && game.sees("btn_timeqiyu"));
            EXPECT_FALSE(pulsed.intersects(entryOf(timed))) << timed << " at " << size.width;
            EXPECT_FALSE(pulsed.intersects(entryOf("btn_timeqiyu"))) << size.width;
        }
    }
}

TEST_F(MainCity, AnEntryComesNewWithItsPeriodAndGoesAtTheDayChangeThatEndsIt) {
    game.login();
    const auto waitForEggs = [this](bool open) {
        for (int day = 0; day < 7 && (getEggActivityOpen() != 0) != open; ++day) skipToNextDay();
        game.wait(1);
        EXPECT_EQ(game.sees("btn_egg"), open);
    };
    waitForEggs(true);
    EXPECT_TRUE(hasMark("btn_egg", "new"));
    setActivityNew("goldegg", getEggActivityOpen());
    refresh();
    EXPECT_FALSE(hasMark("btn_egg", "new"));
    waitForEggs(false);
    waitForEggs(true);
    EXPECT_TRUE(hasMark("btn_egg", "new"));
}

TEST_F(MainCity, TheFirstPayEntryChangesItsLabelAndStaysAwayOnceAllIsTaken) {
    game.login();
    qxdata::Base().setVipExp(100);
    qxdata::Base().setFirstDepositBonus(1);
    qxdata::Base().setDailyDeposit(100);
    refresh();
    EXPECT_EQ(game.textOf("btn_shouchong"), "Nạp đầu ngày");
    EXPECT_TRUE(hasMark("btn_shouchong", "circle"));
    game.look("city/daily_pay");
    qxdata::Base().setDailyDepositBonus(1);
    refresh();
    qxdata::Base().setDailyDeposit(0);
    refresh();
    EXPECT_FALSE(game.sees("btn_shouchong"));
}

TEST_F(MainCity, AFriendsEnergyBadgesTheButtonUntilTheDaysLimit) {
    FriendRow giver;
    giver.m_bIsReceiveEnergy = true;
    game.login();
    for (const int collected : {19, 20}) {
        server.replyNext<GetFriendList>({{giver}, collected});
        server.replyNext<GetFriendApplyList>({});
        city().close();
        routes::city::openMainCity();
        game.wait(0.5);
        EXPECT_EQ(hasMark("btn_friend", "circle"), collected == 19);
    }
}

// The veteran's three mails are unread: claiming all leaves the letter, and reading it the last.
TEST_F(MainCity, TheMailButtonIsMarkedWhileMailIsUnreadOrAnnounced) {
    game.login();
    EXPECT_TRUE(hasMark("btn_mail", "circle"));
    routes::mail::openMailbox();
    game.wait(0.5);
    game.tap("btn_all");
    game.tap("m_PlBg");
    EXPECT_TRUE(hasMark("btn_mail", "circle"));
    game.tapText("Quân sư dặn dò");
    EXPECT_FALSE(hasMark("btn_mail", "circle"));

    server.edit([](localserver::Session& s) { localserver::sendMail(s, "Tin khẩn", "Giặc đã tới."); });
    game.wait(0.5);
    EXPECT_TRUE(hasMark("btn_mail", "circle"));
}

// Every entry draws on an open city, and waits for one that is closed.
TEST_F(MainCity, EveryEntryRedrawsAnOpenCityAndNoneNeedsOne) {
    game.login();
    for (const bool open : {true, false}) {
        if (!open) city().close();
        for (int entry = 0; entry < static_cast<int>(CityEntry::Count); ++entry) {
            routes::city::updateEntry(static_cast<CityEntry>(entry));
        }
        game.wait(0.1);
    }
    EXPECT_FALSE(MainCityLayer::find());
}

TEST_F(MainCity, TheStallIsMarkedAfterARestockOrOnANewDay) {
    const auto at = [](const char* dayAndTime) {
        return timeStampFromStdTime(fmt::format("2026-3-{}:00", dayAndTime));
    };
    for (const auto& [visit, now, due] : {std::tuple("5 11:59", "5 12:01", true),
                                          {"5 21:30", "5 23:00", false},
                                          {"5 05:00", "5 07:00", false},
                                          {"5 05:00", "5 08:00", true},
                                          {"4 23:00", "5 01:00", true}})
        EXPECT_EQ(isBlackMarketMarkDue(at(visit), at(now)), due) << visit << " " << now;

    game.login();
    EXPECT_TRUE(hasMark("black_market", "mark"));
    game.wait(1);  // grown to its full size
    expectStallMarkClearOfWords(game);
    game.tap("btn_black_market");
    routes::city::updateBlackMarket();
    EXPECT_FALSE(hasMark("black_market", "mark"));
}

TEST_F(MainCity, ARainThatWasNotTakenCallsTheEnvelopeToTheMiddleUntilItIsPressed) {
    game.login();
    const RedBagRainEntry wave{.startTime = getServerTime(), .endTime = getServerTime() + 600};
    RedBagRainEntry taken = wave;
    taken.state = 2;
    qxdata::Base().setRedBagRainList({taken, wave});
    routes::city::updateRedBagRain();
    game.wait(2);
    Node* envelope = game.find("btn_redbag");
    EXPECT_NEAR((envelope->worldBox().center() - director::visibleRect().center()).length(), 0, 1);
    game.look("city/rain_call");

    game.tap("btn_redbag");
    routes::city::updateRedBagRain();
    game.wait(2);
    EXPECT_EQ(envelope->getPosition(), Vec2(233, 260));
}

// An envelope that arrives while the bag flies to the middle lets it fly on and wiggle there, not where it was cut
// short; nor does it leap there.
TEST_F(MainCity, AnEnvelopeArrivingMidFlightLetsTheRedBagFinishItsWayToTheMiddle) {
    game.login();
    const RedBagRainEntry wave{.startTime = getServerTime(), .endTime = getServerTime() + 600};
    RedBagRainEntry taken = wave;
    taken.state = 2;
    qxdata::Base().setRedBagRainList({taken});
    routes::city::updateRedBagRain();  // at home
    qxdata::Base().setRedBagRainList({wave});
    routes::city::updateRedBagRain();
    game.wait(0.3);
    const Node* envelope = game.find("btn_redbag");
    const auto offMiddle = [&] { return (envelope->worldBox().center() - director::visibleRect().center()).length(); };
    const double cutShortAt = offMiddle();
    routes::city::updateRedBag();
    game.frame();
    EXPECT_GT(offMiddle(), cutShortAt * 0.8) << "on its way still";
    game.wait(2);
    EXPECT_NEAR(offMiddle(), 0, 1);
    EXPECT_TRUE(envelope->actsWithoutEnd()) << "it wiggles where it stands";
}

// A desktop window resized while the rain calls the bag keeps it at the window's middle, in flight or arrived.
TEST_F(MainCity, TheRedBagCalledToTheMiddleStaysThereWhenTheWindowIsResized) {
    game.login();
    qxdata::Base().setRedBagRainList({{.startTime = getServerTime(), .endTime = getServerTime() + 600}});
    routes::city::updateRedBagRain();
    const Node* envelope = game.find("btn_redbag");
    const auto offMiddle = [&] { return (envelope->worldBox().center() - director::visibleRect().center()).length(); };
    game.wait(0.4);
    game.resize({2400, 1080});  // in flight
    EXPECT_NEAR(offMiddle(), 0, 1);
    for (const Size size : {Size(960, 640), Size(1280, 720)}) {
        game.resize(size);  // waiting there
        game.wait(1);
        EXPECT_NEAR(offMiddle(), 0, 1) << size.width << "x" << size.height;
        EXPECT_TRUE(envelope->actsWithoutEnd()) << "it still wiggles";
    }
}

// The heroes pass behind the red bag, at its home place on a narrow window and in the middle on every window: its word
// stands on a plate of its own above it, where it crosses none of their faces.
TEST_F(MainCity, TheRedBagsWordStandsOnItsPlateAboveTheHeroesPassingBehindIt) {
    game.login();
    int behindIt = 0;
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        routes::city::updateWhenShow();
        for (const bool calledAway : {true, false}) {
            qxdata::Base().setRedBagRainList({{.startTime = getServerTime(), .endTime = getServerTime() + 600}});
            qxdata::Base().setMainCityState4RedBagRain(!calledAway);
            routes::city::updateRedBagRain();
            // An envelope in chat then makes it wiggle in the middle at its home scale.
            if (calledAway) routes::city::updateRedBag();
            game.wait(1.1);
            const Node& bag = *game.find("btn_redbag");
            const Node& plate = *game.find("btn_redbag.plate");
            const auto& word = *game.find<Text>("btn_redbag.plate.caption");
            ASSERT_EQ(word.getString(), "Lì xì");
            const std::string where = fmt::format("at {}{}", size.width, calledAway ? ", in the middle" : ", at home");
            for (int step = 0; step < 120; ++step) {  // a round trip
                game.wait(0.1);
                const Rect words = word.toWorld().apply(word.inkBox());
                EXPECT_TRUE(plate.isShown() && plate.worldBox().contains(words)) << where;
                for (int slot = 1; slot <= 5; ++slot) {
                    const Rect face = walkerOfSlot(slot)->worldBox();  // his touch, from his feet to his face
                    EXPECT_FALSE(face.intersects(words)) << where << ", slot " << slot;
                    behindIt += face.intersects(bag.worldBox());
                }
            }
        }
    }
    EXPECT_GT(behindIt, 0);
}

class NewPlayersCity : public MainCity {
protected:
    NewPlayersCity() : MainCity("new") {}
};

TEST_F(NewPlayersCity, TheLeadHeroDropsIntoACityWithoutItsUpperPanels) {
    game.login();
    game.wait(3);
    EXPECT_EQ(game.find<Figure>("first_hero")->movement(), "walk");
    EXPECT_FALSE(game.sees("walker"));
    EXPECT_FALSE(game.sees("btn_mail"));
    EXPECT_FALSE(game.sees("btn_activity"));
    game.look("city/first_entry");

    routes::city::updateWhenShow();  // back from a screen: the team walks, the lead among them, and once
    game.wait(1);
    EXPECT_TRUE(game.sees("walker"));
    EXPECT_FALSE(game.sees("first_hero"));

    city().close();
    routes::city::openMainCity();
    game.wait(1);
    EXPECT_TRUE(game.sees("btn_sevenday"));
    game.look("city/new_player");
}

class CityInReview : public MainCity {
protected:
    static LaunchOptions inReview() {
        LaunchOptions options = optionsFor("stocked");
        options.review = true;
        return options;
    }
    CityInReview() : MainCity(inReview()) {}
};

TEST_F(CityInReview, OnlyTheStageButtonAndTheStallAreLeft) {
    game.login();
    std::vector<std::string> names;
    for (const Button* button : game.findAll<Button>()) {
        if (button->isWithin(&city()) && !walksAbout(*button)) names.push_back(button->getName());  // the team's
    }
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"btn_black_market", "stage", "stage_mask"}));
    game.look("city/review");
}

// The sample veteran is a player of his level: he has opened most of the game before, keeps a few boxes and drinks, and
// has taken what his activities offered but for a few tiers; the tests' stocked veteran holds plenty of each.
class VeteranSample : public GameTest {
protected:
    explicit VeteranSample(const std::string& account = "veteran") : GameTest(account) { game.login(); }

    int shownNewMarks() const {
        return static_cast<int>(
            std::ranges::count_if(game.findAll<Node>(), [](const Node* node) { return node->getName() == "new"; }));
    }
};

// The veteran's city carries his many entries: the mark stands clear of their captions at every size.
TEST_F(VeteranSample, TheBlackMarketsMarkLiesOnNoWordsAtAnySize) {
    ASSERT_TRUE(MainCityLayer::find()->findDescendant("black_market")->getChildByName("mark"));
    for (const Size size : {Size(960, 640), Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        routes::city::updateBlackMarket();  // drawn anew, on the stall as it stands at this size
        game.wait(1);                       // grown to its full size
        expectStallMarkClearOfWords(game, fmt::format(" at {}x{}", size.width, size.height));
    }
}

class StockedSample : public VeteranSample {
protected:
    StockedSample() : VeteranSample("stocked") {}
};

// The chat's "Mới" mark stands in the box's lower right corner: a bubble that would cover it, as on the veteran's city
// that has bubbles he has not seen, fades.
TEST_F(VeteranSample, AHerosBubbleGivesWayToTheChatsMarkInTheBoxsCorner) {
    MainCityLayer& city = *MainCityLayer::find();
    game.resize({2400, 1080});
    Node* speech = newWalkersSpeech(game);
    ASSERT_TRUE(speech);
    Node* mark = city.findDescendant("noticeBg");
    ASSERT_TRUE(mark && mark->isShown());
    const Rect corner = mark->worldBox();
    ASSERT_TRUE(city.findDescendant("m_Bg")->worldBox().contains(corner));
    Node& walker = walkerOf(*speech);
    bubbleAt(walker, *speech, corner.center());
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).height;
    const Rect bubble = speech->findDescendant("root")->worldBox();
    walker.setPositionY(walker.getPositionY() + (corner.center().y - bubble.center().y) / scale);
    game.wait(0.5);
    ASSERT_TRUE(speech->findDescendant("root")->worldBox().intersects(corner));
    EXPECT_EQ(speech->getOpacity(), 0);
}

// The wall of activities comes down to the walk in a small window: a hero's bubble that would lie over an entry or its
// caption, as "Mèo tài" at the end of its lowest row, waits until its walker has walked on.
TEST_F(StockedSample, AHerosBubbleGivesWayToTheWallOfActivities) {
    game.resize({960, 640});
    Node* speech = newWalkersSpeech(game);
    MainCityLayer& city = *MainCityLayer::find();
    ASSERT_TRUE(speech);
    Node& walker = walkerOf(*speech);
    const auto* entry = dynamic_cast<const Button*>(city.findDescendant("btn_luckycat"));
    ASSERT_TRUE(entry && entry->isShown());
    const Rect caption = entry->toWorld().apply(entry->captionBox());
    bubbleAt(walker, *speech, caption.center());
    const double scale = walker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).height;
    const Rect bubble = speech->findDescendant("root")->worldBox();
    walker.setPositionY(walker.getPositionY() + (caption.y - bubble.center().y) / scale);
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 0);
    game.look("city/bubble_under_the_wall");
}

// The wall's entries sway as signs hung from their tops: at either end of the swing, the first row's turned captions
// keep clear of the row under it, at every window that `look` judges, on the veteran's wall as on the fullest one.
void expectWallApartAtTheSwaysEnds(Driver& game, std::string_view wall) {
    const Node* entries = MainCityLayer::find()->findDescendant("right_up");
    const std::vector<Node*> nodes = game.findAll<Node>();
    const auto found = std::ranges::find_if(
        nodes, [&](const Node* node) { return node->isWithin(entries) && node->isShown() && node->turnsBetween(); });
    ASSERT_NE(found, nodes.end()) << wall;
    const Node* swaying = *found;
    const Action::Turning swing = *swaying->turnsBetween();
    for (const double end : {swing.most, swing.least}) {
        constexpr double step = 0.02, near = 0.2;  // seconds, degrees
        for (double waited = 0; std::abs(swaying->getRotation() - end) > near && waited < 12; waited += step)
            game.wait(step);
        EXPECT_NEAR(swaying->getRotation(), end, near) << wall;
        game.look(fmt::format("city/{}_swayed_{:.0f}", wall, end));
    }
}

TEST_F(VeteranSample, TheWallsRowsStayApartAtBothEndsOfTheSway) { expectWallApartAtTheSwaysEnds(game, "veteran"); }

TEST_F(StockedSample, TheWallsRowsStayApartAtBothEndsOfTheSway) {
    for (Node* entry : MainCityLayer::find()->findDescendant("right_up")->children()) entry->setVisible(true);
    game.wait(0.1);
    expectWallApartAtTheSwaysEnds(game, "every_entry");
}

// The entries whose red points the sample veteran's chores of the day have cleared, each with the rule behind it,
// which still holds for the stocked one.
struct Chore {
    std::string_view entry;
    bool (*waits)();
};

// What lights the hero button: a hero of the battle team to raise, one to recruit, a box or a lineup to take.
bool heroButtonWaits() {
    return isNeedHerosCanUpgrate() || isHeroCanRecruit() || checkScoreBoxReward() || isNeedRecommendLineupRed();
}

constexpr Chore CHORES[] = {
    {"btn_insurance", [] { return getInsuranceNeedRed(insurance_type_partner); }},
    {"btn_egg", [] { return getPropNumber(getEggActivityInfo().item_type, getEggActivityInfo().card_id) > 0; }},
    {"playing", isNeedJoyfulRed},
    {"guild", checkGuildRedPoint},
    {"btn_qiandao", [] { return !qxdata::Base().getRewardHasGet(); }},
    {"call", routes::summon::hasDrawWithoutCost},
    {"image_vip", [] { return PayState::getMaxBagDone() != PayState::NO_VIP_BAG || !isGetAllVipReward(); }},
    {"btn_huluwa", checkHuluRed},
    {"btn_silkbag", isHaveRedbySilk},
    {"btn_limitgift", [] { return !getLimitGiftList().empty(); }},
    {"strengthen", checkGetPetRed},
    {"hero", heroButtonWaits},
    {"jiushi", [] { return qxdata::Currency().getYuxi() >= 1; }},  // the road's button asks while a seal is held
};

// The limited god's city entry asks once a login whatever is left, so its free draw is judged on its own.
bool aGodsFreeDrawWaits() {
    const int id = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    return id != 0 && getActivityTimeLimitGodWillInfoData(id).daily_free_count > qxdata::Base().getCountDownHero();
}

bool hasRedPoint(const Driver& game, std::string_view entry) {
    return std::ranges::any_of(game.findAll<Node>(), [&](const Node* node) {
        const Node* point = node->getName() == entry ? node->getChildByName("circle") : nullptr;
        return point && point->isShown();
    });
}

constexpr int MOST_NEW_MARKS = 2;

// The gifts of the open carnival period that its score buys now, of those not bought.
int carnivalGiftsWithinScore() {
    const int period = getActivityRevelryOpen();
    const auto run = period ? getActivityRevelryInfo(period) : Record<TaskRun>{};
    if (!run) return 0;
    int within = 0;
    for (int series = 1; series <= std::ssize(run->gifts); ++series) {
        for (int gift = 1; gift <= std::ssize(run->gifts[series - 1]); ++gift)
            within += checkActivityRevelryReward(series, gift) ? 1 : 0;
    }
    return within;
}

// The carnival score held is what the done tasks earned less what the gifts bought cost, and a series' final gift is
// taken only once its other gifts are.
void expectCarnivalAddsUp() {
    const int period = getActivityRevelryOpen();
    const auto run = period ? getActivityRevelryInfo(period) : Record<TaskRun>{};
    ASSERT_TRUE(run);
    std::int64_t earned = 0, spent = 0;
    for (int task = 1; task <= std::ssize(run->task); ++task) {
        const auto record = qxdata::Base().getActivityTasksDataByID(ACTIVITY_REVELRY, task);
        if (record && record->m_iProgress >= run->task[task - 1].target_amount)
            earned += run->task[task - 1].bonus_score;
    }
    for (int series = 1; series <= std::ssize(run->gifts); ++series) {
        const std::vector<RevelryGift>& gifts = run->gifts[series - 1];
        bool othersTaken = true;
        for (int gift = 1; gift <= std::ssize(gifts); ++gift) {
            const bool taken = qxdata::Base().getActivityRevelryStatusByIndex(series, gift) == 1;
            if (taken && !gifts[gift - 1].is_final) spent += gifts[gift - 1].cost_score;
            if (!gifts[gift - 1].is_final) othersTaken = othersTaken && taken;
        }
        for (int gift = 1; gift <= std::ssize(gifts); ++gift) {
            const bool finalTaken =
                gifts[gift - 1].is_final && qxdata::Base().getActivityRevelryStatusByIndex(series, gift) == 1;
            EXPECT_TRUE(!finalTaken || othersTaken) << "series " << series;
        }
    }
    EXPECT_EQ(qxdata::Base().getActivityRevelryScore() + spent, earned);
}

// The tiers of the hero collection reached and not taken.
int collectionTiersWaiting(ServerControl& server) {
    int waiting = 0;
    server.edit([&](localserver::Session& s) {
        const auto& rows = s.read<localserver::ActivityBook>().rows;
        const auto row = rows.find(HERO_RECRUIT_ACTIVITY_ID);
        if (row == rows.end()) return;
        for (int tier = 1; tier <= std::ssize(hero_achieve_xml_data()); ++tier)
            waiting += isTierSet(row->second.complete, tier) && !isTierSet(row->second.taken, tier) ? 1 : 0;
    });
    return waiting;
}

// The hero collection's tiers taken are tiers reached.
void expectCollectionTakenReached(ServerControl& server) {
    server.edit([](localserver::Session& s) {
        const auto& rows = s.read<localserver::ActivityBook>().rows;
        const auto row = rows.find(HERO_RECRUIT_ACTIVITY_ID);
        ASSERT_NE(row, rows.end());
        for (int tier = 1; tier <= std::ssize(hero_achieve_xml_data()); ++tier)
            EXPECT_FALSE(isTierSet(row->second.taken, tier) && !isTierSet(row->second.complete, tier)) << tier;
    });
}

// What he holds of each drink for heroes, from the smallest to the largest.
std::vector<std::int64_t> heroDrinksHeld(ServerControl& server) {
    std::vector<std::int64_t> held;
    for (const auto& [id, drink] : itemTables().exp_drink_xml.items) {
        if (drink.target == ExpDrink::Target::Hero) held.push_back(server.count(ITEM_EXP_DRINK, id));
    }
    return held;
}

constexpr int MOST_BOX_KINDS_KEPT = 2;

int boxKindsHeld(ServerControl& server) {
    return static_cast<int>(std::ranges::count_if(itemTables().treasure_box_xml.items, [&](const auto& box) {
        return server.count(ITEM_RANDOM_BOX, box.first) > 0;
    }));
}

// He spends, gives away or trades his exchange items as they come, so that he holds tens of only the few kinds that
// his tasks and events gave him lately; his events' own tokens come in hundreds.
constexpr int MOST_EXCHANGE_KINDS_IN_TENS = 8;

int exchangeKindsHeldInTens(ServerControl& server) {
    return static_cast<int>(std::ranges::count_if(itemTables().exchange_item_xml.items, [&](const auto& kind) {
        const std::int64_t held = server.count(ITEM_EXCHANGE, kind.first);
        return held >= 10 && held < 100;
    }));
}

// The equipment fragments of which he holds enough to make their piece, each lighting the bag.
constexpr int MOST_FRAGMENTS_TO_JOIN = 3;

int fragmentKindsToJoin(ServerControl& server) {
    return static_cast<int>(
        std::ranges::count_if(equipmentTables().equipment_fragment_xml.items, [&](const auto& kind) {
            const Record<CombineRecipe> recipe = combine_data(kind.first);
            return recipe && server.count(ITEM_EQUIP_CHIP, kind.first) >= recipe->consume_num;
        }));
}

// The level gifts that a reached tier of leaves waiting, by activity id.
std::vector<int> levelGiftsWaiting(ServerControl& server) {
    std::vector<int> waiting;
    server.edit([&](localserver::Session& s) {
        for (const auto& [id, row] : s.read<localserver::ActivityBook>().rows) {
            const auto activity = get_activity_info(id);
            if (activity && activity->desc.type == ACTIVITY_LEVEL_GIFT && row.taken != row.complete)
                waiting.push_back(id);
        }
    });
    return waiting;
}

struct HeroChore {
    const char* name;
    bool (*waits)(int heroId);
    bool waitsOnTheStockedLead;
};

// What earns a hero a badge on the hero screen and that a player does as soon as he can, save what he gathers for
// over days: drinks and skill points.
constexpr HeroChore HERO_CHORES[] = {
    {"star", isHeroCanUpgrateStar, false},
    {"gems", isEquipGemUpLevel, false},
    {"bond", isHeroCanRelation, true},
    {"mystery", isHeroCanActiveMystery, true},
    {"final mystery", isHeroCanUpgradeMystery, false},
    {"colour", isHeroCanUpgrateColor, true},
    {"ascent", isHeroCanEquipeAscand, false},
    {"awakening", isEquipeAwake, true},
    {"training", isHeroCanPeiyang, true},
    {"pet", isHeroCanEquipPet, true},
};

// And what earns the strengthen menu and the hero screen a badge, of the whole account.
constexpr std::pair<const char*, bool (*)()> ACCOUNT_CHORES[] = {
    {"war god", checkWushenRed}, {"tactics", checkTacticsRed},        {"military rank", checkMilitaryRed},
    {"title", checkHonorRed},    {"personality", isNeedCharacterRed},
};

std::int64_t coinsOf(const ItemTriples& price) {
    std::int64_t coins = 0;
    for (const ItemTriple& cost : price) coins += cost.type == ITEM_GOLD ? cost.amount : 0;
    return coins;
}

// What raising every piece of a hero's equipment to its cap costs, and the cheapest next level of them.
std::pair<std::int64_t, std::int64_t> equipmentPrices(const HeroInfo& hero) {
    std::int64_t toCaps = 0, cheapest = std::numeric_limits<std::int64_t>::max();
    for (const EquipInfo& piece : hero.GetEquipInfo()) {
        const int cap = std::min(EquipConfig::GetEquipLevelLimit(piece.m_iAscand), hero.getLevel());
        for (int level = piece.m_iLevel; level < cap; ++level) {
            const std::int64_t price =
                coinsOf(EquipConfig::GetEquipLevelUp(hero.getID(), piece.m_iType, level)->consume);
            cheapest = level == piece.m_iLevel ? std::min(cheapest, price) : cheapest;
            toCaps += price;
        }
    }
    return {toCaps, cheapest};
}

// The hero whose four mysteries are open and whose final one waits, the newest, whose first colour waits, and the one
// whose souls for a star came in today.
constexpr int SEVEN_STARS = 15, SOULS_IN = 13;

bool isLeftForTheSample(const HeroChore& chore, int heroId) {
    return (chore.waits == isHeroCanActiveMystery && heroId == SEVEN_STARS) ||
           (chore.waits == isHeroCanUpgrateColor && heroId == FRESH) ||
           (chore.waits == isHeroCanUpgrateStar && heroId == SOULS_IN);
}

TEST_F(VeteranSample, HasDoneWhatHeCouldAndHisPurseBuysAFewUpgrades) {
    std::int64_t toCaps = 0, cheapest = std::numeric_limits<std::int64_t>::max();
    for (const auto& [name, waits] : ACCOUNT_CHORES) EXPECT_FALSE(waits()) << name;
    for (const int heroId : qxdata::Heros().getAllRealHeroID()) {
        for (const HeroChore& chore : HERO_CHORES) {
            EXPECT_EQ(chore.waits(heroId), isLeftForTheSample(chore, heroId)) << chore.name << " of " << heroId;
        }
    }
    for (const int heroId : qxdata::Teams().getLand()) {
        const auto [heroToCaps, heroCheapest] = equipmentPrices(*qxdata::Heros().getHero(heroId));
        toCaps += heroToCaps;
        cheapest = std::min(cheapest, heroCheapest);
    }
    const std::int64_t coins = qxdata::Currency().getGold();
    EXPECT_GE(coins, 3 * cheapest);
    EXPECT_LT(coins, toCaps);
    // His diamonds buy a ten-fold summon or two, where the stocked purse buys dozens.
    const std::int64_t tenDraws = summonPrice(SUMMON_DIAMOND_TEN, false);
    EXPECT_GE(qxdata::Currency().getYuanBao(), tenDraws);
    EXPECT_LT(qxdata::Currency().getYuanBao(), 3 * tenDraws);
    EXPECT_LT(qxdata::Currency().getSkillPoint(), tables::_defaultconfig().config.max_skill_points);
}

// He paid for his VIP level, so the first payment's gift is behind him and the day's is offered, and he has drawn
// heroes ten at a time before.
TEST_F(VeteranSample, HasPaidForHisVipLevelAndSummonedBefore) {
    EXPECT_EQ(game.textOf("btn_shouchong"), "Nạp đầu ngày");
    game.jump(JUMP_TYPE_CALL);
    game.wait(0.5);
    EXPECT_EQ(game.textOf("m_PlMoney.m_TenDesc"), textByKey("call_tips_13"));
}

// What lights the challenge button, by mode. The sample veteran has played most of his day: the arena fights and the
// team war fight he has left, the adventure board not yet seen on this device today and the ranked match not yet
// opened in this login still ask.
struct ChallengeChore {
    const char* mode;
    bool (*waits)();
    bool waitsForTheSample;
};

bool hasDailyEntryLeft() {
    return std::ranges::any_of(std::array{"ruhua", "paoma", "zhiye1", "zhiye2", "zhiye3", "zhiye4"},
                               [](const char* mode) { return qxdata::DataMgr().get_challenge_left_times(mode) > 0; });
}

constexpr ChallengeChore CHALLENGE_CHORES[] = {
    {"daily stages", hasDailyEntryLeft, false},
    {"arena", [] { return qxdata::DataMgr().get_challenge_left_times("pvp") > 0; }, true},
    {"endless", EndlessHaveReward, false},
    {"tower", isClombTowerFreeRefrush, false},
    {"entire war", checkEntireWarRed, false},
    {"ranked reward", checkMatchPVPAwardRed, false},
    {"ranked visit", [] { return isUnvisited("matchpvp"); }, true},
    {"team war", checkTeamWarRed, true},
    {"adventure", [] { return checkQiYuRedPoint(DAILY_ADVENTURE); }, true},
};

// He has fought his territory fight of the day too; the stocked one's waits.
TEST_F(VeteranSample, HasPlayedMostOfHisDaysChallenges) {
    for (const ChallengeChore& chore : CHALLENGE_CHORES)
        EXPECT_EQ(chore.waits(), chore.waitsForTheSample) << chore.mode;
    EXPECT_EQ(getRealTerritoryCount(), getTerritoryCount() - 1);
}

TEST_F(StockedSample, HeAndHisLeadHaveMuchToDo) {
    for (const ChallengeChore& chore : CHALLENGE_CHORES) EXPECT_TRUE(chore.waits()) << chore.mode;
    EXPECT_EQ(getRealTerritoryCount(), getTerritoryCount());
    for (const HeroChore& chore : HERO_CHORES) EXPECT_EQ(chore.waits(LEAD), chore.waitsOnTheStockedLead) << chore.name;
    for (const auto& [name, waits] : ACCOUNT_CHORES) EXPECT_TRUE(waits()) << name;
}

TEST_F(VeteranSample, HasOpenedMostOfTheGameAndKeepsAFewBoxes) {
    game.wait(1);
    game.look("city/veteran");
    EXPECT_LE(shownNewMarks(), MOST_NEW_MARKS);
    for (const auto& [id, box] : itemTables().treasure_box_xml.items) {
        EXPECT_LE(server.count(ITEM_RANDOM_BOX, id), 5) << "box " << id;
    }
    EXPECT_LE(boxKindsHeld(server), MOST_BOX_KINDS_KEPT);
    EXPECT_LE(exchangeKindsHeldInTens(server), MOST_EXCHANGE_KINDS_IN_TENS);
    EXPECT_THAT(fragmentKindsToJoin(server), testing::AllOf(testing::Gt(0), testing::Le(MOST_FRAGMENTS_TO_JOIN)));
    EXPECT_EQ(levelGiftsWaiting(server), std::vector<int>{});
    EXPECT_EQ(getTaskCountForType(TaskType::Main), 1);
    EXPECT_THAT(carnivalGiftsWithinScore(), testing::AllOf(testing::Gt(0), testing::Le(5)));
    EXPECT_EQ(collectionTiersWaiting(server), 0);
    const std::vector<std::int64_t> drinks = heroDrinksHeld(server);
    EXPECT_THAT(drinks, testing::Each(testing::AllOf(testing::Gt(0), testing::Le(30))));
    EXPECT_TRUE(std::ranges::is_sorted(drinks, std::greater{})) << "more of the small drinks than of the large";
    expectCarnivalAddsUp();
    expectCollectionTakenReached(server);
    for (const Chore& chore : CHORES) {
        EXPECT_FALSE(hasRedPoint(game, chore.entry) || chore.waits()) << chore.entry;
    }
    EXPECT_FALSE(aGodsFreeDrawWaits());
}

// What still lights the sample veteran's city: today's letter, his tasks, the new things in his bag and the stranger
// who asks to be his friend; and the entries whose rules ask once a login until their screen is opened, of which the
// homestead, the challenges and the activities would ask anyway for the crops ripe since the morning's harvest, the
// arena fights left and the carnival gifts that his score buys.
TEST_F(VeteranSample, LightsOnlyWhatTodayBroughtAndWhatEachLoginAsks) {
    game.wait(1);
    std::set<std::string> lit;
    for (const Node* node : game.findAll<Node>()) {
        const Node* point = node->getChildByName("circle");
        if (point && point->isShown()) lit.insert(node->getName());
    }
    const std::set<std::string> today{"btn_mail", "task", "package", "btn_friend"};
    const std::set<std::string> eachLogin{
        "btn_flowerlantern", "btn_luckycat", "btn_timelimitgodwill", "btn_wishingcelebration", "btn_activity", "merge",
        "challenge",         "home"};
    std::set<std::string> expected = today;
    expected.insert(eachLogin.begin(), eachLogin.end());
    EXPECT_EQ(lit, expected);
}

TEST_F(StockedSample, HoldsPlentyOfEveryBoxOnADeviceThatHasSeenNothing) {
    game.wait(1);
    EXPECT_GT(shownNewMarks(), MOST_NEW_MARKS);
    for (const auto& [id, box] : itemTables().treasure_box_xml.items) {
        EXPECT_EQ(server.count(ITEM_RANDOM_BOX, id), 12) << "box " << id;
    }
    EXPECT_THAT(heroDrinksHeld(server), testing::Each(99));
    for (const Chore& chore : CHORES) EXPECT_TRUE(chore.waits()) << chore.entry;
    EXPECT_TRUE(aGodsFreeDrawWaits());
    EXPECT_GT(boxKindsHeld(server), MOST_BOX_KINDS_KEPT);
    EXPECT_GT(exchangeKindsHeldInTens(server), MOST_EXCHANGE_KINDS_IN_TENS);
    EXPECT_GT(fragmentKindsToJoin(server), MOST_FRAGMENTS_TO_JOIN);
    EXPECT_NE(levelGiftsWaiting(server), std::vector<int>{});
    EXPECT_GT(getTaskCountForType(TaskType::Main), 1);
    EXPECT_GT(carnivalGiftsWithinScore(), 5);
    EXPECT_GT(collectionTiersWaiting(server), 1);
    expectCarnivalAddsUp();
    expectCollectionTakenReached(server);
}

}  // namespace
