#pragma once

#include "engine/widgets/widget.h"
#include "features/summon/draw_rules.h"

// Runs the single draw and the ten-draw of one panel of the summon screen. It lives as a child of that panel.
class SummonTab : public Node {
public:
    virtual void UpdateOnce();
    virtual void UpdateTen();
    void BuyOne() { buy(one_, m_BtnOnce); }
    void BuyTen() { buy(ten_, m_BtnTen); }

protected:
    SummonTab(Widget* panel, SummonId one, SummonId ten);

    // What stands above the single draw while it is free, and while it is not.
    virtual std::string freeText() const;
    virtual std::string waitText() const;
    void showGuarantee(int gap, std::string_view nowKey, std::string_view laterKey);

    Weak<Widget> panel_;

private:
    void InitSummonBtn();
    void buy(SummonId id, const Weak<Widget>& button);
    void showCost(std::string_view holder, std::string_view label, const std::string& icon, const std::string& text);

    SummonId one_, ten_;
    Weak<Widget> m_BtnOnce, m_BtnTen;
    Weak<Node> onceBadge_;
};

class SummonCoin : public SummonTab {
public:
    explicit SummonCoin(Widget* panel);

private:
    std::string freeText() const override;
    std::string waitText() const override;
};

class SummonMoney : public SummonTab {
public:
    explicit SummonMoney(Widget* panel);

    void UpdateOnce() override;
    void UpdateTen() override;
};

// Of the screen's three-tab form, which is not in use.
class SummonAmulet : public SummonTab {
public:
    explicit SummonAmulet(Widget* panel) : SummonTab(panel, SUMMON_AMULET_ONE, SUMMON_AMULET_TEN) {}

    void UpdateOnce() override;
    void UpdateTen() override;
};

// The banner of the recruitment tasks.
class SummonZhaoMu : public Node {
public:
    explicit SummonZhaoMu(Widget* panel);
};

inline constexpr const char* RECRUITMENT_TASKS_PAGE = "ZhouYu";
