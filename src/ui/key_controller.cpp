/*
 * Builds one arrow button that runs the given callback on release.
 */
#include "ui/key_controller.h"

Button* ZQKeyController::createSVControllButton(Vec2 position, double rotation, const std::function<void()>& callback) {
    constexpr std::string_view arrow = "ui_main/common_btn/15.png";
    auto* button = make<Button>("", "arrow_left");
    button->setImages(arrow, arrow, arrow);
    button->setPosition(position);
    button->setRotation(rotation);
    button->setTag(MANUAL_SV_ARROW_TAG);
    // Passed twice: for a release on the arrow and one beside it.
    button->setCallbackTotal(nullptr, nullptr, callback, callback);
    return button;
}
