/*
 * Switches between tabs so that one button is highlighted and its page shown.
 */
#include "ui/page_table.h"

#include "engine/widgets/button.h"

namespace {

void drawTab(const PageTab& tab, bool selected) {
    tab.tableBtn->setHighlighted(selected);
    if (tab.tablePage) tab.tablePage->setVisible(selected);
}

}  // namespace

void ZEKPageTable::AddTable(PageTab tab) {
    const auto onTap = [self = weak(this), index = static_cast<int>(tabs_.size()), accepts = tab.accepts] {
        // `accepts` is asked on taps only; calling OnTableBtnClick directly skips it.
        if (self && (!accepts || accepts())) self->OnTableBtnClick(index);
    };
    tab.tableBtn->setCallback(onTap, feedback::soundOnly);
    tabs_.push_back(std::move(tab));
}

void ZEKPageTable::OnTableBtnClick(int index) {
    const PageTab chosen = GetTableData(index);
    // Stores the index while comparing; tapping the selected tab again ends here, without
    // onSelected.
    if (std::exchange(selected_, index) == index) return;
    for (const PageTab& tab : tabs_) drawTab(tab, false);
    drawTab(chosen, true);
    if (chosen.onSelected) chosen.onSelected();
}
