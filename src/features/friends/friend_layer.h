#pragma once

#include <set>

#include "protocol/wire.h"
#include "ui/page_table.h"
#include "ui/screen.h"

enum FriendListType {
    FRIEND_LIST_TYPE_STRENGTH = 1,
    FRIEND_LIST_TYPE_DELETE,
    FRIEND_LIST_TYPE_ADD,
    FRIEND_LIST_TYPE_REQUEST
};

// The friends hub: friends with their energy gifts and a delete mode, players to add, and friend requests.
class FriendLayer : public ZEKDialogBase {
public:
    FriendLayer();

    static FriendLayer* find();

    // Redraws the rows of the current list type with every count and badge.
    void UpdateListAutoType();
    // Shows a list type, from the top unless `reset` is false.
    void TabSelect(FriendListType type, bool reset = true);

private:
    void addTabs();
    void bindFriendTab();
    void bindAddTab();
    void bindRequestTab();
    void ShowFriend(bool reset);
    void ShowDelete(bool reset);
    void showDeleteMode(bool deleting);
    void updateRows();
    void scrollNearLastTicked();
    void UpdateFriendList();
    void UpdateEnergyCount();
    void UpdateFriendCount();
    void CheckRedPoint();
    std::vector<UinAndGroup> GetDeleteList() const;

    ZEKPageTable tabs_;
    FriendListType type_ = FRIEND_LIST_TYPE_STRENGTH;
    std::set<std::int64_t> ticked_;
    std::optional<int> lastTicked_;  // the row, from 0, ticked since the last refresh
    Weak<ListView> list_ = widget("center.m_SbList");
};
