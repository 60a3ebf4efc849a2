#pragma once

#include "ui/screen.h"

struct StageRecord;

// One level at its place on the map's strip.
class LevelIcon : public View {
public:
    LevelIcon(const StageRecord& level, WidgetCallback onEnter);

    // It floats, and speaks if it has something to say.
    void markAsCurrent(const StageRecord& level);

private:
    void showPictures(const StageRecord& level);
    void showHints(const StageRecord& level);

    Weak<Button> button_ = widget("stage.button_icon");
};
