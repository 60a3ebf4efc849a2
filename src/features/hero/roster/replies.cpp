/*
 * Applies the server's replies on recruiting, talent score boxes and restores. Each handler first
 * updates the player's data and then redraws those screens that are open, because the redraws read
 * the stored data. A closed screen is skipped, but the data changes all the same.
 */
#include "engine/sound.h"
#include "features/hero/growth/hero_updates.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "features/hero/roster/hero_list.h"
#include "features/hero/roster/recycle_layers.h"
#include "features/hero/roster/score_reward_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/hero_roster.h"
#include "tables/heroes.h"
#include "widgets/gain_hero.h"
#include "widgets/reward_box.h"

namespace {

void recruitGeneral(const CombineCardSoul::Reply& reply) {
    // Works on a copy, so the changes reach the player's heroes only through setHero below. That
    // must come before the talent buff and the list are updated, or they would work from the old
    // hero.
    HeroInfo hero = *qxdata::Heros().getHero(reply.cardId);
    hero.setSoul(reply.soulsLeft);
    hero.setLevel(1);
    hero.InitEquip();
    qxdata::Heros().setHero(reply.cardId, hero);
    TalentBuffConfig::updateTalentBuff();
    auto* list = getDialog<ShowingGeneralsView>();
    // Without the list open there is no gain screen and no sound either.
    if (!list) return;
    list->updateGeneral(reply.cardId);
    list->updateTalentInfo();
    list->updataRecommendLineupRed();
    openScreen<GainHeroLayer>(reply.cardId, nullptr, false);
    sound::playEffect("sound_ui_end_levelup");
}

void onBoxClaimed(const GetTalentAward::Reply& reply) {
    // Stored before the redraws, as updateRewardInfo reads it to tell taken boxes from open ones.
    qxdata::Base().setTalentScoreBoxReward(reply.takenBoxes);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    if (auto* boxes = getDialog<ScoreRewardLayer>()) boxes->updateRewardInfo();
    if (auto* list = getDialog<ShowingGeneralsView>()) list->updateBoxInfo();
}

void resetHero(HeroInfo& hero, int kind) {
    switch (kind) {
        case RESTORE_COLOR: return UpdateHeroColor(hero.getID(), 1);
        case RESTORE_LEVEL: return UpdateHeroLevel(hero.getID(), 1, 0, false);
        case RESTORE_EQUIPMENT: return hero.InitEquip();
        case RESTORE_SKILLS:
            // Skill slots count from 1. The lower of the basic level and 1 is set, so a skill at 3
            // drops to 1 while one at 0 stays at 0 instead of being raised.
            for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot)
                hero.setSkillLevel(slot, std::min(hero.getBasicSkillLevel(slot), 1));
    }
}

void onRestored(const RestoreHeroCard::Reply& reply) {
    // The price comes from the restore table, not from the reply. Payment and returned items are
    // both booked before the recycle screen redraws its counts.
    ConsumeData({get_card_restore(reply.kind)->cost});
    AddPropData(reply.returned);
    resetHero(*qxdata::Heros().getHero(reply.cardId), reply.kind);
    if (auto* dialog = getDialog<HeroRecycleLayer>()) dialog->UpdateRecycleItem();
    auto* growth = getDialog<UpgradeMainLayer>();
    if (!growth) return;
    growth->updateUIForce();
    openScreen<RecyclePropLayer>(reply.cardId, reply.kind, reply.returned);
}

}  // namespace

void registerHeroRosterReplies(ReplyHandlers& handlers) {
    handlers.on<CombineCardSoul>(recruitGeneral);
    handlers.on<GetTalentAward>(onBoxClaimed);
    handlers.on<RestoreHeroCard>(onRestored);
}
