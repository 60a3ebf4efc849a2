/*
 * Sets up battles for tests and finds where fighters and their plates lie on the screen. card()
 * makes the fighters, largestBattle() groups them, and runHeld() hands the set-up to the native
 * battle before running its scene. The geometry helpers answer in world coordinates.
 */
#include "support/battles.h"

#include "desktop/battle/desktop_battle.h"
#include "driver/driver.h"
#include "engine/figure.h"
#include "engine/widgets/panel.h"
#include "host/battle.h"
#include "tables/heroes.h"

CardVO card(int id, double attack, double percentLost) {
    CardVO made;
    made.setCardId(id);
    made.setAnimationName(card_xml_data(id)->card_res);
    made.setAttack(attack);
    made.setMaxHP(5 * attack);
    // With an attack of 900 and 25 percent lost, this is 4500 * 75 / 100 = 3375 of 4500.
    made.setHP(5 * attack * (100 - percentLost) / 100);
    return made;
}

BattleSetUp largestBattle(bool againstCards) {
    BattleSetUp setUp{.base = {.chapterid = 1, .levelid = 4, .enableAuto = true}};
    // Replaces the base as a whole, so the chapter, level and automatic play set above do not
    // carry over.
    if (againstCards) setUp.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"};
    for (const int id : {10, 12, 13, 14, 15}) setUp.own.push_back(card(id, 900));
    if (againstCards) {
        for (const int id : {20, 21, 22, 23, 24}) setUp.enemies.push_back(card(id, 100));
    } else {
        for (const int id : {16, 17, 18}) setUp.allies.push_back(card(id, 900));
    }
    return setUp;
}

void runHeld(const BattleSetUp& setUp) {
    NativeBattle& battle = NativeBattleConfig();
    battle.pushBaseMsg(setUp.base);
    for (const CardVO& own : setUp.own) battle.pushOnePlayerConfig(own);
    for (const CardVO& ally : setUp.allies) battle.pushOneHelperNPC(ally);
    // Done even when the set-up names no enemies, as in the battle with helpers.
    battle.clearServerAiPlayer();
    for (const CardVO& enemy : setUp.enemies) battle.addServerAiPlayer(enemy);
    battle.runScene();
    battle.fightingExit();
}

// Looks only at the grandchildren of the overlay, and gives null when no plate fits.
const Panel* plateOf(const Driver& game, const Figure& figure) {
    const Vec2 feet = feetOf(figure);
    const Panel* found = nullptr;
    for (const Node* above : game.find<Node>("overlay")->children()) {
        for (const Node* node : above->children()) {
            const auto* plate = dynamic_cast<const Panel*>(node);
            if (plate == nullptr) continue;
            const Rect box = plate->worldBox();
            // A plate must be centred within 0.5 of the feet and start no lower than them; of
            // those, the lowest wins.
            if (std::abs(box.center().x - feet.x) > 0.5 || box.y < feet.y) continue;
            if (found == nullptr || box.y < found->worldBox().y) found = plate;
        }
    }
    return found;
}

// The figure's feet stand at its parent's origin, so it must have a parent.
Vec2 feetOf(const Figure& figure) { return figure.getParent()->toWorld().apply(Vec2{}); }

// A drawing 200 wide and 100 high at (0, 0) gives a face 100 by 50 at (50, 50).
Rect faceOf(const Rect& drawn) {
    return {drawn.x + drawn.width / 4, drawn.y + drawn.height / 2, drawn.width / 2, drawn.height / 2};
}

Rect faceOf(const Figure& figure) { return figure.toWorld().apply(figure.headNow()); }
