#pragma once

#include "features/hero/growth/exp_feeding.h"
#include "ui/view.h"

class HeadIcon;

// Feeds a hero experience drinks. A press shows each drink's result at once, and its release sends them all.
class UpgradeLevelUpLayer : public View {
public:
    explicit UpgradeLevelUpLayer(int heroId);

    // Shows that hero as the stores have it.
    void set_card_id(int heroId);

private:
    struct Drink {
        Weak<Widget> cell;
        Weak<HeadIcon> icon;
        std::int64_t drink_exp_cnt = 0;  // fed in this press, and not sent yet
        std::int64_t drink_exp_cnt_max = 0;
        bool beganable_flag = true;  // the last press has finished its bounce
    };

    void init_items();
    void update_ui();
    void update_ui_labels();
    void update_ui_items();

    void press(int kind);
    void startRepeat(int kind);
    void feedOne(int kind);
    void release(int kind);
    void quickLevelUp();
    void send(std::map<int, std::int64_t> drinks);

    int current_card_id = 0;
    ExpFeeding displayData;
    std::array<Drink, EXP_DRINKS.size()> drinks_;
};
