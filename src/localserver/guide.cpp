#include "protocol/guide.h"
#include "base/item_type.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/summon.h"
#include "localserver/user_info.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/stages.h"
#include "tables/summons.h"

// The server keeps the tutorial's place as the client records it, and takes the step reports without a word.
namespace localserver {
namespace {

RecordUserGuide::Reply recordGuide(Session& s, const RecordUserGuide& request) {
    require(request.status >= 1 && request.step >= 0, PARAMETER_ERROR);
    s.data<TutorialProgress>() = {.status = request.status, .step = request.step};
    return {request.status, request.step};
}

// The first lessons, each played at once after the win that starts it, and what it leaves the player's heroes.
enum Lesson { SUMMON_LESSON = 3, COLOUR_LESSON, STAR_LESSON, DRINK_LESSON, SKILL_LESSON };
constexpr int LESSON_HERO = 70;  // what the summoning lesson's sure draw gives a new player

void recruitLessonHero(Session& s) {
    s.grant({ITEM_HERO, LESSON_HERO, 1});
    s.data<LineUps>().land[1] = LESSON_HERO;
    CommodityCounters& draws = s.data<SummonLedger>().counters[SUMMON_DIAMOND_ONE];
    ++draws.totalDraws;
    ++draws.freeDrawsToday;
    draws.lastFreeTime = s.now();
}

// As the quick level-up does, up to the team's level.
void drinkUpToTheTeam(Session& s, HeroRow& hero) {
    const int limit = tables::_userExp(s.role().level)->card_level_limit;
    while (hero.m_iLevel < limit && tables::_card_exp(hero.m_iLevel) > 0)
        addHeroExp(hero, tables::_card_exp(hero.m_iLevel) - hero.m_iExp, limit);
}

void playLesson(Session& s, int status) {
    HeroRow& lead = recruitedHero(s, leadCardOf(s));
    switch (status) {
        case SUMMON_LESSON: return recruitLessonHero(s);
        case COLOUR_LESSON: return raiseColour(lead);
        case STAR_LESSON: ++lead.m_iStar; return;
        case DRINK_LESSON: return drinkUpToTheTeam(s, lead);
        case SKILL_LESSON: raiseSkill(s, lead.m_iHeroCardID, 1); return;
        default: return;
    }
}

// The status that the first win of `stageId` starts; 0 when none.
int statusStartedBy(int stageId) {
    for (const auto& [status, rule] : guidanceTables().guide_xml.guide_data) {
        if (rule.start_type == GuideStart::StagePassed && rule.start_value == stageId) return status;
    }
    return 0;
}

}  // namespace

void leadUpTo(Session& s, int status, int lastStage) {
    for (int id = 1; id <= lastStage; ++id) {
        if (getChapterIDByLevel(id) == 0) continue;
        const StageRecord& stage = stageOf(id);
        const bool first = !s.data<StageProgress>().passed.contains(id);
        passStage(s, id).m_cLevelStar = 3;
        if (first && stage.firstBonus.type != 0) s.grant(stage.firstBonus);
        grantFightExp(s, teamAt(s, id), stage.bonus_exp);
        if (const int started = statusStartedBy(id); first && started < status) playLesson(s, started);
    }
    // The team has grown, as by the tasks and the elite stages beside the campaign, to the next stage's level.
    const int needed = stageOf(lastStage + 1).player_rank;
    while (s.role().level < needed) s.grant({ITEM_TEAM_EXP, 0, tables::_userExp(s.role().level)->exp_value + 1});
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
