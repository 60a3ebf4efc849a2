#pragma once

#include <cstdint>

enum class GuildPage { Hall, Boss, Tasks };

namespace routes::guild {

// Both set their top bar and back step.
void openGuild(GuildPage page = GuildPage::Hall);
void openNoGuild();

void openGuildRecruit(std::int64_t guildId);

// The open guild hall redraws the badge of its chat button.
void checkChatRedPoint();

// An open hub redraws itself.
void updateMainInfo();

}  // namespace routes::guild
