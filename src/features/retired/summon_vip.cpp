/*
 * Runs a panel that sells a draw for diamonds and gives it free after a wait. The constructor
 * fills in the heroes on show and starts a countdown that sets server time against the last draw
 * time kept in RecruitModel. A tap passes the VIP check in BuyCallback, then BuyOnceHunXia picks
 * the free or the paid request. The reply credits the items and counts the draw first; only then,
 * and only if the panel is still open, does it show the result, from which another draw can start.
 */
#include "features/retired/summon_vip.h"

#include "base/item_type.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/models/recruit_model.h"
#include "protocol/summon.h"
#include "routes/summon.h"
#include "tables/summons.h"
#include "ui/common_tip.h"
#include "ui/layers.h"
#include "widgets/gain_prop.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* DIAMOND_ICON = "ui_main/common_item/zuanshi.png";

void showHotHero(Node* spot, int cardId) {
    HeadIcon* icon = showItemIcon(spot, {ITEM_HERO, cardId, 0});
    icon->showPressTip();
}

}  // namespace

SummonVIP::SummonVIP() : ZEKDialogBase("ui_main/Retired/SummonVIP") {
    closeOnTap("center.btn_close");
    m_BtnPreView->setCallback([] { routes::summon::showSoulBoxPreview(); });
    m_BtnBuy->setCallback([this] { BuyCallback(); });
    InitBuyReward();
    safeTimer(m_TxtCountdown.get(), 1, [this] { showCountdown(); });
    // Called once directly so that the texts are right at once, without waiting for the timer.
    showCountdown();
    UpdateUI();
}

// This week's hero above the middle of a line of the day's three: the second, the first, the third.
void SummonVIP::InitBuyReward() {
    const auto day = card_soul_mall_xml_data(timestampToServerDateTime().day);
    if (!day) return;
    showHotHero(at("center.hot_week"), day->week_hotspot_card);
    // Positions in the day's list, from 0: with cards A, B, C, hot_1 shows B, hot_2 shows A and
    // hot_3 shows C. The 1 added below is there because atPosition counts from 1.
    const std::array order{1, 0, 2};
    for (int place = 0; place < 3; ++place) {
        if (const auto card = atPosition(day->daily_hotspot_cards, order[place] + 1)) {
            showHotHero(at(fmt::format("center.hot_{}", place + 1)), *card);
        }
    }
}

// The wait in seconds: a free_cd of 2880 gives 172800. It is widened before the multiplication so
// that the product cannot overflow an int. Without a table row the wait is 0.
std::int64_t SummonVIP::freeCooldown() const {
    const auto row = tables::_mall(SUMMON_SOUL_BOX);
    return row ? std::int64_t{row->free_cd} * 60 : 0;
}

std::int64_t SummonVIP::secondsSinceFreeDraw() const {
    return getServerTime() - RecruitModel().getLastTimeHunxiaTimestamp();
}

void SummonVIP::showCountdown() {
    const std::int64_t elapsed = secondsSinceFreeDraw(), cooldown = freeCooldown();
    // Both branches set the same three widgets, so the button turns from price to free while the
    // panel stays open. With a wait of 172800 and 172000 elapsed, 800 seconds are shown as left.
    if (elapsed < cooldown) {
        m_TxtCountdown->setString(dateFormate(cooldown - elapsed) + textByKey("call_tips_5"));
        m_TextBuy->setString(soulBoxSettings().yuanbao_price);
        m_BtnBuy->at("price_icon")->setVisible(true);
    } else {
        m_BtnBuy->at("price_icon")->setVisible(false);
        m_TxtCountdown->setString(textByKey("call_tips_3"));
        m_TextBuy->setString(textByKey("call_tips_3"));
    }
}

void SummonVIP::UpdateUI() {
    const int gap = RecruitModel().getGapOfHunxiaTime();
    m_TxtDesc->setString(gap == 1 ? textByKey("call_tips_9") : textByKey("call_tips_10", gap));
}

// The VIP level is checked here only; the result's repeat action calls BuyOnceHunXia directly.
void SummonVIP::BuyCallback() {
    const int needed = soulBoxSettings().vip_lv_can_buy;
    if (qxdata::Base().getVipLevel() < needed) return helper::CommonTip::show(textByKey("hunxia_text_1", needed));
    BuyOnceHunXia();
}

// The draw is free only once the wait has passed; at its very second the countdown already says free.
bool SummonVIP::IsFreeBuyHunxia() const { return secondsSinceFreeDraw() > freeCooldown(); }

void SummonVIP::BuyOnceHunXia() {
    // Holds the panel weakly: the reply may come after it has closed, and the items must still be
    // credited.
    auto result = [self = weak(this)](const DrawSoulBox::Reply& reply) {
        AddPropData(reply.items, true);
        // What comes with every draw is the table's; the reply does not repeat it.
        if (const auto row = tables::_mall(SUMMON_SOUL_BOX); row && row->buy_item.type != 0) {
            AddPropData({row->buy_item}, true);
        }
        // Counted before showResult, whose UpdateUI reads the remaining gap from the same model.
        RecruitModel().addHunxiaTotalBuyTime(1);
        if (self) self->showResult(reply);
    };
    if (!IsFreeBuyHunxia()) return sendMessage(DrawSoulBox{BUY_CARD_SOUL_COMMODITY}, result, {.ownAnswer = true});
    sendMessage(DrawSoulBox{FREE_BUY_CARD_SOUL_COMMODITY}, result, {.ownAnswer = true});
    // After a free draw the purchase record is fetched again, since the countdown runs on the
    // model's draw time. The handler captures nothing, so it does not need the panel.
    sendMessage(GetBuyCommodityInfo{},
                [](const GetBuyCommodityInfo::Reply& reply) { RecruitModel().syncServerData(reply); });
}

void SummonVIP::showResult(const DrawSoulBox::Reply& reply) {
    auto* gains = make<GainPropLayer>(SummonResult{.id = SUMMON_SOUL_BOX,
                                                   .props = reply.items,
                                                   .owned = std::vector<bool>(reply.items.size()),
                                                   .price = std::int64_t{soulBoxSettings().yuanbao_price},
                                                   .icon = DIAMOND_ICON,
                                                   .type = "two",
                                                   .callback = ifOpen([this] { BuyOnceHunXia(); })});
    // Above this panel, wherever its opener put it.
    getParent()->addChild(gains, std::max(SPECIAL_LAYER_ORDER, getLocalZOrder() + 1), CURRENCY_COMMON_LAYER_TAG);
    // Called once the layer is in the tree.
    gains->showHunXiaProps();
    UpdateUI();
}

Node* openSoulBox(RetiredStage& stage) {
    auto* panel = make<SummonVIP>();
    panel->show(&stage);
    return panel;
}
