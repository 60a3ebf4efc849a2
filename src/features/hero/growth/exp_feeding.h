#pragma once

#include <array>
#include <cstdint>
#include <map>

struct ExpDrinkKind {
    int itemId;
    int exp;
    const char* caption;  // W is ten thousand
};

inline constexpr std::array<ExpDrinkKind, 6> EXP_DRINKS{{
    {2000, 100, "100"},
    {2001, 300, "300"},
    {2002, 1000, "1000"},
    {2003, 3000, "3000"},
    {2004, 10000, "1W"},
    {2005, 30000, "3W"},
}};

// A hero's level as the level-up tab shows it, ahead of the server's answer. A kind is an index of EXP_DRINKS.
struct ExpFeeding {
    int client_card_level = 1;
    std::int64_t client_card_exp_value = 0;
    int client_card_level_limit = 1;
    int teamLevel = 1;
    std::array<std::int64_t, EXP_DRINKS.size()> client_exp_cnt_tbl{};

    static ExpFeeding fromStores(int heroId);

    std::int64_t client_card_exp_limit() const;
    // Takes one drink. One that fills the level exactly does not raise it yet.
    void local_eat_exp_item(int kind);
    // What is missing to the team's level.
    std::int64_t util_get_total_exp() const;
    std::int64_t util_get_max_drink_cnt(int kind) const;
    bool util_exp_is_full_flag() const;
    // The drinks, by item id, that reach the team's level with the least to spare.
    std::map<int, std::int64_t> util_compute_exp_tbl() const;
    bool hasDrinks() const;
};
