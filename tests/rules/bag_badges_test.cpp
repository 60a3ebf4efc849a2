/*
 * Compares two answers about the bag: whether one entry carries a mark, and whether the bag's own
 * button does. The fixture empties the items and sets the player's level; a test then adds items
 * and asks isPackageCircleByData about one entry and isPackageCircle about the bag as a whole.
 * Both depend on shared player data, so what one step leaves behind counts in the next.
 */
#include "base/item_type.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/items.h"
#include "rules/badges/bag.h"
#include "support/player_test.h"

namespace {

// The growth packs derive their ids from this: at 40, 10002 + 40 / 10 gives 10006, which is
// marked, and 10007 is the next level's pack, which is not.
constexpr int LEVEL = 40;

// The veteran's account with an empty bag.
class BagBadges : public PlayerTest {
protected:
    BagBadges() {
        qxdata::Items().init({});
        qxdata::Base().setLevel(LEVEL);
    }

    // Closing takes both the guide flag and an early guide position. The loop below resets the
    // flag alone and leaves the position at {1, 0}.
    static void closePets() {
        NativeFunctions().getEnableGuideFlag = [] { return true; };
        guideProgress().position = {1, 0};
    }
};

TEST_F(BagBadges, AnEntryIsMarkedOnlyWhenItCanBeCombinedUsedOpenedOrExchangedNow) {
    struct Case {
        const char* what;
        ItemTriple entry;
        bool marked;
        std::optional<bool> button = {};  // when the bag's button differs from the entry's mark
        bool petsOpen = true;
    };
    const Case cases[] = {
        {"a fragment short of its recipe", {ITEM_EQUIP_CHIP, 6010, 19}, false},
        {"a fragment with enough to combine", {ITEM_EQUIP_CHIP, 6010, 20}, true},
        {"two gems of a kind", {ITEM_GEM, 9000, 2}, false},
        {"three gems to combine", {ITEM_GEM, 9000, 3}, true},
        {"a random box", {ITEM_RANDOM_BOX, 7001, 1}, true},
        {"a stamina item, which past level 30 lights only its cell", {ITEM_RANDOM_BOX, 7021, 1}, true, false},
        {"a fashion", {ITEM_FASHION, 11001, 1}, true},
        {"a pet item while pets are open", {ITEM_PET_ITEM, 14002, 1}, true},
        {"a pet item while pets are closed", {ITEM_PET_ITEM, 14002, 1}, false, {}, false},
        {"a growth pack of the player's level", {ITEM_GIFT_PACK, 10002 + LEVEL / 10, 1}, true},
        {"a growth pack of a higher level", {ITEM_GIFT_PACK, 10003 + LEVEL / 10, 1}, false},
        {"a choice of souls of a hero the player owns", {ITEM_EXCHANGE, 8100, 1}, true},
        {"a choice of gems, whose rows name no hero", {ITEM_EXCHANGE, 8101, 50}, false},
        {"a choice of bubbles past their level", {ITEM_EXCHANGE, 8102, 1}, true},
        {"a treasure map", {ITEM_EXCHANGE, 8303, 1}, true},
        {"an amulet chest", {ITEM_EXCHANGE, 8311, 1}, true},
        {"a red envelope", {ITEM_EXCHANGE, 8110, 1}, true},
        {"the envelope rain, which is no red envelope", {ITEM_EXCHANGE, 8113, 1}, false},
        {"a summon token, used elsewhere", {ITEM_EXCHANGE, 8004, 9}, false},
        {"experience drinks", {ITEM_EXP_DRINK, 2000, 99}, false},
        {"colour materials", {ITEM_COLOR_MATERIAL, 3000, 40}, false},
    };
    // The button answers for the whole bag, so the items are emptied after each case; a box left
    // over from a marked case would light the button for the gems after it.
    for (const Case& c : cases) {
        if (!c.petsOpen) closePets();
        addPropNumber(c.entry);
        EXPECT_EQ(isPackageCircleByData(c.entry), c.marked) << c.what;
        // An empty button value falls back to the entry's mark. The stamina item is the one case
        // that sets it: marked itself, while the button stays dark.
        EXPECT_EQ(isPackageCircle(), c.button.value_or(c.marked)) << c.what << ", on the bag's button";
        qxdata::Items().init({});
        NativeFunctions().getEnableGuideFlag = [] { return false; };
    }
}

TEST_F(BagBadges, AnExchangeItemLightsTheBagButtonUntilTheBagIsOpenedButKeepsItsOwnMark) {
    constexpr ItemTriple TREASURE_MAP{ITEM_EXCHANGE, 8303, 1}, AMULET_CHEST{ITEM_EXCHANGE, 8311, 1};
    addPropNumber(TREASURE_MAP);
    EXPECT_TRUE(isPackageCircle());
    // The visit has to fall between the two items: it silences the map already held, and the chest
    // added after it lights the button again.
    qxdata::Base().addSystemVisited("package");
    EXPECT_FALSE(isPackageCircle());
    EXPECT_TRUE(isPackageCircleByData(TREASURE_MAP));
    addPropNumber(AMULET_CHEST);
    EXPECT_TRUE(isPackageCircle());
}

}  // namespace
