/*
 * Lists the player's heroes by falling power and sends the chosen one to the room. The hero
 * brought so far starts as the selection, a tap moves the selection box, and the confirm button
 * sends whatever is selected then.
 */
#include "features/team_war/hero_pick.h"

#include "net/send_message.h"
#include "player/heros.h"
#include "protocol/team_war.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"

namespace {

constexpr int MOST_STARS = 7;

std::vector<int> byPower() {
    std::vector<int> ids = qxdata::Heros().getAllRealHeroID();
    // Stable, so heroes of equal power keep the order in which the hero list gave them.
    std::ranges::stable_sort(ids, std::greater(), [](int id) { return qxdata::Heros().getHero(id)->getFight(true); });
    return ids;
}

// Needs the id of a hero the player has, since the lookup is dereferenced unchecked. The cell's
// name is the key by which select finds it again.
void fillCell(Widget& cell, int cardId, bool inRoom) {
    HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    cell.setName("hero_" + std::to_string(cardId));
    HeadIcon* head = addFitted<HeadIcon>(cell.at("icon"), true);
    head->init_custom5();
    head->setHeroId(cardId);
    for (int star = 1; star <= MOST_STARS; ++star) {
        // A hero with 5 stars shows imageStar1 to imageStar5 and hides 6 and 7.
        cell.at("imageStar" + std::to_string(star))->setVisible(star <= hero.getStar());
    }
    const int plus = GameColor::FormatCardName(cardId, cell.textAt("nameText"));
    cell.textAt("nameText")->setString(plus != 0 ? hero.getName() + " +" + std::to_string(plus) : hero.getName());
    cell.textAt("level_bg.levelText")->setString("Lv" + std::to_string(hero.getLevel()));
    cell.textAt("powerText")->setString(std::to_string(hero.getFight(true)));
    cell.at("right")->setVisible(inRoom);
}

}  // namespace

TeamSelectHeroLayer::TeamSelectHeroLayer(int cardId)
    : Screen(common::res::team_select_hero_layer, {.name = "team_select_hero_layer"}), selected_(cardId) {
    // cardId is captured by value, so the "right" mark stays on the hero brought so far while the
    // selection box moves.
    list_->setItems(byPower(), [this, cardId](Widget& cell, int id) {
        fillCell(cell, id, id == cardId);
        cell.at("select_box")->setVisible(id == cardId);
        cell.setCallback([this, id] { select(id); }, feedback::click);
    });
    list_->jumpToTop();
    onTap("center.bg.btn_sure", [this] {
        sendMessage(ChangeTeamCard{selected_, qxdata::Heros().getHero(selected_)->getFight(true)});
        // Closes without waiting for the server's answer.
        close();
    });
}

void TeamSelectHeroLayer::select(int cardId) {
    if (cardId == selected_) return;
    for (Node* cell : list_->getItems()) {
        cell->getChildByName("select_box")->setVisible(cell->getName() == "hero_" + std::to_string(cardId));
    }
    selected_ = cardId;
}
