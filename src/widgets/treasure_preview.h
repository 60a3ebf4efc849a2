#pragma once

#include "tables/items.h"
#include "ui/screen.h"

// What a reward bag may hold: `openScreen<TreasurePreview>(*tables::_cardbag(name))`.
class TreasurePreview : public Screen {
public:
    explicit TreasurePreview(const BagRows& rewards);
};
