/*
 * Registers listeners that turn store events into what the player sees: a notice for a locked
 * function and a screen for a risen team level.
 */
#include "widgets/announcements.h"

#include "base/events.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/levels.h"
#include "tables/guidance.h"
#include "ui/game_notice.h"
#include "ui/screen.h"
#include "widgets/item_gain_texts.h"
#include "widgets/team_upgrade.h"

void hearStoreAnnouncements() {
    showAnnouncedGains();
    helper::EventDispatcher().addEventListener<LockedFunctionAsked>(nullptr, [](const LockedFunctionAsked& asked) {
        // An id without an unlock row shows nothing.
        if (const auto unlock = tables::_function_unlock(asked.id)) GameNotice::ShowOpenNotice(unlock->unlock_desc);
    });
    // The player's level is read when the event arrives, not at registration.
    helper::EventDispatcher().addEventListener<TeamLevelRose>(
        nullptr, [](const TeamLevelRose& rise) { openScreen<TeamUpgrade>(rise.level, qxdata::Base().getLevel()); });
}
