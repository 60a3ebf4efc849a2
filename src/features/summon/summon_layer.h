#pragma once

#include "features/summon/summon_tabs.h"
#include "ui/screen.h"

class SummonLayer : public ZEKDialogBase {
public:
    SummonLayer();

    void UpdateLayer();
    SummonAmulet* getAmuletChild() const { return m_SummonAmulet.lock(); }  // none while amulets are closed

private:
    void OnComponentCompelete();
    void takeReviewLook();
    void standHostBesideTheTabs();
    void UpdateOnce();
    void UpdateTen();

    void buildTabs();

    Weak<Widget> m_PlCoin = widget("left.m_PlCoin");
    Weak<Widget> m_PlMoney = widget("left.m_PlMoney");
    Weak<Widget> m_ZhaoMu = widget("right.m_ZhaoMu");
    Weak<Widget> lastTab_;  // the panel of the rightmost tab shown
    bool hasBanner_ = false;
    double bannerHomeX_ = 0;  // where the layout places the banner
    Weak<SummonCoin> m_SummonCoin;
    Weak<SummonMoney> m_SummonMoney;
    Weak<SummonAmulet> m_SummonAmulet;  // while amulets are open
};
