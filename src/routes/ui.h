#pragma once

#include <functional>
#include <string>

// What the layers below ui/ ask it to show.
namespace routes::ui {

// A floating line of `helper::CommonTip`.
void showTip(const std::string& text);

// A floating line of `GameNotice`.
void showTextNotice(const std::string& text);

// The single-button dialog; nothing is shown while one is open.
void showSingleDialog(const std::string& text, std::function<void()> onButton = {});
bool isSingleDialogOpen();

// Starts the one-second checker of the screens.
void InitTimer();

// The spinner that blocks the screen. After `time` seconds whichever panel is open then is closed.
void showWaitPanel(double time, int protocol_id);
// Closes one panel, if any is open.
void closeWaitPanel();

// Shown once however often it is asked for. Its button closes it and calls back.
void showReConnectTip(const std::string& keyOrText, std::function<void()> onRetry = {});
void closeReConnectTip();

}  // namespace routes::ui
