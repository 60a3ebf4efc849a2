/*
 * Runs the projectiles and hero shows of the skill preview on the current scene and checks where
 * they go, how many are released and what is logged. The lower tests add a BulletLayer or
 * BulletField directly and tick or fire it by hand, so their numbers are exact. The upper ones
 * open a CardHeroAnim or a whole preview screen and let game time pass. Weak handles show when a
 * node has been destroyed, which several tests take as the sign that a flight or show has ended.
 */
#include "routes/skill_preview.h"

#include "engine/effect.h"
#include "engine/rig.h"
#include "engine/sprite.h"
#include "player/heros.h"
#include "support/player_test.h"
#include "tables/heroes.h"
#include "ui/ui_manager.h"
#include "widgets/card_hero_anim.h"

namespace {

using enum BulletUnitType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr ShowPlace PLACE{{100, 50}, 400, 50};

class SkillPreview : public PlayerTest {
protected:
    // The x after each tick, for as long as the projectile lives.
    std::vector<double> flight(std::vector<MotionUnit> units) {
        // The projectile removes itself when it ends, which empties this handle. The loop
        // therefore tests it after each update and before reading a position, so the tick that
        // ends the flight adds nothing to the path. The cap of 200 stops a projectile that would
        // never end.
        const Weak<BulletLayer> bullet = stage->add<BulletLayer>(MotionInfo{.mUnits = std::move(units)}, PLACE);
        std::vector<double> path;
        for (bullet->update(); bullet && path.size() < 200; bullet->update()) path.push_back(bullet->getPositionX());
        return path;
    }

    Node* stage = helper::UIManager::getScene();
};

TEST_F(SkillPreview, AProjectileRunsItsUnitsAndEndsAtTheFieldsEdge) {
    // Three ticks of 10 lead from 100 to 130. The projectile then stands there for one more tick
    // before it goes, hence the repeated last value.
    EXPECT_THAT(flight({{Fly, 3, 10}}), ElementsAre(110, 120, 130, 130));
    // The second unit names no speed, yet after one tick at 110 the projectile goes on by 10 a
    // tick: it keeps the speed of the unit before.
    EXPECT_THAT(flight({{Fly, 1, 10}, {Move, 3}}), ElementsAre(110, 110, 120, 130, 130));
    // The speed grows by 20 a tick, so the steps are 100 and 120. The next, of 140, would reach
    // 460, past the field's 400, and ends the flight long before its 50 ticks.
    EXPECT_THAT(flight({{Fly, 50, 100, 0, 20}}), ElementsAre(200, 320));
    EXPECT_THAT(flight({{Freefall, 0, 5, -1}}), ElementsAre(105, 110));
    const auto aimed = flight({{AimMove, 20, 1, -2}});
    EXPECT_EQ(aimed.back(), 300);
}

// A falling flame lands with the foot of its picture on the ground line, and one without a picture on its centre.
TEST_F(SkillPreview, AFallingProjectileLandsOnItsPicturesFoot) {
    const double flameHeight = Rig::load("effect/bullet_flame")->size.height;
    // With no height, both cases below would expect the same line, and the test could not tell a
    // landing on the foot from one on the centre.
    ASSERT_GT(flameHeight, 0);
    // The expected value is the height of the projectile's centre. A picture 40 high would stop at
    // 50 + 20 + 10 = 80, and a projectile without one at 60.
    for (const auto& [url, line] :
         {std::pair{"bullet_flame", PLACE.terr + flameHeight / 2 + 10}, {"", PLACE.terr + 10}}) {
        const MotionInfo info{.mOffsetY = 100, .mUnits = {{.type = Freefall, .speedX = 2, .speedY = -30, .url = url}}};
        const Weak<BulletLayer> bullet = stage->add<BulletLayer>(info, PLACE);
        std::vector<double> heights;
        for (bullet->update(); bullet && heights.size() < 50; bullet->update())
            heights.push_back(bullet->getPositionY());
        // Two heights at least, so that the first and last compared below are different ticks.
        ASSERT_GE(heights.size(), 2U) << url;
        EXPECT_DOUBLE_EQ(heights.back(), line) << url;
        EXPECT_GT(heights.front(), line) << url;  // it fell from above
    }
}

// A kind of motion or combo that the shows do not play stands still or releases nothing, and says so in the log.
TEST_F(SkillPreview, WhatAShowCannotPlayIsLogged) {
    const Weak<BulletLayer> cure = stage->add<BulletLayer>(MotionInfo{.mUnits = {{Cure, 3, 10}}}, PLACE);
    for (int tick = 0; tick < 3; ++tick) cure->update();
    EXPECT_EQ(cure->getPosition(), PLACE.hero);
    // Three ticks give three lines: the unit is reported once when it is prepared and then on each
    // of the two ticks that try to run it.
    EXPECT_THAT(logLines, ElementsAre("|BulletLayer:prepareData ERROR, NEED COMPLETE !!!! --- 7",
                                      "|BulletLayer:_updateExec ERROR NEED COMPLETE!!!!!! -- 7",
                                      "|BulletLayer:_updateExec ERROR NEED COMPLETE!!!!!! -- 7"));
    logLines.clear();
    const SkillEvent partGrab{{.bullet = {ComboType::RandomGrubPart, 3, 2, 100, 10, 10, {.mUnits = {{Fly, 9, 5}}}}}};
    // The same release is reported under a different name in the preview and outside it, so the
    // order of the flags here sets the order of the lines expected below.
    for (const bool inPreview : {true, false}) stage->add<BulletField>()->releaseOnce(&partGrab, PLACE, inPreview);
    EXPECT_THAT(logLines, ElementsAre("|BulletShowController:_releaseBullet ERROR, NEED COMPLETE",
                                      "|CardHeroAnim:_releaseBullet ERROR, NEED COMPLETE"));
}

TEST_F(SkillPreview, CombosReleaseWholePassesAndWaves) {
    // Each case is given the numbers 12 and 5. RandomSerial releases only whole passes of 5, so 12
    // makes two passes, 10 projectiles, and the remaining 2 are dropped. AverageAngel releases 12
    // times 5, and RandomGrub 12.
    const std::pair<ComboType, int> cases[] = {{ComboType::None, 1},
                                               {ComboType::RandomSerial, 10},
                                               {ComboType::RandomGrub, 12},
                                               {ComboType::AverageAngel, 60},
                                               {ComboType::RandomGrubPart, 0}};
    for (const auto& [combo, released] : cases) {
        const SkillEvent event{{.bullet = {combo, 12, 5, 100, 10, 10, {.mUnits = {{Fly, 9, 5}}}}}};
        // A new field for each case keeps the counts apart. It is counted before any tick, so no
        // projectile has yet ended and left it.
        auto* field = stage->add<BulletField>();
        field->releaseOnce(&event, PLACE, false);
        EXPECT_EQ(field->getChildrenCount(), released);
    }
}

TEST_F(SkillPreview, EveryHeroHasProjectilesForItsWeaponAndItsUltimateSkill) {
    for (const auto& [id, card] : card_xml_all_data()) {
        for (int weaponState = 1; weaponState <= HIGHEST_HERO_STATE; ++weaponState)
            EXPECT_TRUE(getBulletInfoByIdState(id, weaponState)) << id;
        auto* show = stage->add<CardHeroAnim>(id, CardHeroAnim::Staging{.isPreview = true});
        show->ShowZhongjiAndBisha();
        game.wait(0.1);
        EXPECT_THAT(game.findAll<FrameEffect>(), Not(IsEmpty())) << id;
        // The search for effects covers the whole game, so a show left standing could pass the
        // check for the next hero.
        show->removeFromParent();
    }
}

// The ultimate skill replays, its name flying again, every 181 ticks on another screen and every 301 in the preview.
TEST_F(SkillPreview, TheUltimateSkillReplaysOnItsCycle) {
    const auto namesFlying = [](const CardHeroAnim* show) {
        return std::ranges::count_if(show->getChildren(), [](Node* child) { return dynamic_cast<Sprite*>(child); });
    };
    const Weak<CardHeroAnim> onScreen = stage->add<CardHeroAnim>(12);
    const Weak<CardHeroAnim> inPreview = stage->add<CardHeroAnim>(12, CardHeroAnim::Staging{.cycleTicks = 300});
    onScreen->ShowBisha();
    inPreview->ShowBisha();
    // Each row holds a time since the start, then the names in flight on the screen and in the
    // preview. At 3.45 seconds both first names are gone, at 3.8 only the shorter cycle has begun
    // again, and at 6.2 the longer one has too.
    const std::pair<double, std::pair<int, int>> names[] = {
        {0.1, {1, 1}}, {3.45, {0, 0}}, {3.8, {1, 0}}, {6.2, {1, 1}}};
    for (double waited = 0; const auto& [seconds, expected] : names) {
        // The times count from the start, so only the difference from the previous row is waited:
        // 3.45 after 0.1 waits 3.35.
        game.wait(seconds - std::exchange(waited, seconds));
        EXPECT_EQ(namesFlying(onScreen.get()), expected.first) << seconds;
        EXPECT_EQ(namesFlying(inPreview.get()), expected.second) << seconds;
    }
}

TEST_F(SkillPreview, TheTabsSwitchTheShowButTheOpenOneKeepsRunning) {
    routes::skill_preview::openBattleShow(12);
    game.wait(0.2);
    // Tells a show that kept running from one rebuilt in its place: tapping the open tab must
    // leave this very field alive, and another tab must destroy it.
    const Weak<BulletField> field = game.find<BulletField>();
    game.tap("battle.btn_1");
    EXPECT_TRUE(field);
    game.look("preview_attack");
    game.tap("battle.btn_2");
    EXPECT_FALSE(field);
    game.wait(0.4);
    game.look("preview_ultimate");
    game.tap("battle.btn_3");
    game.look("preview_final_form");
    game.tap("node_main.btn_1");
    EXPECT_EQ(game.find<CardHeroAnim>(), nullptr);
}

TEST_F(SkillPreview, AwakeningsShowTheNextWeaponStateAndTheFourLooks) {
    routes::skill_preview::openBulletShow(77);
    game.wait(0.3);
    game.look("preview_weapon");
    EXPECT_EQ(game.textOf("title2"), "2Đạn đạo bậc");
    game.tap("btn_ok");
    routes::skill_preview::openClothShow(77);
    game.look("preview_looks");
    // The mark is on the first look and not the second, in step with title2 above, which names
    // state 2 as the next.
    EXPECT_TRUE(game.sees("bullet_1.cur"));
    EXPECT_FALSE(game.sees("bullet_2.cur"));
}

// A weapon awakened to its last state shows that state on both sides, with the final words and no star.
TEST_F(SkillPreview, ALastWeaponStateIsShownOnBothSides) {
    HeroRow row{.m_iHeroCardID = 77};
    // Filling every slot brings the weapon to its last state, 4, without the test having to know
    // which slot counts. The hero goes into the store before the screen opens, as nothing
    // refreshes it afterwards.
    row.m_iEquipmentStar.fill(12);
    HeroInfo hero;
    hero.init(row);
    qxdata::Heros().setHero(77, hero);
    routes::skill_preview::openBulletShow(77);
    game.wait(0.3);
    game.look("preview_last_weapon");
    EXPECT_EQ(game.textOf("title1"), "4Đạn đạo bậc");
    EXPECT_EQ(game.textOf("title2"), "4Đạn đạo bậc");
    EXPECT_TRUE(game.sees("node_desc.text_final"));
    for (const char* hidden : {"node_desc.text", "node_desc.star1", "node_desc.star2", "node_desc.star3"})
        EXPECT_FALSE(game.sees(hidden)) << hidden;
}

}  // namespace
