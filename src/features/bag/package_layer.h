#pragma once

#include <optional>

#include "features/bag/bag_entries.h"
#include "ui/grid_list.h"
#include "ui/page_table.h"
#include "ui/screen.h"

class PackageItem;

// A cell of the bag's grid; without an entry it is only a frame.
class PackageListItem : public View {
public:
    using Row = std::optional<BagEntry>;

    PackageListItem() : View("ui_main/Package/PackageListItem") {}

    void UpdateItem(const Row& entry);
    void setSelected(bool selected);
};

// The bag: six tabs of items, and the chosen one with what can be done to it.
class PackageLayer : public Screen {
public:
    explicit PackageLayer(int order = COMMON_LAYER_ORDER);

    // After any change of items. It also closes the amount dialogs.
    void UpdatePackageLayer();
    void setHomeModel();
    const std::optional<BagEntry>& GetData() const { return m_oData; }

    // These two show a result, and refresh.
    void CombieChip(const ItemTriple& made);
    void RandomBox(ItemTriples gains);

private:
    void addGrid();
    void addTabs();
    void showTab(const char* button);
    void onAction(std::string_view button, void (*action)(const BagEntry&));
    void UpdatePackageList();
    void UpdateAllCircle();

    void Clear();
    void OnItemActivate(const BagEntry& entry);
    void clearExtraLines();
    void showAttributes(const BagEntry& entry);
    void showCountdown(int packId);
    void showTimeLine(std::string_view text, bool isDue);
    void UpdateItemBtn(const BagButtons& buttons);

    std::optional<BagEntry> m_oData;
    ZEKPageTable tabs_;
    Weak<ZEKList<PackageListItem>> m_PackageList;
    Weak<PackageItem> m_Item;
    Weak<Text> m_TxtItemName = widget("m_TxtItemName");
    Weak<Text> m_TxtItemNum = widget("m_TxtItemNum");
    Weak<Text> m_TxtItemDesc = widget("m_TxtItemDesc");
    Weak<Text> m_TxtSaleGold = widget("price.m_TxtSaleGold");
    Weak<Text> m_TxtItemTime = widget("m_TxtItemTime");
};
