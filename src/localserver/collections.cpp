/*
 * Fills the login reply with the player's saved pets, amulets, titles and war gods, and works out
 * from the tables what a war god is worth at a given level. tellCollections is registered to run
 * after the login's own answer, so it adds its rows to a reply that already exists. A new role
 * gets its war god trainings from the settings, with their regain clock starting at that moment.
 */
#include "localserver/collections.h"

#include "base/number.h"
#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/fight_power.h"
#include "tables/settings.h"
#include "tables/war_gods.h"

namespace localserver {
namespace {

template <class Map>
auto rowsOf(const Map& map) {
    std::vector<typename Map::mapped_type> rows;
    for (const auto& [id, row] : map) rows.push_back(row);
    return rows;
}

void tellCollections(Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
    login.pets = rowsOf(s.data<PetHouse>().pets);
    login.petTrainLevel = s.data<PetHouse>().trainLevel;
    login.amulets = rowsOf(s.data<AmuletBox>().amulets);
    login.honors = rowsOf(s.data<Titles>().honors);
    login.warGods = warGodsBlock(s);
}

}  // namespace

int Titles::worn() const {
    // With several titles marked as worn, the one with the lowest id is taken, as the map is
    // searched in key order.
    const auto worn = std::ranges::find_if(
        honors, [](const auto& entry) { return entry.second.m_iHonorStatus == HonorStatus::Worn; });
    return worn == honors.end() ? 0 : worn->first;
}

OwnedAmulet& AmuletBox::add(OwnedAmulet amulet) {
    // The counter rises before it is used, so the first amulet gets id 1. It is saved with the
    // box, so an id does not come back after its amulet is gone.
    amulet.m_iUniqueID = ++lastUniqueId;
    return amulets[lastUniqueId] = std::move(amulet);
}

WuShenModel warGodAt(int godId, int level) {
    // godId must have a row in the table, because the result is dereferenced at once.
    const WarGodRow& row = *getGodData(godId);
    const PowerWeights& weights = calculator_xml_data().attribute;
    WuShenModel god{.m_iWushenID = godId,
                    .m_iLevel = level,
                    .m_iAttack = row.atkAt(level),
                    .m_iBlood = row.hpAt(level),
                    .m_iCollectPower = row.chargeSpeedAt(level),
                    .m_iFightPower = floorToInteger(row.hpAt(level) * weights.wushen_hp_fight_power_ratio +
                                                    row.atkAt(level) * weights.wushen_atk_fight_power_ratio)};
    for (std::size_t i = 0; i < row.skills.size(); ++i) {
        // A skill slot with id 0 stays closed at every level; a real skill opens at exactly its
        // unlock_level.
        god.m_bIsSkillOpen.at(i) = row.skills[i].id != 0 && level >= row.skills[i].unlock_level;
    }
    return god;
}

GetAllWuShenRsp warGodsBlock(Session& s) {
    const WarGods& gods = s.read<WarGods>();
    return {gods.inFight, gods.trainingsLeft, gods.lastTrainingRegained, s.count(ITEM_WAR_GOD_PILL), rowsOf(gods.open)};
}

void addCollectionAnswers(Server& server) {
    server.onNewRole([](Session& s) {
        s.data<WarGods>() = {.trainingsLeft = tables::_defaultconfig().wushen.max_upgrade_times,
                             .lastTrainingRegained = s.now()};
    });
    server.after<GetUserInfo>(tellCollections);
}

}  // namespace localserver
