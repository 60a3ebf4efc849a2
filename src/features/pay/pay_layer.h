#pragma once

#include <optional>

#include "ui/screen.h"

class ScrollView;

// The VIP standing over two pages: the recharge page, and the privileges and gift bag of one VIP level.
class PayLayer : public Screen {
public:
    PayLayer();

    void showPayLayer();
    // Without a level: the next one, within what the player's level may browse.
    void showVipLayer(std::optional<int> level = {});
    void updateVipBag(int level);
    void updateFirstPayBag();
    // The badge of the daily VIP gifts.
    void UpdataSpecial();
    void updateVipNum();  // the player's level
    // The level that the pay model was given, as a deposit or the VIP data sets it.
    void updateVipLevel();
    void updateVipExp();
    bool isVipPageShown() const { return currLayer_ == Page::Vip; }

    // What a deposit changes, whether or not the screen is open.
    static void buySuccess(int commodityId, int vipLevel, std::int64_t vipExp);
    static PayLayer* find();

private:
    enum class Page { Pay, Vip };

    void showHeader();
    void showGoods();
    void showPrivileges(int level);
    void showArrowBadges(int shown, int viewMax);
    void buyBag(int level);
    void flyBoughtIcons();

    Page currLayer_ = Page::Pay;
    int bagLevel_ = 0;
    Weak<ScrollView> privileges_ = widget("center.vip_panel.privileges");
    Weak<Widget> bagIcons_ = widget("center.vip_panel.bag_icons");
};
