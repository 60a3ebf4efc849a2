/*
 * Shows a popup that asks whether to unlock a war god for a price, and picks the god to ask about.
 * The opener chooses an id, has set_wushen write the question and sets the confirm action before
 * it shows the popup. The confirm button closes the popup only if that action answers true.
 */
#include "features/retired/wushen_unlock_layer.h"

#include "base/log.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/war_gods.h"
#include "tables/war_gods.h"
#include "ui/color_text.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"

namespace {

constexpr double COVER_SCALE = 1.5, QUESTION_Y = 320, QUESTION_RIGHT = 660, FONT = 20;
constexpr Size QUESTION_BOX{440, 30};
constexpr Color QUESTION_COLOR{0x51, 0x2f, 0x1e};

}  // namespace

WuShenUnlockLayer::WuShenUnlockLayer() : Screen(common::res::wushen_unlock_layer_csb) {
    vip_log("WuShenUnlockLayer ... ");
    panel_cover->setScale(COVER_SCALE);
    btn_cancle->setCallback([this] { close(); }, {.sound = "sound_ui_return"});
    btn_ok->setCallback(
        [this] {
            // Without an action, or when it answers false, the popup stays open.
            if (onOk_ && onOk_()) close();
        },
        {.sound = "sound_ui_button01"});
}

// The question stands on the line at 320, ending where the plain text of the same words would end at 660.
void WuShenUnlockLayer::set_wushen(int warGodId) {
    const auto god = getGodData(warGodId);
    // For an unknown id, 0 included, the layout's own label stays as it is.
    if (!god) return;
    const ItemTriple& cost = god->fast_unlock_consume;
    label_desc->setVisible(false);
    const std::string question =
        textByKey("wushen_text_10", GameItem::getName(cost.type, cost.id), cost.amount, god->god_name);
    helper::ColorText* text = createColorText(question, FONT, QUESTION_BOX, QUESTION_COLOR);
    panel_center->addChild(text);
    text->setAnchorPoint({0.5, 0});
    // The anchor is the middle of the text, so half its width is taken off: a width of 400 puts it
    // at 460, with its right edge at 660.
    text->setPosition(QUESTION_RIGHT - text->getWidth() / 2, QUESTION_Y);
}

// A god that is still locked and can be unlocked at once, else the first that could be.
Node* openWarGodUnlock(RetiredStage& stage) {
    int chosen = 0;
    for (const auto& [id, god] : getAllGodData()) {
        if (!god.hasFastUnlock()) continue;
        const auto& owned = qxdata::DataMgr().WuShenAllInfo.m_stWushenInfoList;
        const bool isOwned =
            std::ranges::any_of(owned, [id](const WuShenModel& model) { return model.m_iWushenID == id; });
        // The first candidate is kept as a fallback and a locked one replaces it. If 1 is owned
        // and 3 is locked, 1 is chosen, then 3, and the search stops. If both are owned, 1 stays;
        // with no candidate it is 0.
        if (chosen == 0 || !isOwned) chosen = id;
        if (!isOwned) break;
    }
    auto* popup = make<WuShenUnlockLayer>();
    popup->set_wushen(chosen);
    popup->set_ok_callback([chosen] {
        sendMessage(FastOpenWushen{chosen});
        // Closes at once, without waiting for the reply.
        return true;
    });
    popup->show(&stage);
    return popup;
}
