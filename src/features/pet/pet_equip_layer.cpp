/*
 * Shows the pets in one hero's slots and answers taps on them. updateInfo is the single redraw: it
 * fills each slot with its pet and specialty, sums what the pets lend the hero, and shows the
 * skill of the pet in the main slot. Pet ids are read from the hero's record each time and not
 * kept, so updateInfo has to run again after that record changes. A tap opens the pet's detail, a
 * notice or the chooser, depending on the state of the slot.
 */
#include "features/pet/pet_equip_layer.h"

#include "features/pet/pet_choose_layer.h"
#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "player/heros.h"
#include "player/stats/carried_bonuses.h"
#include "routes/hero.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

// Empties a place of an icon and a name; true when there is a pet to show in it.
bool clearFor(const Widget& place, int petId) {
    // Redraws repeat on the same widgets, so without this the icons would pile up.
    place.at("iconpos")->removeAllChildren();
    place.at("name")->setVisible(petId != 0);
    return petId != 0;
}

void showAbility(const Widget& place, int petId, int slot, PetIconKind kind) {
    if (!clearFor(place, petId)) return;
    PetIcon* icon = showAbilityIcon(place.at("iconpos"), petId, kind);
    icon->setPos(slot);
    icon->showPressTip(petId, kind);
    showInPetColor(place.textAt("name"), abilityName(petId, kind), petId);
}

}  // namespace

PetEquipLayer::PetEquipLayer(int heroId)
    : Screen(common::res::pet_equip_layer, {.name = "pet_equip_layer"}), heroId_(heroId) {
    closeOnTap("close");
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) {
        Widget* button = at(formatText("choose%d", slot));
        button->setCallback([this, slot] { showChoose(slot); }, feedback::soundOnly);
        button->textAt("level")->setKey("pet_text10", openLevelOf(slot));
    }
    updateInfo();
}

void PetEquipLayer::close() {
    Screen::close();
    routes::hero::refreshGrowth();
}

int PetEquipLayer::petIn(int slot) const { return qxdata::Heros().getHero(heroId_)->getEquipedPetID(slot); }

int PetEquipLayer::openLevelOf(int slot) const { return card_xml_data(heroId_)->petOpenLevel(slot); }

// A slot that holds a pet never counts as locked, even when the hero is below its opening level,
// so the pet stays visible and can be tapped.
bool PetEquipLayer::isLocked(int slot) const {
    return petIn(slot) == 0 && qxdata::Heros().getHero(heroId_)->getLevel() < openLevelOf(slot);
}

void PetEquipLayer::updateInfo() {
    MainAttrs lent;
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) {
        showSlot(slot);
        showAbility(*at(formatText("special%d", slot)), petIn(slot), slot, PetIconKind::Specialty);
        // Skipped only after showAbility, which must still clear the place of a pet that has left.
        if (petIn(slot) == 0) continue;
        const MainAttrs own = PetConfig::calculateAttribute(petIn(slot));
        // The attribute codes run without gaps, both ends included. An own attack of 200 with a
        // slot share of 0.5 adds 100.
        for (int code = g_attr_atk; code <= g_attr_cri; ++code)
            lent.add(code, own.of(code) * PetConfig::shareOfSlot(slot));
    }
    showAbility(*at("skill"), petIn(MAIN_PET_SLOT), MAIN_PET_SLOT, PetIconKind::Skill);
    showPetAttributes(*this, lent);
}

void PetEquipLayer::showSlot(int slot) {
    const Widget& button = *at(formatText("choose%d", slot));
    const int petId = petIn(slot);
    // The marks exclude each other: an empty slot opening at level 40 shows the lock and level to
    // a hero of level 30, and the add mark to one of level 40. A filled slot shows neither.
    for (const char* mark : {"lock", "level"}) button.at(mark)->setVisible(isLocked(slot));
    button.at("add")->setVisible(petId == 0 && !isLocked(slot));
    if (!clearFor(button, petId)) return;

    const PetRow& pet = ownedPet(petId);
    auto* icon = addFitted<PetIcon>(button.at("iconpos"));
    icon->setPetID(petId);
    icon->setPos(slot);
    icon->setLevel(pet.m_iLevel);
    icon->setStar(pet.m_iStar);
    showInPetColor(button.textAt("name"), pet.m_sName, petId);
}

void PetEquipLayer::showChoose(int slot) {
    // Capturing `this` works because openPetDetailOver calls the redraw only while this screen
    // exists. showBtn hides the browsing arrows, which keeps the detail on this slot's pet.
    if (petIn(slot) != 0) return openPetDetailOver(*this, petIn(slot), [this] { updateInfo(); })->showBtn();
    if (isLocked(slot)) return GameNotice::ShowTextNotice(textByKey("pet_text10", openLevelOf(slot)));
    openScreen<PetChooseLayer>(heroId_, slot, PetChooseLayer::BackMode::Equip);
}
