#pragma once

#include <variant>

#include "base/item_triple.h"
#include "ui/screen.h"

struct SummonResult {
    int id = 0;      // the commodity
    ItemTriple exp;  // comes with every purchase
    ItemTriples props;
    std::vector<bool> owned;                        // for each of `props`: a hero held before the draw
    std::variant<std::int64_t, std::string> price;  // or the tokens held, as "3/1"
    std::string icon;                               // of the currency or token
    std::string type;                               // "one" for a single draw
    std::function<void()> callback;                 // buys the same again
};

// Reveals a summon's results one at a time; they are in the player's data already.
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
    int revealed_ = 0, total_ = 0;
    Weak<Panel> center_ = widget("center");
};
