#include "protocol/guide.h"

#include <algorithm>
#include <cmath>

#include "base/item_type.h"
#include "localserver/bag.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/pay.h"
#include "localserver/pets.h"
#include "localserver/server.h"
#include "localserver/sign_in.h"
#include "localserver/stage_progress.h"
#include "localserver/summon.h"
#include "localserver/user_info.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/items.h"
#include "tables/settings.h"
#include "tables/stages.h"
#include "tables/summons.h"
#include "tables/tasks.h"

// The server keeps the tutorial's place as the client records it, and takes the step reports without a word.
namespace localserver {
namespace {

RecordUserGuide::Reply recordGuide(Session& s, const RecordUserGuide& request) {
    require(request.status >= 1 && request.step >= 0, PARAMETER_ERROR);
    s.data<TutorialProgress>() = {.status = request.status, .step = request.step};
    return {request.status, request.step};
}

// The first lessons, each played at once after the win that starts it, and what it leaves the player's heroes.
enum Lesson {
    SUMMON_LESSON = 3,
    COLOUR_LESSON,
    STAR_LESSON,
    DRINK_LESSON,
    SKILL_LESSON,
    PET_LESSON = 42,
    AMULET_LESSON = 46
};
constexpr int LESSON_HERO = 70;  // what the summoning lesson's sure draw gives a new player

void recruitLessonHero(Session& s) {
    s.grant({ITEM_HERO, LESSON_HERO, 1});
    s.data<LineUps>().land[1] = LESSON_HERO;
    CommodityCounters& draws = s.data<SummonLedger>().counters[SUMMON_DIAMOND_ONE];
    ++draws.totalDraws;
    ++draws.freeDrawsToday;
    draws.lastFreeTime = s.now();
}

bool canRise(const HeroRow& hero, int limit) { return hero.m_iLevel < limit && tables::_card_exp(hero.m_iLevel) > 0; }

// As the quick level-up does, up to the team's level: with the wines held, the smallest first, and for the rest with
// what the fights beside the campaign gave.
void drinkUpToTheTeam(Session& s, HeroRow& hero) {
    const int limit = tables::_userExp(s.role().level)->card_level_limit;
    for (const auto& [id, wine] : itemTables().exp_drink_xml.items) {
        if (wine.target != ExpDrink::Target::Hero) continue;
        while (canRise(hero, limit) && s.count(ITEM_EXP_DRINK, id) > 0) {
            s.pay(ItemTriple{ITEM_EXP_DRINK, id, 1});
            addHeroExp(hero, wine.value, limit);
        }
    }
    while (canRise(hero, limit)) addHeroExp(hero, tables::_card_exp(hero.m_iLevel) - hero.m_iExp, limit);
}

// What a lesson leaves; those of the pet and the amulet spend the egg and the chest that their stage gave.
void playLesson(Session& s, int status, const ItemTriple& stageGift) {
    HeroRow& lead = recruitedHero(s, leadCardOf(s));
    switch (status) {
        case SUMMON_LESSON: return recruitLessonHero(s);
        case COLOUR_LESSON: return raiseColour(lead);
        case STAR_LESSON: ++lead.m_iStar; return;
        case DRINK_LESSON: return drinkUpToTheTeam(s, lead);
        case SKILL_LESSON: raiseSkill(s, lead.m_iHeroCardID, 1); return;
        case PET_LESSON: hatch(s, {stageGift.id}); return;
        case AMULET_LESSON: openAmuletChest(s, {stageGift.id}); return;
        default: return;
    }
}

// What a rise costs, paid as far as it is held: the rest came from the sweeps, draws and tasks beside the campaign.
void payAsFarAsHeld(Session& s, const ItemTriple& price) {
    s.pay(ItemTriple{price.type, price.id, std::min(price.amount, s.count(price.type, price.id))});
}

// One single diamond draw paid as the summon takes it: the day's free draw while it is due, else a summon token, else
// diamonds, as far as they are held.
void payForDiamondDraw(Session& s, const SummonCommodity& draw, CommodityCounters& counters) {
    if (counters.freeDrawsToday < draw.max_free_times_per_day && s.now() - counters.lastFreeTime >= draw.free_cd * 60) {
        ++counters.freeDrawsToday;
        counters.lastFreeTime = s.now();
    } else if (s.count(draw.item_consume.type, draw.item_consume.id) >= draw.item_consume.amount) {
        s.pay(draw.item_consume);
    } else {
        const bool discounted = s.data<PayLedger>().hasSupremeCard(s.now());
        payAsFarAsHeld(s, {draw.currency_item_type, draw.currency, summonPrice(SUMMON_DIAMOND_ONE, discounted)});
    }
}

// An ordinary draw brings what the summon rolls for it, a hero of it long since seen.
void takeOrdinaryDraw(Session& s) {
    for (const ItemTriple& item : drawCommodity(s, SUMMON_DIAMOND_ONE).items) {
        if (item.type == ITEM_HERO) recruitedHero(s, item.id).m_bIsNew = false;
    }
}

// A hero of the diamond summon's pool that the role does not hold yet, as the draws of the first days bring one: the
// single draws up to the next sure one, each paid and counted as the summon does, the ordinary ones with what they
// rolled and the sure one with that hero. Each brings its bonus.
int drawNewHero(Session& s) {
    const SummonCommodity& draw = *tables::_mall(SUMMON_DIAMOND_ONE);
    CommodityCounters& counters = s.data<SummonLedger>().counters[SUMMON_DIAMOND_ONE];
    while ((counters.totalDraws + 1) % draw.break_even_interval != 0) {
        payForDiamondDraw(s, draw, counters);
        takeOrdinaryDraw(s);
    }
    payForDiamondDraw(s, draw, counters);
    s.grant(draw.buy_item);
    ++counters.totalDraws;
    for (const auto& tab : get_draw_preview_data().at(PREVIEW_DIAMOND).data) {
        for (const DrawPreviewRow& row : tab) {
            if (row.sign_in_reward_type != ITEM_HERO || isRecruited(s, row.sign_in_reward_id)) continue;
            s.grant({ITEM_HERO, row.sign_in_reward_id, 1});
            recruitedHero(s, row.sign_in_reward_id).m_bIsNew = false;  // the player has seen it long since
            return row.sign_in_reward_id;
        }
    }
    return 0;
}

// The gold of a rise, paid from what is held above what the player keeps back: the rest came from beside the campaign.
void payGoldKeeping(Session& s, std::int64_t price, std::int64_t keptBack) {
    const std::int64_t spare = std::max<std::int64_t>(0, s.count(ITEM_GOLD) - keptBack);
    s.pay(ItemTriple{ITEM_GOLD, 0, std::min(price, spare)});
}

Record<ColorStep> colourStepOf(const HeroRow& hero, int colour) {
    return evolution_xml_data(card_xml_data(hero.m_iHeroCardID)->card_type, colour);
}

void buyColourRise(Session& s, HeroRow& hero, std::int64_t keptBack) {
    if (const Record<ColorStep> step = colourStepOf(hero, hero.m_iColor)) {
        for (const ColorSlot& slot : step->slots) payAsFarAsHeld(s, slot.material());
        payGoldKeeping(s, step->consume_item_num, keptBack);
    }
    raiseColour(hero);
}

void buyStarRise(Session& s, HeroRow& hero, std::int64_t keptBack) {
    if (const Record<CardSoulRow> step = card_soul_xml_data(hero.m_iStar)) {
        payAsFarAsHeld(s, {ITEM_HERO_SOUL, hero.m_iHeroCardID, step->card_soul});
        payGoldKeeping(s, step->star_up_consume_gold, keptBack);
    }
    ++hero.m_iStar;
}

// What the player saves for while his team rises to a stage: his lead's colour after the stage's, or where colours end,
// his next star.
std::int64_t goldOfTheNextUpgrade(Session& s, const StageRecord& stage) {
    const HeroRow& lead = recruitedHero(s, leadCardOf(s));
    if (const Record<ColorStep> colour = colourStepOf(lead, std::max<int>(lead.m_iColor, stage.monster_color))) {
        return colour->consume_item_num;
    }
    const Record<CardSoulRow> star = card_soul_xml_data(std::max<int>(lead.m_iStar, stage.monster_star));
    return star ? star->star_up_consume_gold : 0;
}

// The heroes that a stage is made for, which a player who keeps up fields by then.
int heroesAssumedBy(const StageRecord& stage) {
    return std::min(static_cast<int>(std::lround((stage.team_num_hp_ratio - 0.4) / 0.6)), TEAM_SIZE);
}

// Where a stage is made for more heroes than the team fields, a player who keeps up has drawn them by the time he
// comes to it, with what he holds then. Tells whether he drew any.
bool fieldTheHeroesOf(Session& s, const StageRecord& stage) {
    const int heroes = heroesAssumedBy(stage);
    LineUp& land = s.data<LineUps>().land;
    if (std::ranges::count_if(land, [](int cardId) { return cardId != 0; }) >= heroes) return false;
    for (int place = 0; place < heroes; ++place) {
        if (land[place] == 0) land[place] = drawNewHero(s);
    }
    return true;
}

// Each hero of a team that grew has drunk up to the team's level and has bought the colour and star of the stage's
// enemies, with the gold of his wins and what the draws, sweeps and tasks of the first days brought. Of the gold of his
// wins he kept back what his next upgrade costs, as far as he had it.
void raiseForTheStage(Session& s, const StageRecord& stage) {
    const std::int64_t keptBack = goldOfTheNextUpgrade(s, stage);
    for (const int cardId : s.data<LineUps>().land) {
        if (cardId == 0) continue;
        HeroRow& hero = recruitedHero(s, cardId);
        drinkUpToTheTeam(s, hero);
        while (hero.m_iColor < stage.monster_color) buyColourRise(s, hero, keptBack);
        while (hero.m_iStar < stage.monster_star) buyStarRise(s, hero, keptBack);
    }
}

bool isFirstWin(Session& s, int stageId) { return !s.data<StageProgress>().passed.contains(stageId); }

// The daily tasks that a day's log-in and wins finished paid their diamonds, those of the team's level then and of
// the stages it had passed.
void takeTheDaysDiamonds(Session& s, int level, int lastStage, int wins) {
    for (const auto& [id, task] : daily_quest_xml_all_data()) {
        const bool isWinning = task.type == TaskKind::ClearStages && task.target == 0;
        const std::int64_t done = task.type == TaskKind::LogIn ? 1 : isWinning ? wins : 0;
        if (done < task.target_amount || level < task.player_level || lastStage < task.player_max_stage) continue;
        for (const ItemTriple& reward : task.rewards) {
            if (reward.type == ITEM_DIAMOND) s.grant(reward);
        }
    }
}

// The days that a campaign takes a new player: energy comes back at its pace, and the first wins spend it, so the
// days that have passed are the energy of the wins over a day's. Each past day ends with its sign-in and the diamonds
// of the daily tasks that it finished; the last is today, whose tasks and sign-in still wait.
class CampaignDays {
public:
    CampaignDays(Session& s, int lastStage) : s_(s), pastDays_(energyOfFirstWins(s, lastStage) / energyOfADay()) {}

    void won(int stageId, const StageRecord& stage) {
        spent_ += stage.consume;
        ++wins_;
        while (ended_ < pastDays_ && spent_ >= (ended_ + 1) * energyOfADay()) {
            signInDaysAgo(s_, pastDays_ - ended_);
            takeTheDaysDiamonds(s_, stage.player_rank, stageId, wins_);
            ++ended_;
            wins_ = 0;
        }
    }

    // The role, and the server it was made on, began that many days before today.
    void dateTheRoleBack() const {
        Role& role = s_.role();
        role.createTime -= pastDays_ * SECONDS_PER_DAY;
        role.serverOpenTime = std::min(role.serverOpenTime, role.createTime);
    }

private:
    static std::int64_t energyOfADay() { return SECONDS_PER_DAY / tables::_defaultconfig().config.energy_speed; }

    static std::int64_t energyOfFirstWins(Session& s, int lastStage) {
        std::int64_t energy = 0;
        for (int id = 1; id <= lastStage; ++id) {
            if (getChapterIDByLevel(id) != 0 && isFirstWin(s, id)) energy += stageOf(id).consume;
        }
        return energy;
    }

    Session& s_;
    const std::int64_t pastDays_;
    std::int64_t spent_ = 0, ended_ = 0;
    int wins_ = 0;
};

// The status that the first win of `stageId` starts; 0 when none.
int statusStartedBy(int stageId) {
    for (const auto& [status, rule] : guidanceTables().guide_xml.guide_data) {
        if (rule.start_type == GuideStart::StagePassed && rule.start_value == stageId) return status;
    }
    return 0;
}

// A first win with full stars as a battle settles it: its first reward, its drops, the perfect win's bag and the
// monsters' gold, for the stage's energy; a player who ran short waited for more.
void winFirstTime(Session& s, const StageRecord& stage) {
    if (stage.firstBonus.type != 0) s.grant(stage.firstBonus);
    s.grant(sureDrops(stage));
    for (const BagRow& bonus : level_drop_xml_data(stage.perfect_bag_id)) s.grant(bonus.item());
    s.grant(ItemTriple{ITEM_GOLD, 0, stage.monster_gold});
    s.pay(ItemTriple{ITEM_ENERGY, 0, std::min<std::int64_t>(stage.consume, s.count(ITEM_ENERGY))});
}

// A player who kept up spent the energy of his level-ups on the fights beside the campaign that grew his team, and
// comes to the next stage with his energy full.
void comeBackWithFullEnergy(Session& s) {
    const std::int64_t full = tables::_defaultconfig().config.energy, held = s.count(ITEM_ENERGY);
    if (held > full) s.pay(ItemTriple{ITEM_ENERGY, 0, held - full});
    if (held < full) s.grant(ItemTriple{ITEM_ENERGY, 0, full - held});
}

}  // namespace

void leadUpTo(Session& s, int status, int lastStage, TeamGrowth growth) {
    const bool keptUp = growth == TeamGrowth::KeptUp;
    CampaignDays days(s, lastStage);
    bool grew = false;
    for (int id = 1; id <= lastStage; ++id) {
        if (getChapterIDByLevel(id) == 0) continue;
        const StageRecord& stage = stageOf(id);
        const bool first = isFirstWin(s, id);
        if (keptUp) grew = fieldTheHeroesOf(s, stage) || grew;
        passStage(s, id).m_cLevelStar = 3;
        if (first) {
            winFirstTime(s, stage);
            days.won(id, stage);
        }
        grantFightExp(s, teamAt(s, id), stage.bonus_exp);
        if (const int started = statusStartedBy(id); first && started < status)
            playLesson(s, started, stage.firstBonus);
    }
    // The team has grown, as by the tasks and the elite stages beside the campaign, to the next stage's level.
    const StageRecord& next = stageOf(lastStage + 1);
    while (s.role().level < next.player_rank)
        s.grant({ITEM_TEAM_EXP, 0, tables::_userExp(s.role().level)->exp_value + 1});
    if (keptUp) {
        if (fieldTheHeroesOf(s, next) || grew) raiseForTheStage(s, next);
        comeBackWithFullEnergy(s);
    }
    followBattleTeam(s);
    days.dateTheRoleBack();
    s.data<TutorialProgress>() = {status, 0};
}

int statusPastTheTutorial() { return guidanceTables().guide_xml.guide_data.rbegin()->first + 1; }

void addGuideAnswers(Server& server) {
    server.on<RecordUserGuide>(recordGuide);
    server.on<ReportGuildStep>([](Session&, const ReportGuildStep&) {});
    server.onNewRole([&server](Session& s) {
        if (server.options().pastTutorial) s.data<TutorialProgress>().status = statusPastTheTutorial();
    });
}

}  // namespace localserver
