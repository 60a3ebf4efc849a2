#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

// Undoes one kind of a hero's growth for a stone.
class HeroRecycleLayer : public Screen {
public:
    explicit HeroRecycleLayer(int heroId);

    void UpdateRecycleItem();

private:
    void RecycleBtnClick(int kind);

    int m_iHeroID;
};

// What a restore gave back.
class RecyclePropLayer : public Screen {
public:
    RecyclePropLayer(int heroId, int kind, const ItemTriples& returned);
};
