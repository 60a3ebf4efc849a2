#pragma once

#include <vector>

#include "base/item_triple.h"

// A property of a furniture piece, in hundredths of a percent; 0 for none.
struct FurnitureRoll {
    int type = 0;
    int value = 0;
};

// One cell's worth of the bag. Every furniture piece is an entry of its own.
struct BagEntry {
    int m_iType = 0;
    int m_iID = 0;
    std::int64_t m_iNum = 0;  // when the list was built
    std::vector<FurnitureRoll> rolls = {};
    int m_iBuildSlotID = 0;  // 0 while not placed

    ItemTriple item() const { return {m_iType, m_iID, m_iNum}; }
};

// What a BagTab lists, in its order.
std::vector<BagEntry> entriesOfTab(int tab);
bool isInThisTab(int tab, const BagEntry& entry);

enum class BagButtonState { Hidden, Disabled, Dimmed, Enabled, Glowing };  // a dimmed one still answers taps

struct BagButtons {
    BagButtonState sell = BagButtonState::Disabled;
    BagButtonState give = BagButtonState::Hidden;
    BagButtonState use = BagButtonState::Disabled;
    BagButtonState combine = BagButtonState::Hidden;

    bool operator==(const BagButtons&) const = default;
};

BagButtons buttonsFor(const BagEntry& entry);
