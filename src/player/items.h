#pragma once

#include <map>

#include "base/accessors.h"
#include "base/item_triple.h"
#include "base/state.h"

// The bag: counts by item id alone, and when each timed item can next be opened.
class ItemsData {
    std::map<int, std::int64_t> counts_;
    std::map<int, std::int64_t> openTimes_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(std::map<int, std::int64_t> counts) { counts_ = std::move(counts); }
    void print() const;
    GETTER(pairs, counts_)

    std::int64_t getCount(int id) { return counts_[id]; }
    void setCount(int id, std::int64_t count) { counts_[id] = count; }
    void addCount(int id, std::int64_t amount);  // stops at 0
    void decCount(int id, std::int64_t amount);  // only from a count above 0, and may go below

    // What is held in the type's id segment, lowest id first.
    ItemTriples getItems(int type) const;

    ItemTriples getCanGiveItems() const;
    bool isHaveFlower() const;
    bool isHaveFashion() const;

    void initItemTime(std::map<int, std::int64_t> times) { updateTimeItemInfo(std::move(times)); }
    void updateTimeItemInfo(std::map<int, std::int64_t> times) { openTimes_ = std::move(times); }
    std::int64_t getTimeItemNextOpenTime(int id) const;
};

namespace qxdata {
ItemsData& Items();
}
