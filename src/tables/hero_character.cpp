/*
 * Serves character and hero introduction lookups from the loaded table area, and works out what a
 * wish costs. The records it returns refer to rows held by that area.
 */
#include "tables/hero_character.h"

#include "tables/read_area.h"

void tables::readHeroCharacterTables(TableSet& set) { readArea<HeroCharacterTables>(set); }
const HeroCharacterTables& heroCharacterTables() { return tables::area<HeroCharacterTables>(); }

std::optional<ItemTriple> CharacterWishPrice::withLocked(int locked) const {
    // Positions count from 1 and locks from 0, so keeping none reads position 1 and keeping two
    // reads position 3.
    const auto amount = atPosition(cost_item_num_lock, locked + 1);
    if (!amount) return std::nullopt;
    return ItemTriple{cost_item_type, cost_item_id, *amount};
}

const CharacterData& getCharacterData() { return heroCharacterTables().card_character_xml.root; }

Record<std::string> getCharacterName(int id) {
    // A character may have a row for each grade; the first in table order supplies the name.
    const auto row =
        findFirst(getCharacterData().character_attr, [id](const CharacterRow& row) { return row.character_id == id; });
    return {row ? &row->character_name : nullptr, id};
}

Record<CharacterRow> getCharacterDataByIDandColor(int cid, int ccolor) {
    return findFirst(getCharacterData().character_attr,
                     [=](const CharacterRow& row) { return row.character_id == cid && row.character_color == ccolor; });
}

Record<HeroIntroduce> getHeroIntroduceInfo(int heroid) {
    return lookup(heroCharacterTables().hero_introduce_xml.hero_introduce, heroid);
}
