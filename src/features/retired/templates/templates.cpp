/*
 * Fills in starter versions of a screen, three kinds of item list, a tab page and a frame-based
 * screen. Each list creates its grid in its constructor and then takes rows through its update
 * method, which hands them to the cells. The plain cell rebuilds its icon on each update, while
 * the other builds its view once and refills it. Lists cut their rows to a valid count before
 * passing them on.
 */
#include "features/retired/templates/templates.h"

#include <algorithm>

#include "engine/layout/layout_loader.h"
#include "engine/widgets/scroll_view.h"
#include "player/game_item.h"
#include "tables/activity/catalogue.h"
#include "tables/items.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double REVEAL_SECONDS = 0.11, TOP_OFFSET = 10;
constexpr int LIST_COLUMNS = 5, LIST_PRO_COLUMNS = 4;

// One row in a cell: the item's icon, as large as the cell is wide.
void showRow(Widget& cell, const ItemTriple& row, Size size) {
    // Cells are filled again with other rows, so the old icon goes first or icons would pile up.
    cell.removeAllChildren();
    auto* spot = cell.add<Panel>();
    spot->setContentSize({size.width, size.width});
    // The square sits at the top of the cell: in a cell of 78 by 113 it starts at 35, which leaves
    // that strip free below.
    spot->setPosition(0, size.height - size.width);
    showItemIcon(spot, row);
}

}  // namespace

ZEKTpClassBase::ZEKTpClassBase()
    : ZEKDialogBase("ui_main/ZEKTpClassBase/ZEKTpClassBase", {.name = "ZEKTpClassBase_Layer"}) {
    OnComponentCompelete();
}

ZEKTpListItem::ZEKTpListItem() { setContentSize(SIZE); }

void ZEKTpListItem::UpdateItem(const Row& row) { showRow(*this, row, SIZE); }

ZEKTpList::ZEKTpList(Node* panel)
    : list_(addGridList<ZEKTpListItem>(
          panel, {.cell = ZEKTpListItem::SIZE, .lanes = LIST_COLUMNS, .offset = {0, TOP_OFFSET}})) {
    OnComponentCompelete();
}

void ZEKTpList::UpdateZEKTpList(const ItemTriples& rows) { list_->UpdateList(rows); }

void ZEKTpListProItem::InitAsynchroView() {
    Panel* view = readLayoutFile("ui_main/ZEKTpListProItem/ZEKTpListProItem");
    setContentSize(view->getContentSize());
    addChild(view);
    view_ = view;
}

void ZEKTpListProItem::OnUpdateItem(const Row& row) {
    // The view is made on the first row that arrives; later rows reuse it.
    if (!view_) InitAsynchroView();
    showItemIcon(view_->at("spot"), row);
    view_->textAt("name")->setString(GameItem::getName(row.type, row.id));
}

// The parent is kept by reference and asked at every update, so it must outlive the list.
ZEKTpListPro::ZEKTpListPro(Node* panel, const ListProParent& parent)
    : parent_(parent),
      list_(addGridList<ZEKTpListProItem>(
          panel, {.cell = ZEKTpListProItem::SIZE, .lanes = LIST_PRO_COLUMNS, .offset = {0, TOP_OFFSET}})) {
    OnComponentCompelete();
}

// As many cells as the parent's lucky draw has items; cell i shows element i of the rows.
void ZEKTpListPro::UpdateZEKTpListPro(const ItemTriples& rows) {
    const int activityId = parent_.GetActivityID();
    const auto items = activityId == 0 ? Record<BagRows>{} : getLuckDrawItems(activityId);
    // The smaller count wins, which keeps the range below inside the rows: 6 items and 4 rows give
    // 4 cells, 6 items and 8 rows give 6. With no activity or no items the list is emptied.
    const std::size_t count = std::min(items ? items->size() : 0, rows.size());
    list_->UpdateList({rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count)});
    list_->revealCells(REVEAL_SECONDS);
    OnAllItemViewCompelete();
}

bool ZEKTpPageTable::OnComponentCompelete() {
    // The page is made even when the tab button is missing and the call returns false.
    m_TpTable.emplace(m_PlTpTable.get());
    if (!m_TpPageBtn) return false;
    AddTable({.tableBtn = m_TpPageBtn->button(), .tablePage = m_TpTable->view()});
    return true;
}

ZEKTpScrollBar::ZEKTpScrollBar(ScrollView* m_SbPackageList) : m_SbPackageList(m_SbPackageList) {
    OnComponentCompelete();
}

void ZEKTpScrollBar::OnComponentCompelete() {
    // Inside the constructor the parameter hides the member of the same name; here the member is
    // meant.
    m_PlPackageList = m_SbPackageList->at<Panel>("m_PlPackageList");
    m_PackageList =
        addGridList<ZEKTpListItem>(m_PlPackageList.get(), {.cell = ZEKTpListItem::SIZE, .lanes = LIST_COLUMNS});
}

// The panel stands so that the list's first line shows at the top of the view, and never below the bottom.
void ZEKTpScrollBar::UpdatePackageList(const ItemTriples& rows, int length) {
    // The length is brought into range: with 12 rows, -1 shows none and 50 shows 12.
    m_PackageList->UpdateList({rows.begin(), rows.begin() + std::clamp<std::ptrdiff_t>(length, 0, std::ssize(rows))});
    const Size list{m_PackageList->GetListWidth(), m_PackageList->GetListHeight()};
    // Needs the height after the update above. A list 565 high over a panel 400 high puts the
    // panel at 165; a shorter list puts it at 0.
    m_PlPackageList->setPositionY(std::max(0.0, list.height - m_PlPackageList->getContentSize().height));
    m_SbPackageList->setInnerContainerSize(list);
}

void UIBase::show(Node* scene) {
    isShow = true;
    auto* frame = make<UIFrame>(GetUiData());
    mainUIFrame_ = frame;
    frame->show(scene);
    // Runs last, so the hook can already reach the frame through mainUIFrame().
    onShown();
}

void UIBase::close() {
    isShow = false;
    // The frame is held weakly and may be gone already, or never shown.
    if (mainUIFrame_) mainUIFrame_->close();
}
