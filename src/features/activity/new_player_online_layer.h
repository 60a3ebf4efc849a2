#pragma once

#include "tables/activity/server_age.h"
#include "ui/screen.h"

class OnlineGiftListItem;

// The new player's gifts for time online, side by side: those taken, the next with its wait, and the later ones.
class NewPlayerOnlineLayer : public ZEKDialogBase {
public:
    static constexpr const char* LAYOUT = "ui_main/NewPlayerOnline/NewPlayerOnlineLayer";

    NewPlayerOnlineLayer();
    void Show() override;
    void UpdateGiftList();

private:
    void OnComponentCompelete();

    std::vector<Weak<OnlineGiftListItem>> m_GiftList;
    Weak<ScrollView> m_SbGiftList = widget("m_SbGiftList");
    Weak<Widget> m_PlGiftList = widget("m_SbGiftList.m_PlGiftList");
};
