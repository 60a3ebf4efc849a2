/*
 * Opens the award and purchase dialogs from their layouts and fills the named nodes, and builds
 * the coloured tip for an item. The award dialog is limited to one at a time through a handle kept
 * in shared state, while each purchase dialog is handed to its caller. Both draw their item
 * through addItemIcon.
 */
#include "widgets/item_dialogs.h"

#include "base/color_markup.h"
#include "base/state.h"
#include "engine/sound.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "ui/dialog_frame.h"
#include "ui/layout_paths.h"
#include "widgets/head_icon.h"

namespace {

struct AwardDialog {
    static constexpr Scope scope = Scope::Process;
    Weak<DialogFrame> open;
};

// The picture in its quality frame, anchored at its middle.
HeadIcon* addItemIcon(Node& parent, int type, int id, double scale) {
    auto* icon = parent.add<HeadIcon>(true);
    icon->setCardId(type, id);
    icon->setAnchorPoint(0.5, 0.5);
    icon->setScale(scale);
    return icon;
}

}  // namespace

void helper::Dialog::ShowAwards(const ItemTriples& awards, std::string_view name, Callback onClose) {
    sound::playEffect("sound_ui_end_levelup");
    // A reference, so that the assignment below reaches the shared state. With a copy the next
    // call would not see the open dialog.
    Weak<DialogFrame>& dialog = state<AwardDialog>().open;
    // A call made while the dialog is open is dropped whole: its awards are not queued and its
    // onClose never runs.
    if (isDialogOpen(dialog)) return;
    dialog = openScreen<DialogFrame>(common::res::task_award_json_res);
    // Attached before the return for an empty list, so a dialog without awards still answers its
    // button.
    dialog->answerWith("center.btn_ok", std::move(onClose), feedback::back);
    dialog->textAt("center.text_name")->setString(name);
    // An empty list prints the amount of a default ItemTriple and gets no icon.
    const ItemTriple award = awards.empty() ? ItemTriple() : awards.front();
    dialog->textAt("center.text_num")->setString(award.amount);
    if (awards.empty()) return;

    HeadIcon* icon = addItemIcon(*dialog->at("center"), award.type, award.id, 0.5);
    icon->init_custom2();
    icon->setNumber(award.amount);
    icon->showNumber(false);  // the count stands beside it
    icon->showClickTip();
    icon->setPosition(dialog->at("center.bg")->getPosition() + Vec2(-108, 0));  // at the left of the count's plate
}

DialogFrame* helper::Dialog::ShowShopBuy(const ShopGoods& goods, Callback onBuy) {
    // Over every screen, without dimming the top bar that shows what the player holds of the price's currency.
    auto* dialog = openScreen<DialogFrame>(common::res::shop_dialog_json_res);
    dialog->answerWith("center.btn_buy", std::move(onBuy), feedback::effectOnly);
    dialog->closeOnTap("center.btn_close", feedback::effectOnly);
    // No position is set, so the icon's middle falls on the node's origin.
    addItemIcon(*dialog->at("center.node_icon_gain"), goods.gainType, goods.gainID, 0.58);
    dialog->textAt("center.text_name_gain")->setString(GameItem::getName(goods.gainType, goods.gainID));
    // The held amount is read once, at opening; nothing here refreshes it after a purchase.
    dialog->textAt("center.text_has_num_gain")->setString(getPropNumber(goods.gainType, goods.gainID));
    dialog->textAt("center.Text_1")->setString(GameItem::getPropDesc(goods.gainType, goods.gainID));
    dialog->textAt("center.text_num_gain")->setString(goods.gainNum);
    dialog->textAt("center.text_num_cost")->setString(goods.costNum);
    // A fixed size, since currency pictures come large and small.
    dialog->at("center.node_icon_currency")->add<ImageView>(goods.costIcon)->setContentSize(30, 30);
    return dialog;
}

void helper::CommonTip::showItem(int type, int id, std::int64_t count, Color baseColor) {
    constexpr std::string_view white = "#ffffff";
    // A lead soul is named after the main hero, whatever id the caller passes.
    const std::string name = GameItem::getName(type, type == ITEM_LEAD_SOUL ? qxdata::Heros().getMainID() : id);
    show(colored(white, name) + " x" + colored(white, std::to_string(count)), baseColor);
}
