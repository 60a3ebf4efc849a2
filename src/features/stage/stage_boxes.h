#pragma once

#include "ui/screen.h"

class SaveRoadButton;
struct StageRecord;

enum class StageBoxState { Claimed = 1, Claimable, Unreached };

// What stays in place over the map: the mode buttons, the save-road button and the chapter's star boxes.
class StageBoxLayer : public Screen {
public:
    StageBoxLayer();

    void onModeChosen(const std::function<void(int mode)>& choose);
    void lightMode(int mode);
    // The mode buttons, the save-road button and the star boxes give way while a level's panel and the top bar stand
    // over the map, so that none of them peeps out half covered beside the panel.
    void showOverMap(bool shown);

    void showChapter(int chapterId);
    void updateThreeStarBox();

    const Weak<SaveRoadButton>& saveRoadButton() const { return saveRoad_; }
    // The panel of the chapter's star count and boxes, in world coordinates.
    Rect starBarBox() const;

private:
    void showSlot(int slot, int tier);
    StageBoxState stateOf(int tier) const;
    std::string starTotalText() const;
    void openStarBox(int tier);

    Weak<Button> story_ = widget("left_up.btn_zhuxian");
    Weak<Button> elite_ = widget("left_up.btn_jingying");
    Weak<SaveRoadButton> saveRoad_;
    int chapterId_ = 0;
    int star_count = 0;
    int stage_count = 0;
};

// The box of one level, at its place on the strip.
class LevelBonusBox : public Button {
public:
    explicit LevelBonusBox(const StageRecord& level);

    void update();

private:
    StageBoxState boxState() const;
    void open();

    int levelId_;
};
