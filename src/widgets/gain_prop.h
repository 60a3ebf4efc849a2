#pragma once

#include <variant>

#include "base/item_triple.h"
#include "ui/screen.h"

struct SummonResult {
    int id = 0;      // the commodity
    ItemTriple exp;  // comes with every purchase
    ItemTriples props;
    std::variant<std::int64_t, std::string> price;  // or the tokens held, as "3/1"
    std::string icon;                               // of the currency or token
    std::string type;                               // "one" for a single draw
    std::function<void()> callback;                 // buys the same again
};

// Adds a summon's results to the player's data as it opens, and reveals them one at a time.
class GainPropLayer : public Screen {
public:
    explicit GainPropLayer(SummonResult result);

    void showCallProps() { startReveal(10); }
    void showHunXiaProps() { startReveal(6); }

private:
    void showPurchase();
    void showButtons(bool visible);
    void startReveal(int total);
    void showProps();
    Vec2 placeOf(int index) const;
    void reveal(const ItemTriple& item, bool wasOwned, Vec2 place);

    SummonResult result_;
    std::vector<bool> wasOwned_;  // for each of the results
    int revealed_ = 0, total_ = 0;
    Weak<Panel> center_ = widget("center");
};
