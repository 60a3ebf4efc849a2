#pragma once

#include <optional>

#include "player/teams.h"
#include "protocol/pvp_blocks.h"
#include "tables/attributes.h"

// What a hero carries: pets, mysteries, amulets and characters. `code` is an attribute code, and a row that the tables
// lack adds nothing.

// The percentage of their attributes that pets give at a training level; the player's own when none is given.
double getPetTrainAdd(std::optional<int> level = {});

namespace PetConfig {
using CarriedPets = std::array<OpponentPet, HERO_PET_SLOTS>;

// The main pet counts in full, the others by half.
constexpr double shareOfSlot(int slot) { return slot == 1 ? 1 : 0.5; }

int calculateLevel(int petId, std::int64_t exp);
double getOnePetAddition(int petId, int star, std::int64_t exp, int code, double trainPercent = 100);
double getMyHeroPetAddition(int cardId, int code);
double getOtherPetAddition(const CarriedPets& pets, int code, std::optional<int> trainLevel = {});

// The specialties, as fractions.
MainAttrs getOnePetSpecialAddition(int petId, std::int64_t exp);
double getOtherPetSpecialAddition(const CarriedPets& pets, int code);
// In battle only: whole points, from the base values of the hero's last computed attributes.
MainAttrs getMyHeroPetSpecialAddition(int cardId);

// An own pet, without training.
MainAttrs calculateAttribute(int petId);
double calculatePower(int petId);
int skillLevel(const PetRow& pet);
int skillPower(const PetRow& pet);
int specialtyPower(const PetRow& pet);
}  // namespace PetConfig

namespace MysteryConfig {
double getTotalFinalAttr(int cardId, int finalLevel, int code);
double getTotalFinalAttrPercent(int cardId, const MysteryInfo& mystery, int code);  // a fraction
double getPower(int cardId, const MysteryInfo& mystery);
// The skill in force in a slot.
int getRealSkillID(int cardId, int slot, const MysteryInfo& mystery);
std::optional<int> getRealHideSkillID(int cardId, int slot, const MysteryInfo& mystery);
}  // namespace MysteryConfig

namespace AmuletConfig {
double getAmuletBuffByAmuletList(const std::vector<OwnedAmulet>& amulets, int code);
double getAmuletBuffByHeroID(int cardId, int code);
// The levels that the amulets add to a skill, and the skills that they add.
int getAmuletSkillAddition(const std::vector<OwnedAmulet>& amulets, int skillId);
std::vector<int> getAmuletAddSkill(const std::vector<OwnedAmulet>& amulets);
}  // namespace AmuletConfig

namespace CharacterConfig {
// In battle only: the hero's own characters and those that the team shares, in whole points.
MainAttrs getCharacterAddition(int cardId, TeamKind team);
// 2 for one of the card's special characters, else 1.
int getSpecialCharacter(int characterId, int cardId);
}  // namespace CharacterConfig
