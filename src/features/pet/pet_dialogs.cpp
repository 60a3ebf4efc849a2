/*
 * Four small screens about one pet each: how it starts out, its skill or specialty by level, its
 * renaming and its recycling. The first two only read tables and the player's records. The skill
 * and specialty showings both go through showLevels, which takes a function that writes the
 * description and reports whether a next level can be reached. The other two send a request from
 * their confirm button and close themselves in the reply handler, through a weak pointer, since
 * the player may have left by then.
 */
#include "features/pet/pet_dialogs.h"

#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "protocol/pet.h"
#include "routes/city.h"
#include "ui/color_text.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

// The first star, or level, that raises the skill, or the specialty; 0 when none does.
int nextSkillStar(int petId) {
    // `own` leaves out the rank's extra. Measured against the total, an own level of 3 with an
    // extra of 2 would make a row of skill level 4 look already passed.
    const int now = petSkillRank(petId).own;
    // The first match is the lowest star only as long as stardata runs in ascending order of star.
    for (const auto& [star, row] : getPetDataByID(petId)->stardata) {
        if (star > petStarOf(petId) && row.skill_level > now) return star;
    }
    return 0;
}

int nextSpecialtyLevel(int petId) {
    const int now = petSpecialtyLevel(petId);
    const auto& rows = getPetDataByID(petId)->leveldata;
    // Levels are positions counted from 1, so the last row is at the size itself and the bound is
    // inclusive.
    for (int level = petLevelOf(petId); level <= std::ssize(rows); ++level) {
        if (atPosition(rows, level)->specialty_level > now) return level;
    }
    return 0;
}

constexpr double SPECIALTY_FONT = 20;
constexpr Size SPECIALTY_BOX{484, 24};
constexpr Color SPECIALTY_COLOR = Color::rgb(0x512f1e);

// A specialty's words take the place of the layout's description, hung from the top centre of its box.
void showSpecialtyDescription(RichText* desc, const std::string& markup) {
    // Hidden, not removed: its name, box and parent are still needed below to place the new text.
    desc->setVisible(false);
    auto* words = createColorText(markup, SPECIALTY_FONT, SPECIALTY_BOX, SPECIALTY_COLOR);
    // The two halves of PetSkillLayer thus get distinct names: "desc_specialty" and
    // "desc_next_specialty".
    words->setName(desc->getName() + "_specialty");
    // The anchor is the text's own top centre, so longer words grow downward from the top of the
    // box.
    words->setAnchorPoint(0.5, 1);
    const Rect box = desc->getBoundingBox();
    words->setPosition(box.center().x, box.top());
    desc->getParent()->addChild(words);
}

}  // namespace

PetInfoLayer::PetInfoLayer(int petId) : Screen(common::res::pet_message_layer, {.name = "pet_message_layer"}) {
    const PetMain& pet = petMain(petId);
    showPetFigure(at("figure"), petId);
    textAt("name")->setString(pet.default_name);
    textAt("way")->setString(pet.accessroute);
    showPetQuality(textAt("quality"), petId);
    // Star 0 is the starting state. The row is dereferenced directly, so a pet's stardata must
    // hold one.
    showPetAttributes(*this, *lookup(getPetDataByID(petId)->stardata, 0));
    showPetAbilities(*this, petId, true);

    // One of the two buttons shows at a time. A jump_id of 0 means that there is no screen to go
    // to, and only the first button gets a handler.
    at("Button_get")->setVisible(pet.jump_id != 0);
    at("Button_get_0")->setVisible(pet.jump_id == 0);
    onTap("Button_get", [jump = pet.jump_id] { routes::city::jumpToUI(jump); });
    closeOnTap("close");
}

PetSkillLayer::PetSkillLayer(int petId, PetIconKind kind)
    : Screen("ui_main/Pet/PetSkillLayer.csb"), petId_(petId), kind_(kind) {
    closeOnTap("close", feedback::click);
    // showLevels reads kind_ and petId_, so both must be set before this. Any other kind leaves
    // the layout as it was loaded.
    if (kind == PetIconKind::Skill) showSkill();
    if (kind == PetIconKind::Specialty) showSpecial();
}

void PetSkillLayer::showSkill() {
    const PetSkillRank rank = petSkillRank(petId_);
    // The extra lifts the ceiling along with the level: 5 rows and an extra of 1 give a highest of
    // 6. Without it the shown level could pass the highest, and a rise still to come would be
    // missed.
    const int highest = static_cast<int>(getPetDataByID(petId_)->skilldata.size()) + rank.extra;
    const auto describe = [this](RichText* desc, int level) { desc->setString(petSkillDescription(petId_, level)); };
    const bool canRise = showLevels(rank.total(), highest, describe);
    // A pet that is not owned also gets the second text, because showLevels returns false for it.
    bg_->textAt("condition_next")
        ->setString(canRise ? formatText("Pet%dsao kích hoạt", nextSkillStar(petId_)) : "Kĩ năng Pet đạt cấp tối đa");
}

void PetSkillLayer::showSpecial() {
    const int highest = static_cast<int>(getPetDataByID(petId_)->specialtydata.size());
    const auto describe = [this](RichText* desc, int level) {
        showSpecialtyDescription(desc, petSpecialtyDescription(petId_, level));
    };
    const bool canRise = showLevels(petSpecialtyLevel(petId_), highest, describe);
    bg_->textAt("condition_next")
        ->setString(canRise ? formatText("Pet%dLv kích hoạt", nextSpecialtyLevel(petId_))
                            : "Sở trường Pet đạt cấp tối da");
}

// The suffix picks a half's widgets, "" for now and "_next" for later. An owned pet at 3 of 5
// shows Lv.3/5 and Lv.4/5 and returns true; at 5 of 5 both halves show Lv.5/5 and it returns
// false. For a pet that is not owned, the second half goes straight to the highest level.
bool PetSkillLayer::showLevels(int level, int highest, const std::function<void(RichText*, int)>& describe) {
    const auto showHalf = [&](const std::string& suffix, int shown) {
        showAbilityIcon(bg_->at("iconpos" + suffix), petId_, kind_);
        bg_->textAt("progress" + suffix)->setString(formatText("Lv.%d/%d", shown, highest));
        describe(bg_->at<RichText>("desc" + suffix), shown);
    };
    const bool isOwned = static_cast<bool>(qxdata::Pet().getPetServerData(petId_));
    const bool canRise = isOwned && level < highest;
    bg_->textAt("name")->setString(abilityName(petId_, kind_));
    bg_->textAt("next")->setString(isOwned ? "H.quả cấp sau" : "Cấp tối đa");
    showHalf("", level);
    showHalf("_next", canRise ? level + 1 : highest);
    return canRise;
}

PetRenameLayer::PetRenameLayer(int petId) : Screen(common::res::pet_rename_layer) {
    closeOnTap("Button_cancel");
    onTap("Button_ok", [this, petId] { confirmRename(petId); });
}

void PetRenameLayer::confirmRename(int petId) {
    const std::string name = at<EditBox>("editbox")->getText();
    // An empty name is turned down here with a notice, and the dialog stays open for another try.
    if (name.empty()) return GameNotice::ShowTextNotice(textByKey("pet_text4"));
    sendMessage(RenamePet{petId, name}, [self = weak(this)](const ReplyOf<RenamePet>&) {
        GameNotice::ShowTextNotice("Đổi tên thành công");
        // Only closing needs the dialog. The notice and the redraw of the pet's detail happen even
        // when it has already gone.
        if (self) self->close();
        updatePetDetail();
    });
}

PetRecycleLayer::PetRecycleLayer(int petId) : Screen(common::res::pet_recycle_layer, {.order = ASKING_LAYER_ORDER}) {
    // Shows the name the player gave, read from the stored record, so the pet must be owned.
    showInPetColor(textAt("name"), ownedPet(petId).m_sName, petId);
    showCost(at("cost"), petMain(petId).restore);
    closeOnTap("close", feedback::effectOnly);
    onTap("confirm", [this, petId] { confirmRecycle(petId); });
}

void PetRecycleLayer::confirmRecycle(int petId) {
    sendMessage(RestorePet{petId}, [self = weak(this)](const RestorePet::Reply&) {
        if (self) self->close();
    });
}
