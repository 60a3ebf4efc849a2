#include "protocol/hero_growth.h"

#include <fmt/format.h>

#include <limits>
#include <map>

#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "features/guide/guide_manager.h"
#include "features/hero/growth/color_materials.h"
#include "features/hero/growth/exp_feeding.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/relation_layer.h"
#include "features/hero/growth/soul_source_layer.h"
#include "features/hero/growth/universal_layers.h"
#include "host/native_functions.h"
#include "localserver/heroes.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/levels.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/jump_ids.h"
#include "routes/hero.h"
#include "support/notices.h"
#include "support/player_test.h"
#include "tables/bonds.h"
#include "tables/guide_steps.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "tables/soul_sources.h"
#include "tables/stages.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/layers.h"

namespace {

// The veteran's heroes, by what they are good for here.
constexpr int SOULS_TO_SPARE = 12, LAST_STAR = 15, LEVEL_FIVE = 16;

using GainLines = std::vector<const helper::ColorText*>;

struct GainsWatched {
    int across = 0, unseen = 0;  // frames
};

class HeroGrowth : public PlayerTest {
protected:
    static HeroInfo& hero(int id) { return *qxdata::Heros().getHero(id); }
    static std::int64_t gold() { return qxdata::Currency().getGold(); }
    HeroRow saved(int id) { return server.data<localserver::HeroRoster>().heroes.at(id); }

    void open(int id, HeroPage page) {
        helper::UIManager::closeLayer("UPGRADE_MAIN");
        routes::hero::openHeroGrowth(id, page);
        game.wait(0.1);
        server.forgetRequests();
    }
    void edit(int id, const std::function<void(HeroRow&)>& change) {
        server.edit([&](localserver::Session& s) { change(localserver::recruitedHero(s, id)); });
        loadPlayer();
    }
    void setCount(int type, int id, std::int64_t count) {
        server.edit([&](localserver::Session& s) {
            s.pay(ItemTriple{type, id, s.count(type, id)});
            s.grant(ItemTriple{type, id, count});
        });
        loadPlayer();
    }
    // Of the frames from now until the gain lines have gone, those in which a line drawn lies across the hero's face
    // (the upper half of his figure), and those in which none is drawn; `each` sees every frame's lines.
    GainsWatched watchGainsOverHisFace(const std::function<void(int frame, const GainLines&)>& each = {}) {
        const auto drawn = [](const helper::ColorText* line) {
            return line->isShown() && line->getParent()->getOpacity() > 0;
        };
        GainsWatched watched;
        for (int frame = 1; !gainLines().empty(); game.wait(1.0 / 60), ++frame) {
            const GainLines lines = gainLines();
            if (each) each(frame, lines);
            watched.unseen += std::ranges::none_of(lines, drawn);
            const auto* figure = game.find<Figure>("walk.armature");
            const Rect body = figure->toWorld().apply(figure->drawnBox());
            const Rect face{body.x, body.y + body.height / 2, body.width, body.height / 2};
            watched.across += std::ranges::any_of(lines, [&](const helper::ColorText* line) {
                return drawn(line) && noticeBox(*line).inset(1).intersects(face);
            });
        }
        return watched;
    }
    template <class Request>
    ResponseCode answerTo(const Request& request) {
        ResponseCode answer = SUCCESS;
        sendMessage(request, SendOptions{.onError = [&answer](ResponseCode code) { answer = code; }});
        game.wait(0.2);
        return answer;
    }
};

class HeroGrowthFromTheCity : public GameTest {};

TEST_F(HeroGrowthFromTheCity, TabsFollowTheHeroThatTheArrowsStepTo) {
    game.login();
    game.jump(JUMP_TYPE_UPGRADE);
    game.look("growth/picture");
    for (const std::string tab : {"levelup", "peiyang", "skill"}) {
        game.tap("btn_" + tab);
        game.look("growth/" + tab);
    }
    game.tap("btn_left");  // from the highest level round to the lowest
    EXPECT_EQ(routes::hero::getCardID(), FRESH);
    EXPECT_TRUE(game.sees("skill_4.lock_tip"));
    game.look("growth/skill_locked");
    game.tap("btn_levelup");
    EXPECT_EQ(game.textOf("label_level"), "Lv.1");
    game.tap("btn_right");
    EXPECT_EQ(game.textOf("label_level"), "Lv.60");
}

// Damaged login data may leave no hero recruited under the screen: its arrows then have no hero to step to.
TEST_F(HeroGrowth, TheArrowsStayPutWhenNoHeroIsRecruited) {
    server.edit([](localserver::Session& s) {
        for (auto& [id, hero] : s.data<localserver::HeroRoster>().heroes) hero.m_iLevel = 0;
    });
    loadPlayer();
    open(LEAD, HERO_PAGE_LEVEL);
    for (const char* arrow : {"btn_left", "btn_right"}) {
        game.tap(arrow);
        EXPECT_EQ(routes::hero::getCardID(), LEAD);
    }
}

// The card fills the picture page down to the soul bar; while the tutorial runs it stands smaller, at the top, and
// leaves its tips a band above the bar.
TEST_F(HeroGrowth, TheCardFillsThePicturePageButLeavesTheTutorialsTipsABand) {
    const auto band = [this] {
        open(LEAD, HERO_PAGE_PICTURE);
        const Rect card = game.find<Node>("picture_layer.borderImage")->worldBox();
        const Rect bar = game.find<Node>("picture_layer.m_LBStar")->worldBox();
        return card.y - bar.top();
    };
    EXPECT_LT(band(), 30);
    guideProgress().isInGuide = true;
    EXPECT_GT(band(), 60);
}

// A talent's value keeps to the line of the words that tell what it raises, at every size: "+4" never stands alone.
TEST_F(HeroGrowth, ATalentsValueStaysOnTheLineOfItsWords) {
    open(LEAD, HERO_PAGE_PICTURE);
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        for (const char* path : {"talent.body.desc", "talent.steps.star_desc", "talent.steps.color_desc"}) {
            const std::vector<std::string> lines = game.find<Text>(path)->caption().lineTexts();
            ASSERT_FALSE(lines.empty()) << path;
            EXPECT_FALSE(lines.back().starts_with('+')) << path << " at " << size.width << ": " << lines.back();
        }
    }
}

// With the card's skills hidden, its stars stand in their dark band on the ground at its foot, under the figure's
// shadow, not across his boots, at its size in the tutorial too.
TEST_F(HeroGrowth, ThePicturePagesStarsStandInTheirBandAtTheCardsFoot) {
    for (const bool lesson : {false, true}) {
        guideProgress().isInGuide = lesson;
        open(LEAD, HERO_PAGE_PICTURE);
        const Rect card = game.find<Node>("picture_layer.borderImage")->worldBox();
        const Rect band = game.find<Node>("picture_layer.starBlackImage")->worldBox();
        const Rect stars = game.find<Node>("picture_layer.stars")->worldBox();
        EXPECT_LE(band.top() - card.y, card.height / 6) << "in the tutorial: " << lesson;
        EXPECT_GT(band.y, card.y) << "in the tutorial: " << lesson;
        EXPECT_NEAR(stars.center().y, band.center().y, 1) << "in the tutorial: " << lesson;
    }
}

TEST_F(HeroGrowth, ALockedTabDoesNotOpen) {
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {};
    open(LEAD, HERO_PAGE_SKILLS);
    EXPECT_FALSE(game.sees("skill_1"));
    EXPECT_TRUE(game.sees("btn_skill.m_ImgLock"));
    EXPECT_FALSE(game.sees("btn_pet"));
}

TEST_F(HeroGrowth, HoldingADrinkSendsOneRequestAndQuickLevelUpReachesTheTeamLevel) {
    open(FRESH, HERO_PAGE_LEVEL);
    game.hold("item_1.drink", 1.05);  // at once, then at 0.62, 0.79 and 0.96 s
    const auto sent = server.sent<UpgradeCardLevel>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].drinks, (std::map<int, std::int64_t>{{2000, 4}}));
    EXPECT_EQ(getPropNumber(ITEM_EXP_DRINK, 2000), 95);
    EXPECT_GT(hero(FRESH).getLevel(), 1);

    game.tap("btn_quick_levelup");
    EXPECT_TRUE(game.shows("HP+") && game.shows("Chiến lực+"));
    EXPECT_EQ(saved(FRESH).m_iLevel, 60);
    EXPECT_EQ(game.textOf("label_level"), "Lv.60");
    EXPECT_EQ(game.textOf("fight"), std::to_string(hero(FRESH).getFight()));

    game.tap("item_6.drink");
    game.tap("item_6.drink");
    server.forgetRequests();
    game.tap("btn_quick_levelup");
    EXPECT_TRUE(game.shows(textByKey("upgrade_layer_text_4")));
    EXPECT_TRUE(server.requests().empty());
}

// The gains of a level-up rise in the middle of the screen over the hero whom they tell of, clear of every button, at
// each size.
TEST_F(HeroGrowth, TheGainsOfALevelUpRiseOverTheHeroClearOfTheButtons) {
    open(FRESH, HERO_PAGE_LEVEL);
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        game.tap("item_6.drink");
        game.wait(0.3);
        const Rect garden = game.find("garden")->worldBox();
        std::vector<Rect> grounds;
        for (const Node* node : game.findAll<Node>())
            if (node->getName() == noticeGroundName) grounds.push_back(node->worldBox());
        ASSERT_EQ(grounds.size(), 3U);
        for (const Rect& box : grounds) {
            EXPECT_TRUE(garden.intersects(box)) << "it stands over the hero";
            for (const Button* button : game.findAll<Button>())
                EXPECT_FALSE(button->worldBox().intersects(box)) << button->getName();
        }
        game.wait(2);
    }
}

// The gains of a level-up stand beside the hero's face, never across it, in any frame from the moment they show until
// they have faded, at each size, wherever he walks when they come: at an end of his walk, or in the middle, whence he
// hurries on to the side that they leave him as they rise, and they wait unseen until he is out from under them (at
// 960x640 they lay across his face for up to 7 frames of a sixtieth of a second as he stepped aside).
TEST_F(HeroGrowth, TheGainsOfALevelUpLeaveTheHerosFaceClear) {
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        for (int tenth = 1; tenth <= 40; ++tenth) {  // a leg of his walk is 2 s
            SCOPED_TRACE(fmt::format("{}x{}, {} s on", size.width, size.height, tenth / 10.0));
            open(FRESH, HERO_PAGE_LEVEL);
            game.wait(tenth / 10.0);
            for (const char* gain : {"HP+105", "Công+35", "Chiến lực+88"}) helper::CommonTip::show(gain);
            const Rect garden = game.find("garden")->worldBox();
            game.wait(1.0 / 60);  // the first frame that draws them
            const GainsWatched watched = watchGainsOverHisFace([&](int frame, const GainLines& lines) {
                for (const helper::ColorText* line : frame == 30 ? lines : GainLines{})
                    EXPECT_TRUE(garden.contains(noticeBox(*line))) << "beside his head, in his scene";
            });
            EXPECT_EQ(watched.across, 0) << "frames with a line across his face";
            EXPECT_LE(watched.unseen, 15) << "frames that they wait for him, a quarter of a second at most";
        }
    }
}

// A window resized while the gains of a level-up show places them again at its new size, where the hero may have to
// step aside from under them: they wait unseen until he has, as new ones do, and the audit judges each size so.
TEST_F(HeroGrowth, GainsPlacedAgainAtANewWindowSizeWaitForTheHeroToStepAside) {
    for (const double walked : {0.1, 0.7, 1.3, 1.9}) {
        SCOPED_TRACE(fmt::format("{} s into his walk", walked));
        edit(FRESH, [](HeroRow& row) { row.m_iLevel = 1, row.m_iExp = 0; });
        game.resize({2400, 1080});
        open(FRESH, HERO_PAGE_LEVEL);
        game.wait(walked);
        game.tap("item_6.drink");
        ASSERT_EQ(gainLines().size(), 3U);
        game.look("hero/level_gains_every_size");
        game.resize({960, 640});
        game.resize({1280, 720});
        const GainsWatched watched = watchGainsOverHisFace();
        EXPECT_EQ(watched.across, 0) << "frames with a line across his face";
        EXPECT_LE(watched.unseen, 25) << "frames that they wait for him, 0.4 s at most";
    }
}

// A gain of power, as after a colour or a star, rises over the ground of the hero's scene at each size: never across
// the scene's edges, where it reads as cut, nor over the band that names him, nor off the scene beside the buttons
// under it, where it reads as theirs (at 2400x1080 it stood left of "Duyên 0/5").
TEST_F(HeroGrowth, APowerGainRisesOverTheHerosGroundClearOfTheScenesEdgesAndItsNameBand) {
    constexpr double sceneHeight = 144, nameBand = 38;  // design points
    for (const HeroPage page : {HERO_PAGE_LEVEL, HERO_PAGE_PICTURE}) {
        open(LEAD, page);
        for (const Size size : game.lookedSizes) {
            SCOPED_TRACE(fmt::format("page {} at {}x{}", static_cast<int>(page), size.width, size.height));
            game.resize(size);
            game.wait(0.1);
            helper::CommonTip::show(textByKey("fight_add_tip", 262));
            game.wait(0.3);
            const Rect garden = game.find("garden")->worldBox();
            const std::vector<const helper::ColorText*> lines = gainLines();
            ASSERT_EQ(lines.size(), 1U);
            const Rect box = noticeBox(*lines.front());
            EXPECT_TRUE(garden.contains(box)) << "within his scene";
            EXPECT_LE(box.top(), garden.top() - nameBand * garden.height / sceneHeight) << "under the name band";
            EXPECT_THAT(audit::runRule("gain-across-rows", *director::runningScene()), testing::IsEmpty());
            game.wait(2);
        }
    }
}

TEST_F(HeroGrowth, ADrinkFedToTheLastStaysGreyed) {
    setCount(ITEM_EXP_DRINK, 2000, 1);
    open(FRESH, HERO_PAGE_LEVEL);
    EXPECT_FALSE(game.find<Node>("item_1.drink.icon.head")->isGrey());
    EXPECT_FALSE(game.find<Node>("item_2.drink.icon.head")->isGrey());

    game.tap("item_1.drink");
    EXPECT_EQ(getPropNumber(ITEM_EXP_DRINK, 2000), 0);
    EXPECT_EQ(game.textOf("item_1.drink.icon.count"), "x0");
    EXPECT_TRUE(game.find<Node>("item_1.drink.icon.head")->isGrey());
    EXPECT_FALSE(game.find<Node>("item_2.drink.icon.head")->isGrey());
    game.look("hero/level_drink_gone");  // the count of what is left reads "x0", as the game writes it
}

TEST_F(HeroGrowth, ARefusedLevelUpIsTakenBackOnScreen) {
    open(FRESH, HERO_PAGE_LEVEL);
    server.refuseNext(UPGRADE_CARD_LEVEL, EXP_CARD_IS_NOT_CONFIGED);
    game.tap("item_6.drink");
    EXPECT_EQ(game.textOf("label_level"), "Lv.1");
    EXPECT_EQ(game.textOf("item_6.drink"), "x99");
}

TEST_F(HeroGrowth, QuickPickOvershootsByLessThanOneDrink) {
    using Picked = std::map<int, std::int64_t>;
    const auto pick = [](std::int64_t missing, std::array<std::int64_t, 6> held) {
        return ExpFeeding{59, getHeroMaxExp(59) - missing, 60, 60, held}.util_compute_exp_tbl();
    };
    EXPECT_EQ(pick(30, {5}), (Picked{{2000, 1}}));
    EXPECT_EQ(pick(1250, {3, 0, 2}), (Picked{{2000, 3}, {2002, 1}}));
    EXPECT_EQ(pick(1250, {1, 0, 2}), (Picked{{2000, 1}, {2002, 2}}));
    EXPECT_EQ(pick(1250, {2, 1}), (Picked{{2000, 2}, {2001, 1}}));

    ExpFeeding feeding{59, getHeroMaxExp(59) - 100, 60, 60, {2}};
    feeding.local_eat_exp_item(0);
    EXPECT_EQ(feeding.client_card_level, 59);
    feeding.local_eat_exp_item(0);
    EXPECT_EQ(feeding.client_card_level, 60);
    EXPECT_EQ(feeding.client_card_exp_value, 100);
}

// A material's mark, to inlay or to find, pulses for ever: its plate fades, and its word stays whole and reads at the
// faintest of the pulse as at its brightest.
TEST_F(HeroGrowth, AMaterialsMarkReadsThroughoutItsPulse) {
    const int color = card_skill_data(LEVEL_FIVE, 2)->skill_unlock_color - 1;
    edit(LEVEL_FIVE, [color](HeroRow& row) { row.m_iColor = color, row.m_iLevel = 40; });
    const ItemTriple third = evolution_xml_data(hero(LEVEL_FIVE).getType(), color)->slots[2].material();
    for (const std::string_view name : {"m_PlInlay", "m_PlGet"}) {
        if (name == "m_PlGet") setCount(third.type, third.id, 0);
        open(LEVEL_FIVE, HERO_PAGE_LEVEL);
        const Node* mark = game.find(fmt::format("material[2].{}", name));
        ASSERT_TRUE(mark && mark->isShown()) << name;
        const Node* word = mark->getChildByName("word");
        int faintest = 255;
        for (int tick = 0; tick < 9; ++tick, game.wait(0.25)) {
            faintest = std::min(faintest, mark->getChildByName("plate")->getOpacity());
            for (const Node* node = word; node; node = node->getParent()) EXPECT_EQ(node->getOpacity(), 255) << name;
            EXPECT_THAT(audit::runRule("contrast", *director::runningScene()), testing::IsEmpty()) << name << tick;
        }
        EXPECT_LT(faintest, 128) << name << ": the plate pulses";
    }
}

TEST_F(HeroGrowth, InlayingAndAscendingOpensASkill) {
    const int color = card_skill_data(LEVEL_FIVE, 2)->skill_unlock_color - 1;
    edit(LEVEL_FIVE, [color](HeroRow& row) { row.m_iColor = color, row.m_iLevel = 40; });
    const ColorStep& step = *evolution_xml_data(hero(LEVEL_FIVE).getType(), color);
    const ItemTriple third = step.slots[2].material();
    open(LEVEL_FIVE, HERO_PAGE_LEVEL);
    const Rect mark = game.find<Widget>("material[2].m_PlInlay")->worldBox();
    EXPECT_LE(mark.top(), game.find<Widget>("material[2].m_PlItem")->worldBox().y + 2)
        << "the mark leaves the icon clear";

    game.tap("material[2]");
    game.look("growth/material");
    game.tap("m_BtnInlay");
    EXPECT_EQ(hero(LEVEL_FIVE).GetUpgradeColor(), (std::array{0, 0, FILLED_MATERIAL_SLOT, 0}));
    EXPECT_EQ(getPropNumber(third), 40 - third.amount);
    game.tap("btn_inlay");
    EXPECT_EQ(server.sent<UpgradeCardColorMaterial>().back().slots, (std::vector{1, 2, 4}));

    const std::int64_t goldBefore = gold(), powerBefore = hero(LEVEL_FIVE).getFight();
    game.wait(3);
    game.tap("btn_ascand");
    game.look("growth/color_up");
    EXPECT_EQ(game.textOf("now.grade"), card_frame_xml_data(color)->color_name);
    EXPECT_EQ(game.textOf("next.grade"), card_frame_xml_data(color + 1)->color_name);
    EXPECT_TRUE(game.sees("next.glow"));
    EXPECT_FALSE(game.sees("now.glow"));
    game.tap("btn_upgrade");
    game.look("growth/color_success");
    EXPECT_EQ(gold(), goldBefore - step.consume_item_num);
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("fight_add_tip", hero(LEVEL_FIVE).getFight() - powerBefore)));
    game.tap("btn_skill");
    EXPECT_EQ(game.textOf("skill_2.level"), "1");
    EXPECT_EQ(saved(LEVEL_FIVE).m_iCardSkillLevel[1], 1);
}

TEST_F(HeroGrowth, TheColourPanelsGainsEndAsTheSuccessPopupHidesIt) {
    const int color = card_skill_data(LEVEL_FIVE, 2)->skill_unlock_color - 1;
    edit(LEVEL_FIVE, [color](HeroRow& row) { row.m_iColor = color, row.m_iLevel = 40; });
    open(LEVEL_FIVE, HERO_PAGE_LEVEL);
    game.tap("btn_inlay");
    game.wait(0.6);
    ASSERT_FALSE(gainLines().empty()) << "the slots' gains rise over the panel";
    game.tap("btn_ascand");
    game.tap("btn_upgrade");
    ASSERT_TRUE(game.sees("btn_ok"));
    game.wait(1.0 / 30);
    EXPECT_THAT(gainLines(), testing::IsEmpty()) << "none rises over the popup that hides the panel";
}

// The gains of the inlaid materials rise within the screen's window at each size, in every frame from the tap on, as
// they pop in larger too: never on its carved border (at 1280x720 the fourth, "Bạo kích +8", stood with its ground and
// its letters' feet on the window's lower border, under "Nâng nhanh"), as the rank-up's lesson points at the button
// too, its clear cover over the screen (it stood so there after the border was kept clear elsewhere). Each shows for
// its whole time, in the lesson too, where the next card dims the screen half a second after the tap: the gains rise
// above the lesson's frame (they went as it dimmed the screen, and the fourth never came).
TEST_F(HeroGrowth, TheInlaidMaterialsGainsStayWithinTheScreensWindowForTheirWholeTime) {
    const int color = card_skill_data(LEVEL_FIVE, 2)->skill_unlock_color - 1;
    // The rank-up lesson's steps: its card and finger on the button, a pause, and the next card under its cover.
    const GuideStep inlay{.type = 1,
                          .opacity = 110,
                          .tip_pos = MapPoint{480, 430},
                          .banner = "ui_main/common_11.png",
                          .head = "ui_main/Guide/head_112",
                          .word = "Khảm hết nguyên liệu vào tướng chính.",
                          .icon_type = "finger",
                          .button_name = "color,btn_inlay",
                          .protocol_id = 10473};
    GuideStep ascend = inlay;
    ascend.word = "Đủ nguyên liệu rồi, nâng bậc thôi!";
    ascend.button_name = "color,btn_ascand";
    ascend.protocol_id = {};
    constexpr int RANK_UP_LESSON = 4;  // the features that the lessons before it opened are open
    setGuideScripts({{RANK_UP_LESSON, {inlay, {.type = 4, .delay = 0.5}, ascend}}});
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    constexpr int WHOLE_TIME = 77;  // frames of a gain's 1.3 seconds, from its first frame to its last
    for (const bool lesson : {false, true}) {
        for (const Size size : game.lookedSizes) {
            SCOPED_TRACE(fmt::format("{}x{}{}", size.width, size.height, lesson ? " in the lesson" : ""));
            edit(LEVEL_FIVE,
                 [color](HeroRow& row) { row.m_iColor = color, row.m_iLevel = 40, row.m_iUpgradeColor = {}; });
            open(LEVEL_FIVE, HERO_PAGE_LEVEL);
            game.resize(size);
            if (lesson) {
                guideProgress().position = {RANK_UP_LESSON, 0};
                guideManager().checkGuide();
            }
            game.wait(0.2);
            ASSERT_EQ(guideManager().isNowInGuide(), lesson);
            const Rect inside = game.find("left_pane")->worldBox().united(game.find("right_pane")->worldBox());
            game.settleSeconds = 0;
            game.tap("btn_inlay");
            std::map<std::string, int> shownFrames;
            for (int frame = 0; frame < 180; ++frame, game.wait(1.0 / 60)) {
                for (const helper::ColorText* line : gainLines()) {
                    if (line->getParent()->getOpacity() == 0) continue;
                    ++shownFrames[line->getString()];
                    const Rect ground = line->getParent()->getChildByName(noticeGroundName)->worldBox();
                    EXPECT_TRUE(inside.contains(noticeBox(*line))) << frame << ": " << line->getString();
                    EXPECT_GE(ground.y, inside.y) << frame << ": " << line->getString() << "'s ground";
                }
                if (lesson && frame == 45) {
                    ASSERT_TRUE(game.sees("NewGuide.btn_ascand")) << "the next card dims the screen";
                    ASSERT_THAT(gainLines(), testing::Not(testing::IsEmpty())) << "the gains stand over its dimming";
                    game.look("growth/inlaid_gains_over_the_next_lesson_card");
                }
            }
            game.settleSeconds = 0.5;
            EXPECT_THAT(shownFrames, testing::SizeIs(4)) << "Công, HP, Thủ and Bạo kích";
            for (const auto& [words, frames] : shownFrames) EXPECT_GE(frames, WHOLE_TIME) << words;
            if (lesson) guideManager().exit();
        }
    }
}

TEST_F(HeroGrowth, AtTheTopColourTheSlotsGiveWayToTheTipUntilAHeroThatCanStillRise) {
    edit(LEAD, [](HeroRow& row) { row.m_iColor = MAX_HERO_COLOR; });
    open(LEAD, HERO_PAGE_LEVEL);
    game.look("growth/top_colour");
    EXPECT_TRUE(game.sees("color.tip"));
    EXPECT_FALSE(game.sees("btn_inlay"));
    EXPECT_FALSE(game.sees("btn_ascand"));
    game.tap("btn_right");
    EXPECT_FALSE(game.sees("color.tip"));
    EXPECT_TRUE(game.sees("material[0]"));
}

// With every material in but the hero short of his colour's level, the page tells the level it waits for where its
// buttons stand, and offers neither.
TEST_F(HeroGrowth, FilledSlotsBelowTheColoursLevelTellTheLevelInPlaceOfTheButtons) {
    int color = 1;
    while (color < MAX_HERO_COLOR && card_color_data(LEVEL_FIVE, color)->level_limit <= 1) ++color;
    const int limit = card_color_data(LEVEL_FIVE, color)->level_limit;
    ASSERT_GT(limit, 1);
    edit(LEVEL_FIVE, [color, limit](HeroRow& row) {
        row.m_iColor = color, row.m_iLevel = limit - 1;
        row.m_iUpgradeColor.fill(FILLED_MATERIAL_SLOT);
    });
    open(LEVEL_FIVE, HERO_PAGE_LEVEL);
    game.look("growth/colour_waits_for_level");
    EXPECT_EQ(game.textOf("color.limit"), fmt::format("Cấp đạt {} Lv được nâng bậc", limit));
    EXPECT_FALSE(game.sees("btn_inlay") || game.sees("btn_ascand"));
    EXPECT_EQ(game.find("btn_levelup")->getChildByName(RED_POINT_NAME), nullptr);
    EXPECT_FALSE(game.find("color.limit")->worldBox().intersects(game.find("color.slots")->worldBox()));
}

TEST_F(HeroGrowth, AMissingMaterialLeadsToItsStages) {
    setCount(ITEM_COLOR_MATERIAL, evolution_xml_data(hero(FRESH).getType(), 1)->slots[0].color_item_id, 0);
    open(FRESH, HERO_PAGE_LEVEL);
    game.look("growth/material_missing");
    game.tap("material[0]");
    EXPECT_TRUE(game.shows("Không đủ số lượng"));
    game.tap("m_BtnGet");
    EXPECT_TRUE(helper::UIManager::getLayer("item_source_layer"));
    EXPECT_FALSE(game.sees("m_BtnGet"));
}

TEST(SoulSourceStages, AreListedFromTheFirstPositionUpToTheFirstMissingOne) {
    const std::vector<std::pair<std::map<int, int>, std::vector<int>>> cases = {
        {{}, {}},
        {{{2, 12}, {3, 13}}, {}},  // no first stage: none at all
        {{{1, 11}, {3, 13}, {4, 14}}, {11}},
        {{{1, 11}, {2, 12}, {4, 14}}, {11, 12}},
        {{{1, 11}, {2, 12}, {3, 13}, {4, 14}}, {11, 12, 13, 14}},
    };
    for (const auto& [byPosition, listed] : cases) EXPECT_EQ(listedSoulStages(byPosition), listed);
}

class SoulSourceFinder : public HeroGrowth {
protected:
    static constexpr int UNRECRUITED = 62, FIRST = 10001, SECOND = 10002, FOURTH = 10003;

    static void setRow(int key, int ways, std::array<int, 4> levels = {-1, -1, -1, -1}) {
        auto& rows = editTables<SoulSourceTables>().soul_source_xml.soul_source;
        rows[key] = {.card_name = "",
                     .get_ways = ways,
                     .level_id_1 = levels[0],
                     .level_id_2 = levels[1],
                     .level_id_3 = levels[2],
                     .level_id_4 = levels[3]};
    }
    static bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }
    bool listsStage(int levelId) const { return game.shows(level_xml_data(levelId)->level_name); }
};

TEST_F(SoulSourceFinder, ListsTheStagesOfItsRowOrHandsTheOtherKindsToTheJumpList) {
    for (const int ways : {SOUL_WAYS_LISTED, SOUL_WAYS_GIFT, SOUL_WAYS_EVENTS}) {
        setRow(FRESH, ways, {FIRST, SECOND, -1, FOURTH});
        routes::hero::openSoulSources(ITEM_HERO_SOUL, FRESH);
        game.wait(0.1);
        EXPECT_TRUE(isOpen("jumpto_layer")) << ways;
        EXPECT_FALSE(isOpen("soul_source_json_res")) << ways;
        EXPECT_FALSE(listsStage(FIRST)) << ways;
        game.tap("center.close");
    }

    setRow(FRESH, SOUL_WAYS_STAGES, {FIRST, SECOND, -1, FOURTH});
    routes::hero::openSoulSources(ITEM_HERO_SOUL, FRESH);
    game.look("growth/soul_sources");
    EXPECT_TRUE(listsStage(FIRST) && listsStage(SECOND));
    EXPECT_FALSE(listsStage(FOURTH)) << "the third is missing";
    EXPECT_FALSE(isOpen("jumpto_layer"));
    game.tap("center.Button_5");
    EXPECT_FALSE(isOpen("soul_source_json_res"));

    setRow(FRESH, 9, {FIRST, -1, -1, -1});
    routes::hero::openSoulSources(ITEM_HERO_SOUL, FRESH);
    EXPECT_TRUE(isOpen("soul_source_json_res"));
    EXPECT_EQ(game.textOf("center.Label_13"), GetPropName(ITEM_HERO_SOUL, FRESH)) << "a kind without sources";
    EXPECT_FALSE(listsStage(FIRST));
}

TEST_F(SoulSourceFinder, TheLeadHeroReadsTheSharedRowAndCountsHisOwnSouls) {
    setRow(LEAD_SOUL_SOURCE_KEY, SOUL_WAYS_STAGES, {SECOND, -1, -1, -1});
    setRow(LEAD, SOUL_WAYS_LISTED);
    edit(LEAD, [](HeroRow& row) { row.m_iHeroSoul = 37; });
    routes::hero::openSoulSources(ITEM_LEAD_SOUL, LEAD);
    EXPECT_TRUE(listsStage(SECOND));
    EXPECT_EQ(game.textOf("center.Label_13"), GetPropName(ITEM_LEAD_SOUL, LEAD));
    EXPECT_EQ(game.textOf("center.Label_17"), "37");
}

TEST_F(SoulSourceFinder, ARecruitedHerosSoulsCanBeHadForUniversalFragments) {
    setRow(UNRECRUITED, SOUL_WAYS_STAGES, {FIRST, -1, -1, -1});
    routes::hero::openSoulSources(ITEM_HERO_SOUL, UNRECRUITED);
    EXPECT_FALSE(game.sees("center.Button_1"));
    game.tap("center.Button_5");

    setCount(ITEM_UNIVERSAL_SOUL, 0, 12);
    setRow(FRESH, SOUL_WAYS_STAGES, {FIRST, -1, -1, -1});
    const std::int64_t souls = getPropNumber(ITEM_HERO_SOUL, FRESH);
    open(FRESH, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.tap("btn_source");
    game.tap("center.Button_1");
    const Vec2 own = game.find("m_BtnClose")->worldBox().center();
    const Vec2 finders = game.find("center.Button_5")->worldBox().center();
    EXPECT_NEAR(own.x, finders.x, 1) << "its close button lies on the finder's, and not just below it";
    EXPECT_NEAR(own.y, finders.y, 1);
    game.look("growth/soul_sources_universal");
    game.tap("m_BtnTen");
    game.tap("m_BtnClose");
    EXPECT_FALSE(game.sees("m_BtnTen")) << "closing hides it";
    EXPECT_EQ(game.textOf("center.Label_17"), std::to_string(souls + 10));
    EXPECT_EQ(game.textOf("souls").substr(0, std::to_string(souls + 10).size()), std::to_string(souls + 10))
        << "the star dialog counts them too";
    game.tap("center.Button_1");
    EXPECT_TRUE(game.sees("m_BtnTen")) << "shown again";
}

// The star dialog's refusal still rises as the soul exchange opens over it: it stands in the strip between the title's
// ribbon and the souls' inset, across neither.
TEST_F(HeroGrowth, AShortfallLineOverTheSoulExchangeStandsBetweenItsRibbonAndItsInset) {
    edit(LEAD, [](HeroRow& row) { row.m_iHeroSoul = 140; });
    open(LEAD, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.tap("btn_upgrade");
    game.tap("btn_universal");
    ASSERT_TRUE(game.shows("Không đủ hồn tướng để tăng sao"));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.05);
        const Rect ground = firstNoticeGround();
        const Rect title = game.find("\"Đổi hồn tướng\"")->worldBox();
        const Rect souls = game.find("m_PlUniversalItem")->worldBox();
        double ribbonFoot = title.y, insetTop = std::numeric_limits<double>::max();
        for (const Panel* plate : game.findAll<Panel>()) {
            const Rect box = plate->worldBox();
            if (!plate->isShown()) continue;
            if (box.contains(title.center()) && box.height < 3 * title.height) ribbonFoot = std::min(ribbonFoot, box.y);
            if (box.contains(souls) && box.top() > souls.top() && box.top() < ribbonFoot) {
                insetTop = std::min(insetTop, box.top());
            }
        }
        const std::string at = fmt::format("{}x{}", size.width, size.height);
        EXPECT_LT(ground.top(), ribbonFoot) << at;
        EXPECT_GT(ground.y, insetTop) << at;
        game.look("growth/universal_shortfall");
    }
}

// The star dialog's refusal for want of souls rises over the feet of the two heroes it compares, as over the hero whose
// growth it tells of, clear of the stars, the stats, the souls and the price that the player reads.
TEST_F(HeroGrowth, AShortfallOfSoulsLeavesTheStarDialogsRowsInView) {
    edit(LEAD, [](HeroRow& row) { row.m_iHeroSoul = 60; });
    open(LEAD, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.tap("btn_upgrade");
    ASSERT_TRUE(game.shows("Không đủ hồn tướng để tăng sao"));
    std::vector<std::string> read{"compare", "mystery", "souls", "btn_source", "btn_universal", "btn_upgrade"};
    for (const std::string side : {"now", "next"}) {
        for (int star = 1; star <= MAX_HERO_STAR; ++star) {
            if (game.sees(fmt::format("{}.star{}", side, star))) read.push_back(fmt::format("{}.star{}", side, star));
        }
    }
    ASSERT_EQ(read.size(), 6 + 11);
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(0.05);
        const Rect ground = firstNoticeGround();
        for (const std::string& name : read) {
            EXPECT_FALSE(ground.intersects(game.find(name)->worldBox())) << name << " at " << size.width;
        }
        game.look("growth/star_shortfall");
    }
}

TEST_F(HeroGrowth, UniversalSoulsPayForAStar) {
    setCount(ITEM_UNIVERSAL_SOUL, 0, 12);
    edit(LEAD, [](HeroRow& row) { row.m_iHeroSoul = 140; });
    open(LEAD, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.look("growth/star_up");
    game.tap("btn_upgrade");
    EXPECT_TRUE(server.requests().empty());

    const Node* kept = game.find("m_BtnTen");
    EXPECT_FALSE(kept->isShown()) << "the star dialog makes its exchange with itself, hidden";
    game.tap("btn_universal");
    game.look("growth/universal");
    game.tap("m_BtnTen");
    game.tap("m_BtnTen");  // two are left
    EXPECT_TRUE(game.shows("Không đủ Hồn Vạn Năng"));
    game.tap("\"Xác nhận\"");
    EXPECT_EQ(game.textOf("m_PlUniversalItem.m_TxtItemNum"), "2/1");
    game.tap("m_BtnClose");
    game.tap("btn_universal");
    EXPECT_EQ(game.find("m_BtnTen"), kept) << "shown again, the same one";
    EXPECT_EQ(game.textOf("m_PlUniversalItem.m_TxtItemNum"), "2/1");
    game.tap("m_BtnClose");
    EXPECT_EQ(getPropNumber(ITEM_UNIVERSAL_SOUL, 0), 2);
    EXPECT_EQ(game.textOf("souls"), "150/150");

    const std::int64_t goldBefore = gold();
    game.tap("btn_upgrade");
    game.wait(3);
    game.look("growth/star_success");
    EXPECT_TRUE(game.sees("stars.star6"));
    game.tap("btn_ok");
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "0/200");
    EXPECT_EQ(gold(), goldBefore - 1'000'000);
    EXPECT_EQ(saved(LEAD).m_iStar, 6);
}

TEST_F(HeroGrowth, AStarWithoutTheGoldChangesNothing) {
    setCount(ITEM_GOLD, 0, 5);
    open(SOULS_TO_SPARE, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.tap("btn_upgrade");
    EXPECT_TRUE(game.shows("Không đủ Xu Varenth!"));
    EXPECT_EQ(game.textOf("souls"), "160/150");
    EXPECT_EQ(saved(SOULS_TO_SPARE).m_iHeroSoul, 160);
}

TEST_F(HeroGrowth, AtTheLastStarTheButtonAsksForTheFourthMystery) {
    edit(LAST_STAR, [](HeroRow& row) { row.m_strMysteryBitmap = "001110"; });
    open(LAST_STAR, HERO_PAGE_PICTURE);
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "Sao đã tối đa");
    game.tap("m_BtnStarUp");
    EXPECT_TRUE(game.shows(getHeroMysteryData(LAST_STAR)->normal[3].name));

    edit(LAST_STAR, [](HeroRow& row) {
        row.m_strMysteryBitmap = "111110";
        row.m_iCardSkillLevel.fill(30);
        row.m_iMysteryFinalType = 2, row.m_iMysteryFinalLevel = 7;
    });
    open(LAST_STAR, HERO_PAGE_PICTURE);
    EXPECT_EQ(game.textOf("m_TxtSoulNum"), "Hổ Phách tầng 1 cấp 2");
    game.tap("btn_skill");
    game.look("growth/final_mystery");

    // However wide the window, the strip ends between two mysteries, so that none shows cut.
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{1800, 900}, Size{2400, 1080}}) {
        game.resize(window);
        game.wait(0.3);
        const Rect strip = game.find("open.strip")->worldBox();
        for (int index = 1; index <= FINAL_MYSTERY_BIT; ++index) {
            const Rect item = game.find("open.strip.mystery_" + std::to_string(index))->worldBox();
            const bool outside = item.right() <= strip.x + 0.5 || item.x >= strip.right() - 0.5;
            EXPECT_TRUE(outside || (item.x >= strip.x - 0.5 && item.right() <= strip.right() + 0.5))
                << window.width << " mystery " << index;
        }
    }
    game.resize({960, 640});
}

// The strip stands in the middle of its panel, and in the same place after the window has been made wider and narrower
// again, however often.
TEST_F(HeroGrowth, TheMysteriesStripComesBackToItsPlaceAfterEachResize) {
    edit(LAST_STAR, [](HeroRow& row) {
        row.m_strMysteryBitmap = "111110";
        row.m_iCardSkillLevel.fill(30);
    });
    const auto stripBox = [this](Size window) {
        game.resize(window);
        game.wait(0.3);
        const Rect strip = game.find("right_pane.open.strip")->worldBox();
        const Rect panel = game.find("right_pane.open")->worldBox();
        EXPECT_NEAR(strip.x - panel.x, panel.right() - strip.right(), 1) << window.width;
        return strip;
    };
    game.resize({960, 640});
    open(LAST_STAR, HERO_PAGE_PICTURE);
    game.tap("btn_skill");
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        const Rect first = stripBox(window);
        for (const Size other : {Size{2400, 1080}, Size{960, 640}, Size{1800, 900}}) stripBox(other);
        const Rect again = stripBox(window);
        EXPECT_NEAR(again.x, first.x, 0.5) << window.width;
        EXPECT_NEAR(again.width, first.width, 0.5) << window.width;
    }
    game.resize({960, 640});
}

// A strip too narrow for the five mysteries shows a sign at each end beyond which more lie, and a wide one none.
TEST_F(HeroGrowth, TheMysteriesStripShowsWhereMoreLieBeyondItsEnds) {
    edit(LAST_STAR, [](HeroRow& row) {
        row.m_strMysteryBitmap = "000010";
        row.m_iCardSkillLevel.fill(30);
    });
    const auto signs = [this] {
        game.wait(0.3);
        return std::pair(game.sees("open.more_left"), game.sees("open.more_right"));
    };
    open(LAST_STAR, HERO_PAGE_PICTURE);
    game.tap("btn_skill");
    for (const Size window : {Size{960, 640}, Size{1280, 720}}) {
        game.resize(window);
        EXPECT_EQ(signs(), std::pair(false, true)) << window.width;
        game.look("growth/mystery_more");
        game.find<ScrollView>("open.strip")->jumpToPercentHorizontal(100);
        EXPECT_EQ(signs(), std::pair(true, false)) << window.width;
        game.find<ScrollView>("open.strip")->jumpToPercentHorizontal(0);
    }
    game.resize({2400, 1080});
    EXPECT_EQ(signs(), std::pair(false, false));
    game.resize({960, 640});
}

// Out of the lessons, the locked mysteries' emblem stands over the middle of its bar at every size.
TEST_F(HeroGrowth, TheLockedMysteriesEmblemStandsOverItsBar) {
    edit(SOULS_TO_SPARE, [](HeroRow& row) { row.m_iCardSkillLevel = {1, 1, 1, 1}; });
    open(SOULS_TO_SPARE, HERO_PAGE_SKILLS);
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        game.wait(0.3);
        const Rect emblem = game.find("lock.emblem")->worldBox(), bar = game.find("lock.bar")->worldBox();
        EXPECT_NEAR(emblem.x + emblem.width / 2, bar.x + bar.width / 2, 1) << window.width;
    }
    game.resize({960, 640});
}

TEST_F(HeroGrowth, TheSkillThatReachesTheThresholdOpensTheMysteries) {
    const int threshold = getHeroMysteryData(SOULS_TO_SPARE)->main.open_skill_level;
    edit(SOULS_TO_SPARE, [threshold](HeroRow& row) { row.m_iCardSkillLevel = {threshold - 4, 1, 1, 1}; });
    const std::int64_t goldBefore = gold(), pointsBefore = qxdata::Currency().getSkillPoint();
    open(SOULS_TO_SPARE, HERO_PAGE_SKILLS);
    game.tap("skill_2.btn_up");
    EXPECT_TRUE(game.shows("Chiến lực6"));
    EXPECT_EQ(gold(), goldBefore - skill_consume_xml_data(1)->ofSlot(2));
    EXPECT_EQ(qxdata::Currency().getSkillPoint(), pointsBefore - 1);
    EXPECT_TRUE(game.sees("lock.bar"));
    game.wait(1.5);
    EXPECT_NE(game.textOf("countdown"), "");

    game.tap("btn_active");
    EXPECT_EQ(saved(SOULS_TO_SPARE).m_strMysteryBitmap, hero(SOULS_TO_SPARE).getMysteryStatusBitmap());
    EXPECT_EQ(game.textOf("skill_1.name"), getHeroMysteryData(SOULS_TO_SPARE)->normal[0].name);
    game.tap("btn_active");  // the second one is now selected
    EXPECT_TRUE(game.shows(textByKey("mystery_text8")));
}

// The panel holds three of the five mysteries in a narrow window: the one selected next is scrolled into view.
TEST_F(HeroGrowth, TheMysterySelectedAfterAnActivationIsInView) {
    edit(LEAD, [](HeroRow& row) { row.m_strMysteryBitmap = "1110"; });
    open(LEAD, HERO_PAGE_SKILLS);
    game.wait(0.5);
    EXPECT_TRUE(game.canTap("mystery_4"));
    EXPECT_FALSE(game.canTap("mystery_1"));
    EXPECT_EQ(game.textOf("open.normal.title"), textByKey("mystery_text1", getHeroMysteryData(LEAD)->normal[3].name));

    edit(LEAD, [](HeroRow& row) { row.m_strMysteryBitmap = "110"; });
    open(LEAD, HERO_PAGE_SKILLS);
    game.wait(0.5);
    EXPECT_TRUE(game.canTap("mystery_3"));
    game.tap("btn_active");
    game.wait(0.5);
    EXPECT_TRUE(isMysteryActive(hero(LEAD), 3));
    EXPECT_TRUE(game.canTap("mystery_4"));
}

TEST_F(HeroGrowth, AMysteryUnlockedAfterTheScreenWasOpenedAnewOnAnotherPageIsKept) {
    const int threshold = getHeroMysteryData(SOULS_TO_SPARE)->main.open_skill_level;
    edit(SOULS_TO_SPARE, [threshold](HeroRow& row) { row.m_iCardSkillLevel = {threshold, 1, 1, 1}; });
    open(SOULS_TO_SPARE, HERO_PAGE_SKILLS);
    server.holdReplies();
    game.tap("btn_active");
    open(SOULS_TO_SPARE, HERO_PAGE_PICTURE);
    server.release();
    game.wait(1);
    EXPECT_EQ(hero(SOULS_TO_SPARE).getMysteryStatusBitmap(), saved(SOULS_TO_SPARE).m_strMysteryBitmap);
    EXPECT_TRUE(isMysteryActive(hero(SOULS_TO_SPARE), 1));
}

TEST_F(HeroGrowth, ATrainingWaitsForItsHeroUntilItIsSavedOrDiscarded) {
    const ItemTriple price = get_hero_train_data().of(hero(LEAD).getType()).normal_consume;
    const auto before = saved(LEAD).m_iTrainAttr;
    open(LEAD, HERO_PAGE_TRAINING);
    game.tap("btn_train");
    EXPECT_EQ(getPropNumber(price), 50 - price.amount);
    game.look("growth/training_pending");
    game.tap("btn_right");
    EXPECT_TRUE(game.sees("btn_train") && game.find<Button>("btn_inherit")->isEnabled());
    game.tap("btn_left");
    EXPECT_FALSE(game.find<Button>("btn_inherit")->isEnabled());
    server.holdReplies();
    game.tap("btn_save");
    EXPECT_TRUE(game.find<Button>("btn_inherit")->isEnabled()) << "at once, before the answer";
    server.release();
    game.wait(0.5);
    const auto trained = saved(LEAD).m_iTrainAttr;
    EXPECT_NE(trained, before);
    EXPECT_EQ(game.textOf("attr_3.total"), std::to_string(trained[2]));

    game.tapText("Cao cấp");
    game.tap("btn_train");
    EXPECT_EQ(server.sent<TrainHeroCard>().back().kind, TRAINING_ADVANCED);
    EXPECT_FALSE(game.find<Button>("btn_inherit")->isEnabled());
    server.holdReplies();
    game.tap("btn_discard");
    EXPECT_TRUE(game.find<Button>("btn_inherit")->isEnabled()) << "at once, before the answer";
    server.release();
    game.wait(0.5);
    EXPECT_EQ(saved(LEAD).m_iTrainAttr, trained);
    game.wait(3);
    game.tap("attr_1");
    game.look("growth/training_tip");
    loadPlayer();
    EXPECT_FALSE(hero(LEAD).getNeedSaveNewAttr());
}

// The gain of a saved training rises as one line over one ground, in the band between the hero's scene and his stat
// rows, a margin off the rows' edges, at every size.
TEST_F(HeroGrowth, ASavedTrainingsGainStandsClearOfTheStatRows) {
    open(LEAD, HERO_PAGE_TRAINING);
    for (const Size size : game.lookedSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        game.resize(size);
        std::vector<const helper::ColorText*> lines;
        for (int tries = 0; tries < 5 && lines.empty(); ++tries) {  // a draw may leave the power as it was
            game.tap("btn_train");
            game.tap("btn_save");
            game.wait(0.3);
            lines = gainLines();
        }
        ASSERT_THAT(lines, testing::SizeIs(1));
        const Rect ground = lines.front()->getParent()->getChildByName(noticeGroundName)->worldBox();
        const double margin = 6 * audit::designScale();
        for (const int code : {1, 2, 3, 4}) {
            const Rect row = game.find(fmt::format("attr_{}", code))->worldBox();
            EXPECT_TRUE(ground.y - margin >= row.top() || ground.top() + margin <= row.y)
                << lines.front()->getString() << " on the edge of attr_" << code;
        }
        game.wait(2);
    }
}

TEST_F(HeroGrowth, ARefusedTrainingLeavesInheritanceOpen) {
    open(LEAD, HERO_PAGE_TRAINING);
    server.refuseNext(TRAIN_HERO_CARD, NOT_ENOUGH_FUNCTIONAL_ITEM);
    game.tap("btn_train");
    EXPECT_TRUE(game.find<Button>("btn_inherit")->isEnabled());
}

TEST_F(HeroGrowth, ABondIsActivatedWithOrWithoutTheGrowthScreen) {
    const auto bonds = hero_relation_item(LEAD);
    const auto index = std::ranges::find(bonds, +BOND_WEAPON_STAR, &HeroBond::type) - bonds.begin();
    const std::string row = "bond[" + std::to_string(index) + "]";
    const std::int64_t power = hero(LEAD).getFight();
    openScreen<GeneralRelationLayer>(LEAD);
    game.look("growth/bonds");
    game.scrollTo(row + ".m_BtnActive");
    game.tap(row + ".m_BtnActive");
    EXPECT_TRUE(game.sees(row + ".m_ImgActived"));
    EXPECT_GT(hero(LEAD).getFight(), power);
    game.look("growth/bond_activated");
    game.tap("m_BtnClose");

    open(LEAD, HERO_PAGE_PICTURE);
    EXPECT_EQ(game.textOf("btn_relation"), formatText("Duyên 1/%d", std::ssize(bonds)));
    game.tap("btn_relation");
    EXPECT_TRUE(game.sees(row + ".m_ImgActived"));
}

// A damaged answer may leave a star that no table knows: the growth screen then fails to redraw, and the bonds
// still close.
TEST_F(HeroGrowth, TheBondsCloseWhenTheGrowthScreenFailsToRedraw) {
    open(LEAD, HERO_PAGE_PICTURE);
    game.tap("btn_relation");
    hero(LEAD).setStar(std::numeric_limits<int>::max());
    game.tap("m_BtnClose");
    EXPECT_FALSE(game.sees("GeneralRelationLayer"));
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("there is no TalentStep under the key 2147483647"));
}

// A colour answer damaged on the way to a colour that no frame is changes nothing, so the hero's screens still draw.
TEST_F(HeroGrowth, AColourAnswerThatNamesNoColourIsRefused) {
    const int color = hero(LEAD).getColor();
    server.replyNext<UpgradeCardColor>({.cardId = LEAD, .color = std::numeric_limits<int>::max()});
    EXPECT_EQ(answerTo(UpgradeCardColor{LEAD}), REPLY_UNREADABLE);
    EXPECT_THAT(game.takeErrors(),
                testing::ElementsAre(testing::HasSubstr("UPGRADE_CARD_COLOR: color: there is no colour 2147483647")));
    EXPECT_EQ(hero(LEAD).getColor(), color);
    open(LEAD, HERO_PAGE_PICTURE);
    EXPECT_TRUE(game.sees("picture_layer.m_BtnStarUp"));
}

// An answer that names a hero that no card is was damaged on the way: it changes nothing of what it carries, and the
// hero's screens still draw.
TEST_F(HeroGrowth, AnAnswerThatNamesAHeroThatNoCardIsIsRefused) {
    constexpr int DRINK = 2000;
    const ItemTriple gold{ITEM_GOLD, 1001, 1'000};
    const std::int64_t drinks = qxdata::Items().getCount(DRINK), golds = getPropNumber(gold),
                       universal = getPropNumber(ITEM_UNIVERSAL_SOUL, 0);
    const struct {
        const char* answer;
        std::function<ResponseCode(int cardId)> play;
    } cases[] = {
        {"level",
         [&](int id) {
             server.replyNext<UpgradeCardLevel>({.cardId = id, .drinksLeft = {{DRINK, drinks + 5}}, .level = 2});
             return answerTo(UpgradeCardLevel{LEAD, {{DRINK, 1}}});
         }},
        {"inlay",
         [&](int id) {
             server.replyNext<UpgradeCardColorMaterial>({.cardId = id, .slots = {1, 1}, .paid = {gold}});
             return answerTo(UpgradeCardColorMaterial{LEAD, {1, 1}});
         }},
        {"souls",
         [&](int id) {
             server.replyNext<ChangeVariableSoul>({.cardId = id, .count = 3});
             return answerTo(ChangeVariableSoul{LEAD, 3});
         }},
    };
    for (const auto& [answer, play] : cases) {
        for (const int id : {0, 987654, std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(testing::Message() << answer << " " << id);
            EXPECT_EQ(play(id), REPLY_UNREADABLE);
            EXPECT_THAT(game.takeErrors(),
                        testing::ElementsAre(testing::HasSubstr("there is no card " + std::to_string(id))));
            EXPECT_EQ(qxdata::Items().getCount(DRINK), drinks);
            EXPECT_EQ(getPropNumber(gold), golds);
            EXPECT_EQ(getPropNumber(ITEM_UNIVERSAL_SOUL, 0), universal);
        }
    }
    open(LEAD, HERO_PAGE_LEVEL);
    EXPECT_TRUE(game.sees("btn_quick_levelup"));
}

TEST_F(HeroGrowth, TheUniversalPieceBecomesAHerosOwn) {
    const EquipInfo weapon = hero(SOULS_TO_SPARE).GetEquipInfo(1);
    const ItemTriple piece = EquipConfig::GetEquipStar(SOULS_TO_SPARE, 1, weapon.m_iStar)->consume[0];
    const std::int64_t held = getPropNumber(piece);
    int told = 0;
    auto* exchange = openScreen<UniversalEquipLayer>([&told] { ++told; });
    EXPECT_FALSE(exchange->isVisible()) << "made hidden";
    exchange->SetHeroID(SOULS_TO_SPARE, weapon);
    exchange->Show();
    game.look("growth/universal_equip");
    game.tap("m_BtnOne");
    for (const auto& [effect, cell, place] : {std::tuple{"effect_454", "m_PlUniversalItem", Vec2{36, 40}},
                                              std::tuple{"effect_455", "m_PlHeroItem", Vec2{36, 45}}}) {
        const Node* played = GameEffect::FindEffect(effect, game.find(cell));
        ASSERT_TRUE(played) << effect;
        EXPECT_EQ(played->getPosition(), place) << effect;
    }
    EXPECT_EQ(getPropNumber(piece), held + 1);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8043), 49);
    EXPECT_EQ(told, 1);
    game.tap("m_BtnClose");
    EXPECT_FALSE(exchange->isVisible()) << "closing hides it";
    exchange->Show();
    EXPECT_EQ(game.textOf("m_PlUniversalItem.m_TxtItemNum"), "49/1") << "as it was left";
}

// Two trades sent before the first answer: each answer moves the counts once, and the dialog is drawn again after each,
// as its own answer comes, so that it shows what the last one left.
TEST_F(HeroGrowth, TwoUniversalPieceTradesInFlightAreEachCountedAndShown) {
    const EquipInfo weapon = hero(SOULS_TO_SPARE).GetEquipInfo(1);
    const ItemTriple piece = EquipConfig::GetEquipStar(SOULS_TO_SPARE, 1, weapon.m_iStar)->consume[0];
    const std::int64_t held = getPropNumber(piece), universal = getPropNumber(ITEM_EXCHANGE, 8043);
    auto* exchange = openScreen<UniversalEquipLayer>([] {});
    exchange->SetHeroID(SOULS_TO_SPARE, weapon);
    exchange->Show();
    server.holdReplies(SHOP_ITEM);
    game.tap("m_BtnOne");
    game.wait(DEFAULT_WAIT_SECONDS + 1);
    game.tap("m_BtnOne");
    EXPECT_THAT(server.sent(SHOP_ITEM), testing::SizeIs(2));
    server.release();
    game.wait(2);
    EXPECT_EQ(getPropNumber(piece), held + 2);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8043), universal - 2);
    EXPECT_EQ(game.textOf("m_PlUniversalItem.m_TxtItemNum"), std::to_string(universal - 2) + "/1");
}

TEST_F(HeroGrowth, TwoUniversalSoulTradesInFlightLeaveTheDialogAsTheLastLeftIt) {
    setCount(ITEM_UNIVERSAL_SOUL, 0, 12);
    open(LEAD, HERO_PAGE_PICTURE);
    game.tap("m_BtnStarUp");
    game.tap("btn_universal");
    server.holdReplies(CHANGE_VARIABLE_SOUL);
    game.tap("m_BtnOne");
    game.wait(DEFAULT_WAIT_SECONDS + 1);
    game.tap("m_BtnOne");
    server.release();
    game.wait(2);
    EXPECT_EQ(getPropNumber(ITEM_UNIVERSAL_SOUL, 0), 10);
    EXPECT_EQ(game.textOf("m_PlUniversalItem.m_TxtItemNum"), "10/1");
}

// The fresh hero is raised by each way of the tabs in turn, until each runs short of what it spends.
TEST_F(HeroGrowth, AHeroIsRaisedByEveryWayUntilEachRunsShort) {
    open(FRESH, HERO_PAGE_LEVEL);
    game.tap("btn_quick_levelup");
    game.tap("btn_quick_levelup");
    EXPECT_TRUE(game.shows(textByKey("upgrade_layer_text_4")));

    const int firstColour = hero(FRESH).getColor();
    const auto canInlay = [] { return std::ranges::any_of(materialSlotsOf(hero(FRESH)), &MaterialSlot::isReady); };
    for (int round = 0; round < 20 && canInlay(); ++round) {
        game.tap("btn_inlay");
        game.tap("btn_ascand");
        // Green is followed by its first step; the step stands apart from the name, as in the panel's header.
        if (round == 1) {
            EXPECT_EQ(game.textOf("next.name"), hero(FRESH).getName() + "+1");
        }
        game.tap("btn_upgrade");
        game.wait(1);
        game.tap("btn_ok");
    }
    EXPECT_GT(saved(FRESH).m_iColor, firstColour + 2);
    EXPECT_EQ(saved(FRESH).m_iColor, hero(FRESH).getColor());
    EXPECT_FALSE(game.find<Button>("btn_inlay")->isEnabled());
    game.wait(3);
    game.tap("material[0]");
    EXPECT_TRUE(game.shows("Không đủ số lượng"));
    game.look("growth/material_short");
    game.tap("m_BtnClose");

    game.tap("btn_skill");
    const std::int64_t points = qxdata::Currency().getSkillPoint();
    for (std::int64_t point = 0; point < points; ++point) game.tap("skill_1.btn_up");
    EXPECT_EQ(saved(FRESH).m_iCardSkillLevel[0], 1 + points);
    game.wait(3);
    game.tap("skill_1.btn_up");
    game.look("growth/skill_points_short");
    EXPECT_TRUE(game.shows("Mua 10 điểm kĩ năng?"));
    game.tap("\"Hủy\"");

    game.tap("btn_peiyang");
    const ItemTriple book = get_hero_train_data().of(hero(FRESH).getType()).normal_consume;
    for (std::int64_t held = getPropNumber(book); held >= book.amount; held -= book.amount) {
        game.tap("btn_train");
        game.tap("btn_save");
    }
    EXPECT_EQ(game.textOf("option_0.count"), formatText("%d/%d", getPropNumber(book), book.amount));
    game.tap("btn_train");
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_ENOUGH_FUNCTIONAL_ITEM)));
    game.look("growth/training_short");
    EXPECT_FALSE(hero(FRESH).getNeedSaveNewAttr());
}

TEST_F(HeroGrowth, TheServerRefusesWhatIsNotEarned) {
    setCount(ITEM_SKILL_POINT, 0, 0);
    EXPECT_EQ(answerTo(UpgradeCardLevel{28, {{2000, 1}}}), HERO_CARD_IS_NOT_OWNED);
    EXPECT_EQ(answerTo(UpgradeCardLevel{FRESH, {{2000, -1}}}), PARAMETER_ERROR);
    EXPECT_EQ(answerTo(UpgradeCardColorMaterial{FRESH, {1, 1}}), ALREADY_DONE);
    EXPECT_EQ(answerTo(UpgradeCardColor{FRESH}), NOT_ENOUGH_FUNCTIONAL_ITEM);
    EXPECT_EQ(answerTo(UpgradeCardStar{LAST_STAR}), HERO_CARD_STAR_IS_REACH_CONFIG_MAX);
    EXPECT_EQ(answerTo(UpgradeCardSkill{UPGRADE_CARD_SKILL1_LEVEL, FRESH}),
              CARD_SKILL1_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL);
    EXPECT_EQ(answerTo(UpgradeCardSkill{UPGRADE_CARD_SKILL4_LEVEL, FRESH}), CARD_SKILL4_LEVEL_IS_NOT_OPEN);
    EXPECT_EQ(answerTo(UpgradeCardSkill{UPGRADE_CARD_SKILL1_LEVEL, LEAD}), NOT_ENOUGH_SKILL_POINT);
    EXPECT_EQ(answerTo(SettleTraining{SAVE_TRAIN_HERO_CARD, LEAD}), ALREADY_DONE);
    EXPECT_EQ(answerTo(UnlockMystery{LEAD, 4}), FUNCTION_NOT_OPEN);
    EXPECT_EQ(answerTo(ActiveHeroCardFate{LEAD, 1}), HERO_CARD_IS_NOT_OWNED);
    EXPECT_EQ(saved(FRESH).m_iUpgradeColor, (std::array{0, 0, 0, 0}));
}

}  // namespace

// A lone gain of power over the foot of the hero's scene, where it leaves his face clear wherever he walks, stands
// beside him where his ground has room for it, so that he need not walk out from under it: it lay across his legs for
// up to 33 frames. At 960x640, where the ground beside him is often too narrow for its one line, it folds onto two
// where that keeps it off the rows' edges. Over the moments of his walk it never lies over him, as it pops in too (at
// its largest, a line that stood just clear of his back reached over it for a frame), and at 2400x1080 it no longer
// stands off his scene, beside "Duyên 0/5", where the nearest clear place took it.
TEST_F(HeroGrowth, ALonePowerGainStandsBesideTheHeroNotOverHisLegs) {
    for (const Size size : game.lookedSizes) {
        for (const int id : {LEAD, FRESH, LEVEL_FIVE}) {
            for (int tenth = 1; tenth <= 40; ++tenth) {  // seconds into his walk to and fro, and more
                const double walked = tenth / 10.0;
                SCOPED_TRACE(fmt::format("hero {} at {}x{}, {} s on", id, size.width, size.height, walked));
                game.resize(size);
                open(id, HERO_PAGE_LEVEL);
                game.wait(walked);
                helper::CommonTip::show(textByKey("fight_add_tip", 36));
                int across = 0, off = 0;
                for (int frame = 0; !gainLines().empty(); game.wait(1.0 / 60), ++frame) {
                    const auto* figure = game.find<Figure>("walk.armature");
                    const Rect drawn = figure->toWorld().apply(figure->drawnBox());
                    const Rect line = noticeBox(*gainLines().front());
                    across += line.inset(1).intersects(drawn);
                    off += !line.intersects(game.find("garden")->worldBox());
                    if (frame % 10 == 5) {
                        EXPECT_THAT(audit::runRule("gain-across-rows", *director::runningScene()), testing::IsEmpty());
                    }
                }
                EXPECT_EQ(across, 0) << "frames over him";
                EXPECT_EQ(off, 0) << "frames off his scene, beside its buttons";
            }
        }
    }
}

// A second gain that comes while the first stands folded beside him joins it in a column of lines that keep apart.
TEST_F(HeroGrowth, AGainThatJoinsAFoldedOneKeepsOffIt) {
    game.resize({960, 640});
    open(LEAD, HERO_PAGE_LEVEL);
    game.wait(0.9);  // where he leaves room beside him for two short lines alone
    helper::CommonTip::show(textByKey("fight_add_tip", 36));
    game.wait(0.3);
    ASSERT_THAT(gainLines(), testing::SizeIs(1));
    ASSERT_GT(noticeBox(*gainLines().front()).height, 40) << "folded onto two lines";
    helper::CommonTip::show(textByKey("fight_add_tip", 52));
    for (int frame = 0; gainLines().size() == 2; game.wait(1.0 / 60), ++frame) {
        const std::vector<const helper::ColorText*> lines = gainLines();
        constexpr double touch = 2;  // points that the newer may lap the older by as it pops in
        EXPECT_FALSE(noticeBox(*lines[0]).inset(touch).intersects(noticeBox(*lines[1]).inset(touch))) << "at " << frame;
    }
}

// The refusal of a level above the team's, where the hero's scene leaves it no room on one line beside him, as at
// 2400x1080, folds onto two that keep its last word in company: "… vượt cấp / đội" read as a word left behind.
TEST_F(HeroGrowth, ARefusalFoldedBesideTheHeroLeavesNoWordAlone) {
    open(FRESH, HERO_PAGE_LEVEL);
    game.tap("btn_quick_levelup");
    game.wait(2);
    game.tap("btn_quick_levelup");
    ASSERT_TRUE(game.shows(textByKey("upgrade_layer_text_4")));
    for (const Size size : {Size(1280, 720), Size(2400, 1080)}) {
        game.resize(size);
        for (int frame = 0; frame < 4; ++frame) {
            game.wait(0.05);
            game.look(fmt::format("growth/refusal_beside_the_hero_{}_{}", size.width, frame));
        }
    }
}
