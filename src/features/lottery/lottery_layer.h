#pragma once

#include "base/item_triple.h"
#include "tables/items.h"
#include "ui/screen.h"

// The lucky-coin lottery over the dice board: the coins buy one prize of two rows of five.
class LotteryLayer : public Screen {
public:
    static constexpr int PLACES = 10;

    LotteryLayer();

    void setinfo(std::int64_t coins);
    bool isDrawing() const { return playing; }

private:
    void draw();
    void ShowRepeatMovie();
    void showCoins();
    const BagRows& prizes() const;
    Widget* entry(int k) const;

    int activityid = 0;
    std::int64_t luckycoinnum = 0;
    bool playing = false;
    ItemTriples rewards;
    int get = 0;  // the won entry, from 1; 0 when none matches
    Weak<Panel> grid_ = widget("grid");
};
