/*
 * Shows a three-page picture guide, in which a page is a top picture and a tip picture chosen by
 * set and page number. The arrows, the page counter and the pictures themselves all go through
 * turn(), which keeps the page in range, swaps the pictures and then refreshes the buttons and the
 * counter.
 */
#include "features/adventure/guide_layer.h"

#include <algorithm>

namespace {

constexpr int PAGES = 3;

constexpr const char* TOP = "ui_main/QiYu/guidepictures/qiyu_guide_top_";
constexpr const char* TIP = "ui_main/QiYu/guidepictures/qiyu_guide_tip_";

// The set number followed at once by the page number.
std::string pagePicture(const char* kind, int set, int page) {
    // Set 2 and page 3 give a name that ends in 23.png.
    return kind + std::to_string(set) + std::to_string(page) + ".png";
}

}  // namespace

QiyuGuideLayer::QiyuGuideLayer(int buildId, int progressId)
    : Screen(common::res::qiyu_guide_layer, {.name = "qiyu_guide_layer", .order = HIGHER_THAN_BACK_LAYER_ORDER}),
      buildId_(buildId),
      progressId_(progressId) {
    onTap("center.Panel_6.btn_left", [this] { turn(-1); });
    onTap("center.Panel_6.btn_right", [this] { turn(1); });
    onTap(
        "down.bottom.Panel_9.btn_confirm", [this] { close(); }, feedback::back);
    onTap(
        "down.bottom.Panel_9.progress", [this] { turn(1); }, feedback::soundOnly);  // as the arrow, and the pictures
    // The pictures come first, since refreshLeftAndRight() sets their touch state.
    refreshPicture();
    refreshLeftAndRight();
    // The tip picture is added to the same parent, so the raised order keeps the confirm button
    // and the counter above it.
    at("down.bottom.Panel_9")->setLocalZOrder(10);
}

void QiyuGuideLayer::open(int set, int page) { openScreen<QiyuGuideLayer>(set, page); }

void QiyuGuideLayer::turn(int by) {
    // A step past either end stays there: on page 3, one more gives 4, which is cut back to 3.
    progressId_ = std::clamp(progressId_ + by, 1, PAGES);
    refreshPicture();
    refreshLeftAndRight();
}

void QiyuGuideLayer::refreshPicture() {
    const std::string top = pagePicture(TOP, buildId_, progressId_), tip = pagePicture(TIP, buildId_, progressId_);
    // Later calls only change the images; the widgets, their places and their tap callbacks are
    // set up once.
    if (top_) {
        top_->setImage(top);
        tip_->setImage(tip);
        return;
    }
    top_ = at("center")->add<ImageView>(top);
    top_->setAnchorPoint(0.5, 0.5);
    top_->setPosition(480, 380);
    top_->setName("page_top");
    top_->setReadPicture(true);  // its words explain the page: notices keep off them
    tip_ = at("down.bottom")->add<ImageView>(tip);
    tip_->setAnchorPoint(0.5, 0.5);
    tip_->setPosition(79, 83);
    tip_->setName("page_tip");
    for (ImageView* picture : {top_.get(), tip_.get()}) picture->setCallback([this] { turn(1); }, feedback::soundOnly);
}

void QiyuGuideLayer::refreshLeftAndRight() {
    at("center.Panel_6.btn_left")->setVisible(progressId_ > 1);
    at("center.Panel_6.btn_right")->setVisible(progressId_ < PAGES);
    at("down.bottom.Panel_9.btn_confirm")->setVisible(progressId_ == PAGES);
    // The last page is left by its confirm button only.
    for (Widget* page : std::initializer_list<Widget*>{top_.get(), tip_.get(), at("down.bottom.Panel_9.progress")})
        page->setTouchEnabled(progressId_ < PAGES);
    textAt("down.bottom.Panel_9.progress")->setString(std::to_string(progressId_) + "/" + std::to_string(PAGES));
}
