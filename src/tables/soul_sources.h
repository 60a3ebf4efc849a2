#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/found.h"
#include "base/item_type.h"

// The lead hero's souls share one row of each soul table, whichever lead hero the player has.
inline constexpr int LEAD_SOUL_SOURCE_KEY = 1;

// The row of a hero's souls, of the item type ITEM_HERO_SOUL or ITEM_LEAD_SOUL.
constexpr int soulSourceKey(int soulType, int heroId) {
    return soulType == ITEM_LEAD_SOUL ? LEAD_SOUL_SOURCE_KEY : heroId;
}

struct SoulSourceLine {
    static constexpr int NO_JUMP = -1;
    static constexpr int STAGE = 0;  // `param` is the stage id

    std::string desc;
    int recruit = NO_JUMP;  // else a jump id
    int param = 0;
    FIELDS(desc, recruit, param)
};

struct SoulSource {
    std::string card_name;
    int soul_id = 0, soul_type = 0;
    std::vector<SoulSourceLine> jump_info;
    FIELDS(card_name, soul_id, soul_type, columns(jump_info, "desc_#", "recruit_#", "param_#").upTo(10))
};

// How a hero's souls are come by: from campaign stages, or from the other sources that the jump list names.
enum SoulWays : int {
    SOUL_WAYS_LISTED = 0,  // summons and events
    SOUL_WAYS_STAGES = 1,
    SOUL_WAYS_GIFT = 2,    // a gift among the other sources
    SOUL_WAYS_EVENTS = 3,  // events alone
};

struct SoulSourceRow {
    static constexpr int NO_STAGE = -1;

    std::string card_name;
    int get_ways = SOUL_WAYS_LISTED;
    int level_id_1 = NO_STAGE, level_id_2 = NO_STAGE, level_id_3 = NO_STAGE, level_id_4 = NO_STAGE;
    FIELDS(card_name, get_ways, level_id_1, level_id_2, level_id_3, level_id_4)

    // Positions 1 to 4, each a stage id or NO_STAGE.
    int levelAt(int position) const;
};

struct SoulSourceTables {
    struct {
        std::map<int, SoulSource> soul_list_go;
        FIELDS(soul_list_go)
    } soul_source_go_xml;
    struct {
        std::map<int, SoulSourceRow> soul_source;
        FIELDS(soul_source)
    } soul_source_xml;
    FIELDS(soul_source_go_xml, soul_source_xml)
};

// The souls' own sources, by soul row (`soulSourceKey`).
class SoulSourceTable {
public:
    static const SoulSourceTable& getInstance();
    Record<SoulSourceRow> getItem(int id) const;
};

const SoulSourceTables& soulSourceTables();

Record<SoulSource> get_soul_source_go(int iSoulID);
const SoulSource& get_source_go_jump(int iSoulID);  // the row must exist
