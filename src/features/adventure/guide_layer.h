#pragma once

#include "ui/layout_paths.h"
#include "ui/screen.h"

// The adventure's picture guide, "qiyu_guide_layer": pages of a picture set turned with arrows.
class QiyuGuideLayer : public Screen {
public:
    QiyuGuideLayer(int buildId, int progressId);

    static void open(int set, int page);

private:
    void refreshPicture();
    void refreshLeftAndRight();
    void turn(int by);

    int buildId_ = 1;
    int progressId_ = 1;
    Weak<ImageView> top_;
    Weak<ImageView> tip_;
};
