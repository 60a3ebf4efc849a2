/*
 * Applies the server's amulet replies to the player's data and then refreshes whichever amulet
 * screens are open. The order matters in each handler: power is read before the data changes, and
 * screens are told last because they redraw from the store. A screen that isn't open is skipped.
 */
#include "base/text.h"
#include "features/hero_extras/amulet_list_layer.h"
#include "features/hero_extras/amulet_main_layer.h"
#include "features/hero_extras/amulet_nodes.h"
#include "features/hero_extras/amulet_refinery_layer.h"
#include "features/hero_extras/amulet_upgrade_layer.h"
#include "net/reply_handlers.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/amulets.h"
#include "ui/game_notice.h"
#include "widgets/reward_box.h"

namespace {

// Tells only of a gain: 1000 to 1050 reports 50, while a loss or no change stays silent.
void tellPowerRise(std::int64_t before, std::int64_t after) {
    if (after > before) GameNotice::ShowTextGet(textByKey("guild_text21", after - before));
}

void onEquipped(const EquipAmulet::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.heroId);
    const std::int64_t before = hero.getFight();
    hero.setEquipAmulet(reply.slot, reply.uniqueId);
    // When a second hero is affected, that hero's slot is set too, before the new power is read.
    if (reply.otherHeroId != 0)
        qxdata::Heros().getHero(reply.otherHeroId)->setEquipAmulet(reply.otherSlot, reply.otherUniqueId);
    GameNotice::ShowTextNotice(reply.uniqueId != 0 ? "Trang bị Mệnh Phù thành công" : "Tháo Mệnh Phù thành công");
    tellPowerRise(before, hero.getFight());
    if (auto* list = getDialog<AmuletListLayer>()) list->close();
    if (auto* screen = getDialog<AmuletMainLayer>()) screen->equipSuccess();
}

void onRefined(const RefineryAmulet::Reply& reply) {
    // Must come before refinerySuccess, which rebuilds its grid from the store.
    for (const std::int64_t uniqueId : reply.removed) qxdata::Amulet().removeAmuletInfo(uniqueId);
    AddPropData(reply.rewards);
    if (!reply.rewards.empty()) showRewardBox(reply.rewards);
    if (auto* refinery = getDialog<AmuletRefineryLayer>()) refinery->refinerySuccess();
}

void onUpgraded(const UpgradeAmulet::Reply& reply) {
    const auto wearer = qxdata::Heros().getHero(wearerOf(reply.amulet.m_iUniqueID));
    // Read before the new amulet is stored, or there would be no difference to report. An unworn
    // amulet has no hero and skips the notice.
    const std::int64_t before = wearer ? wearer->getFight() : 0;
    qxdata::Amulet().setAmuletInfo(reply.amulet);
    // Costs arrive as positive amounts: 20 paid is booked as -20.
    for (const ItemTriple& paid : reply.paid) addPropNumber(paid.type, paid.id, -paid.amount);
    GameNotice::ShowTextNotice("Nâng cấp thành công");
    if (wearer) tellPowerRise(before, wearer->getFight());
    if (auto* dialog = getDialog<AmuletUpgradeLayer>()) dialog->upgradeSuccess(reply.amulet.m_iUniqueID);
    if (auto* screen = getDialog<AmuletMainLayer>()) screen->upgradeSuccess();
}

void onLocked(const LockAmulet::Reply& reply) {
    // Both screens read the lock from the store, so it is updated first.
    qxdata::Amulet().setAmuletInfo(reply.amulet);
    GameNotice::ShowTextNotice(textByKey(reply.amulet.m_bIsLock ? "amulet_text13" : "amulet_text14"));
    if (auto* screen = getDialog<AmuletMainLayer>()) screen->changeLockSuccess();
    if (auto* list = getDialog<AmuletListLayer>()) list->changeLockSuccess();
}

}  // namespace

void registerAmuletReplies(ReplyHandlers& handlers) {
    handlers.on<EquipAmulet>(onEquipped);
    handlers.on<RefineryAmulet>(onRefined);
    handlers.on<UpgradeAmulet>(onUpgraded);
    handlers.on<LockAmulet>(onLocked);
}
