/*
 * Draws the player's VIP standing above two pages that swap places: showPayLayer and showVipLayer
 * each set currLayer_, flip the panels and let UpdataSpecial redraw the daily gift's badge. The
 * VIP page shows one level at a time, with its privileges, its neighbours behind the arrows, and
 * its bag from updateVipBag, or from updateFirstPayBag for level 1. Two stores feed it:
 * qxdata::Base decides what may be browsed or bought, while PayModel supplies the experience bar
 * and the default level. buySuccess writes to PayModel alone, so it works with no screen open.
 */
#include "features/pay/pay_layer.h"

#include "features/pay/pay_everyday_layer.h"

#include <algorithm>

#include "base/text.h"
#include "engine/audit.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/models/pay_model.h"
#include "player/vip_bag.h"
#include "protocol/jump_ids.h"
#include "protocol/pay.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/badges/pay.h"
#include "tables/pay.h"
#include "ui/color_text.h"
#include "ui/common_tip.h"
#include "ui/dialog.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/turning_light.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int FIRST_PAY_VIP_LEVEL = 1;
constexpr double LINE_HEIGHT = 32, LEAST_PRIVILEGES_HEIGHT = 250, PRIVILEGES_WIDTH = 500;
constexpr const char* DAILY_GIFT_LIGHT = "daily_gift_light";

// Levels are the table's keys in rising order, so the last entry is the highest. The table must
// hold at least one level.
int highestVipLevel() { return vip_config_xml_data().rbegin()->first; }

// A level without a row needs 0, which updateVipExp shows as a full bar.
std::int64_t needOf(int level) {
    const auto row = vip_config_xml_data_level(level);
    return row ? row->need_charge_amount : 0;
}

// Whether some level in [from, to] that the player has reached has a bag still to buy; level 1's is the first
// deposit's reward.
bool hasUnboughtBag(int from, int to) {
    // The range is cut to levels from 0 up to the player's own. At VIP 4 a range of 3 to 8 checks
    // 3 and 4, and a range of 0 to -1 checks nothing and gives false.
    for (int level = std::max(from, 0); level <= std::min(to, qxdata::Base().getVipLevel()); ++level) {
        if (level != FIRST_PAY_VIP_LEVEL && !qxdata::VipBag().hasBagDone(level)) return true;
    }
    return false;
}

// The text after each line break goes with the line it ends; what follows the last break is not shown.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // For "a\nb\nc" the breaks at 1 and 3 give "a" and "b", then the search fails and ends the
    // loop. Text without a break gives no lines.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace

PayLayer::PayLayer()
    : Screen(common::res::pay_layer_json_csb,
             {.name = "PAY_LAYER", .order = COMMON_LAYER_ORDER, .tag = PAY_LAYER_TAG}) {
    PayState::pullServerData();
    onTap("center.header.btn_daily", [] { openScreen<PayEverydayLayer>(); });
    onTap("center.goods_panel.btn_privilege", [this] { showVipLayer(); });
    onTap("center.vip_panel.btn_recharge", [this] { showPayLayer(); });
    at("center.header.btn_service")->setVisible(false);
    at("center.vip_panel.btn_comic")->setVisible(false);
    helper::EventDispatcher().addEventListener<VipLevelChanged>(this, [this] { updateVipNum(); });
    // currLayer_ is still Page::Pay at this point, so the updateVipExp call inside showHeader
    // leaves the VIP page undrawn.
    showHeader();
    showGoods();
    showPayLayer();
}

// The list sells nothing here: paid products are bought from the screens that offer them. The arrow bobs over it
// while more lies below.
void PayLayer::showGoods() {
    auto* list = at<ListView>("center.goods_panel.goods_list");
    list->removeAllItems();
    list->jumpToTop();
    Widget* arrow = at("center.goods_panel.tip_arrow");
    using namespace act;
    // Both loops run side by side. The two moves cancel out, so the arrow returns to its starting
    // place every two seconds and never drifts.
    arrow->runAction(repeatForever(sequence({moveBy(1, {0, -15}), moveBy(1, {0, 15})})));
    arrow->runAction(repeatForever(sequence({delay(2), fadeOut(2), fadeIn(2)})));
    // More lies below only when the inner container is taller than the visible list; with equal
    // heights the arrow stays hidden.
    const auto scrolls = [list] { return list->getInnerContainerSize().height > list->getContentSize().height; };
    arrow->setVisible(scrolls());
    // The arrow is held weakly because the callback belongs to the list. Scrolling away from the
    // bottom brings the arrow back through the second test.
    list->onScroll([arrow = Weak<Widget>(arrow), scrolls](ScrollEvent event) {
        if (event == ScrollEvent::Bottom) arrow->setVisible(false);
        if (event == ScrollEvent::Scrolling) arrow->setVisible(scrolls());
    });
}

PayLayer* PayLayer::find() { return getDialog<PayLayer>("PAY_LAYER"); }

void PayLayer::showHeader() {
    updateVipNum();
    updateVipExp();
    // At the highest level there is no next one to announce, so the parts that speak of it are
    // hidden.
    const bool atTop = qxdata::Base().getVipLevel() >= highestVipLevel();
    for (const char* part : {"need_text", "next_vip", "deco_1", "deco_2", "deco_3", "deco_4"}) {
        at(std::string("center.header.") + part)->setVisible(!atTop);
    }
}

void PayLayer::updateVipNum() { textAt("center.header.vip_num")->setString(qxdata::Base().getVipLevel()); }

// Writes the same label as updateVipNum but from PayModel, so whichever of the two ran last
// decides the number shown.
void PayLayer::updateVipLevel() { textAt("center.header.vip_num")->setString(PayModel().getVipLevel()); }

void PayLayer::updateVipExp() {
    const int current = PayModel().getVipLevel();
    // At the highest level the bar measures against that level's own need, as no row follows it.
    const int next = current < highestVipLevel() ? current + 1 : current;
    const std::int64_t need = needOf(next), exp = PayModel().getVipExp();
    // With 250 gained of 1000 needed this gives 0.25, a bar at 25 percent. Experience beyond the
    // need is cut to 1, and a need of 0 skips the division and fills the bar.
    const double progress = need > 0 ? std::min(1.0, static_cast<double>(exp) / static_cast<double>(need)) : 1.0;
    at<LoadingBar>("center.header.exp_bar")->setPercent(progress * 100);
    textAt("center.header.exp_text")->setString(formatText("%d/%d", exp, need));
    textAt("center.header.need_text")->setKey("pay_layer_5", std::max<std::int64_t>(0, need - exp));
    textAt("center.header.next_vip")->setString(next);
    // The default level and the bag depend on the standing, so an open VIP page is drawn again. No
    // level is passed, which puts it on the default one.
    if (isVipPageShown()) showVipLayer();
}

void PayLayer::showPayLayer() {
    currLayer_ = Page::Pay;
    at("center.goods_panel")->setVisible(true);
    for (const char* part : {"center.vip_panel", "left", "right"}) at(part)->setVisible(false);
    UpdataSpecial();
}

void PayLayer::showVipLayer(std::optional<int> level) {
    currLayer_ = Page::Vip;
    at("center.goods_panel")->setVisible(false);
    for (const char* part : {"center.vip_panel", "left", "right"}) at(part)->setVisible(true);
    const int viewMax = vip_config_xml_data_viewmax(qxdata::Base().getVipLevel());
    // A player at level 3 who may browse up to 8 starts at 4; one at level 8 with the same limit
    // stays at 8. A level given by the caller is used as it is, without a check against viewMax.
    const int shown = level.value_or(std::min(PayModel().getVipLevel() + 1, viewMax));
    showArrowBadges(shown, viewMax);
    // The neighbours are worked out here and captured by value, so the taps are bound anew for
    // every level shown. At 4 of 8 the arrows lead to 3 and 5; at either end a neighbour falls
    // back to the shown level.
    const int previous = shown > 0 ? shown - 1 : shown, next = shown < viewMax ? shown + 1 : shown;
    onTap("left.btn_prev", [this, previous] { showVipLayer(previous); });
    onTap("right.btn_next", [this, next] { showVipLayer(next); });
    at("left.btn_prev")->setVisible(shown > 0);
    at("right.btn_next")->setVisible(shown == 0 || shown < viewMax);
    showPrivileges(shown);
    textAt("center.vip_panel.vip_title")->setString(formatText("VIP%d", shown) + textByKey("pay_layer_3"));
    // Level 1 has no bag for sale: its page shows the first deposit's rewards, the same exception
    // that hasUnboughtBag makes.
    if (shown == FIRST_PAY_VIP_LEVEL) {
        updateFirstPayBag();
    } else {
        updateVipBag(shown);
    }
    UpdataSpecial();
}

void PayLayer::showArrowBadges(int shown, int viewMax) {
    // Each arrow's badge sits low at its tail, on the side away from the window's edge.
    Widget* previous = at("left.btn_prev");
    Widget* next = at("right.btn_next");
    const auto badge = [](Widget* arrow, bool on, double x) {
        GameEffect::ShowCircle(arrow, on, Vec2{x, 10}, 0.9);
        // The dot exists only while the badge is on, hence the check before it is marked.
        if (Node* dot = arrow->getChildByName(RED_POINT_NAME)) auditAsLowBadge(*dot);
    };
    // The shown level belongs to neither side: at 4 of 8 the left arrow answers for 0 to 3 and the
    // right one for 5 to 8. Levels the player has not reached light neither.
    badge(previous, hasUnboughtBag(0, shown - 1), 50);
    badge(next, hasUnboughtBag(shown + 1, viewMax), next->getContentSize().width - 50);
}

void PayLayer::showPrivileges(int level) {
    privileges_->removeAllChildren();
    const auto text = lookup(vip_text_xml_data(), level);
    const std::vector<std::string> lines = text ? linesOf(text->text) : std::vector<std::string>{};
    // The first line is the requirement and has its own label, so the loop below starts at index
    // 1. A level without text clears the label and leaves the panel empty.
    textAt("center.vip_panel.require_line")->setString(lines.empty() ? "" : lines.front());
    // Ten lines take 320, while five would take 160 and are raised to 250.
    privileges_->setInnerContainerSize(
        {PRIVILEGES_WIDTH, std::max(LEAST_PRIVILEGES_HEIGHT, LINE_HEIGHT * static_cast<double>(lines.size()))});
    // Read back after being set, so the rows hang from the top of the size the container really
    // has.
    const double height = privileges_->getInnerContainerSize().height;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        // Rows are placed by their lower left corner, counted down from the top: at a height of
        // 320 the first sits at 288 and the second at 256.
        const double y = height - LINE_HEIGHT * static_cast<double>(index);
        auto* tag = privileges_->add<ImageView>("ui_main/PayLayer/biaoqian.png");
        tag->setContentSize(22, 22);
        tag->setAnchorPoint(0, 0);
        tag->setPosition(6, y + 5);
        helper::ColorText* line =
            createColorText(lines[index], 18, {PRIVILEGES_WIDTH - 50, LINE_HEIGHT}, Color::rgb(0x512f1e));
        line->setAnchorPoint(0, 0);
        line->setPosition(36, y);
        privileges_->addChild(line);
    }
    privileges_->jumpToTop();
}

void PayLayer::updateVipBag(int level) {
    // Remembered so that the answer to a purchase can tell whether this bag is still the one on
    // the page.
    bagLevel_ = level;
    const auto bag = vip_bag_xml_data(level);
    showItemRow(bagIcons_, bag ? bag->awards : ItemTriples{}, {.gap = 10});
    at("center.vip_panel.bag_panel")->setVisible(true);
    at("center.vip_panel.first_pay_note")->setVisible(false);
    textAt("center.vip_panel.bag_note")->setString("(" + (bag ? bag->bag_txt : std::string()) + ")");
    textAt("center.vip_panel.bag_panel.original_price")->setString(bag ? bag->original_price : 0);
    textAt("center.vip_panel.bag_panel.now_price")->setString(bag ? bag->now_price : 0);
    Button* buy = buttonAt("center.vip_panel.bag_panel.btn_buy");
    Widget* notYet = at("center.vip_panel.bag_panel.not_yet");
    // A mark from the level shown before must go first, since the one below is set only for a bag
    // that can be bought now.
    GameEffect::RemoveCircle(buy);
    const bool bought = qxdata::VipBag().hasBagDone(level);
    const bool reached = qxdata::Base().getVipLevel() >= level;
    // Exactly one of the three shows: bought, the buy button for a reached level, or not_yet for a
    // level still ahead.
    buy->setVisible(!bought && reached);
    at("center.vip_panel.bag_panel.bought")->setVisible(bought);
    notYet->setVisible(!bought && !reached);
    helper::GrayManager::setGray(notYet, true);
    if (!bought && reached)
        GameEffect::SetCircle(buy, buy->getContentSize().width - 10, buy->getContentSize().height - 10);
    onTap("center.vip_panel.bag_panel.btn_buy", [this, level] { buyBag(level); });
    // The grey button still answers a tap: buyBag finds the level too low and shows the tip that
    // names it.
    onTap("center.vip_panel.bag_panel.not_yet", [this, level] { buyBag(level); });
}

// Gathers the first deposit's rows into one row of icons and swaps the price panel for the note;
// only the bag's text comes from the bag table.
void PayLayer::updateFirstPayBag() {
    ItemTriples rewards;
    for (const FirstPayReward& row : first_deposit_xml_data()) rewards.push_back(row.reward);
    showItemRow(bagIcons_, rewards, {.gap = 10});
    at("center.vip_panel.bag_panel")->setVisible(false);
    at("center.vip_panel.first_pay_note")->setVisible(true);
    const auto bag = vip_bag_xml_data(FIRST_PAY_VIP_LEVEL);
    textAt("center.vip_panel.bag_note")->setString("(" + (bag ? bag->bag_txt : std::string()) + ")");
}

void PayLayer::buyBag(int level) {
    if (qxdata::Base().getVipLevel() < level) return helper::CommonTip::show(textByKey("pay_layer_7", level));
    const auto bag = vip_bag_xml_data(level);
    if (!bag) return;
    // The dialog and the request can outlast the screen, so the callbacks carry the level by value
    // and the screen as a weak pointer.
    helper::Dialog::ShowDouble(textByKey("pay_layer_10", bag->now_price), [level, self = weak(this)] {
        sendMessage(BuyVipBag{level},
                    [level, self] {
                        // The purchase is recorded before any look at the screen, so it holds even
                        // when the player has left. The rewards are added elsewhere, by onVipBag.
                        qxdata::VipBag().setBagDone(level);
                        if (!self || self->bagLevel_ != level) return;
                        // Redrawing first switches the button to bought and fills the icon row,
                        // which flyBoughtIcons then copies.
                        self->updateVipBag(level);
                        self->flyBoughtIcons();
                    },
                    {.ownAnswer = true});
    });
}

void PayLayer::flyBoughtIcons() {
    using namespace act;
    for (Node* icon : bagIcons_->getChildren()) {
        Node* copy = icon->clone();
        copy->setPosition(icon->getPosition());
        bagIcons_->addChild(copy);
        // A copy rises 20, 28 and 20 units, 68 in all, and is gone after 0.15 + 0.3 + 0.27 = 0.72
        // seconds. Removing itself at the end keeps the row free of leftover copies.
        copy->runAction(sequence({act::hide(), act::show(), moveBy(0.15, {0, 20}), moveBy(0.3, {0, 28}),
                                  spawn({fadeOut(0.27), moveBy(0.2, {0, 20})}), removeSelf()}));
    }
}

void PayLayer::UpdataSpecial() {
    Widget* button = at("center.header.btn_daily");
    button->removeAllChildren();
    // The light hangs on the header, not on the button, so clearing the button's children does not
    // reach it. Taking it away by name lets this method run any number of times without stacking
    // lights.
    if (auto* light = at("center.header")->getChildByName(DAILY_GIFT_LIGHT)) light->removeFromParent();
    if (isGetAllVipReward()) return;
    Node* badge = createRedPoint(0.8);
    badge->setPosition(button->getContentSize().width * 0.85, button->getContentSize().height * 0.85);
    button->addChild(badge);
    Node* light = addTurningLight(at("center.header"), "images/manual/light_1.png", button->getPosition(), 1.2);
    light->setName(DAILY_GIFT_LIGHT);
    // One step below the button in the same parent, so the light turns behind it.
    light->setLocalZOrder(button->getLocalZOrder() - 1);
}

void PayLayer::buySuccess(int commodityId, int vipLevel, std::int64_t vipExp) {
    // The level goes in before the experience, because updateVipExp reads both and would otherwise
    // measure the new experience against the old level's need.
    PayModel().setVipLevel(vipLevel);
    PayModel().setVipExp(vipExp);
    // Commodity 0 stands for no product, so the standing changes but no purchase count does.
    if (commodityId == 0) return;
    PayModel().setBuyDouble(commodityId, PayModel().getDoubleTime(commodityId) - 1);
    PayModel().setBuyLimit(commodityId, PayModel().getBuyLimit(commodityId) - 1);
}
