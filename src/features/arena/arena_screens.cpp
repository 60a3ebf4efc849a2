/*
 * Holds three arena screens: past fights, rules and an opponent's tip. The record screen requests
 * the history when built and fills its list from qxdata::DataMgr() once the reply is in, adding
 * later rows with a delay. The rules screen is built at once from table data, each helper
 * appending to the same list, so the order of calls is the order on screen. The tip takes an
 * opponent and a tapped point, and moves its box so that it fits the design area.
 */
#include "features/arena/arena_screens.h"

#include <algorithm>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/data_mgr.h"
#include "protocol/arena.h"
#include "ui/color_text.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int ROWS_AT_ONCE = 4;
constexpr double ROW_STEP_SECONDS = 0.1;
constexpr double RULE_WIDTH = 640;
constexpr double RULE_FONT = 19;

constexpr double AWARD_ICON = 56;
constexpr double AWARD_STEP = 150;
constexpr double HERO_ICON = 58;

constexpr Size TIP_HALF{167, 155};
constexpr Size DESIGN{960, 640};

}  // namespace

// Records

PVPRecordLayer::PVPRecordLayer()
    : Screen("ui_main/PVP/PVPRecordLayer", {.name = "PVP_RECORD", .order = SPECIAL_LAYER_ORDER}) {
    closeOnTap("btn_close");
    sendMessage(GetPvpFightHistory{}, ifOpen([this] { update_list(); }));
}

// Divisions drop the remainder, so 150 seconds read as 2 minutes and 3599 as 59. Anything under
// 120 seconds counts as 1 minute, which also covers a fight time slightly ahead of the clock,
// where the difference is negative.
std::string PVPRecordLayer::ageOf(std::int64_t fightTime) {
    const std::int64_t seconds = getServerTime() - fightTime;
    if (seconds < 120) return textByKey("pvp_time_min", 1);
    if (seconds < SECONDS_PER_HOUR) return textByKey("pvp_time_min", seconds / 60);
    if (seconds < SECONDS_PER_DAY) return textByKey("pvp_time_hour", seconds / SECONDS_PER_HOUR);
    return textByKey("pvp_time_day", seconds / SECONDS_PER_DAY);
}

void PVPRecordLayer::update_list() {
    list_->removeAllItems();
    const std::vector<PVPHistoryRow>& fights = qxdata::DataMgr().pvp_data_mgr.history_model.UserInfoList;
    for (int row = 1; row <= std::ssize(fights); ++row) {
        const PVPHistoryRow& fight = fights[row - 1];
        if (row <= ROWS_AT_ONCE) {
            addRow(fight);
        } else {
            // Row 5 comes after (5 - 3) * 0.1 = 0.2 seconds, row 6 after 0.3, and so on, which
            // spreads the work of a long list and keeps its order. The fight is captured by value
            // because the stored history may change before the delay ends.
            excuteFunction(this, (row - 3) * ROW_STEP_SECONDS, [this, fight] { addRow(fight); });
        }
    }
}

void PVPRecordLayer::addRow(const PVPHistoryRow& fight) {
    Widget* row = list_->addItem();
    row->textAt("nick")->setString(fight.m_strNick);
    row->textAt("age")->setString(ageOf(fight.m_iFightTime));
    row->imageAt("result")->setImage(fight.m_bIsWin ? "ui_main/common_item/sheng.png" : "ui_main/common_item/bai.png");
    row->at("up")->setVisible(fight.m_bIsWin);
    row->at("down")->setVisible(!fight.m_bIsWin);
    // The sign picks which of two texts is filled, and the other is emptied: -12 shows "12" under
    // "loss", while 0 shows "0" under "gain". The up and down marks follow the win, not this
    // number.
    const bool gained = fight.m_iEloDelta >= 0;
    row->textAt("gain")->setString(gained ? std::to_string(fight.m_iEloDelta) : "");
    row->textAt("loss")->setString(gained ? "" : std::to_string(-fight.m_iEloDelta));
    // The level 1 is only a filler for the parameter; the next call hides it.
    PlayerIcon* icon = showPlayerIcon(row->at("icon"), fight.m_iAvatarIcon, fight.m_iAvatarBorder, 1);
    icon->hide_level();
}

// Rules

PVPRuleLayer::PVPRuleLayer() : Screen("ui_main/PVP/PVPRuleLayer") {
    closeOnTap("btn_close");
    addHeading("Thưởng XH ngày:");
    addLines(pvp_tip_xml_data().rule1);
    for (const RankRewardRow& row : pvp_rule_reward_data("pvp_day_reward")) addRewardRow(row);
    addHeading("Đánh Đấu Trường:");
    addLines(pvp_tip_xml_data().rule2);
    addHeading("Thưởng XH kỷ lục:");
    addLines(pvp_tip_xml_data().rule3);
    // Comes last, after all rows are in, so that the screen opens at its first heading.
    list_->jumpToTop();
}

void PVPRuleLayer::addHeading(std::string_view text) {
    auto* heading = make<Text>(text, "heading");
    list_->pushBackCustomItem(heading);
}

void PVPRuleLayer::addLines(const RuleLines& lines) {
    for (const RuleLine& line : lines)
        list_->pushBackCustomItem(createColorText(line.word, RULE_FONT, {RULE_WIDTH, 0}, Color::rgb(0x512f1e)));
}

// Awards stand side by side, 150 apart. For the second one (slot 1) the icon starts at 150 and its
// amount at 150 + 56 + 4 = 210, which leaves 90 for the text before the next icon.
void PVPRuleLayer::addRewardRow(const RankRewardRow& reward) {
    Widget* row = list_->addItem();
    row->textAt("title")->setString(reward.tiptitle);
    Widget* awards = row->at("awards");
    for (int slot = 0; slot < std::ssize(reward.awards); ++slot) {
        const ItemTriple& award = reward.awards[slot];
        auto* spot = awards->add<Panel>();
        spot->setContentSize({AWARD_ICON, AWARD_ICON});
        spot->setPosition(slot * AWARD_STEP, 2);
        // The item's own amount is passed as 0 and its number hidden, as the real amount is
        // written beside the icon.
        HeadIcon* icon = showItemIcon(spot, {award.type, award.id, 0});
        icon->showLevel(false), icon->showStar(false), icon->showColor(false), icon->showNumber(false);
        auto* amount = awards->add<Text>("x" + std::to_string(award.amount), "value");
        amount->setAnchorPoint({0, 0.5});
        amount->setPosition(slot * AWARD_STEP + AWARD_ICON + 4, 30);
    }
}

// Opponent tip

PVPEnemyTipLayer::PVPEnemyTipLayer(const PVPEnemyModel& enemy, Vec2 point)
    : Screen("ui_main/PVP/PVPEnemyTipLayer", {.name = "PVP_ENEMY_TIP", .order = TIP_MSG_LAYER_ORDER}) {
    closeOnTap("cover", feedback::none);
    Widget* box = at("box");
    // The point has to be converted to the "center" panel's coordinates first, because
    // placeInside() clamps against the design size.
    box->setPosition(placeInside(getPanelByName("center")->convertToNodeSpace(point)));
    box->textAt("rank")->setString(enemy.rank);
    box->textAt("score")->setString(enemy.score);
    box->textAt("wins")->setString(enemy.win_times);
    box->textAt("power")->setString(enemy.fight);
    box->textAt("name")->setString(enemy.name);
    addFitted<PlayerIcon>(box->at("avatar"))->setPlayerData(enemy.toPlayerIconData());
    Widget* team = box->at("team");
    for (int slot = 0; slot < std::ssize(enemy.team); ++slot) {
        const OpponentHeroRow& hero = enemy.team[slot];
        auto* spot = team->add<Panel>();
        spot->setContentSize({HERO_ICON, HERO_ICON});
        // Slots are 58 + 4 = 62 apart, so heroes start at 0, 62, 124 and so on.
        spot->setPosition(slot * (HERO_ICON + 4), 0);
        showHeroIcon(spot, HeroIconData{hero.id, hero.star, hero.level, hero.color});
    }
}

// Keeps the middle at least half a box away from each edge: x stays within 167 to 793 and y within
// 155 to 485. A point at (900, 100) becomes (793, 155), and one already within the ranges is
// unchanged.
Vec2 PVPEnemyTipLayer::placeInside(Vec2 point) {
    return {std::clamp(point.x, TIP_HALF.width, DESIGN.width - TIP_HALF.width),
            std::clamp(point.y, TIP_HALF.height, DESIGN.height - TIP_HALF.height)};
}
