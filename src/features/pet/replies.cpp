/*
 * Applies the server's pet replies to the player's data and then redraws whichever pet screens are
 * open. registerPetReplies ties each message to its handler. The handlers change the stored data
 * first, because the screens read it back when they refresh. A screen that is closed is skipped,
 * while the data is updated all the same.
 */
#include "base/error.h"
#include "base/item_type.h"
#include "features/pet/pet_feeding.h"
#include "features/pet/pet_gain_layer.h"
#include "features/pet/pet_list_layer.h"
#include "features/pet/pet_main_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/logic_formula.h"
#include "protocol/pet.h"
#include "routes/bag.h"
#include "ui/game_notice.h"
#include "widgets/reward_box.h"

namespace {

// The pet's screen follows a change of hero, so that it never offers to change the hero of a pet that has left it.
void onPetUpdate(const NotifyPetUpdate::Reply& news) {
    settleLocalFeeding(news.pet.m_iPetID);
    const auto before = qxdata::Pet().getPetServerData(news.pet.m_iPetID);
    // Compared before setPetInfo stores the news, while the old hero is still known. A pet that is
    // new to the player has no earlier row and counts as not moved.
    const bool movedHero = before && before->m_iHeroid != news.pet.m_iHeroid;
    qxdata::Pet().setPetInfo(news.pet);
    auto* detail = getDialog<PetMainLayer>();
    if (movedHero && detail && detail->shownPet() == news.pet.m_iPetID) detail->updateCommon();
}

void onItemUsed(const UsePetItem::Reply& reply) {
    addPropNumber(ITEM_PET_ITEM, reply.itemId, -1);
    // An item yields either diamonds, shown in a reward box, or a pet, shown on its own gain
    // screen.
    if (reply.diamonds > 0) {
        const ItemTriples diamonds{{ITEM_DIAMOND, 1004, reply.diamonds}};
        AddPropData(diamonds);
        showRewardBox(diamonds);
    } else {
        openScreen<PetGainLayer>(reply.petId);
    }
    routes::bag::UpdatePackageLayer();
}

void onGuardChanged(const PetProtectHero::Reply& reply) {
    // A former hero of 0 means that no hero lost a pet. Otherwise the slot it leaves is given to
    // the successor.
    if (reply.formerHeroId == 0) return;
    qxdata::Heros().getHero(reply.formerHeroId)->setEquipedPetID(reply.successorId, reply.formerSlot);
}

// An upgrade names the pet it raised: one that the player has not was damaged on the way, and is refused before its
// costs are paid.
template <Command command, auto showGain>
void onUpgraded(const PetUpgradeReply& reply) {
    if (!qxdata::Pet().getPetServerData(reply.petId)) {
        fail("{}: there is no pet {}", commandName(command), reply.petId);
    }
    ConsumeData(reply.costs);
    // The new power is handed over before updateCommon, because temp_power holds the power of the
    // last full refresh.
    if (auto* detail = getDialog<PetMainLayer>()) {
        (detail->*showGain)(PetConfig::calculatePower(reply.petId));
        detail->updateCommon();
    }
}

void onTrainLevel(const NotifyXunchongInfo::Reply& news) {
    GameNotice::ShowTextNotice("Nâng cấp thành công");
    // The level is stored before the total power is worked out, and that is done just for an open
    // list.
    qxdata::Base().setTrainLevel(news.trainLevel);
    if (auto* list = getDialog<PetListLayer>()) {
        list->showAddLevelPower(getMyTotalFightPower(TeamKind::Pve));
        list->updateTrain();
    }
}

void onTrained(const XunchongLevelUp::Reply& reply) {
    ConsumeData(reply.costs);
    if (auto* list = getDialog<PetListLayer>()) list->updateTrain();
}

void onRestored(const RestorePet::Reply& reply) {
    ConsumeData({reply.cost});
    AddPropData(reply.rewards, true);
    showRewardBox(reply.rewards);
    updatePetDetail();
}

}  // namespace

void registerPetReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyPetUpdate>(onPetUpdate);
    handlers.on<UsePetItem>(onItemUsed);
    handlers.on<PetProtectHero>(onGuardChanged);
    // Both upgrades share one handler; the command serves its error text, and the member function
    // picks which gain is shown.
    handlers.on<UpgradePetLevel>(onUpgraded<UPGRADE_PET_LEVEL, &PetMainLayer::showAddLevelPower>);
    handlers.on<UpgradePetStar>(onUpgraded<UPGRADE_PET_STAR, &PetMainLayer::showAddStarPower>);
    handlers.on<NotifyXunchongInfo>(onTrainLevel);
    handlers.on<XunchongLevelUp>(onTrained);
    handlers.on<PetFollow>([](const PetFollow::Reply& reply) { qxdata::Pet().setFollowPet(reply.petId); });
    handlers.on<RestorePet>(onRestored);
}
