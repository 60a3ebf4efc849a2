#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

// The screens that serve the limited-time god draw: the draw's result, the pool's preview and a score box.
namespace timelimitgodwill {

struct DrawResult {
    int kind = 1;  // 1 for one draw, 2 for ten
    ItemTriples items;
    std::int64_t price = 0;          // of drawing again
    std::function<void()> buyAgain;  // runs at most once
    std::string icon;                // of the price's currency
};

// Reveals the drawn items one by one; the draw's reply has added them already.
class GainPropLayer : public Screen {
public:
    explicit GainPropLayer(DrawResult recruit);

    void showCallProps() { showProps(10); }
    int revealed() const { return index; }

private:
    void showProps(int places);
    void showButtons(bool visible);
    void showItem(const ItemTriple& item, Vec2 place, int places);
    void buildBackground();

    int index = 0;
    DrawResult recruit;
    bool isPlayerEmitter = true;
};

// The ordinary pool of the draw, in columns of two.
class RewardView : public Screen {
public:
    RewardView();
};

// One score box: its rewards, the score it needs, and its claim.
class ShowBoxReward : public Screen {
public:
    ShowBoxReward(int activityId, int box);

    void setHost(std::function<void()> afterClaim) { host_ = std::move(afterClaim); }

private:
    void claim();

    int activityId_, box_;
    std::function<void()> host_;
};

}  // namespace timelimitgodwill
