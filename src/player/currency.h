/*
 * Holds the player's balances and tells listeners when the watched ones change. Setters that
 * return bool go through change, and the matching add methods go through those setters, so both
 * raise the event. The remaining balances and the regain times are written directly and raise
 * nothing. No method checks a range or whether the player can afford an amount; that is left to
 * the caller.
 */
#pragma once

#include "base/accessors.h"
#include "base/events.h"
#include "base/state.h"
#include "protocol/profile_blocks.h"

// What the balances raise on a change.
struct YuanbaoChanged : helper::NamedEvent<"yuanbao_changed"> {};
// Like the others here it carries no amount; a listener reads getGold, which already gives the new
// balance.
struct GoldChanged : helper::NamedEvent<"gold_changed"> {};
struct WoodChanged : helper::NamedEvent<"wood_changed"> {};
struct HufuChanged : helper::NamedEvent<"hufu_changed"> {};
struct AwakestoreChanged : helper::NamedEvent<"awakestore_changed"> {};
struct EvilBrandChanged : helper::NamedEvent<"evil_brand_changed"> {};
struct SweepTokenChanged : helper::NamedEvent<"sweep_token_changed"> {};
struct FriendLoveChanged : helper::NamedEvent<"friend_love_changed"> {};
struct EnergyChanged : helper::NamedEvent<"energy_changed"> {};
struct VitalityChanged : helper::NamedEvent<"vitality_changed"> {};
struct SkillPointChanged : helper::NamedEvent<"skill_point_changed"> {};
struct YuenanbiChanged : helper::NamedEvent<"yuenanbi_changed"> {};

// Balances and regain times. A setter that returns a truth value raises its event, and says so, on a change.
class CurrencyData {
    // Balances and regain times arrive together, and init replaces them all.
    CurrencyBlock block_;
    // Lies outside the block, so init leaves it at 0 until SetYueNanBi brings the value.
    std::int64_t m_iYueNanBi = 0;
    std::int64_t m_iWood = 0;  // only tells of changes; the wood itself is an item

public:
    static constexpr Scope scope = Scope::Player;

    void init(const CurrencyBlock& block);
    void print() const;

    GETTER(getYuanBao, block_.m_iYuanBao)
    bool setYuanBao(std::int64_t value) { return change<YuanbaoChanged>(block_.m_iYuanBao, value); }
    // A negative amount spends: 100 and -30 leave 70. The setter's answer is dropped, but the
    // event still goes out.
    void addYuanBao(std::int64_t amount) { setYuanBao(getYuanBao() + amount); }

    GETTER(getGold, block_.m_iGold)
    bool setGold(std::int64_t value) { return change<GoldChanged>(block_.m_iGold, value); }
    // Adding 0 leaves the balance equal and raises no event.
    void addGold(std::int64_t amount) { setGold(getGold() + amount); }

    GETTER(getHufu, block_.m_iHufu)
    bool setHufu(std::int64_t value) { return change<HufuChanged>(block_.m_iHufu, value); }
    void addHufu(std::int64_t amount) { setHufu(getHufu() + amount); }

    GETTER(getBrand, block_.m_iEvilBrand)
    bool setBrand(std::int64_t value) { return change<EvilBrandChanged>(block_.m_iEvilBrand, value); }
    void addBrand(std::int64_t amount) { setBrand(getBrand() + amount); }

    GETTER(getSweepToken, block_.m_iSweepToken)
    bool setSweepToken(std::int64_t value) { return change<SweepTokenChanged>(block_.m_iSweepToken, value); }
    void addSweepToken(std::int64_t amount) { setSweepToken(getSweepToken() + amount); }

    GETTER(getFriendLove, block_.m_iFriendLove)
    bool setFriendLove(std::int64_t value) { return change<FriendLoveChanged>(block_.m_iFriendLove, value); }
    void addFriendLove(std::int64_t amount) { setFriendLove(getFriendLove() + amount); }

    GETTER(getEnergy, block_.m_iEnergy)
    bool setEnergy(std::int64_t value) { return change<EnergyChanged>(block_.m_iEnergy, value); }
    void addEnergy(std::int64_t amount) { setEnergy(getEnergy() + amount); }

    GETTER(getSkillPoint, block_.m_iSkillPoint)
    bool setSkillPoint(std::int64_t value) { return change<SkillPointChanged>(block_.m_iSkillPoint, value); }
    void addSkillPoint(std::int64_t amount) { setSkillPoint(getSkillPoint() + amount); }

    GETTER(GetAwakeStore, block_.m_iAwakeStore)
    bool SetAwakeStore(std::int64_t value) { return change<AwakestoreChanged>(block_.m_iAwakeStore, value); }
    void AddAwakeStore(std::int64_t amount) { SetAwakeStore(GetAwakeStore() + amount); }

    GETTER(getVitality, block_.m_iVitality)
    bool setVitality(std::int64_t value);
    // Uses the setter, so each addition also appears in the debug log with the resulting value.
    void addVitality(std::int64_t amount) { setVitality(getVitality() + amount); }

    GETTER(getYueNanBi, m_iYueNanBi)
    bool SetYueNanBi(std::int64_t value) { return change<YuenanbiChanged>(m_iYueNanBi, value); }
    void AddYueNanBi(std::int64_t amount) { SetYueNanBi(getYueNanBi() + amount); }

    // Reads the item count, so it does not move with setWood or addWood.
    std::int64_t getWood() const;
    // Compares with the last number given here, not with the item count; repeating that number
    // raises nothing even if the items have changed.
    bool setWood(std::int64_t value) { return change<WoodChanged>(m_iWood, value); }
    // Builds on m_iWood and not on getWood. After a load, adding 5 takes it from 0 to 5 and raises
    // WoodChanged, while getWood goes on reading the items.
    void addWood(std::int64_t amount) { setWood(m_iWood + amount); }

    // Regain times move silently. The add form shifts the stored time instead of restarting it
    // from now, so a part-used interval is kept: 1000 plus 300 seconds gives 1300.
    ACCESSORS(getLastAddEnergyTime, setLastAddEnergyTime, block_.m_iLastAutoAddEnergyTime)
    void addLastAddEnergyTime(std::int64_t seconds) { block_.m_iLastAutoAddEnergyTime += seconds; }
    ACCESSORS(getLastAddSkillPoint, setLastAddSkillPoint, block_.m_iLastAutoAddSkillPointTime)
    void addLastAddSkillPoint(std::int64_t seconds) { block_.m_iLastAutoAddSkillPointTime += seconds; }
    ACCESSORS(getLastAddVitalityTime, setLastAddVitalityTime, block_.m_iLastAutoAddVitalityTime)
    void addLastAddVitalityTime(std::int64_t seconds) { block_.m_iLastAutoAddVitalityTime += seconds; }

    // From here down the balances raise no event, so whoever changes one has to refresh what shows
    // it.
    ACCESSORS(GetZhanjiangCoin, SetZhanjiangCoin, block_.m_iZhanJiang)
    void AddZhanjiangCoin(std::int64_t amount) { block_.m_iZhanJiang += amount; }
    ACCESSORS(getGuildCoin, setGuildCoin, block_.m_iGuildCoin)
    void addGuildCoin(std::int64_t amount) { block_.m_iGuildCoin += amount; }
    ACCESSORS(getTacticsCoin, setTacticsCoin, block_.m_iTacticsCoin)
    void addTacticsCoin(std::int64_t amount) { block_.m_iTacticsCoin += amount; }
    ACCESSORS(getWarContribution, setWarContribution, block_.m_iWarContribution)
    void addWarContribution(std::int64_t amount) { block_.m_iWarContribution += amount; }
    // Has no setter: after init it moves only by addYuxi.
    GETTER(getYuxi, block_.m_iYuxi)
    void addYuxi(std::int64_t amount) { block_.m_iYuxi += amount; }
    // Moves only by addUniversal after init, in the same way.
    GETTER(getUniversal, block_.m_iUniversal)
    void addUniversal(std::int64_t amount) { block_.m_iUniversal += amount; }
    ACCESSORS(getMilitaryRank, setMilitaryRank, block_.m_iMilitaryRank)

private:
    // The caller names the event and passes the balance by reference, so members of the block and
    // the two counters outside it share one rule.
    template <helper::GameEvent E>
    static bool change(std::int64_t& balance, std::int64_t value) {
        // Stores the value before comparing, so listeners called below already read the new
        // balance. Setting 50 over 50 returns false without an event.
        if (std::exchange(balance, value) == value) return false;
        helper::EventDispatcher().dispatchEvent<E>();
        return true;
    }
};

namespace qxdata {
// Returns a reference, so callers change the shared store itself and not a copy.
CurrencyData& Currency();
}
