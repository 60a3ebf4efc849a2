/*
 * Lets the player pick a chat bubble from a list that is filled once the server has answered with
 * the owned ones. A tap only records the choice and moves the mark; the sure button sends it.
 * Which bubbles were already looked at is kept on the device and drives the "new" signs.
 */
#include "features/chat/bubble_chooser.h"

#include "features/chat/chat_panel.h"
#include "features/chat/mini_chat.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/chat.h"
#include "protocol/login_follow_ups.h"
#include "tables/avatars.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/hold_tip.h"

namespace {

// A nonzero value means seen, despite the key: bubble 7 is stored as isNew7, and 1 there removes
// its sign.
std::string seenMark(int bubbleId) { return "isNew" + std::to_string(bubbleId); }
bool isSeen(int bubbleId) { return deviceStore().getInteger(seenMark(bubbleId)) != 0; }

void updateBubbleBadges() {
    if (ChatUI* panel = ChatUI::find()) panel->UpdateQiPaoRed();
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->checkShowNewQipao();
}

}  // namespace

ChatQiPaoLayer::ChatQiPaoLayer()
    : Screen(common::res::qipao_layer, {.name = "ChatQiPaoLayer", .order = TIP_MSG_LAYER_ORDER}) {
    closeOnTap("btn_close");
    onTap("btn_sure", [this] { clickSure(); });
    sendMessage(GetAvatarInfo{}, [self = weak(this)](const GetAvatarInfo::Reply& reply) {
        // A reply without a list counts as owning none. The player's data is set even if the
        // window has closed.
        std::vector<int> owned = reply.chatBubbles.value_or(std::vector<int>{});
        qxdata::Chat().setAllQiPaoList(owned);
        if (self) self->initQiPaoList(std::move(owned));
    });
}

void ChatQiPaoLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

bool ChatQiPaoLayer::owns(int bubbleId) const {
    // Until the reply arrives owned_ has no value, and nothing counts as owned.
    return owned_ && std::ranges::find(*owned_, bubbleId) != owned_->end();
}

void ChatQiPaoLayer::initQiPaoList(std::vector<int> owned) {
    owned_ = std::move(owned);
    std::vector<int> bubbles;
    for (const auto& [id, bubble] : get_all_chat_qipao()) bubbles.push_back(id);
    const auto rank = [this](int id) { return id == DEFAULT_CHAT_BUBBLE ? 3 : owns(id) ? 2 : 1; };
    // Highest rank first: the default bubble, then owned ones, then the rest. The sort is stable,
    // so bubbles of equal rank keep the table's order.
    std::ranges::stable_sort(bubbles, std::greater(), rank);
    list_->setItems(bubbles, [this](Widget& cell, int id) { fillCell(cell, id); });
}

void ChatQiPaoLayer::fillCell(Widget& cell, int bubbleId) {
    const ChatBubble& bubble = *get_target_chat_qipao(bubbleId);
    cell.setName("bubble_" + std::to_string(bubbleId));
    cell.imageAt("bg")->setImage(bubble.border_bg);
    cell.imageAt("bg")->setBackdrop(Backdrop::Light);  // a pale card: its words are dark, without an outline
    cell.imageAt("bubble")->setImage(bubble.border_img);
    cell.textAt("name")->setString(bubble.border_desc);
    Text* state = cell.textAt("state");
    state->setString(owns(bubbleId) ? "Đã có" : "Chưa mở");
    state->setStyle(owns(bubbleId) ? "good" : "hint");
    state->setFontSize(17);
    cell.at("select")->setVisible(bubbleId == qxdata::Base().getQiPaoId());
    cell.at("new")->setVisible(owns(bubbleId) && bubbleId != DEFAULT_CHAT_BUBBLE && !isSeen(bubbleId));
    holdForItemTip(cell.at<Widget>("bg"), bubble.border_type, bubbleId,
                   [this, &cell, bubbleId] { touchCell(cell, bubbleId); });
}

// A tap on a bubble not yet chosen chooses it.
void ChatQiPaoLayer::touchCell(Widget& cell, int bubbleId) {
    if (cell.at("select")->isVisible()) return;
    selection_ = bubbleId;
    refreshSelectState(bubbleId);
}

void ChatQiPaoLayer::refreshSelectState(int bubbleId) {
    // The same bubbles that can carry the "new" sign in fillCell. The mark is stored before the
    // badges elsewhere are told to update.
    if (owns(bubbleId) && bubbleId != DEFAULT_CHAT_BUBBLE) {
        deviceStore().setInteger(seenMark(bubbleId), 1);
        updateBubbleBadges();
    }
    for (Node* item : list_->getItems()) {
        auto* cell = static_cast<Widget*>(item);
        // Cells are recognised by the name fillCell gave them, so both places must build it alike.
        const bool chosen = cell->getName() == "bubble_" + std::to_string(bubbleId);
        cell->at("select")->setVisible(chosen);
        if (chosen) cell->at("new")->setVisible(false);
    }
}

void ChatQiPaoLayer::clickSure() {
    if (!selection_) return close();
    // The window stays open after this notice, so another bubble can be picked.
    if (!owns(*selection_)) return GameNotice::ShowTextNotice("Chưa có bong bóng hiện tại");
    // Choosing the bubble already in use closes the window without a request.
    if (*selection_ != qxdata::Base().getQiPaoId()) sendMessage(SetTalkQipao{*selection_});
    close();
}
