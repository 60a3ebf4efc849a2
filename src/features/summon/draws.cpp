#include "features/summon/draws.h"

#include "base/random.h"
#include "features/summon/amulet_result.h"
#include "features/summon/summon_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/models/recruit_model.h"
#include "protocol/activity.h"
#include "routes/city.h"
#include "widgets/gain_prop.h"

namespace {

// The server counts draws towards it without saying so.
constexpr int DRAW_COUNT_ACTIVITY = 31;

void showHeroResult(const DrawCommodity::Reply& reply, std::function<void()> drawAgain) {
    const auto id = static_cast<SummonId>(reply.commodityId);
    SummonResult result{.id = id,
                        .exp = reply.bonus,
                        .props = reply.items,
                        .price = _mall(id)->price,
                        .icon = drawCostIcon(id),
                        .type = id == SUMMON_DIAMOND_TEN || id == SUMMON_GOLD_TEN ? "two" : "one",
                        .callback = std::move(drawAgain)};
    if (holdsDrawTokens(id)) result.price = drawCostText(id);
    // The guaranteed prize arrives last.
    if (!result.props.empty()) std::swap(gameRandom().pick(result.props), result.props.back());
    if (id == SUMMON_DIAMOND_ONE) RecruitModel().addYuanbaoTotalBuyTime(1);
    openScreen<GainPropLayer>(std::move(result))->showCallProps();
}

void BuyCurrencyBuyCallback(const DrawCommodity::Reply& reply, const std::function<void()>& drawAgain) {
    const int id = reply.commodityId;
    if (id != SUMMON_AMULET_ONE && id != SUMMON_AMULET_TEN) return showHeroResult(reply, drawAgain);
    openScreen<ShowZHAmulet>(id == SUMMON_AMULET_ONE ? 1 : 10, reply.amulets, ShowZHAmulet::Form::Purchase);
    addPropNumber(reply.bonus);
}

bool changesCounters(const DrawCommodity& draw) {
    const bool isGold = draw.commodityId == SUMMON_GOLD_ONE || draw.commodityId == SUMMON_GOLD_TEN;
    return !isGold || draw.command == FREE_BUY_COMMODITY;
}

void refreshDrawCountActivity() {
    if (std::ranges::count(qxdata::Base().getVecActivityIds().activity_list, DRAW_COUNT_ACTIVITY) == 0) return;
    sendMessage(GetActiveInfo{DRAW_COUNT_ACTIVITY},
                [](const ActivityRow& record) { qxdata::Base().setVecActivityByData(record); });
}

}  // namespace

void sendDraw(const DrawCommodity& draw, std::function<void()> drawAgain) {
    sendMessage(draw, [draw, drawAgain = std::move(drawAgain)](const DrawCommodity::Reply& reply) {
        spendDrawTokens(draw);
        BuyCurrencyBuyCallback(reply, drawAgain);
        if (changesCounters(draw)) sendMessage(GetBuyCommodityInfo{}, applyRecruitCounters);
    });
}

void applyRecruitCounters(const GetBuyCommodityInfo::Reply& reply) {
    RecruitModel().syncServerData(reply);
    if (auto* screen = findScreen<SummonLayer>()) screen->UpdateLayer();
    routes::city::updateCallBadge();
    refreshDrawCountActivity();
}
