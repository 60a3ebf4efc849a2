#include "widgets/announcements.h"

#include "base/events.h"
#include "player/base.h"
#include "player/levels.h"
#include "ui/screen.h"
#include "widgets/team_upgrade.h"

void hearStoreAnnouncements() {
    helper::EventDispatcher().addEventListener<TeamLevelRose>(
        nullptr, [](const TeamLevelRose& rise) { openScreen<TeamUpgrade>(rise.level, qxdata::Base().getLevel()); });
}
