/*
 * Fills the attribute rows of the five slot panels and flashes them. Each row's tag carries its
 * attribute type from UpdateAttrList to ShowEffect, so the flash needs no slots passed in.
 */
#include "features/hero_extras/tactics_views.h"

#include "base/game_text.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/layout/layout_loader.h"
#include "player/stats/account_bonuses.h"
#include "tables/game_data.h"
#include "ui/game_effect.h"

namespace tactics_views {
namespace {

constexpr const char* EMPTY_PAIR = "            (Trống)";
constexpr double ROW_HEIGHT = 28;
constexpr double ROW_MARGIN = 6;  // on each side of a row, in a panel wider than the row's own layout

Widget& place(Widget& root, int number) { return *root.at(formatText("slot_%d", number)); }

// A panel keeps the rows it has shown: a shorter list leaves the rest reading "(Trống)".
int rowsFor(const Widget& panel, const Record<TacticsSlot>& slot) {
    // Takes the larger of the slot's pairs and the rows already there: a panel with 4 rows given 2
    // pairs still gets 4. A null slot counts as 0 pairs.
    return std::max<int>(slot ? std::ssize(slot->attrs) : 0, std::ssize(panel.getChildren()));
}

}  // namespace

void UpdateAttrList(Widget& panel, const Record<TacticsSlot>& slot, int columnRows) {
    const AttrBonuses pairs = slot ? GameData::ArrAttrPresent(slot->attrs, CompTacticsAchieveAdd()) : AttrBonuses{};
    // Has to be counted before the children are removed, as the count includes them.
    const int shown = rowsFor(panel, slot);
    panel.removeAllChildren();
    // The column is centred on the panel's height. For a height of 200, 3 rows and columnRows 5,
    // top is (200 + 140) / 2 = 170, and the first row sits at 142.
    const double top = (panel.getContentSize().height + std::max(shown, columnRows) * ROW_HEIGHT) / 2;
    for (int index = 0; index < shown; ++index) {
        auto* row = panel.add<View>(ATTR_ITEM, LayoutWidth::Stretches);
        const double width = panel.getContentSize().width - 2 * ROW_MARGIN;
        if (width > row->getContentSize().width) layOutAtWidth(*row, width);
        row->setName(formatText("attr_%d", index + 1));
        row->setPosition((panel.getContentSize().width - row->getContentSize().width) / 2,
                         top - (index + 1) * ROW_HEIGHT);
        const bool filled = index < std::ssize(pairs) && pairs[index].type > 0;
        // 0 marks an empty row, which ShowEffect then skips.
        row->setTag(filled ? pairs[index].type : 0);
        row->textAt("name")->setString(filled ? GameText::GetAttrName(pairs[index].type).label : EMPTY_PAIR);
        row->textAt("amount")->setString(filled ? "+" + numberText(pairs[index].value) : "");
    }
}

void ShowEffect(Widget& panel) {
    for (Node* row : panel.getChildren()) {
        if (row->getTag() > 0) GameEffect::SetEffect("effect_452", row);
    }
}

void showSlots(Widget& root, const TacticsSlots& slots) {
    int columnRows = 0;
    // Two passes: the longest column must be known before the first panel is laid out, or the rows
    // of neighboring panels would not line up.
    for (int number = 1; number <= TACTICS_PLACES; ++number) {
        columnRows = std::max(columnRows, rowsFor(*place(root, number).at("attrs"), slots[number - 1]));
    }
    for (int number = 1; number <= TACTICS_PLACES; ++number) {
        UpdateAttrList(*place(root, number).at("attrs"), slots[number - 1], columnRows);
    }
}

void flashSlots(Widget& root) {
    for (int number = 1; number <= TACTICS_PLACES; ++number) ShowEffect(*place(root, number).at("attrs"));
}

}  // namespace tactics_views
