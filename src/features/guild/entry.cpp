/*
 * Handles a player without a guild: listing, searching, creating and joining guilds, and the
 * recruit card of a single guild. A row's button is chosen by `joinButtonOf` and either joins,
 * applies or fetches the recruit card, whose data passes through `qxdata::Chat()` to
 * `GuildRecruitLayer`. Join and apply messages go out only after `checkJoinTime` finds no waiting
 * time left. Member caps and recruit thresholds are worked out by small helpers, so that the list
 * and the card judge by the same rules.
 */
#include "features/guild/screens.h"

#include <cmath>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/widgets/edit_box.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/social/chat.h"
#include "player/stats/logic_formula.h"
#include "protocol/chat.h"
#include "protocol/guild.h"
#include "routes/city.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "widgets/diamonds_held.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* FULL_BUTTON = "ui_main/common_btn/shenqing3.png";
constexpr const char* APPLIED_BUTTON = "ui_main/common_btn/shenqing2.png";

// `act` is null exactly when `enabled` is false, so whoever uses it must test it before calling.
struct JoinButton {
    const char* image;
    bool enabled;
    void (*act)(std::int64_t guildId);
};

void freeJoin(std::int64_t guildId) {
    if (checkJoinTime(JoinWait::RoundedUp)) sendMessage(JoinGuild{guildId});
}

void requestJoin(std::int64_t guildId) {
    if (checkJoinTime(JoinWait::RoundedUp)) sendMessage(ApplyJoinGuild{guildId});
}

void openRecruitCard(std::int64_t guildId) {
    sendMessage(GuildGetOtherZhaomuInfo{guildId}, [guildId](const GuildRecruitInfo& info) {
        // Tests the count in the fresh answer, as the guild may have filled up since the list was
        // drawn.
        if (info.memberCount >= guildMemberCap(info.guildLevel)) return GameNotice::ShowTextNotice("Bang đã đủ người");
        // The recruit card reads this data in its constructor, so it must be stored before the
        // jump.
        qxdata::Chat().setGuildJumpId(guildId);
        qxdata::Chat().setZhaoMuData(info);
        routes::city::jumpToUI(JUMP_TYPE_GUILDZHAOMU);
    });
}

JoinButton joinButtonOf(const GuildInfoRow& guild) {
    // The order matters. A full guild is closed whatever its join type, and free joining comes
    // before the applied test, so an earlier application doesn't block a guild that is now open.
    // Any remaining type goes to the recruit card.
    if (guild.m_iMemberCount >= guildMemberCap(guild.m_iGuildLevel)) return {FULL_BUTTON, false, nullptr};
    if (guild.m_iJoinType == GUILD_JOIN_FREE) return {"ui_main/common_btn/shenqing0.png", true, freeJoin};
    if (guild.m_bIsApply) return {APPLIED_BUTTON, false, nullptr};
    if (guild.m_iJoinType == GUILD_JOIN_APPROVAL) return {"ui_main/common_btn/shenqing1.png", true, requestJoin};
    return {"ui_main/common_btn/shenqing4.png", true, openRecruitCard};
}

// A text that stands for an empty condition, or the number.
std::string shownFigure(const RecruitFigure& figure, std::string_view prompt, std::string_view shown) {
    // Text equal to the prompt is an unfilled field and is replaced by `shown`; other text is
    // passed on unchanged.
    if (const auto* text = std::get_if<std::string>(&figure)) return *text == prompt ? std::string(shown) : *text;
    return std::to_string(std::get<std::int64_t>(figure));
}

}  // namespace

int guildMemberCap(int guildLevel) {
    const auto row = lookup(getguilddata().level, guildLevel);
    // An unknown level gives a cap of 0, so such a guild counts as full and can't be joined from
    // these screens.
    return row ? row->member : 0;
}

std::int64_t recruitFigureValue(const RecruitFigure& figure) {
    if (const auto* number = std::get_if<std::int64_t>(&figure)) return *number;
    const std::string& text = std::get<std::string>(figure);
    // Text made up wholly of digits is a number, so "35" gives 35. Empty text, a prompt or "-5"
    // gives 0, which acts as no requirement.
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ? std::stoll(text)
                                                                                                   : 0;
}

// More than a test: when time is left, it also shows the waiting dialog. Callers therefore just
// stop on false and should ask only when ready to send.
bool checkJoinTime(JoinWait rounding) {
    const std::int64_t left = qxdata::Base().getGuildJoinTime() - getServerTime();
    if (left <= 0) return true;
    const std::int64_t hours = left / 3600;
    const std::int64_t rest = left - hours * 3600;
    // With 7265 seconds left, 2 hours leave 65 seconds, shown as 2 minutes when rounded up and 1
    // when rounded down.
    const std::int64_t minutes = rounding == JoinWait::RoundedUp ? (rest + 59) / 60 : rest / 60;
    helper::Dialog::ShowSingle(textByKey("guild_text22"), {}, textByKey("guild_text23", hours, minutes));
    return false;
}

NoGuildLayer::NoGuildLayer() : Screen(common::res::noguild_layer, {.name = "noguild_layer"}) {
    sendMessage(GetGuildList{});
    // The create panel is part of this screen, and its buttons merely show and hide it.
    at("create_panel")->setVisible(false);
    textAt("create_panel.cost")->setString(getguilddata().info.create_cost);
    showDiamondsHeld(*at("create_panel.held"));  // it opens above the back button, and so above the top bar
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("btn_search", [this] { searchGuild(); });
    onTap("btn_quick", [] { quickJoin(); });
    onTap("btn_create", [this] { at("create_panel")->setVisible(true); });
    onTap(
        "create_panel.btn_close", [this] { at("create_panel")->setVisible(false); }, feedback::back);
    onTap("create_panel.btn_confirm", [this] { createConfirm(); });
}

// The name is the server's to judge; the panel stays until the answer clears the screens.
void NoGuildLayer::createConfirm() { sendMessage(CreateGuild{at<EditBox>("create_panel.name")->getText()}); }

void NoGuildLayer::quickJoin() {
    if (checkJoinTime(JoinWait::RoundedUp)) sendMessage(FastJoinGuild{});
}

void NoGuildLayer::close() { routes::city::jumpToUI(JUMP_TYPE_MAIN); }

void NoGuildLayer::updateNoGuildInfo(const std::vector<GuildInfoRow>& guilds) {
    list_->setItems(guilds, [](Widget& row, const GuildInfoRow& guild) {
        row.setName("guild_" + std::to_string(guild.m_iGuildID));
        row.textAt("name")->setString(guild.m_strGuildName);
        row.textAt("chief")->setString(guild.m_strChiefNick);
        row.textAt("level")->setString(std::to_string(guild.m_iGuildLevel) + "Cấp");
        row.textAt("members")->setString(
            formatText("%d/%d", guild.m_iMemberCount, guildMemberCap(guild.m_iGuildLevel)));
        showPlayerIcon(row.at("icon"), guild.m_iAvatarID, guild.m_iAvatarBorder);
        const JoinButton join = joinButtonOf(guild);
        Button* button = row.buttonAt("btn_join");
        // The same picture fills all three slots, so the button doesn't change its look with its
        // state.
        button->setImages(join.image, join.image, join.image);
        button->setEnabled(join.enabled);
        // The tag carries the guild id, by which `updateApplyInfo` later finds this row's button.
        button->setTag(static_cast<int>(guild.m_iGuildID));
        // The function and id are copied, because `join` and the `guild` reference end with this
        // row's setup.
        if (join.act) button->setCallback([act = join.act, id = guild.m_iGuildID] { act(id); });
    });
}

// Changes the matching button in place, which keeps the list and its scroll position. If a search
// has since replaced the rows, nothing matches and nothing changes.
void NoGuildLayer::updateApplyInfo(const ApplyJoinGuild::Reply& reply) {
    for (Node* row : list_->getItems()) {
        Button* button = static_cast<Widget*>(row)->buttonAt("btn_join");
        if (button->getTag() != reply.guildId) continue;
        button->setImages(APPLIED_BUTTON, APPLIED_BUTTON, APPLIED_BUTTON);
        button->setEnabled(false);
    }
}

void NoGuildLayer::searchGuild() {
    const std::string text = at<EditBox>("search")->getText();
    // An empty search is answered here and never sent.
    if (text.empty()) return helper::Dialog::ShowSingle(textByKey("guild_text16"));
    sendMessage(SearchGuild{text});
}

GuildRecruitLayer::GuildRecruitLayer(std::int64_t guildId)
    : Screen(common::res::guild_recruit_layer, {.name = "guild_recruit_layer"}), guildId_(guildId) {
    onTap("btn_join", [this] { recruitConfirm(); });
    onTap("btn_apply", [this] { shenqingConfirm(); });
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    initZhaoMu();
}

void GuildRecruitLayer::initZhaoMu() {
    const auto info = qxdata::Chat().getZhaoMuData();
    // Without stored data the card keeps the texts and buttons of its layout, and both confirm
    // methods do nothing.
    if (!info) return;
    // Text and thresholds apply to the recruit type alone; other types show no text and zeros,
    // matching `recruitConfirm`, which skips the thresholds for them.
    const bool recruits = info->joinType == GUILD_JOIN_RECRUIT;
    textAt("members")->setString(formatText("Số người: %d/%d", info->memberCount, guildMemberCap(info->guildLevel)));
    textAt("level")->setString(formatText("Cấp Bang: %d", info->guildLevel));
    textAt("caption")->setString(info->guildName + "Bang XXXX chiêu mộ");
    textAt("text")->setString(!recruits ? "" : info->text == RECRUIT_TEXT_PROMPT ? "Không" : info->text);
    textAt("min_level")->setString(recruits ? shownFigure(info->minLevel, RECRUIT_LEVEL_PROMPT, "Không") : "0");
    textAt("min_power")->setString(recruits ? shownFigure(info->minPower, RECRUIT_POWER_PROMPT, "0") : "0");
    // One of the two buttons shows at a time: apply for guilds that approve members, join for the
    // rest.
    at("btn_join")->setVisible(info->joinType != GUILD_JOIN_APPROVAL);
    at("btn_apply")->setVisible(info->joinType == GUILD_JOIN_APPROVAL);
    buttonAt("btn_join")->setString(info->joinType == GUILD_JOIN_FREE ? "Vào ngay" : "Vào Bang");
}

bool GuildRecruitLayer::passesCommonChecks() const {
    // The stored data must exist, as it is dereferenced at once. Both callers test for it first in
    // the same condition and rely on short-circuiting.
    const GuildRecruitInfo& info = *qxdata::Chat().getZhaoMuData();
    if (qxdata::Base().getGuildID() != 0) {
        GameNotice::ShowTextNotice("Bạn đã có Bang!");
        return false;
    }
    if (info.memberCount >= guildMemberCap(info.guildLevel)) {
        GameNotice::ShowTextNotice("Đã đủ người");
        return false;
    }
    return true;
}

void GuildRecruitLayer::recruitConfirm() {
    if (!qxdata::Chat().getZhaoMuData() || !passesCommonChecks()) return;
    const GuildRecruitInfo& info = *qxdata::Chat().getZhaoMuData();
    if (info.joinType == GUILD_JOIN_RECRUIT) {
        // Meeting the figure exactly is enough: a minimum of 30 lets level 30 in. An unfilled
        // minimum counts as 0 and so stops nobody.
        if (recruitFigureValue(info.minLevel) > qxdata::Base().getLevel())
            return GameNotice::ShowTextNotice("Chưa đạt yêu cầu cấp chiêu mộ");
        if (recruitFigureValue(info.minPower) > getMyTotalFightPower(TeamKind::Pve))
            return GameNotice::ShowTextNotice("Chưa đạt yêu cầu chiến lực chiêu mộ");
    }
    // Comes last because it may open a dialog, which should not appear when another condition has
    // already refused the player.
    if (checkJoinTime(JoinWait::RoundedDown)) sendMessage(JoinGuild{guildId_});
}

void GuildRecruitLayer::shenqingConfirm() {
    // The order of the tests keeps notices single: a failed common check stops before the waiting
    // dialog can open.
    if (!qxdata::Chat().getZhaoMuData() || !passesCommonChecks() || !checkJoinTime(JoinWait::RoundedDown)) return;
    sendMessage(ApplyJoinGuild{guildId_});
    close();
}
