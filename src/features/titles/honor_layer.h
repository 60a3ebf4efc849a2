#pragma once

#include "rules/titles.h"
#include "ui/screen.h"

enum HonorTable : int {
    TABLE_STATUS_DAILY = 1,
    TABLE_STATUS_FIGHT,
    TABLE_STATUS_GROW,
    TABLE_STATUS_COLLECT,
    TABLE_STATUS_ACTIVITY,
};

// The titles in five tabs: the chosen one's bonuses, what unlocks it, a chat line that wears it, and the ways to
// unlock and wear it.
class HonorLayer : public Screen {
public:
    HonorLayer();

    static HonorLayer* find();
    // With its top bar; back always leads to the main city.
    static void show();

    int getTableStatus() const { return table_; }
    int getValue() const { return value_; }
    // The selected title's place in the tab, wherever the sort has put it; the first place when it is gone.
    int getSelect() const;

    void showTable(int table);
    void initLeft(int table);
    void initRight(int table, int position);
    void UpdateHonorTypeRed();
    // The same redraw after any change of a title.
    void refresh();

private:
    void chooseTable(int table);
    void chooseItem(int position);
    void showBonuses(const HonorRecord& title);
    void showButtons(const HonorEntry& entry);
    void showChatPreview(int honorId);
    void fun_use();
    void fun_dress();
    void showAttr();

    int table_ = TABLE_STATUS_DAILY;
    int value_ = 1;
    int selected_ = 0;
    bool locked_ = true;
    std::vector<HonorEntry> entries_;
    Weak<ListView> list_ = widget("center.honor_list");
};

// The sum of every unlocked title's bonuses, by whom they reach and what they raise.
class HonorAttrLayer : public Screen {
public:
    HonorAttrLayer();

    void updateInfo();
};
