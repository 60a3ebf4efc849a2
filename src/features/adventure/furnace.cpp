/*
 * Runs the furnace event: the player burns bag items for points until the furnace is full, then
 * finishes the event. The main panel opens a bag screen, a chosen fuel opens the amount dialog,
 * and that dialog sends the request. The main panel and the bag screen keep their own copies of
 * the points, so the reply passes the same added value to the store and to whichever of the two is
 * open. Two bodies that need a class declared further down are defined after the three classes.
 */
#include <cmath>

#include "base/number.h"
#include "features/adventure/event_panel.h"
#include "features/adventure/step_panels.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "tables/adventure.h"
#include "tables/items.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/treasure_preview.h"

namespace {

constexpr int BAG_COLUMNS = 4, LEAST_CELLS = 16;
constexpr double CELL_WIDTH = 94, CELL_HEIGHT = 90, BAG_WIDTH = 380;
constexpr double FIRE_UNDER_BAR = 65;  // from the bar's middle: between it and the bag, clear of both

// The bar takes a percentage: 30 of 120 fills it to 25, and the text reads 30/120.
void showProgress(Widget& panel, std::int64_t current, std::int64_t full) {
    panel.at<LoadingBar>("center.bar")->setPercent(safeDivide(static_cast<double>(current), full) * 100);
    panel.textAt("center.progress")->setString(std::to_string(current) + "/" + std::to_string(full));
}

class QiYu_RongLianLuMain : public EventPanel {
public:
    // The event's first number is the goal and its second the points already in, capped at the
    // goal. The closing refreshPanel(0) adds nothing and only sets the buttons and the bar.
    explicit QiYu_RongLianLuMain(const EventOpening& opening)
        : EventPanel(common::res::ronglianlu_layer, "ronglianlu_layer", opening),
          full_(number(1)),
          current_(std::min(number(2), full_)) {
        onTap("center.check", [] { preview(); });
        onTap("center.ronglian", [this] { openBag(); });
        onTap("center.make", [this] { finish(); });
        onRule("center.ruleBtn", "qiyu_ronglian");
        GameEffect::SetEffect("qiyu_rongludaiji", at("center"));
        refreshPanel(0);
    }

    std::pair<int, int> getMapAndNode() const { return {mapId_, nodeId_}; }

    // One of the two buttons shows at a time: smelting below the goal, finishing at it. The cap
    // keeps the surplus of the last items out of the total: 95 of 100 plus 10 becomes 100.
    void refreshPanel(std::int64_t added) {
        current_ = std::min(current_ + added, full_);
        at("center.ronglian")->setVisible(current_ < full_);
        at("center.make")->setVisible(current_ >= full_);
        showProgress(*this, current_, full_);
    }

    // Leaving asks first only when there are points in the furnace and the notice flag is on; the
    // question warns that the points are reset at 24:00.
    void close() override {
        if (current_ <= 0 || !qxdata::QiYu().getRongLianNotice()) return EventPanel::close();
        helper::Dialog::ShowDoubleCheck(
            "Điểm nung sẽ cài lại vào 24:00, xác nhận thoát?", ifOpen([this] { EventPanel::close(); }),
            [] { qxdata::QiYu().setRongLianNotice(true); },
            [] { qxdata::QiYu().setRongLianNotice(!qxdata::QiYu().getRongLianNotice()); });
    }

private:
    // Needs both the event's award entry and its card bag; if either is missing, the tap does
    // nothing.
    static void preview() {
        const auto bag = get_ronglian_award(qxdata::QiYu().getCurEventId().value_or(0));
        const auto rows = bag ? tables::_cardbag(*bag) : nullptr;
        if (rows) openScreen<TreasurePreview>(*rows);
    }

    void openBag();

    // Declared before current_, since members are initialised in this order and current_ is capped
    // by full_.
    std::int64_t full_ = 0;
    std::int64_t current_ = 0;
};

class QiYu_RongLianLuSelect : public ZEKDialogBase {
public:
    QiYu_RongLianLuSelect() : ZEKDialogBase("ui_main/QiYu/RongLianLuSelect", {.order = HIGHER_THAN_BACK_LAYER_ORDER}) {
        cell_ = at("m_PlItem")->add<PackageItem>();
        cell_->ShowPressTip();
        slider_->onChanged([this] { recount(); });
        onTap("m_BtnMin", [this] { slide(0); });
        onTap("m_BtnMax", [this] { slide(100); });
        closeOnTap("m_BtnClose");
        onTap("m_BtnUse", [this] { smelt(); });
    }

    // most_ has to be known before recount() runs at the end. The slider starts at its full
    // length, so the dialog first proposes the largest useful amount.
    void UpdateRongLian(int type, int id, int valueOfOne, std::int64_t lacking) {
        item_ = {type, id, 0};
        valueOfOne_ = valueOfOne;
        most_ = mostToSmelt(lacking, valueOfOne, getPropNumber(type, id));
        show();
        slider_->setPercent(100);
        cell_->SetItemData(type, id, most_);
        recount();
    }

private:
    // Calls recount() itself, so the texts follow a button press without relying on the slider's
    // change callback.
    void slide(double percent) {
        slider_->setPercent(percent);
        recount();
    }

    void recount() {
        const double fraction = slider_->getPercent() / 100;
        // Rounded down, but at least 1: with most_ at 7, half the slider gives 3, and a tenth
        // gives 0.7, which ends as 1.
        count_ = floorToInteger(static_cast<double>(most_) * fraction);
        if (count_ < 1 || fraction == 0) count_ = 1;
        textAt("rongliannumTxt")->setString(std::to_string(count_));
        textAt("getvalue")->setString(std::to_string(valueOfOne_ * count_));
    }

    void smelt();

    ItemTriple item_;
    int valueOfOne_ = 0;
    std::int64_t most_ = 0;
    std::int64_t count_ = 1;
    PackageItem* cell_ = nullptr;
    Weak<Slider> slider_ = widget("m_SrSaleNum");
};

class QiYu_RongLianLuSub : public Screen {
public:
    QiYu_RongLianLuSub(std::int64_t current, std::int64_t full)
        : Screen("ui_main/QiYu/RongLianLuSub", {.name = "RongLianLuSub", .order = BACK_LAYER_ORDER}),
          current_(current),
          full_(full) {
        closeOnTap("center.closeBtn");
        fillGrid();
        GameEffect::SetEffect("qiyu_rongludaiji", at("center"), 1, fireAt());
        showProgress(*this, current_, full_);
    }

    // A full furnace closes the bag screen and skips the redraw. Otherwise the grid is rebuilt
    // from the bag, so the caller must have taken the burnt items off first.
    void refreshPanel(std::int64_t added) {
        current_ += added;
        if (current_ >= full_) return close();
        showProgress(*this, current_, full_);
        fillGrid();
        GameEffect::SetEffect("qiyu_ronglu", at("center"), 1, fireAt());
    }

private:
    Vec2 fireAt() const { return at("center.bar")->getBoundingBox().center() - Vec2{0, FIRE_UNDER_BAR}; }

    void fillGrid() {
        Widget* bag = at<Widget>("center.bagscroll.bagPanel");
        bag->removeAllChildren();
        int cells = 0;
        for (const AdventureFurnaceItem& fuel : get_ronglian_item()) {
            const std::int64_t owned = getPropNumber(fuel.item_type, fuel.item_id);
            if (owned <= 0) continue;
            Widget* spot = addCell(*bag, cells++);
            spot->setName("fuel_" + std::to_string(fuel.item_id));
            showItemIcon(spot, {fuel.item_type, fuel.item_id, owned})->setClickFunc([this, fuel] { choose(fuel); });
        }
        // Rounds up to whole rows, with at least 16 cells: 3 fuels give 4 rows, and 18 fuels give
        // 20 cells in 5 rows, the last two blank.
        const int rows = std::max(LEAST_CELLS, (cells + BAG_COLUMNS - 1) / BAG_COLUMNS * BAG_COLUMNS) / BAG_COLUMNS;
        for (int empty = cells; empty < rows * BAG_COLUMNS; ++empty) {
            auto* picture = addCell(*bag, empty)->add<ImageView>("ui_main/common_btn/weiyongyoudaoju.png");
            picture->setAnchorPoint(0, 0);
            picture->setContentSize(84, 84);
        }
        placeCells(*bag, rows);
    }

    static Widget* addCell(Widget& bag, int index) {
        auto* spot = bag.add<Widget>();
        spot->setContentSize(84, 84);
        // The tag is the index plus one; placeCells() reads the cell's place back from it.
        spot->setTag(index + 1);
        return spot;
    }

    void placeCells(Widget& bag, int rows) {
        const double height = rows * CELL_HEIGHT;
        at<ScrollView>("center.bagscroll")->setInnerContainerSize({BAG_WIDTH, height});
        bag.setContentSize(BAG_WIDTH, height);
        for (Node* cell : bag.getChildren()) {
            // Heights count up from the bottom, so rows are measured down from the container's
            // top. With 4 rows the height is 360, and index 5 falls in column 1, row 1, at x 97, y
            // 183.
            const int index = cell->getTag() - 1;
            cell->setPosition(3 + CELL_WIDTH * (index % BAG_COLUMNS),
                              height - CELL_HEIGHT * (index / BAG_COLUMNS + 1) + 3);
        }
        at<ScrollView>("center.bagscroll")->jumpToTop();
    }

    // Passes on what the furnace still lacks, which limits the amount that the dialog offers.
    void choose(const AdventureFurnaceItem& fuel) {
        make<QiYu_RongLianLuSelect>()->UpdateRongLian(fuel.item_type, fuel.item_id, fuel.ronglian_value,
                                                      full_ - current_);
    }

    std::int64_t current_ = 0;
    std::int64_t full_ = 0;
};

void QiYu_RongLianLuMain::openBag() { openScreen<QiYu_RongLianLuSub>(current_, full_); }

// The node comes from the furnace panel, so without that panel nothing is sent. The ids are copied
// for the reply, which may find the panel gone.
void QiYu_RongLianLuSelect::smelt() {
    auto* furnace = getDialog<QiYu_RongLianLuMain>("ronglianlu_layer");
    if (!furnace) return;
    const auto [mapId, nodeId] = furnace->getMapAndNode();
    // The value that this smelting adds goes with its own request: the node grows by it whether or not the furnace is
    // still open, and another smelting asked before this one's answer adds its own.
    const std::int64_t added = valueOfOne_ * count_;
    sendMessage(AdventureSmelt{mapId, nodeId, {item_.type, item_.id, count_}},
                [self = weak(this), mapId, nodeId, added](const AdventureSmelt::Reply& reply) {
                    // The items come off the bag first, because the bag screen's refreshPanel()
                    // counts them again.
                    for (const ItemTriple& item : reply.consumed) addPropNumber(item.type, item.id, -item.amount);
                    qxdata::QiYu().refreshRongLianState(mapId, nodeId, added);
                    auto* main = getDialog<QiYu_RongLianLuMain>("ronglianlu_layer");
                    if (auto* bag = getDialog<QiYu_RongLianLuSub>("RongLianLuSub")) bag->refreshPanel(added);
                    if (main) main->refreshPanel(added);
                    // self is weak: the dialog may have been closed while the request was under
                    // way.
                    if (self) self->close();
                },
                {.ownAnswer = true});
}

}  // namespace

std::int64_t mostToSmelt(std::int64_t lacking, int valueOfOne, std::int64_t owned) {
    // Lacking 25 at 10 apiece: with 2 owned, both are used; with 5 owned, 3 suffice, since 34 / 10
    // is 3. A value of zero or less skips the division and gives all that are owned.
    if (valueOfOne <= 0 || lacking / valueOfOne >= owned) return owned;
    return (lacking + valueOfOne - 1) / valueOfOne;
}

void addFurnacePanels(std::map<int, PanelOpener>& openers) {
    openers[static_cast<int>(AdventureEventKind::Furnace)] = openPanel<QiYu_RongLianLuMain>;
}
