#pragma once

#include "base/game_constants.h"
#include "tables/activity/catalogue.h"
#include "ui/screen.h"

// The four insurances as tabs: the chosen one's multiple, return and value, its purchase, and its tiers to claim.
class InsuranceLayer : public Screen {
public:
    InsuranceLayer();

    static InsuranceLayer* find() { return getDialog<InsuranceLayer>("insurance_layer"); }

    // A deposit came in: the tiers are asked for again.
    void buySuccess();
    void close() override;

private:
    void init();
    void setActivityID(int type);
    void requestRecord();
    void chooseCallback(int type);
    void updateItem();
    void showBuyButton(const InsuranceInfo& info);
    void showTiers();
    void showClaimButton(Button& button, int order);
    void getReward(int order);
    void receiveBonus();
    void updataRedPoint();
    Button* tabOf(int type) const;  // null for a tab taken away
    void checkOpenSurroundings();
    void checkOpenPet();
    void buyInsurance();

    int type_ = insurance_type_diet;
    int activityId_ = 0;
    Weak<Button> btn_buy = widget("center.btn_buy");
    Weak<Text> text_buy_price = widget("center.btn_buy.price");
    Weak<ListView> list_reward = widget("center.list_reward");
};
