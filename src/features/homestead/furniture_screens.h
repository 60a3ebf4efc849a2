#pragma once

#include <array>
#include <map>
#include <optional>

#include "features/homestead/furniture_icons.h"
#include "protocol/homestead.h"
#include "ui/screen.h"

enum class FurnitureBag;

// A screen that opens the furniture placement of its building, and hears when it closes.
class FurnitureOpener {
public:
    virtual void refershFromFurPanel() = 0;

protected:
    ~FurnitureOpener() = default;
};

// Makes furniture out of wood from the list that the server deals, and recycles unplaced pieces into wood.
class FurnitureWorkshopLayer : public Screen {
public:
    FurnitureWorkshopLayer();
    static FurnitureWorkshopLayer* find();

    void rspmake();
    // One answer of a recycle batch; the reply's wood has been added already.
    void recoverFur(const HomeFurnitureRecovery::Reply& reply);
    void close() override;

private:
    struct BoxEntry {
        FurnitureRow piece;
        int order = 0;  // when it was put in
    };

    void clickMake();
    void clickTabRecover();
    void showTab(bool make);
    void initMakePanel(const std::vector<FurnitureMakeRow>& offers);
    void drawCard(Widget& card, const FurnitureMakeRow& offer);
    void makePiece(const FurnitureMakeRow& offer, Widget& card);
    void refreshCallBack();
    void drawCounts();

    void askForBag();
    void updateFurnitureBag(std::vector<FurnitureRow> pieces);
    void findSixNeedMoveItem(std::vector<FurnitureRow> pieces);
    void clickCheckBtn();
    void UpdataWoodNum();
    void emptyBox();
    void putInBox(int slot, const FurnitureRow& piece);
    void takeOutOfBox(int slot);
    void computeMinDis(const FurnitureRow& piece, Vec2 at);
    void recoverAllFurnityre();
    void recycle();
    void countAnswer();
    void showRule();
    Node* slotAt(int slot) const;
    void setBagIconLocked(const FurnitureKey& key, bool locked);

    bool makeShown_ = true;
    bool autoSelect_ = false;
    int puts_ = 0;
    std::array<std::optional<BoxEntry>, 6> box_;
    std::vector<FurnitureRow> bag_;  // as drawn
    std::map<FurnitureKey, Weak<HeadIcon>> bagIcons_;
    int expected_ = 0, received_ = 0;
};

// One building's nine furniture slots, its unplaced furniture and the bonuses that the placed pieces give.
class HomeFarmFurnitureLayer : public Screen {
public:
    // Kinds 1 garden, 2 curio market, 3 expeditions. The opener hides itself.
    HomeFarmFurnitureLayer(int kind, Screen* opener);
    void close() override;

private:
    void drawBag();
    void drawPlaced(const FurnitureRow& piece);
    void refreshPropList();
    void tellGain(const FurnitureRow& piece);
    void addTotalLine(const std::string& text, Color color);
    void showRowLight(int equipType);
    void computeMinDis(const FurnitureRow& piece, Vec2 at);
    void putOn(const FurnitureRow& piece, int slot);
    void takeDown(const FurnitureRow& piece, Weak<HeadIcon> icon);
    void putBack(const FurnitureRow& piece);
    Node* slotAt(int slot) const;
    Weak<HeadIcon> occupantOf(int slot) const;
    FurnitureBag building() const;

    int kind_;
    Weak<Screen> opener_;
    std::vector<FurnitureRow> bag_, placed_;
    std::optional<FurnitureKey> justPlaced_;
    std::map<int, Weak<HeadIcon>> slotIcons_;  // by slot
};

// How far the member list scrolls to show the selected row: rows are 82 high in a list 365 high.
double memberScrollPercent(int rows, int position);

// The booths of the player's friends or guild mates, where a listed curio can be picked for a swap.
class ExcMainPanelLayer : public Screen {
public:
    ExcMainPanelLayer();
    void close() override;

    // Kinds 1 friends, 2 guild mates.
    void updateMainPanel(const BoothOwners& data, int kind);
    int getCurType() const { return curType_; }
    void refrehFriendList();

private:
    struct Member {
        PlayerKey key;
        std::string nick;
        int level = 0, avatarIcon = 0, avatarBorder = 0;
        std::vector<BoothRow> booth;
        bool marked = false;
    };

    void clickFirendBtn();
    void clickGuildBtn();
    void clickLastBtn();
    void clickNextBtn();
    void clickTab(int kind);
    void showTabs(int kind);
    void buildMembers(int kind);
    std::vector<Member> membersOf(int kind) const;
    void select(int position);
    void step(int by);
    void scrollToSelected();
    void fillBooth(const std::vector<BoothRow>& booth);
    void exchange(const ItemTriple& curio, int marketId);

    int curType_ = 1;
    int selected_ = 1;
    std::vector<MarketOwnerRow> booths_;
    std::vector<Member> members_;
    Weak<ListView> memberList_ = widget("center.memberList");
    Weak<ListView> boothList_ = widget("center.boothList");
};

// The player's own curios of a set, one of which goes for the curio chosen in a booth.
class ExcSubPanelLayer : public Screen {
public:
    struct Target {
        std::int64_t uin = 0;
        int groupId = 0;
        int marketId = 0;
    };

    ExcSubPanelLayer(int set, Target target);

private:
    void fillOffers();
    void swap(const ItemTriple& curio);

    int set_;
    Target target_;
};
