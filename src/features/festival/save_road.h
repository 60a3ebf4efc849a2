#pragma once

#include <functional>
#include <map>

#include "protocol/save_road.h"
#include "tables/challenges.h"
#include "ui/screen.h"

class SaveRoadView;

// One opening of the redemption road: the chapters of the section that it offers, the chapter of the next city, and the
// redemption of that city.
class SaveRoadController {
public:
    SaveRoadController() { init(); }

    void init();
    const std::map<int, const SaveRoadChapter*>& getDatas() const { return mDatas; }
    const std::vector<SaveRoadChapter>& getAllDatas() const { return *aDatas; }
    const std::vector<SaveRoadReward>& getRewards() const { return *mRewards; }
    int getCurChapter() const { return mCurChapter; }
    int firstSectionChapters() const { return firstSection_; }  // S1
    // The last city of the first section, E1.
    int firstSectionEnd() const { return firstSection_ * SaveRoadChapter::STEPS; }

    // The road's button opened it, and is redrawn when it closes.
    void setParent(bool fromButton) { mParentBtn = fromButton; }
    void show();
    void sendShoufuMsg();
    void onClose() const;

private:
    void OnRecvSaveRoad(const GetRedemptionRoadBonus::Reply& reply);

    const std::vector<SaveRoadReward>* mRewards = nullptr;
    const std::vector<SaveRoadChapter>* aDatas = nullptr;
    std::map<int, const SaveRoadChapter*> mDatas;
    int mCurChapter = 0;
    int firstSection_ = 0;
    bool mParentBtn = false;
    Weak<SaveRoadView> view;
};

// The road's screen: the chapter tabs, the five cities of the shown chapter over the big map, and the redeem button.
class SaveRoadView : public Screen {
public:
    explicit SaveRoadView(const SaveRoadController& controller);

    SaveRoadController& controller() { return controller_; }

    // Plays the stamp on the city just redeemed, then runs `then`.
    void updateUI(std::function<void()> then);
    void showPop(const ItemTriple& reward, std::function<void()> next);
    void adjustChapter();
    void closeView();
    void disableBtnShoufu() { redeem_->setTouchEnabled(false); }
    void enableBtnShoufu() { redeem_->setTouchEnabled(true); }
    void close() override;

private:
    void _initTitle();
    void _initLevels();
    void _initOthers();
    void _updateCost();
    void _updateTip();
    void _updateStates();
    void _updateOthers(int chapter);
    Widget* _createLevelsNode(int chapter);
    void addIconTouch(Widget* city, Widget& cities, const SaveRoadReward& reward);
    void _onClickTitle(int chapter);
    void landStamp();
    void lookStamping(Node& stamp) const;
    Node* stampingNow() const;
    void placeBurst();
    void styleTabs(int chosen);
    void scrollTabsTo(int chapter);
    void panMap(int chapter, double seconds);
    double mapScale() const;
    int tabPosition(int chapter) const;
    int lastChapter() const;
    Button* tab(int chapter) const;

    SaveRoadController controller_;
    int mShowingChapter = 0;
    int stamping_ = 0;         // the city being stamped, whose stamp any cities laid out meanwhile draw falling
    double stampSeconds_ = 0;  // into the stamping
    Weak<ListView> tabs_ = widget("node_title");
    Weak<Node> levels_ = widget("panel_center.node_levels");
    Weak<Button> redeem_ = widget("btn_shoufu");
    Weak<Node> mask_ = widget("panel_mask");
    Weak<ImageView> map_ = widget("panel_center.img_bigmap");
};
