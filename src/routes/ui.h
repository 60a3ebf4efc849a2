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

}  // namespace routes::ui
