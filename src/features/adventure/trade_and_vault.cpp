/*
 * Runs the trading post and the treasure vault, two events that can take several finish requests.
 * The post lists the node's trades; a reply flags the trade, takes its costs off the bag and
 * redraws the list. The vault first shows its rewards, then shuffles the closed boxes and lets the
 * player open them, the first one free; its replies arrive through refreshVault(). Both panels
 * stay open between requests, and addStepByStepPanels() registers them along with the furnace.
 */
#include <deque>

#include "base/item_type.h"
#include "base/number.h"
#include "features/adventure/event_panel.h"
#include "features/adventure/step_panels.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "tables/adventure.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/text_gap.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int MOST_COSTS = 4, MOST_GOODS = 3, BOXES = 3;
constexpr Color ENOUGH = Color::rgb(0x3af558), SHORT = Color::rgb(0xff1b1b);

// The trade's flag on its node, and its costs off the bag; then the post, when open, shows it made.
void tradeMade(const AdventureFinish& request, const ItemTriples& costs) {
    const auto node = qxdata::QiYu().getNodeInfo(request.mapId, request.nodeId);
    // Choices count from 0 and flags from 1, so choice 2 sets flag 3. A node that no longer holds
    // an exchange gets no flag.
    if (node && node->event.type == static_cast<int>(AdventureEventKind::Exchange) && !request.choices.empty())
        qxdata::QiYu().setSingleEventState(request.mapId, request.nodeId, request.choices.front() + 1, 1);
    for (const ItemTriple& cost : costs) addPropNumber(cost.type, cost.id, -cost.amount);
    // Comes last, because the redraw counts the bag again.
    refreshTradingPost();
}

struct TradeRow {
    int position = 0;  // from 1, among the text parameters
    bool traded = false;
    Record<AdventureTrade> pool;
};

class QiYu_JiaoYiSuo : public EventPanel {
public:
    explicit QiYu_JiaoYiSuo(const EventOpening& opening)
        : EventPanel(common::res::jiaoyisuo_layer, "jiaoyisuo_layer", opening) {
        initList();
    }

    // Serves both the opening and the refresh after a trade: the rows are built anew, so their
    // order, amounts and buttons follow the present state.
    void initList() {
        list_->setItems(rows(), [this](Widget& row, const TradeRow& trade) { fillRow(row, trade); });
    }

private:
    std::vector<TradeRow> rows() const {
        std::vector<TradeRow> rows;
        const auto found = node();
        for (int position = 1; found && position <= std::ssize(found->event.texts); ++position) {
            // A text parameter holds the id of a trade; one that can't be read as a number is
            // looked up as 0.
            const auto pool = parseInteger(text(position)).value_or(0);
            rows.push_back({position, number(position) == 1, get_jiaoyi_pool(static_cast<int>(pool))});
        }
        // Trades still to be made go first, and both groups keep their order: with trade 1 made,
        // the list reads 2, 3, 1. A row carries its position along, so its request still names the
        // right trade.
        std::ranges::stable_partition(rows, [](const TradeRow& row) { return !row.traded; });
        return rows;
    }

    void fillRow(Widget& row, const TradeRow& trade) {
        row.setName("trade_" + std::to_string(trade.position));
        const ItemTriples costs = trade.pool ? trade.pool->costs : ItemTriples{};
        const ItemTriples goods = trade.pool ? trade.pool->goods : ItemTriples{};
        // One cost that the bag can't cover is enough to turn this false for the whole row.
        bool affordable = true;
        for (int slot = 1; slot <= MOST_COSTS; ++slot) {
            const auto cost = atPosition(costs, slot);
            Widget* column = row.at("cost_" + std::to_string(slot));
            column->setVisible(static_cast<bool>(cost));
            if (!cost) continue;
            // The icon is given amount 0; the numbers go in the text below, owned before needed,
            // as in 2.5w/10000 for 25300 gold.
            showItemIcon(column->at("icon"), {cost->type, cost->id, 0});
            const std::int64_t owned = getPropNumber(*cost);
            affordable = affordable && owned >= cost->amount;
            Text* amount = column->textAt("owned");
            amount->setString(ownedAmountText(*cost, owned) + "/" + std::to_string(cost->amount));
            amount->setTextColor(owned >= cost->amount ? ENOUGH : SHORT);
        }
        for (int slot = 1; slot <= MOST_GOODS; ++slot) {
            const auto good = atPosition(goods, slot);
            row.at("good_" + std::to_string(slot))->setVisible(static_cast<bool>(good));
            if (good) showItemIcon(row.at("good_" + std::to_string(slot)), *good);
        }
        Button* button = row.buttonAt("trade");
        button->setEnabled(!trade.traded);
        helper::GrayManager::setGray(button, trade.traded);
        // affordable is fixed when the row is drawn; the redraw after a trade works it out again
        // from the bag.
        row.onTap("trade", [this, trade, affordable] { requestTrade(trade, affordable); });
    }

    // Each answer settles the trade of its own request, so two trades asked before the first answer each take
    // their own costs, whether or not the post is still open.
    void requestTrade(const TradeRow& trade, bool affordable) {
        if (!affordable) return GameNotice::ShowTextNotice("Không đủ nguyên liệu");
        const ItemTriples costs = trade.pool ? trade.pool->costs : ItemTriples{};
        // Trade 1 is sent as choice 0. The callback holds its own copy of the costs and nothing of
        // the panel.
        sendMessage(
            AdventureFinish{mapId_, nodeId_, {trade.position - 1}},
            [costs](const AdventureFinish::Reply&, const AdventureFinish& request) { tradeMade(request, costs); });
    }

    Weak<ListView> list_ = widget("center.jiaoyiList");
};

// Box positions by column, from 1; each box ends its shuffle in the column of its number.
constexpr double COLUMNS_X[] = {109, 298, 483};
constexpr double BOX_Y = 105;
// One row for each box and one column number for each move: box 1 goes to columns 2, 3, 2 and back
// to 1.
constexpr int SHUFFLES[BOXES][4] = {{2, 3, 2, 1}, {3, 2, 1, 2}, {2, 1, 2, 3}};
constexpr const char* COST_LEAD = "Được chọn 1 rương để mở (lần này cần";

class QiYu_MiBaoKu : public EventPanel {
public:
    explicit QiYu_MiBaoKu(const EventOpening& opening)
        : EventPanel(common::res::mibaoku_layer, "mibaoku_layer", opening), boxFlags_(opening.notice.numbers) {
        // A notice with fewer numbers is filled up with zeros, so that each of the three boxes has
        // a flag to index.
        boxFlags_.resize(BOXES);
        onTap("center.start", [this] { shuffle(); });
        at("center.free")->setVisible(false);
        at("center.megnban")->setVisible(false);
        at("center.mengban1")->setVisible(false);
        // With nothing opened yet, all the boxes lie open to show their rewards until the start
        // button shuffles them. Later only the boxes already opened do so, and the rest can be
        // tapped at once.
        const bool fresh = opened() == 0;
        for (int box = 1; box <= BOXES; ++box) {
            Widget* image = boxAt(box);
            image->setTag(box);
            image->at("yinying")->setLocalZOrder(-1);
            image->setCallback([this, box] { tapBox(box); }, feedback::effectOnly);
            showBox(box, fresh || boxFlags_[box - 1] == 1, rewardOfBox(box));
        }
        updateNotices();
    }

    // The answers come in the order of the taps: each opens the oldest box still waiting.
    void refresBox(const AdventureFinish::Reply& reply) {
        if (tapped_.empty() || reply.rewards.empty()) return;
        const int box = tapped_.front();
        tapped_.pop_front();
        // Shows the reward from the reply, not the one that rewardOfBox() gives for this box.
        showBox(box, true, reply.rewards.front());
        boxFlags_[box - 1] = 1;
        updateNotices();
    }

private:
    Widget* boxAt(int box) const { return at<Widget>("center.boxPanel.box_" + std::to_string(box)); }

    int opened() const { return static_cast<int>(std::ranges::count(boxFlags_, 1)); }

    // An unknown or empty group gives a blank item, whose type 0 makes showBox() leave out the
    // icon.
    ItemTriple rewardOfBox(int box) const {
        const auto group = get_baseaward(text(box));
        return group && !group->rewards.empty() ? group->rewards.front() : ItemTriple{};
    }

    // Open: the reward on the open chest, and no taps; closed: the closed chest, which takes taps.
    void showBox(int box, bool open, const ItemTriple& reward) {
        Widget* image = boxAt(box);
        static_cast<ImageView*>(image)->setImage(open ? "ui_main/QiYu/boxOpen.png" : "ui_main/QiYu/boxClose.png");
        image->at("reward")->setVisible(open);
        if (open && reward.type != 0) showItemIcon(image->at("reward"), reward);
        image->setTouchEnabled(!open);
    }

    // Zero means that nothing is to be paid: before the first box, after the last, or when the
    // event has no vault entry. One opened box gives box_2_cash, and two give box_3_cash.
    std::int64_t nextCost() const {
        const auto vault = get_mibaoku(qxdata::QiYu().getCurEventId().value_or(0));
        if (!vault || opened() == 0 || opened() == BOXES) return 0;
        return opened() == 1 ? vault->box_2_cash : vault->box_3_cash;
    }

    void updateNotices() {
        const int count = opened();
        at("center.one")->setVisible(count == 1 || count == 2);
        // The run of spaces leaves a gap in the sentence, into which placeInGap() sets the kc
        // node. Both lines use COST_LEAD, so a changed wording moves the gap and the node
        // together.
        textAt("center.one.txt")->setString(std::string(COST_LEAD) + "        " + std::to_string(nextCost()) + ")");
        placeInGap(*textAt("center.one.txt"), *at("center.one.kc"), COST_LEAD);
        at("center.three")->setVisible(count == BOXES);
        // shuffled_ keeps the start button hidden after the shuffle has begun, while the count of
        // opened boxes is still 0.
        at("center.start")->setVisible(count == 0 && !shuffled_);
        if (count != 0) at("center.free")->setVisible(false);
    }

    void shuffle() {
        // Taps on the button go off first, so that a second one can't start another shuffle over
        // the first.
        buttonAt("center.start")->setTouchEnabled(false);
        at("center.megnban")->setVisible(true);
        shuffled_ = true;
        for (int box = 1; box <= BOXES; ++box) {
            showBox(box, false, {});
            // Has to follow showBox(), which turns taps on for a closed box; a box must not be
            // tapped while it moves.
            boxAt(box)->setTouchEnabled(false);
            std::vector<Action> moves;
            for (const int column : SHUFFLES[box - 1])
                moves.push_back(act::moveTo(0.2, {COLUMNS_X[column - 1], BOX_Y}));
            // Four moves of 0.2 seconds, run three times, and a rest of 0.3 make 2.7 seconds
            // before endShuffle().
            boxAt(box)->runAction(act::sequence({act::easeSineInOut(act::repeat(act::sequence(moves), 3)),
                                                 act::delay(0.3), act::call([this, box] { endShuffle(box); })}));
        }
    }

    // Runs once for each box; repeating the settings they share changes nothing. The free notice
    // shows when the next box costs nothing.
    void endShuffle(int box) {
        boxAt(box)->setTouchEnabled(true);
        at("center.free")->setVisible(nextCost() == 0);
        at("center.start")->setVisible(false);
        at("center.megnban")->setVisible(false);
    }

    void tapBox(int box) {
        // The mask shows for one second after a tap, whether the box is asked for at once or the
        // dialog comes first.
        Widget* mask = at<Widget>("center.mengban1");
        mask->setVisible(true);
        mask->runAction(act::sequence({act::delay(1), act::hide()}));
        const std::int64_t cost = nextCost();
        // self is weak, because the dialog may be answered after the panel has gone.
        const auto open = [self = weak(this), box] {
            if (self) self->ask(box);
        };
        // A free box is asked for without a question, and so is a paid one while the notice flag
        // is off.
        if (cost == 0 || !qxdata::QiYu().getMiBaoKuNotice()) return open();
        helper::Dialog::ShowDoubleCheck(
            "Xác nhận tiêu" + std::to_string(cost) + "KC mở rương?", open,
            [] { qxdata::QiYu().setMiBaoKuNotice(true); },
            [] { qxdata::QiYu().setMiBaoKuNotice(!qxdata::QiYu().getMiBaoKuNotice()); });
    }

    // A box asked for takes no more taps until its answer; a refused one takes them again.
    void ask(int box) {
        boxAt(box)->setTouchEnabled(false);
        tapped_.push_back(box);
        // A refusal is matched to the front of the queue just as a reply is; removing that entry
        // keeps the queue in step with the answers still to come.
        const auto refused = [self = weak(this)] {
            if (!self || self->tapped_.empty()) return;
            self->boxAt(self->tapped_.front())->setTouchEnabled(true);
            self->tapped_.pop_front();
        };
        sendMessage(AdventureFinish{mapId_, nodeId_}, {.onError = refused, .time = 3});
    }

    std::vector<std::int64_t> boxFlags_;  // by box tapped, apart from the store's, which go by reward
    std::deque<int> tapped_;              // asked for, in the order of asking, until answered
    bool shuffled_ = false;
};

}  // namespace

std::string ownedAmountText(const ItemTriple& cost, std::int64_t owned) {
    constexpr std::int64_t TEN_THOUSAND = 10000;
    // Gold of 25999 gives 2 and then 25 % 10, so 2.5w. Gold of 9999 and amounts of other items are
    // written in full.
    if (cost.type != ITEM_GOLD || owned < TEN_THOUSAND) return std::to_string(owned);
    return std::to_string(owned / TEN_THOUSAND) + "." + std::to_string(owned / 1000 % 10) + "w";
}

void refreshTradingPost() {
    // With the post closed there is nothing to redraw; its rows are built from the current state
    // at the next opening.
    if (auto* post = getDialog<QiYu_JiaoYiSuo>()) post->initList();
}

void refreshVault(const AdventureFinish::Reply& reply) {
    if (auto* vault = getDialog<QiYu_MiBaoKu>()) vault->refresBox(reply);
}

// The furnace's panel class is local to its own source file, so it is registered through
// addFurnacePanels().
void addStepByStepPanels(std::map<int, PanelOpener>& openers) {
    openers[static_cast<int>(AdventureEventKind::Exchange)] = openPanel<QiYu_JiaoYiSuo>;
    openers[static_cast<int>(AdventureEventKind::Vault)] = openPanel<QiYu_MiBaoKu>;
    addFurnacePanels(openers);
}
