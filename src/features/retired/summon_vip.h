#pragma once

#include "protocol/soul_box.h"
#include "ui/screen.h"

// The soul box of an earlier summon screen: four hot heroes, a free draw every few days and a paid one in between,
// and how many draws are left until the guaranteed one.
class SummonVIP : public ZEKDialogBase {
public:
    SummonVIP();

    void InitBuyReward();
    void UpdateUI();
    void BuyCallback();
    void BuyOnceHunXia();
    bool IsFreeBuyHunxia() const;

private:
    void showCountdown();
    std::int64_t secondsSinceFreeDraw() const;
    std::int64_t freeCooldown() const;
    void showResult(const DrawSoulBox::Reply& reply);

    Weak<Button> m_BtnBuy = widget("center.m_BtnBuy");
    Weak<Button> m_BtnPreView = widget("center.m_BtnPreView");
    Weak<Text> m_TextBuy = widget("center.m_BtnBuy.m_TextBuy");
    Weak<Text> m_TxtCountdown = widget("center.m_TxtCountdown");
    Weak<Text> m_TxtDesc = widget("center.m_TxtDesc");
};
