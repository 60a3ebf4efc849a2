/*
 * Carries values saved under former field names into the present records. Each reader looks for
 * the old key in the saved area and does nothing when it is absent or of another shape, so areas
 * in the present form pass through unchanged.
 */
#include "localserver/former_names.h"

#include <algorithm>

namespace localserver {
namespace {

using Equipment = std::array<OpponentEquipment, 6>;

void readFormerList(const Value& savedHero, const char* name, int OpponentEquipment::*part, Equipment& equipment) {
    const Value& list = savedHero[name];
    if (!list.isArray()) return;
    std::array<int, 6> values{};
    decodeInto(list, values);
    for (std::size_t slot = 0; slot < equipment.size(); ++slot) equipment[slot].*part = values[slot];
}

// Gives an empty value for anything but a map, so lookups can be chained without a check at each
// step. The empty value is static because a reference to it is returned.
const Value& under(const Value& saved, std::string_view key) {
    static const Value absent;
    return saved.isMap() ? saved[key] : absent;
}

}  // namespace

void readFormerEquipment(const Value& savedArea, std::optional<OpponentRecord>& opponent) {
    const Value& team = under(under(savedArea, "opponent"), "team");
    if (!opponent || !team.isArray()) return;
    // Saved and present heroes are matched by position, as far as the shorter of the two lists
    // goes.
    for (std::size_t i = 0; i < std::min(team.array().size(), opponent->team.size()); ++i) {
        const Value& saved = team.array()[i];
        if (!saved.isMap()) continue;
        OpponentHeroRow& hero = opponent->team[i];
        readFormerList(saved, "equipStars", &OpponentEquipment::iStar, hero.m_Equips);
        readFormerList(saved, "equipLevels", &OpponentEquipment::iLevel, hero.m_Equips);
        readFormerList(saved, "equipAscends", &OpponentEquipment::iAscand, hero.m_Equips);
        hero.afterDecode();
    }
}

void readFormerFightOrder(const Value& savedArea, TeamWarRoomInfo& room) {
    const Value& order = under(under(savedArea, "room"), "fightOrder");
    // An order already read under the present name wins over the former one.
    if (room.m_stFightCard.empty() && order.isArray()) decodeInto(order, room.m_stFightCard);
}

}  // namespace localserver
