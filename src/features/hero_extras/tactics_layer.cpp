/*
 * Drives the tactics screen around one selected id, m_iTacticsID, which the list, the two panels
 * and the five hero places all follow. Selecting a tactic picks the level panel for an owned one
 * and the activation panel for a locked one. Each action sends a request, and its callback redraws
 * from the player data, which the reply handlers and pushes keep up to date. The level-up and
 * achievement dialogs hold the screen weakly and call back into it. Ids run from 1 without gaps,
 * while list positions start at 0.
 */
#include "features/hero_extras/tactics_layer.h"

#include "base/text.h"
#include "engine/director.h"
#include "features/hero_extras/tactics_dialogs.h"
#include "features/hero_extras/tactics_views.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/teams.h"
#include "protocol/tactics.h"
#include "routes/hero_extras.h"
#include "rules/badges/strengthen.h"
#include "tables/tactics.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"

namespace {

constexpr const char* ITEM_LAYOUT = "ui_main/Tactics/TacticsItem";
constexpr const char* TITLE = "ui_main/common_btn/biaoti_zhanshu.png";
constexpr double FIGURE_SCALE = 0.5;

int levelOf(int id) {
    const auto owned = qxdata::Base().GetTactics(id);
    return owned ? owned->m_iLevel : 0;
}

int tacticsCount() { return static_cast<int>(getTacticsList().size()); }

// Redraws one row from the player data alone, so it can be repeated at any time. The old circle is
// removed first because the row is reused between redraws.
void updateItem(Panel& item, int id, bool selected) {
    const TacticsInfo& info = getTacticsInfo(id);
    const int level = levelOf(id);
    GameEffect::RemoveCircle(&item);
    item.textAt("name")->setString(info.name);
    item.imageAt("icon")->setImage("images/item/" + info.icon);
    item.at("in_battle")->setVisible(qxdata::Base().GetEnableTactics() == id);
    item.setStyle(selected ? "row_selected" : "row");
    const bool canActivate = isTacticsCanActiveByID(id);
    // Three cases: an owned tactic shows its level, a locked one that can be activated says so,
    // and any other reads as not yet opened. Level 0 also grays the icon.
    item.textAt("level")->setString(level > 0 ? formatText("Lv.%d", level) : canActivate ? "Kích hoạt" : "Chưa mở");
    helper::GrayManager::setGray(item.at("icon"), level == 0);
    const Size size = item.getContentSize();
    GameEffect::ShowCircle(&item, isTacticsCanLevelUpByID(id) || canActivate, Vec2{size.width - 16, size.height - 16});
}

// The hero at one place of the battle team, made again only for another hero.
void showHeroAt(Widget& slot, int cardId) {
    Node* spot = slot.at("figure");
    // The spot's tag remembers the card it shows, with 0 for an empty place. Without this test
    // every redraw of the places, even one for a window resize, would build the figures again.
    if (spot->getTag() == cardId) return;
    spot->setTag(cardId);
    spot->removeAllChildren();
    if (cardId == 0) return;
    // The tag is already set by now, so a card with no hero behind it leaves the place empty until
    // a different card comes.
    if (auto hero = qxdata::Heros().getHero(cardId)) {
        Figure* figure = createHeroArmature(*hero);
        figure->setScale(FIGURE_SCALE);
        spot->addChild(figure);
    }
}

}  // namespace

TacticsLayer::TacticsLayer() : ZEKDialogBase("ui_main/Tactics/Tactics", {.name = "tactics_layer", .stretches = true}) {
    cost_ = addFitted<PackageItem>(at("active_panel.cost"));
    cost_->ShowPressTip();
    onTap("level_panel.btn_recycle", [this] { showRecycle(); });
    onTap("level_panel.btn_level", [this] { showLevelUp(); });
    onTap("btn_achieve", [this] { showAchievements(); });
    onTap("active_panel.btn_active", [this] { activate(); });
    onTap("level_panel.btn_use", [this] { use(); });
    // The rows are made once, and id n sits at position n - 1; UpdateTacticsList relies on that
    // order when it fetches them by index.
    for (int id = 1; id <= tacticsCount(); ++id) {
        auto* item = list_->addItem<View>(ITEM_LAYOUT);
        item->setName(formatText("tactics_%d", id));
        item->setCallback(
            [this, id] {
                // A tap on the row already selected does nothing, which spares a full redraw.
                if (id != m_iTacticsID) SelectTactics(id - 1);
            },
            feedback::soundOnly);
    }
    UpdateTacticsList();
    ShowAchieveAdd();
    const int enabled = qxdata::Base().GetEnableTactics();
    // Opens on the tactic in use. Without one, or with an id outside the list, it falls back to
    // position 0, the tactic with id 1.
    SelectTactics(enabled > 0 && enabled <= tacticsCount() ? enabled - 1 : 0);
    director::onVisibleSizeChanged(this, [this] { UpdateTacticsHeroList(); });  // the places widen with the window
}

void TacticsLayer::SelectTactics(int position) {
    // Must come first: every call below reads the selected id from the member. Position 2, for
    // example, selects tactic 3.
    m_iTacticsID = position + 1;
    textAt("name")->setString(getTacticsInfo(m_iTacticsID).name);
    levelOf(m_iTacticsID) > 0 ? ShowLevelLayer() : ShowActiveLayer();
    UpdateTacticsList();
    UpdateTacticsHeroList();
}

void TacticsLayer::UpdateTacticsHeroList() {
    const LineUp& team = qxdata::Teams().getLand();
    for (int place = 1; place <= TACTICS_PLACES; ++place) {
        showHeroAt(*at(formatText("slot_%d", place)), team[place - 1]);
    }
    // A locked tactic has level 0 and is shown with the slots of level 1, so the player sees what
    // activating it would give.
    tactics_views::showSlots(*this, getTacticsLevelList(m_iTacticsID, std::max(1, levelOf(m_iTacticsID))));
}

// Meant for an owned tactic: it shows the level panel without checking, so a caller has to know
// that the selected one is unlocked.
void TacticsLayer::ShowLevelLayer() {
    at("active_panel")->setVisible(false);
    at("level_panel")->setVisible(true);
    Button* level = buttonAt("level_panel.btn_level");
    // The button serves every tactic, and ShowCircle below is skipped at the top level, so a
    // circle left by the tactic shown before has to be cleared here.
    GameEffect::RemoveCircle(level);
    const bool belowTop = levelOf(m_iTacticsID) < getTacticsMaxLevel(m_iTacticsID);
    level->setEnabled(belowTop);
    helper::GrayManager::setGray(level, !belowTop);
    if (belowTop) GameEffect::ShowCircle(level, isTacticsCanLevelUpByID(m_iTacticsID));
    const bool inUse = qxdata::Base().GetEnableTactics() == m_iTacticsID;
    buttonAt("level_panel.btn_use")->setEnabled(!inUse);
    helper::GrayManager::setGray(buttonAt("level_panel.btn_use"), inUse);
}

void TacticsLayer::ShowActiveLayer() {
    at("active_panel")->setVisible(true);
    at("level_panel")->setVisible(false);
    const ItemTriples& cost = getTacticsInfo(m_iTacticsID).consume;
    cost_->setVisible(!cost.empty());
    // An empty price hides the cell and must not reach front(). Only the first item of the price
    // is shown.
    if (!cost.empty()) {
        const ItemTriple& first = cost.front();
        cost_->SetItemData(first.type, first.id, getPropNumber(first), first.amount);
    }
    GameEffect::ShowCircle(buttonAt("active_panel.btn_active"), isTacticsCanActiveByID(m_iTacticsID));
}

void TacticsLayer::UpdateTacticsList() {
    for (int id = 1; id <= tacticsCount(); ++id) {
        updateItem(*static_cast<Panel*>(list_->getItem(id - 1)), id, id == m_iTacticsID);
    }
    CheckAchieverRed();
}

// For a change to the selected tactic made outside this class, such as a restore. It goes straight
// to the level panel, as a restored tactic stays owned at level 1.
void TacticsLayer::UpdateTacticsAll() {
    UpdateTacticsList();
    ShowLevelLayer();
    UpdateTacticsHeroList();
}

void TacticsLayer::UpdateTacticsAchieve() {
    ShowAchieveAdd();
    CheckAchieverRed();
}

void TacticsLayer::ShowAchieveAdd() {
    textAt("achieve_info.percent")->setString(formatText("%d%%", CompTacticsAchieveAdd()));
}

void TacticsLayer::CheckAchieverRed() { GameEffect::ShowCircle(buttonAt("btn_achieve"), isTacticsAchieveCanUnlock()); }

// The level panel is shown directly, since the selected tactic has just been unlocked. The cost is
// booked by the reply handler and not here.
void TacticsLayer::activate() {
    sendMessage(UnlockTactics{m_iTacticsID}, ifOpen([this](const UnlockTactics::Reply&) {
                    UpdateTacticsList();
                    ShowLevelLayer();
                    ShowAchieveAdd();
                    UpdateTacticsHeroList();
                    GameNotice::ShowTextGet("Kích hoạt Chiến Thuật thành công");
                }));
}

void TacticsLayer::use() {
    // Read before sending, because the reply overwrites the tactic in use and the gain text needs
    // the old one.
    const int oldId = qxdata::Base().GetEnableTactics();
    sendMessage(EnabledTactics{m_iTacticsID}, ifOpen([this, oldId](const EnabledTactics::Reply& reply) {
                    ShowUseTacticsAttrText(oldId, m_iTacticsID);
                    // Has to precede the two redraws: the row's "in battle" mark and the state of
                    // the use button both come from this value.
                    qxdata::Base().SetUseTactices(reply.enabled);
                    UpdateTacticsList();
                    ShowLevelLayer();
                }),
                {.ownAnswer = true});
}

// An old id that is not owned, as when no tactic was in use, has level 0 and is passed as empty
// slots, so the whole bonus of the new tactic counts as a gain.
void TacticsLayer::ShowUseTacticsAttrText(int oldId, int newId) {
    const TacticsSlots newSlots = getTacticsLevelList(newId, levelOf(newId));
    const int oldLevel = levelOf(oldId);
    ShowTacticsAttrAddText(oldLevel > 0 ? getTacticsLevelList(oldId, oldLevel) : TacticsSlots{}, newSlots);
}

void TacticsLayer::TacticsLevelUp() {
    // Copied so that the callback still updates the dialog for the tactic that was leveled, even
    // if another is selected before the reply arrives.
    const int id = m_iTacticsID;
    // A tactic may reach the team's level but not pass it: at team level 30, one at 29 can still
    // rise and one at 30 is refused without a request.
    if (levelOf(id) >= qxdata::Base().getLevel()) {
        return GameNotice::ShowTextNotice("Chiến Thuật không được vượt quá cấp đội");
    }
    sendMessage(UpgradeTactics{id}, ifOpen([this, id](const UpgradeTactics::Reply&) {
                    GameNotice::ShowTextNotice("Nâng cấp thành công");
                    UpdateTacticsList();
                    ShowLevelLayer();
                    // The dialog exists only once showLevelUp has made it. Its redraw comes before
                    // the flash, which needs the new rows.
                    if (levelLayer_) {
                        levelLayer_->UpdateAddLayerLevelUp(id);
                        levelLayer_->ShowEffect();
                    }
                    UpdateTacticsHeroList();
                }));
}

void TacticsLayer::showLevelUp() {
    // Made on the first use and then kept, so its contents are refreshed for the selected tactic
    // on each opening. The achievement dialog below is made anew every time.
    if (!levelLayer_) levelLayer_ = make<TacticsAddLayer>(*this);
    levelLayer_->UpdateAddLayer(m_iTacticsID);
    levelLayer_->ShowZEKLayer({.popup = true});
}

void TacticsLayer::showAchievements() {
    auto* dialog = make<TacticsAchieveLayer>(*this);
    dialog->UpdateAchieveLayer();
    dialog->ShowZEKLayer({.popup = true});
}

void TacticsLayer::showRecycle() {
    // Level 1 is what a restore leads to, so there is nothing to give back; the test covers level
    // 0 too.
    if (levelOf(m_iTacticsID) <= 1) return GameNotice::ShowTextNotice(textByKey("tactics_recycle_text"));
    openScreen<TacticsRecycleLayer>(m_iTacticsID);
}

void routes::hero_extras::openTactics() {
    make<TacticsLayer>()->ShowZEKLayer({.withTopMenu = true, .titleImage = TITLE});
}
