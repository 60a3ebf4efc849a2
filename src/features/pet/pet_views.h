#pragma once

#include "protocol/collection_blocks.h"
#include "tables/pets.h"
#include "tables/skills.h"
#include "ui/view.h"
#include "widgets/icon_spots.h"
#include "widgets/pet_icon.h"

// What the pet screens have in common.

inline constexpr const char* PET_TITLE = "ui_main/common_btn/biaoti_lingchong.png";

const PetRow& ownedPet(int petId);
const PetMain& petMain(int petId);
// The strongest first.
std::vector<int> sortedByPower(std::vector<int> petIds);

// A level of a pet's skill: its star's, and what the amulets of its hero add while it is the main pet.
struct PetSkillRank {
    int own = 0;
    int extra = 0;

    int total() const { return own + extra; }
    std::string text() const;
};

// A pet that is not owned counts as one of star 0 and level 1.
int petStarOf(int petId);
int petLevelOf(int petId);
PetSkillRank petSkillRank(int petId);
int petSpecialtyLevel(int petId);

std::string petLevelText(int level);
std::string petSkillDescription(int petId, int level);
std::string petSpecialtyDescription(int petId, int level, bool noColor = false);

void showInPetColor(Text* label, std::string_view text, int petId);
void showPetQuality(Text* label, int petId);
void showPetFigure(IconSpot spot, int petId);
void showPetStars(IconSpot spot, int stars, double spacing, double scale = 1);
// With training, in the texts "atk", "def", "hp" and "cri".
void showPetAttributes(const Widget& panel, const MainAttrs& attributes);
// Its count reads "held/needed", and a press tells where to get more.
void showPetCostItem(IconSpot spot, const ItemTriple& cost);

// The icon of a pet's skill or specialty, and its name.
PetIcon* showAbilityIcon(IconSpot spot, int petId, PetIconKind kind);
std::string abilityName(int petId, PetIconKind kind);
// Icon, name and level in the panels "skill" and "special".
void showPetAbilities(const Widget& panel, int petId, bool withTips);

// An owned pet in a list.
class PetCell : public View {
public:
    explicit PetCell(int petId);
};

void addPetHeader(ListView& list, std::string_view textKey);
// Two cells to a row, more where a wide window gives the list room. `makeCell` gets a pet's id; rows and cells are
// named by the pet's place, from 1, a row by that of its first cell.
void addPetCells(ListView& list, const std::vector<int>& petIds, std::string_view rowName, std::string_view cellName,
                 const std::function<Widget*(int)>& makeCell);
