#pragma once

#include "protocol/market.h"
#include "ui/screen.h"

class ScrollView;

// A goods of the black market's list.
struct BlackMarketGoods {
    int idx = 0;  // from 1
    ItemTriple gain, cost;
    bool isBuy = true;  // still on sale
    int zhekou = 0;     // the discount grade, 0 for none
};

// The store whose goods the server draws for each player, redrawn at its hours or at once for refresh tokens.
class BlackMarketView : public Screen {
public:
    BlackMarketView();

    void updateGoods(const std::vector<BlackMarketGoods>& goods);
    void updateGoodsState(int idx);
    void enableUpdateBtn(bool enabled);
    void showTokens();
    void giveWayTo(Node& dialog);  // a dialog opened over it
    void close() override;

private:
    void refreshGoods();

    Weak<ScrollView> scrollView_ = widget("center.scrollView");
    Weak<Button> updateBtn_ = widget("center.updateBtn");
    Weak<Text> tokens_ = widget("center.text_refresh_token_num");
    Weak<Widget> close_ = widget("center.btn_close");
};

namespace BlackMarketController {

// Opens the screen over whatever is shown, and asks for the goods.
void show();
void pullMarketData();

}  // namespace BlackMarketController
