/*
 * Shows the running serial pay inside an activity panel. The constructor has the pay route fill
 * the "room" widget, then looks the page up by name and fixes one scale for it. fit() lays out and
 * centres the page at that scale, at first and after every resize.
 */
#include "engine/layout/layout_loader.h"
#include "features/activity/panel_factory.h"
#include "routes/pay.h"

namespace {

// The running serial pay's page, shrunk to the panel's width; a page that stretches keeps that scale and takes the
// rest of a wider panel.
class ActivitySerialPay : public ActivityPanel {
public:
    ActivitySerialPay() : ActivityPanel("ui_main/Activity/ActivitySerialPay/SerialPayPage", LayoutWidth::Stretches) {
        routes::pay::showSerialPay(*room_);
        Node* page = room_->getChildByName("serial_pay_page");
        if (!page) return;
        const Size room = getContentSize(), size = page->getContentSize();
        // The smaller ratio lets the whole page fit. A 600x500 page in a 900x500 room gets
        // min(1.5, 1) = 1.
        scale_ = std::min(room.width / size.width, room.height / size.height);
        page->setScale(scale_);
        fit();
    }

    bool setHost(ActivityLayer&) override { return true; }

    void onResized() override {
        ActivityPanel::onResized();
        fit();
    }

private:
    void fit() {
        Node* page = room_->getChildByName("serial_pay_page");
        if (!page) return;
        const Size room = getContentSize();
        // The width is divided by the scale because the page is laid out in its own unscaled
        // units.
        if (layoutWidthOf(*page) > 0) layOutAtWidth(*page, room.width / scale_);
        const Size size = page->getContentSize();
        page->setPosition((room.width - size.width * scale_) / 2, (room.height - size.height * scale_) / 2);
    }

    Weak<Widget> room_ = widget("room");
    double scale_ = 1;
};

}  // namespace

ActivityPanel* makeSerialPayPage() { return make<ActivitySerialPay>(); }
