#pragma once

#include "protocol/red_bag.h"
#include "ui/screen.h"

// The red envelopes waiting to be opened, and the day's red envelope rains, on two tabs.
class RedBagListLayer : public Screen {
public:
    enum Mode { ENVELOPES = 1, RAINS = 2 };

    explicit RedBagListLayer(int mode = ENVELOPES);

    static RedBagListLayer* find();

    void updateList();
    void updateListCallback(const std::vector<RedBagBrief>& bags);
    void showRedBag(std::int64_t id);
    void updateRedBagRainList();
    void updateRedBagRainListCallBack();
    void updateRedBagRain_red();

private:
    void initView();
    void redBagCallBack();
    void redBagRainCallBack();

    int mode_;
    Weak<Button> bagTab_ = widget("tab_redbag");
    Weak<Button> rainTab_ = widget("tab_rain");
};
