#pragma once

#include "ui/screen.h"

struct StageRecord;

// One level at its place on the map's strip.
class LevelIcon : public View {
public:
    LevelIcon(const StageRecord& level, WidgetCallback onEnter);

    // It floats, and speaks if it has something to say.
    void markAsCurrent(const StageRecord& level);
    // Its name plate stands whole in `view` (world points), moved in along its row by up to a quarter of its width
    // where its ends would run past the view's edge, its words still under their stage; past that it hides, since the
    // edge would leave cut letters, or a bare band of the plate.
    void showPlateIn(const Rect& view);
    // How far it rises above its place as it floats.
    double floatHeight() const { return floatHeight_; }

protected:
    void onFrame(double seconds) override;

private:
    void showPictures(const StageRecord& level);
    void showHints(const StageRecord& level);
    void speak(const std::string& words, bool toTheLeft);
    // Where the bubble stands across the icon, speaking from that side, before it moves in to keep whole or lifts.
    double bubbleX(bool toTheLeft) const;
    // It keeps whole in the window and clear of the tutorial's banner, or waits hidden until that goes.
    void placeBubble();
    double bubbleY() const;
    // In this icon's points, through the height it floats, what its bubble keeps off where it can: the rings, tags,
    // stars and words of the levels and boxes beside it and its own but its ring, and of those the tags on its ring.
    void gatherPartsAbout(const Transform& toLocal, std::vector<Rect>& parts, std::vector<Rect>& tags) const;

    Weak<Button> button_ = widget("stage.button_icon");
    Weak<View> bubble_;
    std::string bubbleWords_;
    bool bubbleTurned_ = false;
    double floatHeight_ = 0;
    double plateX_ = at("stage.namebg")->getPositionX();  // where the layout puts the name plate
};
