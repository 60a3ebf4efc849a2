#pragma once

#include "ui/screen.h"

struct ShopRow;

// An optional-choice pack: the goods of its shop, for which the pack item is exchanged.
class TacticalBookOptionalPackageLayer : public Screen {
public:
    TacticalBookOptionalPackageLayer(std::string group, int type, int id);

    // Closes once the last pack is spent.
    void _updataUI();

private:
    void showRows();
    void fillRow(Widget& row, const ShopRow& goods);
    void choose(const ShopRow& goods);

    std::string group_;
    int type_, id_;
};
