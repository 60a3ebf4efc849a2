#pragma once

#include "base/found.h"
#include "base/server_time.h"
#include "protocol/collection_blocks.h"
#include "ui/screen.h"

class WuShenIcon;
class WuShenRecycleLayer;
struct WarGodRow;

// Lists the war gods, and unlocks, trains and restores the chosen one.
class WuShenLayer : public Screen {
public:
    WuShenLayer();

    // Takes the tries, and the start of their regain, from the store.
    void sync_local_client_data();
    void update_layer_for_god();

private:
    void init_scrollview();
    void placeGods();
    void initButtons();
    void select(int godId);

    const WarGodRow& row() const;
    Found<WuShenModel> record() const;  // nothing while it is locked

    void updateValues();
    void update_skill_ui();
    void update_left_panel();
    void update_progress_bar();
    void update_scrollview();
    void update_peiyang_num();
    void update_right1_panel();
    void update_right2_panel();
    void update_levelup_anim();
    void update_peiyang_red();

    void set_rest_last_time(Timestamp start);
    void regainTry();

    void train();
    void unlock();
    void showHelp();
    void offerRecycle();

    int select_god_index = 1;
    int local_client_peiyang_cishu = 0;  // tries left, with those regained since the last reply
    Timestamp rest_end_time = 0;
    std::optional<WuShenModel> old_wushen_server_data;  // as last shown, to tell which skills are new

    std::map<int, Weak<WuShenIcon>> icons_;
    Weak<Node> selection_ = widget("gods.selection");
    Weak<Text> countdown_ = widget("right1.countdown");
    Weak<Widget> help_ = widget("right1.btn_right1_help");
    Weak<WuShenRecycleLayer> recycle_;
};
