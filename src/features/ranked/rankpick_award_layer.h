#pragma once

#include "ui/screen.h"

// The rewards of the grades: that of first reaching each grade, claimed once, beside its daily reward.
class RankpickAwardLayer : public Screen {
public:
    static constexpr int GRADES_PER_TICK = 10;

    RankpickAwardLayer();

    // The claim of that grade was answered.
    void getRewardSuccess(int grade);

    // Grades with a best-grade reward: the unclaimed first, each part in rising order.
    static std::vector<int> listedGrades();

private:
    void showHead();
    void fillList();
    void addRow(int grade);

    Weak<ListView> list_ = widget("center.list");
};

// Tells that the best grade has risen, and clears the store's flag when confirmed.
class HistoryScoreUpLayer : public Screen {
public:
    explicit HistoryScoreUpLayer(int formerBest);
};
