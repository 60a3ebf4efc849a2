#pragma once

#include "protocol/fight.h"
#include "ui/screen.h"

// What the end of an endless run shows.
struct UnlimitEndDisplay {
    struct Hero {
        int cardID = 0;
        int level = 0;
        std::int64_t exp = 0;
    };
    std::int64_t score = 0;
    std::int64_t coinNum = 0;  // the gold won and the gold among the items
    std::vector<Hero> myheros;
    ItemTriples rewards;
};

// The end of an endless run over the battle: it counts up the gold and the score, shows the rewards and the heroes,
// and leaves or plays again.
class UnLimitEndLayer : public UIFrame {
public:
    explicit UnLimitEndLayer(const EndlessResult::Reply& result);

    static UnlimitEndDisplay displayOf(const EndlessResult::Reply& result);

private:
    void showHeroes();
    void showLights();
    void showRewards();
    void countUp();
    void addRewardIcons();
    void applyRewards(const EndlessResult::Reply& result);

    UnlimitEndDisplay display_;
    bool leaving_ = false;
};
