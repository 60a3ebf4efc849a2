/*
 * Lets other features open the pet screens through plain functions, without knowing the screen
 * classes.
 */
#include "features/pet/pet_dialogs.h"
#include "features/pet/pet_equip_layer.h"
#include "features/pet/pet_list_layer.h"
#include "routes/pet.h"

namespace routes::pet {

void openPetList() { openScreen<PetListLayer>(); }

void openPetSlots(int heroId) { openScreen<PetEquipLayer>(heroId); }

// `kind` must be the number of a PetIconKind.
void openPetSkill(int petId, int kind) { openScreen<PetSkillLayer>(petId, static_cast<PetIconKind>(kind)); }

void showTutorialPet() {
    // Does nothing unless the pet list is open.
    if (auto* list = getDialog<PetListLayer>()) list->showPetDetail();
}

}  // namespace routes::pet
