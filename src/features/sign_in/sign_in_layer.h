#pragma once

#include "ui/screen.h"

// Grants a day of the stored month that the server signed: says what it gave, and redraws the day if it is shown.
void handleRewardMsg(int day);

// The month's calendar of rewards, and the luxury reward of a day with a payment.
class SignInLayer : public Screen {
public:
    SignInLayer();

    // Redraws one day, and the count of days signed.
    void updatePanel(int day);
    void updateSignBtn();
    void showLuxuryReward();
    void closeSign();

private:
    void buildCalendar();
    void addPanel(int day);
    void setUpRulesButton();
    void updateLuxurySign();

    Weak<ScrollView> scrollview = widget("center.scrollview");
    Weak<Button> button_show = widget("center.Button_6");
    Weak<Text> label_signin_day = widget("center.BitmapLabel_7");
    Weak<Text> label_title = widget("center.AtlasLabel_4");
    Weak<ListView> luxuryscrollview = widget("center.luxury.RewardScrollView");
    Weak<Button> button_sign = widget("center.luxury.qiandao");
    Weak<Button> button_reward = widget("center.luxury.get");
    Weak<Text> text_sign = widget("center.luxury.get.Text_5");
};
