/*
 * Shows a god's name and restore price, then sends the restore request if the player can pay.
 * UpdateWuShenRecycle() must run before the dialog is shown, because restore() looks up the price
 * by the id kept there.
 */
#include "features/war_god/wushen_recycle_layer.h"

#include "net/send_message.h"
#include "player/game_item.h"
#include "protocol/war_gods.h"
#include "tables/war_gods.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

WuShenRecycleLayer::WuShenRecycleLayer() : ZEKDialogBase("ui_main/HeroRecycle/WuShenRecycleLayer") {
    onTap("m_BtnSure", [this] { restore(); });
    for (const char* name : {"m_BtnCancel", "m_BtnClose"})
        onTap(
            name, [this] { Close(); }, feedback::back);
}

void WuShenRecycleLayer::UpdateWuShenRecycle(int warGodId) {
    m_iWuShenID = warGodId;
    textAt("m_TextName")->setString(getGodData(warGodId)->god_name);
    showCost(at("m_TextMoney"), get_wushen_restore(warGodId)->cost);
}

void WuShenRecycleLayer::restore() {
    const ItemTriple& cost = get_wushen_restore(m_iWuShenID)->cost;
    if (getPropNumber(cost) < cost.amount) {
        return GameNotice::ShowTextWarn(formatText("Không đủ %s", GameItem::getName(cost.type, cost.id)));
    }
    // The dialog closes on the reply, not on the tap; ifOpen guards the captured this in case the
    // dialog has gone by then.
    sendMessage(RestoreWushenLevel{m_iWuShenID}, ifOpen([this](const RestoreWushenLevel::Reply&) { Close(); }));
}
