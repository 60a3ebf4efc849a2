#include "features/activity/panel_factory.h"
#include "routes/pay.h"

namespace {

// The running serial pay's page, shrunk to the panel's width.
class ActivitySerialPay : public ActivityPanel {
public:
    ActivitySerialPay() : ActivityPanel("ui_main/Activity/ActivityPage") {
        routes::pay::showSerialPay(*this);
        Node* page = getChildByName("serial_pay_page");
        if (!page) return;
        const Size room = getContentSize(), size = page->getContentSize();
        const double scale = std::min(room.width / size.width, room.height / size.height);
        page->setScale(scale);
        page->setPosition((room.width - size.width * scale) / 2, (room.height - size.height * scale) / 2);
    }

    bool setHost(ActivityLayer&) override { return true; }
};

}  // namespace

ActivityPanel* makeSerialPayPage() { return make<ActivitySerialPay>(); }
