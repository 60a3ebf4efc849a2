#pragma once

#include <functional>
#include <vector>

#include "base/weak.h"

class Button;
class Node;

struct PageTab {
    Weak<Button> tableBtn;
    Weak<Node> tablePage = {};  // shown only while the tab is chosen; tabs may share one
    std::function<void()> onSelected = {};
    std::function<bool()> accepts = {};  // a locked tab refuses the tap, and tells the player why
};

// The tabs of a screen, of which it is a member. They count from 0 in the order added.
class ZEKPageTable : public Tracked {
public:
    // Adding selects nothing.
    void AddTable(PageTab tab);
    void OnTableBtnClick(int index);
    const PageTab& GetTableData(int index) const { return tabs_.at(index); }
    int GetSelectIndex() const { return selected_; }

private:
    std::vector<PageTab> tabs_;
    int selected_ = -1;
};
