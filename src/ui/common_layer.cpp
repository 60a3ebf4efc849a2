#include "ui/common_layer.h"

#include "base/events.h"

CommonLayer::CommonLayer(std::string_view layout, ScreenOptions options) : Screen(layout, options) {
    addExitListener([this] {
        helper::EventDispatcher().removeEventListenersByOwner(this);
        exitCallback_();
    });
}

void CommonLayer::addEventListener(std::string_view event, std::function<void()> listener) {
    helper::EventDispatcher().addEventListener(this, event, std::move(listener));
}
