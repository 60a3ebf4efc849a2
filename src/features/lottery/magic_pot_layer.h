#pragma once

#include "tables/activity/catalogue.h"
#include "ui/screen.h"

struct MagicPotLogRow;

// The magic pot event: hammers smash five pots for prizes and points; the points climb five milestones, which
// colour the pots, and rank the player; a log of wins gives away luck. "luck_magic_pot" while open.
class LuckMagicPotLayer : public Screen {
public:
    LuckMagicPotLayer();

    static LuckMagicPotLayer* find();

    // The record, then the leaderboard and the log.
    void getServerDataOnServer();
    void updataUi_top();
    void updataUi_leftTop();
    void updateUi_leftDown();
    void updateUi_rightInfo_smallPot();
    void updateUi_rightTopReward();
    void updateUi_rightInfo_bigPotState();
    // The pots as the last smash left them.
    void updateUi_rightInfo_bigPot();
    void updateHitAllBtnState();
    void updateUi_rightDown();
    void close() override;

    int activityId() const { return xml_AcitvityId; }

private:
    void onFrame(double seconds) override;
    const ActivityTier& milestone(int index) const;  // from 1
    Button* potButton(int pot) const;                // from 1
    Node& potRow() const;                            // the row that holds the pots and their rewards
    std::int64_t score() const;
    void drawMilestone(int index);
    void claimMilestone(int index);
    void recolourPots(std::int64_t points);
    void clickBigPot_CallBack(int pot);
    void clickHitAllPot_CallBack();
    void smashOne(int pot);
    void smashAll();
    void setPotsEnabled(bool enabled);
    void playSmash(int pot, double after);
    void removeRewardIcons();
    void scrollLogRowToTop(int index);  // from 0
    void showReward(int pot, const ItemTriple& reward);
    void openRules();

    int xml_AcitvityId = 0;
    Record<ActivityInfo> xml_ActivityInfo;
    int pot_level = 0;
    bool remove_item = false;
    Weak<Text> txt_require = widget("txt_require");
    Weak<Text> txt_status = widget("txt_status");
    Weak<Text> txt_score = widget("txt_score");
    Weak<Text> txt_rank = widget("txt_rank");
    Weak<ListView> rank_list = widget("rank_list");
    Weak<ListView> log_list = widget("log_list");
    Weak<Widget> prize_strip = widget("prize_strip");
    Weak<LoadingBar> score_bar = widget("score_bar");
    Weak<Widget> pot_panel = widget("pot_panel");
    Weak<Text> txt_cost = widget("txt_cost");
    Weak<Text> txt_hammer = widget("txt_hammer");
    Weak<Button> btn_hit_all = widget("btn_hit_all");
    Weak<Button> btn_help = widget("btn_help");
};
