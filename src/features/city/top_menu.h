#pragma once

#include "routes/city.h"
#include "ui/common_layer.h"
#include "ui/kept_whole.h"

enum class TopMenuMode { None, Big, Small, Home, HomeBack, OnlyBack };

// The strip over every screen: the player or the screen's title at the left, and the currencies.
class TopMenu : public CommonLayer {
public:
    TopMenu();
    static TopMenu* find() { return getDialog<TopMenu>(screen_names::topMenu); }
    // A new one enters the game scene, with a back button unless there is one.
    static TopMenu& findOrOpen();

    // The big mode shows the main city and its menu, and the small mode hides them.
    void setBigMode();
    void setSmallMode();
    void setHomeMode(const HomeOwner& owner);
    void setHomeBackMode() { setMode(TopMenuMode::HomeBack); }
    void setOnlyBackMode() { setMode(TopMenuMode::OnlyBack); }
    TopMenuMode getMode() const { return mode_; }

    // The back button lies over the bar's right end: while it shows, the city's currencies move aside.
    void makeRoomForBack(bool room);
    std::vector<Rect> keepCurrenciesWholeBeside(std::optional<double> edge);

    void AddTiTle(std::string_view image);
    void hideHead() { at("left_up")->setVisible(false); }
    void runFirstMove();
    void addAllOtherListener() { listensWhileAway_ = true; }

    // Also reports a power above the highest of this login to the server.
    void updateFightPower();
    void updateLevel();
    void _updateVipRed2();

private:
    using Names = std::initializer_list<std::string_view>;

    template <class T = Widget>
    T* part(std::string_view name) const;
    void write(Names labels, const std::string& text);
    void onTapAny(Names buttons, const WidgetCallback& callback, TapFeedback feedback = feedback::click);

    void setMode(TopMenuMode mode);
    void bindHeader();
    void bindPowerTip();
    void bindPurchases();
    void bindEnergyButton(std::string_view name);
    void dressForReview();
    void drawFigures();

    void listen();
    template <helper::GameEvent E>
    void listenWhilePresent(std::function<void()> listener);
    template <helper::GameEvent E>
    void follow(Names labels, std::function<std::int64_t()> balance);
    void _updateEnergy();
    void _updateYueNanBi();
    void _updateVipLevel();
    void _updateName();
    void _updatePlayerIcon();

    Weak<Panel> powerTip_ = widget("left_up.m_PlMainCity.panel_power_tip");
    Weak<Panel> energyTip_ = widget("right_up.m_PlMainCity.m_PlThewTip");
    Weak<Panel> currencies_ = widget("right_up.m_PlMainCity.currencies");
    KeptWholeBeside cutCurrencies_;
    Vec2 currenciesAt_;  // where they lie with no back button
    bool roomForBack_ = false;
    TopMenuMode mode_ = TopMenuMode::None;
    bool listensWhileAway_ = false;
};
