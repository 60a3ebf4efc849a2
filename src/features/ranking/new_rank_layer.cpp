/*
 * Runs the leaderboard screen from two tables, one of modes and one of the main buttons that group
 * them. Picking a button sets mode_, rebuilds the column and sends that mode's request; the reply
 * is kept in reply_, turned into a RankSheet and drawn row by row. A tap on a row formats reply_
 * again to find the player at that rank, so mode_, reply_ and the visible rows have to belong
 * together. For this reason the list is emptied on a mode change and replies for another mode are
 * dropped.
 */
#include "features/ranking/new_rank_layer.h"

#include <fmt/format.h>

#include "base/globals.h"
#include "base/lists.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/guild.h"
#include "routes/city.h"
#include "routes/player_card.h"
#include "tables/arena.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

// Places 1 to 3 show a numbered picture, and from place 4 on the rank is plain text.
constexpr int TOP_PLACES = 3;
constexpr int AWARD_ROWS_EACH = 10;  // places 1 to 10 have a row each; places 11 to 30 share the eleventh
constexpr int LAST_AWARDED_PLACE = 30;

struct ModeRow {
    std::string_view mode;
    int group;  // its place among the main buttons
    // Name of the title picture under ui_main/NewRank/, without its extension.
    std::string_view title;
    std::string_view label1, label2;
    // Governs only the button: where it is false a tap on the row itself still opens the player
    // card, except in guild_now.
    bool hasCardButton;
    std::string_view awards = {};  // the ranking-reward group beside its rows
};

// The order matters. The first row is the fallback for an unknown mode, the first row of a group
// is what its main button opens, and the rows of a group must follow the order of its captions in
// GROUPS.
constexpr ModeRow MODES[] = {
    {"power_day", 0, "title-power", "Hạng:", "Kỷ lục", true},
    {"pvp_now", 1, "title-pvp", "XH hôm nay", "XH hôm qua", false, "pvp_day_reward"},
    {"pvp_day", 1, "title-pvp", "XH hôm nay", "XH hôm qua", true},
    {"unlimit_day", 2, "title-unlimit", "Hạng:", "Kỷ lục", false, "unlimit_day_reward"},
    {"tower_now", 2, "title-tower", "Hạng:", "Kỷ lục", true},
    {"territory_now", 2, "title-territory", "Hạng:", "Kỷ lục", true},
    {"family_now", 3, "title-family", "XH thực", "Đánh giá", true},
    {"guild_now", 4, "title-guild", "Hạng:", "Kỷ lục", false},
    {"charm_now", 5, "title-charm", "Hạng:", "  Điểm hấp dẫn", true},
    {"junxian_now", 5, "title-junxian", "XH thực", "Quân hàm", true},
    {"match_now", 5, "title-matchpvp", "XH thực", "Thứ hạng", true},
};

struct GroupRow {
    std::string_view button;
    std::vector<std::string_view> captions;  // of its modes, in order
};

// A group's number in MODES is its index here, and each group needs one caption per mode: group 2
// has three modes and so three captions.
const std::array<GroupRow, 6> GROUPS{{
    {"btn_power", {"XH thực"}},
    {"btn_pvp", {"XH thực", "Xh hôm qua"}},
    {"btn_challenge", {"Vô Cảnh", "Trấn Hồn Tháp", "P.Thủ Nghiêm Ngặt"}},
    {"btn_family", {"XH thực"}},
    {"btn_guild", {"XH thực"}},
    {"btn_other", {"BXH hấp dẫn", "BXH quân hàm", "BXH Đỉnh Cao"}},
}};

// An unknown or empty mode gives the power_day row, so callers get a valid row for whatever string
// they pass.
const ModeRow& rowOf(std::string_view mode) {
    const auto row = std::ranges::find(MODES, mode, &ModeRow::mode);
    return row == std::end(MODES) ? MODES[0] : *row;
}

// The pointers refer to the constant MODES table, so they stay valid and can be compared with the
// address of what rowOf returns.
std::vector<const ModeRow*> modesOfGroup(int group) {
    std::vector<const ModeRow*> modes;
    for (const ModeRow& row : MODES)
        if (row.group == group) modes.push_back(&row);
    return modes;
}

// RankReply holds a GuildSheet and not the guild reply itself, so the reply is reduced here to the
// fields that the rows show.
GuildSheet guildSheetOf(const GetGuildList::Reply& reply) {
    GuildSheet sheet{.ownRank = reply.ownRank, .ownRecord = reply.ownRecord};
    for (const GuildInfoRow& guild : reply.guilds) {
        sheet.guilds.push_back({guild.m_strGuildName, guild.m_strChiefNick, guild.m_iGuildLevel, guild.m_iMemberCount,
                                guild.m_iAvatarID, guild.m_iAvatarBorder});
    }
    return sheet;
}

}  // namespace

NewRankLayer::NewRankLayer()
    : Screen(common::res::new_rank_layer, {.name = "new_rank_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    init();
}

// Looks the layer up by the same name that the constructor gives it; the two must change together.
NewRankLayer* NewRankLayer::find() { return getDialog<NewRankLayer>("new_rank_layer"); }

// Wires the main buttons and fills in what does not depend on the mode. The rows and the own
// values wait for show and the reply.
void NewRankLayer::init() {
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_paihang.png");
    for (int group = 0; group < std::ssize(GROUPS); ++group) {
        onTap("center.button_list." + std::string(GROUPS[group].button), [this, group] {
            // front() needs at least one mode in the group. For group 1 it is pvp_now, for group 5
            // charm_now.
            setMode(std::string(modesOfGroup(group).front()->mode));
            updateRankInfo();
        });
    }
    // This button is only a pattern that buildSubButtons clones, so it stays hidden itself.
    at("center.sub_button")->setVisible(false);
    at("center.empty_img")->setVisible(false);
    showPlayerIcon(at("center.my_icon"), qxdata::Base().getShownAvatarIcon(), qxdata::Base().getAvatarBorder());
    textAt("center.my_name")->setString(qxdata::Base().getNick());
    textAt("center.my_level")->setString("Lv." + std::to_string(qxdata::Base().getLevel()));
    textAt("center.value_1")->setString("");
    textAt("center.value_2")->setString("");
}

void NewRankLayer::show(const std::string& mode) {
    Screen::show(helper::UIManager::getScene());
    setMode(mode.empty() ? "power_day" : mode);
    updateRankInfo();
}

// Stores the name from the table and not the argument, so mode_ is one of the MODES keys even
// after an unknown name.
void NewRankLayer::setMode(const std::string& mode) { mode_ = std::string(rowOf(mode).mode); }

void NewRankLayer::updateRankInfo() {
    // The old sub-buttons must go before buildSubButtons looks up the main button's index, or they
    // would shift it and stay in the column beside the new ones. A button that no longer exists is
    // skipped.
    for (const auto& button : subButtons_)
        if (button) column_->removeItem(column_->getIndex(button.get()));
    subButtons_.clear();
    for (const GroupRow& group : GROUPS) {
        Button* button = buttonAt("center.button_list." + std::string(group.button));
        button->setTouchEnabled(true);
        button->setHighlighted(false);
    }
    // Emptied at once, before the new reply comes: a tap on an old row would otherwise pair the
    // old reply with the new mode.
    list_->removeAllItems();
    const ModeRow& row = rowOf(mode_);
    Button* main = buttonAt("center.button_list." + std::string(GROUPS[row.group].button));
    main->setHighlighted(true);
    // The current group's button takes no touches, so tapping it again sends no second request.
    // The loop above makes it touchable again once another group is chosen.
    main->setTouchEnabled(false);
    buildSubButtons();
    imageAt("center.title_img")->setImage("ui_main/NewRank/" + std::string(row.title) + ".png");
    textAt("center.label_1")->setString(row.label1);
    textAt("center.label_2")->setString(row.label2);
    sendRequest();
}

void NewRankLayer::buildSubButtons() {
    const ModeRow& current = rowOf(mode_);
    const std::vector<const ModeRow*> modes = modesOfGroup(current.group);
    const GroupRow& group = GROUPS[current.group];
    // The pvp_day button is left out until g_open_sever_day() returns 2 or more.
    const bool yesterdayShown = g_open_sever_day() > 1;
    // Sub-buttons go right below their main button: with that at index 2, three of them take 3, 4
    // and 5.
    int place = column_->getIndex(at("center.button_list." + std::string(group.button))) + 1;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const bool isYesterday = modes[i]->mode == "pvp_day";
        // Skipping moves i on but not place, so captions still match their modes and the column
        // gets no gap.
        if (isYesterday && !yesterdayShown) continue;
        auto* button = static_cast<Button*>(at("center.sub_button")->clone());
        button->setName("sub_" + std::string(modes[i]->mode));
        button->setString(group.captions[i]);
        button->setVisible(true);
        const bool isCurrent = modes[i] == &current;
        // With pvp_day left out, pvp_now is the arena group's single sub-button. It is then
        // neither highlighted nor touchable, as there is nothing to switch to.
        const bool isLoneArena = current.group == 1 && !yesterdayShown;
        button->setHighlighted(isCurrent && !isLoneArena);
        button->setTouchEnabled(!isCurrent && !isLoneArena);
        if (!isCurrent && !isLoneArena) {
            button->setCallback([this, mode = std::string(modes[i]->mode)] {
                setMode(mode);
                updateRankInfo();
            });
        }
        column_->insertCustomItem(button, place++);
        subButtons_.emplace_back(button);
        // place has already moved past the new button, so place - 1 is its index.
        if (isCurrent) column_->jumpToItem(place - 1);
    }
}

void NewRankLayer::sendRequest() {
    // The reply can come after the layer has closed or the mode has changed. The weak pointer
    // covers the first case, and comparing the mode captured at sending with mode_ covers the
    // second.
    const auto ask = [this]<class Request>(Request request) {
        sendMessage(request, [self = weak(this), mode = mode_](const ReplyOf<Request>& reply) {
            if (self && self->mode_ == mode) self->updateRankList(reply);
        });
    };
    // Guilds need their own sender because the reply goes through guildSheetOf before it fits
    // RankReply.
    const auto askGuilds = [this] {
        sendMessage(GetGuildList{1, 30}, [self = weak(this)](const GetGuildList::Reply& reply) {
            if (self && self->mode_ == "guild_now") self->updateRankList(guildSheetOf(reply));
        });
    };
    if (mode_ == "pvp_now") return ask(GetPvpRankList{});
    if (mode_ == "pvp_day") return ask(GetPvpLastDayRankList{});
    if (mode_ == "unlimit_day") return ask(GetUnlimitLevelRankList{});
    if (mode_ == "tower_now") return ask(GetClimbTowerRankList{});
    if (mode_ == "territory_now") return ask(GetTerritoryList{});
    if (mode_ == "power_day") return ask(GetFightPowerRankList{});
    if (mode_ == "family_now") return ask(GetHomeExpRank{});
    if (mode_ == "guild_now") return askGuilds();
    if (mode_ == "charm_now") return ask(GetCharmRankList{});
    if (mode_ == "junxian_now") return ask(GetMilkrankLevelRank{});
    // Only match_now is left here, since setMode admits no name outside MODES. A new mode needs
    // its own line above, or it would send this request.
    ask(GetMatchPvpRankList{});
}

// Picks the free function by the type of the kept reply. The leading :: is needed because this
// method's name hides those functions. Before the first reply the variant holds monostate and the
// sheet is empty.
RankSheet NewRankLayer::formatRankData(const RankReply& reply) const {
    return std::visit(
        [this](const auto& kept) -> RankSheet {
            using T = std::decay_t<decltype(kept)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, GuildSheet>) {
                return ::formatRankData(kept);
            } else {
                return ::formatRankData(mode_, kept);
            }
        },
        reply);
}

void NewRankLayer::updateRankList(const RankReply& reply) {
    // Kept for showcheckinfo, which finds the tapped player in it.
    reply_ = reply;
    const RankSheet sheet = formatRankData(reply);
    list_->removeAllItems();
    list_->jumpToTop();
    textAt("center.value_1")->setString(sheet.own1.shown());
    textAt("center.value_2")->setString(sheet.own2.shown());
    at("center.empty_img")->setVisible(sheet.rows.empty());
    // The index counts from 0 and ranks from 1, hence index + 1.
    list_->setItems(sheet.rows,
                    [this](Widget& row, const RankRow& entry, int index) { fillRow(row, entry, index + 1); });
}

void NewRankLayer::fillRow(Widget& row, const RankRow& entry, int rank) {
    const ModeRow& mode = rowOf(mode_);
    row.setName("rank_" + std::to_string(rank));
    row.at("rank_img")->setVisible(rank <= TOP_PLACES);
    row.at("rank_num")->setVisible(rank > TOP_PLACES);
    if (rank <= TOP_PLACES)
        row.imageAt("rank_img")->setImage(fmt::format("ui_main/NewRank/ranking_list_num{}.png", rank));
    row.textAt("rank_num")->setString(rank);
    // A level of 0, as guild entries have, passes no level to the icon.
    showPlayerIcon(row.at("icon"), entry.avatarIcon, entry.avatarBorder,
                   entry.level != 0 ? std::optional(entry.level) : std::nullopt);
    row.textAt("name")->setString(entry.name);
    row.at("honor")->setVisible(mode_ == "power_day" && entry.honorId != 0);
    if (entry.honorId != 0) row.imageAt("honor")->setImage(fmt::format("images/honorRes/{}.png", entry.honorId));
    // An entry has one or two lines; the widget of a missing second line is hidden.
    for (int line = 1; line <= 2; ++line) {
        const auto text = atPosition(entry.lines, line);
        row.at("line_" + std::to_string(line))->setVisible(static_cast<bool>(text));
        if (text) row.textAt("line_" + std::to_string(line))->setString(*text);
    }
    row.at("btn_card")->setVisible(mode.hasCardButton);
    row.onTap("btn_card", [this, rank] { checkinfo(rank); });
    // Guild entries carry no player id, so their rows get no way to the player card.
    if (mode_ != "guild_now") row.setCallbackScroll([this, rank] { showcheckinfo(rank); }, feedback::none);
    showRewards(row, rank);
}

void NewRankLayer::showRewards(Widget& row, int rank) {
    const std::string_view group = rowOf(mode_).awards;
    row.at("reward_mark")->setVisible(!group.empty());
    row.at("rewards")->setVisible(!group.empty() && rank <= LAST_AWARDED_PLACE);
    if (group.empty() || rank > LAST_AWARDED_PLACE) return;
    // Places 1 to 10 read their own award row and later ones the eleventh: place 7 reads row 7,
    // place 15 reads min(15, 11) = 11. Places past 30 have already returned.
    const auto awardRow = atPosition(ranklist_data(group), std::min(rank, AWARD_ROWS_EACH + 1));
    for (int k = 1; k <= 3; ++k) {
        Node* spot = row.at("rewards.reward_" + std::to_string(k));
        // Cleared even when no award follows, so the spot does not keep an earlier icon.
        spot->removeAllChildren();
        if (!awardRow) continue;
        if (const auto item = atPosition(awardRow->awards, k)) showItemIcon(spot, *item);
    }
}

void NewRankLayer::checkinfo(int rank) { showcheckinfo(rank); }

// Formats the kept reply again and takes the entry at that rank, counted from 1. A rank without an
// entry opens nothing.
void NewRankLayer::showcheckinfo(int rank) {
    const RankSheet sheet = formatRankData(reply_);
    const auto entry = atPosition(sheet.rows, rank);
    if (entry) routes::player_card::show({entry->groupId, entry->uin}, mode_);
}
