#pragma once

#include "ui/screen.h"

class ScrollView;

// The busy lord's treasure store: goods that the server draws, paid in official silver, renewed at four hours a day.
class LeaderShopLayer : public Screen {
public:
    LeaderShopLayer();

    void initShopList();
    void close() override;

private:
    void showBalances();
    void showRestime();
    void addGoods(int position);
    void refresh();
    // What the columns of goods span, from the left of the first to the right of the last.
    double gridWidth() const;

    Weak<ScrollView> scroll_ = widget("center.scroll");
};

// The next hour at which the store renews, from the current hour and the four refresh hours.
int nextRefreshHour(int hour, const std::vector<int>& refreshHours);
