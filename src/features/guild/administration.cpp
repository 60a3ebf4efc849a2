/*
 * Drives three guild dialogs: one edits the notice, one answers join requests, and one sets how
 * players may join. Typed text passes from an edit box to a label, and the confirm handlers read
 * the labels, so a label holds the pending value until it is sent. The request list pairs its rows
 * with the guild store by position, so the two must stay in the same order. The request and rule
 * dialogs ask the server for data as they open, and separate methods fill in the widgets.
 */
#include <optional>

#include "base/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/social/guild.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* NOTICE_PROMPT = "Hãy nhập thông báo Bang......";
// Indexed by join type: `chooseType` ticks the box whose index equals the type, so the order must
// agree with the GUILD_JOIN values that `chosenType` returns.
constexpr std::array<const char*, 3> JOIN_BOXES{"box_free", "box_approval", "box_recruit"};

// The label under an edit box shows what was typed. Leaving the box empty keeps what the label showed, or shows
// `emptyText` where one is given.
void feedLabel(Widget& screen, std::string_view boxPath, std::string_view labelPath,
               std::optional<std::string> emptyText = {}) {
    auto* box = screen.at<EditBox>(boxPath);
    Weak<Text> label = screen.textAt(labelPath);
    box->onEdit([box, label, emptyText](EditEvent event) {
        // Hidden while typing, so that the old text does not show along with the new.
        if (event == EditEvent::Began) label->setVisible(false);
        if (event != EditEvent::Ended) return;
        if (!box->getText().empty()) {
            label->setString(box->getText());
        } else if (emptyText) {
            label->setString(*emptyText);
        }
        // The box is emptied after each edit, so the label alone keeps the text, and an empty box
        // at the next end means that nothing was typed.
        box->setText("");
        label->setVisible(true);
    });
}

// A nonzero figure is shown in digits. One worth 0 shows the prompt if it is a number, "" or "0",
// while any other text worth 0 is shown as it stands.
std::string shownRecruitFigure(const RecruitFigure& figure, std::string_view prompt) {
    const std::int64_t value = recruitFigureValue(figure);
    if (value != 0) return std::to_string(value);
    const auto* text = std::get_if<std::string>(&figure);
    return text && !text->empty() && *text != "0" ? *text : std::string(prompt);
}

// The way back from `shownRecruitFigure`: a label still at its prompt counts as 0 and is not read
// as a figure.
std::int64_t labelNumber(const std::string& text, std::string_view prompt) {
    return text == prompt ? 0 : recruitFigureValue(text);
}

}  // namespace

// An edit that ends with nothing typed leaves the prompt as the notice, which confirming sends.
GuildNoticeLayer::GuildNoticeLayer() : Screen(common::res::guild_notice_layer, {.name = "guild_notice_layer"}) {
    textAt("notice")->setString(qxdata::Guild().getGuildNotice());
    feedLabel(*this, "box", "notice", NOTICE_PROMPT);
    onTap("btn_confirm", [this] { editConfirm(); });
    onTap("btn_cancel", [this] { close(); });
}

// Reads the label, since the box is empty again once an edit ends.
void GuildNoticeLayer::editConfirm() {
    sendMessage(UpdateGuildBulletin{textAt("notice")->getString()});
    close();
}

GuildApplyListLayer::GuildApplyListLayer()
    : Screen(common::res::guild_apply_list_layer, {.name = "guild_apply_list_layer"}) {
    sendMessage(GetGuildApplyList{});
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("btn_refuse_all", [] { refuseAll(); });
    onTap("btn_agree_all", [] { agreeAll(); });
}

void GuildApplyListLayer::agreeAll() { sendMessage(FastDealGuildApply{true}); }
void GuildApplyListLayer::refuseAll() { sendMessage(FastDealGuildApply{false}); }

void GuildApplyListLayer::updateApplyList() {
    list_->setItems(qxdata::Guild().getGuildApplyList(), [this](Widget& row, const GuildApplyRow& apply) {
        row.setName("apply_" + std::to_string(apply.player.m_iUid));
        row.textAt("nick")->setString(apply.player.m_strNick);
        row.textAt("vip")->setString(formatText("VIP %d", apply.player.m_iVipLevel));
        row.textAt("power")->setString(apply.m_iFightPower);
        row.textAt("online")->setString(apply.m_bIsOnline ? "Online" : "Offline");
        showPlayerIcon(row.at("icon"), apply.player.m_iAvatarID, apply.player.m_iAvatarBorder);
        // The position is looked up at the tap, because removing a row shifts those below it: with
        // the first of three gone, the third has index 1 and so position 2.
        Weak<Widget> self = &row;
        row.onTap("btn_agree", [this, self] { agreeApply(list_->getIndex(self.get()) + 1); });
        row.onTap("btn_refuse", [this, self] { refuseApply(list_->getIndex(self.get()) + 1); });
    });
}

void GuildApplyListLayer::agreeApply(int position) { deal(position, true); }
void GuildApplyListLayer::refuseApply(int position) { deal(position, false); }

// `position` counts from 1. Where the store has no request there, nothing is sent and no row goes.
void GuildApplyListLayer::deal(int position, bool agree) {
    const auto apply = qxdata::Guild().getGuildApply(position);
    if (!apply) return;
    sendMessage(DealGuildApply{apply->player.m_iUid, apply->player.m_iGroupID, agree});
    removeApply(position);
}

// The row goes at once, with its request in the store, without waiting for the answer.
void GuildApplyListLayer::removeApply(int position) {
    // The list counts from 0 and the store from 1, so position 3 removes item 2 and request 3.
    // Both must go together, or later taps would deal with a neighbour's request.
    list_->removeItem(position - 1);
    qxdata::Guild().removeGuildApply(position);
}

GuildApplyRuleLayer::GuildApplyRuleLayer()
    : Screen(common::res::guild_apply_rule_layer, {.name = "guild_apply_rule_layer"}) {
    sendMessage(GuildGetZhaomuInfo{});
    onTap("btn_close", [this] { close(); });
    onTap("btn_confirm", [this] { ruleConfirm(); });
    onTap("btn_rule", [](Widget* button) { showGuildRule(*button); });
    onTap(
        "conditions_mask", [] { GameNotice::ShowTextNotice("Có thể cài đặt chọn điều kiện vào!"); }, feedback::none);
    // Each box reports its own index, and `chooseType` then sets all three, so exactly one stays
    // ticked, even when the ticked one is tapped again.
    for (int type = 0; type < 3; ++type)
        at<CheckBox>(JOIN_BOXES[type])->setCallback([this, type] { chooseType(type); });
    // With no `emptyText`, an edit left empty keeps the condition shown before.
    feedLabel(*this, "level_box", "level");
    feedLabel(*this, "power_box", "power");
    feedLabel(*this, "text_box", "text");
    chooseType(qxdata::Guild().getJoinType());
}

void GuildApplyRuleLayer::showGuildRule(Widget& opener) { CardInfoTip::showText(textByKey("rule_text11"), opener); }

void GuildApplyRuleLayer::chooseType(int joinType) {
    for (int type = 0; type < 3; ++type) at<CheckBox>(JOIN_BOXES[type])->setSelected(type == joinType);
    // Only recruiting has conditions to edit; the other types show the fixed ones under a mask
    // whose tap explains this.
    const bool recruits = joinType == GUILD_JOIN_RECRUIT;
    for (const char* editable : {"level_box", "power_box", "text_box", "level", "power", "text"})
        at(editable)->setVisible(recruits);
    for (const char* fixed : {"fixed_level", "fixed_power", "fixed_text", "conditions_mask"})
        at(fixed)->setVisible(!recruits);
}

// Free joining is the fallback when neither of the other boxes is ticked.
int GuildApplyRuleLayer::chosenType() const {
    if (at<CheckBox>("box_approval")->isSelected()) return GUILD_JOIN_APPROVAL;
    return at<CheckBox>("box_recruit")->isSelected() ? GUILD_JOIN_RECRUIT : GUILD_JOIN_FREE;
}

// Sets only the texts; whether they are visible stays with `chooseType`.
void GuildApplyRuleLayer::showGuildZhaoMuData(const GuildGetZhaomuInfo::Reply& reply) {
    textAt("text")->setString(reply.text.empty() ? std::string(RECRUIT_TEXT_PROMPT) : reply.text);
    textAt("level")->setString(shownRecruitFigure(reply.minLevel, RECRUIT_LEVEL_PROMPT));
    textAt("power")->setString(shownRecruitFigure(reply.minPower, RECRUIT_POWER_PROMPT));
}

void GuildApplyRuleLayer::ruleConfirm() {
    const int joinType = chosenType();
    sendMessage(UpdateGuildJoinType{joinType});
    // The conditions go out only with the recruit type, after the type itself; a level or power
    // still at its prompt is sent as 0.
    if (joinType == GUILD_JOIN_RECRUIT) {
        sendMessage(
            GuildSetZhaomuInfo{textAt("text")->getString(),
                               static_cast<int>(labelNumber(textAt("level")->getString(), RECRUIT_LEVEL_PROMPT)),
                               labelNumber(textAt("power")->getString(), RECRUIT_POWER_PROMPT)});
    }
    close();
}
