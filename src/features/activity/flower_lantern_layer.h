#pragma once

#include "protocol/flower_lantern.h"
#include "tables/activity/catalogue.h"
#include "ui/screen.h"

class HeadIcon;

// Where the player stands among the 40 flowers: the first not taken, from 1 (41 when all are), and its lantern.
struct LanternProgress {
    int firstOpen = 1;
    int lantern = 1;
    int flower() const { return firstOpen % 10 == 0 ? 10 : firstOpen % 10; }
};
LanternProgress lanternProgress(std::string_view taken);

// The layer of a lantern's flower, from 1 at the bottom: 4, 3, 2 and 1 flowers.
int layerOfFlower(int flower);

enum class FlowerState { Locked, Open, Taken };
FlowerState flowerState(int lantern, int flower, const LanternProgress& progress, std::string_view taken,
                        std::string_view complete);

// Four lanterns of ten flowers, lit in turn with the candles that logins and top-ups bring.
class FlowerLanternLayer : public Screen {
public:
    static constexpr const char* REGISTRY_NAME = "FLOWERLANTERN";

    FlowerLanternLayer();
    bool show();
    void update_red();
    void show_reward_by_lantern(int lantern, bool refresh = false);
    void itemCallback(int flower);
    void update_data();
    void update_ui();

private:
    void startTimeText();
    void addFlower(int flower);
    void drawFlower(int flower);
    void holdOrTap(HeadIcon& icon, const ItemTriple& reward, std::string notice);

    int activityId_ = 0;
    std::string taken_, complete_;
    std::int64_t candles_ = 0;
    LanternProgress progress_;
    int shown_ = 0;
    int takenShown_ = 0;
    std::vector<Weak<Node>> flowers_;
    Weak<Node> hint_;
    Weak<ImageView> sky_ = widget("sky");
    Weak<Text> leftTime_ = widget("center.lefttime");
    Weak<Text> leftCandle_ = widget("center.leftcandle");
    Weak<Button> recording_ = widget("center.recording");
    Weak<Text> rules_ = widget("center.ListView_1.desc");
};

// The log of the candles gained, by login and by top-up.
class CandleGetLayer : public Screen {
public:
    CandleGetLayer();
    void show();

private:
    void choose(int kind);
    void close() override;

    int kind_ = 0;
    bool hasLog_ = false;
    std::vector<CandleLogRow> rows_;
    Weak<ListView> list_ = widget("center.list");
    Weak<Widget> rowTemplate_ = widget("center.list_child");
};
