#pragma once

#include "tables/activity/server_age.h"
#include "ui/view.h"

// A page of the merged-server event's hub, at its position in the running series. It registers under its name while
// it is open.
class MergeActivityPage : public View {
public:
    MergeActivityPage(std::string_view layout, std::string_view registryName, int index);

    void close() { removeFromParent(); }

protected:
    struct Row {
        int index = 0;  // the task id
        const MergeRow* row = nullptr;
    };

    const MergeSeries& series() const;
    // The page's rows by rising task id; the battle page's are those with a stage.
    std::vector<Row> rows() const;

    int series_ = 0;
    int index_ = 0;
};

// The page of that type, or nothing for a type without one.
MergeActivityPage* makeMergePage(MergePageType type, int index);

// How far the rebate's bar is filled, in percent: an equal share for each tier, and past the last tier the way to
// 50000.
double mergePayPercent(std::int64_t total, const std::vector<std::int64_t>& targets);

// The record's progress, or nothing while the server has sent none.
std::optional<std::int64_t> mergeProgress(int taskId);

// An open hub draws its tabs' badges again.
void redrawMergeHubBadges();

// Puts the store's last changed record back in its list, as each claim's reply does.
void restoreChangedMergeRecord();

MergeActivityPage* makeMergeReward(int index);
MergeActivityPage* makeMergePay(int index);
MergeActivityPage* makeMergeSwap(int index);
MergeActivityPage* makeMergeGift(int index);
MergeActivityPage* makeMergeFight(int index);

// An open rebate page draws its total and its chosen tier again.
void updateMergePayTotal();
