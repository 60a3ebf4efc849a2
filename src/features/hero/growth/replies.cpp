/*
 * Applies the server's answers about hero growth to the player's data and, where a growth screen
 * or dialog that shows it is open, redraws that too. registerHeroGrowthReplies ties each message
 * to its handler. The handlers look screens up afresh, so an answer still counts when the player
 * has left them. Colour and star answers swap their dialog for a success popup, and the hero must
 * hold the new values before it opens. UpdateHeroColor and UpdateHeroLevel have external linkage,
 * so a change that comes by another road can use the same steps.
 */
#include "base/item_type.h"
#include "engine/sound.h"
#include "features/hero/growth/color_layers.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/hero_updates.h"
#include "features/hero/growth/relation_layer.h"
#include "features/hero/growth/star_layers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/reply_handlers.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/items.h"
#include "player/levels.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_growth.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"

namespace {

constexpr const char* SUCCESS_SOUND = "sound_ui_end_levelup";

// Dereferences the lookup, so it is only for heroes the player has.
HeroInfo& heroOf(int cardId) { return *qxdata::Heros().getHero(cardId); }

// Null when the growth screen is closed or on another hero, so a late answer is not drawn over the
// wrong one.
UpgradeMainLayer* screenShowing(int cardId) {
    auto* screen = getDialog<UpgradeMainLayer>();
    return screen && screen->getCardID() == cardId ? screen : nullptr;
}

void floatLevelGains(const HeroStatGain& gain) {
    // The first pair is spelled out because the list's element type is deduced from it; bare
    // braces alone have no type.
    for (const auto& [key, amount] :
         {std::pair{"common_life2", gain.hp}, {"common_attack2", gain.attack}, {"common_combat2", gain.power}}) {
        helper::CommonTip::show(textByKey(key) + "+" + std::to_string(amount));
    }
    sound::playEffect("sound_ui_hero_levelup");
}

// The popup redraws the growth screen when it closes; without the dialog that is done at once.
template <class Dialog, class Popup>
void replaceWithSuccess() {
    // An open dialog gives way to its popup, a lone growth screen is redrawn, and with neither
    // only the sound plays.
    if (auto* dialog = getDialog<Dialog>()) {
        dialog->close();
        openScreen<Popup>(dialog->getDisplayData());
    } else if (auto* screen = getDialog<UpgradeMainLayer>()) {
        screen->updateUIForce();
    }
    sound::playEffect(SUCCESS_SOUND);
}

void onLevel(const UpgradeCardLevel::Reply& reply) {
    // The answer carries what is left of each drink, so the count is set outright and not
    // subtracted.
    for (const auto& [id, count] : reply.drinksLeft) qxdata::Items().setCount(id, count);
    UpdateHeroLevel(reply.cardId, reply.level, reply.exp, true);
}

void onInlay(const UpgradeCardColorMaterial::Reply& reply) {
    ConsumeData(reply.paid);
    heroOf(reply.cardId).SetUpgradeColor(reply.slots);
    if (auto* screen = screenShowing(reply.cardId)) screen->updateUIAfterUpgradeProp(reply.slots);
}

void onColor(const UpgradeCardColor::Reply& reply) {
    UpdateHeroColor(reply.cardId, reply.color);
    replaceWithSuccess<UpgradeColorLayer, UpgradeColorSuccessLayer>();
}

void onStar(const UpgradeCardStar::Reply& reply) {
    heroOf(reply.cardId).setSoul(reply.souls);
    // The success popup reads this star as the one just won, so it must be stored before
    // replaceWithSuccess runs.
    heroOf(reply.cardId).setStar(reply.star);
    TalentBuffConfig::updateTalentBuff();
    replaceWithSuccess<UpgradeStarLayer, UpgradeStarSuccessLayer>();
}

void upgradeSkillLevel(int slot, const UpgradeCardSkill::Reply& reply) {
    // The skill page's countdown to the next point runs from this time.
    qxdata::Currency().setLastAddSkillPoint(reply.lastRegainTime);
    qxdata::Currency().setSkillPoint(reply.skillPoints);
    sound::playEffect(SUCCESS_SOUND);
    heroOf(reply.cardId).setSkillLevel(slot, reply.level);
}

void onTrained(const TrainHeroCard::Reply& reply) {
    const HeroTrainDesc& rules = get_hero_train_data().of(HeroConfig::GetCardType(reply.cardId));
    // The cost is worked out here: at a price of 5, a reply with a count of 10 takes 50. The
    // trained values are taken up by the training panel's own callback.
    const ItemTriple& price = reply.kind == TRAINING_NORMAL ? rules.normal_consume : rules.advanced_consume;
    addPropNumber(price.type, price.id, -price.amount * reply.count);
}

void onMystery(const UnlockMystery::Reply& reply) {
    HeroInfo& hero = heroOf(reply.cardId);
    hero.setMysteryStatusBitmap(reply.bitmap);
    hero.setMysteryFinalType(reply.finalType);
    hero.setMysteryFinalLevel(reply.finalLevel);
}

void onBond(const ActiveHeroCardFate::Reply& reply) {
    // Taken before SetRelation, or the dialog would compare the new attributes with themselves.
    const MainAttrs before = currentAttrs(heroOf(reply.cardId));
    heroOf(reply.cardId).SetRelation(reply.position);
    auto* dialog = getDialog<GeneralRelationLayer>();
    // A position counts among one hero's bonds, so the dialog must be on that hero. The growth
    // screen below is refreshed whichever hero it shows.
    if (dialog && dialog->getCardID() == reply.cardId) dialog->showActivated(reply.position, before);
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->UpdateUpgradeRelation();
}

void onSoulsExchanged(const ChangeVariableSoul::Reply& reply) {
    const int type = soulTypeOf(reply.cardId);
    addPropNumber(type, reply.cardId, reply.count);
    // One fragment buys one soul: a count of 10 adds 10 souls and takes 10 fragments.
    addPropNumber(ITEM_UNIVERSAL_SOUL, 0, -reply.count);
    GameNotice::ShowTextGet(formatText("%s x%d", GetPropName(type, reply.cardId), reply.count));
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->UpdateUniversal();
}

}  // namespace

void UpdateHeroColor(int cardId, int color) {
    HeroInfo& hero = heroOf(cardId);
    hero.ClearUpgradeColor();
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        // Only skills still at level 0 are opened, so a learned one keeps its level. With unlock
        // colours 2 and 4, a hero who reaches colour 3 gets the first at level 1 and the second
        // stays locked.
        const bool opens =
            hero.getBasicSkillLevel(slot) == 0 && color >= card_skill_data(cardId, slot)->skill_unlock_color;
        if (opens) hero.setSkillLevel(slot, 1);
    }
    hero.setColor(color);
    TalentBuffConfig::updateTalentBuff();
}

void UpdateHeroLevel(int cardId, int level, std::int64_t exp, bool notice) {
    HeroInfo& hero = heroOf(cardId);
    // Must come before setLevel, since the rise is judged against the level still stored. Exp
    // gained within the same level floats nothing.
    if (notice && level > hero.getLevel()) floatLevelGains(addValueOfLevelUp(cardId, level));
    hero.setLevel(level);
    hero.setExp(exp);
    if (auto* screen = getDialog<UpgradeMainLayer>()) {
        screen->setLevelUpLayerDirty(true);
        screen->updateUIAfterUpgradeLevel();
    }
}

void registerHeroGrowthReplies(ReplyHandlers& handlers) {
    handlers.on<UpgradeCardLevel>(onLevel);
    handlers.on<UpgradeCardColorMaterial>(onInlay);
    handlers.on<UpgradeCardColor>(onColor);
    handlers.on<UpgradeCardStar>(onStar);
    // Each skill slot has its own command, and the lambda carries the slot to the shared handler.
    // Slots count from 1 and the array from 0, so slot 1 takes entry 0. The capture is by value
    // because the handler outlives the loop.
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        handlers.on<UpgradeCardSkill>(SKILL_UPGRADE_COMMANDS[slot - 1],
                                      [slot](const UpgradeCardSkill::Reply& reply) { upgradeSkillLevel(slot, reply); });
    }
    handlers.on<TrainHeroCard>(onTrained);
    handlers.on<UnlockMystery>(onMystery);
    handlers.on<ActiveHeroCardFate>(onBond);
    handlers.on<ChangeVariableSoul>(onSoulsExchanged);
}
