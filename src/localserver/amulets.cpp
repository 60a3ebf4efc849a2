/*
 * Handles the amulet requests: wearing, locking, levelling up and refining. An amulet is owned
 * through AmuletBox, keyed by its unique id, while wearing it is noted on the hero's side alone,
 * in m_aAmuletIDList, so both equip and refine search the roster through wearerOf. Requests count
 * slots from 1, the lists from 0.
 */
#include "protocol/amulets.h"
#include "base/item_type.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/amulets.h"

namespace localserver {
namespace {

constexpr int SLOTS = 4;
constexpr int LEVELS_PER_SKILL = 5;
constexpr int AMULET_DUST = 8088, AMULET_CRYSTAL = 8089;

// The reference points into the box's map, so it is dead once that amulet is erased.
OwnedAmulet& amuletOf(Session& s, std::int64_t uniqueId) {
    auto& amulets = s.data<AmuletBox>().amulets;
    const auto found = amulets.find(uniqueId);
    require(found != amulets.end(), PARAMETER_ERROR);
    return found->second;
}

struct Wearer {
    int heroId = 0;
    int slot = 0;
};

// Scans the roster, passing over heroes of level 0. A heroId of 0 in the result means that nobody
// wears the amulet.
Wearer wearerOf(Session& s, std::int64_t uniqueId) {
    for (auto& [id, hero] : s.data<HeroRoster>().heroes) {
        for (int slot = 1; slot <= SLOTS; ++slot) {
            if (hero.m_iLevel > 0 && hero.m_aAmuletIDList[slot - 1] == uniqueId) return {id, slot};
        }
    }
    return {};
}

// The amulet leaves the slot that held it, which gets the one it replaces.
EquipAmulet::Reply equip(Session& s, const EquipAmulet& request) {
    // The range check comes first because slot - 1 indexes both the colour table and the hero's
    // list.
    require(request.slot >= 1 && request.slot <= SLOTS, PARAMETER_ERROR);
    HeroRow& hero = recruitedHero(s, request.heroId);
    require(hero.m_iColor >= getAmuletData().amulet_info.open_slot_card_color.at(request.slot - 1), FUNCTION_NOT_OPEN);
    std::int64_t& slot = hero.m_aAmuletIDList[request.slot - 1];
    EquipAmulet::Reply reply{request.heroId, request.slot, request.uniqueId};
    // Id 0 empties the slot. The amulet itself stays in the box.
    if (request.uniqueId == 0) {
        slot = 0;
        return reply;
    }
    // Called for its check alone: the player must own the amulet.
    amuletOf(s, request.uniqueId);
    // Looked up before the slot is written, or the scan could find the new place instead of the
    // old one.
    const Wearer before = wearerOf(s, request.uniqueId);
    require(before.heroId != request.heroId || before.slot != request.slot, ALREADY_DONE);
    // A copy, since `slot` is a reference about to be overwritten. If amulet 7 moves from hero 1
    // to a slot of hero 3 that held 9, hero 1 gets 9; had that slot been empty, hero 1 would get
    // 0.
    const std::int64_t replaced = slot;
    slot = request.uniqueId;
    if (before.heroId != 0) {
        recruitedHero(s, before.heroId).m_aAmuletIDList[before.slot - 1] = replaced;
        reply.otherHeroId = before.heroId;
        reply.otherSlot = before.slot;
        reply.otherUniqueId = replaced;
    }
    return reply;
}

LockAmulet::Reply lock(Session& s, const LockAmulet& request) {
    OwnedAmulet& amulet = amuletOf(s, request.uniqueId);
    amulet.m_bIsLock = request.lock;
    return {amulet};
}

// Every fifth level opens the next skill slot with a skill of the amulet's grade or below.
void openSkill(Session& s, OwnedAmulet& amulet) {
    const int slot = amulet.m_iLevel / LEVELS_PER_SKILL;
    // Level 10 gives slot 2, level 7 leaves a remainder and opens nothing, and level 25 would be
    // slot 5, beyond SLOTS.
    if (amulet.m_iLevel % LEVELS_PER_SKILL != 0 || slot > amulet.m_iMaxSkillCount || slot > SLOTS) return;
    std::vector<int> fitting;
    for (const auto& [id, skill] : getAmuletData().amulet_skill) {
        if (skill.grade <= amulet.m_iGradeID) fitting.push_back(id);
    }
    if (!fitting.empty())
        amulet.m_aSkillIDVec.at(slot - 1) = fitting.at(s.random().between(0, static_cast<int>(fitting.size()) - 1));
}

UpgradeAmulet::Reply upgrade(Session& s, const UpgradeAmulet& request) {
    OwnedAmulet& amulet = amuletOf(s, request.uniqueId);
    const AmuletData& data = getAmuletData();
    const auto row = data.levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel);
    // The current level's row holds the price, and the next level's row must exist for there to be
    // a level to reach.
    require(row && data.levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel + 1), MAX_LEVEL_REACHED);
    s.pay(ItemTriple{ITEM_GOLD, 0, row->consume_gold_num});
    s.pay(row->consume);
    ++amulet.m_iLevel;
    // Runs after the increment, because it reads the level just reached.
    openSkill(s, amulet);
    return {amulet, row->consume};
}

RefineryAmulet::Reply refine(Session& s, const RefineryAmulet& request) {
    AmuletReturn total;
    for (const std::int64_t uniqueId : request.uniqueIds) {
        // An id listed twice is refused at its second turn, since the first has already erased it.
        const OwnedAmulet& amulet = amuletOf(s, uniqueId);
        require(!amulet.m_bIsLock && wearerOf(s, uniqueId).heroId == 0, PARAMETER_ERROR);
        // Must precede the erase, which ends the life of `amulet`.
        addRefineryReturn(total, amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel);
        s.data<AmuletBox>().amulets.erase(uniqueId);
    }
    ItemTriples rewards = total.items;
    if (total.gold > 0) rewards.insert(rewards.begin(), ItemTriple{ITEM_GOLD, 0, total.gold});
    s.grant(rewards);
    return {request.uniqueIds, rewards};
}

}  // namespace

void addAmuletAnswers(Server& server) {
    // Enough dust for some levels, and what his refinings left of crystals: a few swaps, not the red chest.
    server.onVeteran([](Session& s) {
        s.grant({{ITEM_EXCHANGE, AMULET_DUST, 2860}, {ITEM_EXCHANGE, AMULET_CRYSTAL, 235}});
    });
    server.on<EquipAmulet>(equip);
    server.on<LockAmulet>(lock);
    server.on<UpgradeAmulet>(upgrade);
    server.on<RefineryAmulet>(refine);
}

}  // namespace localserver
