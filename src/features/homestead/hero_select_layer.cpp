/*
 * Lets the player choose the heroes of the home team, and holds the separate home log screen.
 * HomeSelectLayer edits working_, its own copy of the team, and sends the whole team after each
 * accepted tap. The team in qxdata::Teams() changes only when the server's answer arrives. A
 * hero's visible mark tells tapHero whether the tap adds or removes that hero, so mark and
 * working_ must change together.
 */
#include "base/lists.h"
#include "base/text.h"
#include "engine/sound.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/heroes/hero_info.h"
#include "player/heros.h"
#include "player/teams.h"
#include "protocol/teams.h"
#include "routes/city.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int HEROES_A_ROW = 5;
constexpr double FIRST_X = 71, GAP_X = 141;

}  // namespace

// working_ holds the team back to front, and tapHero reverses it again for sending. New heroes
// thus fill the last free place first: a team of 5, 0, 0 becomes 0, 0, 5 here, and adding 7 sends
// 5, 0, 7.
HomeSelectLayer::HomeSelectLayer()
    : Screen(common::res::home_heroselect_layer, {.name = "home_heroselect_layer", .order = TOP_MENU_LAYER_ORDER}),
      working_(reverseArray(qxdata::Teams().getHomeTeam())) {
    onTap("center.normalbg.close", [this] { close(); });
    Widget* rowModel = at("center.normalbg.heropanel");
    Widget* heroModel = at("center.normalbg.heroItem");
    rowModel->setVisible(false);
    heroModel->setVisible(false);
    HeroList heroes = qxdata::Heros().getAllRealHeroList();
    if (heroes.size() > 1) {
        std::ranges::stable_sort(heroes, std::greater(), [](HeroInfo* hero) {
            // Higher quality comes first, then more stars, then the greater fight value. Heroes
            // equal in all three keep their order because the sort is stable.
            return std::tuple(hero->getQuality(), hero->getStar(), hero->getFight(true));
        });
    }
    auto* list = at<ListView>("center.normalbg.ListView_2");
    Widget* row = nullptr;
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        // A new row starts at every fifth hero, so 12 heroes give rows of 5, 5 and 2. As k starts
        // at 0, row is set before it is first used.
        if (k % HEROES_A_ROW == 0) {
            row = dynamic_cast<Widget*>(rowModel->clone());
            row->setVisible(true);
            list->pushBackCustomItem(row);
        }
        const HeroInfo& hero = *heroes[k];
        auto* item = dynamic_cast<Widget*>(heroModel->clone());
        item->setVisible(true);
        item->setName("hero_" + std::to_string(hero.getID()));
        // The eighth hero has k = 7, so it stands in column 2 at 71 + 2 * 141 = 353. The height
        // stays that of the model.
        item->setPosition(FIRST_X + GAP_X * static_cast<double>(k % HEROES_A_ROW), item->getPositionY());
        showHeroIcon(item->at("icon"), hero.getID());
        item->textAt("quality")->setKey("card_info_tips3", hero.getQuality());
        item->textAt("heroname")->setString(hero.getName());
        Node* mark = item->at("select");
        mark->setVisible(std::ranges::count(working_, hero.getID()) > 0);
        item->setCallback([this, id = hero.getID(), mark] { tapHero(id, mark); }, feedback::click);
        row->addChild(item);
    }
}

bool HomeSelectLayer::checkIsLastOne() const {
    // A 0 in the team is a free place and is not counted.
    return std::ranges::count_if(working_, [](int id) { return id != 0; }) <= 1;
}

void HomeSelectLayer::setTeam(int cardId, bool add) {
    // Adding looks for the first free place, removing for the hero itself, whose place becomes 0
    // while the others stay where they are. If nothing is found, the team does not change.
    const auto slot = std::ranges::find(working_, add ? 0 : cardId);
    if (slot != working_.end()) *slot = add ? cardId : 0;
}

void HomeSelectLayer::tapHero(int cardId, Node* mark) {
    const bool chosen = mark->isVisible();
    if (!chosen && std::ranges::count(working_, 0) == 0) return GameNotice::ShowTextNotice("Đội chọn đã tối đa");
    // The last hero left cannot be taken out; the tap is ignored without a notice, so a tap never
    // empties the team.
    if (chosen && checkIsLastOne()) return;
    mark->setVisible(!chosen);
    setTeam(cardId, !chosen);
    sendMessage(SetHomeTeamMember{reverseArray(working_)},
                [](const auto&, const SetHomeTeamMember& sent) { msgCallback(sent); });
}

// Each success stores the team that its own request sent: the callback takes its request, so waits for its answer.
void HomeSelectLayer::msgCallback(const SetHomeTeamMember& sent) {
    qxdata::Teams().setHomeTeam(sent.team);
    // "10" is the default for a key never stored, so the flag is written once, after the first
    // team that the server accepted.
    if (deviceStore().getString("homeTeamSet", "10") == "10") deviceStore().setInteger("homeTeamSet", 1);
}

void HomeSelectLayer::close() {
    removeFromParent();
    sound::playEffect("sound_ui_return");
    revealScreen("VisitWelfareLayer");
}

HomeLogLayer::HomeLogLayer()
    : Screen(common::res::home_log_layer, {.name = "home_log_layer", .order = TOP_MENU_LAYER_ORDER}) {
    // The city's back control is hidden while the log is open; close() has to show it again.
    routes::city::setBackVisible(false);
    Widget* model = at("center.itemclone");
    model->setVisible(false);
    onTap("center.close", [this] { close(); });
    auto* list = at<ListView>("center.ListView_1");
    for (int i = 0; i < 9; ++i) {
        auto* row = dynamic_cast<Widget*>(model->clone());
        row->setVisible(true);
        row->onTap("gobtn", [] {});
        list->pushBackCustomItem(row);
    }
}

void HomeLogLayer::close() {
    routes::city::setBackVisible(true);
    removeFromParent();
    sound::playEffect("sound_ui_return");
}
