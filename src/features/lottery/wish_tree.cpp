#include <algorithm>
#include <cmath>

#include "base/server_time.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sprite.h"
#include "features/lottery/wishing_layer.h"
#include "features/lottery/wishing_popups.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/events/lotteries.h"
#include "player/game_item.h"
#include "protocol/wishing.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"

// The wish panel's slots: a wish costs charms, runs for its time, and then waits to be collected.
namespace {

constexpr int CHARM_TYPE = 32, CHARM_ID = 8074;
constexpr double SLOT_WIDTH = 100;
constexpr int WISH_TIMER_TAG = 31;
constexpr double NEW_MARK_SCALE = 0.6;  // as the other word marks on buttons
// The tree's disc stands in the middle of its wider button: its badge sits on the disc's upper right.
constexpr Vec2 TREE_BADGE{102, 78};

Widget* slotView(const Widget& screen, int slot) { return screen.at("wish_panel.slots.slot_" + std::to_string(slot)); }

bool treeMarkUnseen() { return deviceStore().getInteger("xuyuannew") == 0; }

// An ended wish or a claimable score box.
bool wishNews() {
    return qxdata::WishingCelebration().getXuYuanTreeState() || qxdata::WishingCelebration().getScoreBoxState();
}

std::int64_t wishEnd(int slot) {
    const auto wish = qxdata::WishingCelebration().getTargetTask(WishingTaskType::Wish, slot);
    return wish ? wish->target : 0;
}

// Hours within the day, minutes and seconds; a wish of a day or more shows no days.
std::string wishTime(std::int64_t left) {
    return formatText("%02d:%02d:%02d", (left % 86400) / 3600, (left % 3600) / 60, left % 60);
}

// The slots stand in one row across their strip, as far apart as the strip allows up to `WIDEST_GAP`, with at least
// a gap's room at each end; on a wide window the row keeps together in the strip's middle.
void spreadWishSlots(Widget& slots) {
    constexpr double WIDEST_GAP = 40;
    const std::vector<Node*> views = slots.children();
    const auto count = static_cast<double>(views.size());
    const double free = std::max(0.0, slots.getContentSize().width - count * SLOT_WIDTH);
    const double gap = std::min(WIDEST_GAP, free / (count + 1));
    double along = (free - (count - 1) * gap) / 2;
    for (Node* view : views) {
        view->setPosition({along, 0});
        along += SLOT_WIDTH + gap;
    }
}

}  // namespace

void WishingCelebrationLayer::initXuYuanTree() {
    textAt("wish_panel.txt_charm")->setString(getPropNumber(CHARM_TYPE, CHARM_ID));
    setScore(qxdata::WishingCelebration().getTotalScore());
    Widget* slots = at("wish_panel.slots");
    const auto& rows = get_xuyuanqingdian_xuyuanshu();
    for (int slot = 1; slot <= std::min<int>(7, std::ssize(rows)); ++slot) {
        const WishingTree& row = rows[slot - 1];
        auto* view = slots->add<View>("ui_main/WishingCelebration/WishSlot");
        view->setName("slot_" + std::to_string(slot));
        GameEffect::SetEffect("effect_xuyuanshu_1", view->at("btn_collect"));
        HeadIcon* icon = showItemIcon(view->at("reward"), row.reward);
        icon->setCardIconColorByQuality();
        view->imageAt("free.charm")->setImage(GetPropIcon(CHARM_TYPE, CHARM_ID));
        view->textAt("free.cost")->setString(row.source_amount);
        view->onTap("free.btn_wish", [this, slot] { makeWish(slot); });
        view->onTap("btn_collect", [this, slot] { collectWish(slot); });
        showWishSlot(slot);
    }
    spreadWishSlots(*slots);
    director::onVisibleSizeChanged(this, [this] { spreadWishSlots(*at("wish_panel.slots")); });
}

void WishingCelebrationLayer::showWishSlot(int slot) {
    Widget* view = slotView(*this, slot);
    const std::int64_t end = wishEnd(slot), now = getServerTime();
    view->at("free")->setVisible(end == 0);
    view->at("progress")->setVisible(end > now);
    view->at("btn_collect")->setVisible(end > 0 && end <= now);
    if (end > now) wishCountDown(slot, end - now, true);
}

// A second off at once and then every second; at 0 the wish waits to be collected and the tree is marked.
void WishingCelebrationLayer::wishCountDown(int slot, std::int64_t left, bool fromPanel) {
    Widget* view = slotView(*this, slot);
    Widget* progress = view->at("progress");
    auto rest = std::make_shared<std::int64_t>(left);
    safeTimer(
        progress, 1,
        [this, view, progress, rest, fromPanel] {
            --*rest;
            if (*rest <= 0) {
                progress->stopActionByTag(WISH_TIMER_TAG);
                progress->setVisible(false);
                view->at("btn_collect")->setVisible(true);
                if (!fromPanel || !treeMarkUnseen()) {
                    GameEffect::ShowCircle(btn_tree, true, TREE_BADGE);
                } else if (showTreeNewMark()) {
                    return;
                }
            }
            view->textAt("progress.time")->setString(wishTime(std::max<std::int64_t>(*rest, 0)));
        },
        WISH_TIMER_TAG);
}

void WishingCelebrationLayer::makeWish(int slot) {
    const auto row = get_target_xuyuanshu(slot);
    if (!row) return;
    if (getPropNumber(CHARM_TYPE, CHARM_ID) < row->source_amount) {
        return helper::CommonTip::show("Không đủ Phù Ước Nguyện");
    }
    auto* sure = openScreen<WishingSureLayer>();
    sure->setTipString(GetPropName(row->reward.type, row->reward.id), row->reward.amount,
                       static_cast<int>(std::ceil(row->get_time / 60.0)));
    sure->setSureCallback([self = weak(this), slot, cost = row->source_amount, time = row->get_time] {
        sendMessage(XyqdXuyuan{slot},
                    [self, slot, cost, time] {
                        addPropNumber(CHARM_TYPE, CHARM_ID, -cost);
                        if (!self) return;
                        Widget* view = slotView(*self, slot);
                        view->at("free")->setVisible(false);
                        view->at("progress")->setVisible(true);
                        self->wishCountDown(slot, time, false);
                        self->textAt("wish_panel.txt_charm")->setString(getPropNumber(CHARM_TYPE, CHARM_ID));
                        if (qxdata::WishingCelebration().getScoreBoxState())
                            GameEffect::ShowCircle(self->at("wish_panel.btn_box"), true);
                    },
                    {.ownAnswer = true});
    });
}

void WishingCelebrationLayer::collectWish(int slot) {
    sendMessage(GetXyqdReward{WishingTaskType::Wish, slot}, [self = weak(this), slot] {
        if (!self) return;
        Widget* view = slotView(*self, slot);
        view->at("btn_collect")->setVisible(false);
        view->at("progress")->setVisible(false);
        view->at("free")->setVisible(true);
        self->refreshTreeRedPoint();
    });
}

// A new mark that is there already is only shown again; then true.
bool WishingCelebrationLayer::showTreeNewMark() {
    if (Node* mark = btn_tree->getChildByName(TREE_NEW_MARK)) {
        mark->setVisible(true);
        return true;
    }
    auto* mark = make<Sprite>("ui_main/common_item/new_word.png");
    mark->setName(TREE_NEW_MARK);
    mark->setScale(NEW_MARK_SCALE);
    mark->setPosition({btn_tree->getContentSize().width - 20, btn_tree->getContentSize().height - 10});
    btn_tree->addChild(mark, 10);
    return false;
}

void WishingCelebrationLayer::removeTreeMarks() {
    GameEffect::ShowCircle(btn_tree, false);
    btn_tree->removeChildByName(TREE_NEW_MARK);
}

void WishingCelebrationLayer::refreshTreeRedPoint() {
    if (wishNews()) return GameEffect::ShowCircle(btn_tree, true, TREE_BADGE);
    removeTreeMarks();
}

// When the score boxes' popup closes: its button's dot, the tree's mark, and the charms that a box may have brought.
void WishingCelebrationLayer::refreshBoxRed() {
    GameEffect::ShowCircle(at("wish_panel.btn_box"), qxdata::WishingCelebration().getScoreBoxState());
    if (!wishNews()) {
        removeTreeMarks();
    } else if (!treeMarkUnseen()) {
        GameEffect::ShowCircle(btn_tree, true);
    } else if (showTreeNewMark()) {
        return;
    }
    textAt("wish_panel.txt_charm")->setString(getPropNumber(CHARM_TYPE, CHARM_ID));
}

// At opening an unseen tree always has its new mark; a seen one its dot while something waits there.
void WishingCelebrationLayer::showWishMarks() {
    if (treeMarkUnseen()) {
        showTreeNewMark();
    } else if (wishNews()) {
        GameEffect::ShowCircle(btn_tree, true);
    }
    GameEffect::ShowCircle(at("wish_panel.btn_box"), qxdata::WishingCelebration().getScoreBoxState());
}
