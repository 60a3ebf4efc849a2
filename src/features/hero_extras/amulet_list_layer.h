#pragma once

#include "protocol/collection_blocks.h"
#include "ui/screen.h"

class AmuletDetailLayer;
class AmuletNode;

// An amulet as a list shows it: a copy of the stored one, with the hero that wears it.
struct ShownAmulet {
    OwnedAmulet amulet;
    int wearer = 0;
};
// Copies of every stored amulet, each with its wearer.
std::vector<ShownAmulet> amuletsWithWearers();
// Lays amulet widgets four to a row in a scroll view; the caller wires each.
std::vector<AmuletNode*> fillAmuletGrid(ScrollView& grid, const std::vector<ShownAmulet>& amulets);

// Every amulet the player owns, to choose one for one slot of one hero.
class AmuletListLayer : public Screen {
public:
    AmuletListLayer(int heroId, int slot);

    void close() override;
    void updateInfo();
    void changeLockSuccess();

private:
    void sortAmuletList(std::vector<ShownAmulet>& amulets) const;
    // By the id itself: a tag is too narrow for every unique id.
    void touchNode(std::int64_t uniqueId);
    void showDetail(std::int64_t uniqueId);
    AmuletNode* nodeOf(std::int64_t uniqueId) const;

    int heroId_;
    int slot_;
    std::optional<std::int64_t> remembered_;
    Weak<AmuletDetailLayer> detail_;
    Weak<ScrollView> grid_ = widget("grid");
};
