#pragma once

#include <deque>

#include "player/modes/adventure.h"
#include "protocol/fight.h"
#include "tables/adventure.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

// The adventure board, "qiyu_main_layer": the map of nodes of one kind, whose events open their panels.
class QiYuMainLayer : public Screen {
public:
    explicit QiYuMainLayer(int kind);

    static QiYuMainLayer* find();
    // Opens a new board of that kind; the first ever opened shows the picture guide on top.
    static void open(int kind);

    void OverDay();
    void refreshGrid();
    void checkNineSuiPian();
    void removeNineSuiPianRedPoint();
    // Reveals the tapped node's event and opens its panel once the node has popped.
    void recNoticeEvent(const AdventureEvent& notice);
    // Draws the node that the reply names as the store now holds it, and presents its result.
    void completeEvent(const AdventureFinish::Reply& reply);
    int getCurMapId() const { return mapId_; }

private:
    struct Tapped {
        int mapId = 0;
        int nodeId = 0;
        int eventType = 0;
    };

    void closePanel();
    void tapNode(int nodeId);
    Tapped takeOldestMove();
    bool isEnterable(const AdventureNodeRow& node) const;
    ImageView* addNode(const AdventureNodeRow& node, const AdventureCell& cell);
    ImageView* nodeWidget(int nodeId) const;
    void drawBackground(const AdventureBoardInfo& info);
    void fitBoard();
    double walkedMiddle() const;
    void dressOpened(ImageView& widget, int eventType);
    void markNode(int mapId, const AdventureNodeRow& node);  // reveals the successors of a node done
    void present(const AdventureNodeRow& node, const AdventureFinish::Reply& reply);
    void refreshNearEvent(int nodeId);
    void popIn(ImageView& widget, double endScale, double pause, std::function<void()> then);
    void showReward();

    int kind_ = 0;
    int mapId_ = 0;
    double boardWidth_ = 0;  // of the map's cells, which the board covers at the least
    Tapped tapped_;
    // The moves sent and not yet answered, oldest first: a notice names no node, and the server answers in order.
    std::deque<Tapped> moves_;
    bool tapGuard_ = false;
    Weak<ScrollView> scroll_ = widget("center.scrollview");
    Weak<Panel> grid_ = widget("center.scrollview.gridPanel");
    Weak<Widget> mask_ = widget("center.mengban");
    Weak<Button> fragments_ = widget("center.cangbaoBtn");
};
