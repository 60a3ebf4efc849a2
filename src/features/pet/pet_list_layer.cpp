/*
 * Runs the list of pets and the training page that shares its screen. updatePetList reads and
 * sorts the pet ids into two vectors, and layOutPetList builds the rows from them, so a change of
 * width needs only the second step. A tap on an owned pet opens its detail; on a missing one it
 * asks the server to hatch it if its item is held, or else shows how to get it. Training notes the
 * line-up's power before its request, so that the gain can be told afterwards.
 */
#include "features/pet/pet_list_layer.h"

#include <algorithm>

#include "base/item_type.h"
#include "engine/director.h"
#include "features/pet/pet_dialogs.h"
#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "protocol/pet.h"
#include "routes/city.h"
#include "rules/badges/strengthen.h"
#include "tables/guidance.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

constexpr double BADGE_SCALE = 0.8;

void showBadge(const Weak<Node>& node, bool on) { GameEffect::ShowCircle(node, on, {}, BADGE_SCALE); }

std::int64_t heldItemsOf(int petId) { return getPropNumber(ITEM_PET_ITEM, petMain(petId).item_id); }

// Those that can be hatched first, then the finer ones.
std::vector<int> missingPets() {
    std::vector<int> ids;
    for (const auto& [id, record] : getAllPetData()) {
        if (!qxdata::Pet().getPetServerData(id)) ids.push_back(id);
    }
    // The pairs compare the number of items first and quality second, both descending: a pet of
    // quality 2 with one item held comes before one of quality 5 with none. The stable sort leaves
    // ties in table order.
    std::ranges::stable_sort(ids, std::greater{},
                             [](int id) { return std::pair(heldItemsOf(id), petMain(id).quality); });
    return ids;
}

void showPetMessage(int petId) { openScreen<PetInfoLayer>(petId); }

Widget* createMissingCell(int petId) {
    auto* cell = make<View>("ui_main/Pet/PetMissingCell", LayoutWidth::Stretches);
    showInPetColor(cell->textAt("name"), petMain(petId).default_name, petId);
    addFitted<PetIcon>(cell->at("iconpos"))->setPetID(petId);
    // Without an item there is nothing to hatch, so the cell keeps its default picture and leads
    // to the info dialog.
    if (heldItemsOf(petId) <= 0) {
        cell->setCallback([petId] { showPetMessage(petId); }, feedback::click);
        return cell;
    }
    ImageView* gotoget = cell->imageAt("gotoget");
    gotoget->setImage("ui_main/common_btn/get_jihuo.png");
    showBadge(gotoget, true);
    // Holding the plain pointer works because the picture is part of the cell that owns this
    // callback.
    cell->setCallback([gotoget, petId] {
        // The badge goes at the tap, without waiting for the reply.
        showBadge(gotoget, false);
        sendMessage(UsePetItem{petMain(petId).item_id});
    });
    return cell;
}

}  // namespace

PetListLayer::PetListLayer()
    : Screen(common::res::pet_list_layer, {.name = "pet_list_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    routes::city::enterFullScreen(PET_TITLE);
    petTab_->setCallback([this] { showPet(); }, feedback::soundOnly);
    trainTab_->setCallback([this] { showTrain(); }, feedback::soundOnly);
    trainPage_->onTap("sure", [this] { trainUpgrade(); });
    showPet();
    updatePetList();
    updateTrain();
    director::onVisibleSizeChanged(this, [this] { layOutPetList(); });  // a wider list takes more to a row
}

void PetListLayer::showPet() { showPage(false); }

void PetListLayer::showTrain() {
    // While training is not open yet, the page on show stays as it is.
    if (checkFunctionOpen(FUNCTION_PET_TRAINING)) showPage(true);
}

// Only the tab of the other page carries a badge.
void PetListLayer::showPage(bool training) {
    petTab_->setHighlighted(!training);
    trainTab_->setHighlighted(training);
    // Both badges are set on each switch, so the one on the tab just opened is taken off.
    showBadge(petTab_, training && checkGetPetRed());
    showBadge(trainTab_, !training && checkPetRed());
    at("pagelist")->setVisible(!training);
    trainPage_->setVisible(training);
}

void PetListLayer::updatePetList() {
    // The ids are kept for later layouts, which therefore show the pets as they were at this
    // reading.
    ownedShown_ = sortedByPower(qxdata::Pet().getOwnPetsID());
    missingShown_ = missingPets();
    layOutPetList();
}

// The pets last read, in rows as many to a row as the list is now wide.
void PetListLayer::layOutPetList() {
    // Cleared first because this runs again on each refresh and each change of width.
    list_->removeAllItems();
    addPetCells(*list_, ownedShown_, "ownedrow", "owned", [this](int petId) {
        auto* cell = make<PetCell>(petId);
        cell->setCallback([this, petId] { showPetDetail(petId); }, feedback::click);
        return cell;
    });
    // The header separates the missing pets from the owned ones, and is left out when none are
    // missing.
    if (!missingShown_.empty()) addPetHeader(*list_, "pet_text3");
    addPetCells(*list_, missingShown_, "missingrow", "missing", createMissingCell);
}

void PetListLayer::updateTrain() {
    const int level = qxdata::Base().getTrainLevel();
    // Dereferenced directly, so the player's training level must have a row in the table.
    const PetTrainLevel& now = *lookup(getTrainLevelData(), level);
    // Empty at the highest level, which is how the lines below recognise it.
    const auto next = lookup(getTrainLevelData(), level + 1);
    trainPage_->textAt("nowlevel")->setString(now.name);
    trainPage_->textAt("nextlevel")->setString(next ? next->name : "Đã đạt cấp tối đa");
    // Shows the value that the next level gives, with the difference beside it: from 5 to 8 it
    // reads 8% and (+3%). At the highest level the current value stands and the gain is hidden.
    trainPage_->textAt("guard")->setString(formatText("Bảo Vệ Linh Sủng%s%%", next ? next->attr : now.attr));
    trainPage_->at("gain")->setVisible(static_cast<bool>(next));
    if (next) trainPage_->textAt("gain")->setString(formatText("(+%s%%)", next->attr - now.attr));

    const ItemTriple coins{ITEM_GOLD, 1001, now.cost_coin};
    // True when a next level exists and enough of the item is held. With 10 of 10 items but 400 of
    // 500 coins, the coins turn red and the button gets no badge; with 500 coins it gets one.
    const bool onlyCoinsMatter = next && getPropNumber(now.item) >= now.item.amount;
    showPetCostItem(trainPage_->at("item"), now.item);
    showCost(trainPage_->at("coin"), coins, onlyCoinsMatter ? CostStyle::RedIfShort : CostStyle::Plain);
    showBadge(trainPage_->at("sure"), onlyCoinsMatter && getPropNumber(coins) >= coins.amount);
}

void PetListLayer::trainUpgrade() {
    // Must be read before the request, because showAddLevelPower measures the new power against
    // it.
    train_power = getMyTotalFightPower(TeamKind::Pve);
    sendMessage(XunchongLevelUp{});
}

void PetListLayer::showAddLevelPower(double newpower) {
    // Nothing is told when no training was requested from this screen, when the power is
    // unchanged, or when no pet is guarding a hero.
    if (!train_power || newpower == *train_power || qxdata::Pet().getEquipedPetsID().guarding.empty()) return;
    GameNotice::ShowTextNotice(textByKey("pet_text12", newpower - *train_power));
}

void PetListLayer::showPetDetail(int petId) {
    // The list is read again on return, since the pet's power, and with it the order, may have
    // changed in the detail.
    openPetDetailOver(*this, petId, [this] { updatePetList(); });
}
