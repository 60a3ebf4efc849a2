#pragma once

#include "ui/screen.h"

// The daily gifts of every VIP level: those reached are claimed, the others lead to the recharge page.
class PayEverydayLayer : public Screen {
public:
    PayEverydayLayer();

    void initGoodsItem();

private:
    Weak<ListView> list_ = widget("center.list");
};
