#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/found.h"

inline constexpr int LEAD_SOUL_SOURCE_KEY = 1;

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

struct SoulSourceTables {
    struct {
        std::map<int, SoulSource> soul_list_go;
        FIELDS(soul_list_go)
    } soul_source_go_xml;
    FIELDS(soul_source_go_xml)
};

const SoulSourceTables& soulSourceTables();

Record<SoulSource> get_soul_source_go(int iSoulID);
const SoulSource& get_source_go_jump(int iSoulID);  // the row must exist
