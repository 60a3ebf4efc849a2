/*
 * Reckons on the client how drinks raise a hero's level and which of them reach the team's level.
 * fromStores copies level, experience and counts out of the player's stores once, and the other
 * methods work on that copy, so a drink eaten here leaves the stores as they are. Eating changes
 * the count, the experience and the level together, and the sums and the plan start from what it
 * leaves.
 */
#include "features/hero/growth/exp_feeding.h"

#include <algorithm>

#include "player/base.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/levels.h"
#include "tables/heroes.h"

namespace {

constexpr int KINDS = EXP_DRINKS.size();
constexpr int LEVEL_LIMIT_PAST_THE_TABLE = 119;

int util_get_card_level_limit(int teamLevel) {
    const Record<UserExpRow> row = tables::_userExp(teamLevel);
    return row ? row->card_level_limit : LEVEL_LIMIT_PAST_THE_TABLE;
}

}  // namespace

ExpFeeding ExpFeeding::fromStores(int heroId) {
    // Dereferenced unchecked: the hero has to be in the store.
    const HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    const int teamLevel = qxdata::Base().getLevel();
    ExpFeeding feeding{std::max(hero.getLevel(), 0), hero.getExp(), util_get_card_level_limit(teamLevel), teamLevel};
    for (int kind = 0; kind < KINDS; ++kind) {
        feeding.client_exp_cnt_tbl[kind] = qxdata::Items().getCount(EXP_DRINKS[kind].itemId);
    }
    return feeding;
}

std::int64_t ExpFeeding::client_card_exp_limit() const { return getHeroMaxExp(client_card_level); }

void ExpFeeding::local_eat_exp_item(int kind) {
    // Not checked against zero, so the caller makes sure that one of this kind is left.
    --client_exp_cnt_tbl[kind];
    client_card_exp_value += EXP_DRINKS[kind].exp;
    // One drink may pass several levels: at 900 of 1000, a drink of 300 leaves 200 in the next. At
    // the level limit the loop stops and the line after it drops the surplus.
    while (client_card_exp_value > client_card_exp_limit() && client_card_level < client_card_level_limit) {
        client_card_exp_value -= client_card_exp_limit();
        ++client_card_level;
    }
    client_card_exp_value = std::min(client_card_exp_value, client_card_exp_limit());
}

std::int64_t ExpFeeding::util_get_total_exp() const {
    std::int64_t missing = client_card_exp_limit() - client_card_exp_value;
    // A level outside the table, which only a bad reply gives, ends the sum.
    for (int level = client_card_level; level < teamLevel && getHeroMaxExp(level) > 0; ++level) {
        if (level > client_card_level) missing += getHeroMaxExp(level);
    }
    return missing;
}

std::int64_t ExpFeeding::util_get_max_drink_cnt(int kind) const {
    const int exp = EXP_DRINKS[kind].exp;
    // Rounds up, so the last drink may overshoot: 2500 missing takes three of 1000, if that many
    // are left.
    return std::min(client_exp_cnt_tbl[kind], (util_get_total_exp() + exp - 1) / exp);
}

bool ExpFeeding::util_exp_is_full_flag() const {
    // One point short of full counts as full.
    return client_card_level >= client_card_level_limit && client_card_exp_limit() <= client_card_exp_value + 1;
}

std::map<int, std::int64_t> ExpFeeding::util_compute_exp_tbl() const {
    std::map<int, std::int64_t> picked;
    auto left = client_exp_cnt_tbl;
    std::int64_t target = util_get_total_exp();
    const auto take = [&](int kind, std::int64_t count) {
        if (count <= 0) return;
        picked[EXP_DRINKS[kind].itemId] += count;
        left[kind] -= count;
        target -= count * EXP_DRINKS[kind].exp;
    };
    // Largest first and rounded down, so nothing overshoots yet: 2500 missing, with two of 1000
    // and five of 300, takes two and one, and leaves 200.
    for (int kind = KINDS - 1; kind >= 0; --kind) take(kind, std::min(left[kind], target / EXP_DRINKS[kind].exp));

    const auto smallestLeft = std::ranges::find_if(left, [](std::int64_t count) { return count > 0; });
    // Any kind still left is worth more than the rest, so one drink of the smallest covers it:
    // here a second 300. With none left, the plan holds all the drinks and falls short.
    if (target > 0 && smallestLeft != left.end()) take(static_cast<int>(smallestLeft - left.begin()), 1);
    return picked;
}

bool ExpFeeding::hasDrinks() const { return std::ranges::max(client_exp_cnt_tbl) > 0; }
