#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

// The treasure dig: tiers of online time give digs, and each dig uncovers one square of a 4 x 4 map.
class TimeTreasureLayer : public Screen {
public:
    static constexpr int SQUARES = 16;

    TimeTreasureLayer();

    static TimeTreasureLayer* find();

    void updateItem();
    void updateDigStatus();
    void updateDigSuccess(int index, const ItemTriple& item);
    void randomDig();
    void startDig(int square);
    const std::vector<int>& undugSquares() const { return undug_; }
    void close() override;

private:
    void requestMapData();
    void createItem();
    void updateTier(Widget& row, int tier);
    void countDown(Widget& row, std::int64_t rest);
    void getReward(int tier);
    void showPreview();
    void showFound(Widget& square, const ItemTriple& item);
    bool hasDigsLeft() const;
    Widget* squareAt(int square) const;

    std::vector<int> undug_;  // in square order
    Weak<ListView> tiers_ = widget("side.tiers");
    Weak<Panel> board_ = widget("map.board");
    Weak<Panel> cover_ = widget("map.dig_cover");
};
