#pragma once

#include <functional>

#include "tables/challenges.h"
#include "ui/view.h"

using OnPassRow = std::function<void(const PassKillPass&)>;

// The stages' rows of the table, from the first until one is missing.
std::vector<PassKillPass> passKillRows();

// One stage on the map: beaten, current with its arrow, or locked and grey.
class PassKillListItem : public View {
public:
    PassKillListItem(int index, OnPassRow onActivate);

    void UpdateItem(const PassKillPass& row);
    void showResetEffect();
    // A beaten stage shows its tag while `view`, the map's window in world coordinates, holds it whole: a piece of
    // it at the map's edge would read as a broken word.
    void showWholeTag(const Rect& view);

private:
    void OnBtnClick();

    int index_;  // from 0
    OnPassRow onActivate_;
    PassKillPass row_;
    bool drawn_ = false;
    bool beaten_ = false;
};

// The stage chain, one cell for each stage row, each at its spot on the map.
class PassKillList {
public:
    PassKillList(Widget* panel, OnPassRow onActivate);

    void UpdatePassKillList();
    void ShowResetEffect();
    void showWholeTags(const Rect& view);
    // The list's extent, which the map scrolls over.
    Size extent() const;

private:
    std::vector<PassKillPass> rows_;
    std::vector<Weak<PassKillListItem>> cells_;
};

// One stage's box: closed, glowing while it can be claimed, or open.
class PassBoxListItem : public View {
public:
    explicit PassBoxListItem(OnPassRow onActivate);

    void UpdateItem(const PassKillPass& row);

private:
    OnPassRow onActivate_;
    PassKillPass row_;
};

// The boxes of the stages that have one.
class PassBoxList {
public:
    PassBoxList(Widget* panel, OnPassRow onActivate);

    void UpdatePassBoxList();

private:
    std::vector<PassKillPass> rows_;
    std::vector<Weak<PassBoxListItem>> cells_;
};
