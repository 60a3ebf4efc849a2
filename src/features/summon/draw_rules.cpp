/*
 * Works out how a draw would be paid: free if due, else with tokens, else with currency. Answers
 * are computed from the counters, the bag and the server time on each call, so they can change as
 * soon as a draw is stored. The command, the icon and the cost text all ask holdsDrawTokens, which
 * keeps what is shown in line with what is sent.
 */
#include "features/summon/draw_rules.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "player/game_item.h"
#include "player/models/recruit_model.h"
#include "player/pay_state.h"
#include "rules/badges/strengthen.h"

namespace {

// Nothing for a draw that is never free.
std::optional<Timestamp> lastFreeTime(SummonId id) {
    switch (id) {
        case SUMMON_GOLD_ONE: return RecruitModel().getLastTimeGoldTimestamp();
        case SUMMON_DIAMOND_ONE: return RecruitModel().getLastTimeYuanbaoTimestamp();
        case SUMMON_AMULET_ONE: return RecruitModel().getLastTimeAmuletTimestamp();
        default: return {};
    }
}

}  // namespace

std::int64_t secondsUntilFree(SummonId id) {
    const auto last = lastFreeTime(id);
    // free_cd counts minutes. With a last free draw at 1000 and a free_cd of 10, the wait ends at
    // 1600: at 1500 this gives 100, at 1601 it gives -1. A draw that is never free gives 0.
    return last ? *last + tables::_mall(id)->free_cd * 60 - getServerTime() : 0;
}

int freeGoldDrawsLeft() {
    return tables::_mall(SUMMON_GOLD_ONE)->max_free_times_per_day - RecruitModel().getGoldStoreFreeTimes();
}

// The comparison must stay strict, because 0 is also the answer for draws that are never free. The
// gold draw must have a free turn left today as well.
bool isFreeDraw(SummonId id) { return secondsUntilFree(id) < 0 && (id != SUMMON_GOLD_ONE || freeGoldDrawsLeft() > 0); }

bool holdsDrawTokens(SummonId id) {
    const ItemTriple& tokens = tables::_mall(id)->item_consume;
    // Type 0 means that the commodity takes no tokens, so it must not pass on the amounts alone.
    return tokens.type != 0 && getPropNumber(tokens) >= tokens.amount;
}

DrawCommodity paidDraw(SummonId id) { return {holdsDrawTokens(id) ? ITEM_BUY_COMMODITY : BUY_COMMODITY, id}; }

DrawCommodity cheapestDraw(SummonId id) {
    return isFreeDraw(id) ? DrawCommodity{FREE_BUY_COMMODITY, id} : paidDraw(id);
}

void spendDrawTokens(const DrawCommodity& draw) {
    const ItemTriple& tokens = tables::_mall(draw.commodityId)->item_consume;
    // Free and currency draws take nothing from the bag here.
    if (draw.command == ITEM_BUY_COMMODITY) addPropNumber(tokens.type, tokens.id, -tokens.amount);
}

std::string drawCurrencyIcon(SummonId id) {
    return fmt::format("ui_main/common_item/{}.png", tables::_currency(tables::_mall(id)->currency)->icon);
}

std::string drawCostIcon(SummonId id) {
    const ItemTriple& tokens = tables::_mall(id)->item_consume;
    return holdsDrawTokens(id) ? GameItem::getIcon(tokens.type, tokens.id) : drawCurrencyIcon(id);
}

std::string drawCostText(SummonId id) {
    const SummonCommodity& row = *tables::_mall(id);
    if (holdsDrawTokens(id)) return fmt::format("{}/{}", getPropNumber(row.item_consume), row.item_consume.amount);
    return std::to_string(summonPrice(id, getVIPCardActive(monthly_card_supreme)));
}

bool isFreeOfGold() { return isFreeDraw(SUMMON_GOLD_ONE); }
bool isFreeOfYuanbao() { return isFreeDraw(SUMMON_DIAMOND_ONE); }
bool isHasYunbaoItemTen() { return holdsDrawTokens(SUMMON_DIAMOND_TEN); }
bool isFreeOfAmulet() { return checkAmuletOpen() && isFreeDraw(SUMMON_AMULET_ONE); }
bool isHasAmuletItemTen() { return checkAmuletOpen() && holdsDrawTokens(SUMMON_AMULET_TEN); }
