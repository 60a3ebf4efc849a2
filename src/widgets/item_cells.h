#pragma once

#include "base/item_triple.h"
#include "ui/view.h"
#include "widgets/head_icon.h"

class StarList;

// An item's icon without stars, level or count.
class PropItem : public HeadIcon {
public:
    PropItem() : HeadIcon(true) {}

    void SetItemData(int type, int id) { setCardId(type, id); }
    void ShowPressTip() { showPressTip(); }
    void ShowClickTip() { showClickTip(); }
};

// The cell of bags, rewards and costs, 86 points square. It also serves as a cell of a `ZEKList`.
class PackageItem : public View {
public:
    using Row = ItemTriple;

    PackageItem();

    // "x3"; with a need "3/10", red while short.
    void SetItemData(int type, int id, std::int64_t amount, std::optional<std::int64_t> need = {});
    void UpdateItem(const ItemTriple& item) { SetItemData(item.type, item.id, item.amount); }
    void ShowItem(bool shown);
    void ShowItemNum(bool shown);
    void ShowPressTip() { m_PropItem->ShowPressTip(); }
    void ShowClickTip() { m_PropItem->ShowClickTip(); }
    void setCardIconColorByQuality() { m_PropItem->setCardIconColorByQuality(); }
    void ShowEffect(bool shown, double scale = 1, double offset = 0);
    void AddClickEvent(WidgetCallback callback);

private:
    Weak<Widget> m_PlItem = widget("m_PlItem");
    Weak<Widget> m_PlEffect = widget("m_PlEffect");
    Weak<Text> m_TxtItemNum = widget("m_TxtItemNum");
    Weak<PropItem> m_PropItem;
};

// A hero's piece of equipment on the ground of its ascend level: 72 x 76 points, or 90 x 100 in background mode.
class EquipItem : public View {
public:
    EquipItem();

    void SetBgMode(bool on);  // for lists: on a cell background, with a star count in place of the row
    void SetItemData(int cardId, int slot, int star, int ascend, int level);
    void ShowStar(int star);  // star 1 is none
    void ShowItemBg(bool shown);
    void SetShowBg(bool shown);
    void SetShowLevel(bool shown);
    void SetShowStar(bool shown);  // until the next `SetItemData`
    void ShowEffect(bool shown);
    void AddClickEvent(WidgetCallback callback);

private:
    Weak<Widget> m_ItemBg = widget("m_ItemBg");
    Weak<Widget> m_PlEquipBg = widget("m_PlEquipBg");
    Weak<Widget> m_PlEquipItem = widget("m_PlEquipItem");
    Weak<Widget> m_PlEffectBg = widget("m_PlEffectBg");
    Weak<Widget> m_PlStarList = widget("m_PlStarList");
    Weak<Widget> m_ImgStar = widget("m_ImgStar");
    Weak<Text> m_TxtLevel = widget("m_TxtLevel");
    Weak<Text> m_TxtStar = widget("m_TxtStar");
    Weak<StarList> m_StarList;
    bool m_bBgMode = false;
};
