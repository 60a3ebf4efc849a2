/*
 * Badges a chat button when a team or private line is unread, and clears the badge before the
 * button leads into the team channel.
 */
#include "features/team_war/team_chat.h"

#include "engine/widgets/widget.h"
#include "player/social/chat.h"
#include "routes/chat.h"
#include "ui/game_effect.h"

void badgeChatButton(Widget& button) { GameEffect::SetCircle(Weak<Node>(&button), 70, 60, 1); }

void badgeWhenUnread(Widget& button) {
    if (!qxdata::Chat().getUnreadTeam().empty() || routes::chat::hasPrivateBadge()) badgeChatButton(button);
}

void openTeamChat(Widget& button) {
    GameEffect::RemoveCircle(Weak<Node>(&button));
    routes::chat::gotoChannel(ChatChannel::Team);
}
