/*
 * Reads and changes what an account holds: currencies, bag items, other items by type, and the
 * experience and VIP values kept on the role. Payments and grants check their amount and then go
 * through one signed add, which hands a type to its keeper hook if there is one, and otherwise to
 * the role or a pocket of the wallet. Energy, skill points and vitality also come back with time:
 * regain turns the seconds since a kept time into points, and pay restarts that time when it
 * spends from a full balance, so both take their cap from the same rule.
 */
#include "base/found.h"
#include "base/lists.h"
#include "localserver/activity_records.h"
#include "localserver/play_hub.h"
#include "localserver/server.h"
#include "localserver/wishing.h"
#include "protocol/jump_ids.h"
#include "tables/heroes.h"
#include "tables/pay.h"
#include "tables/settings.h"

namespace localserver {
namespace {

// A type added here needs its own line in regainRuleOf, or it comes back by the energy rule.
constexpr std::array REGAINED_TYPES{ITEM_ENERGY, ITEM_SKILL_POINT, ITEM_VITALITY};

// Types whose id means nothing.
constexpr std::array CURRENCY_TYPES{
    ITEM_GOLD,           ITEM_ENERGY,           ITEM_FRIEND_LOVE,    ITEM_DIAMOND,      ITEM_HUFU,
    ITEM_BRAND,          ITEM_SKILL_POINT,      ITEM_SWEEP_TOKEN,    ITEM_WAR_GOD_PILL, ITEM_AWAKE_STONE,
    ITEM_ZHANJIANG_COIN, ITEM_JADE_SEAL,        ITEM_UNIVERSAL_SOUL, ITEM_VITALITY,     ITEM_GUILD_COIN,
    ITEM_TACTICS_COIN,   ITEM_WAR_CONTRIBUTION, ITEM_LEAD_SOUL};

// Hero souls and lead souls share one code, and a type without a case answers with the general
// item shortage.
ResponseCode shortageOf(int type) {
    switch (type) {
        case ITEM_GOLD: return NOT_ENOUGH_GOLD;
        case ITEM_DIAMOND: return NOT_ENOUGH_RMB;
        case ITEM_ENERGY: return NOT_ENOUGH_ENERGY;
        case ITEM_FRIEND_LOVE: return NOT_ENOUGH_FRIENDLOVE;
        case ITEM_HUFU: return NOT_ENOUGH_HUFU;
        case ITEM_BRAND: return NOT_ENOUGH_EVIL_BRAND;
        case ITEM_SKILL_POINT: return NOT_ENOUGH_SKILL_POINT;
        case ITEM_SWEEP_TOKEN: return NOT_ENOUGH_SWEEP_TOKEN;
        case ITEM_VITALITY: return NOT_ENOUGH_VITALITY;
        case ITEM_HERO_SOUL:
        case ITEM_LEAD_SOUL: return NOT_ENOUGH_HERO_CARD_SOUL;
        case ITEM_UNIVERSAL_SOUL: return NOT_ENOUGH_HEROSOUL;
        default: return NOT_ENOUGH_FUNCTIONAL_ITEM;
    }
}

// Where one count lives: its map, held by reference so that a write reaches the wallet, and its
// key there.
struct Pocket {
    Wallet::Counts& counts;
    int key;
};

// Must choose the same key as pocketOf. Currencies share one map and are told apart by type;
// elsewhere the id is the key.
int pocketKey(int type, int id) { return contains(CURRENCY_TYPES, type) ? type : id; }

// The [] on others makes an empty pocket for a new type, so this needs a writable wallet;
// findPocket is the read-only counterpart.
Pocket pocketOf(Wallet& wallet, int type, int id) {
    if (contains(CURRENCY_TYPES, type)) return {wallet.currencies, type};
    return {isBagItemType(type) ? wallet.bag : wallet.others[type], id};
}

// Null for a type whose pocket is not made yet.
const Wallet::Counts* findPocket(const Wallet& wallet, int type) {
    if (contains(CURRENCY_TYPES, type)) return &wallet.currencies;
    if (isBagItemType(type)) return &wallet.bag;
    return lookup(wallet.others, type).orNull();
}

// Starts from the energy rule and replaces it for the two other types. The hooks run last, so they
// adjust the rule already chosen.
RegainRule regainRuleOf(Session& s, const Server& server, int type) {
    const auto& config = tables::_defaultconfig().config;
    RegainRule rule{type, config.energy, config.energy_speed};
    if (type == ITEM_SKILL_POINT) rule = {type, config.max_skill_points, config.skill_points_regain_gap};
    if (type == ITEM_VITALITY) rule = {type, config.vitality, config.vitality_speed};
    for (const auto& adjust : server.hooks().regain) adjust(s, rule);
    return rule;
}

// As in the client, a level is left only when its experience is exceeded.
void addTeamExp(Session& s, std::int64_t amount) {
    Role& role = s.role();
    role.exp += amount;
    while (role.level < tables::_defaultconfig().config.max_player_level &&
           role.exp > tables::_userExp(role.level)->exp_value) {
        // The increment comes after the lookup, so the row is that of the level being left. With
        // 100 needed, 100 experience stays and 101 moves up with 1 left over.
        const UserExpRow& passed = *tables::_userExp(role.level++);
        role.exp -= passed.exp_value;
        s.grant({ITEM_ENERGY, 0, passed.add_stamina});
    }
}

// Experience is not used up here: the running total is compared with each row. The max keeps a
// level that was set directly, with its experience back at 0, from dropping.
void addVipExp(Role& role, std::int64_t amount) {
    role.vipExp += amount;
    for (const auto& [level, row] : vip_config_xml_data()) {
        if (role.vipExp >= row.need_charge_amount) role.vipLevel = std::max(role.vipLevel, level);
    }
}

}  // namespace

std::int64_t Session::count(int type, int id) {
    if (const auto keeper = lookup(server_.hooks().keepers, type)) return keeper->count(*this, id);
    if (type == ITEM_TEAM_EXP) return read<Role>().exp;
    if (type == ITEM_VIP_EXP) return read<Role>().vipExp;
    if (type == ITEM_VIP_LEVEL) return read<Role>().vipLevel;
    const Wallet::Counts* counts = findPocket(read<Wallet>(), type);
    // Asking after a type makes its pocket, which the account keeps.
    if (!counts) counts = &pocketOf(data<Wallet>(), type, id).counts;
    const auto held = lookup(*counts, pocketKey(type, id));
    return held ? *held : 0;
}

void Session::add(int type, int id, std::int64_t amount) {
    if (const auto keeper = lookup(server_.hooks().keepers, type)) return keeper->add(*this, id, amount);
    if (type == ITEM_TEAM_EXP) return addTeamExp(*this, amount);
    if (type == ITEM_VIP_EXP) return addVipExp(role(), amount);
    // The amount is the new level itself, not an increase.
    if (type == ITEM_VIP_LEVEL) {
        role().vipLevel = static_cast<int>(amount);
        role().vipExp = 0;
        return;
    }
    const Pocket pocket = pocketOf(data<Wallet>(), type, id);
    // A count that reaches 0 is erased; count reads a missing entry as 0.
    if ((pocket.counts[pocket.key] += amount) == 0) pocket.counts.erase(pocket.key);
}

void Session::pay(const ItemTriple& cost) {
    // A negative cost would raise the balance through the sign change below.
    require(cost.amount >= 0, PARAMETER_ERROR);
    if (cost.amount == 0) return;
    const std::int64_t held = count(cost.type, cost.id);
    require(held >= cost.amount, shortageOf(cost.type));
    // Time spent at the cap does not count towards the next point.
    if (contains(REGAINED_TYPES, cost.type) && held >= regainRuleOf(*this, server_, cost.type).cap) {
        data<Wallet>().lastRegain[cost.type] = now_;
    }
    add(cost.type, cost.id, -cost.amount);
    if (cost.type == ITEM_DIAMOND) countDiamondsSpent(*this, cost.amount);
    if (cost.type == ITEM_ENERGY) {
        countEnergySpent(*this, cost.amount);
        countCelebrationDeed(*this, JUMP_TYPE_STORY, cost.amount);
    }
}

void Session::grant(const ItemTriple& item) {
    require(item.amount >= 0, PARAMETER_ERROR);
    if (item.amount > 0) add(item.type, item.id, item.amount);
}

// Costs are settled one by one, so a second cost of the same type is checked against what the
// first one left.
void Session::pay(const ItemTriples& costs) {
    for (const ItemTriple& cost : costs) pay(cost);
}

void Session::grant(const ItemTriples& items) {
    for (const ItemTriple& item : items) grant(item);
}

void Session::regain() {
    for (const int type : REGAINED_TYPES) {
        const RegainRule rule = regainRuleOf(*this, server_, type);
        const auto kept = lookup(read<Wallet>().lastRegain, type);
        const Timestamp last = kept ? *kept : 0;
        // Only whole intervals count, and never past the cap. A balance granted above the cap
        // gives a negative number and is left alone.
        const std::int64_t points = std::min((now_ - last) / std::max(rule.seconds, 1), rule.cap - count(type));
        // A type never regained yet is kept at 0.
        if (!kept) data<Wallet>().lastRegain[type] = 0;
        if (points <= 0) continue;
        // Moves on by the intervals used, not to now, so the remainder is kept: with 300 seconds a
        // point and 700 gone, 2 points come and 100 seconds stay counted.
        data<Wallet>().lastRegain[type] = last + points * rule.seconds;
        add(type, 0, points);
    }
}

}  // namespace localserver
