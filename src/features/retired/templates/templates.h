#pragma once

#include <optional>

#include "base/item_triple.h"
#include "ui/grid_list.h"
#include "ui/page_table.h"
#include "ui/screen.h"

// The shapes that a new screen or widget of the framework starts from: a copy takes its own name, its layout and its
// registry name, and fills in the hooks, which are empty here.

// A screen: its layout is set and bound, then the hook runs, and only then is it registered.
class ZEKTpClassBase : public ZEKDialogBase {
public:
    ZEKTpClassBase();

    virtual void OnComponentCompelete() {}
};

// A cell of a fixed-grid list.
class ZEKTpListItem : public Widget {
public:
    using Row = ItemTriple;
    static constexpr Size SIZE{78, 113};

    ZEKTpListItem();

    void OnComponentCompelete() {}
    void UpdateItem(const Row& row);
    // Called on every cell with the slot and the row that was activated.
    void OnItemActivate(int, const Row&) {}
    double GetCustomHeight() const { return SIZE.height; }
    void ClearItem() { removeAllChildren(); }
};

// A fixed-grid list; its example filling is five cells to a line, the first line 10 below the top.
class ZEKTpList {
public:
    explicit ZEKTpList(Node* panel);

    void OnComponentCompelete() {}
    void OnItemActivate(const ZEKTpListItem::Row&) {}
    void UpdateZEKTpList(const ItemTriples& rows);
    ZEKList<ZEKTpListItem>* list() const { return list_.get(); }

private:
    Weak<ZEKList<ZEKTpListItem>> list_;
};

// A cell of the list that is built a cell at a time; its view is made when its turn comes.
class ZEKTpListProItem : public Widget {
public:
    using Row = ItemTriple;
    static constexpr Size SIZE{88, 113};

    void InitAsynchroView();
    void OnItemViewComplete() {}
    void OnSelectItem() {}
    void OnUnSelectItem() {}
    void OnClearItem() {}
    void OnUpdateItem(const Row& row);
    void UpdateItem(const Row& row) { OnUpdateItem(row); }

private:
    Weak<Panel> view_;
};

// Its parent tells which activity's lucky-draw items it shows.
struct ListProParent {
    virtual int GetActivityID() const = 0;
    virtual ~ListProParent() = default;
};

// The list built a cell every 0.11 s; its example shows a lucky draw's items, four to a line.
class ZEKTpListPro {
public:
    ZEKTpListPro(Node* panel, const ListProParent& parent);

    void OnComponentCompelete() {}
    void OnAllItemViewCompelete() {}
    void OnSelectItem(int, const ZEKTpListProItem::Row&) {}
    void UpdateZEKTpListPro(const ItemTriples& rows);
    ZEKList<ZEKTpListProItem>* list() const { return list_.get(); }

private:
    const ListProParent& parent_;
    Weak<ZEKList<ZEKTpListProItem>> list_;
};

// A tab button: a click passes its gate before the page is chosen.
class ZEKTpPageTableBtn {
public:
    ZEKTpPageTableBtn(Button* button, ZEKPageTable& table, int index)
        : button_(button), table_(&table), index_(index) {}

    void OnComponentCompelete() {}
    // A copy puts its conditions here.
    void OnBtnClickEvent() { table_->OnTableBtnClick(index_); }
    void UpdateBtn(bool) {}
    Button* button() const { return button_.get(); }

private:
    Weak<Button> button_;
    Weak<ZEKPageTable> table_;
    int index_;
};

// A tab's page.
class ZEKTpPageTableTab {
public:
    explicit ZEKTpPageTableTab(Node* view) : view_(view) {}

    void OnComponentCompelete() {}
    void UpdateTab(bool) {}
    Node* view() const { return view_.get(); }

private:
    Weak<Node> view_;
};

// A set of tabs of one page over the bound panel. A copy makes its tab button before the tab is added.
class ZEKTpPageTable : public ZEKPageTable {
public:
    explicit ZEKTpPageTable(Node* m_PlTpTable) : m_PlTpTable(m_PlTpTable) {}

    // False when no tab button was made: the tab needs one.
    bool OnComponentCompelete();

    std::optional<ZEKTpPageTableBtn> m_TpPageBtn;
    std::optional<ZEKTpPageTableTab> m_TpTable;

private:
    Weak<Node> m_PlTpTable;
};

// A list in a scroll view that shows its first line at the top.
class ZEKTpScrollBar {
public:
    explicit ZEKTpScrollBar(ScrollView* m_SbPackageList);

    void OnComponentCompelete();
    void UpdatePackageList(const ItemTriples& rows, int length);
    Node* panel() const { return m_PlPackageList.get(); }

private:
    Weak<ScrollView> m_SbPackageList;
    Weak<Panel> m_PlPackageList;
    Weak<ZEKList<ZEKTpListItem>> m_PackageList;
};

// The base of screens made from a frame record: each show makes a frame of its own.
class UIBase {
public:
    virtual ~UIBase() = default;

    // An empty record has no layout to show: a screen built on this returns its own.
    virtual FrameRecord GetUiData() const { return {}; }
    void show(Node* scene);
    void close();
    bool isShow = false;
    const Weak<UIFrame>& mainUIFrame() const { return mainUIFrame_; }

protected:
    // Runs when the frame has been shown and its widgets are bound.
    virtual void onShown() {}

private:
    Weak<UIFrame> mainUIFrame_;
};
