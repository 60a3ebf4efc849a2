#pragma once

#include "ui/screen.h"

// The player's heroes and those still to be won, with the collection's talent score.
class ShowingGeneralsView : public Screen {
public:
    ShowingGeneralsView();

    void updateGeneral(int heroId);
    void updateTalentInfo();
    void updateBoxInfo();
    void updataRecommendLineupRed();

private:
    // A wide window gives the grid more columns, the frame widening with it.
    void fitToWindow();
    void wireRule();
    void showFilter(int heroType);
    void showGenerals();
    void createGeneral(std::size_t index);
    void onGeneralBtn(int heroId);
    void openGrowth(int heroId);

    std::vector<int> shownIds_;
    std::size_t cardsMade_ = 0;
    int columns_ = 4;
    Weak<ListView> grid_ = widget("center.ScrollView_2");
};
