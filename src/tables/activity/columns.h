#pragma once

#include <map>
#include <string>

#include "base/item_triple.h"

// The ways in which the activity tables spell a list of rewards, for use in FIELDS.
inline ShapedField<ItemTriples> bonusColumns(ItemTriples& items) {
    return columns(items, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(10);
}

inline ShapedField<ItemTriples> rewardColumns(ItemTriples& items) {
    return columns(items, "reward_type_#", "reward_id_#", "reward_amount_#").upTo(10);
}

// Numbered reward columns by their number: a table may leave a group out and still give later ones.
using RewardGroups = std::map<int, ItemTriple>;

inline ShapedField<RewardGroups> rewardGroupColumns(RewardGroups& groups) {
    return columns(groups, "reward_type_#", "reward_id_#", "reward_amount_#").upTo(10).keepingNumbers();
}

// Groups 1, 2, ... up to `most`, ending at the first without its item id.
ItemTriples leadingRewards(const RewardGroups& groups, int most);
// Every group up to number `most` that has its type, its id and its amount.
ItemTriples wholeRewards(const RewardGroups& groups, int most);

// The mail in which the server sends what was left unclaimed.
struct ActivityMail {
    std::string m_strSendTitle, m_strSendContent, m_strSender;
    FIELDS(m_strSendTitle, m_strSendContent, m_strSender)
};

// The diamond price of the n-th purchase of a day.
struct EventCostStep {
    int cost = 0;
    FIELDS(cost)
};

// The last step prices every later purchase; without steps it is free.
inline int eventCost(const std::vector<EventCostStep>& steps, int purchase) {
    if (steps.empty()) return 0;
    return purchase > std::ssize(steps) ? steps.back().cost : steps[purchase < 1 ? 0 : purchase - 1].cost;
}
