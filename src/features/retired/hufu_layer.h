#pragma once

#include "protocol/market.h"
#include "tables/stores.h"
#include "ui/screen.h"

class HufuLayer;
class ScrollView;

// A goods tile of the old talisman store: available, or bought under a cover.
class HufuStoreGoods : public View {
public:
    HufuStoreGoods(HufuLayer& store, int index, const FixedStoreGoods& goodsInfo);

    std::int64_t getPrice() const { return goodsInfo_.cost.amount; }
    // The goods as the player receives them: a lead hero's soul is the player's own lead hero's.
    ItemTriple goods() const;
    const std::string& getName() const { return name_; }

    // 0 marks it bought, any other number available.
    void setBuyTimes(int times);
    // Shows what was bought and marks the tile; the goods were added when the purchase was answered.
    void getGoods();

private:
    void askToBuy();

    int id_;
    FixedStoreGoods goodsInfo_;
    std::string name_;
    Weak<HufuLayer> store_;
};

// The old talisman store: every goods row of the talisman store as a tile in two lines, the talismans held and the
// hour of the daily restock; the whole store can be refreshed for a price that rises with each refresh.
class HufuLayer : public UIFrame {
public:
    HufuLayer();

    void updateNoBuyGoods(const FixedStoreState& reply);
    void updateStore();
    void buyGoods(const FixedStorePurchase& reply);

    int getTimes() const { return times; }
    // The price of the next refresh: that of its row of the cost table, the last row once they are all used.
    std::int64_t refreshPrice() const;

private:
    void placeGoods();
    void showMoreArrows();
    void askToRefresh();
    void showHufu();
    HufuStoreGoods* tileOf(int index) const;

    int times = 0;
    int timesLimit = 0;
    std::vector<Weak<HufuStoreGoods>> goods;
    Weak<Text> timeLabel = widget("center.Label_36");
    Weak<Text> hufuNumLabel = widget("center.BitmapLabel_57");
    Weak<ScrollView> goodsScrollView = widget("center.ScrollView_32");
    Weak<Button> resetStore = widget("center.Button_24");
};
