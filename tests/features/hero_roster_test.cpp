/*
 * Drives the hero roster through the screen as a player would, then compares what is shown with
 * the client's tables under qxdata and with the row that the local server has saved. The fixture
 * stocks the account, logs in and jumps to the roster, so a test body begins with the list open.
 * Cards are reached by widget names built from the card id, and routes::hero opens the screens
 * that a test does not walk to. The layout tests measure world boxes at several window sizes
 * instead of comparing fixed positions.
 */
#include "protocol/hero_roster.h"

#include <set>

#include "base/item_type.h"
#include "engine/director.h"
#include "engine/readable.h"
#include "features/hero/roster/general_view.h"
#include "localserver/heroes.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/jump_ids.h"
#include "routes/hero.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "tables/heroes.h"
#include "tables/stages.h"

namespace {

using testing::SizeIs;

// These ids are repeated inside widget names such as hero_28_gray, hero_12 and hero_62_gray, so
// changing one here means changing the names in the tests too.
constexpr int RECRUITABLE = 28, GUAN_YU = 12, WISHED_FOR = 62;

class HeroRoster : public GameTest {
protected:
    HeroRoster() {
        // The stock is laid in before the login. The loop takes the restore kinds from
        // RESTORE_COLOR to RESTORE_EQUIPMENT, both included, and grants the cost of one use of
        // each, so a kind without a table row would break the setup.
        server.edit([](localserver::Session& s) {
            for (int kind = RESTORE_COLOR; kind <= RESTORE_EQUIPMENT; ++kind) s.grant(get_card_restore(kind)->cost);
        });
        game.login();
        game.jump(JUMP_TYPE_PARTNER);
        game.wait(2);
    }

    // Reads the server's row, to be held against the client's. The namespace is needed because
    // plain HeroRoster means the fixture in here.
    HeroRow saved(int cardId) { return server.data<localserver::HeroRoster>().heroes.at(cardId); }
};

TEST_F(HeroRoster, AGlowingCardIsRecruitedAndPresented) {
    game.look("hero_list");
    EXPECT_TRUE(game.shows("Toàn thểCông")) << "the kind and the attribute written together";
    // Taken before the tap on the card, as the label read at the end must show more than this.
    const int score = qxdata::Heros().getMyTalentScore();
    game.tap("hero_28_gray");
    game.wait(5);
    game.tap("Button_6");
    // The recruited card loses the _gray ending of its name, so this lookup also tells that the
    // list was redrawn.
    EXPECT_TRUE(game.canTap("hero_28"));
    EXPECT_EQ(qxdata::Heros().getHero(RECRUITABLE)->getSoul(), saved(RECRUITABLE).m_iHeroSoul);
    // The client counts skills from 1 and the saved array from 0, so skill 1 is compared with
    // element 0.
    EXPECT_EQ(qxdata::Heros().getHero(RECRUITABLE)->getBasicSkillLevel(1), saved(RECRUITABLE).m_iCardSkillLevel[0]);
    EXPECT_GT(std::stoi(game.textOf("score")), score);
}

TEST_F(HeroRoster, ACardsPulsingBadgeLeavesItsLevelInView) {
    constexpr double LARGEST_PULSE = 0.9;
    int badged = 0;
    for (const GeneralView* card : game.findAll<GeneralView>()) {
        const Widget* badge = card->at("circle");
        if (!badge->isVisible()) continue;
        ++badged;
        const Rect seen = badge->worldBox();
        // The badge may be caught at any point of its pulse, so its box is grown to the largest
        // one before the comparison. A badge 36 wide at scale 0.8 would reach 40.5 at 0.9, which
        // adds 2.25 on each side; the negative inset widens the box by that much.
        const double grown = seen.width * (LARGEST_PULSE / badge->getScale() - 1) / 2;
        EXPECT_FALSE(seen.inset(-grown).intersects(card->at("level")->worldBox()))
            << card->textAt("level")->getString();
    }
    // Without a visible badge the loop would check nothing and still pass.
    EXPECT_GT(badged, 0);
}

TEST_F(HeroRoster, TheFilterIsKeptOverAVisitToTheGrowthScreen) {
    game.tap("Button6");
    game.wait(1);
    // Counted with the filter on. The same count must come back after the visit, and the last
    // check proves that the filter had left some heroes out.
    const std::size_t cards = game.findAll<GeneralView>().size();
    game.tap("hero_12");
    EXPECT_EQ(routes::hero::getCardID(), GUAN_YU);
    game.back();
    game.wait(1);
    EXPECT_FALSE(routes::hero::getCardID());
    EXPECT_THAT(game.findAll<GeneralView>(), SizeIs(cards));
    EXPECT_LT(cards, qxdata::Heros().getAllID().size());
}

TEST_F(HeroRoster, AWideWindowGivesTheGridMoreColumnsAtOnceWithTheTalentPanelBesideIt) {
    // Counts columns as the distinct middles of the cards, cut to whole units, so cards of one
    // column must share that whole number. Each call also checks that the cards stay inside the
    // frame and the frame stays left of the talent panel.
    const auto columns = [this] {
        const Rect frame = game.find<Node>("grid_frame")->worldBox();
        std::set<int> lefts;
        for (const GeneralView* card : game.findAll<GeneralView>()) {
            const Vec2 middle = card->worldBox().center();
            EXPECT_TRUE(middle.x > frame.x && middle.x < frame.right()) << "a card stands outside the grid's frame";
            lefts.insert(static_cast<int>(middle.x));
        }
        EXPECT_LE(frame.right(), game.find<Node>("side")->worldBox().x) << "the talent panel stands beside the grid";
        return lefts.size();
    };
    EXPECT_EQ(columns(), 4);
    const std::size_t cards = game.findAll<GeneralView>().size();
    game.resize({2400, 1080});
    // Compared before any wait, since cards added one by one would have caught up by the end of
    // it.
    EXPECT_EQ(game.findAll<GeneralView>().size(), cards) << "the cards stand whole at once, not one a tick";
    game.wait(1);
    EXPECT_EQ(columns(), 6);
    const Rect grid = game.find<Node>("grid_frame")->worldBox(), side = game.find<Node>("side")->worldBox();
    // The left margin plus the panel's right edge equals the window's width when both margins are
    // alike: with 300 free on either side of 1400, 300 + 1100 = 1400.
    EXPECT_NEAR(grid.x + side.right(), director::visibleSize().width, 40) << "the two stand in the middle";
    game.resize({960, 640});
    game.wait(1);
    EXPECT_EQ(columns(), 4);
}

// A long name and its "+N" stand on one line, as the short ones do, at every size. Every name keeps the list's size;
// only one too long for its band is drawn narrower, within it.
TEST_F(HeroRoster, EveryCardsNameReadsOnOneLineAtTheListsSize) {
    constexpr double LISTS_SIZE = 17, BAND = 128;
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        game.wait(1);
        std::set<double> heights;
        std::set<std::string> narrowed;
        int fullWidth = 0;
        for (const GeneralView* card : game.findAll<GeneralView>()) {
            const Text& name = *card->textAt("name");
            const double width = name.getContentSize().width;
            heights.insert(name.getTextSize().height);
            EXPECT_EQ(name.getFittedSize(), LISTS_SIZE) << name.getString();
            // The drawn width is the content width times the horizontal scale: a name 160 wide
            // fits the band of 128 at 0.8. The half unit allows for rounding.
            EXPECT_LE(width * name.getScaleX(), BAND + 0.5) << name.getString();
            if (name.getScaleX() < 1) {
                EXPECT_GT(width, BAND) << name.getString() << " is narrowed though it fits";
                narrowed.insert(name.getString());
            } else {
                ++fullWidth;
            }
        }
        EXPECT_THAT(narrowed, testing::Contains("Tôn Thượng Hương+1"));
        EXPECT_GT(fullWidth, 10) << "the short names keep their width";
        // A name that wrapped would be taller than the others and add a second height.
        EXPECT_THAT(heights, SizeIs(1)) << window.width << "x" << window.height;
    }
}

TEST_F(HeroRoster, AClaimedScoreBoxMovesToTheEnd) {
    game.tap("scorebox");
    game.look("score_boxes");
    for (int claim = 0; claim < 2; ++claim) {
        game.tap("getreward");
        game.tap("m_BtnSure");
    }
    // Both claims tap the same button name. The second request must name box 2, which shows that
    // box 1 had given up its place after the first claim.
    EXPECT_EQ(server.sent<GetTalentAward>().at(1).box, 2);
    EXPECT_EQ(qxdata::Base().getTalentScoreBoxStatusByIndex(2), 1);
}

TEST_F(HeroRoster, AGreyCardLeadsToItsDetailsAndOnToItsSouls) {
    game.scrollTo("hero_62_gray");
    game.tap("hero_62_gray");
    game.look("hero_detail");
    game.tap("Button_2");
    routes::hero::openFairHeroDetail(WISHED_FOR);
    game.look("hero_detail_fair");
    game.tap("Button_2");

    // The hero is taken from the stage's own row, so the list of soul sources has to name that
    // stage.
    routes::hero::openHeroDetail(level_xml_data(10001)->card_soul_id);
    game.tap("Button_3");
    game.look("soul_sources");
    EXPECT_FALSE(game.sees("Button_3_1"));
    EXPECT_TRUE(game.shows(level_xml_data(10001)->level_name));
}

// What each restore gave back rises between the strip that lists it and "Xác nhận", clear of both from the moment each
// line pops in (they popped in across the strip's lower edge and onto the button).
TEST_F(HeroRoster, EveryRestoreResetsItsGrowthAndRefundsIt) {
    game.tap("hero_12");
    routes::hero::openRecycle(GUAN_YU);
    game.look("hero_restore");
    for (const char* button : {"m_BtnColor", "m_BtnLevel", "m_BtnSkill", "m_BtnEquip"}) {
        SCOPED_TRACE(button);
        game.tap(button);
        // With no settling time after the tap, the loop below sees the gains from their first
        // frame.
        game.settleSeconds = 0;
        game.tap("Button_3");
        int lines = 0;
        // Steps through 12 seconds at 60 frames a second; frames before the strip appears are
        // skipped.
        for (int frame = 0; frame < 12 * 60; ++frame, game.wait(1.0 / 60)) {
            if (!game.sees("recycle_strip")) continue;
            const Rect strip = game.find("recycle_strip")->worldBox(), sure = game.find("m_BtnSure")->worldBox();
            for (const helper::ColorText* line : gainLines()) {
                if (line->getParent()->getOpacity() == 0) continue;
                // Counts sightings, not lines: one line in view for 30 frames adds 30. It is
                // enough to tell that something was measured.
                ++lines;
                const Rect drawn = line->getParent()->getChildByName(noticeGroundName)->worldBox();
                EXPECT_FALSE(drawn.intersects(strip)) << frame << ": " << line->getString();
                EXPECT_FALSE(drawn.intersects(sure)) << frame << ": " << line->getString();
                EXPECT_NEAR(drawn.center().x, strip.center().x, 6) << frame << ": " << line->getString() << " centred";
            }
        }
        game.settleSeconds = 0.5;
        EXPECT_GT(lines, 0) << "the gains were shown";
        game.look("hero_restored");
        game.tap("m_BtnSure");
    }
    // A fifth try, on a level already reset, must be turned down in words and send nothing, so the
    // count of requests stays at four.
    game.tap("m_BtnLevel");
    EXPECT_TRUE(game.shows("CấpĐã là trạng thái khởi đầu, không thể khôi phục")) << "the kind's name, then the words";
    EXPECT_THAT(server.sent<RestoreHeroCard>(), SizeIs(4));
    const HeroInfo& hero = *qxdata::Heros().getHero(GUAN_YU);
    EXPECT_TRUE(hero.IsInitialStateColor() && hero.IsInitialStateLevel() && hero.IsInitialStateSkill() &&
                hero.IsInitialStateEquip());
    // Colour, level and first equipment level are each back at 1, hence 3.
    EXPECT_EQ(saved(GUAN_YU).m_iColor + saved(GUAN_YU).m_iLevel + saved(GUAN_YU).m_iEquipmentLevel[0], 3);
    EXPECT_EQ(getPropNumber(ITEM_EXP_DRINK, 2000), server.count(ITEM_EXP_DRINK, 2000));
}

TEST_F(HeroRoster, AColourRestoreTakesBackTheColoursTalentBonus) {
    // Adds up flat and percent bonuses over 3 types and 6 codes. The mixed sum means nothing by
    // itself and serves only to show that the total fell.
    const auto bonuses = [] {
        double sum = 0;
        for (int type = 1; type <= 3; ++type) {
            for (int code = 1; code <= 6; ++code)
                sum += TalentBuffConfig::getTalentBuffAddition(type, code) +
                       TalentBuffConfig::getTalentBuffPercentAddition(type, code);
        }
        return sum;
    };
    const double before = bonuses();
    routes::hero::openRecycle(GUAN_YU);
    game.tap("m_BtnColor");
    game.tap("Button_3");
    EXPECT_LT(bonuses(), before);
}

TEST_F(HeroRoster, TheStrengthenMenuFansOutAndClosesOnItsCover) {
    game.back();
    routes::hero::openStrengthenMenu();
    game.wait(0.5);
    game.look("strengthen_menu");
    EXPECT_TRUE(game.canTap("btn_pet"));
    // The point must lie on the cover and clear of the menu's buttons, or the tap would not close
    // the menu.
    game.tapAt({480, 400});
    EXPECT_FALSE(game.sees("btn_pet"));
}

}  // namespace
