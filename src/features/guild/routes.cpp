/*
 * openGuild does nothing while the player's guild ID is 0; otherwise it reuses an open main screen
 * or makes one, then goes on to the boss or task page. The two update routes do nothing while that
 * screen is closed.
 */
#include "features/guild/screens.h"
#include "player/base.h"
#include "routes/guild.h"

namespace routes::guild {

void openGuild(GuildPage page) {
    if (qxdata::Base().getGuildID() == 0) return;
    auto* hub = getDialog<GuildMainLayer>();
    if (!hub) {
        hub = make<GuildMainLayer>();
        hub->show();
    }
    if (page == GuildPage::Boss) hub->showBoss();
    if (page == GuildPage::Tasks) hub->showTask();
}

void openNoGuild() { findOrOpenScreen<NoGuildLayer>(); }

void openGuildRecruit(std::int64_t guildId) { openScreen<GuildRecruitLayer>(guildId); }

void checkChatRedPoint() {
    if (auto* hub = getDialog<GuildMainLayer>()) hub->checkChatRedPoint();
}

void updateMainInfo() {
    if (auto* hub = getDialog<GuildMainLayer>()) hub->updateMainInfo();
}

}  // namespace routes::guild
