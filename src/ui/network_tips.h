#pragma once

#include <functional>
#include <string>

// The wait panel and the reconnect tip are in routes/ui.h.

// On a phone, blocks the screen for the moment that its store needs to come up.
void showWaitPanelBuy();

// The login's plain message box. Several may be open; the button closes its own and calls back.
void showTipMsg(const std::string& keyOrText, std::function<void()> callback = {});
