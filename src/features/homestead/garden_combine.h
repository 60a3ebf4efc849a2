#pragma once

#include "ui/screen.h"

struct ShopRow;

// The garden's synthesis: turns its products into other items by the shop's recipes.
class HomeFarmCombineLayer : public Screen {
public:
    HomeFarmCombineLayer();
    void close() override;
    void refreshNums();

private:
    void fillCell(Widget& cell, int key, const ShopRow& recipe);
    void combine(int key, const ShopRow& recipe);
};
