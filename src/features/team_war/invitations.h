#pragma once

#include "protocol/team_war.h"
#include "ui/screen.h"

class ListView;

// "team_war_request_layer": invites online friends to the room, or posts an invitation in a chat channel.
class TeamWarRequestLayer : public Screen {
public:
    explicit TeamWarRequestLayer(const std::string& chapterName);
    static TeamWarRequestLayer* find();
    void _close() { close(); }

private:
    void setBtnState(int tab);
    void showFriends(std::vector<FriendRow> friends);
    void addFriendCard(Widget& half, const FriendRow& row);
    void toggle(Widget& card, const PlayerKey& key);
    void inviteFriends();
    void invitePublic(InviteChannel channel);

    std::vector<PlayerKey> inviteList;
    Weak<ListView> scroll_ = widget("scroll");
};
