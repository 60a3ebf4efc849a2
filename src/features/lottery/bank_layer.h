#pragma once

#include "protocol/play_hub.h"
#include "ui/screen.h"

// The figures that a trade dialog opens with.
struct BankTradeFigures {
    int kingdom = 1;
    std::int64_t price = 0;
    std::int64_t largest = 0;
    std::int64_t nextRefreshTime = 0;  // the price holds until then
};

// The gold-token bank of the play hub: the three kingdoms' prices and their last six points, the player's tokens
// and their average price, and the trades. "BANK" while shown.
class BankLayer : public Screen {
public:
    BankLayer();

    static BankLayer* find();

    void getBankInfo(const GetBankInfo::Reply& reply);
    void updataUI();

private:
    void init();
    void chooseTrend(int kingdom);
    void gotoTrend(int kingdom);
    void newTrend();
    void cleanTrend();
    Vec2 getPointPos(int point) const;  // from 1
    void refreshWhenDue();
    void drawHoldings(int kingdom);
    std::int64_t currentPrice(int kingdom) const;
    void getBuyData();
    void getSellData();
    void openRules();

    GetBankInfo::Reply state_;
    int limit_ = 0;
    int kingdom_ = 1;
    Weak<Widget> trend_ = widget("trend");
    Weak<Button> btn_help = widget("btn_help");
};

// Buys or sells tokens of one kingdom in an amount chosen on the slider.
class BankTradeLayer : public ZEKDialogBase {
public:
    explicit BankTradeLayer(bool buying);

    void UpdatePackageSale(const BankTradeFigures& figures);

private:
    void OnSrSale();
    void UpdateSaleNum();
    void OnBtnSale();

    bool buying_;
    BankTradeFigures figures_;
    std::int64_t amount_ = 1;
    Weak<Slider> m_SrSaleNum = widget("m_SrSaleNum");
};

// The date and the price of a point of the chart, over it.
class BankNodeLayer : public ZEKDialogBase {
public:
    BankNodeLayer();

    void setUI(const std::string& time, const std::string& price);
    // Above a point of the chart, both in the window, and within the chart's width, so that it hides no holdings.
    void setUIPos(Vec2 point, const Rect& chart);
};
