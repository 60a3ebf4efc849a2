/*
 * Works out the nation war's calendar, its city captures, the texts for ranks and lineup limits,
 * and the badges of its pages. City state is derived on demand: the wins a city needs come from
 * the tables and the world level, the wins gained from the player's war data, and capture is the
 * comparison of the two. A need of 0 marks a city that can't be taken, which the capture, unlock
 * and all-cleared rules each treat specially. The badge checks also ask whether the war runs, so
 * they stay off outside it.
 */
#include "rules/entire_war.h"

#include "base/globals.h"
#include "base/text.h"
#include "player/calendar.h"
#include "player/currency.h"
#include "player/modes/entire_war.h"
#include "player/pay_state.h"
#include "rules/badges/checks.h"
#include "rules/schedules.h"
#include "tables/entire_war.h"
#include "tables/heroes.h"

namespace {

constexpr int SUNDAY = 7;
constexpr int END_HOUR = 23;
constexpr int TOP_WORLD_LEVEL = 100;
constexpr int RANKS_A_TITLE = 10;
constexpr const char* MILITARY_TITLES[] = {
    "Kỵ Đô Úy",       "Điển Quân Úy", "Bì Tướng Quân", "Hổ Bôn Trung Lang", "Đô Hộ Tướng",
    "Phiêu Kỵ Tướng", "Xa Kỵ Tướng",  "Đại Đô Đốc",    "Đại Tướng Quân",    "Đại Tư Mã",
};

// 6 on a Monday down to 0 on a Sunday.
int daysUntilSunday() { return SUNDAY - weekdayFromMonday(timestampToServerDateTime()); }

std::string rolesText(int digits) {
    std::string text = textByKey("entirewar_limit2");
    // The hundreds, tens and ones digits are flags for roles 1, 2 and 3; a digit other than 1 adds
    // nothing. For example, 101 appends the texts of roles 1 and 3.
    for (int role = 1, place = 100; place > 0; ++role, place /= 10) {
        if (digits / place % 10 == 1) text += textByKey("entirewar_limit2_" + std::to_string(role));
    }
    return text;
}

std::string limitText(const LineupLimit& limit) {
    switch (limit.type) {
        case LineupLimit::Kind::MostHeroes: return textByKey("entirewar_limit1", limit.num);
        case LineupLimit::Kind::Roles: return rolesText(limit.num);
        case LineupLimit::Kind::RequiredHero:
            return textByKey("entirewar_limit3", isLeadCard(limit.num) ? textByKey("entirewar_limit3_1")
                                                                       : card_xml_data(limit.num)->card_name);
        case LineupLimit::Kind::Gender:
            return textByKey("entirewar_limit4", textByKey("entirewar_limit4_" + std::to_string(limit.num)));
        default: return "";
    }
}

bool isCaptured(const CampaignWarRow& level) {
    // Without the test for 0, a city without a need would count as captured at zero wins.
    const int needed = warCityNeed(level.m_iWarID);
    return needed > 0 && level.m_iWinCount >= needed;
}

}  // namespace

Timestamp getEntireWarEndTime() { return timeStamp(END_HOUR) + daysUntilSunday() * SECONDS_PER_DAY; }

int getEntireWarFirstTime() {
    // With this Monday on server day 1 to 4, the wait runs to the next Monday: on a Wednesday that
    // is server day 5, Monday was day 3, and the result is 4 + 1 = 5. Otherwise it is the distance
    // to server day 8, which drops to 0 and below from that day on.
    const int monday = serverDayOfThisMonday();
    if (monday >= 1 && monday < FIRST_WAR_MONDAY) return daysUntilSunday() + 1;
    return FIRST_WAR_DAY - g_open_sever_day();
}

int getRealWinCount(int type) {
    const auto rows = lookup(getEntireWarData().win_count_type, type);
    if (!rows) return 0;
    // Picks the row with the highest starting level that the world level has reached. With rows at
    // 20 and 40, level 35 uses the row at 20, and level 10 lies before the first row and gives 0.
    // Levels above 100 count as 100.
    const auto above = rows->upper_bound(std::min(qxdata::EntireWar().getWorldLevel(), TOP_WORLD_LEVEL));
    return above == rows->begin() ? 0 : std::prev(above)->second.count;
}

std::string getEntireWarLimitStr(int levelId) {
    // The level must be a position in the war table, since its row is used without a test.
    const auto& [first, second] = atPosition(getEntireWarData().war, levelId)->limits;
    if (second.type != LineupLimit::Kind::None) return limitText(first) + "，" + limitText(second);
    return first.type == LineupLimit::Kind::None ? textByKey("pvp_text_1") : limitText(first);
}

std::string getMilkLevelName(int rank, MilitaryNameStyle style) {
    if (rank <= 0) return "Không";
    // Ten ranks share a title, and ranks past the last title stay in it with a growing step. Rank
    // 25 is band 2, step 5; rank 110 is held at band 9 and gets step 20.
    const int band = std::min<int>((rank - 1) / RANKS_A_TITLE, std::ssize(MILITARY_TITLES) - 1);
    const std::string title = MILITARY_TITLES[band];
    return style == MilitaryNameStyle::WithStep ? title + std::to_string(rank - band * RANKS_A_TITLE) + "Bậc" : title;
}

int warCityNeed(int warId) {
    const auto city = atPosition(getEntireWarData().war, warId);
    return city ? getRealWinCount(city->win_count_type) : 0;
}

bool isWarCityOccupied(int warId) {
    const auto level = qxdata::EntireWar().getLevelData(warId);
    return level && isCaptured(*level);
}

bool isWarCityUnlocked(int warId) {
    const auto city = atPosition(getEntireWarData().war, warId);
    // A city whose predecessor can't be taken is open at once; waiting for that capture would lock
    // it for good.
    if (!city || city->pre_id == 0 || warCityNeed(city->pre_id) == 0) return true;
    const auto before = qxdata::EntireWar().getLevelData(city->pre_id);
    return before && before->m_iWinCount >= warCityNeed(city->pre_id);
}

int occupiedWarCityCount() {
    const auto& levels = qxdata::EntireWar().getAllLevelData();
    return static_cast<int>(std::ranges::count_if(levels, [](const auto& level) { return isCaptured(level.second); }));
}

bool isEntireWarAllCleared() {
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) {
        // Cities that can't be taken are skipped, or the campaign could not count as cleared.
        if (warCityNeed(warId) > 0 && !isWarCityOccupied(warId)) return false;
    }
    return true;
}

int treasureDigAllowance() {
    const EntireWarSettings& settings = getEntireWarData().info;
    // The order of these tests is the ranking of the cards: the first active one decides, and the
    // bonuses don't add up.
    if (getVIPCardActive(monthly_card_gold))
        return settings.default_treasure_count + settings.gold_month_add_treasure_count;
    if (getVIPCardActive(monthly_card_silver))
        return settings.default_treasure_count + settings.silver_month_add_treasure_count;
    if (getVIPCardActive(monthly_card_ordinary))
        return settings.default_treasure_count + settings.month_add_treasure_count;
    return settings.default_treasure_count;
}

bool checkEntireWarRed() { return checkEntireWarWorship() || checkEntireWarActionPoint(); }
bool checkEntireWarWorship() { return checkEntireWarOpen() && qxdata::Base().getWorshipCount() == 0; }

bool checkEntireWarActionPoint() {
    const EntireWarSettings& settings = getEntireWarData().info;
    const EntireWarData& war = qxdata::EntireWar();
    // The stored points are brought up to the present through withRegained before the comparison,
    // so the badge can light without a new count from the server.
    return checkEntireWarOpen() && withRegained(war.getActionPoint(), war.getAddPointTime(),
                                                settings.action_coin_interval) >= settings.max_action_coin;
}

bool checkEntireWarRewardRed() {
    if (!checkEntireWarOpen()) return false;
    const EntireWarData& war = qxdata::EntireWar();
    const int captured = occupiedWarCityCount();
    return anyRow(getEntireWarData().final_reward, [&](const WarFinalReward& box, int number) {
        // A box's number in the reward table is also its position in the bitmap of boxes already
        // taken.
        return captured >= box.level_count && !isBitSet(war.getAwardBitmap(), number);
    });
}

bool checkMilitaryRed() {
    const auto& ranks = getEntireWarData().military_rank;
    const int rank = qxdata::Currency().getMilitaryRank();
    // The cost of rising stands in the present rank's row, not in the next one's. The next row
    // only has to exist, so the top rank shows no badge.
    return checkEntireWarOpen() && ranks.contains(rank + 1) &&
           qxdata::Currency().getWarContribution() >= lookup(ranks, rank)->cost_contribution;
}
