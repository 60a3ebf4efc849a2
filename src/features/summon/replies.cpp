/*
 * Applies the reply of a draw to the player's data: tokens out, prizes, bonus and amulets in, then
 * a request for fresh counters where the draw changes them. It also writes into the reply itself,
 * where the result screen later finds the resolved hero ids and the owned flags.
 */
#include "base/error.h"
#include "base/item_type.h"
#include "features/summon/draw_rules.h"
#include "features/summon/draws.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/recruit_model.h"
#include "protocol/activity.h"
#include "tables/summons.h"

namespace {

// The server counts draws towards it without saying so.
constexpr int DRAW_COUNT_ACTIVITY = 31;

// A hero that exists in the collection but is not yet recruited still counts as new.
bool isRecruited(const ItemTriple& item) {
    return item.type == ITEM_HERO && qxdata::Heros().isHeroExist(item.id) &&
           qxdata::Heros().getHero(item.id)->isRecruited();
}

bool changesCounters(Command command, int commodityId) {
    const bool isGold = commodityId == SUMMON_GOLD_ONE || commodityId == SUMMON_GOLD_TEN;
    // Paid gold draws skip the refresh; a free gold draw and every other commodity ask for it.
    return !isGold || command == FREE_BUY_COMMODITY;
}

void refreshDrawCountActivity() {
    // Skips the request when the player's activity list does not contain this one.
    if (std::ranges::count(qxdata::Base().getVecActivityIds().activity_list, DRAW_COUNT_ACTIVITY) == 0) return;
    qxdata::Base().fetchActivityRecord(DRAW_COUNT_ACTIVITY);
}

// Once a reply, whichever request it answers: the heroes held before are marked first, so a new hero drawn twice in
// one draw is marked on neither entry.
void storeDraw(Command command, DrawCommodity::Reply& reply) {
    const DrawCommodity draw{command, reply.commodityId};
    spendDrawTokens(draw);
    reply.owned.clear();
    for (ItemTriple& item : reply.items) {
        const auto lead = qxdata::Heros().getLeadHero();
        // Lead souls take the current lead hero's id, which must happen before addPropNumber
        // stores them below.
        if (item.type == ITEM_LEAD_SOUL && lead) item.id = lead->getID();
        reply.owned.push_back(isRecruited(item));
    }
    addPropNumber(reply.bonus);
    for (const ItemTriple& item : reply.items) addPropNumber(item);
    for (const OwnedAmulet& amulet : reply.amulets) qxdata::Amulet().setAmuletInfo(amulet);
    // Only the single diamond draw adds to this local total.
    if (draw.commodityId == SUMMON_DIAMOND_ONE) RecruitModel().addYuanbaoTotalBuyTime(1);
    if (changesCounters(command, draw.commodityId)) sendMessage(GetBuyCommodityInfo{}, refreshDrawCountActivity);
}

}  // namespace

void registerSummonReplies(ReplyHandlers& handlers) {
    for (const Command command : {BUY_COMMODITY, FREE_BUY_COMMODITY, ITEM_BUY_COMMODITY}) {
        // Each handler keeps its own command, from which storeDraw tells whether tokens were
        // spent.
        handlers.on<DrawCommodity>(command, [command](DrawCommodity::Reply& reply) { storeDraw(command, reply); });
    }
    handlers.on<GetBuyCommodityInfo>(applyRecruitCounters);
}
