#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "desktop/options.h"
#include "engine/action.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/readable.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "features/buy_resource/curreny_common_layer.h"
#include "features/guide/guide_manager.h"
#include "localserver/stage_progress.h"
#include "localserver/summon.h"
#include "localserver/user_info.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/models/market_models.h"
#include "player/stage.h"
#include "protocol/guide.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/guide.h"
#include "routes/login.h"
#include "routes/ui.h"
#include "support/game_test.h"
#include "support/scene_test.h"
#include "support/speakers.h"
#include "tables/guidance.h"
#include "tables/guide_steps.h"
#include "tables/heroes.h"
#include "tables/stage_ids.h"
#include "tables/summons.h"
#include "ui/common_tip.h"
#include "ui/dialog.h"
#include "ui/layers.h"
#include "widgets/team_upgrade.h"

// A new player is led from the city into the first battles, one pointed-at button after another.
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Tutorial : public GameTest {
protected:
    Tutorial() : GameTest(newPlayerWithTutorial()) {}

    static LaunchOptions newPlayerWithTutorial() {
        LaunchOptions options = optionsFor("new");
        options.tutorial = true;
        options.pastTutorial = false;
        return options;
    }

    GuidePosition stored() {
        const auto progress = server.data<localserver::TutorialProgress>();
        return {progress.status, progress.step};
    }

    void skipStory() {
        for (int second = 0; second < 10 && !game.canTap("btn_pass"); ++second) game.wait(0.5);
        game.tap("btn_pass");
        game.wait(1);
    }

    void watchBattle() {
        for (int second = 0; second < 60 && !game.sees("button_exit"); ++second) {
            if (game.canTap("btn_pass")) game.tap("btn_pass");
            game.wait(1);
        }
        game.wait(6);
        if (game.find<TeamUpgrade>()) game.tap("btn_close");
    }
};

TEST_F(Tutorial, TheOpeningLeadsFromTheStoryIntoTheFirstBattleAndOnToTheSecondStage) {
    game.login();
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
    game.wait(2.5);
    game.look("guide/story");
    skipStory();
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 4}));
    game.look("guide/finger_on_the_stage_button");
    // The ring pulses on the button in the window's corner, under the fingertip, and the finger's hand beside it stays
    // inside the window.
    EXPECT_TRUE(game.find("right_down.stage")->worldBox().contains(game.find("guide_ring")->worldBox().center()));
    // Its hand, from the tip to the wrist, as shares of its picture's sides from the top left; the picture's corners
    // beside it are clear.
    const auto& finger = *game.find<Sprite>("guide_pointer");
    for (const auto& [fromLeft, fromTop] :
         {std::pair{0.25, 0.23}, {0.82, 0.34}, {0.94, 0.46}, {0.85, 0.8}, {0.3, 0.6}}) {
        const double x = finger.isFlippedX() ? 1 - fromLeft : fromLeft, y = finger.isFlippedY() ? 1 - fromTop : fromTop;
        const Size size = finger.getContentSize();
        EXPECT_TRUE(
            director::visibleRect().contains(finger.toWorld().apply(Vec2{x * size.width, (1 - y) * size.height})))
            << fromLeft << "," << fromTop;
    }
    // The copy that takes the tap carries the swords that the city lays over the button.
    const Node* frame = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    EXPECT_TRUE(frame->getChildByName("stage")->findDescendant("fight_btn_effect"));
    EXPECT_EQ(stored(), (GuidePosition{1, 4}));
    EXPECT_THAT(server.sent<ReportGuildStep>(), Contains(ReportGuildStep::of(1, 4)));

    game.tap("stage");
    game.wait(2);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 5}));
    game.look("guide/finger_on_the_first_stage");
    game.tap("button_level_1");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 6}));
    game.look("guide/finger_on_the_fight_button");
    game.tap("button_fight_ready");
    watchBattle();
    ASSERT_TRUE(qxdata::Stage().getStage(1).isPassed());
    EXPECT_EQ(stored(), (GuidePosition{2, 0}));

    game.tap("button_exit");
    game.wait(3);
    EXPECT_TRUE(guideManager().isNowInGuide());
    EXPECT_EQ(guideManager().getGuide().status, 2);
}

// The first win leaves the second status waiting for the stage map that the result returns to; one who closes the game
// on the result comes back to the city, and the status begins again on the map all the same, tip and finger at the
// second stage once the story is skipped.
TEST_F(Tutorial, APlayerWhoLeavesOnTheFirstWinsResultIsLedOnFromTheStageMap) {
    game.login();
    game.wait(2.5);
    skipStory();
    game.tap("stage");
    game.wait(2);
    game.tap("button_level_1");
    game.tap("button_fight_ready");
    watchBattle();
    ASSERT_EQ(stored(), (GuidePosition{2, 0}));

    routes::login::gameLogout();
    game.wait(2);
    game.login();
    for (int second = 0; second < 10 && !game.canTap("btn_pass"); ++second) game.wait(0.5);
    EXPECT_TRUE(game.sees("GameStageScene")) << "the story plays over the map";
    skipStory();
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 4}));
    ASSERT_TRUE(guideManager().shownTip());
    EXPECT_TRUE(game.find("stage.button_level_2")->worldBox().contains(game.find("guide_ring")->worldBox().center()))
        << "the ring pulses on the second stage";
    EXPECT_TRUE(game.sees("guide_pointer"));
    game.look("guide/back_on_the_map_after_leaving_on_the_first_win");
}

}  // namespace

namespace {

constexpr int POINTER = 1, TOUCH_TIP = 2, DELAY = 4, ARROW_AND_TIP = 8;

GuideStep pointerAt(std::string button, std::optional<int> protocolId = {}) {
    return {.type = POINTER, .icon_type = "finger", .button_name = std::move(button), .protocol_id = protocolId};
}

double distance(Vec2 one, Vec2 other) { return std::hypot(one.x - other.x, one.y - other.y); }

GuideStep touchTip() {
    return {.type = TOUCH_TIP,
            .tip_pos = MapPoint{480, 320},
            .banner = "ui_main/common_11.png",
            .word = "Chạm để đi tiếp."};
}

// The veteran's city, with the tutorial's switch on and scripts of the test's own in place of the game's.
class TutorialSteps : public GameTest {
protected:
    TutorialSteps() : GameTest(withSwitchOn()) { game.login(); }

    // The homestead's walking heroes, once it has opened.
    std::vector<const Figure*> homesteadWalkers() {
        routes::city::jumpToUI(JUMP_HOME_MAIN);
        game.wait(1);
        play({{.type = DELAY, .delay = 100}});
        std::vector<const Figure*> figures;
        for (const Figure* arma : game.findAll<Figure>()) {
            if (arma->getParent()->getParent()->getName().starts_with("walker_")) figures.push_back(arma);
        }
        return figures;
    }

    // Once all walk the whole walk again, how near along its round trip each of `set` walks to the nearest other hero:
    // they keep as far apart as they go, all at one pace.
    double nearestAlongTheTrip(const std::set<const Node*>& set) {
        constexpr double from = 100, to = 680, trip = 2 * (to - from);
        std::map<const Node*, double> along;
        for (const Node* child : game.find("run_panel")->children()) {
            if (child->getName() != "walker" || child->getTag() <= 0) continue;
            const double out = child->getPositionX() - from;
            along[child] = child->findDescendant("arma")->getScaleX() > 0 ? out : trip - out;
        }
        double nearest = INFINITY;
        for (const Node* one : set) {
            for (const auto& [other, at] : along) {
                const double apart = std::abs(along.at(one) - at);
                if (other != one) nearest = std::min(nearest, std::min(apart, trip - apart));
            }
        }
        return nearest;
    }

    // Over `seconds`, how long two of the city's heroes walk on side by side at the longest: both walking, the same way
    // and nearer than half a figure, where the walk leaves them far apart.
    double longestWalkedAsAPair(double seconds) {
        std::vector<const Node*> heroes;
        for (const Node* child : game.find("run_panel")->children()) {
            if (child->getName() == "walker" && child->getTag() > 0) heroes.push_back(child);
        }
        const auto facesRight = [](const Node* walker) { return walker->findDescendant("arma")->getScaleX() > 0; };
        std::map<const Node*, double> before;
        std::map<std::pair<const Node*, const Node*>, double> together;
        double longest = 0;
        for (double waited = 0; waited < seconds; waited += 0.25) {
            const auto walks = [&](const Node* hero) {
                return before.contains(hero) && before[hero] != hero->getPositionX();
            };
            for (const Node* one : heroes) {
                for (const Node* other : heroes) {
                    if (other <= one) continue;
                    const bool near = std::abs(other->getPositionX() - one->getPositionX()) < 80 &&
                                      facesRight(other) == facesRight(one) && walks(one) && walks(other);
                    double& time = together[{one, other}];
                    time = near ? time + 0.25 : 0;
                    longest = std::max(longest, time);
                }
            }
            for (const Node* hero : heroes) before[hero] = hero->getPositionX();
            game.wait(0.25);
        }
        return longest;
    }

    static LaunchOptions withSwitchOn() {
        LaunchOptions options = optionsFor("stocked");
        options.tutorial = true;
        return options;
    }

    void play(GuideScript script) {
        setGuideScripts({{1, std::move(script)}});
        guideProgress().position = {1, 0};
        guideManager().checkGuide();
        game.wait(0.5);
    }

    bool frameIsUp() { return director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG) != nullptr; }
};

TEST_F(TutorialSteps, ATouchTipDimsTheCityUntilATouchAndAPointerStepLeavesItClear) {
    play({touchTip(), pointerAt("left_up,btn_mail"), {.type = DELAY, .delay = 1}});
    game.look("guide/touch_tip");
    EXPECT_FALSE(game.canTap("btn_mail"));
    game.tap("cover");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    game.look("guide/pointer_without_tip");
    EXPECT_TRUE(game.sees("guide_ring"));
    game.tap("btn_mail");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 3}));
    EXPECT_TRUE(game.sees("MailLayer"));
    game.wait(1.5);
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(frameIsUp());
    EXPECT_EQ(server.data<localserver::TutorialProgress>().status, 2);
}

// A gain line that rises while a tip shows, as the fight power after a lesson's upgrade, goes round the tip.
TEST_F(TutorialSteps, AFloatingNoticeKeepsClearOfTheTip) {
    play({touchTip()});
    helper::CommonTip::show("Chiến lực +48");
    game.wait(0.3);
    const Rect tip = game.find("guide_tip")->worldBox();
    int notices = 0;
    for (const Text* text : game.findAll<Text>()) {
        if (!text->isShown() || !text->isWithin(game.find("tips"))) continue;
        ++notices;
        EXPECT_FALSE(noticeBox(*text).intersects(tip)) << text->getString();
    }
    EXPECT_EQ(notices, 1);
}

// A walker's bubble that the tip would cover fades while it would, and shows again once the tip has gone from it.
TEST_F(TutorialSteps, AWalkersBubbleGivesWayToTheTip) {
    play({touchTip()});
    routes::city::updateWhenShow();  // new walkers, of whom one speaks at once
    game.wait(0.5);
    Node* speech = game.find("speech");
    ASSERT_TRUE(speech);
    Node& walker = walkerOf(*speech);
    // The walker stands still, a little lower than the tip rests above the walk, and left of the wall's lower rows,
    // so that only the tip and the bag lie on his bubble.
    walker.stopAllActions();
    const Node& square = *walker.getParent();
    walker.setPosition(square.convertToNodeSpace(square.convertToWorldSpace(walker.getPosition()) + Vec2{-40, -30}));
    game.wait(2);  // the tip comes to rest for the new walkers, where a change under it places it again
    Node& tip = *game.find("guide_tip");
    const auto moveTipBy = [&tip](Vec2 by) {  // in world points
        const Node& parent = *tip.getParent();
        tip.setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(tip.getPosition()) + by));
    };
    const Rect bubble = speech->findDescendant("root")->worldBox();
    moveTipBy(bubble.center() - tip.worldBox().center());
    game.wait(0.5);
    EXPECT_EQ(speech->getOpacity(), 0);
    guideManager().removeAllGuideUI();  // the tip goes, as its step ends
    game.wait(0.5);
    expectBubbleWaitsForTheRedBag(*speech);
}

// A tip across the city's walk below the heroes' heads, as the one that points at the campaign button, turns them back
// a few points before its near edge; too many for the room beside it to pace, they stand apart along it. Once it goes
// they walk the whole walk again.
TEST_F(TutorialSteps, CityWalkersStandApartBeforeATipAcrossTheirLegsAndWalkOnOnceItGoes) {
    game.resize({1280, 720});
    play({{.type = POINTER,
           .tip_pos = MapPoint{430, 200},
           .banner = "ui_main/common_11.png",
           .word = "Vào Chinh Chiến.",
           .icon_type = "finger",
           .button_name = "right_down,stage"}});
    routes::city::updateWhenShow();
    game.wait(6);  // those behind it when it came walk out, and each to his place
    const Node& tip = *game.find("guide_tip");
    const Node& square = *game.find("run_panel");
    const auto onSquare = [&square](const Rect& box) {
        const Vec2 lower = square.convertToNodeSpace(box.origin());
        const Vec2 upper = square.convertToNodeSpace({box.right(), box.top()});
        return Rect(lower, Size(upper.x - lower.x, upper.y - lower.y));
    };
    const Rect card = onSquare(tip.worldBox());
    ASSERT_LT(card.x, 680 + 80) << "across the walk";
    ASSERT_LT(card.y, 150) << "below the heads";
    std::vector<Node*> walkers;
    for (Node* child : square.children()) {
        if (child->getName() == "walker") walkers.push_back(child);
    }
    ASSERT_EQ(walkers.size(), 6) << "the five and the pet";
    double leftmost = 1e9, rightmost = -1e9, nearest = 1e9;
    for (double waited = 0; waited < 12; waited += 0.25) {
        for (const Node* walker : walkers) {
            const double x = walker->getPositionX();
            EXPECT_LE(x + 80, card.x - 5) << "beside " << card.x;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
            for (const Node* other : walkers) {  // the heroes; the pet keeps to one of them
                if (other != walker && other->getTag() > 0 && walker->getTag() > 0)
                    nearest = std::min(nearest, std::abs(other->getPositionX() - x));
            }
        }
        game.wait(0.25);
    }
    EXPECT_LT(leftmost, 105);
    EXPECT_GT(rightmost, card.x - 95) << "up to the card";
    EXPECT_GT(nearest, 60) << "in one pile";
    guideManager().removeAllGuideUI();
    game.wait(0.5);
    rightmost = -1e9;
    for (double waited = 0; waited < 12; waited += 0.25) {
        for (const Node* walker : walkers) rightmost = std::max(rightmost, walker->getPositionX());
        game.wait(0.25);
    }
    EXPECT_GT(rightmost, 675) << "the whole walk again";
    EXPECT_LT(longestWalkedAsAPair(12), 2) << "two walk on as a pair";
}

// A hero on his way to his place beside a card that moves, leaving him that place, is kept clear of along what is left
// of his way there, not from where the card first sent him: the ground behind him is free for a tip.
TEST_F(TutorialSteps, CityWalkersOnTheirWayToAPlaceAreKeptClearOfAlongWhatIsLeftOfIt) {
    game.resize({1280, 720});
    play({touchTip()});
    const Node& square = *game.find("run_panel");
    Node& frame = *director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    auto* card = frame.add<Widget>();
    card->setName("guide_tip");
    const auto placeCard = [&](Vec2 from, Vec2 to) {  // in the walk's units, across their legs
        const Vec2 lower = square.convertToWorldSpace(from), upper = square.convertToWorldSpace(to);
        card->setContentSize({upper.x - lower.x, upper.y - lower.y});
        card->setPosition(frame.convertToNodeSpace(lower));
    };
    placeCard({300, 30}, {520, 130});
    game.wait(1);  // each sets off to his place
    const double scale = square.convertToWorldSpace({1, 0}).x - square.convertToWorldSpace({0, 0}).x;
    struct OnTheWay {
        const Figure* figure;
        double x;  // where he stands as the card moves
        Rect kept;
    };
    std::vector<OnTheWay> going;
    for (const Figure* figure : game.findAll<Figure>()) {
        const Node& walker = *figure->getParent()->getParent();
        if (walker.getName() == "walker" && walker.getNumberOfRunningActions() > 0)
            going.push_back({figure, walker.getPositionX(), {}});
    }
    ASSERT_FALSE(going.empty()) << "none on his way";
    placeCard({300, 50}, {520, 150});
    game.wait(0.25);  // they see it there, with the same places
    for (OnTheWay& each : going) each.kept = walkersHeads(*each.figure);
    game.wait(8);  // each at his place
    for (const OnTheWay& each : going) {
        const Node& walker = *each.figure->getParent()->getParent();
        ASSERT_EQ(walker.getNumberOfRunningActions(), 0) << "he stands at his place";
        // With what he walks in the fifth of a second before he looks at the card again; he set off a second ago.
        const double left = (std::abs(walker.getPositionX() - each.x) + 20) * scale;
        EXPECT_LE(each.kept.width, walkersHeads(*each.figure).width + left) << each.x;
    }
}

// At the narrow window the walk's left end lies under the red bag at home: beside a tip across the walk that leaves
// the open square too short to hold them all apart, as the guild lesson's, as many as it holds wait beside it, past
// the bag, none of them with his head behind it, and the others walk on, passing behind the tip.
TEST_F(TutorialSteps, CityWalkersBesideATipWaitClearOfTheRedBag) {
    play({{.type = POINTER,
           .tip_pos = MapPoint{430, 200},
           .banner = "ui_main/common_11.png",
           .word = "Vào bang của Chúa công.",
           .icon_type = "finger",
           .button_name = "right_down,guild"}});
    qxdata::Base().setMainCityState4RedBagRain(true);  // the rain's list opened: the bag stays at home
    routes::city::updateRedBagRain();
    routes::city::updateWhenShow();
    game.wait(8);  // each to his place
    ASSERT_TRUE(game.find("btn_redbag")->isShown());
    const Rect tip = game.find("guide_tip")->worldBox();
    std::set<const Node*> waited, walkedOn;
    for (double waiting = 0; waiting < 12; waiting += 0.5) {
        EXPECT_THAT(auditScene(*director::runningScene()),
                    Not(Contains(AnyOf(HasSubstr("head-under-button"), HasSubstr("walker-over-walker")))))
            << waiting;
        std::vector<double> standing;
        for (const Figure* figure : game.findAll<Figure>()) {
            const Node& walker = *figure->getParent()->getParent();
            if (walker.getName() != "walker" || walker.getTag() < 0) continue;
            if (walker.getNumberOfRunningActions() > 0) {
                walkedOn.insert(&walker);
                continue;
            }
            waited.insert(&walker);
            EXPECT_FALSE(figure->toWorld().apply(figure->drawnBox()).intersects(tip)) << "beside the tip";
            const Node& bag = *game.find("btn_redbag");
            if (bag.getScaleX() <= 0.6) {  // between the beats of its wiggle
                EXPECT_FALSE(figure->toWorld().apply(figure->headNow()).intersects(bag.worldBox()))
                    << figure->figureName() << " has his head under the bag";
            }
            for (const double other : standing) EXPECT_GE(std::abs(other - walker.getPositionX()), 60) << "apart";
            standing.push_back(walker.getPositionX());
        }
        game.wait(0.5);
    }
    EXPECT_FALSE(waited.empty());
    EXPECT_FALSE(walkedOn.empty()) << "the square holds too few of them apart";
    guideManager().removeAllGuideUI();
    EXPECT_LT(longestWalkedAsAPair(24), 2) << "two of those who stood walk on as a pair";
    // Those who walk on walk bunched, as their slots set them off: those who stood go into the gap they leave.
    EXPECT_GT(nearestAlongTheTrip(waited), 1160 / 5 * 0.85) << "those who stood walk on among those who walked on";
}

// A card across the homestead's loop turns its walkers away from it, each to a place or a stretch of his own clear of
// it, where none of them passes behind it; once it goes they walk the whole loop again.
TEST_F(TutorialSteps, HomesteadWalkersTurnBeforeACardAcrossTheirLoopAndWalkOnOnceItGoes) {
    const std::vector<const Figure*> figures = homesteadWalkers();
    ASSERT_EQ(figures.size(), 5);
    const auto shown = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()); };
    // Over the left of the loop's front arc, from its lowest point down.
    Node& frame = *director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    auto* card = frame.add<Widget>();
    card->setName("guide_tip");
    card->setContentSize({200, 150});
    card->setPosition(frame.convertToNodeSpace({170, 60}));
    const Rect cardBox = card->worldBox();
    game.wait(8);  // each to his place, those behind it when it came out of it
    // How far apart in height their heads go, lowest to highest: along one arc beside the card, both once it goes.
    const auto heightsOver = [&](double seconds, bool clearOfCard) {
        double lowest = INFINITY, highest = -INFINITY;
        for (double waited = 0; waited < seconds; waited += 0.25) {
            for (const Figure* figure : figures) {
                if (clearOfCard) {
                    EXPECT_FALSE(shown(figure).intersects(cardBox)) << figure->getParent()->getParent()->getName();
                }
                lowest = std::min(lowest, shown(figure).top());
                highest = std::max(highest, shown(figure).top());
            }
            game.wait(0.25);
        }
        return highest - lowest;
    };
    const double beside = heightsOver(12, true);
    card->removeFromParent();
    EXPECT_GT(heightsOver(12, false), beside + 60) << "the whole loop again";
}

// A card over the middle of the loop's front arc, which leaves it one short side, sends the walkers to wait in a row
// along the back arc, each at his own share of it. Once it goes none walks on over another who walks his way: nor
// after a card over both arcs, beside which they stood close, where those behind wait until the one ahead has gone on.
TEST_F(TutorialSteps, HomesteadWalkersKeepApartBesideACardAndOnceItGoes) {
    const std::vector<const Figure*> figures = homesteadWalkers();
    ASSERT_EQ(figures.size(), 5);
    const auto shown = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()); };
    const auto nameOf = [](const Figure* figure) { return figure->getParent()->getParent()->getName(); };
    const auto expectApart = [&](bool sameWayOnly, const std::string& when) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const bool right = figures[i]->toWorld().a > 0, otherRight = figures[j]->toWorld().a > 0;
                if (sameWayOnly && right != otherRight) continue;
                const Rect one = shown(figures[i]), other = shown(figures[j]), common = one.intersection(other);
                EXPECT_FALSE(common.width > std::min(one.width, other.width) / 2 &&
                             common.height > std::min(one.height, other.height) / 2)
                    << when << ": " << nameOf(figures[i]) << " over " << nameOf(figures[j]);
            }
        }
    };
    const Node& centre = *game.find<Node>("HomeMainLayer.center");
    Node& frame = *director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    struct Case {
        std::string name;
        Vec2 from, to;   // the card's corners, in the walk's units
        bool rowBeside;  // whether they wait apart beside it
        double toPart;   // seconds after it goes before they are judged
    };
    const Case cases[] = {
        // As the homestead's lesson shows its cards at the foot of the window, from the loop's left end past its
        // middle.
        {"over the front arc", {250, 10}, {500, 160}, true, 0},
        {"over both arcs", {250, 10}, {500, 300}, false, 8},
    };
    for (const Case& each : cases) {
        auto* card = frame.add<Widget>();
        card->setName("guide_tip");
        const Vec2 from = centre.convertToWorldSpace(each.from), to = centre.convertToWorldSpace(each.to);
        card->setContentSize({to.x - from.x, to.y - from.y});
        card->setPosition(frame.convertToNodeSpace(from));
        game.wait(8);  // each to his place
        for (double waited = 0; each.rowBeside && waited < 4; waited += 0.25) {
            expectApart(false, fmt::format("{}, {} s beside it", each.name, waited));
            game.wait(0.25);
        }
        card->removeFromParent();
        game.wait(each.toPart);
        for (double waited = 0; waited < 20; waited += 0.25) {
            expectApart(true, fmt::format("{}, {} s after it", each.name, each.toPart + waited));
            game.wait(0.25);
        }
    }
}

// The tip keeps clear of what settles under it long after its step showed: a label whose words a reply fills, and a
// bar that slides in and comes to rest there; a badge that pulses for ever beside it does not move it.
TEST_F(TutorialSteps, TheTipMovesOffWhatSettlesUnderItAndStaysBesideWhatPulses) {
    play({touchTip()});
    Node& tip = *game.find("guide_tip");
    auto* screen = make<Widget>();
    director::runningScene()->addChild(screen, NEW_GUIDE_LAYER_ORDER - 1);
    const auto under = [&](Node& node) {  // in the middle of the tip
        node.setPosition(screen->convertToNodeSpace(tip.worldBox().center()));
        screen->addChild(&node);
    };
    auto* badge = make<Widget>();
    badge->setContentSize({30, 30});
    badge->setPosition(screen->convertToNodeSpace({tip.worldBox().right() + 40, tip.worldBox().center().y}));
    screen->addChild(badge);
    badge->runAction(act::repeatForever(act::sequence({act::scaleTo(0.4, 1.3), act::scaleTo(0.4, 1)})));
    game.wait(3);
    const Rect before = tip.worldBox();
    EXPECT_EQ(tip.worldBox(), before) << "the pulsing badge moved the tip";

    auto* words = make<Text>("");
    under(*words);
    game.wait(3);
    words->setString("Cường hóa nhanh");
    game.wait(1);
    EXPECT_FALSE(tip.worldBox().intersects(words->worldBox())) << "over words that came late";
    words->removeFromParent();
    game.wait(1);  // back where it stood
    EXPECT_EQ(tip.worldBox(), before);

    const Rect rested = tip.worldBox();
    auto* bar = make<Text>("Tổng sao: 12");
    under(*bar);
    bar->setPosition(bar->getPosition() - Vec2{600, 0});
    bar->runAction(act::moveBy(1, {600, 0}));
    game.wait(0.5);
    EXPECT_EQ(tip.worldBox(), rested) << "the tip hops while the bar slides";
    game.wait(1.5);
    EXPECT_FALSE(tip.worldBox().intersects(bar->worldBox())) << "over the bar that slid in";
}

// A widget that changes far from the tip, as a line of the city's chat box that wraps across the window, does not place
// it again: placed anew among heroes who had given way to it, the tip hopped while read. One that changes beside it
// still does.
TEST_F(TutorialSteps, OnlyAChangeAboutTheTipPlacesItAgain) {
    play({touchTip()});
    const Rect card = game.find("guide_tip")->worldBox(), window = director::visibleRect();
    const Vec2 across{card.center().x < window.center().x ? window.right() - 300 : window.x + 20,
                      card.center().y < window.center().y ? window.top() - 60 : window.y + 20};
    const struct {
        const char* where;
        Vec2 at;  // in the window, of the line's bottom left
        bool placesAgain;
    } cases[] = {{"across the window", across, false}, {"beside the tip", {card.right() + 20, card.y}, true}};
    for (const auto& each : cases) {
        auto* screen = make<Widget>();
        director::runningScene()->addChild(screen, NEW_GUIDE_LAYER_ORDER - 1);
        auto* line = make<Text>("Bang Thanh Phong");
        line->setAnchorPoint(0, 0);
        line->setPosition(screen->convertToNodeSpace(each.at));
        screen->addChild(line);
        game.wait(1);  // the screen that came is a change, once
        int placings = 0;
        routes::guide::onTipPlaced(screen, [&placings] { ++placings; });
        line->setString("Bang Thanh Phong Các tuyển\nthành viên, ai vào không?");
        game.wait(1);
        EXPECT_EQ(placings > 0, each.placesAgain) << each.where;
        screen->removeFromParent();
        game.wait(1);
    }
}

// Clouds that a looping timeline drifts across the backdrop are not a change of the screen: the tip is not placed again
// each time they pass a few points on. What drifts and takes a touch is still looked at.
TEST_F(TutorialSteps, TheTipStaysPutWhileTheBackdropsCloudsDrift) {
    play({touchTip()});
    Panel* screen = layoutFromText(R"(<Layout><Panel name="clouds" at="0,400" size="1560,220"/><Timeline>
        <Track node="clouds"><Key frame="0" move="0,0"/><Key frame="1200" move="-160,0" ease="inOut"/>
        <Key frame="2400" move="0,0" ease="inOut"/></Track></Timeline></Layout>)");
    director::runningScene()->addChild(screen, NEW_GUIDE_LAYER_ORDER - 1);
    screen->at<Timeline>("timeline")->play(true);
    game.wait(1);  // the screen that came is a change, once
    int placings = 0;
    routes::guide::onTipPlaced(screen, [&placings] { ++placings; });
    game.wait(6);
    EXPECT_EQ(placings, 0) << "placed again as the clouds drifted";

    screen->at("clouds")->setTouchEnabled(true);
    game.wait(6);
    EXPECT_GT(placings, 0) << "what drifts and takes a touch";
}

// The city asks for its activity records each time it comes to the front, and its wall and the bottom menu's buttons
// beside it change once they are in: a step shown meanwhile waits for them, its tip unseen until it stands still.
TEST_F(TutorialSteps, AStepInTheCityWaitsForItsWallOfActivities) {
    GuideStep step = pointerAt("left_up,btn_mail");
    step.banner = "ui_main/common_11.png";
    step.tip_pos = MapPoint{480, 320};
    step.word = "Mở Thư.";
    int framesComing = 0, shownMeanwhile = 0;
    game.afterEachFrame = [&] {
        const Node* tip = game.find("guide_tip");
        framesComing += routes::city::wallComingIn() != nullptr;
        shownMeanwhile += routes::city::wallComingIn() && tip && tip->isShown();
    };
    routes::city::updateWhenShow();
    play({step});
    game.wait(1.5);
    game.afterEachFrame = nullptr;
    EXPECT_GT(framesComing, 0);
    EXPECT_EQ(shownMeanwhile, 0);
    EXPECT_TRUE(game.find("guide_tip")->isShown());
}

// The panel that waits for a reply covers the window with nothing a player sees, and shows its spinner only if the
// reply is slow: the tip is not placed again as it comes and goes, as after most taps of a lesson.
TEST_F(TutorialSteps, TheTipStaysPutWhileAReplyIsAwaited) {
    play({touchTip()});
    game.wait(1);
    int placings = 0;
    routes::guide::onTipPlaced(director::runningScene(), [&placings] { ++placings; });
    for (const double waited : {0.1, 1.5}) {  // a reply soon, and one slow enough for the spinner
        routes::ui::showWaitPanel(waited, 0);
        game.wait(waited + 1);
        EXPECT_EQ(placings, 0) << fmt::format("a reply awaited for {} s", waited);
    }
}

// A figure that stops under the tip counts where it shows, though what carries it runs a timer, as the city's walk
// does: the tip is placed again for one that comes to stand under it, not for one under it only in its holder's space.
TEST_F(TutorialSteps, AFigureStoppingUnderTheTipCountsWhereItShows) {
    play({touchTip()});
    const Rect card = game.find("guide_tip")->worldBox();
    auto* screen = make<Widget>();
    director::runningScene()->addChild(screen, NEW_GUIDE_LAYER_ORDER - 1);
    auto* walk = make<Node>();
    walk->setPosition(screen->convertToNodeSpace({card.right() + 200, 0}) - screen->convertToNodeSpace({}));
    walk->runAction(act::repeatForever(act::delay(0.2)));
    screen->addChild(walk);
    auto* figure = make<Widget>();
    figure->setContentSize({60, 60});
    figure->setAnchorPoint(0.5, 0.5);
    figure->setStacked(true);
    const Vec2 away = walk->convertToNodeSpace({card.x - 200, card.top() + 200});  // clear of it in either space
    figure->setPosition(away);
    walk->addChild(figure);
    game.wait(1);  // the screen that came is a change, once
    int placings = 0;
    routes::guide::onTipPlaced(screen, [&placings] { ++placings; });
    const struct {
        const char* where;
        Vec2 at;  // in the walk's space
        bool placesAgain;
    } cases[] = {{"under the tip only in the walk's space", card.center(), false},
                 {"under the tip where it shows", walk->convertToNodeSpace(card.center()), true}};
    for (const auto& each : cases) {
        placings = 0;
        figure->setPosition(each.at);
        game.wait(4);
        EXPECT_EQ(placings > 0, each.placesAgain) << each.where;
        figure->setPosition(away);
        game.wait(4);
    }
}

// A button that flies into its place after its step showed, as one out of its drawer, is pointed at once it has come
// to rest: the tip is not chased across the window frame by frame on its way.
TEST_F(TutorialSteps, TheMarksWaitForAButtonFlyingInToComeToRest) {
    GuideStep step = pointerAt("left_up,btn_mail");
    step.banner = "ui_main/common_11.png";
    step.tip_pos = MapPoint{480, 320};
    step.word = "Mở Thư.";
    Node& mail = *game.find("btn_mail");
    const Vec2 home = mail.getPosition();
    mail.setPosition(home + Vec2{300, -250});
    mail.runAction(act::sequence({act::delay(0.6), act::moveTo(0.25, home)}));
    play({step});
    std::vector<Rect> shown;  // each place that the tip showed at
    int placedAgain = 0;      // by the frame, once the tip showed where the button rests
    int placedHidden = 0;     // frames in which the hidden tip was placed anew, each a whole placement
    std::optional<Rect> lastAt;
    game.afterEachFrame = [&shown, &placedAgain, &placedHidden, &lastAt, this] {
        const Node* tip = game.find("guide_tip");
        if (tip && !tip->isShown() && lastAt && !lastAt->inset(-0.5).contains(tip->worldBox())) ++placedHidden;
        if (tip) lastAt = tip->worldBox();
        if (tip && tip->isShown() && shown.empty())
            routes::guide::onTipPlaced(director::runningScene(), [&placedAgain] { ++placedAgain; });
        if (tip && tip->isShown() && (shown.empty() || !shown.back().inset(-0.5).contains(tip->worldBox())))
            shown.push_back(tip->worldBox());
    };
    game.wait(1.5);
    game.afterEachFrame = nullptr;
    EXPECT_LE(shown.size(), 2U) << "the tip chased the button";
    EXPECT_EQ(placedAgain, 0) << "placed again for the button's coming to rest, which it was placed for";
    EXPECT_EQ(placedHidden, 0) << "the marks were placed frame by frame while the button flew, each frame made long";
    ASSERT_TRUE(game.find("guide_tip")->isShown());
    const Node* frame = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    EXPECT_LT(distance(frame->getChildByName("btn_mail")->worldBox().center(), mail.worldBox().center()), 2);
}

// A step whose widget lies on a screen that the jump before it opens waits for the screen to be built, as on a busy
// device, then points at it; it had given up at once, leaving the screen with no finger or card. One whose widget
// never comes gives up after a few seconds, the frame gone.
TEST_F(TutorialSteps, APointerStepWaitsForItsWidgetToBeMade) {
    const struct {
        std::optional<double> madeAfter;  // seconds after the step showed
        bool pointed;
    } cases[] = {{std::nullopt, false}, {1.5, true}};
    for (const auto& [madeAfter, pointed] : cases) {
        play({pointerAt("late_list,btn_late"), {.type = DELAY, .delay = 100}});
        Weak<Node> screen;
        if (madeAfter) {
            scheduler::after(*madeAfter, [&screen] {
                auto* late = make<Widget>();
                late->setName("late_list");
                auto* button = make<Button>("Vào", "primary");
                button->setName("btn_late");
                button->setPosition({480, 320});
                late->addChild(button);
                director::runningScene()->addChild(late, NEW_GUIDE_LAYER_ORDER - 1);
                screen = late;
            });
        }
        game.wait(madeAfter.value_or(8) + 0.5);
        EXPECT_EQ(guideManager().isNowInGuide(), pointed) << pointed;
        EXPECT_EQ(frameIsUp(), pointed) << pointed;
        if (!pointed) continue;
        EXPECT_TRUE(game.find("guide_pointer"));
        game.tap("btn_late");
        game.wait(0.5);
        EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
        if (screen) screen->removeFromParent();
    }
}

// A red point that shows on the pointed button once its reply is in moves the finger off it; the tip that the player
// reads stays where it stands, clear of both.
TEST_F(TutorialSteps, ARedPointThatComesLateMovesTheFingerNotTheTip) {
    GuideStep step = pointerAt("left_up,btn_mail");
    step.banner = "ui_main/common_11.png";
    step.tip_pos = MapPoint{480, 320};
    step.word = "Mở Thư.";
    play({step});
    game.wait(2.5);
    const Node& tip = *game.find("guide_tip");
    const Rect before = tip.worldBox();
    Node& mail = *game.find("btn_mail");
    auto* dot = make<Sprite>("theme/red_dot.png");
    dot->setPosition(mail.getContentSize().width - 8, mail.getContentSize().height - 8);
    mail.addChild(dot);
    game.wait(1);
    EXPECT_EQ(tip.worldBox(), before) << "the tip moved for the red point";
    EXPECT_FALSE(tip.worldBox().intersects(dot->worldBox()));
}

TEST_F(TutorialSteps, AStatusWithoutAScriptPassesOnceItsRuleHolds) {
    play({});
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
    EXPECT_EQ(server.data<localserver::TutorialProgress>().status, 2);
}

TEST_F(TutorialSteps, AMissingButtonSkipsTheRestOfTheStatus) {
    play({pointerAt("left_up,no_such_button"), touchTip()});
    game.wait(5.5);  // the step waits a while for its button to be made
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(frameIsUp());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
    EXPECT_EQ(server.data<localserver::TutorialProgress>().status, 2);
    EXPECT_THAT(logLines,
                Contains(testing::HasSubstr("Error 1-1:button not exist,buttonname = left_up,no_such_button")));
}

TEST_F(TutorialSteps, AStepThatAwaitsAReplyEndsWithItOrEndsTheStatusWhenItIsRefused) {
    play({pointerAt("left_up,btn_qiandao", GET_DAILY_SIGN_INFO), touchTip()});
    server.holdReplies(GET_DAILY_SIGN_INFO);
    game.tap("btn_qiandao");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
    EXPECT_TRUE(frameIsUp());
    server.release();
    game.wait(1);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    game.tap("cover");

    play({pointerAt("left_up,btn_qiandao", GET_DAILY_SIGN_INFO), touchTip()});
    server.refuseNext(GET_DAILY_SIGN_INFO, INTERN_ERROR);
    game.tap("btn_qiandao");
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(frameIsUp());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
}

// The sign-in's button asks for the calendar, and the step after it comes at once: it takes no tap, nor do the screens
// under it, until the answer has come, or for no longer than the wait panel waits when it never does.
TEST_F(TutorialSteps, AStepTakesNoTapWhileTheRequestOfTheTapBeforeWaitsForItsAnswer) {
    play({pointerAt("left_up,btn_qiandao"), pointerAt("left_up,btn_mail"), touchTip()});
    server.holdReplies(GET_DAILY_SIGN_INFO);
    game.tap("btn_qiandao");
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    game.wait(1);
    EXPECT_FALSE(game.canTap("btn_mail"));
    EXPECT_FALSE(game.canTap("cover"));
    server.release();
    game.wait(0.5);
    game.tap("btn_mail");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 3}));
    game.tap("cover");

    play({pointerAt("left_up,btn_qiandao"), pointerAt("left_up,btn_mail"), touchTip()});
    server.holdReplies(GET_DAILY_SIGN_INFO);
    game.tap("btn_qiandao");
    game.wait(DEFAULT_WAIT_SECONDS - 1);
    EXPECT_FALSE(game.canTap("btn_mail"));
    game.wait(1.5);
    game.tap("btn_mail");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 3}));
}

TEST_F(TutorialSteps, AStepWhoseButtonFailsIsReportedAndGoesOn) {
    play({pointerAt("left_up,btn_mail"), touchTip()});
    game.find<Button>("left_up.btn_mail")->setCallback([] { fail("the mail is broken"); });
    game.tap("btn_mail");
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("the mail is broken")));
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    game.tap("cover");
    EXPECT_FALSE(frameIsUp());
}

// The tap sent nothing that the step waits for, and brought up nothing.
TEST_F(TutorialSteps, AStepWhoseReplyNeverComesEndsTheStatusInTime) {
    play({pointerAt("left_up,btn_qiandao", FREE_BUY_COMMODITY), touchTip()});
    game.find<Button>("left_up.btn_qiandao")->setCallback([] {});
    game.tap("btn_qiandao");
    game.wait(2 * DEFAULT_WAIT_SECONDS - 1);
    EXPECT_TRUE(frameIsUp());
    game.wait(2);
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_FALSE(frameIsUp());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
}

// A dialog that comes up over a step, as a message of the server's, is answered before the lesson goes on.
TEST_F(TutorialSteps, TheFrameGivesWayToADialogThatComesUpOverItsStepUntilItCloses) {
    play({touchTip(), touchTip()});
    helper::Dialog::ShowSingle("Máy chủ bảo trì lúc 23:00.");
    game.wait(0.5);
    EXPECT_FALSE(game.canTap("NewGuide.cover"));
    game.tap("TipDialog.center.Button_3");
    game.wait(0.5);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 1}));
    game.tap("NewGuide.cover");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
}

// The lesson's copy of the button that its step points at goes with the frame: over the dialog it would read as the
// dialog's own button.
TEST_F(TutorialSteps, ADialogOverAPointerStepShowsNoCopyOfItsButton) {
    play({pointerAt("left_up,btn_mail"), touchTip()});
    ASSERT_TRUE(game.sees("NewGuide.btn_mail"));
    helper::Dialog::ShowSingle("Máy chủ bảo trì lúc 23:00.");
    game.wait(0.5);
    game.look("guide/dialog_over_a_pointer_step");
    game.tap("TipDialog.center.Button_3");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("NewGuide.btn_mail"));
}

// The free diamond draw was taken already and the diamonds held are too few for another: the lesson's copy of the
// draw brings up the offer to buy them in place of the draw that the step waits for. The lesson ends there, as one
// whose button is missing does, so that nothing of it lies over the offer.
TEST_F(TutorialSteps, ADialogThatTheTapBringsInPlaceOfTheAwaitedReplyEndsTheStatusAndCanBeAnswered) {
    server.edit([](localserver::Session& s) {
        CommodityCounters& one = s.data<localserver::SummonLedger>().counters[SUMMON_DIAMOND_ONE];
        one.freeDrawsToday = tables::_mall(SUMMON_DIAMOND_ONE)->max_free_times_per_day;
        one.lastFreeTime = s.now();
        s.pay({ITEM_DIAMOND, 0, s.count(ITEM_DIAMOND)});
        const ItemTriple tokens = tables::_mall(SUMMON_DIAMOND_ONE)->item_consume;
        s.pay({tokens.type, tokens.id, s.count(tokens.type, tokens.id)});
    });
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    game.jump(JUMP_TYPE_CALL);
    play({pointerAt("m_PlMoney,m_BtnOnce", FREE_BUY_COMMODITY), touchTip()});
    game.tap("NewGuide.m_BtnOnce");
    game.wait(0.5);
    ASSERT_TRUE(getDialog<CurrenyCommonLayer>());
    EXPECT_FALSE(frameIsUp());
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
    game.look("guide/shortage_after_the_lessons_draw");
    game.tap("Panel_7.Button_5_0");
    EXPECT_FALSE(getDialog<CurrenyCommonLayer>());
    EXPECT_TRUE(game.canTap("m_PlMoney.m_BtnOnce"));
}

}  // namespace

namespace {

using localserver::TutorialProgress;

// A player who left the opening half-way is brought back into it at the next login.
class TutorialCatchUp : public Tutorial {
protected:
    TutorialCatchUp() { game.login(); }

    void relogAt(GuidePosition position, std::vector<int> stagesPassed) {
        routes::login::gameLogout();
        game.wait(2);
        server.edit([&](localserver::Session& s) {
            for (const int stage : stagesPassed) localserver::passStage(s, stage);
            s.data<TutorialProgress>() = {.status = position.status, .step = position.step};
        });
        server.forgetRequests();
        game.login();
    }

    // Where the tutorial went first after the login.
    GuidePosition firstRecorded() {
        const auto records = server.sent<RecordUserGuide>();
        return records.empty() ? GuidePosition{} : GuidePosition{records[0].status, records[0].step};
    }
};

// A status left before its free draw or its rank-up starts again; one left after them goes on from the step that
// leads back out of the city, so that the lesson never asks for a draw that now costs diamonds, or for a rank-up
// with nothing left to inlay.
TEST_F(TutorialCatchUp, AStatusLeftHalfWayStartsAgainOrGoesOnAfterWhatWasTaken) {
    struct Case {
        GuidePosition left;
        GuidePosition resumed;
    };
    for (const auto& [left, resumed] :
         {Case{{3, 3}, {3, 1}}, Case{{3, 4}, {3, 9}}, Case{{3, 6}, {3, 9}}, Case{{3, 7}, {3, 9}}, Case{{4, 6}, {4, 2}},
          Case{{4, 7}, {4, 14}}, Case{{4, 10}, {4, 14}}}) {
        relogAt(left, {1, 2, 3});
        EXPECT_TRUE(guideManager().isNowInGuide()) << left.status << "," << left.step;
        EXPECT_EQ(firstRecorded(), resumed) << left.status << "," << left.step;
        guideManager().setIsInGuide(false);
    }
}

TEST_F(TutorialCatchUp, ATutorialAheadOfTheStagesFallsBackToTheStatusAfterTheLastStagePassed) {
    relogAt({3, 5}, {1});
    game.wait(1);
    EXPECT_TRUE(guideManager().isNowInGuide());
    EXPECT_EQ(firstRecorded(), (GuidePosition{2, 1}));
    EXPECT_TRUE(game.sees("GameStageScene"));
}

TEST_F(TutorialCatchUp, NothingIsCaughtUpBeyondTheFirstChapterOrAtTheFifthStatus) {
    relogAt({5, 3}, {1, 2, 3, 4});
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{6, 0}));
    relogAt({4, 10}, {guide_xml_data(6)->start_value});  // the first stage of the second chapter
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{4, 10}));
}

}  // namespace

namespace {

constexpr int NEW_CARD = 5, JUMP = 6, UNLOCK = 7, STORY = 9, FIRST_PAY = 11, POSTER = 12;

TEST_F(TutorialSteps, AJumpPanelOpensItsScreenAndAnUnlockShowsItsIconForASecond) {
    play({{.type = JUMP,
           .banner = "ui_main/Guide/unlock_banner.png",
           .head = "images/card/130/11",
           .word = "Chinh Chiến đã mở. Đến ngay để lập công!",
           .pos = MapPoint{480, 320},
           .jump_to = JUMP_TYPE_STAGE},
          {.type = UNLOCK, .panel = "center", .icon = "ui_main/MainCity/stage.png", .icon_pos = MapPoint{480, 220}},
          touchTip()});
    game.look("guide/jump_panel");
    game.tap("bt_ok");
    EXPECT_TRUE(game.sees("GameStageScene"));
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    game.look("guide/unlock_icon");
    game.wait(1.2);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 3}));
}

// A damaged reply left the lead hero with a colour that no frame is, so the growth screen that the banner leads to
// fails to open: the banner goes all the same, the lesson's next button is not there, and the player is back in the
// city.
TEST_F(TutorialSteps, AJumpWhoseScreenFailsToOpenLetsThePlayerGo) {
    play({{.type = JUMP,
           .banner = "ui_main/common_11.png",
           .head = "images/StoryDialog/hero23.png",
           .word = "Trong rương có hồn của Chúa công. Đủ hồn là tăng sao được!",
           .pos = MapPoint{480, 470},
           .jump_to = JUMP_TYPE_UPGRADE},
          pointerAt("picture_layer,m_BtnStarUp"),
          touchTip()});
    qxdata::Heros().getHero(qxdata::Heros().getMainID())->setColor(std::numeric_limits<int>::max());
    game.tap("bt_ok");
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("there is no CardFrame under the key 2147483647"));
    EXPECT_FALSE(game.sees("bt_ok"));
    game.wait(5.5);  // the next step waits a while for its button to be made
    EXPECT_FALSE(frameIsUp());
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{2, 0}));
    EXPECT_TRUE(game.sees("SchoolField"));
    game.tap("btn_mail");
    EXPECT_TRUE(game.sees("MailLayer"));
}

// Every jump banner of the lessons wraps its words in lines of like length, its last line never a word alone, as "…
// của đội hình và trợ / chiến." was, and keeps them on its art, at each judged size.
TEST_F(TutorialSteps, AJumpBannersWordsWrapInBalancedLines) {
    GuideScript banners;
    for (const auto& [status, script] : ui_guide()) {
        std::ranges::copy_if(script, std::back_inserter(banners),
                             [](const GuideStep& step) { return step.type == JUMP; });
    }
    ASSERT_GE(banners.size(), 20);
    for (GuideStep& banner : banners) banner.jump_to = 0;  // its button only goes on to the next
    play(banners);
    for (const GuideStep& banner : banners) {
        const auto& words = *game.find<Text>("Guide_UnLock.banner.label_word");
        std::string shown = words.getString();
        std::ranges::replace(shown, '\n', ' ');
        ASSERT_EQ(shown, banner.word);
        const std::vector<TextLine> lines =
            layoutText(words.getString(), words.inkStyles().front(), words.getFittingRoom().width).lines;
        EXPECT_TRUE(lines.size() < 2 || lines.back().text.find(' ') != std::string::npos)
            << banner.word << ": " << lines.back().text;
        for (const Size size : game.lookedSizes) {
            game.resize(size);
            EXPECT_TRUE(game.find("Guide_UnLock.banner")->worldBox().contains(words.worldBox()))
                << banner.word << " at " << size.width;
        }
        game.resize(game.lookedSizes.front());
        game.tap("bt_ok");
        game.wait(0.5);
    }
}

TEST_F(TutorialSteps, AHeroJoinsAndAStoryPlaysWithoutTheFrame) {
    play({{.type = NEW_CARD, .card_id = 30}, {.type = STORY, .dialog = "2"}, touchTip()});
    game.wait(0.8);
    game.look("guide/new_hero_card");
    EXPECT_FALSE(game.sees("Label_5"));
    EXPECT_TRUE(game.shows(card_xml_data(30)->card_name));  // on the card itself
    game.wait(2.2);
    game.look("guide/new_hero");
    for (int tries = 0; tries < 10 && guideManager().getGuide().step == 1; ++tries) {
        if (game.canTap("Button_6")) game.tap("Button_6");
        game.wait(1);
    }
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
    EXPECT_FALSE(frameIsUp());
    game.tap("btn_pass");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 3}));
    EXPECT_TRUE(frameIsUp());
}

TEST_F(TutorialSteps, StepsThatEndAtOnceRecordThePlaceAfterThemTwiceAndReportThemAll) {
    server.forgetRequests();
    play({touchTip(),
          {.type = FIRST_PAY, .tip_pos = MapPoint{480, 320}, .banner = "ui_main/common_11.png"},
          {.type = POSTER, .tip_pos = MapPoint{480, 320}, .banner = "ui_main/common_11.png"},
          touchTip()});
    game.tap("cover");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 4}));
    std::vector<GuidePosition> recorded;
    for (const RecordUserGuide& record : server.sent<RecordUserGuide>())
        recorded.push_back({record.status, record.step});
    EXPECT_THAT(recorded, testing::ElementsAre(GuidePosition{1, 1}, GuidePosition{1, 4}, GuidePosition{1, 4},
                                               GuidePosition{1, 4}));
    EXPECT_EQ(server.sent<ReportGuildStep>().size(), 4);
}

TEST_F(TutorialSteps, TheFightButtonsCopyGlowsAndTheOpeningsFightStepStartsTheBattleWithNoEditor) {
    game.jump(JUMP_TYPE_STAGE);
    game.scrollTo("button_level_263");  // the veteran's next stage
    game.tap("button_level_263");
    GuideScript script(5, touchTip());
    script.push_back(pointerAt("center,button_fight_ready"));
    setGuideScripts({{1, script}});
    guideProgress().position = {1, 5};
    guideManager().setIsInGuide(true);
    guideManager().nextStep();
    game.wait(0.5);
    Node* copy = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG)->getChildByName("button_fight_ready");
    ASSERT_TRUE(copy);
    // It plays one pair of swords, where the button plays them, over its words.
    EXPECT_EQ(std::ranges::count(copy->children(), std::string("fight_btn_effect"), &Node::getName), 1);
    const Node* swords = copy->getChildByName("fight_btn_effect");
    const Node* real = game.find("center.button_fight_ready")->getChildByName("fight_btn_effect");
    ASSERT_TRUE(swords && real);
    const Vec2 shown = swords->worldBox().center(), played = real->worldBox().center();
    EXPECT_LT(std::hypot(shown.x - played.x, shown.y - played.y), 1);
    EXPECT_NEAR(swords->worldBox().width, real->worldBox().width, 1);
    server.forgetRequests();
    game.tap("button_fight_ready");
    EXPECT_FALSE(server.sent(FIGHT_LEVEL).empty());
    EXPECT_FALSE(game.sees("button_fight"));
}

TEST_F(TutorialSteps, ATipOverTheBattleReadyPanelLeavesItsTitleAndThePlaqueUnderItInView) {
    game.resize({1280, 720});  // where the tip's first place lies over the left end of the plaque
    game.jump(JUMP_TYPE_STAGE);
    game.tap("button_level_263");
    GuideStep step = pointerAt("center,button_fight_ready");
    step.banner = "ui_main/common_11.png";
    step.tip_pos = MapPoint{300, 470};
    step.word = "Đội hình đã sẵn sàng. Xuất chiến thôi!";
    play({step, {.type = DELAY, .delay = 1}});
    const Node& title = *game.find("Label_2_4");
    std::optional<Rect> plaque;
    for (const Node* sibling : title.getParent()->children()) {
        const Rect box = sibling->worldBox();
        if (dynamic_cast<const Panel*>(sibling) && box.contains(title.worldBox()) &&
            (!plaque || box.height < plaque->height))
            plaque = box;
    }
    ASSERT_TRUE(plaque);
    EXPECT_FALSE(game.find("guide_tip")->worldBox().inset(2).intersects(*plaque));
}

TEST_F(TutorialSteps, ATipOnTheMapLeavesTheStagePointedAtAndEveryWordInView) {
    game.resize({1280, 720});
    game.jump(JUMP_TYPE_STAGE, {.mode = STAGE_MODE_NORMAL, .index = 1});
    game.wait(2);  // the clouds part
    GuideStep step = pointerAt("stage,button_level_3");
    step.banner = "ui_main/common_11.png";
    step.tip_pos = MapPoint{600, 470};
    step.word = "Chọn ải thứ ba.";
    play({step, {.type = DELAY, .delay = 1}});
    const Node* frame = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
    const Rect tip = frame->findDescendant("guide_tip")->worldBox().inset(2);
    const Node* stage = game.find("button_level_3");
    EXPECT_FALSE(tip.intersects(stage->worldBox()));
    const Node* map = stage;
    while (map->getParent() != director::runningScene()) map = map->getParent();
    for (const Text* text : game.findAll<Text>()) {
        if (!text->isWithin(map) || text->isWithin(frame) || text->getString().empty()) continue;
        EXPECT_FALSE(tip.intersects(text->worldBox())) << text->path();
    }
}

// Till the frame follows a new size, its copy of the mail button stands where the button stood.
TEST_F(TutorialSteps, TheAuditFailsACopyThatLiesAwayFromTheButtonItCopies) {
    play({pointerAt("left_up,btn_mail"), {.type = DELAY, .delay = 1}});
    director::setWindowPixels({2400, 1080});
    EXPECT_THAT(auditScene(*director::runningScene(), false), Contains(HasSubstr("NewGuide.btn_mail \"Thư\" lies -")));
    game.wait(0.1);
    EXPECT_THAT(auditScene(*director::runningScene(), false), testing::Not(Contains(HasSubstr("which it copies"))));
}

// A step may point at a cell of a list longer than its view, as the amulet lesson points at the chest in a full
// bag: the copy or hit area lies over the cell as the list draws it, so that the tap meant for it reaches it.
TEST_F(TutorialSteps, AStepOnACellOfALongListLiesOverTheCell) {
    for (const int type : {POINTER, ARROW_AND_TIP}) {
        game.tap("package");
        const std::string chosen = game.textOf("m_TxtItemName");
        GuideStep step = pointerAt("grid,item_1");
        step.type = type;
        play({step, {.type = DELAY, .delay = 1}});
        const Node* frame = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
        const Rect cell = game.find("m_SbPackageList.grid.item_1")->worldBox();
        EXPECT_LT(distance(frame->getChildByName("item_1")->worldBox().center(), cell.center()), 2) << type;
        EXPECT_TRUE(cell.contains(frame->getChildByName("guide_ring")->worldBox().center())) << type;
        game.look(type == POINTER ? "guide/copy_in_a_long_list" : "guide/hit_area_in_a_long_list");
        game.tap("item_1");
        EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2})) << type;
        EXPECT_NE(game.textOf("m_TxtItemName"), chosen) << "the tap chose the second item " << type;
        game.wait(1.5);
        game.back();
    }
}

// The map lays itself out anew at a new size, with new stage buttons: the marks find the button again and stand by
// it, and its tap still does what the stage does, once.
TEST_F(TutorialSteps, AfterAResizeMidStepTheMarksStandByTheButtonAndTheStepIsNotShownAgain) {
    for (const int type : {POINTER, ARROW_AND_TIP}) {
        game.resize({1280, 720});
        game.jump(JUMP_TYPE_STAGE, {.mode = STAGE_MODE_NORMAL, .index = 1});
        game.wait(2);  // the clouds part
        GuideStep step = pointerAt("stage,button_level_3");
        step.type = type;
        step.banner = "ui_main/common_11.png";
        step.tip_pos = MapPoint{600, 470};
        step.word = "Chọn ải thứ ba.";
        play({step, {.type = DELAY, .delay = 1}});
        const std::size_t reports = server.sent<ReportGuildStep>().size();
        const Node* frame = director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG);
        for (const Size size : {Size{2400, 1080}, Size{960, 640}}) {
            director::setWindowPixels(size);
            game.wait(0.1);
            const Rect button = game.find("button_level_3")->worldBox();
            EXPECT_TRUE(button.contains(frame->getChildByName("guide_ring")->worldBox().center())) << size.width;
            EXPECT_LT(distance(frame->getChildByName("button_level_3")->worldBox().center(), button.center()), 2)
                << size.width;
            EXPECT_FALSE(frame->findDescendant("guide_tip")->worldBox().inset(2).intersects(button)) << size.width;
            game.look(type == POINTER ? "guide/copy_after_a_resize" : "guide/hit_area_after_a_resize");
        }
        EXPECT_EQ(server.sent<ReportGuildStep>().size(), reports);
        game.tap("button_level_3");
        EXPECT_EQ(guideManager().getGuide(), (GuidePosition{1, 2}));
        EXPECT_TRUE(game.sees("button_fight_ready"));
        game.wait(1.5);
    }
}

// The map opens while a status plays: its black-market notice and its jade seal wait for the status to end, and the
// jade seal for the notice too, so that no prompt opens under the frame or under another prompt.
TEST_F(TutorialSteps, TheMapsPromptsWaitForTheTutorialAndTheJadeSealForTheBlackMarket) {
    play({touchTip()});
    BlackMarketModel().setIsGoToBlackMarketLayer(true);
    qxdata::Base().setNeedShowJiushi(true);
    game.jump(JUMP_TYPE_STAGE, {.mode = STAGE_MODE_NORMAL, .index = 1});
    game.wait(3);  // the clouds part, and would bring the jade seal
    EXPECT_FALSE(game.sees("btn_go"));
    EXPECT_FALSE(game.sees("node_icon"));
    game.tap("cover");
    game.wait(1);
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_TRUE(game.canTap("btn_go"));
    EXPECT_FALSE(game.sees("node_icon"));
    EXPECT_TRUE(qxdata::Base().getNeedShowJiushi());

    game.tap("btn_go");  // to the black market by way of the city; the next map brings the jade seal
    game.jump(JUMP_TYPE_STAGE, {.mode = STAGE_MODE_NORMAL, .index = 1});
    game.wait(3);
    EXPECT_TRUE(game.canTap("btn_ok"));
    EXPECT_FALSE(qxdata::Base().getNeedShowJiushi());
}

}  // namespace

namespace {

class TutorialButtonLookup : public SceneTest {
protected:
    Node& add(Node& parent, Node* child, std::string name) {
        child->setName(std::move(name));
        parent.addChild(child);
        return *child;
    }
};

// A step names its widget by the widget's own name and its direct parent's, and takes the first such node in the tree,
// each before its children, shown or not: a screen's layout names the parent of every widget that a step points at.
TEST_F(TutorialButtonLookup, TakesTheFirstWidgetOfItsNameUnderAParentOfItsNameShownOrNot) {
    Node& lower = add(*scene, make<Widget>(), "lower");
    Node& hidden = add(add(lower, make<Widget>(), "right_down"), make<Button>(), "stage");
    hidden.setVisible(false);
    Node& upper = add(*scene, make<Widget>(), "upper");
    add(add(upper, make<Widget>(), "right_down"), make<Button>(), "stage");
    Node& unnamed = add(add(upper, make<Widget>(), "panel"), make<Widget>(), "");
    Node& item = add(unnamed, make<Button>(), "item_1");
    add(unnamed, make<Node>(), "plain");

    const std::pair<std::string_view, const Node*> cases[] = {
        {"right_down,stage", &hidden},  // the first in the tree, though hidden
        {",item_1", &item},             // under a parent without a name
        {"panel,item_1", nullptr},      // its parent's parent does not name it
        {"upper,stage", nullptr},
        {",plain", nullptr},  // not a widget
    };
    for (const auto& [name, found] : cases) EXPECT_EQ(GuideManager::findButton(*scene, name), found) << name;
}

}  // namespace
