#include "features/festival/gourd_fight_layer.h"
#include "features/festival/gourd_layer.h"
#include "player/events/festivals.h"
#include "routes/festival.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

// A jump or a battle's way back may come after the event ended.
bool gourdEventRuns() {
    const auto event = getGourdLinakgeInfo(qxdata::GourdData().getActivityID());
    return event && event->tasks_info.size() >= GOURD_CHAINS && event->scorebox.size() >= 3;
}

}  // namespace

namespace routes::festival {

void openGourdEvent() {
    if (!gourdEventRuns()) return GameNotice::ShowTextNotice("Sự kiện đã kết thúc");
    make<GourdLinkageLayer>()->show(helper::UIManager::getScene());
}

// Opened over the event's own screen, whose opening has told of an event that ended.
void openGourdFight() {
    if (gourdEventRuns()) make<GourdLinkageFightLayer>()->show(helper::UIManager::getScene());
}

}  // namespace routes::festival
