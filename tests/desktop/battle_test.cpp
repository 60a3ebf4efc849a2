#include <map>
#include <set>

#include <fmt/format.h>
#include "desktop/battle/battle_formation.h"
#include "desktop/battle/battle_plan.h"
#include "desktop/battle/desktop_battle.h"
#include "support/battles.h"
#include "support/game_test.h"

#include "engine/art/art.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "protocol/jump_ids.h"
#include "tables/heroes.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/scenery.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using BattlePlans = WithTables;

TEST_F(BattlePlans, TheStrongerSideWinsInTenToTwentySeconds) {
    for (const auto& [attack, wins] : {std::pair{900, false}, {1100, true}, {90000, true}}) {
        const BattlePlan plan = planBattle({.base = {.modeid = BattleModeId::Pvp},
                                            .own = {card(10, attack), CardVO(), card(12, attack)},
                                            .enemies = {card(13, 1000), card(14, 1000)}});
        EXPECT_EQ(plan.won, wins) << attack;
        EXPECT_THAT(plan.statistics.mCastTime, testing::AllOf(testing::Ge(10), testing::Le(20)));
        const auto& losers = wins ? plan.statistics.mCostEnemyPlayerList : plan.statistics.mCostSelfPlayerList;
        EXPECT_THAT(losers, testing::AllOf(SizeIs(2), testing::Each(testing::Field(&CardHealth::mHpPercent, 100))));
    }
}

// Two against two of 1000 attack: the own side's attack in thousandths is its advantage.
TEST_F(BattlePlans, LuckTurnsACloseMatchButNeverAClearOne) {
    struct Case {
        double attack, luck;
        bool wins;
    };
    for (const auto& [attack, luck, wins] : {Case{840, 0.99, false},
                                             {955, 0.3, false},
                                             {955, 0.9, true},
                                             {1000, EVEN_LUCK, true},
                                             {1040, 0.4, true},
                                             {1040, 0.3, false},
                                             {1160, 0, true}}) {
        const BattlePlan plan = planBattle({.base = {.modeid = BattleModeId::Pvp},
                                            .own = {card(10, attack), card(12, attack)},
                                            .enemies = {card(13, 1000), card(14, 1000)}},
                                           {}, luck);
        EXPECT_EQ(plan.won, wins) << attack << " with luck " << luck;
    }
    EXPECT_FALSE(planBattle({.base = {.modeid = BattleModeId::Endless}, .own = {card(10, 90000)}}, {}, 0.99).won)
        << "an endless run ends with the team's fall";
}

TEST_F(BattlePlans, OnlyPassAndKillListsEnemiesThatEnteredDead) {
    BattleSetUp setUp{.base = {.modeid = BattleModeId::PassKill},
                      .own = {card(10, 900, 40)},
                      .allies = {card(12, 9)},
                      .enemies = {card(13, 50, 100), card(14, 50)}};
    EXPECT_THAT(planBattle(setUp).statistics.mCostEnemyPlayerList, SizeIs(1));
    setUp.base.passKillTeamID = 3;
    const BattleStatistics statistics = planBattle(setUp).statistics;
    EXPECT_THAT(statistics.mCostEnemyPlayerList, SizeIs(2));
    ASSERT_THAT(statistics.mCostSelfPlayerList, SizeIs(1));
    EXPECT_GE(statistics.mCostSelfPlayerList[0].mHpPercent, 40);
    setUp.own.clear();
    setUp.allies.clear();
    EXPECT_FALSE(planBattle(setUp).won);
}

TEST_F(BattlePlans, ABossThatSurvivesIsAFailureWithThisRunsDamage) {
    const BattlePlan plan = planBattle({.base = {.chapterid = 10001,
                                                 .levelid = 100001,
                                                 .modeid = BattleModeId::Boss,
                                                 .bossLostHP = 4'000'000'000,
                                                 .bossTotalHP = 9'000'000'000,
                                                 .multiPlayerBoss = true},
                                        .own = {card(10, 1000)}});
    EXPECT_FALSE(plan.won);
    EXPECT_THAT(plan.statistics.mStatiHurtBossHP, testing::AllOf(testing::Gt(1000), testing::Lt(100000)));
    EXPECT_THAT(plan.statistics.mKilledBossList, IsEmpty());
}

using BattleStandIn = GameTest;

TEST_F(BattleStandIn, ARunTakesThePendingSetUpButKeepsEnemiesAndDrops) {
    NativeBattle& battle = NativeBattleConfig();
    battle.pushWuShenInfo({.mWuShenId = 3});
    battle.pushBaseMsg({.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"});
    for (const int id : {10, 12, 13, 14, 15}) battle.pushOnePlayerConfig(card(id, 100));
    for (const int id : {20, 21, 22, 23, 24}) battle.addServerAiPlayer(card(id, 90));
    battle.addServerGiftItem({2, 2000, 1});
    battle.pushPVPInfo({.mPlayerName1 = "Ta",
                        .mPlayerName2 = "Địch",
                        .mPlayerIconRes1 = "images/card/110/11",
                        .mPlayerIconRes2 = "images/card/120/11",
                        .mPlayerBorderRes1 = "images/avatar/frame_1.png",
                        .mPlayerBorderRes2 = "images/avatar/frame_4.png",
                        .mPlayerFight1 = 1000,
                        .mPlayerFight2 = 900});
    battle.runScene();
    game.wait(3.4);
    game.look("battle/pvp");
    EXPECT_EQ(game.find("right_up.side.border")->shownPictures().at(0), "images/avatar/frame_4.png");
    EXPECT_EQ(battle.setUp().warGod.mWuShenId, 3);
    EXPECT_FALSE(game.sees("btn_pause"));

    battle.pushBaseMsg({.modeid = BattleModeId::Endless});
    battle.runScene();
    EXPECT_THAT(battle.setUp().own, IsEmpty());
    EXPECT_THAT(battle.setUp().enemies, SizeIs(5));
    EXPECT_THAT(battle.getFightGiftItems(), IsEmpty());
}

TEST_F(BattleStandIn, AHeldBattleWaitsAndThenEndsOnce) {
    int ends = 0;
    desktopBattle().playFirstBattle(true, [&] { ++ends; });
    game.wait(4.4);
    game.look("battle/first");
    desktopBattle().onStartStory();
    game.wait(30);
    EXPECT_EQ(ends, 0);
    desktopBattle().onEndStory();
    game.wait(30);
    EXPECT_EQ(ends, 1);
}

std::string text(const Rect& box) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", box.x, box.y, box.width, box.height);
}

// Each pair of the boxes that meet.
std::vector<std::string> overlapsAmong(const std::vector<std::pair<std::string, Rect>>& boxes) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].second.intersects(boxes[j].second))
                faults.push_back(fmt::format("{} {} and {} {}", boxes[i].first, text(boxes[i].second), boxes[j].first,
                                             text(boxes[j].second)));
        }
    }
    return faults;
}

TEST_F(BattleStandIn, NoTwoFiguresPlatesOrBarsOverlapInTheLargestFormations) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const bool againstCards : {false, true}) {
            BattleSetUp setUp = largestBattle(againstCards);
            setUp.base.myPet.petname = "pet_cat";
            setUp.base.enemyPet.petname = "pet_bear";
            NativeBattleConfig().pushWuShenInfo({.mWuShenId = 3});
            runHeld(setUp);
            game.wait(2);
            game.look(fmt::format("battle/{}_{}x{}", againstCards ? "pvp" : "boss", size.width, size.height));
            std::vector<std::pair<std::string, Rect>> boxes;
            std::vector<double> heroes, pets, warGod;  // heights drawn
            for (const Figure* figure : game.findAll<Figure>()) {
                const Rect drawn = figure->toWorld().apply(figure->drawnBox());
                boxes.emplace_back(figure->figureName(), drawn);
                if (figure->figureName().starts_with("hero")) heroes.push_back(drawn.height);
                if (figure->figureName().starts_with("pet_")) pets.push_back(drawn.height);
                if (figure->figureName().starts_with("wushen")) warGod.push_back(drawn.height);
            }
            for (const Panel* plate : game.findAll<Panel>()) {
                if (plate->getName() == "plate") boxes.emplace_back("plate", plate->worldBox());
            }
            EXPECT_EQ(boxes.size(), againstCards ? 26u : 32u);  // the war god and the pets with their plates
            // A pet reads as a companion beside the heroes, at over half a hero's height.
            ASSERT_THAT(pets, SizeIs(2));
            std::ranges::sort(heroes);
            for (const double pet : pets) EXPECT_GT(pet, 0.5 * heroes[heroes.size() / 2]) << size.width;
            // The war god stands as large as the heroes, beside three helpers as beside none.
            EXPECT_THAT(warGod, ElementsAre(testing::Ge(0.9 * heroes[heroes.size() / 2]))) << size.width;
            for (const char* control : {"heading", "btn_pause", "btn_auto", "btn_speed"}) {
                if (game.sees(control)) boxes.emplace_back(control, game.find<Node>(control)->worldBox());
            }
            EXPECT_THAT(overlapsAmong(boxes), IsEmpty()) << size.width << "x" << size.height;
        }
    }
}

// A long name widens its plate, which the columns beside it and the other side's front clear, on either side and with
// the war god behind three helpers, who gives way where the window is too narrow for both.
TEST_F(BattleStandIn, ALongNamesPlateClearsTheColumnsBesideIt) {
    constexpr int longNamed = 26;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const bool againstCards : {false, true}) {
            BattleSetUp setUp = largestBattle(againstCards);
            setUp.own.front() = card(longNamed, 900);
            if (againstCards) setUp.enemies.front() = card(longNamed, 100);
            NativeBattleConfig().pushWuShenInfo({.mWuShenId = againstCards ? 0 : 3});
            runHeld(setUp);
            game.wait(2);
            std::vector<std::pair<std::string, Rect>> boxes;
            for (const Figure* figure : game.findAll<Figure>())
                boxes.emplace_back(figure->figureName(), figure->toWorld().apply(figure->drawnBox()));
            for (const Panel* plate : game.findAll<Panel>()) {
                if (plate->getName() == "plate") boxes.emplace_back("plate", plate->worldBox());
            }
            EXPECT_THAT(overlapsAmong(boxes), IsEmpty()) << size.width << "x" << size.height;
        }
    }
}

double hpShown(const Panel& plate) {
    for (const Node* child : plate.children()) {
        if (const auto* bar = dynamic_cast<const LoadingBar*>(child)) return bar->getPercent();
    }
    return -1;
}

// A fallen fighter's plate gives way as it falls, rather than lingering where the fighters behind it lunge past.
// A long name, as "Tôn Thượng Hương", widens its plate and is drawn at the size of the others.
TEST_F(BattleStandIn, EveryPlateWritesItsNameAtOneSize) {
    constexpr int longNamed = 26;
    BattleSetUp setUp = largestBattle(true);
    setUp.own.front() = card(longNamed, 900);
    runHeld(setUp);
    game.wait(2);
    game.look("battle/long_name");
    std::map<std::string, double> sizes;
    for (const Panel* plate : game.findAll<Panel>()) {
        if (plate->getName() != "plate") continue;
        for (const Node* child : plate->children()) {
            if (const auto* name = dynamic_cast<const Text*>(child)) sizes[name->getString()] = name->getFittedSize();
        }
    }
    ASSERT_TRUE(sizes.contains("Tôn Thượng Hương"));
    for (const auto& [name, size] : sizes) EXPECT_EQ(size, sizes.begin()->second) << name;
}

TEST_F(BattleStandIn, AFallenFightersPlateGivesWayAsItFalls) {
    runHeld(largestBattle(false));
    desktopBattle().fightingContinue();
    std::map<const Panel*, double> fallenAt;
    for (double seconds = 0; seconds < 12; seconds += 0.1) {
        game.wait(0.1);
        for (const Panel* plate : game.findAll<Panel>()) {
            if (plate->getName() != "plate" || hpShown(*plate) != 0) continue;
            const double since = seconds - fallenAt.try_emplace(plate, seconds).first->second;
            EXPECT_TRUE(since <= 0.35 || !plate->isShown()) << "a plate still shown " << since << " s after its fall";
        }
    }
    EXPECT_THAT(fallenAt, SizeIs(testing::Ge(3u)));
}

// Whether a plate's box lies over the face of a fighter standing by, other than `of`, by more than a sliver.
bool overAFace(const Driver& game, const Rect& plate, const Figure* of) {
    constexpr double sliver = 4;
    return std::ranges::any_of(game.findAll<Figure>(), [&](const Figure* other) {
        const Rect under = faceOf(*other).intersection(plate);
        return other != of && other->movement() != "die" && under.width > sliver && under.height > sliver;
    });
}

// A figure's box under the top fifth that a weapon raised to strike reaches.
Rect belowItsTop(const Rect& art) { return {art.origin(), Size{art.width, art.height * 0.8}}; }

// No two plates lie on each other at any moment of the battle, and every living fighter is named: a striker's plate
// goes with him at his head, stepping up by no more than half again its height over those it would meet, always when
// he strikes along his row; where a step does not clear them, it goes with him as far as it keeps clear and waits
// there on his way, or is put away while he would pass under it (a weapon's tip may brush it), in a battle against a
// boss and one against cards, at each size.
// Once the sides have walked in, no plate leaves the window; none ever lies on the heading or a control. Two plates on
// one line stand a word's space apart, so that they never read as one name. A living fighter's plate put away or
// shown again fades, never vanishing or showing from one moment to the next. The screen is looked at mid-strike.
// The plates lie over every figure: a striker passing by, or the boss striking close, covers none; where a striker
// comes to stand under the plate of one who stands in his place, that plate gives way to him while he strikes, and to
// none other.
// A duel of one hero against two in the arena, where a striker's plate meets the one he strikes on its line: there,
// at the narrowest window, most wait over their places.
TEST_F(BattleStandIn, PlatesNeverLieOnEachOtherAndNameEveryoneInHisPlace) {
    constexpr double moment = 0.05, entered = 1, midStrike = 1.3, settled = 0.25;
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {CardVO{}, card(12, 300)};
    duel.enemies = {card(27, 300), card(21, 300)};
    const struct {
        const char* name;
        BattleSetUp setUp;
        std::size_t fighters;
        bool mostGoWithTheirStrikers;
    } battles[] = {
        {"boss", largestBattle(false), 13, true}, {"cards", largestBattle(true), 10, true}, {"duel", duel, 3, false}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, setUp, fighters, mostGoWith] : battles) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            std::vector<std::string> faults;
            struct Home {
                Vec2 place;
                const Panel* plate;
                Rect box;
            };
            std::map<const Figure*, Home> homes;
            std::map<const Figure*, double> homeSince;
            struct Strike {
                double from, to;
                std::vector<Rect> arts;  // what he draws at each moment of it
            };
            std::map<const Figure*, std::vector<Strike>> strikes;
            std::vector<std::pair<double, Rect>> unnamedAtHome;  // a plate that may be giving way to a striker
            enum class Sight { Out, Fading, Named };
            std::map<const Panel*, Sight> sights;
            int away = 0, withHim = 0, waited = 0,
                putAway = 0;  // strikes sampled; moments of a striker's plate over him, his place, or out of sight
            for (double seconds = moment; seconds < 8; seconds += moment) {
                game.wait(moment);
                if (std::abs(seconds - midStrike) < moment / 2)
                    game.look(fmt::format("battle/strike_{}_{}x{}", name, size.width, size.height));
                std::vector<Rect> shown;
                for (const Figure* figure : game.findAll<Figure>()) {
                    const Vec2 fighter = figure->getParent()->toWorld().apply(Vec2{});
                    const auto found = homes.find(figure);
                    const Panel* plate = found != homes.end() ? found->second.plate : plateOf(game, *figure);
                    if (plate == nullptr) {
                        faults.push_back(
                            fmt::format("{:.2f} s: {} has no plate over him", seconds, figure->figureName()));
                        continue;
                    }
                    if (hpShown(*plate) <= 0) continue;
                    const Rect box = plate->worldBox();
                    const bool named = plate->isShown() && plate->getOpacity() == 255;
                    const bool fading = plate->isShown() && plate->getOpacity() > 0 && !named;
                    if (named || fading) shown.push_back(box);
                    const Sight sight = named ? Sight::Named : fading ? Sight::Fading : Sight::Out;
                    if (const auto was = sights.find(plate); was != sights.end() && was->second != Sight::Fading &&
                                                             sight != Sight::Fading && sight != was->second)
                        faults.push_back(
                            fmt::format("{:.2f} s: {} {} at once", seconds, text(box), named ? "shown" : "put away"));
                    sights[plate] = sight;
                    if (seconds < entered) continue;
                    const Home& home = homes.try_emplace(figure, Home{fighter, plate, box}).first->second;
                    if ((home.place - fighter).length() > 0.5) {
                        away += homeSince.erase(figure) ? 1 : 0;
                        const Vec2 way = fighter - home.place;
                        const bool overHim = std::abs(box.center().x - fighter.x) <= 0.5 && box.y >= fighter.y;
                        const bool alongHisRow = std::abs(way.y) <= std::abs(way.x) / 20;
                        const bool outOfSight = !plate->isShown() || plate->getOpacity() == 0;
                        const double risen = (box.y - fighter.y) - (home.box.y - home.place.y);
                        const Vec2 off = box.origin() - home.box.origin();  // a plate waits on his way out
                        const bool onHisWay = std::abs(off.x * way.y - off.y * way.x) <= way.length() &&
                                              off.x * way.x + off.y * way.y >= 0 && off.length() <= way.length();
                        const bool waits = !outOfSight && box.size() == home.box.size() && onHisWay;
                        const Rect art = figure->toWorld().apply(figure->drawnBox());
                        std::vector<Strike>& his = strikes[figure];
                        if (his.empty() || his.back().to < seconds - 1.5 * moment)
                            his.push_back({seconds, seconds, {}});
                        his.back().to = seconds;
                        his.back().arts.push_back(art);
                        if (outOfSight ? alongHisRow && !overAFace(game, box, figure)
                                       : (!named && !fading) || !(overHim || waits))
                            faults.push_back(fmt::format("{:.2f} s: {} unnamed as he strikes", seconds, text(box)));
                        else if (overHim && risen > home.box.height * 1.5 + 1)
                            faults.push_back(
                                fmt::format("{:.2f} s: {} {:.0f} over his head", seconds, text(box), risen));
                        else if (waits && !overHim && box.intersects(belowItsTop(art)))
                            faults.push_back(
                                fmt::format("{:.2f} s: {} waits on his art {}", seconds, text(box), text(art)));
                        withHim += overHim ? 1 : 0;
                        waited += waits && !overHim ? 1 : 0;
                        putAway += outOfSight ? 1 : 0;
                        continue;
                    }
                    const double since = seconds - homeSince.try_emplace(figure, seconds).first->second;
                    const bool settingOut = figure->movement() == "attack";  // his plate put away as he sets out
                    if (since >= settled && !named && !settingOut) unnamedAtHome.emplace_back(seconds, box);
                }
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    for (std::size_t j = i + 1; j < shown.size(); ++j) {
                        constexpr double apart = 12;  // on one line
                        const Rect wider{shown[i].x - apart, shown[i].y, shown[i].width + 2 * apart, shown[i].height};
                        if (wider.intersects(shown[j]))
                            faults.push_back(
                                fmt::format("{:.2f} s: {} and {}", seconds, text(shown[i]), text(shown[j])));
                    }
                    if (seconds >= entered && !director::visibleRect().contains(shown[i]))
                        faults.push_back(fmt::format("{:.2f} s: {} beyond the window", seconds, text(shown[i])));
                    for (const char* over : {"heading", "btn_pause", "btn_auto", "btn_speed"}) {
                        if (shown[i].intersects(game.find<Node>(over)->worldBox()))
                            faults.push_back(fmt::format("{:.2f} s: {} on {}", seconds, text(shown[i]), over));
                    }
                }
            }
            for (const auto& [seconds, box] : unnamedAtHome) {
                const bool givesWay = std::ranges::any_of(strikes, [&](const auto& each) {
                    return std::ranges::any_of(each.second, [&](const Strike& strike) {
                        return seconds >= strike.from && seconds <= strike.to + moment &&
                               std::ranges::any_of(strike.arts, [&](const Rect& art) { return art.intersects(box); });
                    });
                });
                if (!givesWay) faults.push_back(fmt::format("{:.2f} s: {} unnamed in his place", seconds, text(box)));
            }
            EXPECT_THAT(homes, SizeIs(fighters));
            EXPECT_GE(away, 8) << "strikes sampled";
            if (mostGoWith) {
                EXPECT_GT(withHim, waited + putAway) << "most plates go with their strikers";
            }
            EXPECT_GT(withHim, putAway) << "more plates go with their strikers than are put away";
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A plate stands over what its fighter's art draws, a crown, a plume or a raised weapon's tip, while he stands, is
// struck and strikes: in the opening fight, where Lưu Bị's crown rises over the other heads and his strike at the
// spearman beside him finds no lane over the next plate, and in the largest formations, at each size. A plate that
// waits over a striker's place lies over every figure, his too as he passes under it.
TEST_F(BattleStandIn, NoPlateLiesOnItsOwnFiguresArt) {
    constexpr double moment = 0.05, entered = 1;
    const std::map<std::string, std::function<void()>> battles{
        {"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }},
        {"against a boss", [] { runHeld(largestBattle(false)), desktopBattle().fightingContinue(); }},
        {"against cards", [] { runHeld(largestBattle(true)), desktopBattle().fightingContinue(); }}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            start();
            game.wait(entered);
            std::map<const Figure*, const Panel*> plates;
            for (const Figure* figure : game.findAll<Figure>()) {
                if (const Panel* plate = plateOf(game, *figure)) plates.emplace(figure, plate);
            }
            EXPECT_THAT(plates, SizeIs(testing::Ge(8u))) << name;
            std::vector<std::string> faults;
            for (double seconds = entered; seconds < 10; seconds += moment) {
                game.wait(moment);
                for (const auto& [figure, plate] : plates) {
                    if (figure->movement() == "die" || !plate->isShown() || plate->getOpacity() == 0) continue;
                    const Rect art = figure->toWorld().apply(figure->drawnBox()), box = plate->worldBox();
                    const double feet = figure->getParent()->toWorld().apply(Vec2{}).x;
                    if (std::abs(box.center().x - feet) <= 0.5 && box.intersects(art))
                        faults.push_back(fmt::format("{:.2f} s: {}'s plate {} on his art {} as he plays {}", seconds,
                                                     figure->figureName(), text(box), text(art), figure->movement()));
                }
            }
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// The opening fight and the largest formations against a boss, each played from its start.
std::map<std::string, std::function<void()>> openingAndBossBattles() {
    return {{"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }},
            {"against a boss", [] { runHeld(largestBattle(false)), desktopBattle().fightingContinue(); }}};
}

// A striker stands beside the one he strikes with his art clear of that one's plate, as the opening fight's boss
// beside Nữ Hiệp, whose head once lay under the right half of her plate: one that would reach under it strikes from
// farther out or lower down. Judged at the farthest of each strike, the one struck told by the blow on his bar, in the
// opening fight and against a boss, at each size; a weapon's tip at the edge of what he draws may brush the plate.
TEST_F(BattleStandIn, AStrikerStandsBesideTheOneHeStrikesClearOfHisPlate) {
    constexpr double moment = 0.02, entered = 1, brushed = 0.25;  // of a plate's width
    constexpr double blowLands = 0.2;                             // after the blow's number shows, at most
    const auto battles = openingAndBossBattles();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            start();
            game.wait(entered);
            struct Fighting {
                const Panel* plate;
                Vec2 home, last;
                bool own;
                double hp, struckAt = -1;
            };
            std::map<const Figure*, Fighting> fighters;
            for (const Figure* figure : game.findAll<Figure>()) {
                const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                if (const Panel* plate = plateOf(game, *figure))
                    fighters.emplace(figure, Fighting{plate, feet, feet, figure->getScaleX() > 0, hpShown(*plate)});
            }
            std::vector<std::string> faults;
            int judged = 0;
            for (double seconds = entered; seconds < 10; seconds += moment) {
                game.wait(moment);
                for (auto& [figure, each] : fighters) {
                    if (const double hp = hpShown(*each.plate); hp < each.hp) each.struckAt = seconds;
                    each.hp = hpShown(*each.plate);
                }
                for (auto& [figure, striker] : fighters) {
                    const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                    const bool holds = (feet - striker.last).length() < 0.5 && (feet - striker.home).length() > 20;
                    striker.last = feet;
                    if (!holds || figure->movement() == "die") continue;
                    const Rect art = belowItsTop(figure->toWorld().apply(figure->drawnBox()));
                    for (const auto& [other, struck] : fighters) {
                        const Panel& plate = *struck.plate;
                        if (struck.own == striker.own || seconds - struck.struckAt > blowLands || !plate.isShown() ||
                            plate.getOpacity() == 0)
                            continue;
                        ++judged;
                        const Rect under = art.intersection(plate.worldBox());
                        if (under.width > brushed * plate.worldBox().width && under.height > 0)
                            faults.push_back(fmt::format("{:.2f} s: {} striking at {} lies under {}'s plate {}",
                                                         seconds, figure->figureName(), text(art), other->figureName(),
                                                         text(plate.worldBox())));
                    }
                }
            }
            EXPECT_GT(judged, 10) << name;
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A striker's plate never lies over the face of one he strikes, from the moment he sets out until he stands in his
// place again: it rises over that one's plate, waits short of him, or is put away, rather than standing over the
// opening fight's boss's face through every blow at him. Nor, while he stands where he strikes, does the plate of one
// who stands by in his place lie over the striker's face, as over the boss's among the archers' plates: it gives way to
// him, but for those of the ones struck, whose blows they show. Nor does his own plate lie over the face of one who
// stands by there, as a boss's over his target's neighbour: it fades as it comes there, or waits short of it. Judged
// frame by frame, the ones struck told by the blow
// on their bars, in the opening fight, the largest formations, a duel and a lone column, at each size.
TEST_F(BattleStandIn, NoPlateLiesOverTheFaceOfAStrikerOrOfOneHeStrikes) {
    constexpr double aFrame = 1.0 / 60, entered = 1, sliver = 4;
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {CardVO{}, card(12, 300)};
    duel.enemies = {card(27, 300), card(21, 300)};
    BattleSetUp column{.base = {.chapterid = 4, .levelid = 61}};
    for (const int id : {10, 70, 12}) column.own.push_back(card(id, 300));
    const std::map<std::string, std::function<void()>> battles{
        {"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }},
        {"against a boss", [] { runHeld(largestBattle(false)), desktopBattle().fightingContinue(); }},
        {"against cards", [] { runHeld(largestBattle(true)), desktopBattle().fightingContinue(); }},
        {"a duel", [duel] { runHeld(duel), desktopBattle().fightingContinue(); }},
        {"a lone column", [column] { runHeld(column), desktopBattle().fightingContinue(); }}};
    const auto over = [&](const Rect& plate, const Rect& face) {
        const Rect under = face.intersection(plate);
        return under.width > sliver && under.height > sliver;
    };
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            start();
            game.wait(entered);
            struct Fighting {
                const Panel* plate;
                Vec2 home, last;
                double hp;
            };
            std::map<const Figure*, Fighting> fighters;
            for (const Figure* figure : game.findAll<Figure>()) {
                const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                if (const Panel* plate = plateOf(game, *figure))
                    fighters.emplace(figure, Fighting{plate, feet, feet, hpShown(*plate)});
            }
            struct Moment {
                double seconds;
                std::optional<Rect> plate;               // his, where it shows
                std::optional<Rect> face;                // his, while he stands where he strikes
                std::map<const Figure*, Rect> faces;     // of the other side
                std::map<const Figure*, Rect> plates;    // shown over those who stand in their places
                std::map<const Figure*, Rect> standing;  // the faces of those who stand by, while he holds
            };
            struct Strike {
                std::vector<Moment> moments;
                std::set<const Figure*> struck;
            };
            std::map<const Figure*, Strike> strikes;
            std::vector<std::string> faults;
            int judged = 0;
            const auto judge = [&](const Figure* striker, const Strike& strike) {
                judged += !strike.struck.empty();
                for (const Moment& moment : strike.moments) {
                    for (const Figure* struck : strike.struck) {
                        const auto face = moment.faces.find(struck);
                        if (moment.plate && face != moment.faces.end() && over(*moment.plate, face->second))
                            faults.push_back(fmt::format("{:.2f} s: {}'s plate {} over the face {} of {}",
                                                         moment.seconds, striker->figureName(), text(*moment.plate),
                                                         text(face->second), struck->figureName()));
                    }
                    for (const auto& [other, face] : moment.standing) {
                        if (moment.plate && over(*moment.plate, face))
                            faults.push_back(fmt::format(
                                "{:.2f} s: {}'s plate {} over the face {} of {}, who stands by", moment.seconds,
                                striker->figureName(), text(*moment.plate), text(face), other->figureName()));
                    }
                    for (const auto& [other, plate] : moment.plates) {
                        if (moment.face && !strike.struck.contains(other) && over(plate, *moment.face))
                            faults.push_back(fmt::format("{:.2f} s: {}'s plate {} over the face {} of {}, who strikes",
                                                         moment.seconds, other->figureName(), text(plate),
                                                         text(*moment.face), striker->figureName()));
                    }
                }
            };
            const auto sideOf = [](const Figure* figure) { return figure->getScaleX() > 0; };
            const auto shown = [](const Panel& plate) { return plate.isShown() && plate.getOpacity() > 0; };
            for (double seconds = entered; seconds < LONGEST_BATTLE; seconds += aFrame) {
                director::step(aFrame);
                const std::vector<Figure*> figures = game.findAll<Figure>();
                if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; }))
                    break;
                const auto atHome = [&](const Figure* figure) {
                    return (figure->getParent()->toWorld().apply(Vec2{}) - fighters.at(figure).home).length() <= 0.5;
                };
                for (auto& [figure, fighter] : fighters) {
                    const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                    const bool holds = (feet - std::exchange(fighter.last, feet)).length() <= 0.5;
                    if (atHome(figure)) {
                        if (const auto strike = strikes.find(figure); strike != strikes.end()) {
                            judge(figure, strike->second);
                            strikes.erase(strike);
                        }
                        continue;
                    }
                    const Rect face = faceOf(*figure);
                    Moment& moment = strikes[figure].moments.emplace_back(Moment{seconds, {}, {}, {}, {}, {}});
                    if (shown(*fighter.plate)) moment.plate = fighter.plate->worldBox();
                    if (holds && figure->movement() != "die") moment.face = face;
                    for (const auto& [other, each] : fighters) {
                        if (other == figure || other->movement() == "die") continue;
                        if (sideOf(other) != sideOf(figure)) moment.faces.emplace(other, faceOf(*other));
                        if (atHome(other) && shown(*each.plate)) moment.plates.emplace(other, each.plate->worldBox());
                        if (atHome(other) && moment.face) moment.standing.emplace(other, faceOf(*other));
                    }
                }
                for (auto& [figure, fighter] : fighters) {
                    const double hp = hpShown(*fighter.plate);
                    if (hp >= std::exchange(fighter.hp, hp)) continue;
                    for (auto& [striker, strike] : strikes) {
                        if (sideOf(striker) != sideOf(figure)) strike.struck.insert(figure);
                    }
                }
            }
            for (const auto& [striker, strike] : strikes) judge(striker, strike);
            EXPECT_GT(judged, 5) << name << ": strikes judged";
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A fighter falls within the window, the boss in its room at the field's edge too, in the login's first battle at
// the sizes where that room is narrowest.
TEST_F(BattleStandIn, TheFallenLieWithinTheWindow) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}}) {
        game.resize(size);
        bool ended = false;
        desktopBattle().playFirstBattle(true, [&] { ended = true; });
        std::map<const Figure*, double> fallen;  // since when
        for (double seconds = 0; seconds < LONGEST_BATTLE && !ended; seconds += 0.1) {
            game.wait(0.1);
            for (const Figure* figure : game.findAll<Figure>()) {
                if (figure->movement() != "die" || figure->getOpacity() == 0) continue;
                // Once it lies on the ground, where its whole fall has drawn it.
                if (seconds - fallen.try_emplace(figure, seconds).first->second < figure->movementSeconds()) continue;
                const Rect box = figure->toWorld().apply(figure->drawnBox());
                EXPECT_TRUE(director::visibleRect().inset(-1).contains(box))
                    << figure->figureName() << " " << text(box) << " at " << size.width << "x" << size.height;
            }
        }
        EXPECT_THAT(fallen, SizeIs(testing::Ge(5u)));
    }
}

// Every figure and every plate stands whole in the window from the moment it shows, as the sides walk in, lunge and
// strike, at each window shape, a tall one and one far wider than the design's among them; the war god and the pets
// too, which once the sides have walked in stand clear of every fighter. Each side is seen to advance as it walks in.
// The fallen slide in as they fall, which the test above follows.
TEST_F(BattleStandIn, EveryFigureAndPlateStandsWholeInTheWindow) {
    constexpr double moment = 0.05, entered = 1;
    BattleSetUp pair{.base = {.modeid = BattleModeId::Pvp},
                     .own = {card(10, 900), card(12, 900)},
                     .enemies = {card(20, 900), card(21, 900)}};
    pair.base.myPet.petname = "pet_cat";
    pair.base.enemyPet.petname = "pet_bear";
    const std::map<std::string, BattleSetUp> battles{
        {"against a boss", largestBattle(false)}, {"against cards", largestBattle(true)}, {"two a side", pair}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}}) {
        game.resize(size);
        for (const auto& [name, setUp] : battles) {
            NativeBattleConfig().pushWuShenInfo({.mWuShenId = 3});
            runHeld(setUp);
            desktopBattle().fightingContinue();
            const Rect window = director::visibleRect().inset(-0.5);
            std::vector<std::string> faults;
            std::map<const Figure*, double> firstShownAt;  // where each fighter is first seen, walking in
            std::array<double, 2> advance{};               // the farthest that a fighter of each side is seen to walk
            const auto within = [&](double seconds, const std::string& what, const Rect& box) {
                if (!window.contains(box)) faults.push_back(fmt::format("{:.2f} s: {} {}", seconds, what, text(box)));
            };
            for (double seconds = moment; seconds < 6; seconds += moment) {
                game.wait(moment);
                if (std::abs(seconds - 0.3) < moment / 2)
                    game.look(fmt::format("battle/entry_{}_{}x{}", name, size.width, size.height));
                std::vector<std::pair<const Figure*, Rect>> fighters, companions;
                for (const Figure* figure : game.findAll<Figure>()) {
                    const Rect box = figure->toWorld().apply(figure->drawnBox());
                    if (figure->movement() != "die" && figure->isShown() && figure->getOpacity() > 0)
                        within(seconds, figure->figureName(), box);
                    const bool companion =
                        figure->figureName().starts_with("wushen") || figure->figureName().starts_with("pet_");
                    (companion ? companions : fighters).emplace_back(figure, box);
                    if (!companion && seconds <= entered && figure->getOpacity() > 0) {
                        const double walked = std::abs(box.x - firstShownAt.try_emplace(figure, box.x).first->second);
                        double& farthest = advance[figure->getScaleX() > 0 ? 0 : 1];
                        farthest = std::max(farthest, walked);
                    }
                }
                for (const Panel* plate : game.findAll<Panel>()) {
                    if (plate->getName() == "plate" && plate->isShown() && plate->getOpacity() > 0)
                        within(seconds, "plate", plate->worldBox());
                }
                if (std::abs(seconds - entered) >= moment / 2) continue;
                for (const auto& [companion, box] : companions) {
                    for (const auto& [fighter, other] : fighters) {
                        if (box.intersects(other))
                            faults.push_back(fmt::format("{} {} on {} {}", companion->figureName(), text(box),
                                                         fighter->figureName(), text(other)));
                    }
                }
            }
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
            // In the field's points, which are 640 to the window's height: a lone column at a wide window's edge
            // shows least of its walk.
            for (const double walked : advance)
                EXPECT_GT(walked * 640 / size.height, 100)
                    << "the sides advance as they walk in, " << name << " at " << size.width;
        }
    }
}

// A general who stands in his room at the field's edge, as Mã Siêu in the attack trial, stays whole in the window
// through the movements that he plays there, though a blow that he takes throws him back towards the edge, at each
// size.
TEST_F(BattleStandIn, AGeneralInHisRoomStaysWholeInTheWindowAsHeIsStruck) {
    constexpr double moment = 0.05;
    BattleSetUp trial{.base = {.chapterid = chapterIDByCounting(ATTACK_TRIAL_STAGE), .levelid = ATTACK_TRIAL_STAGE}};
    for (const int id : {10, 12, 13, 14, 15}) trial.own.push_back(card(id, 900));
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        runHeld(trial);
        desktopBattle().fightingContinue();
        game.wait(1);
        const auto height = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()).height; };
        const std::vector<Figure*> figures = game.findAll<Figure>();
        const Figure* general = *std::ranges::max_element(figures, {}, height);
        std::vector<std::string> faults;
        int struck = 0;  // moments
        for (double seconds = 1; seconds < 8 && general->movement() != "die"; seconds += moment) {
            game.wait(moment);
            struck += general->movement() == "hit";
            const Rect box = general->toWorld().apply(general->drawnBox());
            if (!director::visibleRect().inset(-0.5).contains(box))
                faults.push_back(fmt::format("{:.2f} s: {} {} as he plays {}", seconds, general->figureName(),
                                             text(box), general->movement()));
        }
        EXPECT_GT(struck, 0) << size.width;
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
}

// As the fighters fall and lunge, the field is left narrower than the window: that is the battle's course, and the
// audit takes it so at each size, rather than as a screen that keeps to the design's width.
TEST_F(BattleStandIn, TheAuditAcceptsTheFieldAsTheBattleEmptiesIt) {
    runHeld(largestBattle(false));
    desktopBattle().fightingContinue();
    for (int moment = 1; moment <= 16; ++moment) {
        game.wait(0.5);
        game.look(fmt::format("battle/boss_{:02d}", moment));
    }
}

// With the war god behind three helpers, the audit passes the battle at seven of its moments at each size: as the
// sides walk in, as they strike and fall, and as the winners cheer.
TEST_F(BattleStandIn, TheAuditPassesABattleWithTheWarGodBehindThreeHelpers) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        BattleSetUp setUp = largestBattle(false);
        setUp.base.myPet.petname = "pet_cat";
        setUp.base.enemyPet.petname = "pet_bear";
        NativeBattleConfig().pushWuShenInfo({.mWuShenId = 3});
        runHeld(setUp);
        desktopBattle().fightingContinue();
        double seconds = 0;
        for (const double moment : {0.3, 1.0, 2.5, 4.5, 7.0, 10.0, 12.8}) {
            game.wait(moment - std::exchange(seconds, moment));
            game.look(fmt::format("battle/war_god_{:.1f}s_{}x{}", moment, size.width, size.height));
        }
    }
}

// The audit judges the fighters whole in the window as the test above does, so that a look at any battle finds one
// that the window cuts.
TEST_F(BattleStandIn, TheAuditFindsAFighterThatTheWindowCuts) {
    runHeld(largestBattle(true));
    desktopBattle().fightingContinue();
    game.wait(2);
    const Node& scene = *director::runningScene();
    ASSERT_THAT(audit::runRule("figure-in-window", scene), IsEmpty());
    Figure& fighter = *game.findAll<Figure>().front();
    const auto left = [&] { return fighter.toWorld().apply(fighter.drawnBox()).x; };
    while (left() > director::visibleRect().x - 10) fighter.setPosition(fighter.getPosition() - Vec2(5, 0));
    EXPECT_THAT(audit::runRule("figure-in-window", scene),
                ElementsAre(HasSubstr("the window's left edge cuts the figure " + fighter.figureName())));
}

// The sides' standards and the backdrop's scenery stand clear of every figure and plate, the war god's and the pets'
// included, and the standards within the window, at each size, in the largest formations and a small one, whose
// columns take the room of the empty ones. The plain keeps the trees of its horizon that no figure stands on.
TEST_F(BattleStandIn, TheStandardsKeepClearOfTheFighters) {
    const BattleSetUp small{.base = {.modeid = BattleModeId::Pvp}, .own = {card(10, 900)}, .enemies = {card(20, 900)}};
    std::vector<BattleSetUp> setUps{largestBattle(false), largestBattle(true), small};
    for (const char* backdrop : {"map_bg3", "map_bg4"}) {  // the river's and the mountains'
        for (BattleSetUp setUp : {small, largestBattle(true)}) {
            setUp.base.mapBgFile = backdrop;
            setUps.push_back(setUp);
        }
    }
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (BattleSetUp setUp : setUps) {
            setUp.base.myPet.petname = "pet_cat";
            setUp.base.enemyPet.petname = "pet_bear";
            NativeBattleConfig().pushWuShenInfo({.mWuShenId = 3});
            runHeld(setUp);
            game.wait(2);
            const std::string backdrop = setUp.base.mapBgFile.empty() ? "plain" : setUp.base.mapBgFile;
            game.look(fmt::format("battle/scenery_{}_{}_{}x{}", backdrop, setUp.own.size(), size.width, size.height));
            std::vector<std::pair<std::string, Rect>> fighters;
            for (const Figure* figure : game.findAll<Figure>())
                fighters.emplace_back(figure->figureName(), figure->toWorld().apply(figure->drawnBox()));
            for (const Panel* plate : game.findAll<Panel>()) {
                if (plate->getName() == "plate") fighters.emplace_back("plate", plate->worldBox());
            }
            int standards = 0, scenery = 0;
            for (const Node* planted : game.findAll<Node>()) {
                const bool standard = planted->getName() == "standard";
                if (!standard && planted->getName() != "scenery") continue;
                ++(standard ? standards : scenery);
                const Rect box = planted->worldBox();
                if (standard) {
                    EXPECT_TRUE(director::visibleRect().contains(box)) << text(box) << " at " << size.width;
                }
                for (const auto& [name, fighter] : fighters) {
                    if (!standard && name == "plate") continue;  // the plates lie over all the scenery
                    EXPECT_FALSE(box.intersects(fighter))
                        << planted->getName() << " " << text(box) << " on " << name << " " << text(fighter) << " at "
                        << size.width << "x" << size.height;
                }
            }
            EXPECT_EQ(standards, 2);
            if (setUp.own.size() == 1 && setUp.base.mapBgFile.empty()) {
                EXPECT_GE(scenery, 3) << "the plain's trees at " << size.width;
            }
            EXPECT_GE(fighters.size(), setUp.own.size() + setUp.enemies.size() + 3);
        }
    }
}

// A battle's backdrop stands the scenery of the chapter whose backdrop draws the same land, as the art's rules tell:
// a desert, drawn as a plain of other colours, keeps its own.
TEST_F(BattlePlans, EachBackdropStandsTheSceneryOfTheLandItDraws) {
    for (const auto& [picture, chapter] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"images/battle/map_bg1.png", "chapter_plain"},
             {"images/battle/map_bg2.png", ""},
             {"images/battle/map_bg3.png", "chapter_river"},
             {"images/battle/map_bg4.png", "chapter_mountain"},
             {"images/battle/map_bg5.png", ""},
             {"images/battle/map_bg6.png", "chapter_plain"},
             {"images/battle/map_bg7.png", ""},
             {"scene/plain?props=0", "chapter_plain"},
             {"ui_main/common_bg/chapter_desert.png", "chapter_desert"},
             {"ui_main/common_bg/chapter_forest.png", "chapter_forest"},
         }) {
        EXPECT_EQ(sceneryOfScene(picture).data(), sceneryOf(chapter).data()) << picture;
    }
    EXPECT_NE(sceneryOf("chapter_desert").data(), sceneryOf("chapter_plain").data());
}

// Of the window's width, what the figures of both sides span.
double figuresShare(const Driver& game) {
    double left = director::visibleSize().width, right = 0;
    for (const Figure* figure : game.findAll<Figure>()) {
        const Rect box = figure->toWorld().apply(figure->drawnBox());
        left = std::min(left, box.x);
        right = std::max(right, box.right());
    }
    return (right - left) / director::visibleSize().width;
}

// The two sides keep their share of the window on a wide one, in the slots of their formations, also when the window
// widens during the battle.
TEST_F(BattleStandIn, TheSidesSpreadOverAWideWindow) {
    const auto share = [this] { return figuresShare(game); };
    game.resize({960, 640});
    runHeld(largestBattle(true));
    game.wait(2);
    const double narrow = share();
    game.resize({2400, 1080});
    game.wait(0.1);
    EXPECT_GT(share(), 0.9 * narrow);
    game.resize({960, 640});
    game.wait(0.1);
    EXPECT_NEAR(share(), narrow, 0.01) << "back in the design's places";
    game.resize({2400, 1080});
    runHeld(largestBattle(true));
    game.wait(2);
    const double wide = share();
    runHeld(largestBattle(true));
    game.resize({960, 640});
    game.wait(0.4);
    game.resize({2400, 1080});
    game.wait(1.6);
    EXPECT_NEAR(share(), wide, 0.01) << "widened as they walked in";
}

// A team that leaves its back column empty still stands over its half of a wide field, as a full one does, rather
// than in the middle of it with the field's sides empty; a lone pair of columns stands where a full team's middle
// columns do, a lone column stands far enough back that a lesson's battle spreads over the window, and two lone
// columns facing each other spread over it nearly as two full sides do.
TEST_F(BattleStandIn, ASmallTeamStandsOverItsHalfOfAWideField) {
    game.resize({2400, 1080});
    runHeld(largestBattle(false));
    game.wait(2);
    const double full = figuresShare(game);
    const std::vector<int> five{10, 12, 13, 14, 15}, fiveEnemies{20, 21, 22, 23, 24};
    for (const auto& [own, enemies, share] : {std::tuple(five, fiveEnemies, 0.9),
                                              {std::vector{10, 12}, std::vector{20, 21}, 0.8},
                                              {std::vector{10, 12, 13}, std::vector{20, 21, 22}, 0.8}}) {
        BattleSetUp setUp{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
        for (const int id : own) setUp.own.push_back(card(id, 900));
        for (const int id : enemies) setUp.enemies.push_back(card(id, 100));
        runHeld(setUp);
        game.wait(2);
        EXPECT_GT(figuresShare(game), share * full) << own.size() << " against " << enemies.size();
    }
    // The lessons' battles of three heroes, with their controls, against a side that fills two columns.
    BattleSetUp lesson{.base = {.chapterid = 3, .levelid = 41, .enableAuto = true}};
    for (const int id : {10, 12, 13}) lesson.own.push_back(card(id, 900));
    for (const int id : {20, 21, 22, 23}) lesson.enemies.push_back(card(id, 100));
    runHeld(lesson);
    game.wait(2);
    ASSERT_TRUE(game.sees("btn_auto"));
    game.look("battle/lesson_three_against_four");
}

std::vector<Panel*> readyPlates(const Driver& game) {
    std::vector<Panel*> ready;
    for (Panel* plate : game.findAll<Panel>()) {
        if (plate->getName() == "plate" && plate->isControl()) ready.push_back(plate);
    }
    return ready;
}

TEST_F(BattleStandIn, AutoShowsWhereTheBattleAllowsItAndCastsTheSkillsItself) {
    runHeld(largestBattle(true));
    EXPECT_FALSE(game.sees("btn_auto"));
    EXPECT_TRUE(game.sees("btn_speed"));

    BattleSetUp setUp = largestBattle(false);
    setUp.base.enableAuto = false;
    runHeld(setUp);
    EXPECT_FALSE(game.sees("btn_auto"));
    desktopBattle().fightingContinue();
    game.wait(6);
    desktopBattle().fightingExit();
    const std::size_t ready = readyPlates(game).size();
    ASSERT_GT(ready, 0u);
    game.tap(readyPlates(game).front());
    EXPECT_EQ(readyPlates(game).size(), ready - 1);

    runHeld(largestBattle(false));
    game.tap("btn_auto");
    EXPECT_EQ(game.find<Button>("btn_auto")->shownPictures().at(0), "host/auto_on.png");
    desktopBattle().fightingContinue();
    game.wait(6);
    EXPECT_THAT(readyPlates(game), IsEmpty());
}

// The height in points of the rows where a picture's art draws letters.
double lettersHeight(const std::string& path, float pixelsPerPoint) {
    const art::Pixels letters = art::render(path, pixelsPerPoint, art::Words::Letters);
    const art::Pixels bare = art::render(path, pixelsPerPoint, art::Words::None);
    int top = letters.height, bottom = -1;
    for (int row = 0; row < letters.height; ++row) {
        const std::size_t begin = static_cast<std::size_t>(row) * letters.width * 4;
        if (!std::equal(letters.rgba.begin() + begin, letters.rgba.begin() + begin + letters.width * 4,
                        bare.rgba.begin() + begin)) {
            top = std::min(top, row);
            bottom = row;
        }
    }
    return bottom < top ? 0 : (bottom - top + 1) / pixelsPerPoint;
}

TEST_F(BattleStandIn, TheAutoButtonWritesItsNameOnOneLine) {
    for (const char* path : {"host/auto.png", "host/auto_on.png"}) {
        SCOPED_TRACE(path);
        constexpr float pixelsPerPoint = 2;
        const double size = art::wordsSize(path, pixelsPerPoint).value_or(0);
        ASSERT_GE(size, 14);
        EXPECT_LT(lettersHeight(path, pixelsPerPoint), 1.6 * size);
    }
}

// At double pace and twenty frames a second, a fighter sets out for his blow while the rival facing him on his line
// is still on his way back from his own: the striker's plate keeps clear of the way that the rival's plate sweeps, in
// a lane of its own, and is never put away and shown again from one frame to the next.
TEST_F(BattleStandIn, AStrikersPlateKeepsClearOfTheWayOfAnEarlierStrikersPlate) {
    constexpr double aFrame = 1.0 / 20;
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {card(12, 300)};
    duel.enemies = {card(27, 300)};
    runHeld(duel);
    desktopBattle().fightingContinue();
    game.tap("btn_speed");
    game.wait(1);
    std::map<const Panel*, bool> named;
    std::map<const Panel*, Rect> homes;
    std::vector<std::string> faults;
    int ridden = 0;  // frames of a plate shown on its striker's way
    for (double seconds = 0; seconds < 6; seconds += aFrame) {
        director::step(aFrame);
        for (const Figure* figure : game.findAll<Figure>()) {
            const Panel* plate = plateOf(game, *figure);
            if (plate == nullptr || hpShown(*plate) <= 0) continue;
            const bool shown = plate->isShown() && plate->getOpacity() > 0;
            if (const auto was = named.find(plate); was != named.end() && was->second && !shown)
                faults.push_back(fmt::format("{:.3f} s: {}'s plate put away at once", seconds, figure->figureName()));
            named[plate] = shown && plate->getOpacity() == 255;
            const Rect home = homes.try_emplace(plate, plate->worldBox()).first->second;
            ridden += shown && (plate->worldBox().center() - home.center()).length() > home.height;
        }
    }
    EXPECT_THAT(faults, IsEmpty());
    EXPECT_GT(ridden, 20);
}

// At double pace a plate put away for its striker's blow fades over as long as the quickest such fade takes at the
// battle's own pace, rather than in two frames, in the largest formations, against a boss and against cards.
TEST_F(BattleStandIn, AtDoublePaceAPutAwayPlateFadesAsLongAsAtTheBattlesOwn) {
    constexpr double aFrame = 1.0 / 60, quickest = 0.06;
    std::vector<std::string> faults;
    int fades = 0;
    for (const bool againstCards : {false, true}) {
        runHeld(largestBattle(againstCards));
        desktopBattle().fightingContinue();
        if (!againstCards) game.tap("btn_speed");  // kept from one battle to the next
        game.wait(1);
        std::map<const Figure*, const Panel*> plates;  // his own, wherever it waits
        for (const Figure* figure : game.findAll<Figure>()) {
            if (const Panel* plate = plateOf(game, *figure)) plates.emplace(figure, plate);
        }
        std::map<const Panel*, double> fadingSince;
        for (double seconds = 0; seconds < 4; seconds += aFrame) {  // before either side has won
            director::step(aFrame);
            for (const auto& [figure, plate] : plates) {
                if (hpShown(*plate) <= 0 || figure->movement() == "die") continue;
                const int opacity = plate->isShown() ? plate->getOpacity() : 0;
                if (opacity == 255) {
                    fadingSince.erase(plate);
                } else if (opacity > 0) {
                    fadingSince.try_emplace(plate, seconds - aFrame);
                } else if (const auto since = fadingSince.find(plate); since != fadingSince.end()) {
                    ++fades;
                    if (seconds - since->second < quickest - aFrame / 2)
                        faults.push_back(fmt::format("{:.3f} s: {}'s plate faded in {:.3f} s", seconds,
                                                     figure->figureName(), seconds - since->second));
                    fadingSince.erase(since);
                }
            }
        }
    }
    EXPECT_GT(fades, 2) << "plates put away";
    EXPECT_THAT(faults, IsEmpty());
}

TEST_F(BattleStandIn, TheSpeedButtonDoublesThePaceAndIsKept) {
    int ends = 0;
    const auto timeToEnd = [&] {
        desktopBattle().playFirstBattle(true, [&] { ++ends; });
        double seconds = 0;
        for (const int before = ends; ends == before && seconds < LONGEST_BATTLE; seconds += 0.25) game.wait(0.25);
        return seconds;
    };
    const double normal = timeToEnd();
    desktopBattle().playFirstBattle(true, [&] { ++ends; });
    game.tap("btn_speed");
    EXPECT_EQ(game.find<Button>("btn_speed")->shownPictures().at(0), "host/speed_2.png");
    const double fast = timeToEnd();
    EXPECT_NEAR(fast, normal / 2, 1.5);
}

}  // namespace

namespace {

// Each pair of damage numbers shown on one line nearer than a word's space, which read as one number.
std::vector<std::string> numbersReadAsOne(const Driver& game, double seconds) {
    constexpr double apart = 12;
    std::vector<Rect> shown;
    for (const DigitLabel* number : game.findAll<DigitLabel>()) {
        if (number->isShown() && number->getOpacity() > 0) shown.push_back(number->worldBox());
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Rect wider{shown[i].x - apart, shown[i].y, shown[i].width + 2 * apart, shown[i].height};
            if (wider.intersects(shown[j]))
                faults.push_back(fmt::format("{:.2f} s: {} and {}", seconds, text(shown[i]), text(shown[j])));
        }
    }
    return faults;
}

// A number that would rise beside one still showing on its line steps aside, or up, by the least that keeps a word's
// space between them, within the window, and clear of the plates where it can be; a short one goes round a long one.
// One that would rise over a face, the struck one's, steps aside or up off it, to the side clear of the striker's;
// where his plate stands just over his face, it rises less beside the face, or, with plates beside too, lower, over his
// body, rather than over the face.
TEST(BattleNumbers, ANumberStepsAsideOrUpFromOneStillShowing) {
    constexpr double rise = 36;
    const Rect start{100, 100, 80, 40}, window{0, 0, 960, 640};
    const Rect beside{150, 100, 80, 76}, struck{120, 120, 40, 40}, platesOver{60, 176, 160, 32};
    const struct {
        const char* what;
        std::vector<Rect> numbers, plates, faces;
        Rect room;
        Vec2 step;
        double rise = 36;
    } cases[] = {
        {"alone", {}, {}, {}, window, {}},
        {"beside one", {beside}, {}, {}, window, {-42, 0}},
        {"against the window's edge", {beside}, {}, {}, {80, 0, 880, 640}, {0, 78}},
        {"beside a plate where it would step", {beside}, {{0, 100, 60, 32}}, {}, window, {0, 78}},
        {"with plates all about", {beside}, {{0, 100, 60, 32}, {100, 180, 80, 32}}, {}, window, {-42, 0}},
        {"with no room within its width", {beside, {100, 180, 80, 76}}, {}, {}, {80, 0, 880, 640}, {}},
        {"round the end of a longer one", {{20, 100, 200, 76}}, {}, {}, {0, 0, 960, 180}, {132, 0}},
        {"over the face it strikes", {}, {}, {struck}, window, {-56, 0}},
        {"with the striker's face beside", {}, {}, {struck, {20, 110, 40, 40}}, window, {56, 0}},
        {"over a face between the window's edges", {}, {}, {struck}, {80, 0, 140, 640}, {0, 56}},
        {"over a face with no room off it", {}, {}, {struck}, {90, 90, 100, 100}, {}},
        {"beside a face under his plate", {}, {platesOver}, {struck}, window, {-56, 0}, 34},
        {"beside a face under a plate too low", {}, {{60, 150, 160, 32}}, {struck}, window, {0, -36}, 20},
        {"between plates at the face's height",
         {},
         {platesOver, {0, 120, 60, 32}, {200, 120, 60, 32}},
         {struck},
         window,
         {0, -36},
         20},
    };
    for (const auto& [what, numbers, plates, faces, room, step, risen] : cases) {
        const NumberWay way = numberWay(start, rise, numbers, plates, faces, room);
        EXPECT_NEAR(way.step.x, step.x, 2) << what;
        EXPECT_NEAR(way.step.y, step.y, 2) << what;
        EXPECT_NEAR(way.rise, risen, 2) << what;
        EXPECT_EQ(way.scale, 1) << what;
    }
}

// Where a striker stands beside the one he strikes, the struck one's plate just over his face and another's plate
// beside it and under it, as an archer's in "Quảng Tông", no number finds a way aside or up off the faces: it steps
// down under the face, over the body, and rises less there; where the plate under it leaves no room for that, it
// rises smaller; where only a step aside and down at once clears them, it takes that.
TEST(BattleNumbers, ANumberWithNoRoomOffTheFacesRisesUnderThem) {
    constexpr double rise = 36;
    const Rect start{535, 414, 49, 40}, window{0, 0, 960, 640};
    const Rect struck{530, 430, 65, 54}, striker{459, 434, 71, 59};
    const struct {
        const char* what;
        std::vector<Rect> faces;
        double plateUnder;  // where the plate under the face stands
        Vec2 step;
        double rise, scale;
    } cases[] = {
        {"between the striker and the plates", {struck, striker}, 337, {0, -38}, 18, 1},
        {"with the plate under close", {struck, striker}, 350, {0, -30}, 22, SMALL_NUMBER},
        {"with the struck one's body under a face too", {struck, striker, {530, 380, 65, 52}}, 337, {-50, -36}, 20, 1},
    };
    for (const auto& [what, faces, plateUnder, step, risen, scale] : cases) {
        const std::vector<Rect> plates{{496, 490, 128, 32}, {496, plateUnder, 129, 32}, {626, 410, 128, 32}};
        const NumberWay way = numberWay(start, rise, {}, plates, faces, window);
        EXPECT_NEAR(way.step.x, step.x, 2) << what;
        EXPECT_NEAR(way.step.y, step.y, 2) << what;
        EXPECT_NEAR(way.rise, risen, 2) << what;
        EXPECT_EQ(way.scale, scale) << what;
    }
}

// Plays the battle shown from now to the winners' cheer, frame by frame, and tells each moment that a damage number
// in view lay over the face of a living fighter (his head as his figure draws it), in his place, where he struck or on
// his way, by more than a sliver, or, for the first moments of a fall, over where the face of one who falls stood as
// the blow fell him. `shown` counts the moments of numbers shown.
std::vector<std::string> numbersOverFaces(Driver& game, int& shown) {
    constexpr double aFrame = 1.0 / 60, sliver = 4, falling = 0.2;
    std::vector<std::string> faults;
    struct Seen {
        Rect face;         // the last before he fell
        double fell = -1;  // the moment he began to fall
    };
    std::map<const Figure*, Seen> seen;
    for (double seconds = 0; seconds < LONGEST_BATTLE; seconds += aFrame) {
        director::step(aFrame);
        const std::vector<Figure*> figures = game.findAll<Figure>();
        if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; })) break;
        std::vector<std::pair<const Figure*, Rect>> faces;  // judged now
        for (const Figure* figure : figures) {
            const Rect face = faceOf(*figure);
            auto& [last, fell] = seen.try_emplace(figure, Seen{face}).first->second;
            if (figure->movement() == "die") {
                if (fell < 0) fell = seconds;
                if (seconds - fell <= falling) faces.emplace_back(figure, last);
                continue;
            }
            last = face;
            faces.emplace_back(figure, face);
        }
        for (const DigitLabel* number : game.findAll<DigitLabel>()) {
            if (!number->isShown() || number->getOpacity() < 128) continue;
            ++shown;
            const Rect box = number->worldBox();
            for (const auto& [figure, face] : faces) {
                const Rect under = face.intersection(box);
                if (under.width > sliver && under.height > sliver)
                    faults.push_back(fmt::format("{:.2f} s: \"{}\" {} over {}'s face", seconds, number->getString(),
                                                 text(box), figure->figureName()));
            }
        }
    }
    return faults;
}

// A long damage number rises beside the face of the one it strikes, or above it, never over it, where the field
// leaves it room, the killing blow's beside the face of the one who falls: in a duel in the arena, where the two stand
// alone, at each size.
TEST_F(BattleStandIn, ALongDamageNumberRisesBesideTheFaceItStrikes) {
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {card(12, 40'000)};
    duel.enemies = {card(27, 40'000)};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        runHeld(duel);
        desktopBattle().fightingContinue();
        int shown = 0;
        const std::vector<std::string> faults = numbersOverFaces(game, shown);
        EXPECT_GT(shown, 60) << "moments of numbers shown at " << size.width;
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
}

class VeteransBattle : public GameTest {
protected:
    VeteransBattle() : GameTest("veteran") { game.login(); }
};

// The damage numbers of a player's first fights rise beside the faces they strike, never over them: the opening fight,
// and "Trác Huyện" and "Quảng Tông" as the veteran fights them again from the stage map, with his whole team, and a
// team of five against five cards, at each size. Before, where the struck one's plate stood just above his face, no
// number could rise its whole way beside it clear of the plate, and it rose over the face; a number stayed where a
// striker came to stand with his face under it; and where a striker stood beside the one he struck, with plates above
// and below, the room off the faces lay aside and up at once, or was narrower than the number; a number beside a
// fighter's face stayed a few frames over it as he set out to strike towards it; and a striker who passed under a
// number on his way, as an archer behind the soldier struck just before him, had it over his face for a frame or two.
TEST_F(VeteransBattle, TheFirstFightsNumbersRiseBesideTheFacesTheyStrike) {
    const auto stage = [this](int level, bool story) {
        return [this, level, story] {
            game.jump(JUMP_TYPE_BATTLE_READY, {.level = level});
            game.tap("button_fight_ready");
            game.tap("button_fight");
            game.wait(1);
            if (story) game.tap("btn_pass");
        };
    };
    const auto result = [this] { game.tap("button_exit"); };
    const struct {
        std::string name;
        std::function<void()> start, leave;
    } battles[] = {{"the first stage", stage(1, true), result},
                   {"Quảng Tông", stage(3, false), result},
                   {"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }, [] {}},
                   {"five against five cards",
                    [] {
                        runHeld(largestBattle(true));
                        desktopBattle().fightingContinue();
                    },
                    [] {}}};
    for (const auto& [name, start, leave] : battles) {
        for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
            game.resize(size);
            start();
            int shown = 0;
            const std::vector<std::string> faults = numbersOverFaces(game, shown);
            EXPECT_GT(shown, 60) << name << ": moments of numbers shown at " << size.width;
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
            game.wait(8);  // to the result
            leave();
        }
    }
}

// A damage number rises over its fighter, and steps aside or up from a number still showing: no two ever read as one,
// at each size and at either pace. A boss who beats the largest team of heroes of great health strikes each of the
// eight at once with his last blow, so three pairs of long numbers rise on the rows they share, the front column's
// beside the back's. A number that steps up keeps off the heading.
TEST_F(BattleStandIn, TwoDamageNumbersNeverReadAsOne) {
    constexpr double aFrame = 1.0 / 20;
    BattleSetUp setUp = largestBattle(false);
    for (CardVO& hero : setUp.own) hero = card(hero.getCardId(), 2e13, 99);
    for (CardVO& helper : setUp.allies) helper = card(helper.getCardId(), 2e13);
    setUp.base.worldRatio = 1e30;  // a stage far beyond them
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const bool fast : {false, true}) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            Button& speed = *game.find<Button>("btn_speed");
            if (fast) speed.callback()(&speed);
            std::vector<std::string> faults;
            int numbers = 0;
            for (double seconds = 0; seconds < (fast ? 9 : 18); seconds += aFrame) {
                director::step(aFrame);
                std::ranges::move(numbersReadAsOne(game, seconds), std::back_inserter(faults));
                const Rect heading = game.find("up.heading")->worldBox();
                for (const DigitLabel* number : game.findAll<DigitLabel>()) {
                    const Rect box = number->worldBox();
                    if (number->isShown() && number->getOpacity() > 0 && box.intersects(heading))
                        faults.push_back(fmt::format("{:.2f} s: {} under the heading", seconds, text(box)));
                }
                numbers = std::max(numbers, static_cast<int>(std::ssize(game.findAll<DigitLabel>())));
            }
            if (fast) speed.callback()(&speed);
            EXPECT_GE(numbers, 6) << "the first blow's";
            EXPECT_THAT(faults, IsEmpty()) << (fast ? "fast " : "") << "at " << size.width << "x" << size.height;
        }
    }
}

}  // namespace

namespace {

// The sides walk in at the battle's pace, quickened or slowed as they come, and the first blow waits until they stand
// in their places; after a frame that stalls, as a slow machine's first, each blow still keeps its time after the one
// before, rather than coming a frame after it.
TEST_F(BattleStandIn, TheSidesStandInTheirPlacesBeforeTheFirstBlowAndEachBlowKeepsItsTime) {
    constexpr double aFrame = 1.0 / 60;
    const struct {
        const char* what;
        bool fastFromTheStart;
        int tapAtFrame;    // the speed button, as they walk in; none below 0
        int stallAtFrame;  // a frame of two seconds
    } cases[] = {
        {"at the normal pace", false, -1, -1},
        {"at double pace", true, -1, -1},
        {"quickened as they walk in", false, 6, -1},
        {"slowed as they walk in", true, 6, -1},
        {"after a stall as they walk in", false, -1, 10},
        {"after a stall once they stand", false, -1, 70},
    };
    for (const auto& [what, fastFromTheStart, tapAtFrame, stallAtFrame] : cases) {
        const auto speed = [&] { return game.find<Button>("btn_speed"); };
        BattleSetUp setUp = largestBattle(true);
        for (CardVO& enemy : setUp.enemies) enemy = card(enemy.getCardId(), 900);
        runHeld(setUp);
        if (fastFromTheStart) speed()->callback()(speed());
        runHeld(setUp);
        desktopBattle().fightingContinue();
        std::map<const Figure*, std::string> movements;
        std::vector<std::string> faults;
        std::vector<double> blows;
        double seconds = 0;
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == tapAtFrame) speed()->callback()(speed());
            const double step = frame == stallAtFrame ? 2 : aFrame;
            director::step(step);
            seconds += step;
            int walking = 0;
            for (const Figure* figure : game.findAll<Figure>()) walking += figure->movement() == "walk";
            for (const Figure* figure : game.findAll<Figure>()) {
                const std::string movement = figure->movement();
                if (movement == "attack" && std::exchange(movements[figure], movement) != "attack") {
                    blows.push_back(seconds);
                    if (walking > 0)
                        faults.push_back(fmt::format("{:.3f} s: a blow while {} walk in", seconds, walking));
                }
                movements[figure] = movement;
            }
        }
        const double pace = game.find<Button>("btn_speed")->shownPictures().at(0) == "host/speed_2.png" ? 2 : 1;
        for (std::size_t i = 1; i < blows.size(); ++i) {
            if (blows[i] - blows[i - 1] < BattlePlan::SECONDS_PER_BLOW / pace - 2 * aFrame)
                faults.push_back(
                    fmt::format("{:.3f} s: a blow {:.3f} s after the one before", blows[i], blows[i] - blows[i - 1]));
        }
        EXPECT_GE(blows.size(), 3u) << what;
        EXPECT_THAT(faults, IsEmpty()) << what;
        if (pace == 2) speed()->callback()(speed());
        desktopBattle().fightingExit();
    }
}

}  // namespace

namespace {

// While the plate of one who stands by gives way to a striker, its bar of hit points stays where it stood, over his
// head, showing what the plate's bar shows, or at the top of the plate's place, or beside either within its width,
// where that would lie over the striker's face, taking the place of the plate's own as the plate is half faded; never
// over his face where he strikes (he may pass under it on his way, as under a plate), nor shown with the plate's own
// bar: in the largest formations, frame by frame, at each size. Under a boss's face, where neither the bar nor the top
// of the plate's place is clear, it stands beside. A striker's own plate that fades for his strike leaves his bar over
// his head, as the boss's beside the hero he strikes.
TEST_F(BattleStandIn, APlateThatGivesWayKeepsItsBarOfHitPoints) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    int kept = 0, atTheTops = 0, besides = 0, riding = 0, lowered = 0;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        for (const bool againstCards : {true, false}) {
            game.resize(size);
            runHeld(largestBattle(againstCards));
            desktopBattle().fightingContinue();
            game.wait(entered);
            std::vector<std::pair<const Panel*, const LoadingBar*>> fighters;  // each one's plate, and the bar it keeps
            for (const Panel* plate : game.findAll<Panel>()) {
                if (plate->getName() == "plate" && plate->getParent()->getChildByName("kept_hp"))
                    fighters.emplace_back(plate, plate->getParent()->getChildByName<LoadingBar>("kept_hp"));
            }
            ASSERT_THAT(fighters, SizeIs(againstCards ? 10 : 13));
            std::map<const Panel*, const Figure*> owners;
            std::map<const Figure*, double> headTop;  // over his feet, as he stands idle
            for (const Figure* figure : game.findAll<Figure>()) {
                if (const Panel* plate = plateOf(game, *figure)) owners[plate] = figure;
                headTop[figure] = figure->toWorld().apply(figure->drawnBox()).top() - feetOf(*figure).y;
            }
            std::vector<std::string> faults;
            std::map<const Figure*, Vec2> lastFeet;
            for (double seconds = entered; seconds < LONGEST_BATTLE; seconds += aFrame) {
                director::step(aFrame);
                // The faces of those who stand out of their places, where they strike, and what those out of their
                // places draw, with the top of their heads.
                std::map<const Figure*, Rect> striking;
                std::map<const Figure*, std::pair<Rect, double>> away;
                const std::vector<Figure*> figures = game.findAll<Figure>();
                if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; }))
                    break;
                for (const Figure* figure : figures) {
                    const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                    const Vec2 before = std::exchange(lastFeet[figure], feet);
                    const Rect drawn = figure->toWorld().apply(figure->drawnBox());
                    if (figure->getParent()->getLocalZOrder() > 0) away[figure] = {drawn, feet.y + headTop[figure]};
                    if (figure->getParent()->getLocalZOrder() > 0 && (feet - before).length() <= 0.5)
                        striking[figure] = faceOf(*figure);
                }
                for (const auto& [plate, bar] : fighters) {
                    const Figure* owner = owners[plate];
                    if (!bar->isShown()) continue;
                    ++kept;
                    const auto* own = plate->getChildByName<LoadingBar>("hp");
                    const Rect box = bar->worldBox(), plateBox = plate->worldBox();
                    const bool atItsPlace = (box.center() - own->worldBox().center()).length() <= 0.5;
                    const bool onItsLine = std::abs(box.y - own->worldBox().y) <= 0.5;
                    const bool onTheTop =
                        box.top() <= plateBox.top() && box.top() >= plateBox.top() - plateBox.height / 4;
                    const double off = std::abs(box.center().x - plateBox.center().x);
                    const bool atTheTop = onTheTop && off <= 0.5;
                    const bool beside = !atItsPlace && !atTheTop && (onItsLine || onTheTop) && off <= box.width + 0.5;
                    // Under its line, over his head, as low as his helmet's crest.
                    const Rect face = faceOf(*owner);
                    const double crest = face.top() - face.height * BAR_OVER_THE_HEAD - 0.5;
                    const bool lower = off <= 0.5 && box.y < own->worldBox().y && box.top() >= crest;
                    // A striker's, while his plate goes, over his head or its crest, lifted no higher than his plate
                    // would reach.
                    bool rides = false;
                    if (const auto his = away.find(owner); his != away.end()) {
                        const auto& [art, head] = his->second;
                        rides = std::abs(art.center().x - box.center().x) <= art.width / 2 &&
                                (box.y >= head || box.top() >= crest) &&
                                box.y <= art.top() + plateBox.height + BAR_MOST_LIFT;
                    }
                    atTheTops += atTheTop && !atItsPlace;
                    besides += beside;
                    riding += rides && !atItsPlace && !atTheTop && !beside;
                    lowered += lower;
                    if (!atTheTop && !atItsPlace && !beside && !rides && !lower)
                        faults.push_back(fmt::format("{:.2f} s: a bar kept {} off its plate {}", seconds, text(box),
                                                     text(plateBox)));
                    if (bar->getOpacity() > 0 && own->isShown() && plate->getOpacity() > 0)
                        faults.push_back(fmt::format("{:.2f} s: a bar kept {} while its plate's {} shows", seconds,
                                                     text(box), text(own->worldBox())));
                    if (plate->getOpacity() == 255 && bar->getOpacity() > 0 && !atItsPlace)
                        faults.push_back(
                            fmt::format("{:.2f} s: a bar kept {} over its plate shown", seconds, text(box)));
                    if (bar->getPercent() != own->getPercent())
                        faults.push_back(
                            fmt::format("{:.2f} s: a bar kept {} {:.0f}% where its plate's shows {} {:.0f}%", seconds,
                                        text(box), bar->getPercent(), text(own->worldBox()), own->getPercent()));
                    if (std::ranges::any_of(striking, [&](const auto& each) {
                            return each.first != owner && each.second.intersects(box.inset(1));
                        }))
                        faults.push_back(
                            fmt::format("{:.2f} s: a bar kept {} over a striker's face", seconds, text(box)));
                }
            }
            EXPECT_THAT(faults, IsEmpty())
                << (againstCards ? "against cards" : "against a boss") << " at " << size.width << "x" << size.height;
        }
    }
    EXPECT_GT(kept, 10) << "moments of a bar kept";
    EXPECT_GT(atTheTops, 0) << "moments of a bar kept at the top of its plate's place";
    EXPECT_GT(besides, 0) << "moments of a bar kept beside its plate's place";
    EXPECT_GT(riding, 0) << "moments of a striker's bar over his head as his plate goes";
    EXPECT_GT(lowered, 0) << "moments of a bar kept under its line, where only that keeps off the striker's face";
}

// A plate's bar of hit points, while the plate gives way, stays at the plate's bar or at the top of its place where
// the striker's face leaves it, else beside either by the least shift that keeps it off the faces about and a word's
// space from the plates, within the window, while its middle stays over its own fighter's head and nearer his head than
// any other's; else higher over the plate's top; else lower, down over the top of his head, as where a striker's face
// comes down to it, as a lone column's shieldman's. Where no such place is near, it is not shown.
TEST(BattleBars, ABarKeptWhileItsPlateGivesWayStandsClearOfTheStrikersFace) {
    const Rect plate{400, 300, 128, 32}, bar{410, 304, 108, 6}, head{424, 240, 80, 60}, window{0, 0, 960, 640};
    const Rect overTheBar{380, 250, 160, 60}, overItsRightEnd{500, 250, 60, 100}, overItsRight{460, 250, 56, 100};
    const struct {
        const char* what;
        Rect face;
        PlateObstacles about;
        Rect room;
        std::optional<Vec2> at;  // the kept bar's origin
    } cases[] = {
        {"a face clear of the bar", {380, 200, 160, 60}, {}, window, Vec2{410, 304}},
        {"a face over the bar", overTheBar, {}, window, Vec2{410, 322}},
        {"a face over the bar's right end", overItsRightEnd, {}, window, Vec2{392, 304}},
        {"a plate where it would step", overItsRightEnd, {.plates = {{290, 300, 100, 32}}}, window, Vec2{392, 334}},
        {"a head where it would step",
         overItsRightEnd,
         {.standingHeads = {{330, 280, 70, 60}}},
         window,
         Vec2{392, 336}},
        {"another's head nearer wherever it would stand",
         overItsRightEnd,
         {.standingHeads = {{400, 262, 60, 40}}},
         window,
         {}},
        {"a tall body where it would step or rise",
         overItsRightEnd,
         {.standingBodies = {{300, 240, 200, 200}}},
         window,
         {}},
        {"the window's edge", overItsRightEnd, {}, {400, 0, 560, 640}, Vec2{410, 350}},
        {"a striker's body under the bar, his face clear",
         {380, 200, 160, 60},
         {.standingBodies = {{300, 230, 160, 100}}},
         window,
         Vec2{416, 304}},
        {"bodies under the bar and at its sides, the face clear: over them",
         {380, 200, 160, 60},
         {.standingBodies = {{300, 230, 160, 100}, {460, 230, 160, 100}}},
         window,
         Vec2{410, 326}},
        {"a face over the plate's right: over his head, over the face", overItsRight, {}, window, Vec2{378, 350}},
        {"a face over the plate's left, the place beside off his head", {300, 250, 200, 100}, {}, window, {}},
        {"a face as wide as the plate from its foot up: under its line, over his head",
         {300, 300, 260, 64},
         {},
         window,
         Vec2{410, 294}},
        {"a face come down to the top of his head: over his helmet's crest",
         {300, 298, 260, 64},
         {},
         window,
         Vec2{410, 292}},
        {"so, with the striker's boots over its right end: aside, off them",
         {300, 298, 260, 64},
         {.standingBodies = {{470, 280, 140, 100}}},
         window,
         Vec2{400, 292}},
    };
    for (const auto& [what, face, about, room, at] : cases) {
        const std::optional<Rect> kept = keptBarPlace(plate, bar, head, face, about, room);
        ASSERT_EQ(kept.has_value(), at.has_value()) << what << (kept ? text(*kept) : "");
        if (!at) continue;
        EXPECT_NEAR(kept->x, at->x, 2) << what;
        EXPECT_NEAR(kept->y, at->y, 0.5) << what;
        EXPECT_EQ(kept->size(), bar.size()) << what;
    }
}

// A face that passes under a plate does so over the stretch of its way between its edges' meeting the plate's, less a
// sliver of each.
TEST(BattleBars, AFacePassesUnderAPlateOverAStretchOfItsWay) {
    const Rect plate{400, 300, 128, 32}, face{200, 260, 40, 50};
    const struct {
        const char* what;
        Vec2 way;
        std::optional<WayShares> under;
    } cases[] = {
        {"along under it", {400, 0}, WayShares{0.41, 0.81}},
        {"short of it", {150, 0}, std::nullopt},
        {"along under it to where he strikes", {260, 0}, WayShares{0.631, 1}},
        {"below it", {400, -50}, std::nullopt},
        {"up through it", {300, 100}, WayShares{0.547, 0.68}},
    };
    for (const auto& [what, way, under] : cases) {
        const std::optional<WayShares> passes = underOnTheWay(plate, face, way);
        ASSERT_EQ(passes.has_value(), under.has_value()) << what;
        if (!under) continue;
        EXPECT_NEAR(passes->from, under->from, 0.005) << what;
        EXPECT_NEAR(passes->to, under->to, 0.005) << what;
    }
}

// A striker no taller than the one he strikes, whose face would lie under the plate of one who stands beside where he
// strikes, as a hero's who strikes the top row's neighbour of one below him, steps up as little as clears it; a taller
// one keeps to his target's level, and one with no plate about him strikes where he was to.
TEST(BattleBars, AStrikerStepsUpWhereHisFaceWouldLieUnderAnothersPlate) {
    const PlateTrip trip{{100, 300, 128, 32}, {300, 0}};
    const Rect art{120, 180, 110, 110}, face{140, 240, 60, 80}, window{0, 0, 960, 640}, targetsPlate{620, 300, 128, 32};
    const Rect standersPlate{420, 250, 128, 32};
    const struct {
        const char* what;
        double deepest;
        std::vector<Rect> plates;
        double least, most;  // of his step up
    } cases[] = {
        {"under the plate of one who stands there", 0, {standersPlate}, 38, STRIKE_HIGHER},
        {"taller than the one he strikes", 20, {standersPlate}, -20, 0},
        {"no plate about", 0, {}, 0, 0},
    };
    for (const auto& [what, deepest, plates, least, most] : cases) {
        const Vec2 shift = strikeClearOfPlates(trip, deepest, targetsPlate, {.plates = plates}, window, art, face);
        EXPECT_GE(shift.y, least) << what;
        EXPECT_LE(shift.y, most) << what;
    }
}

// A striker taller than the one he strikes, whose body and face would lie over the head of one who stands where he
// strikes, as a boss's over the spearman before the one he strikes, strikes from as little farther out as clears it,
// past half his width where it must; with no one standing there, where he was to.
TEST(BattleBars, ATallerStrikerStrikesFromOffTheHeadOfOneWhoStandsThere) {
    const PlateTrip trip{{700, 300, 128, 32}, {-400, 0}};
    const Rect art{680, 180, 200, 200}, face{720, 280, 100, 80}, window{0, 0, 960, 640},
        targetsPlate{100, 300, 128, 32};
    const struct {
        const char* what;
        std::vector<Rect> heads;
        double farther;
    } cases[] = {
        {"a head where he strikes", {{400, 250, 60, 50}}, 136},
        {"no one standing there", {}, 0},
    };
    for (const auto& [what, heads, farther] : cases) {
        const Vec2 shift = strikeClearOfPlates(trip, 20, targetsPlate, {.standingHeads = heads}, window, art, face);
        EXPECT_NEAR(shift.x, farther, 0.5) << what;
    }
}

// A striker's plate that rides at his head in its lane comes over a head that it passes on his way, from the share of
// his way where it first lies over it by more than a sliver, to where it lies over none again; one that keeps under or
// over it all the way, none. It lies over a head where he strikes, as a boss's over his target's neighbour, from the
// share where it comes over it and stays over it to the end; one that it passes only on his way, none.
TEST(BattleBars, AStrikersPlateComesOverAHeadOnHisWayOrWhereHeStrikes) {
    const PlateTrip trip{{200, 300, 128, 32}, {400, 0}};
    const struct {
        const char* what;
        double rise;
        std::vector<Rect> heads;
        std::optional<double> onTheWay, leaves, whereHeStrikes;
    } cases[] = {
        {"a head midway", 0, {{400, 320, 40, 50}}, 0.195, 0.59, std::nullopt},
        {"a head midway, the lane rising over it", 48, {{400, 300, 40, 40}}, std::nullopt, std::nullopt, std::nullopt},
        {"a head under the lane", 0, {{400, 240, 40, 50}}, std::nullopt, std::nullopt, std::nullopt},
        {"two heads, the nearer first", 0, {{560, 320, 40, 50}, {400, 320, 40, 50}}, 0.195, 0.59, std::nullopt},
        {"a head where he strikes", 0, {{640, 310, 40, 40}}, 0.795, std::nullopt, 0.795},
        {"a head where he strikes, the lane rising over it",
         48,
         {{640, 310, 40, 40}},
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const auto& [what, rise, heads, onTheWay, leaves, whereHeStrikes] : cases) {
        const std::optional<double> over = plateOverAHeadOnTheWay(trip, rise, heads);
        const std::pair<std::optional<double>, std::optional<double>> found[] = {
            {over, onTheWay},
            {over ? plateLeavesTheHeads(trip, rise, heads, *over) : std::nullopt, leaves},
            {plateOverAHeadFrom(trip, rise, heads), whereHeStrikes}};
        for (const auto& [share, expected] : found) {
            ASSERT_EQ(share.has_value(), expected.has_value()) << what;
            if (expected) {
                EXPECT_NEAR(*share, *expected, 0.01) << what;
            }
        }
    }
}

// A striker's bar over his head, while his plate goes, stands where his plate's would, or a little aside off a body
// standing by, or a little higher, as by a plate's place level with his head as a boss strikes among a formation, or
// narrower between two bodies, as between two who stand side by side in the top row, and lower, over his helmet's
// crest, where their plates leave no room over him, as Từ Hoảng's lunging at Quan Vũ in a duel with Hoa Hùng beside,
// and goes where no place within a quarter of its width and his plate's height keeps off it.
TEST(BattleBars, AStrikersBarOverHisHeadStepsALittleAsideOrGoes) {
    const Rect bar{400, 300, 108, 6}, window{0, 0, 960, 640};
    const struct {
        const char* what;
        std::vector<Rect> keptOff;
        std::optional<double> x;
        double y = 300, down = 0, deeper = 0;  // the room under it down to his head, and over his head
    } cases[] = {
        {"clear", {}, 400},
        {"a body's edge under its left end", {{350, 250, 60, 100}}, 410},
        {"a body's edge and a plate's place beside", {{350, 250, 60, 100}, {440, 290, 120, 20}}, 410, 310},
        {"the same with room down to his head", {{350, 250, 60, 100}, {440, 290, 120, 20}}, 410, 284, 20},
        {"the same with too little room down", {{350, 250, 60, 100}, {440, 290, 120, 20}}, 410, 310, 10},
        {"bodies under both ends, a narrower bar between", {{350, 250, 60, 100}, {500, 250, 60, 100}}, 413.5},
        {"bodies under both ends", {{350, 250, 80, 100}, {480, 250, 80, 100}}, std::nullopt},
        {"bodies at his sides and their plates over him, as a lunge along the top row: narrower, over his head",
         {{354, 183, 42, 104}, {487, 183, 46, 111}, {288, 294, 152, 36}, {448, 296, 152, 40}},
         405.5,
         286.5,
         9.5,
         24},
        {"the same with no room over his head",
         {{354, 183, 42, 104}, {487, 183, 46, 111}, {288, 294, 152, 36}, {448, 296, 152, 40}},
         std::nullopt,
         300,
         9.5},
    };
    for (const auto& [what, keptOff, x, y, down, deeper] : cases) {
        const std::optional<Rect> over = barOverHisHead(bar, keptOff, window, down, {}, deeper);
        ASSERT_EQ(over.has_value(), x.has_value()) << what << (over ? text(*over) : "");
        if (!x) continue;
        EXPECT_NEAR(over->x, *x, 0.5) << what;
        EXPECT_NEAR(over->y, y, 0.5) << what;
    }
}

// Of the places that keep clear, a striker's bar takes the first that a player reads as his, nearer his head than the
// plate of another just over it, as where he strikes beside one who stands in the row above; only where none does, the
// first that keeps clear.
TEST(BattleBars, AStrikersBarOverHisHeadTakesThePlaceThatReadsAsHis) {
    const Rect bar{400, 300, 108, 6}, head{420, 250, 60, 40}, window{0, 0, 960, 640};
    const std::vector<Rect> theirs{{390, 309, 128, 32}};  // a plate 3 points over the bar, his head 10 under it
    const auto his = [&](const Rect& there) { return readsAsHis(there, head, theirs); };
    const struct {
        const char* what;
        double down, y;
    } cases[] = {
        {"room down to his head", 16, 296},
        {"no room down", 0, 300},
    };
    for (const auto& [what, down, y] : cases) {
        const std::optional<Rect> over = barOverHisHead(bar, {}, window, down, his);
        ASSERT_TRUE(over) << what;
        EXPECT_NEAR(over->y, y, 0.5) << what;
        EXPECT_NEAR(over->x, 400, 0.5) << what;
    }
}

// As a striker passes just in front of one who stands, their heads overlapping, under that one's plate, his bar takes
// a place over his head that reads as his, off that one's face and plate though over that one's body, rather than the
// first off the body, over that plate, which reads as that one's.
TEST(BattleBars, AStrikersBarPassingUnderAnothersPlateStillReadsAsHis) {
    const Rect bar{469, 347, 108, 6}, head{478, 275, 63, 61}, window{0, 0, 960, 640};
    const Rect face{532, 271, 59, 56}, plate{496, 337, 128, 32}, body{533, 224, 38, 106};  // of the one who stands
    const std::vector<Rect> theirs{plate, face}, bodies{body, keptClearOf(plate)},
        faces{face, plate, keptClearOf(plate)};
    const auto his = [&](const Rect& there) { return readsAsHis(there, head, theirs); };
    const std::optional<Rect> over = barAtHisHead(bar, {bodies, faces}, window, 9.5, his, 23);
    ASSERT_TRUE(over);
    EXPECT_TRUE(his(*over)) << text(*over);
    EXPECT_FALSE(over->intersects(face)) << text(*over);
    EXPECT_FALSE(over->intersects(keptClearOf(plate))) << text(*over);
    EXPECT_GE(over->y, head.top() - head.height * BAR_OVER_THE_HEAD) << "under his helmet's crest: " << text(*over);
}

// Where a striker's plate finds no lane over the plates that he passes, as along the top row under the heading, where
// the plate of a tall-helmed hero beside the one he strikes stands higher than the others, it goes with him as far as
// it keeps clear of them and waits there, near him, rather than over his place across a wide field: a lone column of
// three against the soldiers of a stage, at each size. Nor does a plate that cannot follow a striker across the rows
// wait in a column that he passes through, between the plates there, as the third of a stack: it fades as he goes, in
// a battle of two teams of five.
TEST_F(BattleStandIn, APlateWithNoLaneWaitsNearItsStriker) {
    constexpr double moment = 0.05, entered = 1;
    BattleSetUp column{.base = {.chapterid = 4, .levelid = 61}};
    for (const int id : {10, 70, 12}) column.own.push_back(card(id, 300));
    BattleSetUp teams{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    for (const int id : {10, 12, 13, 14, 15}) teams.own.push_back(card(id, 400));
    for (const int id : {20, 21, 22, 23, 24}) teams.enemies.push_back(card(id, 400));
    const std::pair<const char*, BattleSetUp> battles[] = {{"a lone column", column}, {"two teams", teams}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, setUp] : battles) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            std::map<const Figure*, std::pair<Vec2, const Panel*>> homes;
            std::vector<std::string> faults;
            int waited = 0, away = 0;
            for (double seconds = moment; seconds < 8; seconds += moment) {
                game.wait(moment);
                for (const Figure* figure : game.findAll<Figure>()) {
                    const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                    if (seconds < entered) continue;
                    const auto& [home, plate] = homes.try_emplace(figure, feet, plateOf(game, *figure)).first->second;
                    if (plate == nullptr || hpShown(*plate) <= 0 || (feet - home).length() <= 0.5) continue;
                    ++away;
                    if (!plate->isShown() || plate->getOpacity() == 0) continue;
                    const Rect box = plate->worldBox();
                    const double off = std::abs(box.center().x - feet.x);
                    waited += off > 0.5;
                    if (off > box.width)
                        faults.push_back(fmt::format("{:.2f} s: {} {:.0f} px from him", seconds, text(box), off));
                }
            }
            EXPECT_GT(away, 20) << name << " at " << size.width << ": moments of strikes sampled";
            if (std::string_view(name) == "a lone column") {
                EXPECT_GT(waited, 0) << size.width;
            }
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// The tutorial's first stages as a new player fights them: the lead alone against the stage's soldiers, and beside the
// hero he has summoned.
// The figure of that name among them, none where none is.
const Figure* figureNamed(const std::vector<Figure*>& figures, const std::string& name) {
    const auto found = std::ranges::find_if(figures, [&](const Figure* each) { return each->figureName() == name; });
    EXPECT_NE(found, figures.end()) << name;
    return found == figures.end() ? nullptr : *found;
}

std::vector<std::pair<std::string, BattleSetUp>> firstStages() {
    const auto stage = [](int level, std::vector<int> team) {
        BattleSetUp setUp{.base = {.chapterid = 1, .levelid = level}};
        for (const int id : team) setUp.own.push_back(card(id, 60));
        return setUp;
    };
    return {{"the first stage", stage(1, {11})}, {"the third stage", stage(3, {11, 32})}};
}

// A fighter in his place shows his name and hit points at every moment of the battle, back from a strike for which his
// plate was put away too: it comes back over his place as he comes home, not after. Before, the lead of the first
// stages stood home without it for a tenth of a second after each strike at the top row.
TEST_F(BattleStandIn, AFighterInHisPlaceKeepsHisPlateInView) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, setUp] : firstStages()) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            game.wait(entered);
            std::map<const Figure*, std::pair<Vec2, int>> homes;  // his place, and the frames he has stood there
            std::vector<std::string> faults;
            int backHome = 0;  // strikes from which a fighter came back to his place
            for (double seconds = entered; seconds < LONGEST_BATTLE; seconds += aFrame) {
                director::step(aFrame);
                const std::vector<Figure*> figures = game.findAll<Figure>();
                if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; }))
                    break;
                for (const Figure* figure : figures) {
                    const Vec2 feet = figure->getParent()->toWorld().apply(Vec2{});
                    auto& [home, frames] = homes.try_emplace(figure, feet, 0).first->second;
                    const bool there = (feet - home).length() <= 0.5;
                    backHome += there && frames < 0;
                    frames = there ? std::max(frames, 0) + 1 : -1;
                    const Panel* plate = plateOf(game, *figure);
                    if (frames < 2 || figure->movement() == "die" || plate == nullptr || hpShown(*plate) <= 0) continue;
                    const Node* kept = plate->getParent()->getChildByName("kept_hp");
                    const auto inView = [](const Node* shown) {
                        return shown->isShown() && shown->getOpacity() >= 128;
                    };
                    if (!inView(plate) && !(kept && inView(kept)))
                        faults.push_back(
                            fmt::format("{:.2f} s: {} in his place with no plate", seconds, figure->figureName()));
                }
            }
            EXPECT_GT(backHome, 4) << name << " at " << size.width;
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A striker who comes down from a higher row to strike past one who stands in the row below strikes from over that
// one's plate, so that it never lies over his face, going out or coming back: in the first stage the soldier of the top
// row strikes the lead past the archer under him, and the soldier of the second column strikes her past the archer
// before him. Before, the top row's face went under the archer's plate and came back under it at every strike; and the
// second column, whose faces stood as high as the front rows' plates, went under it all the way out and back. Frame by
// frame at each size, while he is out of his place.
TEST_F(BattleStandIn, AStrikerComingDownStrikesFromOverThePlateBelow) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        {
            const auto [name, setUp] = firstStages().front();
            runHeld(setUp);
            desktopBattle().fightingContinue();
            game.wait(entered);
            const auto figures = game.findAll<Figure>();
            std::map<const Figure*, Vec2> homes;
            for (const Figure* each : figures) homes.emplace(each, feetOf(*each));
            const auto atHome = [&](const Figure* figure) {
                return (feetOf(*figure) - homes.at(figure)).length() <= 0.5;
            };
            std::vector<std::string> faults;
            std::set<const Figure*> strikers;  // who came down
            int down = 0;                      // moments of a striker from a higher row on his way down
            for (double seconds = entered; seconds < LONGEST_BATTLE; seconds += aFrame) {
                director::step(aFrame);
                if (std::ranges::any_of(figures, [](const Figure* each) { return each->movement() == "win"; })) break;
                for (const Figure* striker : figures) {
                    if (striker->figureName() != "rebel" || atHome(striker) || striker->movement() == "die" ||
                        feetOf(*striker).y > homes.at(striker).y - 0.5)
                        continue;
                    ++down;
                    strikers.insert(striker);
                    for (const Figure* other : figures) {
                        const Panel* plate = other == striker ? nullptr : plateOf(game, *other);
                        if (!plate || other->movement() == "die" || !atHome(other) || !plate->isShown() ||
                            plate->getOpacity() == 0 || !liesOver(plate->worldBox(), faceOf(*striker)))
                            continue;
                        faults.push_back(fmt::format("{:.2f} s: {}'s plate {} over {}'s face {}", seconds,
                                                     other->figureName(), text(plate->worldBox()),
                                                     striker->figureName(), text(faceOf(*striker))));
                    }
                }
            }
            EXPECT_GT(down, 20) << "moments on the way down in " << name;
            EXPECT_THAT(strikers, SizeIs(2)) << "the top row's soldier and the second column's";
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A striker's plate that would step up to a lane across what one who stands draws under his head waits by him instead:
// in the third stage, the lead lunges at the soldier beside her, and her plate stepped up across the boots of the
// summoned hero over her. Frame by frame at each size, while he stands in his place.
TEST_F(BattleStandIn, ALeadsPlateStepsUpAcrossNoLegsOfTheHeroOverHer) {
    constexpr double aFrame = 1.0 / 60, entered = 1, sliver = 4;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        runHeld(firstStages()[1].second);
        desktopBattle().fightingContinue();
        game.wait(entered);
        const auto figures = game.findAll<Figure>();
        const Figure *lead = figureNamed(figures, "nv1"), *hero = figureNamed(figures, "hero32");
        ASSERT_TRUE(lead && hero);
        const Panel* plate = plateOf(game, *lead);
        const Vec2 leadsHome = feetOf(*lead), herosHome = feetOf(*hero);
        std::vector<std::string> faults;
        int away = 0;
        for (double seconds = entered; seconds < 4 && lead->movement() != "die"; seconds += aFrame) {
            director::step(aFrame);
            away += (feetOf(*lead) - leadsHome).length() > 0.5;
            if (!plate->isShown() || plate->getOpacity() == 0 || (feetOf(*hero) - herosHome).length() > 0.5) continue;
            const Rect trunk = trunkOf(hero->toWorld().apply(hero->drawnBox()));
            const Rect legs{trunk.x, trunk.y, trunk.width, faceOf(*hero).y - trunk.y};
            const Rect under = plate->worldBox().intersection(legs);
            if (under.width > sliver && under.height > sliver)
                faults.push_back(
                    fmt::format("{:.2f} s: her plate {} across {}", seconds, text(plate->worldBox()), text(legs)));
        }
        EXPECT_GT(away, 10) << "moments of her strikes at " << size.width;
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
}

// A plate that gives way to a striker's face where he strikes shows again only once his face and body have left it on
// his way back: in the opening fight, the boss strikes Quan Vũ standing over an archer, and the archer's plate came
// back across the boss's face and robe as he walked home. Frame by frame at each size, while the archers stand.
TEST_F(BattleStandIn, APlateThatGaveWayComesBackOffTheStrikerWalkingHome) {
    constexpr double aFrame = 1.0 / 60, entered = 1, sliver = 4;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        desktopBattle().playFirstBattle(false, [] {});
        game.wait(entered);
        const auto figures = game.findAll<Figure>();
        const Figure* boss = figureNamed(figures, "hero67");
        ASSERT_NE(boss, nullptr);
        std::vector<std::pair<const Figure*, const Panel*>> archers;
        for (const Figure* figure : figures)
            if (figure->figureName() == "archer") archers.emplace_back(figure, plateOf(game, *figure));
        ASSERT_THAT(archers, SizeIs(2));
        const Vec2 bossHome = feetOf(*boss);
        std::vector<std::string> faults;
        int away = 0;
        for (double seconds = entered; seconds < 6 && boss->movement() != "die"; seconds += aFrame) {
            director::step(aFrame);
            if ((feetOf(*boss) - bossHome).length() <= 0.5) continue;
            ++away;
            const Rect body = trunkOf(boss->toWorld().apply(boss->drawnBox())).united(faceOf(*boss));
            for (const auto& [archer, plate] : archers) {
                if (archer->movement() == "die" || !plate->isShown() || plate->getOpacity() == 0) continue;
                const Rect over = plate->worldBox().intersection(body);
                if (over.width > sliver && over.height > sliver)
                    faults.push_back(fmt::format("{:.2f} s: the archer's plate {} (opacity {}) across the boss {}",
                                                 seconds, text(plate->worldBox()), plate->getOpacity(), text(body)));
            }
        }
        EXPECT_GT(away, 10) << "moments of the boss's strikes at " << size.width;
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
}

// A striker's plate whose lane passes over the face of one who stands between two rows, where his bar cannot stand in
// its stead all the way, fades while it passes, going out and coming back, and shows again beside where he strikes;
// his bar meanwhile keeps off the figure of the one he passes: in the opening fight, Trương Phi striking the spearman
// past Lưu Bị, and the boss, whose name the player follows through the battle, going up past the spearman to strike
// the heroes, at each size. Before, Trương Phi's plate crossed Lưu Bị's face or crown out and back, and the boss's went
// with him across the spearman's face.
TEST_F(BattleStandIn, AStrikersPlateFadesWhileItPassesOverAFace) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    struct Passing {
        const char *striker, *passed;
    };
    for (const auto [strikerName, passedName] : {Passing{"hero23", "hero30"}, Passing{"hero67", "spearman"}}) {
        for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
            game.resize(size);
            desktopBattle().playFirstBattle(false, [] {});
            game.wait(entered);
            const auto figures = game.findAll<Figure>();
            const Figure* striker = figureNamed(figures, strikerName);
            ASSERT_TRUE(striker && figureNamed(figures, passedName));
            std::vector<std::pair<const Figure*, Vec2>> passed;  // all of that name, where they stand
            for (const Figure* each : figures) {
                if (each->figureName() == passedName) passed.emplace_back(each, feetOf(*each));
            }
            const Panel* plate = plateOf(game, *striker);
            const Node* bar = plate->getParent()->getChildByName("kept_hp");
            const Vec2 home = feetOf(*striker);
            std::vector<std::string> faults;
            int away = 0, named = 0;
            for (double seconds = entered; seconds < 6 && striker->movement() != "die"; seconds += aFrame) {
                director::step(aFrame);
                if ((feetOf(*striker) - home).length() <= 0.5) continue;
                ++away;
                named += plate->isShown() && plate->getOpacity() >= 128;
                for (const auto& [one, stands] : passed) {
                    if ((feetOf(*one) - stands).length() > 0.5 || one->movement() != "idle") continue;
                    const Rect face = faceOf(*one);
                    if (plate->isShown() && plate->getOpacity() > 0 && liesOver(plate->worldBox(), face))
                        faults.push_back(fmt::format("{:.2f} s: his plate {} over {}'s face", seconds,
                                                     text(plate->worldBox()), passedName));
                    if (bar->isShown() && bar->getOpacity() > 0 && liesOver(bar->worldBox(), face))
                        faults.push_back(
                            fmt::format("{:.2f} s: his bar {} over {}", seconds, text(bar->worldBox()), passedName));
                }
            }
            const std::string shown = fmt::format("{} at {}x{}", strikerName, size.width, size.height);
            EXPECT_GT(away, 20) << "moments of the strikes of " << shown;
            EXPECT_GT(named, 5) << "moments of the plate shown as he strikes of " << shown;
            EXPECT_THAT(faults, IsEmpty()) << shown;
        }
    }
}

// A striker's plate whose lane comes over the face of one he passes on his way, and of one where he strikes too, fades
// before the first of them, going out and coming back: in the fourth stage, the spearman of the second column strikes
// the summoned hero along his row past the spearman of the top row. Before, it faded only before the face where he
// strikes, and crossed the other spearman's face out and back. Frame by frame at each size, while he is out of his
// place.
TEST_F(BattleStandIn, AStrikersPlateFadesBeforeTheFirstFaceItWouldComeOver) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    BattleSetUp fourth{.base = {.chapterid = 1, .levelid = 4}};
    for (const int id : {11, 32}) fourth.own.push_back(card(id, 70));
    int away = 0;  // moments of a spearman out of his place
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        runHeld(fourth);
        desktopBattle().fightingContinue();
        game.wait(entered);
        const auto figures = game.findAll<Figure>();
        std::map<const Figure*, Vec2> homes;
        for (const Figure* each : figures) homes.emplace(each, feetOf(*each));
        const auto atHome = [&](const Figure* figure) { return (feetOf(*figure) - homes.at(figure)).length() <= 0.5; };
        const auto spearman = [](const Figure* figure) {
            return figure->figureName() == "spearman" && figure->movement() != "die";
        };
        std::vector<std::string> faults;
        for (double seconds = entered; seconds < LONGEST_BATTLE; seconds += aFrame) {
            director::step(aFrame);
            if (std::ranges::any_of(figures, [](const Figure* each) { return each->movement() == "win"; })) break;
            for (const Figure* striker : figures) {
                if (!spearman(striker) || atHome(striker)) continue;
                ++away;
                const Panel* plate = plateOf(game, *striker);
                if (!plate->isShown() || plate->getOpacity() == 0) continue;
                for (const Figure* other : figures) {
                    if (other != striker && spearman(other) && atHome(other) &&
                        liesOver(plate->worldBox(), faceOf(*other)))
                        faults.push_back(fmt::format("{:.2f} s: his plate {} over the face {}", seconds,
                                                     text(plate->worldBox()), text(faceOf(*other))));
                }
            }
        }
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
    EXPECT_GT(away, 20) << "moments of the spearmen's strikes";
}

// A striker whose face would pass under the plate of one who stands between two rows leaps over it, rather than under
// it: in the opening fight, Trương Phi first strikes the spearman past the lead, and her plate, which stands at his
// head's height beside him, lay across his face as he went and came back. Frame by frame at each size, her plate shown
// throughout.
TEST_F(BattleStandIn, AStrikerLeapsOverThePlateOfOneHePasses) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        desktopBattle().playFirstBattle(false, [] {});
        game.wait(entered);
        const auto figures = game.findAll<Figure>();
        const Figure *striker = figureNamed(figures, "hero23"), *lead = figureNamed(figures, "nv1");
        ASSERT_TRUE(striker && lead);
        const Panel* plate = plateOf(game, *lead);
        const Vec2 home = feetOf(*striker), leadHome = feetOf(*lead);
        std::vector<std::string> faults;
        int away = 0;
        for (double seconds = entered; seconds < 6 && striker->movement() != "die"; seconds += aFrame) {
            director::step(aFrame);
            if ((feetOf(*striker) - home).length() <= 0.5 || (feetOf(*lead) - leadHome).length() > 0.5) continue;
            ++away;
            if (!plate->isShown() || plate->getOpacity() < 255)
                faults.push_back(fmt::format("{:.2f} s: the lead's plate gone", seconds));
            else if (liesOver(plate->worldBox(), faceOf(*striker)))
                faults.push_back(fmt::format("{:.2f} s: the lead's plate {} over his face {}", seconds,
                                             text(plate->worldBox()), text(faceOf(*striker))));
        }
        EXPECT_GT(away, 20) << "moments of his strike at " << size.width;
        EXPECT_THAT(faults, IsEmpty()) << size.width << "x" << size.height;
    }
}

// A striker's plate whose lane would cross the face of one who stands by on his way fades as he sets out, where his bar
// of hit points finds a place over his head all the way, and shows again as he comes home: in a battle of two teams of
// five at 960x640, Hoàng Trung's name crossed the face of the hero beside the one he strikes, going and coming back.
TEST_F(BattleStandIn, AStrikersPlateGivesWayWhereItsLaneCrossesAFace) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    BattleSetUp teams{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    for (const int id : {10, 12, 13, 14, 15}) teams.own.push_back(card(id, 400));
    for (const int id : {20, 21, 22, 23, 24}) teams.enemies.push_back(card(id, 400));
    game.resize({960, 640});
    runHeld(teams);
    desktopBattle().fightingContinue();
    game.wait(entered);
    const Figure* striker = nullptr;
    for (const Figure* figure : game.findAll<Figure>()) {
        const Panel* plate = plateOf(game, *figure);
        if (plate == nullptr) continue;
        for (const Node* child : plate->children()) {
            const auto* name = dynamic_cast<const Text*>(child);
            if (name && name->getString() == "Hoàng Trung") striker = figure;
        }
    }
    ASSERT_NE(striker, nullptr);
    const Panel* plate = plateOf(game, *striker);
    const Node* bar = plate->getParent()->getChildByName("kept_hp");
    const Vec2 home = feetOf(*striker);
    std::vector<std::string> faults;
    int away = 0, gaveWay = 0;
    for (double seconds = entered; seconds < LONGEST_BATTLE && striker->movement() != "die"; seconds += aFrame) {
        director::step(aFrame);
        if (std::ranges::any_of(game.findAll<Figure>(), [](const Figure* each) { return each->movement() == "win"; }))
            break;
        if ((feetOf(*striker) - home).length() <= 0.5) continue;
        ++away;
        const bool plateShown = plate->isShown() && plate->getOpacity() > 0;
        const bool named = plate->isShown() && plate->getOpacity() >= 128;
        const bool barShown = bar->isShown() && bar->getOpacity() >= 128;
        gaveWay += !named && barShown;
        if (plateShown && overAFace(game, plate->worldBox(), striker))
            faults.push_back(fmt::format("{:.2f} s: his plate {} over a face", seconds, text(plate->worldBox())));
        if (!named && !barShown) faults.push_back(fmt::format("{:.2f} s: neither plate nor bar", seconds));
    }
    EXPECT_GT(away, 20) << "moments of his strikes";
    EXPECT_GT(gaveWay, 4) << "moments of his bar in his plate's stead";
    EXPECT_THAT(faults, IsEmpty());
}

// A damage number that rose a word's space from every plate on its line never has one come nearer while it shows, so
// that it never reads as part of a name: a striker's plate that waits on his way beside it, or shows there again, sees
// it gone. In the opening fight, where Trương Giác's plate came beside a spearman's "-49" as he struck at 960x640, and
// in the first stages, at each size.
TEST_F(BattleStandIn, NoPlateComesBesideADamageNumberThatRoseClearOfThem) {
    constexpr double aFrame = 1.0 / 60, apart = 12;
    const auto shownPlates = [this] {
        std::vector<Rect> plates;
        for (const Panel* plate : game.findAll<Panel>()) {
            if (plate->getName() == "plate" && plate->isShown() && plate->getOpacity() > 0)
                plates.push_back(plate->worldBox());
        }
        return plates;
    };
    // Whether the number stands on a plate's line, nearer it than a word's space, beside it rather than under it.
    const auto besideAPlate = [](const Rect& number, const std::vector<Rect>& plates) {
        return std::ranges::any_of(plates, [&](const Rect& plate) {
            const double shared = std::min(number.top(), plate.top()) - std::max(number.y, plate.y);
            const double gap = std::max(plate.x - number.right(), number.x - plate.right());
            return shared > number.height / 3 && gap < apart && gap > -number.width / 2;
        });
    };
    std::vector<std::pair<std::string, std::function<void()>>> battles{
        {"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }}};
    for (const auto& [name, setUp] : firstStages())
        battles.emplace_back(name, [setUp] { runHeld(setUp), desktopBattle().fightingContinue(); });
    int judged = 0;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            start();
            // Of each number showing, what it reads and whether it stood clear of the plates as it showed first: a
            // number freed may leave its place in memory to a later one.
            std::map<const DigitLabel*, std::pair<std::string, bool>> roseClear;
            std::vector<std::string> faults;
            for (double seconds = 0; seconds < LONGEST_BATTLE; seconds += aFrame) {
                director::step(aFrame);
                const std::vector<Figure*> figures = game.findAll<Figure>();
                if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; }))
                    break;
                const std::vector<Rect> plates = shownPlates();
                std::map<const DigitLabel*, std::pair<std::string, bool>> showing;
                for (const DigitLabel* number : game.findAll<DigitLabel>()) {
                    if (!number->isShown() || number->getOpacity() < 128) continue;
                    const bool near = besideAPlate(number->worldBox(), plates);
                    const auto was = roseClear.find(number);
                    const bool seen = was != roseClear.end() && was->second.first == number->getString();
                    const bool clear = seen ? was->second.second : !near;
                    showing[number] = {number->getString(), clear};
                    judged += !seen && clear;
                    if (near && clear)
                        faults.push_back(fmt::format("{:.2f} s: \"{}\" {} beside a plate", seconds, number->getString(),
                                                     text(number->worldBox())));
                }
                roseClear = std::move(showing);
            }
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
    EXPECT_GT(judged, 50) << "numbers that rose clear of the plates";
}

// A boss whose plate goes as he strikes keeps his bar of hit points at his head while he strikes, rather than floating
// a plate's height over it: in the stage's boss battle against the largest formation and against the lead with one
// hero, whom he strikes in the top row under the heading where his plate finds no lane, at each size. Before, it stood
// over the bar that a plate beside had left in its place, 48 points over his head at 960x640; he no longer strikes
// beside such a plate, and the bar's coming down towards his head there is
// `AStrikersBarOverHisHeadStepsALittleAsideOrGoes`'s.
TEST_F(BattleStandIn, ABossKeepsHisBarAtHisHeadAsHeStrikes) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    BattleSetUp twoHeroes{.base = {.chapterid = 1, .levelid = 4}};
    for (const int id : {11, 32}) twoHeroes.own.push_back(card(id, 70));
    int kept = 0;  // moments of his bar in sight as he strikes
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const BattleSetUp& setUp : {largestBattle(false), twoHeroes}) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            const auto height = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()).height; };
            const std::vector<Figure*> figures = game.findAll<Figure>();
            const Figure* boss = *std::ranges::max_element(figures, {}, height);
            game.wait(entered);
            const Panel* plate = plateOf(game, *boss);
            ASSERT_NE(plate, nullptr);
            const Node* bar = plate->getParent()->getChildByName("kept_hp");
            Vec2 last = feetOf(*boss);
            const Vec2 home = last;
            const double barOver = plate->getChildByName("hp")->worldBox().y - home.y;  // his plate's, over his feet
            std::vector<std::string> faults;
            for (double seconds = entered; seconds < LONGEST_BATTLE && hpShown(*plate) > 0; seconds += aFrame) {
                director::step(aFrame);
                const Vec2 feet = feetOf(*boss);
                const bool holds = (feet - std::exchange(last, feet)).length() <= 0.5 && (feet - home).length() > 0.5;
                if (!holds || !bar->isShown() || bar->getOpacity() < 128) continue;
                ++kept;
                if (const double over = bar->worldBox().y - feet.y; over > barOver + 0.5)
                    faults.push_back(fmt::format("{:.2f} s: his bar {} {:.0f} over his feet, his plate's {:.0f}",
                                                 seconds, text(bar->worldBox()), over, barOver));
            }
            EXPECT_THAT(faults, IsEmpty()) << setUp.own.size() << " heroes at " << size.width << "x" << size.height;
        }
    }
    EXPECT_GT(kept, 5) << "moments of his bar in sight as he strikes";
}

// A striker whose plate goes for his strike keeps his bar of hit points at his head all the way, where no place over it
// keeps off the figures of those who stand about, off their faces and plates alone: in a duel, Từ Hoảng striking
// Quan Vũ comes home under Hoa Hùng, who stands over his place, and in the opening fight the boss passes under the
// spearman. Before, Từ Hoảng showed neither plate nor bar for the last frames of each way home, and the boss for one
// to three frames on his way. Frame by frame at each size, while he is out of his place.
TEST_F(BattleStandIn, AStrikersBarStaysAtHisHeadWhereFiguresCrowdOverIt) {
    constexpr double aFrame = 1.0 / 60, entered = 1;
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {CardVO{}, card(12, 300)};
    duel.enemies = {card(27, 300), card(21, 300)};
    struct Striking {
        const char* striker;
        std::function<void()> start;
    };
    const Striking strikes[] = {{"hero27", [duel] { runHeld(duel), desktopBattle().fightingContinue(); }},
                                {"hero67", [] { desktopBattle().playFirstBattle(false, [] {}); }}};
    for (const auto& [name, start] : strikes) {
        for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
            game.resize(size);
            start();
            game.wait(entered);
            const auto figures = game.findAll<Figure>();
            const Figure* striker = figureNamed(figures, name);
            ASSERT_TRUE(striker);
            const Panel* plate = plateOf(game, *striker);
            const Node* bar = plate->getParent()->getChildByName("kept_hp");
            const Vec2 home = feetOf(*striker);
            std::vector<std::string> faults;
            int away = 0;
            for (double seconds = entered; seconds < LONGEST_BATTLE && striker->movement() != "die";
                 seconds += aFrame) {
                director::step(aFrame);
                if (std::ranges::any_of(figures, [](const Figure* each) { return each->movement() == "win"; })) break;
                if ((feetOf(*striker) - home).length() <= 0.5) continue;
                ++away;
                const bool barShown = bar->isShown() && bar->getOpacity() >= 128;
                if (!barShown && !(plate->isShown() && plate->getOpacity() >= 128))
                    faults.push_back(fmt::format("{:.2f} s: neither plate nor bar", seconds));
                for (const Figure* other : figures) {
                    if (barShown && other != striker && other->movement() != "die" &&
                        liesOver(bar->worldBox(), faceOf(*other)))
                        faults.push_back(fmt::format("{:.2f} s: his bar {} over {}'s face", seconds,
                                                     text(bar->worldBox()), other->figureName()));
                }
            }
            EXPECT_GT(away, 20) << "moments of his strikes";
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A boss who strikes a hero of the top row comes in lower or farther out where his plate would meet the heading or
// the hero's plate, so that his name rides his head through every strike, but where it fades over a face beside the
// one he strikes: in the stage's boss battle and against a guild's lone boss, at each size. Before, it was put away for
// most of the strikes at the top row, and faded over the faces of the heroes he stood among.
TEST_F(BattleStandIn, ABossKeepsHisPlateInSightThroughHisStrikes) {
    constexpr double moment = 1.0 / 60, entered = 1;
    BattleSetUp guildBoss{.base = {.chapterid = 10001,
                                   .levelid = 100001,
                                   .modeid = BattleModeId::Boss,
                                   .bossLostHP = 4'000'000'000,
                                   .bossTotalHP = 9'000'000'000,
                                   .multiPlayerBoss = true}};
    for (const int id : {10, 12, 13, 14, 15}) guildBoss.own.push_back(card(id, 900));
    const std::pair<const char*, BattleSetUp> battles[] = {{"stage", largestBattle(false)}, {"guild", guildBoss}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, setUp] : battles) {
            runHeld(setUp);
            desktopBattle().fightingContinue();
            const auto height = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()).height; };
            const std::vector<Figure*> figures = game.findAll<Figure>();
            const Figure* boss = *std::ranges::max_element(figures, {}, height);
            game.wait(entered);  // the sides have walked in
            const Vec2 home = boss->getParent()->toWorld().apply(Vec2{});
            const Panel* plate = plateOf(game, *boss);
            ASSERT_NE(plate, nullptr) << name;
            const Rect atHome = plate->worldBox();
            int away = 0;
            std::vector<std::string> faults, outOfSight;  // the latter, in the strike under way
            bool overAFaceThere = false;                  // where he strikes, in the strike under way
            for (double seconds = entered; seconds < 8 && hpShown(*plate) > 0; seconds += moment) {
                game.wait(moment);
                const Vec2 feet = boss->getParent()->toWorld().apply(Vec2{});
                if ((feet - home).length() <= 0.5) {
                    if (!std::exchange(overAFaceThere, false))
                        faults.insert(faults.end(), outOfSight.begin(), outOfSight.end());
                    outOfSight.clear();
                    continue;
                }
                ++away;
                const Rect box = plate->worldBox();
                const double risen = (box.y - feet.y) - (atHome.y - home.y);
                overAFaceThere = overAFaceThere || overAFace(game, box, boss);
                if (!plate->isShown() || plate->getOpacity() < 255)
                    outOfSight.push_back(
                        fmt::format("{:.2f} s: his plate is out of sight at ({:.0f},{:.0f})", seconds, feet.x, feet.y));
                else if (std::abs(box.center().x - feet.x) > 0.5 || risen < -1 || risen > atHome.height * 1.5 + 1)
                    faults.push_back(fmt::format("{:.2f} s: his plate {} is not at his head, {:.0f} over it", seconds,
                                                 text(box), risen));
            }
            EXPECT_GE(away, 10) << name << " at " << size.width << ": moments of his strikes sampled";
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

// A boss strikes from where his body and face lie over the head of none who stands in his place, beside a column
// before the one he strikes where it has no room for him, and his plate goes with him there: in the opening fight and
// the stage's boss battle, at each size, judged frame by frame as he holds where he strikes. Before, at 2400x1080, he
// struck Tiểu Kiều standing on the spearman before her, and hid the archer behind him in the opening fight.
TEST_F(BattleStandIn, ABossStrikesFromOffTheHeadsOfThoseWhoStand) {
    constexpr double aFrame = 1.0 / 60, entered = 1, sliver = 4;
    const auto battles = openingAndBossBattles();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            start();
            const auto height = [](const Figure* figure) { return figure->toWorld().apply(figure->drawnBox()).height; };
            const std::vector<Figure*> figures = game.findAll<Figure>();
            const Figure* boss = *std::ranges::max_element(figures, {}, height);
            game.wait(entered);
            std::map<const Figure*, Vec2> homes;
            for (const Figure* figure : figures) homes.emplace(figure, feetOf(*figure));
            Vec2 last = feetOf(*boss);
            int held = 0;
            std::vector<std::string> faults;
            for (double seconds = entered; seconds < 10 && boss->movement() != "die"; seconds += aFrame) {
                director::step(aFrame);
                const Vec2 feet = feetOf(*boss);
                const bool holds =
                    (feet - std::exchange(last, feet)).length() <= 0.5 && (feet - homes[boss]).length() > 20;
                if (!holds) continue;
                ++held;
                const Rect body = trunkOf(boss->toWorld().apply(boss->drawnBox())).united(faceOf(*boss));
                for (const auto& [other, home] : homes) {
                    if (other == boss || other->movement() == "die" || (feetOf(*other) - home).length() > 0.5) continue;
                    const Rect over = faceOf(*other).intersection(body);
                    if (over.width > sliver && over.height > sliver)
                        faults.push_back(fmt::format("{:.2f} s: the boss {} over {}'s head {}", seconds, text(body),
                                                     other->figureName(), text(faceOf(*other))));
                }
            }
            EXPECT_GT(held, 10) << name << ": moments of his strikes at " << size.width;
            EXPECT_THAT(faults, IsEmpty()) << name << " at " << size.width << "x" << size.height;
        }
    }
}

}  // namespace

namespace {

// A damage number showing, and the fighter it strikes: the one nearest it of those playing a blow as it shows first.
struct NumberOverHim {
    const Figure* struck = nullptr;
    Vec2 feet;         // his, as it showed first
    double went = -1;  // the moment he set out, while it showed
    bool faulted = false;
};

NumberOverHim struckBy(const Driver& game, const Rect& number) {
    NumberOverHim shown;
    const auto from = [&](const Figure& figure) { return std::abs(feetOf(figure).x - number.center().x); };
    for (const Figure* figure : game.findAll<Figure>()) {
        const bool struck = figure->movement() == "hit" || figure->movement() == "die";
        if (struck && (!shown.struck || from(*figure) < from(*shown.struck))) shown.struck = figure;
    }
    if (shown.struck) shown.feet = feetOf(*shown.struck);
    return shown;
}

// A damage number rises over the one it strikes, where he is drawn: where he sets out to strike in turn while it
// shows, as the lead of the first stage does at the archer who struck her, it is gone within a tenth of a second of
// his setting out rather than stay on the empty ground that he left, in the first stage, the opening fight and against
// a boss, at each size and at either pace.
TEST_F(BattleStandIn, ADamageNumberGoesAsTheOneItStrikesSetsOut) {
    constexpr double aFrame = 1.0 / 60, firstSteps = 0.1;
    BattleSetUp stage{.base = {.chapterid = 1, .levelid = 1, .enableAuto = true}};
    stage.own.push_back(card(10, 30));
    const std::map<std::string, std::function<void()>> battles{
        {"the first stage", [stage] { runHeld(stage), desktopBattle().fightingContinue(); }},
        {"the opening fight", [] { desktopBattle().playFirstBattle(false, [] {}); }},
        {"against a boss", [] { runHeld(largestBattle(false)), desktopBattle().fightingContinue(); }}};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : battles) {
            for (const bool fast : {false, true}) {
                start();
                Button& speed = *game.find<Button>("btn_speed");
                if (fast) speed.callback()(&speed);
                std::map<const DigitLabel*, NumberOverHim> numbers;
                std::vector<std::string> faults;
                int went = 0;
                for (double seconds = 0; seconds < LONGEST_BATTLE; seconds += aFrame) {
                    director::step(aFrame);
                    if (std::ranges::any_of(game.findAll<Figure>(),
                                            [](const Figure* f) { return f->movement() == "win"; }))
                        break;
                    std::map<const DigitLabel*, NumberOverHim> showing;
                    for (const DigitLabel* label : game.findAll<DigitLabel>()) {
                        const Rect box = label->worldBox();
                        const auto seen = numbers.find(label);
                        NumberOverHim number = seen != numbers.end() ? seen->second : struckBy(game, box);
                        if (!number.struck) continue;
                        const double away = (feetOf(*number.struck) - number.feet).length();
                        if (away > 0.5 && number.went < 0) {
                            number.went = seconds;
                            ++went;
                        }
                        const bool shown = label->isShown() && label->getOpacity() > 0;
                        if (shown && number.went >= 0 && seconds - number.went > firstSteps &&
                            !std::exchange(number.faulted, true))
                            faults.push_back(fmt::format("{:.2f} s: {} at {} showing as {} is {:.0f} away", seconds,
                                                         label->getString(), text(box), number.struck->figureName(),
                                                         away));
                        showing.emplace(label, number);
                    }
                    numbers = std::move(showing);
                }
                if (fast) speed.callback()(&speed);
                EXPECT_GT(went, 0) << name << ": no one struck set out while his number showed";
                EXPECT_THAT(faults, IsEmpty())
                    << (fast ? "fast, " : "") << name << " at " << size.width << "x" << size.height;
            }
        }
    }
}

}  // namespace
