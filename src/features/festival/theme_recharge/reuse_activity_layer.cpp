/*
 * Shows the festival as three pages, at most one of them visible, and rebuilds a page from the
 * player store and the day's table whenever it is drawn. A tab tap passes guardPage, refreshes
 * day_, switches the visible page, fills it and ends with updateRedPoint. Replies come in through
 * updateLayer or updatePanelInfo; the second sets update, so that the guard lets the current page
 * through. Store rows carry progress and state, the table carries texts and rewards, and taskId
 * joins the two. day_ may be null, and a page then draws no rows.
 */
#include "features/festival/theme_recharge/reuse_activity_layer.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "base/strings.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/theme_recharge/reuse_activity_rows.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/theme_recharge.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"

namespace {

constexpr const char* REGISTRY_NAME = "reuse_activity_layer";
constexpr const char* TITLE = "ui_main/common_btn/biaoti_jieri.png";
constexpr const char* FIRST_ENTER = "first_enter";
constexpr const char* NEW_RED_POINT = "new_redPoint";
constexpr const char* GIFT_NAME = "gift";
constexpr int GIFT_TAG = 9999;
constexpr double LOGIN_ROW_STEP = 282, TIER_STEP = 134, TIER_WIDTH = 612, LEAST_TIER_HEIGHT = 365;
constexpr double CARD_STEP = 231, CARD_Y = 149, CARD_LEFT = 120.5, CARDS_HEIGHT = 300, CARDS_EDGE = 20;
constexpr double ARROW_TRAVEL = 10;
constexpr double ARROW_SCROLL_SECONDS = 0.4;  // for a tapped arrow to bring the list to its end

const ThemeChargeTasks& stored() { return qxdata::Base().getReuseActivityData(); }

// Null for an id the table lacks; the page functions skip such a row, since its texts and rewards
// would have no source.
const ThemeChargeRow* tableRow(const std::map<int, ThemeChargeRow>& rows, int id) {
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : &found->second;
}

// Sort key for the tiers: those ready to claim come first, the unmet next, the taken last.
int stateRank(ClaimState state) {
    switch (state) {
        case ClaimState::Waiting: return 0;
        case ClaimState::NotMet: return 1;
        case ClaimState::Taken: return 2;
    }
    // Reached only by a number outside the three named states, which then sorts with the taken
    // ones.
    return 2;
}

// Takes the old badge off by its name before adding one, so repeated calls never stack badges.
void setBadge(Button& button, bool shown) {
    button.removeChildByName("red");
    if (!shown) return;
    Node* badge = createRedPoint();
    badge->setName("red");
    badge->setPosition(button.getContentSize().width - 8, button.getContentSize().height - 8);
    button.addChild(badge);
}

}  // namespace

// A first id of 3002 gives day 3. With no rows yet, or an id of 0, the answer is 1, so a day can
// be looked up before the store is filled.
int reuseActivityDay(const ThemeChargeTasks& rows) {
    if (rows.login.empty() || rows.login.front().taskId == 0) return 1;
    return rows.login.front().taskId / 1000;
}

// Not clamped: a period already over gives a negative count, which the limited page's timer raises
// to 0 before showing it.
std::int64_t getCommonRestTime_(const ThemeChargePeriod& period) {
    if (period.start_time.empty() || period.end_time.empty()) return 0;
    return timeStampFromStdTime(period.end_time) - getServerTime();
}

ReuseActivityLayer::ReuseActivityLayer()
    : Screen(common::res::reuseActivity_main_layer,
             {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER, .stretches = true}) {
    // The pages stay hidden at the end of construction; the first one appears when pushed rows
    // lead to updateLayer or when the player taps a tab.
    sendMessage(ThemeActivityChargeGetInfo{qxdata::Base().getReuseActivityID()});
    // Sets day_, which __addLocalTime2Login needs at the end of the constructor.
    __getLocalDataOnXml();
    if (deviceStore().getBool(NEW_RED_POINT, false)) deviceStore().setBool(NEW_RED_POINT, false);
    showDates();
    routes::city::showSmallTopMenu(TITLE);
    __initPageBtnAndPanelInfo(Page::None);
    // The tiers are laid out at a fixed width when drawn, so a change of window size has to lay
    // them out again.
    director::onVisibleSizeChanged(this, [this] { fitTiers(); });
    onTap(
        "center.btn_loginGift", [this] { loginGiftCallBack(); }, feedback::soundOnly);
    onTap(
        "center.btn_rechargeGift", [this] { rechargeGiftCallBack(); }, feedback::soundOnly);
    onTap(
        "center.btn_limitGift", [this] { limitGiftCallBack(); }, feedback::soundOnly);
    limitList_->onScroll([this](ScrollEvent event) { onScrollEvent(event); });
    // The arrows that tell of more gifts to one side scroll there.
    onTap("center.panel_limitGift.arrow_left",
          [this] { limitList_->scrollToPercentHorizontal(0, ARROW_SCROLL_SECONDS); });
    onTap("center.panel_limitGift.arrow_right",
          [this] { limitList_->scrollToPercentHorizontal(100, ARROW_SCROLL_SECONDS); });
    __addLocalTime2Login();
}

void ReuseActivityLayer::__getLocalDataOnXml() {
    defaultIndex = reuseActivityDay(stored());
    // Null when the table has no such day, which every reader of day_ has to check.
    const auto day = atPosition(getTheme_activity_localData().days, defaultIndex);
    day_ = day ? &*day : nullptr;
}

void ReuseActivityLayer::showDates() {
    const ThemeCharge::Info& info = getTheme_activity_localData().info;
    auto date = [](std::string_view time) {
        // A time written yyyy-mm-dd hh:mm:ss keeps its first ten characters and shows as
        // yyyy/mm/dd; a shorter text is kept whole.
        std::string day(time.substr(0, std::min<std::size_t>(time.size(), 10)));
        replaceAll(day, "-", "/");
        return day;
    };
    textAt("center.activity_time")->setString(date(info.start_time) + "-" + date(info.end_time));
}

// The second login row's online time goes on counting while the screen is open.
void ReuseActivityLayer::__addLocalTime2Login() {
    login_time_local = 0;
    if (stored().login.size() < 2 || !day_) return;
    // Copied, because the store's rows can be replaced while the timer below goes on running.
    const ReuseActivityRow second = stored().login[1];
    login_time_server = second.progress;
    const ThemeChargeRow* row = tableRow(day_->login, second.taskId);
    if (!row || !row->countsOnlineMinutes()) return;
    safeTimer(this, 1, [this] {
        ++login_time_local;
        // Checked again at each tick, since a push may have left fewer than two login rows.
        if (stored().login.size() < 2) return;
        // Stops the count where the task is met: with a target of 1800 and 1500 already reported,
        // login_time_local goes no higher than 300.
        login_time_local = std::min(login_time_local, stored().login[1].target - login_time_server);
    });
}

// Redraws whichever page was last chosen. With update set, guardPage no longer turns away a page
// that is already visible; before any choice there is nothing to draw.
void ReuseActivityLayer::updatePanelInfo() {
    update = true;
    switch (btnSelect) {
        case Page::Login: return loginGiftCallBack();
        case Page::Recharge: return rechargeGiftCallBack();
        case Page::Limit: return limitGiftCallBack();
        case Page::None: return;
    }
}

// True when the page is already up and no reply has asked for a redraw. The test for None must
// come first, as None would index the array at -1. The array follows the order of the Page enum,
// shifted by one.
bool ReuseActivityLayer::guardPage(Page page) const {
    const std::array pages{loginPage_.get(), rechargePage_.get(), limitPage_.get()};
    return page != Page::None && pages[static_cast<int>(page) - 1]->isVisible() && !update;
}

// Hides everything before showing the chosen page, so two pages are never visible together. Its
// two arrays must keep the order of the Page enum, because page minus one is the index; None
// leaves all pages and arrows hidden.
void ReuseActivityLayer::__initPageBtnAndPanelInfo(Page page) {
    const std::array buttons{buttonAt("center.btn_loginGift"), buttonAt("center.btn_rechargeGift"),
                             buttonAt("center.btn_limitGift")};
    const std::array pages{loginPage_.get(), rechargePage_.get(), limitPage_.get()};
    for (int tab = 0; tab < 3; ++tab) {
        buttons[tab]->setHighlighted(false);
        pages[tab]->setVisible(false);
    }
    at("center.panel_limitGift.arrow_left")->setVisible(false);
    at("center.panel_limitGift.arrow_right")->setVisible(false);
    if (page == Page::None) return;
    buttons[static_cast<int>(page) - 1]->setHighlighted(true);
    pages[static_cast<int>(page) - 1]->setVisible(true);
    if (page != Page::Limit) return;
    // A newly filled list stands at its left end, so only the arrow to the right has something to
    // point to.
    at("center.panel_limitGift.arrow_right")->setVisible(true);
    loopArrows();
}

// Each arrow sways outward and fades, once however often the page is drawn.
void ReuseActivityLayer::loopArrows() {
    // The flag is set on the first call; without it each draw of the limited page would add
    // another endless pair of actions to the arrows.
    if (std::exchange(arrowsLoop_, true)) return;
    for (const auto& [name, outward] : {std::pair{"center.panel_limitGift.arrow_left", -ARROW_TRAVEL},
                                        std::pair{"center.panel_limitGift.arrow_right", ARROW_TRAVEL}}) {
        Node* arrow = at(name);
        arrow->runAction(
            act::repeatForever(act::sequence({act::moveBy(1, {outward, 0}), act::moveBy(1, {-outward, 0})})));
        arrow->runAction(act::repeatForever(act::sequence({act::delay(2), act::fadeOut(2), act::fadeIn(2)})));
    }
}

void ReuseActivityLayer::loginGiftCallBack() {
    if (guardPage(Page::Login)) return;
    // The store may hold another day's rows since the last draw, so day_ is worked out again
    // before any table lookup.
    __getLocalDataOnXml();
    btnSelect = Page::Login;
    __initPageBtnAndPanelInfo(Page::Login);
    loginPage_->removeAllChildren();
    for (int position = 1; position <= std::ssize(stored().login); ++position) {
        const ReuseActivityRow& row = stored().login[position - 1];
        const ThemeChargeRow* table = day_ ? tableRow(day_->login, row.taskId) : nullptr;
        if (!table) continue;
        auto* item = loginPage_->add<ReuseActivityLoginItemLayer>();
        // The tag must be set before setTitleName and setUiData4server, which both read the row's
        // position from it.
        item->setTag(position);
        item->setName(fmt::format("login_{}", position));
        // Rows stand at x 14, 296, 578 and so on. The position counts skipped rows too, so a row
        // missing from the table leaves its place empty.
        item->setPosition(14 + LOGIN_ROW_STEP * (position - 1), 10);
        // Adds the time counted on screen to the stored progress. It must run before
        // setUiData4server, which hides the clock again for a taken gift.
        item->setCountdown(row.progress + login_time_local, *table);
        item->setTitleName(*table);
        item->setRewardItem(*table);
        item->setUiData4server(row);
    }
    updateRedPoint();
}

void ReuseActivityLayer::rechargeGiftCallBack() {
    if (guardPage(Page::Recharge)) return;
    __getLocalDataOnXml();
    btnSelect = Page::Recharge;
    __initPageBtnAndPanelInfo(Page::Recharge);
    rechargeList_->removeAllChildren();
    // The gift panel hangs on the page and not in the list, so clearing the list doesn't remove
    // it; the tag finds the one from the last draw.
    rechargePage_->removeChildByTag(GIFT_TAG);
    const std::vector<ReuseActivityRow>& rows = stored().recharge;
    // The first stored row is the gift pack; the tiers start from the second.
    if (!rows.empty() && day_) {
        if (const ThemeChargeRow* gift = tableRow(day_->recharge, rows.front().taskId)) {
            auto* panel = make<ReuseActivityRechLeftLayer>();
            panel->setUiDatainfo(rows.front(), *gift);
            panel->setName(GIFT_NAME);
            panel->setPosition(at("center.panel_recharge.recharge_leftItem")->getPosition());
            rechargePage_->addChild(panel, 0, GIFT_TAG);
        }
    }
    // Pointers into the store's own rows, valid here because nothing in this function replaces
    // them. Sorting them leaves the stored order alone.
    std::vector<const ReuseActivityRow*> tiers;
    for (std::size_t k = 1; k < rows.size(); ++k) tiers.push_back(&rows[k]);
    std::ranges::stable_sort(tiers, [](const ReuseActivityRow* a, const ReuseActivityRow* b) {
        const int rankA = stateRank(a->state), rankB = stateRank(b->state);
        return rankA != rankB ? rankA < rankB : a->taskId < b->taskId;
    });
    // Three tiers need 3 * 134 + 10 = 412; two would need 278 and are raised to 365, the least
    // height.
    const double height = std::max(TIER_STEP * static_cast<double>(tiers.size()) + 10, LEAST_TIER_HEIGHT);
    rechargeList_->setInnerContainerSize({TIER_WIDTH, height});
    for (double top = height; const ReuseActivityRow* tier : tiers) {
        const ThemeChargeRow* table = day_ ? tableRow(day_->recharge, tier->taskId) : nullptr;
        if (!table) continue;
        auto* row = rechargeList_->add<ReuseActivityRechRightLayer>();
        row->setName(fmt::format("tier_{}", tier->taskId));
        row->setUiDataInfo(*table, *tier);
        row->setRewardItem(*table);
        // Steps down from the top edge: at height 412 the three tiers stand at 278, 144 and 10.
        // Only drawn tiers take a step, so a skipped one leaves no gap.
        top -= TIER_STEP;
        row->setPosition(0, top);
    }
    // Must follow the loop, as it lays out the rows now in the list and replaces the provisional
    // TIER_WIDTH.
    fitTiers();
    rechargeList_->jumpToTop();
    updateRedPoint();
}

// The tiers span their list, as wide as the window lets it grow.
void ReuseActivityLayer::fitTiers() {
    // Only the width changes; the inner height set for the number of tiers is kept.
    const double width = rechargeList_->getContentSize().width;
    rechargeList_->setInnerContainerSize({width, rechargeList_->getInnerContainerSize().height});
    for (Node* row : rechargeList_->children()) layOutAtWidth(*row, width);
}

void ReuseActivityLayer::limitGiftCallBack() {
    if (guardPage(Page::Limit)) return;
    // Opening this page once ends the "new" mark for good on this device; updateRedPoint below
    // then shows the ordinary badge instead when one is due.
    if (deviceStore().getBool(FIRST_ENTER, true)) deviceStore().setBool(FIRST_ENTER, false);
    __getLocalDataOnXml();
    btnSelect = Page::Limit;
    __initPageBtnAndPanelInfo(Page::Limit);
    limitList_->removeAllChildren();
    int position = 0;
    for (const ReuseActivityRow& row : stored().purchases) {
        const ThemeChargeRow* table = day_ ? tableRow(day_->buy, row.taskId) : nullptr;
        if (!table) continue;
        auto* card = limitList_->add<ReuseActivityLimitItemLayer>();
        // Counts drawn cards only, so the cards close up where a row is missing from the table.
        card->setTag(++position);
        card->setName(fmt::format("limit_{}", position));
        card->setAnchorPoint({0.5, 0.5});
        // With the anchor in the middle, the cards' centres stand at 110.5, 341.5 and so on.
        card->setPosition(CARD_STEP * position - CARD_LEFT, CARD_Y);
        card->setUiDataInfo(*table, row);
        card->setRewardItem(*table);
    }
    // position now holds the number of cards: three make the inner width 3 * 231 + 20 = 713.
    limitList_->setInnerContainerSize({CARD_STEP * position + CARDS_EDGE, CARDS_HEIGHT});
    _restTime = day_ ? getCommonRestTime_(day_->time) : 0;
    safeTimer(limitText_.get(), 1, [this] {
        --_restTime;
        if (_restTime <= 0) limitText_->stopAllActions();
        // The count may start at or below zero, when the period is over or day_ is null, and the
        // text must not show a negative time.
        const std::int64_t rest = std::max<std::int64_t>(_restTime, 0);
        // Whole days are dropped: 90061 seconds, a day and 3661 seconds, shows as 01:01:01.
        limitText_->setString(fmt::format("Vật phẩm giờ vàng đặc biệt làm mới mỗi ngày Lần này bán  {:02}:{:02}:{:02}",
                                          rest % SECONDS_PER_DAY / 3600, rest % 3600 / 60, rest % 60));
    });
    updateRedPoint();
}

void ReuseActivityLayer::onScrollEvent(ScrollEvent event) {
    Node* left = at("center.panel_limitGift.arrow_left");
    Node* right = at("center.panel_limitGift.arrow_right");
    // At either end the arrow towards that end goes and the other comes; between the ends both
    // show. Other events leave them as they are.
    if (event == ScrollEvent::Right) right->setVisible(false), left->setVisible(true);
    if (event == ScrollEvent::Left) right->setVisible(true), left->setVisible(false);
    if (event == ScrollEvent::Scrolling) right->setVisible(true), left->setVisible(true);
}

ReuseActivityLayer::RedState ReuseActivityLayer::getRedStateData() {
    auto anyWaiting = [](const std::vector<ReuseActivityRow>& rows) {
        return std::ranges::any_of(rows, [](const ReuseActivityRow& row) { return row.state == ClaimState::Waiting; });
    };
    // This getter also writes: a rest of exactly 0, which a null day_ yields through the empty
    // period, sets the stored flag for the limited tab's badge.
    if (getCommonRestTime_(day_ ? day_->time : ThemeChargePeriod{}) == 0) deviceStore().setBool(NEW_RED_POINT, true);
    return {anyWaiting(stored().login), anyWaiting(stored().recharge)};
}

void ReuseActivityLayer::updateRedPoint() {
    // Has to come before the limited tab is handled, because it may set the NEW_RED_POINT flag
    // read there.
    const RedState red = getRedStateData();
    setBadge(*buttonAt("center.btn_loginGift"), red.login);
    setBadge(*buttonAt("center.btn_rechargeGift"), red.recharge);
    Button* limit = buttonAt("center.btn_limitGift");
    const bool first = deviceStore().getBool(FIRST_ENTER, true);
    // The "new" mark and the badge never show together: until the page's first opening only the
    // mark is shown.
    setBadge(*limit, !first && deviceStore().getBool(NEW_RED_POINT, false));
    limit->at("new")->setVisible(first);
}

bool routes::festival::openReuseActivity() {
    openScreen<ReuseActivityLayer>();
    return true;
}

void routes::festival::updatePanelInfo() {
    if (auto* screen = getDialog<ReuseActivityLayer>()) screen->updatePanelInfo();
}
