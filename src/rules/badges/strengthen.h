#pragma once

#include <cstdint>

// The strengthen menu. Its two other badges are checkMilitaryRed (rules/entire_war.h) and checkHonorRed
// (rules/titles.h).

// War gods.
bool checkWushenRed();
bool isWushenUnlockRed(int godId);
bool isAnyWushenUnlock();
bool isWushenPeiyangRed();  // the one set for battle

// Tactics.
bool checkTacticsRed();
bool isTacticsCanActiveByID(int tacticsId);
bool isTacticsCanActive();
bool isTacticsCanLevelUpByID(int tacticsId);
bool isTacticsCanLevelUp();  // the one in use
bool isTacticsAchieveCanUnlock();

// Pets: the next training level can be paid; the egg of a new pet is held.
bool checkPetRed();
bool checkGetPetRed();

// Amulets.
bool checkAmuletOpen();
bool isEquipAmuletById(std::int64_t uniqueId);
bool isHaveCanEquipAmulet();
bool isNeedAmuletRed(int heroId);
