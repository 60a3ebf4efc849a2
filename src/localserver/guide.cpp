#include "protocol/guide.h"
#include "base/item_type.h"
#include "localserver/fights.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/user_info.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/stages.h"

// The server keeps the tutorial's place as the client records it, and takes the step reports without a word.
namespace localserver {
namespace {

RecordUserGuide::Reply recordGuide(Session& s, const RecordUserGuide& request) {
    require(request.status >= 1 && request.step >= 0, PARAMETER_ERROR);
    s.data<TutorialProgress>() = {.status = request.status, .step = request.step};
    return {request.status, request.step};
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
    }
    // The team has grown, as by the tasks and the elite stages beside the campaign, to the next stage's level.
    const int needed = level_xml_data(lastStage + 1)->player_rank;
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
