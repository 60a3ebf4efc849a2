#pragma once

#include "ui/screen.h"

struct ShopRow;

// Goods for amulet crystals, some within a weekly limit.
class AmuletSwapLayer : public Screen {
public:
    AmuletSwapLayer();

    void close() override;
    void initScroll();
    void UpdateIconNum();

private:
    void _JumpTo();
    void SwapItem(const ShopRow& goods);

    Weak<ScrollView> goods_ = widget("goods");
};
