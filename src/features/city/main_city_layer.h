#pragma once

#include <optional>
#include <span>

#include "routes/city.h"
#include "ui/kept_whole.h"
#include "ui/screen.h"
#include "ui/walk_beside_card.h"

// The hub that every navigation returns to. It stays on the scene, hidden, under the full screens.
class MainCityLayer : public Screen {
public:
    MainCityLayer();
    static MainCityLayer* find() { return getDialog<MainCityLayer>(screen_names::mainCity); }

    // Also brings up the bottom menu, the top bar, the chat and the marquee.
    void show();
    void updateWhenShow(bool keepWalkers = false);
    void HideBottomMenu();
    void ShowBottomMenu();

    // The entries: whether each is shown, and its marks.
    void _initActivityCircle();
    void updateEntry(CityEntry entry);
    void ShowFriendCircle(bool show);

    enum class OnlineGift { None, NewPlayer, TimeTreasure };
    // Shows the button of the gift that is being waited for, and resets its counter.
    OnlineGift UpdateNewPlayerOnline();
    // The same, and starts the shown button's countdown.
    void updateOnlineReward();

    // The wall of activities while it waits for the records to draw it from, or fades in.
    const Node* wallComingIn() const;
    // The wall of activities under a panel slid out over it.
    std::vector<Rect> keepEntriesWholeBeside(std::optional<double> edge) {
        return cutEntries_.keep(panel_rightup->children(), edge);
    }

private:
    struct EntryRow;

    void onFrame(double seconds) override;
    static std::span<const EntryRow> entryRows();
    void updateEntries(std::initializer_list<CityEntry> entries);
    void drawMarks(const EntryRow& row);

    // The entries with looks of their own.
    void _updateSevendayRed();
    void updataFoundationAndInsurance();
    void _updateInsuranceRed();
    void updateFirstPayBtn();
    void updateTopicBtn();
    void updateBlackMarket();
    void updateRedBag();
    void updateRedBagRain_main();
    Rect redBagHome() const;  // where the red bag's button stands when no wave calls it away
    void stopRedBag();
    void flyRedBag(double seconds);  // to where it is heading
    void keepRedBagInTheMiddle();

    void bindServiceButtons();
    void bindEntries();
    void setUpStageButton();
    void addOtherFeatures();
    void fitBackdrop();
    void applyReviewLook();
    void _checkNight();
    void showCompanions(Scene* scene);
    void _play_for_first_enter();

    void fitWalk();
    void placeStall(double walkFrom);
    void standStallBetween(double from, double until);
    void raiseStall(bool raised);
    std::pair<Vec2, double> wallClearOfRoofTip() const;
    long shownWallEntries() const;
    double stallGroundFrom() const;
    std::optional<double> walkFromBesideStall() const;
    double squareLeft() const;
    double waitsClearOfRedBagFrom() const;
    std::optional<std::vector<Stretch>> waitingBeside(const Rect& card, const std::vector<double>& at,
                                                      const std::vector<bool>& pets, const Stretch& square) const;
    void _updateSchoolField(bool keepWalkers);
    // A lesson card's; `atOnce`, each stands where his new walk has him at once, as after the window's size changed.
    void walkersGiveWayToCard(bool atOnce = false);
    bool walkersStandBeside(const Rect& worldCard) const;
    Stretch openSquare() const;
    void _updateHeroBubbleTip();
    std::vector<Rect> whatBubblesLeaveClear() const;
    void _createBtnBubbleTip();

    void updateActivityEntries();
    void RequestFriendCircle();
    // The wall of activities comes in whole, once its entries are drawn from the server's activity records.
    void holdWallUntilDrawn();
    void showWallWhole();
    void wallDrawnFrom(int request);

    OnlineGift showOnlineGiftButton();
    void _updateNewPlayerOnline();
    void _updateTimeTreasure();
    void updateQiYu();

    // Seconds until the next gift of each series.
    std::int64_t _mNewPlayerOnlineTime = 0;
    std::int64_t _timeTreasureOnlineTime = 0;
    Weak<Node> black_market_btn;
    std::optional<Vec2> redBagHeading_;        // the middle of the window, while a rain calls the red bag there
    Vec2 redBagFrom_;                          // where its flight there set off
    std::optional<Rect> walkersCard_;          // the lesson card that the walkers give way to
    std::pair<double, double> walkersGround_;  // where the ground past the red bag and the square began then
    bool walkersResized_ = false;              // until the card beside them is placed again for the window's new size
    bool wallShown_ = false;                   // once the wall of activities has come in whole
    int recordsAsked_ = 0;                     // requests for the activity records that the wall is drawn from
    int recordsDrawn_ = 0;                     // the last of them that the wall has been drawn from
    double wallDrawnAt_ = 0;                   // by the director's clock
    long wallEntries_ = 0;                     // that the wall showed when the stall was last placed

    Weak<Widget> panel_center = widget("center");
    Weak<Widget> run_panel = widget("center.run_panel");
    Weak<ImageView> imgSky = widget("center.imgsky");
    Weak<ImageView> imgCity = widget("center.imgCity");
    Weak<ImageView> imgTree = widget("center.imgTree");

    Weak<Widget> panel_left = widget("left_up");
    Weak<Button> button_rank = widget("left_up.btn_rank");
    Weak<Button> button_mail = widget("left_up.btn_mail");
    Weak<Button> btn_qiandao = widget("left_up.btn_qiandao");
    Weak<Button> btn_friend = widget("left_up.btn_friend");
    Weak<Button> button_newplayeronline = widget("left_up.btn_newplayeronline");
    Weak<Text> m_TxtCutDown = widget("left_up.btn_newplayeronline.m_TxtCutDown");
    Weak<Button> button_timetreasure = widget("left_up.btn_timetreasure");
    Weak<Text> m_TxtCutDown2 = widget("left_up.btn_timetreasure.m_TxtCutDown");
    Weak<Button> button_qiyu = widget("left_up.btn_timeqiyu");
    Weak<Text> m_TxtCutDown_qiyu = widget("left_up.btn_timeqiyu.m_TxtCutDown");
    Weak<Button> button_redbag = widget("left_up.btn_redbag");

    Weak<Widget> panel_rightup = widget("right_up");
    Weak<Button> button_fightpower = widget("right_up.btn_fightpower");
    Weak<Button> button_flowerlantern = widget("right_up.btn_flowerlantern");
    Weak<Button> button_egg = widget("right_up.btn_egg");
    Weak<Button> button_activity = widget("right_up.btn_activity");
    Weak<Button> button_wishing = widget("right_up.btn_wishingcelebration");
    Weak<Widget> node_sevenday = widget("right_up.node_sevenday");
    Weak<Button> button_sevenday = widget("right_up.node_sevenday.btn_sevenday");
    Weak<Button> button_act6 = widget("right_up.btn_act6");
    Weak<Button> button_insurance = widget("right_up.btn_insurance");
    Weak<Button> button_limitgift = widget("right_up.btn_limitgift");
    Weak<Button> button_luckMagicPot = widget("right_up.btn_luckMagicPot");
    Weak<Button> button_xunbao = widget("right_up.btn_xunbao");
    Weak<Button> button_timelimitgodwill = widget("right_up.btn_timelimitgodwill");
    Weak<Button> button_silkbag = widget("right_up.btn_silkbag");
    Weak<Button> button_cat = widget("right_up.btn_luckycat");
    Weak<Button> button_huluwa = widget("right_up.btn_huluwa");
    Weak<Widget> node_shouchong = widget("right_up.shouchong");
    Weak<Button> button_shouchong = widget("right_up.shouchong.node_btn.btn_shouchong");

    Weak<Button> button_stage = widget("right_down.stage");
    Weak<Button> button_stage_mask = widget("right_down.stage_mask");
    KeptWholeBeside cutEntries_;
};
