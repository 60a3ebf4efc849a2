/*
 * Lets the player report another one by ticking one of four reasons and, if they like, describing
 * what happened. A tap on the report button checks the input, sends it, and closes the screen once
 * the server has answered. The prompt can stand in the edit box as real text, so description()
 * turns it back into an empty string before it is checked or sent.
 */
#include "features/player_card/jubao_layer.h"

#include "net/send_message.h"
#include "protocol/player_card.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

// Reasons count from 1, which leaves 0 free to mean that none is ticked.
constexpr int REASONS = 4, OTHER_REASON = 4, MOST_CHARACTERS = 200;
constexpr const char* PROMPT = "Mô tả chi tiết lỗi...";

std::string reasonName(int reason) { return "reason_" + std::to_string(reason); }

}  // namespace

JuBaoLayer::JuBaoLayer(const PlayerKey& player, const std::string& nick, std::string mode)
    : Screen(common::res::jubao_layer, {.name = "jubao_layer", .order = 14001}),
      player_(player),
      mode_(std::move(mode)) {
    closeOnTap("btn_close");
    textAt("nick")->setString(nick);
    for (int reason = 1; reason <= REASONS; ++reason) {
        auto* box = at<CheckBox>(reasonName(reason));
        box->setSelected(false);
        box->setCallback([this, reason] { tick(reason); }, feedback::click);
    }
    Widget* backdrop = at<Widget>("input_bg");
    // The edit box copies the size, anchor and position of its backdrop, within the same parent,
    // so that it covers it exactly.
    input_ = backdrop->getParent()->add<EditBox>(backdrop->getContentSize());
    input_->setName("description");
    input_->setAnchorPoint(backdrop->getAnchorPoint());
    input_->setPosition(backdrop->getPosition());
    input_->setMaxLength(MOST_CHARACTERS);
    input_->setFontSize(22);
    input_->setPlaceHolder(PROMPT);
    input_->onEdit([this](EditEvent event) {
        // Editing starts from an empty box instead of the prompt, and leaving it empty puts the
        // prompt back.
        if (event == EditEvent::Began && input_->getText() == PROMPT) input_->setText("");
        if (event == EditEvent::Ended && input_->getText().empty()) input_->setText(PROMPT);
    });
    onTap("btn_report", [this] { clickJuBao(); });
}

// At most one reason is ticked; a second tap on it unticks it.
void JuBaoLayer::tick(int reason) {
    // The tapped box is left alone, because it has already switched itself.
    for (int other = 1; other <= REASONS; ++other) {
        if (other != reason) at<CheckBox>(reasonName(other))->setSelected(false);
    }
}

int JuBaoLayer::tickedReason() const {
    for (int reason = 1; reason <= REASONS; ++reason) {
        if (at<CheckBox>(reasonName(reason))->isSelected()) return reason;
    }
    return 0;
}

std::string JuBaoLayer::description() const {
    const std::string& text = input_->getText();
    return text == PROMPT ? std::string() : text;
}

void JuBaoLayer::clickJuBao() {
    const int reason = tickedReason();
    if (reason == 0) return GameNotice::ShowTextNotice("Chọn mục báo cáo");
    // Reason 4 needs a description; with reasons 1 to 3 it may stay empty.
    if (reason == OTHER_REASON && description().empty()) return GameNotice::ShowTextNotice("Nhập nguyên nhân báo cáo");
    // An empty mode is sent as "wu".
    sendMessage(JubaoUserReq{player_.groupId, player_.uin, reason, description(), mode_.empty() ? "wu" : mode_},
                ifOpen([this] {
                    GameNotice::ShowTextNotice("Báo cáo thành công!");
                    close();
                }));
}
