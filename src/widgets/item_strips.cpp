/*
 * Lays out equal cells in a row or column for items and enemies. An update calls resizeFor, which
 * removes the old cells and sizes the strip, then fills new cells and hands each to placeInSlot.
 * That order matters, because a slot is measured down from the strip's height.
 */
#include "widgets/item_strips.h"

#include <algorithm>

#include "engine/widgets/image_view.h"
#include "player/item_lists.h"
#include "rules/stage_preview.h"
#include "widgets/image_icons.h"
#include "widgets/item_cells.h"

void IconStrip::CenterItem(double offsetX) {
    // Without a parent nothing happens, so add the strip first. As it is anchored at its middle, a
    // later update that resizes it leaves it centred.
    if (!getParent()) return;
    setAnchorPoint(0.5, 0.5);
    setPosition(getParent()->contentBox().center() + Vec2(offsetX, 0));
}

void IconStrip::resizeFor(int count) {
    removeAllChildren();
    const Size cell = options_.cell;
    // Gaps lie only between cells: 3 cells of 106 with a gap of 10 make 338. The maximum keeps an
    // empty strip from getting a negative length.
    const double gaps = std::max(count - 1, 0) * options_.gap;
    setContentSize(options_.vertical ? Size(cell.width, count * cell.height + gaps)
                                     : Size(count * cell.width + gaps, cell.height));
}

void IconStrip::placeInSlot(Node& cell, int slot) {
    const Size size = options_.cell;
    // Heights count upwards, so a column starts at the top and steps down. Three cells 94 high
    // without gaps have their middles at 235, 141 and 47.
    const Vec2 first{size.width / 2, GetListH() - size.height / 2};
    const Vec2 step = options_.vertical ? Vec2(0, -size.height - options_.gap) : Vec2(size.width + options_.gap, 0);
    cell.setName("item_" + std::to_string(slot));
    cell.setAnchorPoint(0.5, 0.5);
    cell.setPosition(first + step * slot);
}

void PropList::UpdatePropList(ItemTriples entries, bool keepDuplicates, const Compare& compare) {
    if (!keepDuplicates) entries = RemoveItemRepeat(entries);
    // The list is the function's own copy, so sorting leaves the caller's alone. Equal entries
    // keep their order.
    if (compare) std::ranges::stable_sort(entries, compare);
    resizeFor(static_cast<int>(entries.size()));
    for (int slot = 0; const ItemTriple& entry : entries) {
        auto* cell = add<PackageItem>();
        cell->setScale(options_.scale);
        cell->UpdateItem(entry);
        cell->ShowEffect(m_bShowEffect);
        if (m_bShowPress) cell->ShowPressTip();
        placeInSlot(*cell, slot++);
    }
}

void PropList::setCardIconColorByQuality() {
    // Reaches only the cells that stand now; the next update makes new ones, so call it again
    // after that.
    for (Node* child : children()) {
        if (auto* cell = dynamic_cast<PackageItem*>(child)) cell->setCardIconColorByQuality();
    }
}

void EnemyList::UpdateEnemyList(const std::vector<PreviewEnemy>& enemies) {
    resizeFor(static_cast<int>(enemies.size()));
    for (int slot = 0; const PreviewEnemy& enemy : enemies) {
        auto* image = add<ImageView>();
        // A boss comes out at 0.72 for a scale of 0.6, yet takes a slot of the same size.
        setMonsterIconWithTip(image, enemy, options_.scale);
        placeInSlot(*image, slot++);
    }
}
