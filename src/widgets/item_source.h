#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

class ItemSourceLayer;

// A stage that drops an item. A tap sweeps it, leads to its chapter, or says that it is still closed.
class ItemSourceComponent : public View {
public:
    ItemSourceComponent();

    void setLevelId(int levelId, int itemId);
    void setMystery() { forMystery_ = true; }
    // The popup that lists it, which a jump to the chapter closes.
    void setSourceLayer(ItemSourceLayer& popup);

private:
    void go();

    int levelId_ = -1, itemId_ = 0;
    bool forMystery_ = false;
    Weak<ItemSourceLayer> sourceLayer_;
};

// Where to get an item. The popup of a hero's souls derives from it, under a name of its own.
class ItemSourceLayer : public Screen {
public:
    explicit ItemSourceLayer(ScreenOptions options = {.name = "item_source_layer"});

    // These two come before `setItemId`.
    void setItemType(int type) { type_ = type; }
    void setMystery() { forMystery_ = true; }
    void setItemId(int id);
    // Leaves the registry and the scene: a hidden popup is not shown again.
    void close_self() { close(); }
    void close() override;

protected:
    void showItem(int type, int id, std::int64_t owned);
    void showStages(const std::vector<int>& levelIds, int itemId);

private:
    int type_;
    bool forMystery_ = false;
};

ItemSourceLayer* openItemSource(int type, int id, bool forMystery = false);

// The rewards of one sweep, drawn into a row of the sweep dialog.
namespace SweepItemComponent {

void init_data(Node& row, const ItemTriples& rewards);

}  // namespace SweepItemComponent
