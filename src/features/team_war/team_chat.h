#pragma once

class Widget;

// The chat button of the room and of the stage map: badged while a team or private line waits unread.
void badgeWhenUnread(Widget& button);
void badgeChatButton(Widget& button);
// Opens the team channel, and takes the badge off.
void openTeamChat(Widget& button);
