#include "engine/director.h"
#include "features/guide/guide_manager.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/levels.h"
#include "protocol/guide.h"
#include "ui/layers.h"

namespace {

// Starts a tutorial status that a new team level has unlocked, unless the main city is in the running scene.
void checkGuideOutsideCity() {
    Scene* scene = director::runningScene();
    if (!scene || !scene->getChildByTag(MAIN_CITY_LAYER_TAG)) guideManager().checkGuide();
}

}  // namespace

// The server answers with the place that it stored, which the player's record keeps for the next login. A rise of
// the team level looks for a tutorial it unlocked.
void registerGuideReplies(ReplyHandlers& handlers) {
    helper::EventDispatcher().addEventListener<TeamLevelRose>(nullptr, checkGuideOutsideCity);
    handlers.on<RecordUserGuide>(
        [](const RecordUserGuide::Reply& reply) { qxdata::Base().setGuide(reply.status, reply.step); });
    handlers.on<ReportGuildStep>([] {});
}
