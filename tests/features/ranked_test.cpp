/*
 * Follows a ranked match from its screen through the search, the reveal of the rival, the battle
 * and the result, and also covers the rewards, the shop and the messages that update a player's
 * standing. A tap on start runs a show in which rivals pass by; only when it ends does the match
 * request leave, and the reply brings in the real opponent. A cancel before that sends nothing.
 * Many tests therefore step the clock until the request has been sent, with LONGEST_SHOW as their
 * limit. The helpers compare boxes in world coordinates, so that figures, words and buttons can be
 * held against each other at various window sizes.
 */
#include "protocol/ranked.h"
#include <fmt/format.h>
#include "base/bitmap.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "features/ranked/ranked_views.h"
#include "features/ranked/rankpick_award_layer.h"
#include "features/ranked/rankpick_layer.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/modes/pvp.h"
#include "protocol/jump_ids.h"
#include "routes/ranked.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "tables/matches.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// This comes to 6.4 seconds. Once that time has passed after a tap on start, the match request
// must have left, unless the search was cancelled.
constexpr double LONGEST_SHOW = 0.4 + 1.2 * 5;

// The veteran stands at 95 points (grade 4, 7 wins of 12), has fought twice today, claimed grade 2's reward and
// bought shop row 1 once and row 3 twice.
class Ranked : public GameTest {
protected:
    Ranked() {
        game.login();
        game.jump(JUMP_TYPE_MATCHPVP);
        // The requests made by the login and by opening the screen are dropped, so the counts in
        // the tests begin here.
        server.forgetRequests();
    }
};

TEST_F(Ranked, TheScreenShowsTheGradeTheRecordAndTheDayLeft) {
    game.look("ranked_match");
    EXPECT_EQ(game.textOf("panel_own.text_name"),
              "Lv." + std::to_string(qxdata::Base().getLevel()) + "  " + qxdata::Base().getNick());
    // Seven wins of twelve are 58.3 percent, rounded to one decimal.
    EXPECT_EQ(game.textOf("panel_own.text_record"), "12Chiến 7Thắng(58.3%)");
    EXPECT_EQ(game.textOf("panel_own.text_grade"), qxdata::MatchPVP().ShowStrGrade(4));
    EXPECT_EQ(game.textOf("left_up.bar"), "95/120");
    // Two matches fought today leave three to go, and the done mark stays hidden until none is
    // left.
    EXPECT_EQ(game.textOf("text_remain"), "3Trận");
    const std::vector<Node*>& daily = game.find<ListView>("daily_rewards")->getItems();
    ASSERT_EQ(daily.size(), 2U);  // half-size icons, 76 apart
    EXPECT_DOUBLE_EQ(daily[1]->getPosition().x - daily[0]->getPosition().x, 76);
    EXPECT_EQ(game.textOf("panel_enemy.text_name"), "???");
    EXPECT_FALSE(game.sees("text_task_done"));
    EXPECT_TRUE(qxdata::Base().checkSystemVisited("matchpvp"));
}

TEST_F(Ranked, ThePlayersNameStandsBelowTheGradePanelAtEverySize) {
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        // A short wait gives the layout time to follow the new size before it is measured.
        game.wait(0.1);
        const Rect grade = game.find<Node>("grade_frame")->worldBox();
        for (const char* line : {"panel_own.text_name", "panel_own.text_server"}) {
            EXPECT_FALSE(game.find<Node>(line)->worldBox().intersects(grade)) << line << " at " << size.width;
        }
    }
}

// Names that shrank to fit their buttons would stand at as many sizes as they have lengths.
TEST_F(Ranked, TheMenuButtonsWriteTheirNamesAtOneSize) {
    std::vector<double> sizes;
    for (const char* name : {"btn_team", "btn_rank", "btn_shop", "btn_rule", "btn_report"}) {
        const auto* button = game.find<Node>(name);
        const std::string picture = button->shownPictures().at(0);
        // The names are part of the button pictures. The height on screen divided by the picture's
        // own gives the scale, and pixelsPerPoint turns that into real pixels, so the sizes
        // compared are those of the letters as drawn.
        const double scale = button->worldBox().height / art::describe(picture).height;
        const auto words = art::wordsSize(picture, static_cast<float>(scale * director::pixelsPerPoint()));
        // wordsSize may come back empty for a picture without words, so this must hold before the
        // value is taken out below.
        ASSERT_TRUE(words) << name << " writes no name";
        sizes.push_back(*words);
    }
    // The largest may be at most five percent above the smallest: with a smallest size of 20, a
    // name over 21 fails.
    EXPECT_LE(std::ranges::max(sizes), 1.05 * std::ranges::min(sizes)) << testing::PrintToString(sizes);
}

// The players' lines, as far as their letters reach, the grade panel and the buttons at the top.
std::vector<std::pair<std::string, Rect>> wordsAndControlsAbove(Driver& game) {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const char* side : {"panel_own", "panel_enemy"}) {
        // The box of the letters is used here and not that of the node, so empty space in a text
        // node does not count as a collision.
        for (const Text* line : sideTexts(*game.find<Widget>(side)))
            boxes.emplace_back(line->getString(), line->toWorld().apply(line->inkBox()));
    }
    boxes.emplace_back("the grade panel", game.find<Node>("grade_frame")->worldBox());
    for (const char* button : {"btn_team", "btn_rank", "btn_shop", "btn_rule", "btn_report"})
        boxes.emplace_back(button, game.find<Node>(button)->worldBox());
    return boxes;
}

// Every shown figure of the line-ups stands whole in the window, apart from every other figure, from the VS mark and
// from the words and controls above them.
void expectLineUpsApart(Driver& game, const std::string& moment) {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const char* line : {"own_team", "random_team", "enemy_team"}) {
        for (const Node* child : game.find<Node>(line)->children()) {
            const auto* figure = dynamic_cast<const Figure*>(child);
            // Children that are not figures, and figures that are hidden, are left out.
            if (figure && figure->isShown())
                boxes.emplace_back(line + (" " + figure->figureName()), figure->toWorld().apply(figure->drawnBox()));
        }
    }
    // Without a least number of figures the loops below could pass with nothing to compare. A
    // failure here leaves only this helper, and the calling test goes on.
    ASSERT_GE(boxes.size(), 8U) << moment;
    // The count is taken before the VS mark is added, so the first loop holds only figures against
    // the words above. The mark takes part in the second loop, which checks the window's edge and
    // each pair once.
    const std::size_t figures = boxes.size();
    const Node* vs = game.find<Node>("center.vs");
    if (vs->isShown()) boxes.emplace_back("the VS mark", vs->worldBox());
    const Rect window = director::visibleRect();
    for (std::size_t i = 0; i < figures; ++i) {
        for (const auto& [name, box] : wordsAndControlsAbove(game)) {
            EXPECT_FALSE(boxes[i].second.intersects(box)) << moment << ": " << boxes[i].first << " meets " << name;
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(window.contains(boxes[i].second)) << moment << ": " << boxes[i].first << " cut by the window";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                << moment << ": " << boxes[i].first << " meets " << boxes[j].first;
        }
    }
}

// The shapes run from 4:3 through 3:2 and 16:9 to a wide 20:9. No two share a width, which matters
// because the scales further down are kept by width.
const std::array LINE_UP_SIZES{Size{960, 640}, Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}};

TEST_F(Ranked, TheLineUpsStandApartAndWholeAtEveryWindowShape) {
    for (const Size size : LINE_UP_SIZES) {
        game.resize(size);
        game.wait(0.1);
        game.tap("btn_start");
        const Node* rivals = game.find<Node>("center.panel_enemy");
        int atRest = 0;
        for (double seconds = 0; seconds < 1.6; seconds += 0.05) {
            game.wait(0.05);
            // Only the moments when the rivals stand at full opacity are judged, as overlaps
            // during a slide or a fade are allowed.
            if (rivals->getOpacity() < 255 || !game.sees("random_team")) continue;
            ++atRest;
            expectLineUpsApart(game, fmt::format("a pass at {}x{}, {:.2f} s", size.width, size.height, seconds));
        }
        // At steps of 0.05 s, more than five moments are about a third of a second at rest. With
        // fewer, the loop might have skipped nearly everything and passed unseen.
        EXPECT_GT(atRest, 5) << "moments of a pass at rest, at " << size.width << "x" << size.height;
        // The search is called off before its request leaves, so the next size begins with a new
        // show.
        game.tap("btn_cancel");
    }
    // At 2400x1080 the opponent's lines, longer than the player's, leave his side less room than the show did: the
    // player's side eases to its new size, never by more than a third of the change in a frame.
    game.resize({2400, 1080});
    game.wait(0.1);
    game.tap("btn_start");
    // The request marks the end of the show, so the scale read after this loop is the last one
    // before the opponent's lines arrive.
    for (double waited = 0; server.sent<FightMatchPvp>().empty() && waited < LONGEST_SHOW; waited += 0.1)
        game.wait(0.1);
    const Node* ownTeam = game.find<Node>("own_team");
    const double before = ownTeam->getScaleX();
    double largestStep = 0;
    // The steps are one frame of 60 a second, so each difference is the change made in one frame.
    for (double last = before, waited = 0; waited < 1.4; waited += 1.0 / 60) {
        game.wait(1.0 / 60);
        largestStep = std::max(largestStep, std::abs(ownTeam->getScaleX() - last));
        last = ownTeam->getScaleX();
    }
    // The side must really shrink, as the limit below would otherwise be no more than zero and
    // test nothing.
    EXPECT_LT(ownTeam->getScaleX(), before) << "the opponent's lines leave the side as much room as the show's";
    // If the scale went from 0.9 to 0.6, no single frame could move it by more than 0.1.
    EXPECT_LE(largestStep, std::abs(before - ownTeam->getScaleX()) / 3);
    std::map<int, double> scales;
    for (const Size size : LINE_UP_SIZES) {
        game.resize(size);
        game.wait(0.05);
        expectLineUpsApart(game, fmt::format("the reveal at {}x{}", size.width, size.height));
        scales[size.width] = game.find<Node>("own_team")->getScaleX();
        // Both sides are drawn at one scale, so the side with more room does not get the larger
        // figures.
        EXPECT_DOUBLE_EQ(game.find<Node>("enemy_team")->getScaleX(), scales[size.width]);
    }
    // A wide window has room beside the players' lines for the back row of figures drawn larger.
    EXPECT_GT(scales[2400], scales[960] + 0.15) << testing::PrintToString(scales);
    game.look("ranked_reveal_resized");
}

// Where both panels stand once they have come to rest, in the window's points.
std::array<Vec2, 2> panelsAtRest(const Driver& game) {
    // The origin is the lower left corner in world coordinates, which makes places comparable
    // whatever node the panels hang from.
    const auto place = [&game](const char* panel) { return game.find<Node>(panel)->worldBox().origin(); };
    return {place("center.panel_own"), place("center.panel_enemy")};
}

void expectAt(const std::array<Vec2, 2>& places, const std::array<Vec2, 2>& rest, const std::string& moment) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Half a point of difference is allowed, enough for rounding but not for a panel stopped
        // on its way.
        EXPECT_NEAR(places[i].x, rest[i].x, 0.5) << moment << ", panel " << i;
        EXPECT_NEAR(places[i].y, rest[i].y, 0.5) << moment << ", panel " << i;
    }
}

// A window resized while a panel slides in, or while the rivals pass, leaves both panels at their new resting places:
// where the show holds the rivals still, and where a cancel puts them back.
TEST_F(Ranked, APanelOnItsWayWhenTheWindowChangesComesToItsNewPlace) {
    constexpr Size narrow{960, 640}, wide{2400, 1080};
    game.resize(wide);
    game.jump(JUMP_TYPE_MATCHPVP);
    game.wait(1);
    // These places come from a screen opened at the wide size and left alone until its slide was
    // over. Every case below has to end at the same ones.
    const std::array<Vec2, 2> rest = panelsAtRest(game);
    const struct {
        const char* moment;
        bool inShow;
        double into;
    } cases[] = {{"the slide-in", false, 0.1},
                 {"the slide-in", false, 0.3},
                 {"a pass's way in", true, 0.5},
                 {"a pass's hold", true, 0.9},
                 {"a pass's way out", true, 1.5}};
    for (const auto& [part, inShow, into] : cases) {
        const std::string moment = fmt::format("resized {:.1f} s into {}", into, part);
        game.resize(narrow);
        game.jump(JUMP_TYPE_MATCHPVP);
        if (inShow) {
            // The slide-in must be over before the show starts, so that the seconds of the case
            // count from the tap on start.
            game.wait(1);
            game.tap("btn_start");
        }
        game.wait(into);
        game.resize(wide);
        // The cases of the slide-in are checked at rest first and start their show only then, so
        // from here on every case has a show running.
        if (!inShow) {
            game.wait(1);
            expectAt(panelsAtRest(game), rest, moment);
            game.tap("btn_start");
        }
        const Node* rivals = game.find<Node>("center.panel_enemy");
        // The rivals hold still when they are fully opaque and no more than one action is left on
        // their panel. The limit of 1.2 s keeps a panel that does not settle from stalling the
        // test.
        for (double waited = 0; waited < 1.2 && (rivals->getOpacity() < 255 || rivals->getNumberOfRunningActions() > 1);
             waited += 0.05)
            game.wait(0.05);
        expectAt(panelsAtRest(game), rest, moment + ", as the rivals hold");
        game.tap("btn_cancel");
        expectAt(panelsAtRest(game), rest, moment + ", cancelled");
    }
}

TEST_F(Ranked, ACancelledShowSendsNothingAndAWonMatchRaisesTheScore) {
    game.tap("btn_start");
    game.wait(1);
    EXPECT_EQ(game.textOf("btn_cancel.text_count"), "2");
    EXPECT_FALSE(game.canTap("Button_27"));  // the cover holds the back button
    game.tap("btn_cancel");
    // The wait is as long as a full show, so a search that was only hidden and not stopped would
    // still send its request and be caught.
    game.wait(LONGEST_SHOW);
    EXPECT_THAT(server.sent<FightMatchPvp>(), IsEmpty());
    EXPECT_TRUE(game.canTap("btn_start"));
    EXPECT_TRUE(game.canTap("Button_27"));

    // The outcome is fixed before the match begins, so the score below does not depend on how the
    // battle goes.
    desktopBattle().forcedWin = true;
    game.tap("btn_start");
    EXPECT_EQ(game.textOf("btn_cancel.text_count"), "1") << "a new search counts from 1";
    game.wait(LONGEST_SHOW);
    EXPECT_THAT(server.sent<FightMatchPvp>(), SizeIs(1));
    EXPECT_NE(game.textOf("panel_enemy.text_name"), "???");
    game.wait(1.2);
    game.look("ranked_reveal");
    // The time covers the rest of the reveal and the longest battle, after which the result must
    // have been reported exactly once.
    game.wait(3 + LONGEST_BATTLE);
    EXPECT_THAT(server.sent<RankedResult>(), SizeIs(1));
    // The win adds 10 to the 95 points the veteran had. With it the record becomes 8 of 13, which
    // is 61.5 percent.
    EXPECT_EQ(qxdata::MatchPVP().getMatchScore(), 105);
    EXPECT_EQ(qxdata::MatchPVP().getAddScore(), 10);
    game.look("ranked_victory");
    game.tap("button_exit");
    game.wait(1);
    EXPECT_TRUE(game.canTap("btn_start"));
    EXPECT_EQ(game.textOf("panel_own.text_record"), "13Chiến 8Thắng(61.5%)");
}

TEST_F(Ranked, ALostMatchInTheFirstLeagueKeepsTheScoreAndCountsTheLoss) {
    desktopBattle().forcedWin = false;
    game.tap("btn_start");
    // One wait covers the show, the reveal and the longest battle, as nothing in between needs a
    // tap.
    game.wait(LONGEST_SHOW + 4 + LONGEST_BATTLE);
    EXPECT_THAT(server.sent<RankedResult>(), SizeIs(1));
    game.look("ranked_defeat");
    EXPECT_TRUE(game.sees("no_loss"));
    // The points stay as they were, but the match still counts: the record falls to 7 of 13, or
    // 53.8 percent, and the matches left today go from three to two.
    EXPECT_EQ(qxdata::MatchPVP().getMatchScore(), 95);
    game.tap("button_exit");
    game.wait(1);
    EXPECT_TRUE(game.canTap("btn_start"));
    EXPECT_EQ(game.textOf("panel_own.text_record"), "13Chiến 7Thắng(53.8%)");
    EXPECT_EQ(game.textOf("text_remain"), "2Trận");
}

TEST_F(Ranked, ARefusedMatchReturnsToTheStartAndLiftsTheCover) {
    server.refuseNext(FIGHT_MATCH_PVP, CONDITION_NOT_MET);
    game.tap("btn_start");
    game.wait(LONGEST_SHOW);
    // The dialog of the refusal is closed first. Without a way back from here the cover would keep
    // the player from the start and the back button.
    game.tap("Button_3");
    EXPECT_TRUE(game.canTap("btn_start"));
    EXPECT_FALSE(game.sees("btn_cancel"));
    EXPECT_TRUE(game.canTap("Button_27"));
}

// Each pass, and the found rival's entry, slides the rivals' panel in from beyond its place, at first partly outside
// the window: the audit judges it where it comes to rest, and fails a panel left standing off its place.
TEST_F(Ranked, TheRivalsPanelIsJudgedWhereItsSlideBringsIt) {
    Node* rivals = game.find<Node>("center.panel_enemy");
    // The resting place is read before any show moves the panel.
    const Vec2 rest = rivals->getPosition();
    // The panel comes in from the right, so a slide has begun once its x is greater than at rest.
    // Steps of a hundredth of a second catch it near its start, and the result is false if none
    // came within the limit.
    const auto slideBegun = [&] {
        for (double waited = 0; rivals->getPositionX() <= rest.x && waited < LONGEST_SHOW; waited += 0.01)
            game.wait(0.01);
        return rivals->getPositionX() > rest.x;
    };
    game.tap("btn_start");
    ASSERT_TRUE(slideBegun()) << "a pass's way in";
    game.look("ranked_pass_on_its_way");
    // Once the request has gone, the passes are over, so the next slide to begin is that of the
    // rival found.
    for (double waited = 0; server.sent<FightMatchPvp>().empty() && waited < LONGEST_SHOW; waited += 0.05)
        game.wait(0.05);
    ASSERT_TRUE(slideBegun()) << "the found rival's way in";
    game.look("ranked_found_on_its_way");
    // The slide is stopped and the panel left visible at the offset. The audit must complain now,
    // which proves that it let the panel pass before only because a slide was carrying it home.
    rivals->stopAllActions();
    rivals->setOpacity(255);
    rivals->setPosition(rest + RankpickLayer::PASS_OFFSET);
    EXPECT_THAT(auditScene(*director::runningScene()), Contains(HasSubstr("outside the window")));
}

// A rival's figure takes the look of its clothes, the second equipment slot, not that of its weapon.
TEST_F(Ranked, TheRivalsFiguresWearTheirClothesLook) {
    OpponentHeroRow hero{.id = 13, .color = 5, .star = 5, .level = 60};
    // Every slot gets one star and then the second gets twelve, so a figure that took its look
    // from another slot would show a different one.
    hero.m_Equips.fill({.iLevel = 1, .iAscand = 1, .iStar = 1});
    hero.m_Equips[1].iStar = 12;
    server.replyNext<FightMatchPvp>({.enemy = {.uin = 7, .group_id = 2, .name = "Lữ Khách", .team = {hero}}});
    game.tap("btn_start");
    for (double waited = 0; server.sent<FightMatchPvp>().empty() && waited < LONGEST_SHOW; waited += 0.05)
        game.wait(0.05);
    game.wait(0.1);
    const auto* figure = dynamic_cast<const Figure*>(game.find<Node>("enemy_team")->children().at(0));
    ASSERT_NE(figure, nullptr);
    // With a single look there would be nothing to tell the slots apart.
    ASSERT_GT(figure->lookCount(), 1);
    // Twelve stars call for the fourth look, but a figure that has fewer shows its last: with
    // three looks it wears the third.
    EXPECT_EQ(figure->getLook(), std::min(4, figure->lookCount()));
}

// The last pass has gone its way when the request leaves, so the rivals' side stands empty while the reply is awaited:
// on a wide window that moment, and the spinner that follows it, are judged as the waiting screen they are.
TEST_F(Ranked, TheWaitForTheRivalIsAcceptedOnAWideWindow) {
    game.resize({2400, 1080});
    game.wait(0.1);
    server.holdReplies(FIGHT_MATCH_PVP);
    game.tap("btn_start");
    // The small steps stop close to the moment the request leaves, before the spinner appears. A
    // step of 1/64 has an exact binary value, so the sum does not drift.
    for (double waited = 0; server.sent<FightMatchPvp>().empty() && waited < LONGEST_SHOW; waited += 1.0 / 64)
        game.wait(1.0 / 64);
    ASSERT_THAT(server.sent<FightMatchPvp>(), SizeIs(1));
    EXPECT_EQ(game.find<Node>("center.panel_enemy")->getOpacity(), 0) << "the last pass has faded out";
    game.look("ranked_waiting");
    // The reply is still held, and this is long enough for the spinner to come up for the second
    // look.
    game.wait(1.5);
    game.look("ranked_waiting_with_spinner");
    server.release();
    game.wait(1);
    EXPECT_TRUE(game.sees("enemy_team"));
}

using RankedPool = WithTables;

TEST_F(RankedPool, TakesTheShownHeroesOfTheRangeEvenWhenThereAreFewerThanWanted) {
    std::vector<int> shown;
    for (int id = 10; id <= 14; ++id) {
        if (const auto card = card_xml_data(id); card && card->is_show) shown.push_back(id);
    }
    // Fifteen are wanted from five ids, so the draw must give each shown hero once and stop there.
    std::vector<int> drawn = drawShownHeroes(10, 14, 15);
    // The order of a draw is not fixed, so it is sorted before the comparison. A hero drawn twice
    // would make the lists differ.
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, shown);
    EXPECT_THAT(drawShownHeroes(10, 72, 15), SizeIs(15));
}

TEST_F(Ranked, TheRewardsListTheUnclaimedFirstAndAClaimStaysInPlace) {
    game.tap("btn_award");
    game.wait(0.5);
    game.look("ranked_rewards");
    const std::vector<int> grades = RankpickAwardLayer::listedGrades();
    ASSERT_THAT(grades, SizeIs(get_match_pvp_max_award().size()));
    // Grade 4 has been reached but not claimed, so it leads. Grade 2, already claimed, goes to the
    // end, and grade 6 is listed as not yet reached.
    EXPECT_EQ(grades.front(), 4);
    EXPECT_EQ(grades.back(), 2);  // claimed
    EXPECT_TRUE(game.sees("grade_6.text_unfinished"));
    EXPECT_FALSE(game.find<Button>("grade_2.btn_get")->isEnabled());

    const std::int64_t brands = qxdata::Currency().getBrand();
    game.tap("grade_4.btn_get");
    // The row is found under the same name right after the claim, with its button disabled. The
    // reward is in the purse, and bit 4 of the bitmap keeps the grade from being claimed again.
    EXPECT_FALSE(game.find<Button>("grade_4.btn_get")->isEnabled());
    EXPECT_GT(qxdata::Currency().getBrand(), brands);
    EXPECT_TRUE(isBitSet(qxdata::MatchPVP().getMaxBonusBitmap(), 4));
}

TEST_F(Ranked, ARisenBestGradeIsAnnouncedUntilConfirmed) {
    // The veteran's best grade was 4, so a standing with 5 as its best is a rise.
    const RankedStanding higher{.m_iMatchScore = 130, .m_iMaxLevel = 5, .m_iMaxScore = 130};
    server.push<NotifyMatchPvpInfo>({higher});
    game.wait(0.5);
    // The message only sets a flag. The announcement waits until the ranked screen is opened.
    EXPECT_TRUE(qxdata::MatchPVP().getNeedShow());
    game.jump(JUMP_TYPE_MATCHPVP);
    game.wait(1);
    game.look("ranked_grade_up");
    EXPECT_EQ(game.textOf("text_old"), qxdata::MatchPVP().ShowStrGrade(4));
    game.tap("btn_sure");
    // The confirmation clears the flag, so opening the screen again brings no second announcement.
    EXPECT_FALSE(qxdata::MatchPVP().getNeedShow());
    game.jump(JUMP_TYPE_MATCHPVP);
    EXPECT_FALSE(game.sees("btn_sure"));
}

TEST_F(Ranked, TheShopShowsEachRowsLimitsAndStopsAtTheLifetimeOne) {
    // The purse is filled on the server beforehand, so that it is the limit and not the price that
    // ends the buying.
    server.edit([](localserver::Session& s) { s.grant(ItemTriple{ITEM_BRAND, 1007, 5000}); });
    game.tap("btn_shop");
    game.look("ranked_shop");
    // Row 1 has been bought once today, which leaves two of its three.
    EXPECT_EQ(game.textOf("goods_1.text_daily"), "2/3");
    EXPECT_TRUE(game.sees("goods_3.cover.sold"));
    EXPECT_FALSE(game.sees("goods_3.daily"));
    EXPECT_TRUE(game.sees("goods_9.cover.text_cover"));
    EXPECT_EQ(game.textOf("goods_9.cover.text_cover"), qxdata::MatchPVP().ShowStrGrade(31) + "Mở");
    // Three purchases use up the row's lifetime limit. The price then gives way to a note that all
    // three are bought, and its currency icon goes.
    for (int i = 0; i < 3; ++i) {
        game.tap("goods_4.btn_frame");
        if (i == 0) game.look("ranked_shop_buy");
        game.tap("btn_buy");
        game.tap("btn_ok");
    }
    game.look("ranked_shop_lifetime_limit");
    EXPECT_EQ(game.textOf("goods_4.text_price"), "Giới hạn mua3lần (Đã mua)");
    EXPECT_FALSE(game.sees("goods_4.cost_icon"));
    game.tap("goods_4.btn_frame");
    EXPECT_TRUE(game.shows("Đã hết lượt mua"));
    // The fourth tap was answered by the client's own message, so no more than the three purchases
    // were sent.
    EXPECT_THAT(server.sent<BuyMatchStoreItem>(), SizeIs(3));
}

TEST_F(Ranked, BoughtCountsArriveAsAMapOrAsAnArray) {
    server.push(NOTIFY_MATCH_PVP_INFO, json(R"([[95, 2, 4, 7, 5, "100", [1, 2], 1, "S"]])"));
    game.wait(0.5);
    // In an array the place gives the row, counted from 1: [1, 2] means row 1 bought once and row
    // 2 twice. In a map the key names the row, and the new map replaces the old counts instead of
    // adding to them.
    EXPECT_THAT(qxdata::MatchPVP().getStoreBuyCountMap(), ElementsAre(testing::Pair(1, 1), testing::Pair(2, 2)));
    server.push(NOTIFY_MATCH_PVP_INFO, json(R"([[95, 2, 4, 7, 5, "100", {"5": 1}]])"));
    game.wait(0.5);
    EXPECT_THAT(qxdata::MatchPVP().getStoreBuyCountMap(), ElementsAre(testing::Pair(5, 1)));
    // The second message is shorter than the first. A field it leaves out falls back and does not
    // keep what the earlier message set.
    EXPECT_EQ(qxdata::MatchPVP().getGroupName(), "");
}

}  // namespace

namespace {

// A new role has no best grade before its first match.
class RankedNewcomer : public GameTest {
protected:
    RankedNewcomer() : GameTest("new") { game.login(); }
};

TEST_F(RankedNewcomer, TheRewardsHeadShowsNoBestGradeAndEveryGradeIsUnreached) {
    routes::ranked::openRankedMatch();
    game.wait(1);
    EXPECT_EQ(qxdata::MatchPVP().getMaxLevel(), 0);
    // With no matches there is nothing to divide by, and the rate must still read as 0.0 percent.
    EXPECT_EQ(game.textOf("panel_own.text_record"), "0Chiến 0Thắng(0.0%)");
    game.tap("btn_award");
    game.wait(0.5);
    game.look("ranked_rewards_newcomer");
    // A best grade of 0 has no picture to show, so the icon is hidden. The lowest row checked,
    // grade 2, carries the unfinished mark in place of its claim button.
    EXPECT_FALSE(game.sees("best_icon"));
    EXPECT_TRUE(game.sees("grade_2.text_unfinished"));
    EXPECT_FALSE(game.sees("grade_2.btn_get"));
}

}  // namespace
