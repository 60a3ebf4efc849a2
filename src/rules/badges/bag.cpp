/*
 * Decides whether the bag's button and its item types carry a badge, by testing the held entries
 * until one can be acted on. Exchange items take a separate path from the other types, since their
 * exchange hint fades after a visit.
 */
#include "rules/badges/bag.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "player/item_rules.h"
#include "player/items.h"
#include "rules/badges/checks.h"
#include "tables/equipment.h"

namespace {

constexpr int STAMINA_ITEMS[] = {7021, 7022};
constexpr int LAST_LEVEL_WITH_STAMINA_BADGE = 30;

// With a recipe that consumes 10, holding 10 passes and 9 does not. Amulets and red bags pass at
// whatever amount is listed.
bool canCombineOrOpen(const ItemTriple& entry) {
    const auto recipe = combine_data(entry.id);
    return (recipe && entry.amount >= recipe->consume_num) || isAmuletItem(entry.type, entry.id) ||
           isRedBagItem(entry.type, entry.id);
}

}  // namespace

bool isPackageCircle() {
    return std::ranges::any_of(GetCirclePropType(), isPackageByType) || isPackageByTypeOnly32(ITEM_EXCHANGE);
}

bool isPackageByType(int type) {
    // At level 30 the stamina items still count; from 31 they are skipped before their other tests
    // run.
    const bool skipsStamina = qxdata::Base().getLevel() > LAST_LEVEL_WITH_STAMINA_BADGE;
    return std::ranges::any_of(qxdata::Items().getItems(type), [&](const ItemTriple& entry) {
        return !(skipsStamina && contains(STAMINA_ITEMS, entry.id)) && isPackageCircleByData(entry);
    });
}

bool isPackageByTypeOnly32(int type) {
    return std::ranges::any_of(qxdata::Items().getItems(type), [](const ItemTriple& entry) {
        return canCombineOrOpen(entry) || (isUnvisited("package") && IsRedforExchange(entry.type, entry.id));
    });
}

bool isPackageCircleByData(const ItemTriple& entry) {
    return canCombineOrOpen(entry) || IsCanUse(entry.type) || IsGiftCanOpen(entry.type, entry.id) ||
           IsRedforExchange(entry.type, entry.id);
}
