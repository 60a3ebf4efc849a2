/*
 * Turns numbered reward groups into a plain list, either ending at the first gap or stepping over
 * gaps.
 */
#include "tables/activity/columns.h"

ItemTriples leadingRewards(const RewardGroups& groups, int most) {
    ItemTriples items;
    for (int number = 1; number <= most; ++number) {
        const auto group = groups.find(number);
        // With groups 1 and 3 alone, the missing 2 ends the list and 3 is left out.
        if (group == groups.end() || group->second.id == 0) break;
        items.push_back(group->second);
    }
    return items;
}

ItemTriples wholeRewards(const RewardGroups& groups, int most) {
    ItemTriples items;
    for (const auto& [number, item] : groups) {
        if (number <= most && item.type != 0 && item.id != 0 && item.amount != 0) items.push_back(item);
    }
    return items;
}
