/*
 * Sends a draw and opens the result screen that suits its commodity. Hero results get `drawAgain`
 * to offer the next draw, while the amulet screen repeats its draw by itself and never uses it.
 * Refreshing the counters is a separate path, taken when their own reply arrives.
 */
#include "features/summon/draws.h"

#include "base/random.h"
#include "features/summon/amulet_result.h"
#include "features/summon/summon_layer.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/models/recruit_model.h"
#include "routes/city.h"
#include "widgets/gain_prop.h"

namespace {

// The guaranteed prize arrives last.
void moveOneToTheEnd(SummonResult& result) {
    // An empty list has no last index to draw from.
    if (result.props.empty()) return;
    const int last = static_cast<int>(result.props.size()) - 1;
    const int picked = gameRandom().between(0, last);
    std::swap(result.props[picked], result.props[last]);
    // The flags must move with their prizes. vector<bool> hands out proxies instead of real
    // references, so it needs its own swap.
    std::vector<bool>::swap(result.owned[picked], result.owned[last]);
}

void showHeroResult(const DrawCommodity::Reply& reply, std::function<void()> drawAgain) {
    const auto id = static_cast<SummonId>(reply.commodityId.value);
    SummonResult result{.id = id,
                        .exp = reply.bonus,
                        .props = reply.items,
                        .owned = reply.owned,
                        .price = tables::_mall(id)->price,
                        .icon = drawCostIcon(id),
                        .type = id == SUMMON_DIAMOND_TEN || id == SUMMON_GOLD_TEN ? "two" : "one",
                        .callback = std::move(drawAgain)};
    // Gives each prize a flag, false where the reply had none, and must come before the swap that
    // indexes both lists.
    result.owned.resize(result.props.size());
    // The tokens of this draw are spent by now, so price and icon describe the next one: with 3
    // held and 1 used, it reads "2/1".
    if (holdsDrawTokens(id)) result.price = drawCostText(id);
    moveOneToTheEnd(result);
    openScreen<GainPropLayer>(std::move(result))->showCallProps();
}

void BuyCurrencyBuyCallback(const DrawCommodity::Reply& reply, const std::function<void()>& drawAgain) {
    const int id = reply.commodityId;
    if (id != SUMMON_AMULET_ONE && id != SUMMON_AMULET_TEN) return showHeroResult(reply, drawAgain);
    openScreen<ShowZHAmulet>(id == SUMMON_AMULET_ONE ? 1 : 10, reply.amulets, ShowZHAmulet::Form::Purchase);
}

}  // namespace

void sendDraw(const DrawCommodity& draw, std::function<void()> drawAgain) {
    sendMessage(draw, [drawAgain = std::move(drawAgain)](const DrawCommodity::Reply& reply) {
        BuyCurrencyBuyCallback(reply, drawAgain);
    });
}

void applyRecruitCounters(const GetBuyCommodityInfo::Reply& reply) {
    // The model comes first, so that what is redrawn next sees the fresh counters. The badge is
    // updated even when the summon screen is closed.
    RecruitModel().syncServerData(reply);
    if (auto* screen = getDialog<SummonLayer>()) screen->UpdateLayer();
    routes::city::updateCall();
}
