/*
 * Shows the homestead's picture guides page by page, each guide at most once per device when
 * opened through openGuideOnce. The guide's number and the page select an upper and a lower
 * picture. The arrows change page_ and call drawPage, which sets the pictures, buttons and counter
 * again from guide_ and page_ alone.
 */
#include "engine/widgets/image_view.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "ui/layers.h"

namespace {

constexpr Vec2 TOP_PICTURE_AT{480, 380};
constexpr Vec2 BOTTOM_PICTURE_AT{79, 83};

// The two numbers stand one after the other: guide 4, page 2 is "42".
std::string picture(bool top, int guide, int page) {
    const std::string folder =
        top ? "ui_main/Home/guidepictures/homeguide_top_" : "ui_main/Home/guidepictures/homeguide_bottom_";
    return folder + std::to_string(guide) + std::to_string(page) + ".png";
}

}  // namespace

void openGuideOnce(int guide, int page) {
    const std::string key = "homeguide_" + std::to_string(guide) + "_" + std::to_string(page);
    // "10" is the default handed back for a key that was never stored, so it means that this page
    // has not been opened yet. The 1 stored next ends that, and as it is written before the screen
    // opens, closing the guide early does not bring it back.
    if (deviceStore().getString(key, "10") != "10") return;
    deviceStore().setInteger(key, 1);
    openScreen<HomeGuideLayer>(guide, page);
}

HomeGuideLayer::HomeGuideLayer(int guide, int page)
    : Screen(common::res::home_guide_layer, {.name = "home_guide_layer", .order = HIGHER_THAN_BACK_LAYER_ORDER}),
      guide_(guide),
      page_(page) {
    at("down.bottom.Panel_27")->setLocalZOrder(10);
    closeOnTap("down.bottom.Panel_27.ok");
    // Neither arrow checks a bound. The page stays in range because drawPage hides the arrow that
    // would lead past the end.
    onTap("center.Panel_24.button_left", [this] {
        --page_;
        drawPage();
    });
    onTap("center.Panel_24.button_right", [this] {
        ++page_;
        drawPage();
    });
    drawPage();
}

int HomeGuideLayer::pageCount() const { return guide_ == 5 ? 5 : 3; }

void HomeGuideLayer::drawPage() {
    // The upper picture is centred on its point, the lower one starts there.
    const auto place = [this](const char* holder, bool top, Vec2 point) {
        Node* spot = at(holder);
        // The image is made on the first draw and found by its name afterwards, so turning pages
        // changes its picture instead of stacking new images.
        auto* shown = spot->getChildByName<ImageView>("picture");
        if (!shown) {
            shown = spot->add<ImageView>(picture(top, guide_, page_));
            shown->setName("picture");
            shown->setAnchorPoint(top ? 0.5 : 0, 0.5);
            shown->setPosition(point);
        }
        shown->setImage(picture(top, guide_, page_));
    };
    place("center", true, TOP_PICTURE_AT);
    place("down.bottom", false, BOTTOM_PICTURE_AT);
    bool next = false, previous = false, ok = false;
    std::string counter;
    // Guide 1 holds two separate runs: page 1 stands alone as "1/1", while pages 2 and 3 count as
    // "1/2" and "2/2". Page 1 therefore has no arrow to page 2, and page 3 leads back only to page
    // 2.
    if (guide_ == 1) {
        next = page_ == 2;
        previous = page_ != 1 && page_ != 2;
        ok = page_ != 2;
        counter = page_ == 1 ? "1/1" : page_ == 2 ? "1/2" : "2/2";
    } else {
        next = page_ < pageCount();
        previous = page_ > 1;
        ok = page_ == pageCount();
        counter = std::to_string(page_) + "/" + std::to_string(pageCount());
    }
    at("center.Panel_24.button_right")->setVisible(next);
    at("center.Panel_24.button_left")->setVisible(previous);
    at("down.bottom.Panel_27.ok")->setVisible(ok);
    textAt("down.bottom.Panel_27.progress")->setString(counter);
}
