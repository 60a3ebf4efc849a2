#pragma once

#include "base/each_row_id.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// Whether the tables have the row that an id names.
bool hasRow(CardRows, int id);
bool hasRow(WarGodRows, int id);
bool hasRow(TeamLevelRows, int id);
bool hasRow(ColourRows, int id);
bool hasRow(OnlineGiftRows, int id);
bool hasRow(SignInMonthRows, int id);
bool hasRow(CommodityRows, int id);
bool hasRow(PetRows, int id);
bool hasRow(StageRows, int id);  // a stage of the campaign's numbering, or of the modes that lie outside it
bool hasRow(BagItemRows, int id);
bool hasRow(PetItemRows, int id);

template <class Kind, Zero zero>
void refuseUnknownRow(RowId<Kind, zero> id) {
    if (!id.isNone() && !hasRow(Kind{}, id.value)) fail("there is no {} {}", Kind::name, id.value);
}
void refuseUnknownRow(const ItemTriple& item);
void refuseUnknownRow(const ItemKey& item);

// A reply damaged on the way may name a row that no table has. Taken, it would leave data that no screen can draw,
// so it is refused whole before anything changes, by an error that names the command, the field and the value.
template <class Reply>
void refuseUnknownRows(const Reply& reply, Command command) {
    try {
        forEachRowId(reply, [](const auto& id) { refuseUnknownRow(id); });
    } catch (const Error& error) {
        binding::failIn(commandName(command), error);
    }
}
