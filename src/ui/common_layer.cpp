/*
 * On exit, removes the event listeners this screen owns before running the exit callback.
 */
#include "ui/common_layer.h"

#include "base/events.h"

CommonLayer::CommonLayer(std::string_view layout, ScreenOptions options) : Screen(layout, options) {
    addExitListener([this] {
        helper::EventDispatcher().removeEventListenersByOwner(this);
        exitCallback_();
    });
}
