/*
 * Lets the player choose a pet to guard one hero in one slot. Free pets and those already guarding
 * are listed as separate groups; a tap on a cell previews the pet's skills, and its choose button
 * sends the request. The reply announces the gain and closes the screen, and close redraws the
 * screen beneath according to backMode_.
 */
#include "features/pet/pet_choose_layer.h"

#include "features/pet/pet_equip_layer.h"
#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/heros.h"
#include "protocol/pet.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"

namespace {

// The hero must be in the player's collection, as the result is used unchecked.
std::int64_t fightOf(int heroId) { return qxdata::Heros().getHero(heroId)->getFight(); }

}  // namespace

PetChooseLayer::PetChooseLayer(int heroId, int slot, BackMode backMode)
    : Screen(common::res::pet_choose_layer, {.name = "pet_choose_layer"}),
      heroId_(heroId),
      slot_(slot),
      backMode_(backMode) {
    closeOnTap("close", feedback::effectOnly);
    preview_->onTap(
        "cover", [this] { preview_->setVisible(false); }, feedback::none);
    const PetsByDuty pets = qxdata::Pet().getEquipedPetsID();
    addGroup("pet_text1", pets.free);
    addGroup("pet_text2", pets.guarding);
}

void PetChooseLayer::close() {
    GameSound::PlaySound(feedback::back.sound);
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    Screen::close();
    if (backMode_ == BackMode::Main) {
        updatePetDetail();
    } else if (auto* slots = getDialog<PetEquipLayer>()) {
        slots->updateInfo();
    }
}

void PetChooseLayer::addGroup(std::string_view headerKey, const std::vector<int>& petIds) {
    // An empty group gets no header either.
    if (petIds.empty()) return;
    addPetHeader(*list_, headerKey);
    addPetCells(*list_, sortedByPower(petIds), "petchoosepanel", "petchooseitem", [this](int petId) {
        auto* cell = make<PetCell>(petId);
        cell->setCallback([this, petId] { showSkillPreview(petId); }, feedback::soundOnly);
        cell->at("choose")->setVisible(true);
        cell->onTap("choose", [this, petId] { choosePet(petId); });
        return cell;
    });
}

void PetChooseLayer::choosePet(int petId) {
    const auto onReply = [self = weak(this), petId, heroId = heroId_,
                          before = fightOf(heroId_)](const PetProtectHero::Reply&) {
        GameNotice::ShowTextNotice("Bảo vệ Linh Sủng thành công");
        const std::int64_t gain = fightOf(heroId) - before;
        if (gain > 0) GameNotice::ShowTextGet(textByKey("guild_text21", gain));
        if (self) self->onChosen(petId);
    };
    sendMessage(PetProtectHero{petId, heroId_, slot_}, onReply);
}

void PetChooseLayer::onChosen(int petId) {
    auto* detail = getDialog<PetMainLayer>();
    // Set before close, which redraws the main screen's detail and should find the new pet there.
    if (detail && backMode_ == BackMode::Main) detail->setCurrentPID(petId);
    close();
}

void PetChooseLayer::showSkillPreview(int petId) {
    showPetAbilities(*preview_, petId, false);
    preview_->textAt("skilldesc")->setString(petSkillDescription(petId, petSkillRank(petId).total()));
    preview_->textAt("specialdesc")->setString(petSpecialtyDescription(petId, petSpecialtyLevel(petId)));
    // Shown last, once the texts belong to the tapped pet.
    preview_->setVisible(true);
}
