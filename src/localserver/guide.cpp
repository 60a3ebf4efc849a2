#include "protocol/guide.h"
#include "localserver/server.h"
#include "localserver/user_info.h"
#include "tables/guidance.h"

// The server keeps the tutorial's place as the client records it, and takes the step reports without a word.
namespace localserver {
namespace {

RecordUserGuide::Reply recordGuide(Session& s, const RecordUserGuide& request) {
    require(request.status >= 1 && request.step >= 0, PARAMETER_ERROR);
    s.data<TutorialProgress>() = {.status = request.status, .step = request.step};
    return {request.status, request.step};
}

}  // namespace

int statusPastTheTutorial() { return guidanceTables().guide_xml.guide_data.rbegin()->first + 1; }

void addGuideAnswers(Server& server) {
    server.on<RecordUserGuide>(recordGuide);
    server.on<ReportGuildStep>([](Session&, const ReportGuildStep&) {});
    server.onNewRole([&server](Session& s) {
        if (server.options().pastTutorial) s.data<TutorialProgress>().status = statusPastTheTutorial();
    });
}

}  // namespace localserver
