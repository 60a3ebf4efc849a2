#include "engine/widgets/image_view.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "ui/layers.h"

namespace {

constexpr Vec2 TOP_PICTURE_AT{480, 380};
constexpr Vec2 BOTTOM_PICTURE_AT{79, 83};

std::string picture(const char* part, int guide, int page) {
    return "ui_main/Home/guidepictures/homeguide_" + std::string(part) + "_" + std::to_string(guide) +
           std::to_string(page) + ".png";
}

}  // namespace

void openGuideOnce(int guide, int page) {
    const std::string key = "homeguide_" + std::to_string(guide) + "_" + std::to_string(page);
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
    const auto place = [this](const char* holder, const char* part, Vec2 point) {
        Node* spot = at(holder);
        auto* shown = spot->getChildByName<ImageView>(part);
        if (!shown) {
            shown = spot->add<ImageView>(picture(part, guide_, page_));
            shown->setName(part);
            shown->setAnchorPoint(0.5, 0.5);
            shown->setPosition(point);
        }
        shown->setImage(picture(part, guide_, page_));
    };
    place("center", "top", TOP_PICTURE_AT);
    place("down.bottom", "bottom", BOTTOM_PICTURE_AT);
    bool next = false, previous = false, ok = false;
    std::string counter;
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
