/*
 * Shows the token prices of three kingdoms as a line chart, with the player's holdings, and trades
 * tokens at the latest price. One GetBankInfo reply feeds it all: getBankInfo stores the reply,
 * and updataUI, which must follow it, redraws the texts and the chart. Buttons and the one-second
 * timer start only with the first reply, so no tap works on an empty state. The trade dialog gets
 * its own copy of the figures, sends the trade, then asks for fresh bank data and hands it to
 * whichever bank screen is open by then.
 */
#include "features/lottery/bank_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sprite.h"
#include "net/send_message.h"
#include "player/events/play_hub.h"
#include "player/game_item.h"
#include "rules/seen_marks.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"

namespace {

// The tab is also a widget name: it binds the tap and begins the path of the frame inside it, as
// in "wei.kuang1".
struct Kingdom {
    const char* tab;
    const char* shortName;
    const char* tokenLabel;  // with its colon, beside a count
    const char* token;
    Color color;
};

// The order is a rule: kingdom 1 is the first row, and the prices and holdings in the replies are
// read in the same order.
constexpr Kingdom KINGDOMS[BANK_KINGDOMS] = {
    {"wei", "Ngụy", "Kim Bài Ngụy:", "Kim Bài Ngụy", {0x00, 0x5f, 0xb7}},
    {"shu", "Thục", "Kim Bài Thục:", "Kim Bài Thục", {0x10, 0x87, 0x00}},
    {"wu", "Ngô", "Kim Bài Ngô:", "Kim Bài Ngô", {0xc9, 0x00, 0x00}},
};

// DEARER and CHEAPER describe the average paid against today's price, not the price itself.
constexpr Color NEUTRAL{0x51, 0x2f, 0x1e}, DEARER{0xff, 0x1b, 0x1b}, CHEAPER{0x00, 0x9f, 0x1a};
// One x for each point that can be drawn, measured on a chart CHART_WIDTH wide; getPointPos scales
// it to the real width.
constexpr double POINT_X[] = {5, 77, 154, 231, 308, 385};
constexpr double CHART_WIDTH = 400, CHART_HEIGHT = 240, CHART_TOP_PRICE = 50000;  // a wide window widens the chart
constexpr double LINE_THICKNESS = 0.2;                                            // of the line picture's height
// Lines and markers share this name, which is how cleanTrend finds them among the chart's other
// children.
constexpr const char* TREND_PART = "trend_part";
constexpr double MARKER_SIZE = 22;
constexpr double BUBBLE_RISE = 50;  // above the point
// The constructor and openRules must use the same key, or reading the rules would not count for
// the hint on the help button.
constexpr const char* SEEN_MARK = "BankLayer";
constexpr int REFRESH_TAG = 7403;
constexpr int GOLD_ID = 1001;

// Kingdoms count from 1 everywhere in this code, and the index is not checked, so callers must
// keep to 1 through BANK_KINGDOMS.
const Kingdom& kingdomOf(int kingdom) { return KINGDOMS[kingdom - 1]; }

void markShown() { setActivityNew("bank", getServerTime()); }

std::string hourText(std::int64_t time) { return formatText("%s điểm", timestampToServerDateTime(time).hour); }

std::string pointTimeText(std::int64_t time) {
    const DateTime date = timestampToServerDateTime(time);
    return formatText("Năm %s", date.year) + formatText("Tháng %s", date.month) + formatText("Ngày %s", date.day) +
           " " + hourText(time);
}

}  // namespace

BankLayer::BankLayer() : Screen("ui_main/Playing/Bank/BankLayer.csb", {.name = "BANK", .stretches = true}) {
    // The reply can come after the screen has closed, hence the weak pointer. getBankInfo goes
    // before init, because init ends by drawing the stored state.
    sendMessage(GetBankInfo{}, [self = weak(this)](const GetBankInfo::Reply& reply) {
        if (!self) return;
        self->getBankInfo(reply);
        self->init();
    });
    markShown();
    GameEffect::ShowUnseenHelp(btn_help, SEEN_MARK);
    // Point positions depend on the chart's width, so a new window size needs a new drawing.
    // Before the first reply there are no points and nothing to redraw.
    director::onVisibleSizeChanged(this, [this] {
        if (!state_.points.empty()) gotoTrend(kingdom_);
    });
}

// Null when no bank is open, which the refresh after a trade tests for.
BankLayer* BankLayer::find() { return getDialog<BankLayer>(); }

// Only stores; the caller has to redraw. The limit is read again with each reply, so it stays in
// step with the state shown.
void BankLayer::getBankInfo(const GetBankInfo::Reply& reply) {
    state_ = reply;
    limit_ = getBankLimit();
}

void BankLayer::init() {
    kingdom_ = 1;
    for (int kingdom = 1; kingdom <= BANK_KINGDOMS; ++kingdom) {
        // The kingdom is captured by value, so that each tab keeps its own number after the loop
        // has moved on.
        onTap(kingdomOf(kingdom).tab, [this, kingdom] { chooseTrend(kingdom); });
    }
    onTap("btn_sell", [this] { getSellData(); });
    onTap("btn_buy", [this] { getBuyData(); });
    onTap("btn_help", [this] { openRules(); });
    safeTimer(
        this, 1, [this] { refreshWhenDue(); }, REFRESH_TAG);
    updataUI();
}

// The last point counts as the current price. Without points the result is 0, which getBuyData
// takes as nothing affordable.
std::int64_t BankLayer::currentPrice(int kingdom) const {
    return state_.points.empty() ? 0 : state_.points.back().prices.at(kingdom - 1);
}

// Redraws everything from state_, limit_ and kingdom_, the chart included, and so can be repeated
// after any reply or change of kingdom.
void BankLayer::updataUI() {
    textAt("txt_price")->setString(currentPrice(kingdom_));
    Text& name = *textAt("txt_kingdom");
    name.setString(kingdomOf(kingdom_).shortName);
    name.setTextColor(kingdomOf(kingdom_).color);
    for (int kingdom = 1; kingdom <= BANK_KINGDOMS; ++kingdom) {
        const bool chosen = kingdom == kingdom_;
        // Each kingdom has two frames that must switch together, one inside its tab and one
        // outside it: "wei.kuang1" and "kuang1_0".
        at(formatText("%s.kuang%d", kingdomOf(kingdom).tab, kingdom))->setVisible(chosen);
        at(formatText("kuang%d_0", kingdom))->setVisible(chosen);
        drawHoldings(kingdom);
    }
    textAt("txt_next")->setString(hourText(state_.nextRefreshTime));
    textAt("txt_event")->setString(state_.eventText);
    // The limit covers all kingdoms together: holdings of 3, 4 and 0 use up 7 of it.
    std::int64_t used = 0;
    for (const BankHolding& holding : state_.holdings) used += holding.amount;
    textAt("txt_store")->setString(used);
    textAt("txt_limit")->setString("/" + std::to_string(limit_));
    gotoTrend(kingdom_);
}

void BankLayer::drawHoldings(int kingdom) {
    // The list of holdings may be shorter than the list of kingdoms; a missing entry counts as an
    // empty holding.
    const BankHolding held = kingdom <= std::ssize(state_.holdings) ? state_.holdings[kingdom - 1] : BankHolding{};
    Text& count = *textAt(formatText("txt_hold%d", kingdom));
    count.setString(kingdomOf(kingdom).tokenLabel + std::to_string(held.amount));
    // In the colour that compares the average with today's price.
    Text& average = *textAt(formatText("txt_average%d", kingdom));
    // With nothing held there is no average to compare, so a neutral note takes its place.
    if (held.amount <= 0) {
        average.setString("Tạm chưa mua vào");
        return average.setTextColor(NEUTRAL);
    }
    average.setString("Giá mua bình quân:" + std::to_string(held.averagePrice));
    const std::int64_t now = currentPrice(kingdom);
    // An average of 12000 against a price of 10000 turns red, 8000 turns green, and an equal one
    // stays neutral.
    average.setTextColor(held.averagePrice > now ? DEARER : held.averagePrice < now ? CHEAPER : NEUTRAL);
}

void BankLayer::chooseTrend(int kingdom) {
    // Goes first because it sets kingdom_, which updataUI reads for the price, the name and the
    // frames.
    gotoTrend(kingdom);
    updataUI();
}

// The order matters: the old parts go first, or they would pile up, and kingdom_ must be set
// before newTrend, since getPointPos takes that kingdom's prices.
void BankLayer::gotoTrend(int kingdom) {
    cleanTrend();
    kingdom_ = kingdom;
    newTrend();
}

// Each pass removes one child, so it repeats until the name is no longer found.
void BankLayer::cleanTrend() {
    while (trend_->getChildByName(TREND_PART)) trend_->removeChildByName(TREND_PART);
}

Vec2 BankLayer::getPointPos(int point) const {
    const BankPricePoint& shown = state_.points.at(point - 1);
    // Only x follows the chart's real width; the height scale is constant. On a chart 800 wide,
    // the third point at a price of 25000 lies at x = 154 * 800 / 400 = 308 and y = 240 * 25000 /
    // 50000 = 120.
    return {POINT_X[point - 1] * trend_->getContentSize().width / CHART_WIDTH,
            CHART_HEIGHT * static_cast<double>(shown.prices.at(kingdom_ - 1)) / CHART_TOP_PRICE};
}

void BankLayer::newTrend() {
    // Capped by POINT_X, which would otherwise be read past its end.
    const int points = std::min<int>(std::ssize(state_.points), std::ssize(POINT_X));
    // Each line joins a point to the one before it, so the loop starts at 2 and draws nothing for
    // fewer than two points.
    for (int point = 2; point <= points; ++point) {
        const Vec2 from = getPointPos(point - 1), to = getPointPos(point);
        auto* line = make<Sprite>("ui_main/Playing/Bank/line.png");
        line->setName(TREND_PART);
        line->setPosition({(from.x + to.x) / 2, (from.y + to.y) / 2});
        // The picture sits at the midpoint and is stretched to the distance. From (77, 100) to
        // (154, 136) that is 85, so a picture 17 wide gets a scale of 5.
        line->setScaleX(std::hypot(to.x - from.x, to.y - from.y) / line->getContentSize().width);
        line->setScaleY(LINE_THICKNESS);
        // atan2 gives radians that grow counterclockwise, while the node turns clockwise in
        // degrees, hence the minus: the same line, rising to the right, gets about -25.
        line->setRotation(-std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi);
        trend_->addChild(line);
    }
    // The first point has a line but no marker.
    for (int point = 2; point <= points; ++point) {
        auto* marker = make<Button>();
        marker->setImages("ui_main/Playing/Bank/node.png");
        marker->setContentSize({MARKER_SIZE, MARKER_SIZE});
        marker->setName(TREND_PART);
        marker->setAnchorPoint({0.5, 0.5});
        marker->setPosition(getPointPos(point));
        // The callback keeps copies, because the next reply replaces state_ and a reference into
        // it would dangle.
        const BankPricePoint shown = state_.points[point - 1];
        const Vec2 position = getPointPos(point);
        const std::int64_t price = shown.prices.at(kingdom_ - 1);
        marker->setCallback([this, shown, position, price] {
            auto* bubble = make<BankNodeLayer>();
            bubble->setUI(pointTimeText(shown.time), "Giá" + std::to_string(price));
            // The bubble is not a child of the chart, so the point and the chart's box are both
            // passed in world coordinates, worked out at the tap.
            bubble->setUIPos(trend_->convertToWorldSpace(position), trend_->worldBox());
            bubble->show(helper::UIManager::getScene());
        });
        // The higher order keeps markers above the lines, whose ends they cover.
        trend_->addChild(marker, 1);
    }
}

// Runs every second but sends nothing until the refresh time has passed; a time equal to now still
// waits.
void BankLayer::refreshWhenDue() {
    if (state_.nextRefreshTime >= getServerTime()) return;
    sendMessage(GetBankInfo{}, [self = weak(this)](const GetBankInfo::Reply& reply) {
        markShown();
        if (!self) return;
        self->getBankInfo(reply);
        self->updataUI();
    });
}

void BankLayer::getSellData() {
    const std::int64_t held =
        kingdom_ <= std::ssize(state_.holdings) ? state_.holdings[kingdom_ - 1].amount : std::int64_t{0};
    if (held <= 0) return GameNotice::ShowTextNotice("Chưa có Lễ Kim nước này!");
    // The most that can be sold is the whole holding of the kingdom shown.
    openScreen<BankTradeLayer>(false)->UpdatePackageSale(
        {kingdom_, currentPrice(kingdom_), held, state_.nextRefreshTime});
}

void BankLayer::getBuyData() {
    std::int64_t used = 0;
    for (const BankHolding& holding : state_.holdings) used += holding.amount;
    const std::int64_t room = limit_ - used;
    const std::int64_t price = currentPrice(kingdom_);
    // The test for a price above 0 also keeps the division from a zero divisor when there are no
    // points yet.
    const std::int64_t affordable = price > 0 ? floorDivide(getPropNumber(ITEM_GOLD, GOLD_ID), price) : 0;
    if (room > 0 && affordable > 0) {
        return openScreen<BankTradeLayer>(true)->UpdatePackageSale(
            {kingdom_, price, std::min(room, affordable), state_.nextRefreshTime});
    }
    // Two separate tests, so a full store and a lack of gold are both reported when both hold.
    if (room <= 0) GameNotice::ShowTextNotice("Kho đã đầy!");
    if (affordable <= 0) GameNotice::ShowTextNotice("Không đủ Xu Varenth!");
}

void BankLayer::openRules() {
    CardInfoTip::showText(textByKey("rule_text8"), *btn_help);
    GameEffect::MarkHelpSeen(btn_help, SEEN_MARK);
}

// One class serves both layouts, which must therefore share their widget names; only the confirm
// button differs. UpdatePackageSale has to follow, as until then the figures are defaults.
BankTradeLayer::BankTradeLayer(bool buying)
    : ZEKDialogBase(buying ? "ui_main/Playing/Bank/BankBuyLayer.csb" : "ui_main/Playing/Bank/BankSellLayer.csb"),
      buying_(buying) {
    closeOnTap("m_BtnClose");
    m_SrSaleNum->onChanged([this] { OnSrSale(); });
    onTap("m_BtnMin", [this] {
        m_SrSaleNum->setPercent(1);
        UpdateSaleNum();
    });
    onTap("m_BtnMax", [this] {
        m_SrSaleNum->setPercent(100);
        UpdateSaleNum();
    });
    onTap(buying ? "m_BtnBuy" : "m_BtnSale", [this] { OnBtnSale(); });
}

// The figures are stored first because UpdateSaleNum computes from them. The dialog opens on the
// largest amount.
void BankTradeLayer::UpdatePackageSale(const BankTradeFigures& figures) {
    figures_ = figures;
    imageAt("m_PlItem")->setImage(formatText("ui_main/Playing/Bank/biggoldroll%d.png", figures.kingdom));
    Text& name = *textAt("m_TxtItemName");
    name.setString(kingdomOf(figures.kingdom).tokenLabel);
    name.setTextColor(kingdomOf(figures.kingdom).color);
    textAt("m_TxtItemPrice")->setString(figures.price);
    m_SrSaleNum->setPercent(100);
    UpdateSaleNum();
}

void BankTradeLayer::OnSrSale() { UpdateSaleNum(); }

void BankTradeLayer::UpdateSaleNum() {
    // Rounded down, but at least 1: with a largest of 30, half the slider gives 15, and 1 percent
    // gives 0.3, raised to 1. This relies on callers passing a largest of at least 1.
    amount_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(static_cast<double>(figures_.largest) *
                                                                             m_SrSaleNum->getPercent() / 100)));
    textAt("m_TxtItemNum")->setString(std::to_string(amount_) + "/" + std::to_string(figures_.largest));
    textAt("m_TxtGoldNum")->setString(figures_.price * amount_);
}

void BankTradeLayer::OnBtnSale() {
    // The dialog may have stayed open past the refresh time, when its price no longer holds, so
    // nothing is sent.
    if (figures_.nextRefreshTime <= getServerTime()) {
        close();
        return GameNotice::ShowTextNotice("Giá Lễ Kim đã thay đổi, hãy gửi giao dịch lại");
    }
    // Captures values instead of the dialog, so the notices appear even if it has closed. Price
    // and amount come from the reply, not from the slider.
    const auto tell = [buying = buying_, kingdom = figures_.kingdom](std::int64_t price, std::int64_t amount) {
        const std::string total = std::to_string(price * amount);
        GameNotice::ShowTextNotice(
            fmt::format("{}{}{}", buying ? "Mua thành công" : "Bán thành công", amount, kingdomOf(kingdom).token));
        GameNotice::ShowTextNotice(fmt::format("{}{}Xu Varenth", buying ? "Tiêu phí" : "Nhận", total));
    };
    // The bank is looked up when the reply arrives, since it may have closed or reopened
    // meanwhile. The dialog itself stays open until then.
    const auto refresh = [self = weak(this)] {
        sendMessage(GetBankInfo{}, [self](const GetBankInfo::Reply& reply) {
            if (auto* bank = BankLayer::find()) {
                bank->getBankInfo(reply);
                bank->updataUI();
            }
            if (self) self->close();
        });
    };
    const int kingdom = figures_.kingdom;
    if (buying_) {
        sendMessage(BuyBankGold{kingdom, figures_.price, amount_}, [tell, refresh](const BuyBankGold::Reply& reply) {
            tell(reply.price, reply.amount);
            refresh();
        });
    } else {
        sendMessage(SellBankGold{kingdom, figures_.price, amount_}, [tell, refresh](const SellBankGold::Reply& reply) {
            tell(reply.price, reply.amount);
            refresh();
        });
    }
}

BankNodeLayer::BankNodeLayer() : ZEKDialogBase("ui_main/Playing/Bank/BankNodeLayer.csb") { closeOnTap("Panel_1"); }

void BankNodeLayer::setUI(const std::string& time, const std::string& price) {
    textAt("bgnode.nodetime")->setString(time);
    textAt("bgnode.nodeprice")->setString(price);
}

void BankNodeLayer::setUIPos(Vec2 point, const Rect& chart) {
    Node* bubble = at("bgnode");
    const double half = bubble->worldBox().width / 2;
    // Keeps the bubble's centre half its width from either edge: on a chart from 100 to 500, a
    // bubble 120 wide is held within 160 to 440, so a point at 485 gives 440. A chart narrower
    // than the bubble skips this, as clamp needs its low bound not above its high one.
    if (chart.width > 2 * half) point.x = std::clamp(point.x, chart.x + half, chart.right() - half);
    bubble->setPosition(bubble->getParent()->convertToNodeSpace(point) + Vec2{0, BUBBLE_RISE});
}
