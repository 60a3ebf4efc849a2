#pragma once

#include <optional>

#include "base/accessors.h"
#include "base/events.h"
#include "base/found.h"
#include "protocol/collection_blocks.h"
#include "protocol/hero_blocks.h"
#include "protocol/pvp_blocks.h"

// What a hero's record raises on a change, with the card's id.
struct HeroColorChanged : helper::NamedEvent<"hero_color_changed"> {
    int id = 0;
};
struct HeroStarChanged : helper::NamedEvent<"hero_star_changed"> {
    int id = 0;
};
struct HeroLevelChanged : helper::NamedEvent<"hero_level_changed"> {
    int id = 0;
};

struct EquipInfo {
    int m_iType = 0;  // the slot, from 1
    int m_iLevel = 0;
    int m_iAscand = 0;
    int m_iStar = 0;
};

struct HeroSkillLevel {
    int basic = 0;
    int extra = 0;  // from amulets
    int total() const { return basic + extra; }
};

struct HeroPetSkill {
    int id = 0;
    int lv = 0;
};

// One hero card as the player holds it. Slots, sockets and attribute codes count from 1.
class HeroInfo {
    HeroRow row_;
    bool m_bNeedSaveNewAttr = false;
    std::array<double, 4> baseAttrs_{};  // before percentages, as the formulas last left them
    std::int64_t m_iCacheFightPower = 0;

public:
    void init(const HeroRow& row);

    ACCESSORS(getID, setID, row_.m_iHeroCardID)
    ACCESSORS(getIsNew, setIsNew, row_.m_bIsNew)
    ACCESSORS(getCreateTime, setCreateTime, row_.m_iCreateTime)
    ACCESSORS(getExp, setExp, row_.m_iExp)

    GETTER(getColor, row_.m_iColor)
    void setColor(int color) { change<HeroColorChanged>(row_.m_iColor.value, color); }
    GETTER(getStar, row_.m_iStar)
    void setStar(int star) { change<HeroStarChanged>(row_.m_iStar, star); }
    GETTER(getLevel, row_.m_iLevel)
    void setLevel(int level) { change<HeroLevelChanged>(row_.m_iLevel, level); }

    // From the hero table.
    bool isLeader() const;
    int getQuality() const;
    int getType() const;
    int getSexual() const;
    std::string getName() const;  // the lead hero bears the player's name

    // From the formulas, for the record that the collection holds under this id.
    std::int64_t getAttack() const;
    std::int64_t getDef() const;
    std::int64_t getHP() const;
    std::int64_t getCri() const;
    std::int64_t getFight(bool bCache = false);
    double getBaseAttrByType(int code) const;
    void setBaseAttrByType(int code, double value);

    bool isInTeam() const;
    int mycheck() const { return isInTeam() ? 0 : 1; }

    ACCESSORS(getSoul, setSoul, row_.m_iHeroSoul)
    void addSoul(std::int64_t souls) { row_.m_iHeroSoul += souls; }
    bool isRecruited() const { return getLevel() > 0; }
    // For the next star, or for recruiting; nothing at the last star.
    std::optional<int> getUpgradeNeedSoul() const;
    bool isCanRecruited() const;
    int getStarLevel() const;

    int getBasicSkillLevel(int slot) const { return *atPosition(row_.m_iCardSkillLevel, slot); }
    void setSkillLevel(int slot, int level) { *atPosition(row_.m_iCardSkillLevel, slot) = level; }
    HeroSkillLevel getSkillLevel(int slot) const;
    int getTotalSkillLevel() const;
    int getMysterySkillID(int slot) const;
    std::optional<int> getHideSkillID(int slot) const;

    void InitEquip();
    std::array<EquipInfo, 6> GetEquipInfo() const;
    EquipInfo GetEquipInfo(int slot) const;
    void SetEquipStar(int slot, int star) { *atPosition(row_.m_iEquipmentStar, slot) = star; }
    void SetEquipLevel(int slot, int level) { *atPosition(row_.m_iEquipmentLevel, slot) = level; }
    void SetEquipColor(int slot, int color) { *atPosition(row_.m_iEquipmentColor, slot) = color; }
    int GetEquipGem(int slot, int socket) const;
    void SetEquipGem(int slot, int socket, int level);

    // The look, from 1 to 4, that an equipment star gives.
    static int GetSurface(int star);
    static int GetWeapon(int star) { return GetSurface(star); }
    int getSurfaceState() const;
    int getResState() const { return getSurfaceState(); }
    int getBulletState() const;

    GETTER(GetUpgradeColor, row_.m_iUpgradeColor)
    void SetUpgradeColor(const std::vector<int>& slots);
    void ClearUpgradeColor() { row_.m_iUpgradeColor = {}; }

    ACCESSORS(getRelations, initRelation, row_.m_Relations)
    void SetRelation(int index);
    bool isActived(int index) const;
    int GetActivedNum() const { return static_cast<int>(row_.m_Relations.size()); }

    int getTrainAttr(int code) const { return *atPosition(row_.m_iTrainAttr, code); }
    void setTrainAttr(int code, int value) { *atPosition(row_.m_iTrainAttr, code) = value; }
    int getTrainNewAttr(int code) const { return *atPosition(row_.m_iTrainNewAttr, code); }
    void setTrainNewAttr(int code, int value) { *atPosition(row_.m_iTrainNewAttr, code) = value; }
    int getSubNewAttr(int code) const { return getTrainNewAttr(code) - getTrainAttr(code); }
    ACCESSORS(getNeedSaveNewAttr, setNeedSaveNewAttr, m_bNeedSaveNewAttr)
    void saveNewAttr() { row_.m_iTrainAttr = row_.m_iTrainNewAttr; }
    void diacardNewAttr() { row_.m_iTrainNewAttr = row_.m_iTrainAttr; }

    ACCESSORS(getCharacterInfo, setCharacterInfo, row_.m_aCharacter)

    int getEquipedPetID(int slot) const { return *atPosition(row_.m_iPetID, slot); }
    void setEquipedPetID(int petId, int slot) { *atPosition(row_.m_iPetID, slot) = petId; }
    HeroPetSkill getPetSkill() const;

    ACCESSORS(getMysteryStatusBitmap, setMysteryStatusBitmap, row_.m_strMysteryBitmap)
    ACCESSORS(getMysteryFinalType, setMysteryFinalType, row_.m_iMysteryFinalType)
    ACCESSORS(getMysteryFinalLevel, setMysteryFinalLevel, row_.m_iMysteryFinalLevel)
    MysteryInfo getMysteryInfo() const;

    GETTER(getEquipAmulets, row_.m_aAmuletIDList)
    void setEquipAmulet(int slot, std::int64_t uniqueId) { *atPosition(row_.m_aAmuletIDList, slot) = uniqueId; }
    std::vector<OwnedAmulet> getEquipAmuletList() const;

    // The percentage of its HP lost in a run of fights; `kind` is a UsedHpKind.
    double getUseHp(int kind) const;
    void setUseHp(int kind, double percent);

    // Whether there is nothing to restore.
    bool IsInitialStateColor() const;
    bool IsInitialStateEquip() const;
    bool IsInitialStateLevel() const { return getLevel() <= 1 && getExp() == 0; }
    bool IsInitialStateSkill() const;

    // The parts of the fight power that do not come from attributes.
    double getCharacterPower() const;
    double getPetSkillAndSpPower() const;
    double getMysteryPower() const;
    double getAmuletSkillPower() const;

private:
    template <class E>
    void change(int& field, int value) {
        if (std::exchange(field, value) != value) helper::EventDispatcher().dispatchEvent(E{.id = getID()});
    }
};
