/*
 * Looks up what a pet is and turns it into the texts, icons and rows that the pet screens place in
 * their layouts. Two sources feed it: the player's own row, which exists for owned pets, and the
 * table entry found by pet id. The star and level readers fall back to defaults when there is no
 * row, and the skill and specialty functions build on them, so these work for unowned pets too.
 * PetCell fills one cell for an owned pet, and addPetCells spreads the cells its caller makes over
 * the rows of a list.
 */
#include "features/pet/pet_views.h"

#include <algorithm>

#include "base/number.h"
#include "engine/layout/layout_loader.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stats/carried_bonuses.h"
#include "rules/effect_texts.h"
#include "rules/pets.h"
#include "ui/game_color.h"
#include "widgets/hero_figure.h"

namespace {

constexpr double CELL_GAP = 8;  // the least between two cells of a row

}  // namespace

// The pet must be owned, since the reference needs a row behind it; petStarOf and petLevelOf take
// an unowned one as well.
const PetRow& ownedPet(int petId) { return *qxdata::Pet().getPetServerData(petId); }

const PetMain& petMain(int petId) { return getPetDataByID(petId)->main; }

// Pets of equal power keep the order they came in, because the sort is stable.
std::vector<int> sortedByPower(std::vector<int> petIds) {
    std::ranges::stable_sort(petIds, std::greater{}, PetConfig::calculatePower);
    return petIds;
}

// An own level of 3 with 2 extra reads "Lv.3 +2"; with no extra it reads "Lv.3".
std::string PetSkillRank::text() const { return petLevelText(own) + (extra > 0 ? formatText(" +%d", extra) : ""); }

int petStarOf(int petId) {
    const auto pet = qxdata::Pet().getPetServerData(petId);
    return pet ? pet->m_iStar : 0;
}

int petLevelOf(int petId) {
    const auto pet = qxdata::Pet().getPetServerData(petId);
    return pet ? pet->m_iLevel : 1;
}

PetSkillRank petSkillRank(int petId) {
    PetSkillRank rank{lookup(getPetDataByID(petId)->stardata, petStarOf(petId))->skill_level};
    const auto pet = qxdata::Pet().getPetServerData(petId);
    // Amulets count when the pet guards a hero from the main slot. A hero id of 0 means it guards
    // none, so that test has to come before the hero is looked up.
    if (pet && pet->m_iHeroid != 0 && pet->m_iHeropos == MAIN_PET_SLOT) {
        const auto amulets = qxdata::Heros().getHero(pet->m_iHeroid)->getEquipAmuletList();
        rank.extra = AmuletConfig::getAmuletSkillAddition(amulets, petMain(petId).skill_id);
    }
    return rank;
}

int petSpecialtyLevel(int petId) {
    return atPosition(getPetDataByID(petId)->leveldata, petLevelOf(petId))->specialty_level;
}

std::string petLevelText(int level) { return formatText("Lv.%d", level); }

// A pet whose skill has no data gets an empty description, just as abilityName gives it an empty
// name.
std::string petSkillDescription(int petId, int level) {
    const auto skill = skill_xml_data(petMain(petId).skill_id);
    if (!skill) return "";
    const SkillEffect& effect = skill->effect;
    return skill->desc + "\n" + effect.pre_desc +
           createSkillTip(effect.skill_type, effect.valueAt(level), effect.perAt(level)) + "\n" + skill->extra_desc;
}

std::string petSpecialtyDescription(int petId, int level, bool noColor) {
    const PetSpecialtyLevel& row = *atPosition(getPetDataByID(petId)->specialtydata, level);
    return petMain(petId).specialty_desc + getSpecialText(row.attr_per_type, row.attr_per_value, noColor);
}

void showInPetColor(Text* label, std::string_view text, int petId) {
    label->setString(text);
    GameColor::FormatPetQuality(label, petMain(petId).quality);
}

void showPetQuality(Text* label, int petId) {
    showInPetColor(label, textByKey(formatText("pet_quality%d", petMain(petId).quality)), petId);
}

void showPetFigure(IconSpot spot, int petId) { showFigure(spot, createCustomArmature(petMain(petId).screenFigure())); }

void showPetStars(IconSpot spot, int stars, double spacing, double scale) {
    Widget* row = createPetStar(stars, spacing, scale);
    // The row starts two spacings left of the centre: 64 to the left for the spacing of 32 that
    // PetCell uses.
    row->setPosition(spot->contentBox().center() - Vec2{2 * spacing, 0});
    spot->removeAllChildren();
    spot->addChild(row);
}

void showPetAttributes(const Widget& panel, const MainAttrs& attributes) {
    // The training value is a percentage of the whole, so 100 leaves an attribute as it is. With
    // 110, an attack of 333 becomes 366.3 and shows as 366.
    const auto trained = [](double value) { return floorToInteger(value * getPetTrainAdd() / 100); };
    panel.textAt("atk")->setString(trained(attributes.m_Atk));
    panel.textAt("def")->setString(trained(attributes.m_Def));
    panel.textAt("hp")->setString(trained(attributes.m_HP));
    panel.textAt("cri")->setString(trained(attributes.m_Cri));
}

void showPetCostItem(IconSpot spot, const ItemTriple& cost) {
    const std::int64_t held = getPropNumber(cost);
    HeadIcon* icon = showItemIcon(spot, cost);
    // Holding 3 of 5 reads "3/5" in red; holding exactly the needed amount is enough for white.
    icon->setCustomNumber(formatText("%d/%d", held, cost.amount),
                          held < cost.amount ? GameColor::Red : GameColor::White);
    icon->getJumptoTip();
}

PetIcon* showAbilityIcon(IconSpot spot, int petId, PetIconKind kind) {
    auto* icon = addFitted<PetIcon>(spot);
    const PetMain& pet = petMain(petId);
    kind == PetIconKind::Skill ? icon->setSkillID(pet.skill_id) : icon->setSpecial(pet.specialty_icon);
    return icon;
}

std::string abilityName(int petId, PetIconKind kind) {
    if (kind != PetIconKind::Skill) return petMain(petId).specialty_name;
    const auto skill = skill_xml_data(petMain(petId).skill_id);
    return skill ? skill->skill_name : "";
}

void showPetAbilities(const Widget& panel, int petId, bool withTips) {
    const auto show = [&](const Widget* row, PetIconKind kind, std::string_view level) {
        PetIcon* icon = showAbilityIcon(row->at("iconpos"), petId, kind);
        if (withTips) icon->showPressTip(petId, kind);
        row->textAt("name")->setString(abilityName(petId, kind));
        row->textAt("level")->setString(level);
    };
    show(panel.at("skill"), PetIconKind::Skill, petSkillRank(petId).text());
    show(panel.at("special"), PetIconKind::Specialty, petLevelText(petSpecialtyLevel(petId)));
}

PetCell::PetCell(int petId) : View("ui_main/Pet/PetCell", LayoutWidth::Stretches) {
    const PetRow& pet = ownedPet(petId);
    showInPetColor(textAt("name"), pet.m_sName, petId);
    textAt("power")->setKey("pet_text6", PetConfig::calculatePower(petId));
    textAt("lv")->setString(petLevelText(pet.m_iLevel));
    addFitted<PetIcon>(at("iconpos"))->setPetID(petId);
    showPetStars(at("stars"), pet.m_iStar, 32, 0.68);

    at("guarded")->setVisible(pet.m_iHeroid != 0);
    // A pet without a hero ends here with its "guarded" panel hidden, so the hero icon and slot
    // picture are never built for hero id 0.
    if (pet.m_iHeroid == 0) return;
    addFitted<HeadIcon>(at("guarded.hero"), true)->setHeroId(pet.m_iHeroid);
    const bool isMain = pet.m_iHeropos == MAIN_PET_SLOT;
    imageAt("guarded.petpos")
        ->setImage(isMain ? "ui_main/common_item/pos_major.png" : "ui_main/common_item/pos_minor.png");
}

void addPetHeader(ListView& list, std::string_view textKey) {
    list.addItem<View>("ui_main/Pet/PetHeader")->textAt("text")->setKey(textKey);
}

// The first cell decides how many fit in a row, so all cells of one call should be equally wide.
// In a list 640 wide, cells of 310 give 648 / 318, cut to 2 per row; stretching makes each (640 -
// 8) / 2 = 316 wide.
void addPetCells(ListView& list, const std::vector<int>& petIds, std::string_view rowName, std::string_view cellName,
                 const std::function<Widget*(int)>& makeCell) {
    Widget* row = nullptr;
    const double width = list.getContentSize().width;
    int perRow = 2;
    for (int place = 1; const int petId : petIds) {
        Widget* cell = makeCell(petId);
        if (place == 1) {
            const double own = cell->getContentSize().width;
            // The gap is added to the width as well because the last cell of a row needs none
            // after it. The minimum of 2 also keeps perRow - 1, a divisor below, from being 0.
            perRow = std::max(2, static_cast<int>((width + CELL_GAP) / (own + CELL_GAP)));
        }
        // A cell that can stretch takes its share of what the row has to spare.
        if (layoutWidthOf(*cell) > 0) layOutAtWidth(*cell, (width - CELL_GAP * (perRow - 1)) / perRow);
        // Measured again, since a stretched cell has changed its width.
        const double cellWidth = cell->getContentSize().width;
        const int column = (place - 1) % perRow;
        if (column == 0) {
            row = list.addItem();
            row->setContentSize(width, row->getContentSize().height);
            row->setName(formatText("%s%d", rowName, place));
        }
        cell->setAnchorPoint(0, 0);
        // The first cell touches the left edge and the last the right, with the spare width shared
        // between them. Two cells of 316 in 640 stand at 0 and 324, which leaves the gap of 8.
        cell->setPosition(column * (width - cellWidth) / (perRow - 1), 0);
        // The place moves on after the cell is named, so the row above shares its first cell's
        // number: with two per row, the second row is number 3.
        row->addChild(cell, 0, formatText("%s%d", cellName, place++));
    }
}
