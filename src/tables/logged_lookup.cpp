/*
 * Formats and writes the debug line for a missing row only while `DEBUG_STATUS()` holds.
 */
#include "tables/logged_lookup.h"

#include <fmt/core.h>

#include "base/log.h"

void tables::logMissingRow(std::string_view table, std::int64_t id, std::string_view part) {
    if (DEBUG_STATUS())
        debug_log(fmt::format("@@@@@@@@@@ {} error : id = {}{}{}", table, id, part.empty() ? "" : " ", part));
}
