#pragma once

#include "player/base/event_fields.h"
#include "ui/screen.h"

// The live silk bags as tabs; the chosen one's task and reward, its paid pack and the time it has left.
class SilkbagLayer : public Screen {
public:
    SilkbagLayer();

    static SilkbagLayer* find() { return getDialog<SilkbagLayer>(); }

    int getMyDeposit() const { return deposit_; }
    // The task and paid sides of the bag again, as a claim or a purchase left them.
    void _updataRewardBtnState(int depositId);
    // Rebuilds when the shown bag ended, closes when none is left.
    void _UpdataSilk();
    void close() override;

private:
    void _init();
    void _initBtnList();
    void _initOtherUI();
    void _updataBtnStatus(int depositId);
    void _updataOtherUI(int depositId);
    void _updataRedById();
    // The task side by its state, and the paid side by the buys left.
    void drawSides(const SilkBagInfo& bag, const std::string& progress);
    void startCountdown(std::int64_t endTime);
    void claimTaskReward(int silkId, int depositId);

    int deposit_ = 0;
    Weak<ListView> btnList_ = widget("btnList");
    Weak<Text> end_time = widget("end_time");
    Weak<Node> leftNode = widget("left_side.leftNode");
    Weak<Node> rightNode = widget("right_side.rightNode");
    Weak<Text> left_task = widget("left_side.left_task");
    Weak<ImageView> left_res = widget("left_side.left_res");
    Weak<ImageView> right_res = widget("right_side.right_res");
    Weak<Text> left_progress = widget("left_side.left_progress");
    Weak<Button> btn_left = widget("left_side.btn_left");
    Weak<Text> Txt_yigou = widget("right_side.Txt_yigou");
    Weak<Button> btn_right = widget("right_side.btn_right");
};
