/*
 * Checks a decoded role against the level and VIP tables, and skips one not yet created, whose
 * `uin` is still 0.
 */
#include "localserver/role.h"

#include "base/error.h"
#include "tables/heroes.h"
#include "tables/pay.h"

namespace localserver {

void Role::afterDecode() const {
    if (!exists()) return;
    if (!tables::_userExp(level)) fail("level: there is no team level {}", level);
    if (!vip_config_xml_data_level(vipLevel)) fail("vipLevel: there is no VIP level {}", vipLevel);
    if (exp < 0 || vipExp < 0) fail("exp: the experience is negative");
}

}  // namespace localserver
