#pragma once

#include "features/summon/summon_tabs.h"
#include "ui/screen.h"

class SummonLayer : public ZEKDialogBase {
public:
    SummonLayer();

    void UpdateLayer();
    // The screen always builds the coin and diamond tabs alone, so it has no amulet tab.
    SummonAmulet* getAmuletChild() const { return nullptr; }

private:
    void OnComponentCompelete();
    void takeReviewLook();
    void standHostBesideTheTabs();
    void UpdateOnce();
    void UpdateTen();

    Weak<Widget> m_PlCoin = widget("left.m_PlCoin");
    Weak<Widget> m_PlMoney = widget("left.m_PlMoney");
    Weak<Widget> m_ZhaoMu = widget("right.m_ZhaoMu");
    Weak<SummonCoin> m_SummonCoin;
    Weak<SummonMoney> m_SummonMoney;
};
