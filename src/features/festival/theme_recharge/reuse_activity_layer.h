#pragma once

#include "protocol/event_blocks.h"
#include "tables/activity/themes.h"
#include "ui/screen.h"

class ScrollView;

// The themed recharge festival: three pages a day, the login gifts, the top-up gift with its tiers, and the
// limited buys. It draws the rows that the store holds, and redraws a page only once a reply has changed something.
class ReuseActivityLayer : public Screen {
public:
    ReuseActivityLayer();

    void updateLayer() { loginGiftCallBack(); }
    void updatePanelInfo();
    void loginGiftCallBack();
    void rechargeGiftCallBack();
    void limitGiftCallBack();
    void onScrollEvent(ScrollEvent event);
    void updateRedPoint();

private:
    enum class Page { None, Login, Recharge, Limit };
    struct RedState {
        bool login = false, recharge = false;
    };

    void __getLocalDataOnXml();
    void __addLocalTime2Login();
    bool guardPage(Page page) const;
    void __initPageBtnAndPanelInfo(Page page);
    void loopArrows();
    RedState getRedStateData();
    void showDates();
    void fitTiers();

    Page btnSelect = Page::None;
    bool update = false;
    int defaultIndex = 1;
    const ThemeChargeDay* day_ = nullptr;
    std::int64_t login_time_server = 0;
    std::int64_t login_time_local = 0;
    std::int64_t _restTime = 0;
    bool arrowsLoop_ = false;

    Weak<Panel> loginPage_ = widget("center.panel_login");
    Weak<Panel> rechargePage_ = widget("center.panel_recharge");
    Weak<Panel> limitPage_ = widget("center.panel_limitGift");
    Weak<ScrollView> rechargeList_ = widget("center.panel_recharge.list_recharge");
    Weak<ScrollView> limitList_ = widget("center.panel_limitGift.list_limitGift");
    Weak<Text> limitText_ = widget("center.panel_limitGift.limitGift_desText");
};

// The day whose rows the store holds: the first login row's id divided by 1000, or 1.
int reuseActivityDay(const ThemeChargeTasks& rows);
// Seconds from now to a period's end; 0 when it lacks either end.
std::int64_t getCommonRestTime_(const ThemeChargePeriod& period);
