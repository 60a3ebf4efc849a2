/*
 * Carries the server's answers on equipment into the player's data and then refreshes the hero
 * growth screen if it is open. The data must change first, because the refresh reads the hero and
 * the item counts again. With no screen open, the data is updated all the same.
 */
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/reply_handlers.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/hero_equipment.h"
#include "tables/gems.h"
#include "widgets/reward_box.h"

namespace {

// One handler serves level, colour and star; the setter given as `store` decides which value of
// the piece changes.
template <class Request, void (HeroInfo::*store)(int slot, int value)>
void onUpgrade(const typename Request::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.cardId);
    // Taken as a copy before the setter runs, so the screen can compare the old piece with the
    // new.
    const EquipInfo before = hero.GetEquipInfo(reply.slot);
    (hero.*store)(reply.slot, reply.reached);
    ConsumeData(reply.paid);

    auto* screen = getDialog<UpgradeMainLayer>();
    if (!screen) return;
    // Another hero has gained nothing, but counts the same materials.
    if (screen->getCardID() != reply.cardId) return screen->UpdateUIEquip();
    // Only the star request counts as awakening. Level, full level and colour all play the
    // strengthen effect.
    constexpr bool awakened = Request::command == UPGRADE_HERO_EQUIPMENT_STAR;
    screen->UpdateUIEquip(before, !awakened, awakened);
}

void onGem(const UpgradeEquipJewel::Reply& reply) {
    // The gem to take away is read from the row of the level just reached, not from the reply. A
    // row with another kind of item takes nothing.
    const ItemTriple& gem = gemLevelRow(reply.slot, reply.socket, reply.level)->gem;
    if (gem.type == ITEM_GEM) ConsumeData({gem});
    qxdata::Heros().getHero(reply.cardId)->SetEquipGem(reply.slot, reply.socket, reply.level);
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->UpdateUIEquip();
}

void onCombine(const CombineNewJewel::Reply& reply) {
    ConsumeData(reply.paid);
    addPropNumber(reply.made);
    showRewardBox(ItemTriples{reply.made});
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->refreshGemPanel();
}

}  // namespace

void registerHeroEquipmentReplies(ReplyHandlers& handlers) {
    handlers.on<UpgradeEquipLevel>(onUpgrade<UpgradeEquipLevel, &HeroInfo::SetEquipLevel>);
    handlers.on<UpgradeEquipMaxLevel>(onUpgrade<UpgradeEquipMaxLevel, &HeroInfo::SetEquipLevel>);
    handlers.on<UpgradeEquipColor>(onUpgrade<UpgradeEquipColor, &HeroInfo::SetEquipColor>);
    handlers.on<UpgradeEquipStar>(onUpgrade<UpgradeEquipStar, &HeroInfo::SetEquipStar>);
    handlers.on<UpgradeEquipJewel>(onGem);
    handlers.on<CombineNewJewel>(onCombine);
}
