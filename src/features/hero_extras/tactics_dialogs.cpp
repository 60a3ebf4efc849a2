/*
 * Runs the three dialogs around the tactics screen: the level-up preview, the achievement list and
 * the question before a tactic is restored. They read levels, prices and unlocks afresh from the
 * player data and the tables each time they redraw, and keep no copy. Leveling is handed back to
 * TacticsLayer, which sends the request and then calls UpdateAddLayerLevelUp and ShowEffect here.
 * Unlocking and restoring send their own request and then have the tactics screen refresh itself.
 */
#include "features/hero_extras/tactics_dialogs.h"

#include "base/text.h"
#include "features/hero_extras/tactics_layer.h"
#include "features/hero_extras/tactics_views.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/stats/account_bonuses.h"
#include "protocol/tactics.h"
#include "rules/badges/strengthen.h"
#include "tables/tactics.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"

namespace {

constexpr double COST_SCALE = 0.9;

// A tactic the player does not own counts as level 0, so callers need no check of their own.
int levelOf(int id) {
    const auto owned = qxdata::Base().GetTactics(id);
    return owned ? owned->m_iLevel : 0;
}

// Widget names count from 1 and the array from 0: "slot_3" is shown or hidden by slots[2].
void hideEmptySlots(Widget& list, const TacticsSlots& slots) {
    for (int place = 1; place <= TACTICS_PLACES; ++place)
        list.at(formatText("slot_%d", place))->setVisible(bool(slots[place - 1]));
}

// Still locked, but with its condition met. An achievement that is already unlocked gives false
// whatever CheckTacticsAcheve says.
bool canUnlock(int achieveId) { return !qxdata::Base().GetTacticsAchieve(achieveId) && CheckTacticsAcheve(achieveId); }

// Those that can be unlocked, those not yet met, those unlocked; each group in table order.
std::vector<int> SortAchieve() {
    std::vector<int> ids;
    for (int id = 1; id <= getTacticsAchieveListCount(); ++id) ids.push_back(id);
    // The projection ranks an id 0, 1 or 2, and the stable sort keeps the ascending order within a
    // rank. With 1 unlocked, 3 ready and 2 and 4 unmet, the result is 3, 2, 4, 1.
    std::ranges::stable_sort(ids, {}, [](int id) {
        if (qxdata::Base().GetTacticsAchieve(id)) return 2;
        return canUnlock(id) ? 0 : 1;
    });
    return ids;
}

}  // namespace

TacticsAddLayer::TacticsAddLayer(TacticsLayer& screen)
    : ZEKDialogBase("ui_main/Tactics/TacticsAddLayer", {.name = "TacticsAdd_Layer"}), screen_(&screen) {
    cost_ = addFitted<PackageItem>(at("cost"));
    cost_->setScale(cost_->getScale() * COST_SCALE);
    cost_->ShowPressTip();
    onTap(
        "btn_close", [this] { Close(); }, feedback::back);
    // The screen is held weakly, so it is tested at the tap. The request itself is sent by the
    // screen, which also checks the level limit.
    onTap("btn_levelup", [this] {
        if (screen_) screen_->TacticsLevelUp();
    });
}

void TacticsAddLayer::UpdateAddLayer(int tacticsId) {
    const int level = levelOf(tacticsId);
    const TacticsSlots now = getTacticsLevelList(tacticsId, level), next = getTacticsLevelList(tacticsId, level + 1);
    tactics_views::showSlots(*at("now"), now);
    tactics_views::showSlots(*at("next"), next);
    // Comes on top of showSlots, which fills all five places, even those without a slot; here the
    // empty ones are hidden in both rows.
    hideEmptySlots(*at("now"), now);
    hideEmptySlots(*at("next"), next);
    const TacticsInfo& info = getTacticsInfo(tacticsId);
    textAt("name")->setString(info.name);
    textAt("desc")->setString(info.desc);
    // At the top level there is no step left to show: no next level, no price.
    const bool top = level >= getTacticsMaxLevel(tacticsId);
    at("next.top")->setVisible(top);
    textAt("level_label")->setString(top ? "Cấp tối đa" : "Nâng lên");
    textAt("level")->setString(formatText("Lv.%d", top ? level : level + 1));
    const auto step = getTacticsLevelConsume(tacticsId, level);
    // The order of the tests matters: the step may be missing, and its price list may be empty.
    // Only when this passes may front() be read below, and only the first item of the price is
    // shown.
    at("cost")->setVisible(!top && step && !step->consume.empty());
    if (at("cost")->isVisible()) {
        const ItemTriple& price = step->consume.front();
        cost_->SetItemData(price.type, price.id, getPropNumber(price), price.amount);
    }
    GameEffect::ShowCircle(buttonAt("btn_levelup"), isTacticsCanLevelUpByID(tacticsId));
    imageAt("icon")->setImage("images/item/" + info.icon);
}

// Expects the new level to be in the player data already, so the old one is level - 1: after a
// step from 4 to 5 it compares the slots of 4 and 5. Gains float only for the tactic in use; the
// dialog is redrawn for any tactic.
void TacticsAddLayer::UpdateAddLayerLevelUp(int tacticsId) {
    if (qxdata::Base().GetEnableTactics() == tacticsId) {
        const int level = levelOf(tacticsId);
        ShowTacticsAttrAddText(getTacticsLevelList(tacticsId, level - 1), getTacticsLevelList(tacticsId, level));
    }
    UpdateAddLayer(tacticsId);
}

// Call it after the redraw: filling the slots removes and rebuilds their rows, and a flash set on
// the old rows would go with them. By then "now" shows the new level.
void TacticsAddLayer::ShowEffect() { tactics_views::flashSlots(*at("now")); }

TacticsAchieveLayer::TacticsAchieveLayer(TacticsLayer& screen)
    : ZEKDialogBase("ui_main/Tactics/TacticsAchieveLayer", {.name = "TacticsAchieve_Layer"}), screen_(&screen) {
    onTap(
        "btn_close", [this] { Close(); }, feedback::back);
}

void TacticsAchieveLayer::UpdateAchieveLayer() {
    at<ListView>("list")->setItems(SortAchieve(), [this](Widget& row, int id) {
        const auto& info = getTacticsAchieveByID(id)->info;
        row.setName(formatText("achieve_%d", id));
        row.imageAt("icon")->setImage("images/item/" + info.icon);
        row.textAt("name")->setString(info.name);
        row.textAt("present")->setString(formatText("+%d%%", info.present));
        const bool unlocked = qxdata::Base().GetTacticsAchieve(id);
        row.at("done")->setVisible(unlocked);
        Button* button = row.buttonAt("btn_unlock");
        button->setVisible(!unlocked);
        // Two separate tests: an unlocked row hides the button altogether, while a locked row with
        // an unmet condition keeps it, gray and disabled.
        button->setEnabled(CheckTacticsAcheve(id));
        helper::GrayManager::setGray(button, !CheckTacticsAcheve(id));
        row.onTap("btn_unlock", [this, id] { unlock(id); });
    });
    textAt("desc")->setString(getTacticsAchieveInfo().name);
    textAt("count")->setString(
        formatText("%d/%d", qxdata::Base().GetTacticsAchieveCount(), getTacticsAchieveListCount()));
    textAt("percent")->setString(formatText("%d%%", CompTacticsAchieveAdd()));
}

void TacticsAchieveLayer::unlock(int achieveId) {
    // The power has to be read before the request, because the reply's callback can only see the
    // new value. With 5000 here and 5120 afterwards, the notice shows 120.
    const std::int64_t before = getTacticsPower();
    sendMessage(UnlockTacticsAchieve{achieveId}, ifOpen([this, before](const UnlockTacticsAchieve::Reply&) {
                    // The screen behind may be gone, hence the test; this dialog redraws its own
                    // list in either case, which moves the row to the unlocked group at the end.
                    if (screen_) screen_->UpdateTacticsAchieve();
                    UpdateAchieveLayer();
                    GameNotice::ShowTextNotice("Kích hoạt thành công");
                    GameNotice::ShowTextGet(formatText("Chiến lực%d", getTacticsPower() - before));
                }));
}

TacticsRecycleLayer::TacticsRecycleLayer(int tacticsId)
    : Screen(common::res::tactics_recycle_layer, {.order = ASKING_LAYER_ORDER}), tacticsId_(tacticsId) {
    const TacticsInfo& info = getTacticsInfo(tacticsId);
    textAt("name")->setString(info.name);
    showCost(at("price"), info.restore);
    closeOnTap("btn_close");
    closeOnTap("btn_cancel");
    onTap("btn_sure", [this] { confirmRecycle(); });
}

void TacticsRecycleLayer::confirmRecycle() {
    // Nothing after close() reads a member of this dialog. The tactics screen is looked up by
    // type, since no pointer to it is kept here, and is skipped when it is not open.
    sendMessage(RestoreTactics{tacticsId_}, ifOpen([this](const RestoreTactics::Reply&) {
                    close();
                    if (auto* screen = getDialog<TacticsLayer>()) screen->UpdateTacticsAll();
                }));
}
