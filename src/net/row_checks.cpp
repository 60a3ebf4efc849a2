/*
 * Tells whether the tables have the row that an id names, with one overload for each kind of id.
 * The tag in the first parameter picks the table, so `refuseUnknownRow` in the header reaches the
 * right one from the id's type alone. Items are checked here by type and id together, and the
 * error names both.
 */
#include "net/row_checks.h"

#include "tables/activity/server_age.h"
#include "tables/heroes.h"
#include "tables/item_records.h"
#include "tables/pets.h"
#include "tables/stages.h"
#include "tables/summons.h"
#include "tables/tasks.h"
#include "tables/war_gods.h"

bool hasRow(CardRows, int id) { return static_cast<bool>(card_xml_data(id)); }
bool hasRow(WarGodRows, int id) { return static_cast<bool>(getGodData(id)); }
bool hasRow(TeamLevelRows, int id) { return static_cast<bool>(tables::_userExp(id)); }
bool hasRow(ColourRows, int id) { return static_cast<bool>(card_frame_xml_data(id)); }
bool hasRow(OnlineGiftRows, int id) { return static_cast<bool>(online_bonus_xml_data_by_id(id)); }
bool hasRow(SignInMonthRows, int id) { return static_cast<bool>(daily_sign_xml_data(id)); }
bool hasRow(CommodityRows, int id) { return static_cast<bool>(tables::_mall(id)); }
bool hasRow(PetRows, int id) { return static_cast<bool>(getPetDataByID(id)); }
// This lookup gives a chapter number and no row, so it is compared with 0 where the others test
// what they found.
bool hasRow(StageRows, int id) { return getChapterIDByLevel(id) != 0; }  // in any chapter, the festival's too
bool hasRow(BagItemRows, int id) { return isBagItemId(id); }
bool hasRow(PetItemRows, int id) { return static_cast<bool>(get_pet_item(id)); }

void refuseUnknownRow(const ItemKey& item) {
    if (!hasItemRow(item.type, item.id)) fail("there is no item {} of type {}", item.id, item.type);
}

// Only the type and the id are looked up; whatever else the triple carries passes unchecked.
void refuseUnknownRow(const ItemTriple& item) { refuseUnknownRow(ItemKey{item.type, item.id}); }
