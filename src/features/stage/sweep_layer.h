#pragma once

#include "base/item_triple.h"
#include "routes/stage.h"
#include "ui/screen.h"

struct SweepRsp;

// Settles a level or a territory camp without a battle, and shows what that brought.
class SweepLayer : public Screen {
public:
    explicit SweepLayer(const SweepTarget& target);

    // Shows a reply that the stores already hold.
    void handle_srv_rsp(const SweepRsp& reply);

private:
    bool isLimited() const;
    int remaining() const;
    void sweepOnce();
    void sweepMany();

    void updateStageTimes();
    void showRemaining();
    void showHeroes();
    void show_need();
    void showResults(const ItemTriples& items);
    void showTotals(bool shown);

    SweepTarget target_;
    int mode_;
    Weak<Button> sweepMany_ = widget("center.btn_sweep_10");
    Weak<ListView> results_ = widget("center.ScrollView_10");
};
