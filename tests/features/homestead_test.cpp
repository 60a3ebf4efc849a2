#include "protocol/homestead.h"
#include "base/item_type.h"
#include "base/lists.h"
#include "base/number.h"
#include "base/server_time.h"
#include "engine/art/art.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/hero_looks.h"
#include "player/heroes/hero_info.h"
#include "player/heros.h"
#include "player/home/home.h"
#include "player/levels.h"
#include "player/teams.h"
#include "protocol/login_follow_ups.h"
#include "protocol/teams.h"
#include "routes/homestead.h"
#include "support/game_test.h"
#include "support/list_rows.h"
#include "tables/avatars.h"
#include "tables/home_items.h"
#include "tables/homestead.h"
#include "ui/color_text.h"
#include "ui/game_effect.h"

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The veteran's homestead: plot 1 grows coins since five hours, plot 2 flowers, plot 3 is bare; a full first curio
// set, most of the second; 23 visits received and never rewarded; two friends.
class Homestead : public GameTest {
protected:
    Homestead() {
        game.login();
        game.tap("home");
        game.wait(1);
    }

    // Through the guide's pages to its close button.
    void readGuide() {
        while (game.sees("button_right")) game.tap("button_right");
        game.tap("ok");
    }

    void enterFriendHome() {
        game.tap("friends");
        readGuide();
        game.tap("friend_" + std::to_string(PHONG_VAN));
        readGuide();
        game.wait(1);
    }

    // The box of a node and of all that it shows within it, as a button's caption.
    Rect withAllItShows(const Node& node) {
        Rect box = node.worldBox();
        for (const Node* each : game.findAll<Node>()) {
            if (each->isWithin(&node) && each->isShown() && !each->worldBox().isEmpty())
                box = box.united(each->worldBox());
        }
        return box;
    }

    // The walkers' figures.
    std::vector<const Figure*> walkers() {
        std::vector<const Figure*> figures;
        for (const Figure* figure : game.findAll<Figure>()) {
            if (figure->getParent()->getParent()->getName().starts_with("walker_")) figures.push_back(figure);
        }
        return figures;
    }

    // The walker who says the bubble, over the buildings on a layer of its own that stands where his figure's holder
    // does.
    Node& speakerOf(const Node& speech) {
        const Vec2 at = speech.convertToWorldSpace({0, 0});
        const Node* nearest = nullptr;
        for (const Figure* figure : walkers()) {
            const auto away = [&](const Node* holder) { return (holder->convertToWorldSpace({0, 0}) - at).length(); };
            if (!nearest || away(figure->getParent()) < away(nearest)) nearest = figure->getParent();
        }
        EXPECT_NE(nearest, nullptr);
        return *nearest->getParent();
    }

    // The figures of the walking heroes other than the one whose bubble this is.
    std::vector<const Figure*> otherWalkers(const Node& speech) {
        std::vector<const Figure*> others = walkers();
        const Node& speaker = speakerOf(speech);
        std::erase_if(others, [&](const Figure* figure) { return figure->isWithin(&speaker); });
        return others;
    }

    // A hero's bubble, the walk stopped and every other walker, the pet too, sent off the scene, `by` points to the
    // right, so that the bubble stands as it does alone.
    struct Speaking {
        Node* speech;
        Node& speaker;
        double scale;  // of the walk's panel in the window
    };
    Speaking speakingAlone(double by) {
        Node* speech = game.find<Node>("HomeMainLayer.speech");
        game.find<Node>("run_panel")->stopAllActions();  // the walk
        Node& speaker = speakerOf(*speech);
        for (const Figure* figure : game.findAll<Figure>()) {
            Node* walker = figure->getParent()->getParent();
            if (walker->getParent() != speaker.getParent()) continue;
            walker->stopAllActions();
            if (walker != &speaker) walker->setPositionX(walker->getPositionX() + by);
        }
        return {speech, speaker, speaker.getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width};
    }

    // His head and shoulders: the upper half of what his figure draws.
    static Rect headOf(const Figure& figure) {
        const Rect drawn = figure.toWorld().apply(figure.drawnBox());
        return {drawn.x, drawn.y + drawn.height / 2, drawn.width, drawn.height / 2};
    }
};

TEST_F(Homestead, TheHubWalksTheStrongestHeroesAndSendsThemBestFirst) {
    game.wait(3);
    game.look("home_hub");
    const auto sent = server.sent<SetHomeTeamMember>();
    ASSERT_THAT(sent, testing::Not(IsEmpty()));
    EXPECT_EQ(sent.back().team, reverseArray(bestHomeTeam()));
    EXPECT_EQ(qxdata::Teams().getHomeTeam(), sent.back().team);
    EXPECT_TRUE(game.sees("walker_" + std::to_string(sent.back().team[0])));
    game.tap("training_panel");
    EXPECT_TRUE(game.shows("Chưa mở, vui lòng chờ"));
    game.back();
    EXPECT_FALSE(game.sees("walker_" + std::to_string(sent.back().team[0])));
    EXPECT_TRUE(game.sees("home"));
}

// The team sets out round its loop as far apart as it keeps after: from its first step no hero walks over a quarter of
// another who walks his way, at any size. They set out in a row 90 units apart, and heaped before the hall as the
// first of them slowed at the loop's end.
TEST_F(Homestead, TheTeamSetsOutApartRoundItsLoop) {
    const auto shown = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()); };
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.back();
        game.tap("home");
        const std::vector<const Figure*> figures = walkers();
        ASSERT_EQ(figures.size(), 5);
        for (double waited = 0; waited < 8; waited += 0.25) {
            for (std::size_t i = 0; i < figures.size(); ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if ((figures[i]->toWorld().a > 0) != (figures[j]->toWorld().a > 0)) continue;
                    const Rect one = shown(figures[i]), other = shown(figures[j]), common = one.intersection(other);
                    EXPECT_FALSE(common.width > std::min(one.width, other.width) / 4 &&
                                 common.height > std::min(one.height, other.height) / 2)
                        << size.width << "x" << size.height << ", " << waited
                        << " s: " << figures[i]->getParent()->getParent()->getName() << " over "
                        << figures[j]->getParent()->getParent()->getName();
                }
            }
            game.wait(0.25);
        }
    }
}

TEST_F(Homestead, OnAWindowFromTwoToOneTheSceneFillsTheWidthAndTheFriendPanelMovesRight) {
    game.back();
    game.resize({2400, 1080});
    game.tap("home");
    game.wait(1);
    game.look("home_hub_wide");
    const Size window = director::visibleSize();
    EXPECT_DOUBLE_EQ(game.find<Node>("HomeMainLayer.center")->getScale(), window.width / window.height * 640 / 1188);
    EXPECT_DOUBLE_EQ(game.find<Node>("friendlist")->getPositionX(), 960 + window.width * 0.03);
    // the scene's foot lies out of the window, but not the scenery in front of it
    for (const char* scarecrow : {"bg_front.daocao1", "bg_front.daocao2", "bg_front.daocao3"}) {
        EXPECT_TRUE(director::visibleRect().contains(game.find<Node>(scarecrow)->worldBox())) << scarecrow;
    }
    game.resize({960, 640});
    EXPECT_EQ(game.find<Node>("bg_front")->getPositionY(), 0);
}

// Over a whole lap the walking heroes keep off the names and signs of the buildings around their walk, and from behind
// the bar of buttons under it, at every window size: where the window brings the bar under the walk's front arc, the
// walk rises over it, and they pass in front of the feet of the buildings behind it. They walk round the training
// ground, whose sign hangs below their feet as they pass behind it and above their heads as they pass in front, and
// pass behind the garden and the pen at its ends. The dog lies clear of the bar too.
TEST_F(Homestead, TheWalkKeepsClearOfTheBuildingsNamesAndOfTheBarOfButtons) {
    std::vector<std::string> kept;
    for (const char* plate : {"search", "biguan", "market"})
        kept.push_back("center." + std::string(plate) + ".name_bg");
    for (const char* sign : {"opne", "opne_1", "opne_0", "opne_0_0", "opne_0_1"})
        kept.push_back(std::string("center.") + sign);
    for (const char* button : {"faq", "log", "backpack", "chat", "workshop", "visitbonus"})
        kept.push_back(std::string("right_down.") + button);
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        game.back();
        game.resize(window);
        game.tap("home");
        std::map<std::string, Rect> boxes;
        for (const std::string& name : kept) {
            const Node& node = *game.find<Node>("HomeMainLayer." + name);
            if (!node.isShown()) continue;  // as the retreat's name, which it never shows
            boxes[name] = name.starts_with("right_down.") ? withAllItShows(node) : node.worldBox();  // with its caption
        }
        const Rect dog = game.find<Node>("bg_front.SetEffect_effect_dog")->worldBox();
        for (const auto& [name, box] : boxes) {
            if (name.starts_with("right_down.")) {
                EXPECT_FALSE(dog.intersects(box)) << "the dog under " << name;
            }
        }
        for (double seconds = 0; seconds < 16; seconds += 0.2) {
            game.wait(0.2);
            for (const Figure* figure : game.findAll<Figure>()) {
                if (!figure->getParent()->getParent()->getName().starts_with("walker_")) continue;
                const Rect drawn = figure->toWorld().apply(figure->drawnBox());
                const Node& walker = *figure->getParent()->getParent();
                for (const auto& [name, box] : boxes) {
                    const bool behindTheHall =
                        walker.getLocalZOrder() < game.find<Node>("training_panel")->getLocalZOrder();
                    if (name == "center.opne_0_1" && behindTheHall) continue;  // the hall hides him where its sign is
                    ASSERT_FALSE(drawn.intersects(box))
                        << figure->getParent()->getParent()->getName() << " over " << name << " at " << seconds << " s "
                        << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height << " / " << box.x
                        << "," << box.y << " " << box.width << "x" << box.height;
                }
            }
            if (std::fmod(seconds, 2) < 0.1) game.look("homestead/walk");
        }
    }
    game.resize({960, 640});
}

TEST_F(Homestead, AHerosBubbleGivesWayToTheSignsOverTheWalk) {
    Node* speech = game.find<Node>("HomeMainLayer.speech");
    game.find<Node>("run_panel")->stopAllActions();  // the walk
    Node& walker = speakerOf(*speech);
    const auto bubbleOver = [&](Vec2 point) {
        const Rect bubble = speech->findDescendant("root")->worldBox();
        walker.setPosition(walker.getPosition() + point - bubble.center());
        game.wait(0.5);
    };
    const Rect sign = game.find<Node>("opne_0")->worldBox();
    bubbleOver(sign.center());
    EXPECT_EQ(speech->getOpacity(), 0);
    bubbleOver({600, 390});  // between the training ground's sign and the curio market's name
    EXPECT_EQ(speech->getOpacity(), 255);
}

// A bubble that gave way comes back only once the heads beside it stand farther than a walker goes while it fades in:
// one who walked on under it would leave it faint over his face.
TEST_F(Homestead, AHerosBubbleThatGaveWayWaitsForAHeadBesideItToWalkOn) {
    const auto [speech, speaker, scale] = speakingAlone(5000);
    const std::vector<const Figure*> others = otherWalkers(*speech);
    ASSERT_THAT(others, testing::Not(IsEmpty()));
    Node& other = *others.back()->getParent()->getParent();
    const auto root = [&] { return speech->findDescendant("root")->worldBox(); };
    const auto bubbleOver = [&](Vec2 point) {
        speaker.setPosition(speaker.getPosition() + (point - root().center()) * (1 / scale));
        game.frame();  // the bubble follows him
    };
    bubbleOver(game.find<Node>("opne_0")->worldBox().center());
    game.wait(0.5);
    ASSERT_EQ(speech->getOpacity(), 0);
    const auto headBeside = [&](double gap) {
        const Rect head = headOf(*others.back()), frame = root();
        const Vec2 to{frame.right() + gap * scale - head.x, frame.center().y - head.center().y};
        other.setPosition(other.getPosition() + to * (1 / scale));
    };
    bubbleOver({600, 390});  // clear of the signs, as in the test of the bubble that gives way to them
    headBeside(10);
    game.wait(0.5);
    EXPECT_FALSE(root().intersects(headOf(*others.back())));
    EXPECT_EQ(speech->getOpacity(), 0);
    headBeside(60);
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 255);
}

// A bubble turns away from the face of a hero behind its speaker, as in the city; the words that the homestead writes
// on it keep reading from left to right.
TEST_F(Homestead, AHerosBubbleTurnsAwayFromAFaceWithItsWordsUnmirrored) {
    const auto [speech, speaker, scale] = speakingAlone(5000);
    const std::vector<const Figure*> others = otherWalkers(*speech);
    ASSERT_THAT(others, testing::Not(IsEmpty()));
    const Figure* other = others.back();
    Node& behind = *other->getParent()->getParent();
    const auto root = [&] { return speech->findDescendant("root")->worldBox(); };
    const auto head = [&] { return headOf(*other); };
    // Away from the signs, as in the test of the bubble that gives way to them, on his right or, where it stands
    // turned to his left, where it turns to that spot.
    const double side = root().center().x - speaker.worldBox().center().x;
    const Vec2 spot{600 + std::min(0.0, 2 * side), 390};
    speaker.setPosition(speaker.getPosition() + (spot - root().center()) * (1 / scale));
    game.wait(0.2);  // the bubble stands as it does alone
    const Rect before = root();
    // Into its end away from his head.
    const double into = side > 0 ? before.right() - 40 - head().x : before.x + 40 - head().right();
    const Vec2 move{into / scale, (before.center().y - head().center().y) / scale};
    behind.setPosition(behind.getPosition() + move);
    ASSERT_TRUE(root().intersects(head()));
    game.wait(0.3);
    EXPECT_FALSE(root().intersects(head()));
    for (const Node* words : game.findAll<Node>()) {
        if (!words->isWithin(speech) || !words->shownText() || !words->isShown()) continue;
        EXPECT_GT(words->convertToWorldSpace({10, 0}).x, words->convertToWorldSpace({0, 0}).x) << *words->shownText();
        EXPECT_TRUE(root().contains(words->worldBox().center()));
    }
}

// Where faces behind the speaker lie on both sides of his head, the bubble rises over them on a longer tail, which
// still ends at his head, and comes down again once they have walked on.
TEST_F(Homestead, AHerosBubbleBetweenTwoFacesRisesOverThemOnALongerTail) {
    const auto [speech, speaker, scale] = speakingAlone(5000);
    const std::vector<const Figure*> others = otherWalkers(*speech);
    ASSERT_GE(others.size(), 2U);
    // His head's top 40 points up into the bubble's foot.
    const auto bringUnder = [&](const Figure& figure, double x, double foot) {
        Node& walker = *figure.getParent()->getParent();
        const Rect head = headOf(figure);
        walker.setPosition(walker.getPosition() +
                           Vec2{x - head.center().x, foot + 40 * scale - head.top()} * (1 / scale));
    };
    // Away from the signs and the training ground's plate, where a hero on either side of him stands clear of them.
    const Node& root = *speech->findDescendant("root");
    const Rect plain = root.worldBox();
    speaker.setPosition(speaker.getPosition() + (Vec2{720, 390} - plain.center()) * (1 / scale));
    game.frame();  // the bubble follows him
    const Rect side = root.worldBox();
    const double axis = root.getParent()->toWorld().apply(Vec2{0, 0}).x;
    // One on either side of his head, each a little more than half a figure from it, so that they read as three.
    const auto* speakersFigure = dynamic_cast<const Figure*>(speaker.findDescendant("arma"));
    ASSERT_NE(speakersFigure, nullptr);
    double widest = 0;
    for (const Figure* figure : {others[0], others[1], speakersFigure})
        widest = std::max(widest, headOf(*figure).width);
    const double off = std::max(std::abs(side.center().x - axis), 0.6 * widest);
    const double toSide = side.center().x < axis ? -1 : 1;
    bringUnder(*others[0], axis + toSide * off, side.y);
    bringUnder(*others[1], axis - toSide * off, side.y);
    game.wait(0.6);  // a bubble in sight changes its look out of sight: it may fade out first
    const Rect lifted = root.worldBox();
    EXPECT_EQ(speech->getOpacity(), 255);
    for (const Node* words : game.findAll<Node>()) {
        if (words->isWithin(speech) && words->shownText() && words->isShown()) {
            EXPECT_TRUE(lifted.contains(words->worldBox())) << *words->shownText();
        }
    }
    game.look("homestead/bubble_over_two_faces");  // its tail ends at its speaker's head
    std::vector<Rect> heads;
    for (const Figure* other : {others[0], others[1]}) {
        heads.push_back(headOf(*other));
        other->getParent()->getParent()->setPositionX(other->getParent()->getParent()->getPositionX() + 5000);
    }
    game.wait(0.3);
    const double tail = lifted.height - root.worldBox().height;  // as much longer as it rose
    EXPECT_GT(tail, 0) << "it comes down again";
    const Rect frame{lifted.x, lifted.y + tail, lifted.width, lifted.height - tail};
    for (const Rect& head : heads) EXPECT_FALSE(frame.intersects(head));
}

// The walkers pass behind the buildings on the back arc; a hero's bubble stands over them all there too, on a layer of
// its own that keeps to where his figure is.
TEST_F(Homestead, AHerosBubbleStandsOverTheBuildingsOnTheBackArc) {
    Node* speech = game.find<Node>("HomeMainLayer.speech");
    Node& speaker = speakerOf(*speech);
    const Node& figure = *speaker.getChildByTag(1);
    for (int step = 0; step < 600 && speaker.getLocalZOrder() > 1000; ++step) game.wait(0.02);
    ASSERT_LT(speaker.getLocalZOrder(), 1000) << "he walks the back arc";
    game.wait(0.3);  // on his way along it
    EXPECT_LT((speech->convertToWorldSpace({0, 0}) - figure.convertToWorldSpace({0, 0})).length(), 0.5);
    std::vector<const Node*> drawn;
    const std::function<void(const Node&)> visit = [&](const Node& node) {
        drawn.push_back(&node);
        for (const Node* child : node.children()) visit(*child);
    };
    visit(*director::runningScene());
    const auto place = [&](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    for (const char* building : {"training_panel", "opne_0_1", "bg_front", "farm", "pet_panel", "opne_0_0"})
        EXPECT_GT(place(speech), place(game.find<Node>(building))) << building;
}

// Through the walk, a bubble turns or rises over the heads only from its full look to another, or while out of sight:
// one that fades in or out keeps its tail as it was, never stretching into a stem as it fades.
TEST_F(Homestead, AHerosBubbleKeepsItsTailWhileItFades) {
    struct Stance {
        Weak<Node> speech;
        int seen = 0;
        double height = 0, mirrored = 0;
    };
    std::optional<Stance> last;
    for (int step = 0; step < 2000; ++step) {
        game.wait(0.02);
        Node* speech = nullptr;
        for (Node* each : game.findAll<Node>()) {
            if (each->getName() == "speech") speech = each;
        }
        const Node* root = speech ? speech->findDescendant("root") : nullptr;
        if (!root) {
            last.reset();
            continue;
        }
        const Stance now{weak(speech), speech->getOpacity() * root->getParent()->getOpacity() / 255,
                         root->getContentSize().height, root->getScaleX()};
        if (last && last->speech == speech && (last->height != now.height || last->mirrored != now.mirrored)) {
            const bool whole = last->seen == 255 && now.seen == 255;
            EXPECT_TRUE(whole || last->seen == 0 || now.seen == 0)
                << "at " << step * 0.02 << " s its tail went from " << last->height << " to " << now.height
                << " points high, mirrored " << last->mirrored << " to " << now.mirrored << ", seen at " << last->seen
                << " and " << now.seen << " of 255";
        }
        last = now;
    }
}

// Where a face behind the speaker lies on one side of his head and a sign on the other, the bubble can stand clear
// nowhere: it gives way, and shows again once the face has gone.
TEST_F(Homestead, AHerosBubbleBetweenAFaceAndASignGivesWayUntilTheFaceHasGone) {
    const auto [speech, speaker, scale] = speakingAlone(5000);
    const std::vector<const Figure*> others = otherWalkers(*speech);
    ASSERT_THAT(others, testing::Not(IsEmpty()));
    const Figure* other = others.back();
    Node& behind = *other->getParent()->getParent();
    game.wait(0.2);  // the bubble stands as it does alone
    const auto moveBy = [&](Node& walker, Vec2 world) {
        walker.setPosition(walker.getPosition() + world * (1 / scale));
    };
    const auto head = [&] { return headOf(*other); };
    // The other side of the speaker's head, where the bubble would turn to, lies on a sign.
    const Node& root = *speech->findDescendant("root");
    const double axis = root.getParent()->toWorld().apply(Vec2{0, 0}).x;
    const Rect side = root.worldBox(), sign = game.find<Node>("opne_0")->worldBox();
    const Rect turned{2 * axis - side.right(), side.y, side.width, side.height};
    // Its far part, which the side that it reaches to now does not share.
    const double far = turned.x < side.x ? (turned.x + side.x) / 2 : (side.right() + turned.right()) / 2;
    moveBy(speaker, sign.center() - Vec2{far, turned.center().y});
    game.frame();  // the bubble follows him
    // The face of the one behind lies under the side that the bubble reaches to now, his head reaching over it, higher
    // than it rises.
    const Rect now = root.worldBox();
    moveBy(behind, {now.right() - 40 - head().x, now.center().y - head().y});
    ASSERT_TRUE(now.intersects(head()));
    game.wait(0.3);
    EXPECT_TRUE(root.worldBox().intersects(head())) << "it turns to the sign's side no more than before";
    EXPECT_EQ(speech->getOpacity(), 0);
    behind.setPositionX(behind.getPositionX() + 5000);
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 255);
    EXPECT_FALSE(root.worldBox().intersects(sign));
    game.look("homestead/bubble_clear_again");
}

// What the walking heroes say suits the player's level: no hint tells of a building that opens at a level he has
// already reached.
TEST_F(Homestead, AHerosHintNamesNoOpeningLevelThePlayerHasReached) {
    game.find<Node>("bubble_panel")->stopAllActions();
    HomeMainLayer& hub = *HomeMainLayer::find();
    const std::regex opening("Cấp (\\d+)");
    for (const int level : {60, 42, 37, 20}) {
        setLevel(level);
        std::set<std::string> heard;
        for (int bubble = 0; bubble < 30; ++bubble) {
            hub._updateHeroBubbleTip();
            game.wait(0.3);
            const std::vector<Node*> all = game.findAll<Node>();
            std::vector<Node*> spoken;
            std::ranges::copy_if(all, std::back_inserter(spoken),
                                 [](const Node* node) { return node->getName() == "speech"; });
            for (const Node* words : all) {
                const bool inBubble =
                    std::ranges::any_of(spoken, [words](const Node* speech) { return words->isWithin(speech); });
                if (inBubble && words->shownText()) heard.insert(*words->shownText());
            }
            for (Node* speech : spoken) speech->removeFromParent();
        }
        EXPECT_GE(heard.size(), level < 35 ? 1U : 3U) << level;
        for (const std::string& hint : heard) {
            std::smatch named;
            if (std::regex_search(hint, named, opening)) {
                EXPECT_GT(std::stoi(named[1]), level) << hint;
            }
        }
    }
}

TEST_F(Homestead, ChosenByHandTheStoredTeamWalks) {
    deviceStore().setInteger("homeVisitCheck", 0);
    const LineUp stored = qxdata::Teams().getHomeTeam();
    server.forgetRequests();
    routes::homestead::updateMainInfo();
    game.wait(0.5);
    EXPECT_EQ(server.sent<SetHomeTeamMember>().back().team, stored);
}

TEST_F(Homestead, TheGardenShowsItsPlotsHarvestsAndPlants) {
    game.tap("farm");
    EXPECT_EQ(game.textOf("progress"), "1/3");
    readGuide();
    game.look("home_garden");
    const GardenPlot coins = *qxdata::Home().getFieldInfoById(1);
    const std::int64_t hours = floorDivide(getServerTime(), 3600) - floorDivide(coins.m_iStartTime, 3600);
    EXPECT_EQ(game.textOf("Panel_1.talk.progress"), "X" + std::to_string(std::min<std::int64_t>(hours, 8)));
    EXPECT_FALSE(game.sees("Panel_2.talk"));
    EXPECT_TRUE(game.sees("Panel_4.unopen"));
    EXPECT_EQ(game.textOf("money_output"), "5000");
    EXPECT_EQ(game.textOf("maxrecover"), "8 giờ");

    game.tap("Panel_4.unopen");
    EXPECT_TRUE(game.shows("Mở thẻ bạc"));
    game.tap("Panel_1.talk");
    EXPECT_THAT(server.sent<GetHomeFarmHarvest>(), ElementsAre(testing::Field(&GetHomeFarmHarvest::m_iLandID, 1)));
    game.tap("m_BtnSure");

    game.tap("Panel_3");
    game.look("home_plant");
    EXPECT_EQ(game.textOf("resource_name"), "Xu Varenth");
    EXPECT_EQ(game.textOf("product"), "100%");
    EXPECT_EQ(game.textOf("plant_2.openText"), "Ngự Viên5Lv mở");
    EXPECT_FALSE(game.sees("plant_2.select_btn"));
    game.tap("plant_3.select_btn");
    EXPECT_TRUE(game.shows("Chọn thành công"));
    EXPECT_EQ(qxdata::Home().getFieldInfoById(3)->m_iPlantID, 3);
    EXPECT_TRUE(game.sees("Panel_3.plantLsit.flower"));
}

// At level 2 a plot of coins yields 5500 an hour; a placed piece adds hundredths of a percent.
TEST_F(Homestead, TheGardensTotalsFloorOnceOverAllThePlotsOfAPlant) {
    game.tap("farm");
    readGuide();
    const auto piece = [](int slot, int value) {
        FurnitureRow placed;
        placed.m_iEquipType = 1;
        placed.m_iEnvExp = 100;
        placed.m_iAttrType1 = 1;
        placed.m_iAttrNum1 = value;
        placed.m_iBuildSlotID = slot;
        return placed;
    };
    FurnitureRow unplaced = piece(0, 5000);
    qxdata::Home().InitHomeBagData({piece(1, 1), unplaced});
    qxdata::Home().InitHomeFarmData({0, 9, {{1, 1, 0, 0}, {2, 1, 0, 0}}});
    getDialog<HomeFarmLayer>()->updateMainInfo();
    EXPECT_EQ(game.textOf("level"), "Cấp 2");
    EXPECT_EQ(game.textOf("money_output"), "11001");

    FurnitureRow bare = piece(2, 149);
    bare.m_iEnvExp = 0;
    qxdata::Home().InitHomeBagData({piece(1, 1), bare, unplaced});
    openScreen<HomeFarmPlantLayer>(1, GardenPlot{1, 1, 0, 0});
    EXPECT_EQ(game.textOf("product"), "101.5%");
    EXPECT_EQ(game.textOf("plant_1.timeValue"), "5582");
    EXPECT_TRUE(game.sees("plant_1.planting"));
}

TEST_F(Homestead, HarvestingAllWithNothingReadySaysSo) {
    game.tap("farm");
    readGuide();
    game.tap("Panel_1.talk");
    game.tap("m_BtnSure");
    game.tap("Panel_3");
    game.tap("plant_4.select_btn");
    server.forgetRequests();
    game.tap("gain");
    EXPECT_TRUE(game.shows("Hiện không có cánh đồng để thu hoạch"));
    EXPECT_THAT(server.sent<GetHomeFarmHarvest>(), IsEmpty());
}

TEST_F(Homestead, TheCountdownAsksForTheGardenOnceAtTheFullHour) {
    game.tap("farm");
    readGuide();
    std::int64_t left = (3600 - getServerTime() % 3600) % 3600;
    if (left < 10) left += 3600;
    game.wait(static_cast<double>(left) - 2);
    server.forgetRequests();
    game.wait(2);
    EXPECT_EQ(game.textOf("next_gain"), "00:00:00");
    game.wait(1.5);
    EXPECT_EQ(game.textOf("next_gain"), "00:59:59");
    EXPECT_THAT(server.sent<GetHomeFarmInfo>(), SizeIs(1));
}

// Over his own home the player is shown as over the city: by his lead hero's face until he picks an avatar, in his
// frame.
TEST_F(Homestead, TheOwnersHeaderShowsTheFaceAndFrameOfTheCitysPortrait) {
    const auto picture = [this](const std::string& part) {
        return std::string(game.find<ImageView>("home_image_role.icon." + part)->getPicture().path());
    };
    ASSERT_EQ(qxdata::Base().getAvatarIcon(), 0);
    EXPECT_EQ(picture("head"), get_player_avatar_icon_res(HERO_AVATAR_ICONS + qxdata::Base().getLeadCardId()));
    EXPECT_EQ(picture("kuang"), lookup(avatar_border_data_all(), qxdata::Base().getAvatarBorder())->border_img);
}

TEST_F(Homestead, AFriendsHomeShowsWhoseItIsAndALongDragVisitsOnce) {
    enterFriendHome();
    game.look("home_friend");
    EXPECT_EQ(game.textOf("home_label_owner"), "Nhà của Phong Vân");
    EXPECT_FALSE(game.sees("home_label_coinNum"));
    EXPECT_FALSE(game.sees("workshop"));
    game.tap("farm");
    EXPECT_TRUE(game.shows("Đây là nhà bạn bè"));

    game.drag("walker_28", -100, 0);
    EXPECT_THAT(server.sent<HomeVisitHero>(), IsEmpty());
    game.drag("walker_28", -220, 0);
    EXPECT_TRUE(game.shows("vàPhong Vân, thân mật +5"));
    const auto visits = server.sent<HomeVisitHero>();
    ASSERT_THAT(visits, SizeIs(1));
    EXPECT_EQ(visits[0].uin, PHONG_VAN);
    EXPECT_EQ(visits[0].cardId, 28);
    EXPECT_EQ(game.textOf("visitedNum"), "1/5");
    EXPECT_THAT(game.textOf("friend_" + std::to_string(PHONG_VAN) + ".Text_15"), testing::MatchesRegex("[0-9]+Cấp"));
    game.tap("m_BtnSure");

    game.drag("walker_12", -220, 0);
    EXPECT_THAT(server.sent<HomeVisitHero>(), SizeIs(1));
    game.tap("home");
    game.wait(2.5);
    EXPECT_EQ(game.textOf("home_label_owner"), "Nhà của " + qxdata::Base().getNick());
    EXPECT_TRUE(game.sees("home_label_coinNum"));
}

TEST_F(Homestead, ARefusedVisitLeavesTheFriendMarkedVisited) {
    enterFriendHome();
    server.refuseNext(HOME_VISIT_HERO, ALREADY_DONE);
    game.drag("walker_28", -220, 0);
    game.tap("Button_3");
    EXPECT_TRUE(game.find<Node>("friend_" + std::to_string(PHONG_VAN) + ".visited")->isGrey());
    game.drag("walker_28", -220, 0);
    EXPECT_THAT(server.sent<HomeVisitHero>(), SizeIs(1)) << "a second drag sends nothing";
}

TEST_F(Homestead, VisitWelfareClaimsTheVisitedRewardAndCountsDown) {
    game.tap("visitbonus");
    game.look("home_welfare");
    EXPECT_THAT(logLines, testing::Not(testing::Contains(testing::HasSubstr("no icon for item"))));
    EXPECT_EQ(game.textOf("left.barprogress"), "0/5");
    EXPECT_EQ(game.textOf("right.barprogress"), "23/20");
    EXPECT_EQ(game.textOf("time"), "00:00:00");
    game.tap("getAwardBtn");
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf("right.barprogress"), "3/20");
    game.wait(1.5);
    EXPECT_THAT(game.textOf("time"), testing::StartsWith("23:59:5"));
    EXPECT_FALSE(game.find<Widget>("getAwardBtn")->isTouchEnabled());
}

TEST_F(Homestead, PlacementByHandAndBackToAutomatic) {
    game.tap("visitbonus");
    game.tap("putBtn");
    EXPECT_TRUE(game.shows("Chọn đặt tướng thủ công?"));
    game.tap("Button_3");
    game.look("home_heroes");
    EXPECT_EQ(deviceStore().getString("homeVisitCheck"), "0");
    const LineUp before = qxdata::Teams().getHomeTeam();
    server.forgetRequests();
    game.tap("hero_" + std::to_string(before[4]));
    ASSERT_THAT(server.sent<SetHomeTeamMember>(), SizeIs(1));
    EXPECT_EQ(server.sent<SetHomeTeamMember>()[0].team[4], 0);
    EXPECT_EQ(deviceStore().getString("homeTeamSet"), "1");
    game.tap("close");
    EXPECT_TRUE(game.sees("getAwardBtn"));
    game.tap("VisitWelfareLayer.close");
    EXPECT_FALSE(game.sees("walker_" + std::to_string(before[4])));
    EXPECT_TRUE(game.sees("walker_" + std::to_string(before[3])));
    game.tap("visitbonus");

    game.tap("check");
    EXPECT_TRUE(game.shows("Chọn đặt tướng tự động?"));
    game.tap("Button_3");
    EXPECT_EQ(deviceStore().getString("homeVisitCheck"), "1");
    EXPECT_EQ(server.sent<SetHomeTeamMember>().back().team, bestHomeTeam());
}

TEST_F(Homestead, TheCurioMarketDeliversAWholeSet) {
    game.tap("market");
    readGuide();
    game.look("home_market");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("scrollview")), "");
    EXPECT_EQ(game.textOf("provalue"), "2%");
    EXPECT_EQ(game.textOf("set_1.awardValue"), "100000");
    EXPECT_FALSE(game.sees("set_3.jiaofuBtn"));
    EXPECT_FALSE(game.find<Widget>("set_2.jiaofuBtn")->isTouchEnabled());
    game.tap("set_1.jiaofuBtn");
    game.tap("m_BtnSure");
    EXPECT_THAT(server.sent<HomeExchange>(), ElementsAre(testing::Field(&HomeExchange::set, 1)));
    EXPECT_EQ(getPropNumber(40, 13001), 1);
    EXPECT_EQ(getPropNumber(40, 13002), 0);
    EXPECT_FALSE(game.find<Widget>("set_1.jiaofuBtn")->isTouchEnabled());
}

// A player tells which piece of a set he lacks by its picture, so the six pieces of every set are drawn apart.
TEST_F(Homestead, EachCurioOfASetHasAPictureOfItsOwn) {
    std::map<int, std::set<std::vector<std::uint8_t>>> drawnBySet;
    for (int id = 13001; id <= 13042; ++id) {
        const int set = getQiWuType(ITEM_HOME_MATERIAL, id).value();
        drawnBySet[set].insert(art::render("images/item/" + home_fur_qiwu(id)->icon, 0.5).rgba);
    }
    ASSERT_THAT(drawnBySet, SizeIs(7));
    for (const auto& [set, drawn] : drawnBySet) EXPECT_THAT(drawn, SizeIs(6)) << getHomeQiWuConsumeByID(set)->type_name;
}

TEST_F(Homestead, TheBoothTakesACurioDownAndPutsOneUp) {
    game.tap("market");
    readGuide();
    game.tap("myboothBtn");
    game.look("home_booth");
    EXPECT_EQ(game.textOf("slot_2.itemname"), "Tên đạo cụ");
    const int swapped = getHomeQiWuConsumeByID(2)->curios.back().id;
    const std::int64_t held = getPropNumber(40, swapped);
    game.tap("slot_1.chexia");
    EXPECT_EQ(getPropNumber(40, swapped), held + 1);
    EXPECT_EQ(game.textOf("slot_1.itemname"), "Tên đạo cụ");

    game.tap("slot_2.shagnjia");
    game.look("home_booth_put");
    game.tap("curio_13001.putIn");
    ASSERT_THAT(server.sent<AddSwapMarketItem>(), SizeIs(1));
    EXPECT_EQ(server.sent<AddSwapMarketItem>()[0].slot, 2);
    EXPECT_EQ(getPropNumber(40, 13001), 1);
    EXPECT_FALSE(game.sees("qiwuOnLinePanel"));
    EXPECT_TRUE(game.sees("slot_2.chexia"));
}

TEST_F(Homestead, TheHomeTeamTakesFiveAtMostAndKeepsItsLastHero) {
    deviceStore().setInteger("homeVisitCheck", 0);
    openScreen<HomeSelectLayer>();
    game.wait(0.5);
    const LineUp team = qxdata::Teams().getHomeTeam();
    ASSERT_EQ(std::ranges::count(team, 0), 0);
    const HeroList heroes = qxdata::Heros().getAllRealHeroList();
    const auto outsider =
        std::ranges::find_if(heroes, [&](HeroInfo* hero) { return std::ranges::count(team, hero->getID()) == 0; });
    ASSERT_NE(outsider, heroes.end());
    const auto tapHero = [this](int cardId) {
        game.scrollTo("hero_" + std::to_string(cardId));
        game.tap("hero_" + std::to_string(cardId));
    };
    server.forgetRequests();
    tapHero((*outsider)->getID());
    EXPECT_TRUE(game.shows("Đội chọn đã tối đa"));
    for (const int cardId : team) tapHero(cardId);
    const auto sent = server.sent<SetHomeTeamMember>();
    ASSERT_THAT(sent, SizeIs(4));
    EXPECT_EQ(std::ranges::count(sent.back().team, 0), 4);
    EXPECT_EQ(qxdata::Teams().getHomeTeam(), sent.back().team);
}

// Guide 1 has a page of its own and a run of two; the others run to their last page.
TEST_F(Homestead, EachGuideOffersItsButtonsPageByPage) {
    struct Case {
        int guide, page;
        const char* counter;
        bool previous, next, ok;
    };
    for (const Case& c : {Case{1, 1, "1/1", false, false, true}, Case{1, 2, "1/2", false, true, false},
                          Case{1, 3, "2/2", true, false, true}, Case{4, 2, "2/3", true, true, false},
                          Case{4, 3, "3/3", true, false, true}, Case{5, 4, "4/5", true, true, false}}) {
        SCOPED_TRACE(c.counter);
        auto* guide = openScreen<HomeGuideLayer>(c.guide, c.page);
        EXPECT_EQ(guide->textAt("down.bottom.Panel_27.progress")->getString(), c.counter);
        EXPECT_EQ(guide->at("center.Panel_24.button_left")->isVisible(), c.previous);
        EXPECT_EQ(guide->at("center.Panel_24.button_right")->isVisible(), c.next);
        EXPECT_EQ(guide->at("down.bottom.Panel_27.ok")->isVisible(), c.ok);
        guide->removeFromParent();
    }
    auto* guide = openScreen<HomeGuideLayer>(4, 2);
    EXPECT_THAT(guide->at<ImageView>("center.picture")->shownPictures(),
                ElementsAre("ui_main/Home/guidepictures/homeguide_top_42.png"));
    game.look("home_guide");
}

TEST_F(Homestead, TheUnusedLogListHoldsNineRows) {
    openScreen<HomeLogLayer>();
    game.wait(0.5);
    game.look("home_log");
    const auto rows = game.findAll<Button>();
    EXPECT_EQ(std::ranges::count(rows, std::string("gobtn"), &Button::getName), 9);
}

TEST_F(Homestead, ASwappedCurioIsToldAndRedrawsAnOpenBooth) {
    server.push<NotifySwapMarketSold>();
    game.wait(0.5);
    EXPECT_TRUE(game.shows("Có 1 kỳ vật được bạn"));
    EXPECT_THAT(server.sent<GetSelfMarketInfo>(), IsEmpty());
    openScreen<MyBoothPanelLayer>();
    game.wait(0.5);
    server.push<NotifySwapMarketSold>();
    game.wait(0.5);
    EXPECT_THAT(server.sent<GetSelfMarketInfo>(), SizeIs(2));
}

TEST_F(Homestead, VisitWelfareFromALogLinkGivesTheBackButtonBack) {
    game.back();
    routes::homestead::openVisitRewards();
    game.wait(0.5);
    game.tap("close");
    EXPECT_TRUE(game.sees("Button_27"));
}

TEST_F(Homestead, OvernightFriendsVisitAndOneSwapsForTheBoothsCurio) {
    passTime(24 * 3600);
    sendMessage(GetHomeInfo{});
    game.wait(0.5);
    EXPECT_TRUE(game.shows("Có 1 kỳ vật được bạn"));
    EXPECT_GT(qxdata::Home().getVisitData()->m_iVIsitedCount, 23);
    game.tap("market");
    readGuide();
    game.tap("myboothBtn");
    EXPECT_TRUE(game.sees("slot_1.chexia"));
    EXPECT_NE(game.textOf("slot_1.itemname"), home_fur_qiwu(getHomeQiWuConsumeByID(2)->curios.back().id)->name);
}

// Once the garden was opened, its badge sits on its name plate, where the "new" mark stood; a friend's home has none.
TEST_F(Homestead, AGardensBadgeSitsOnItsNamePlate) {
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Node>("farm.name_bg")));
    game.tap("farm");
    readGuide();
    game.tap("center.close");
    game.wait(1);
    game.look("home_hub_badges");
    Node* plate = game.find<Node>("farm.name_bg");
    EXPECT_TRUE(GameEffect::HaveCircle(plate));
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Node>("center.farm")));
    EXPECT_FALSE(plate->getChildByName("new"));
    enterFriendHome();
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Node>("farm.name_bg")));
}

// However wide the window, the garden's buttons stand in the middle of the room under its level panel.
TEST_F(Homestead, TheGardensButtonsStayUnderTheMiddleOfItsPanel) {
    game.tap("farm");
    readGuide();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const Rect gain = game.find<Widget>("center.gain")->worldBox();
        const double scale = gain.height / 52;
        // The level panel starts 16 points left of its title and ends 32 points right of the rules button.
        const double left = game.find<Node>("center.level")->worldBox().x - 16 * scale;
        const double right = game.find<Widget>("center.rule")->worldBox().right() + 32 * scale;
        EXPECT_NEAR(gain.x - left, right - gain.right(), 2) << "at " << size.width;
    }
}

// The rules of the garden, the curio market and the visit welfare open just under the button that asked for them.
TEST_F(Homestead, EachBuildingsRulesOpenUnderTheirButton) {
    struct RulesWay {
        const char* building;
        const char* button;
    };
    const RulesWay ways[] = {
        {"farm", "center.rule"}, {"market", "center.rule"}, {"visitbonus", "left.rule"}, {"visitbonus", "right.rule"}};
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(size);
        const double scale = size.height / 640.0;
        for (const RulesWay& way : ways) {
            game.tap(way.building);
            if (game.sees("button_right") || game.sees("down.bottom.Panel_27.ok")) readGuide();
            game.tap(way.button);
            const Rect button = game.find<Widget>(way.button)->worldBox();
            const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
            const std::string where =
                std::string(way.building) + " " + way.button + " at " + std::to_string(static_cast<int>(size.width));
            EXPECT_FALSE(tip.intersects(button)) << where;
            EXPECT_LE(tip.top(), button.y) << where;
            EXPECT_GE(tip.top(), button.y - 20 * scale) << where << ": far from its button";
            if (size.width == 960) game.look(std::string("home_rules_of_") + way.building + "_" + way.button);
            game.tap("info_tip.cover");
            game.tap("center.close");
            game.wait(1);
        }
    }
}

// Each rule stands as far from the next as the others do, a rule of two lines too.
TEST_F(Homestead, TheRulesListTheHomesteadsRulesEvenlyApart) {
    game.tap("faq");
    game.look("home_rules");
    const std::vector<Node*>& rules = game.find<ListView>("ListView_1")->getItems();
    ASSERT_EQ(rules.size(), 5U);
    std::vector<double> gaps;
    for (std::size_t i = 0; i + 1 < rules.size(); ++i) {
        const auto& rule = dynamic_cast<const helper::ColorText&>(*rules[i]);
        gaps.push_back(rule.worldBox().top() - rule.getSize().height - rules[i + 1]->worldBox().top());
    }
    EXPECT_GT(dynamic_cast<const helper::ColorText&>(*rules[2]).getSize().height,
              1.5 * dynamic_cast<const helper::ColorText&>(*rules[2]).getHeight())
        << "the third rule runs on two lines";
    for (const double gap : gaps) EXPECT_NEAR(gap, gaps.front(), 1);
    game.tap("close");
    EXPECT_FALSE(game.sees("ListView_1"));
}

// The environment of every piece placed in the home, as the store holds them.
std::int64_t placedEnvironment() {
    std::int64_t placed = 0;
    for (const FurnitureRow& piece : qxdata::Home().getHomeCommonBagData())
        placed += piece.m_iBuildSlotID > 0 ? piece.m_iEnvExp : 0;
    return placed;
}

// A player of level 36 or below is told in a friend's home how to visit, beside the friend list and not under it.
class NewcomerHome : public GameTest {
protected:
    NewcomerHome() : GameTest("new") {
        game.login();
        game.tap("home");
        game.wait(1);
    }
};

// A building not yet open tells its level, joined to the words around it as the game writes it.
TEST_F(NewcomerHome, ALockedBuildingTellsItsOpenLevel) {
    ASSERT_LT(qxdata::Base().getLevel(), 40);
    game.tap("market");
    EXPECT_TRUE(game.shows("Cấp40mở, vui sưu tầm đổi trân bảo"));
    game.wait(3);
    game.tap("farm");
    while (game.sees("button_right")) game.tap("button_right");
    if (game.sees("ok")) game.tap("ok");
    game.tap("furniture_btn");
    EXPECT_TRUE(game.shows("Cấp đội46Mở"));
}

// A new role finds a lantern already placed in its garden: the title counts it, and the garden, once its guide is
// read, counts the same towards its next level.
TEST_F(NewcomerHome, TheTitleAndTheGardenCountTheLanternAlreadyPlaced) {
    const std::int64_t placed = placedEnvironment();
    ASSERT_GT(placed, 0);
    EXPECT_EQ(game.textOf("home_label_environment"), std::to_string(placed));
    game.look("home_hub_newcomer");
    game.tap("farm");
    while (game.sees("button_right")) game.tap("button_right");
    game.tap("ok");
    game.wait(1);
    EXPECT_EQ(game.textOf("Text_4"), std::to_string(placed) + "/100");
    game.look("home_garden_newcomer");
}

TEST_F(NewcomerHome, AFriendsHomeTellsHowToVisitBesideTheFriendList) {
    ASSERT_LE(qxdata::Base().getLevel(), 36);
    EXPECT_FALSE(game.sees("Image_8"));
    game.tap("friends");
    game.tap("ok");
    game.tap("friend_" + std::to_string(PHONG_VAN));
    while (game.sees("button_right")) game.tap("button_right");
    game.tap("ok");
    game.wait(2.5);
    game.look("home_friend_hint");
    EXPECT_TRUE(game.sees("Image_8"));
    EXPECT_FALSE(game.find<Node>("Image_8")->worldBox().intersects(game.find<Node>("friendlist")->worldBox()));
    game.tap("home");
    EXPECT_FALSE(game.sees("Image_8"));
}

// The sample veteran has furnished his home and used each of its buildings before: the title counts the
// environment of every piece he placed, and no building is marked new to him.
class VeteransHome : public GameTest {
protected:
    VeteransHome() : GameTest("veteran") {
        game.login();
        game.tap("home");
        game.wait(1);
    }
};

TEST_F(VeteransHome, CountsThePlacedFurnitureAndMarksNoBuildingNew) {
    const std::int64_t placed = placedEnvironment();
    ASSERT_GT(placed, 0);
    EXPECT_EQ(game.textOf("home_label_environment"), std::to_string(placed));
    const Node* hub = HomeMainLayer::find();
    ASSERT_NE(hub, nullptr);
    const auto marks = std::ranges::count_if(game.findAll<Node>(), [hub](const Node* node) {
        return node->getName() == "new" && node->isShown() && node->isWithin(hub);
    });
    EXPECT_EQ(marks, 0);
    game.look("home_hub_veteran");
}

// Nor does a building that he has used greet him with its first visit's guide.
TEST_F(VeteransHome, OpensHisBuildingsWithoutTheirGuides) {
    for (const char* building : {"farm", "market", "search", "workshop", "friends"}) {
        game.tap(building);
        EXPECT_FALSE(game.sees("button_right") || game.sees("HomeGuideLayer")) << building;
        if (std::string_view(building) != "friends") game.tap("close");
        game.wait(1);
    }
    game.look("home_friend_list_veteran");  // slid out over the curio market
}

// His garden is as his harvests left it, whatever the minute: seen forty minutes into an hour, when what he harvested
// twenty minutes ago lies in the current one, every bubble it shows, and the harvest of all, takes its crop.
class VeteransGarden : public GameTest {
protected:
    VeteransGarden() : GameTest("veteran") {
        const std::int64_t shift = floorModulo(40 * 60 - server.local().now(), SECONDS_PER_HOUR);
        server.local().clockOffset += shift;
        setServerTime(getServerTime() + shift);
        game.login();
        game.tap("home");
        game.wait(1);
    }
};

TEST_F(VeteransGarden, EachReadyPlotHarvests) {
    game.tap("farm");
    const auto bubbles = [this] {
        std::vector<int> shown;
        for (int plot = 1; plot <= 9; ++plot) {
            if (game.sees("Panel_" + std::to_string(plot) + ".talk")) shown.push_back(plot);
        }
        return shown;
    };
    const std::vector<int> ready = bubbles();
    ASSERT_THAT(ready, SizeIs(testing::Ge(2)));
    EXPECT_EQ(game.textOf("Panel_1.talk.progress"), "X3");
    game.look("home_garden_veteran");

    game.tap("Panel_" + std::to_string(ready.front()) + ".talk");
    EXPECT_TRUE(game.sees("m_BtnSure"));
    game.tap("m_BtnSure");
    game.wait(1);
    EXPECT_FALSE(game.sees("Panel_" + std::to_string(ready.front()) + ".talk"));

    // The plot just harvested is not ready again within the hour: the garden refuses it and says why.
    bool answered = false;
    sendMessage(GetHomeFarmHarvest{.m_iAll = 0, .m_iLandID = ready.front()},
                [&answered](const GetHomeFarmHarvest::Reply&) { answered = true; });
    game.wait(1);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(game.shows("Chưa đến giờ, hãy thử lại sau"));
    game.tap("TipDialog.center.Button_3");

    game.tap("gain");
    EXPECT_FALSE(game.shows("Hiện không có cánh đồng để thu hoạch"));
    EXPECT_TRUE(game.sees("m_BtnSure"));
    game.tap("m_BtnSure");
    game.wait(1);
    EXPECT_THAT(bubbles(), IsEmpty());
    game.tap("gain");
    EXPECT_TRUE(game.shows("Hiện không có cánh đồng để thu hoạch"));
}

}  // namespace
