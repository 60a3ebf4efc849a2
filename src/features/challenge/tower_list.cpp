/*
 * Builds the column of tower floors and draws each one from the player's tower block. TowerList
 * turns the floors into rows numbered from 1, hands them to the grid and selects a slot; the
 * grid's selection comes back to the owner as a floor number.
 */
#include "features/challenge/tower_list.h"

#include "base/game_constants.h"
#include "engine/effect.h"
#include "host/level_drop_info.h"
#include "player/buy_resource.h"
#include "player/modes/climb_tower.h"
#include "tables/stages.h"
#include "widgets/icon_spots.h"

namespace {

constexpr Size FLOOR_CELL = {363, 123};
constexpr int FIRST_Z_ORDER = 10000;
constexpr double BUILD_STEP_SECONDS = 0.01;
constexpr int CELLS_PER_STEP = 4;

bool hasBoss(int levelId) { return !LevelDropInfo().getLevelDropInfo(levelId, 1).mBosses.empty(); }

}  // namespace

TowerListItem::TowerListItem(int zOrder) : View("ui_main/ClimbTower/TowerListItem") {
    m_PlTower->setLocalZOrder(zOrder);
    m_PlSelectBg->setVisible(false);
}

void TowerListItem::UpdateItem(const TowerFloorRow& row) {
    const ClimbTowerBlock& tower = qxdata::BuyResource().GetTowerInfo();
    setName("floor_" + std::to_string(row.order));
    // A cell can be given another row later, so the effect from its last use is hidden first and
    // shown again only for the next floor.
    if (m_Animate) m_Animate->setVisible(false);
    showFirstDrop(row);
    // With a best of 12 and 4 floors cleared in this climb, the reward shows from floor 13 up,
    // though floors 5 to 12 are not cleared now.
    m_PropItem->setVisible(row.order > tower.m_iMaxOrder);

    const bool cleared = row.order <= tower.m_iCurrentOrder, next = row.order == nextTowerFloor(tower);
    m_ImgLock->setVisible(!cleared && !next);
    m_ImgPass->setVisible(cleared);
    if (next) {
        if (!m_Animate) {
            m_Animate = m_PlTower->add<FrameEffect>("effect_447");
            m_Animate->setPosition(m_ImgLock->getPosition());
            m_Animate->setName("m_Animate");
        }
        m_Animate->setVisible(true);
        m_Animate->GotoAndPlay(0);
    }
    const bool boss = hasBoss(row.floor.mapid);
    m_ImgBoss->setVisible(boss);
    m_ImgNomal->setVisible(!boss);
    m_TxtFloor->setString(row.order);
}

void TowerListItem::showFirstDrop(const TowerFloorRow& row) {
    // The icon is rebuilt only when the cell gets another floor. Floors count from 1, so the
    // initial 0 matches none.
    if (drawnOrder_ == row.order) return;
    drawnOrder_ = row.order;
    const BagRows first = getFirstDrop(chapter_climb_id, row.floor.mapid);
    if (first.empty()) return m_PropItem->removeAllChildren();
    showItemIcon(m_PropItem, first.front().item());
}

TowerList::TowerList(Node& panel, OnSelect onSelect) {
    const GridOptions options{.cell = FLOOR_CELL, .offset = {0, -10}, .fromBottom = true};
    list_ = panel.add<ZEKList<TowerListItem>>(panel.getContentSize(), options,
                                              [this] { return make<TowerListItem>(getCurrentZOrder()); });
    list_->OnSelectItem(
        [onSelect = std::move(onSelect)](int slot, const TowerFloorRow& row) { onSelect(slot + 1, row.floor); });
}

double TowerList::UpdateTowerList(const std::vector<TowerFloor>& floors) {
    // Restarted for each update and lowered before use: the first cell made gets 9999, the next
    // 9998.
    current_zorder = FIRST_Z_ORDER;
    std::vector<TowerFloorRow> rows;
    for (int slot = 0; slot < std::ssize(floors); ++slot) rows.push_back({slot + 1, floors[slot]});
    list_->UpdateList(std::move(rows));
    list_->revealCells(BUILD_STEP_SECONDS, CELLS_PER_STEP);
    const int current = qxdata::BuyResource().GetTowerInfo().m_iCurrentOrder;
    const int count = static_cast<int>(floors.size());
    // Slots count from 0, so the number of floors cleared is also the slot of the next one: 5
    // cleared selects slot 5, floor 6. When all 10 of 10 are cleared, the minimum keeps it at slot
    // 9.
    list_->SelectItem(std::min(current, count - 1), true);
    // An empty tower gives 0 and avoids a division by zero.
    return count == 0 ? 0 : static_cast<double>(current) / count;
}
