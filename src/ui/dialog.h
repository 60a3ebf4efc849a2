#pragma once

#include <functional>
#include <string_view>

// The standard dialogs, on the running scene. A show is ignored while a dialog of its kind is open, and a dialog is
// still open while its callback runs. A dialog may outlive its opener: wrap callbacks that capture `this` in `ifOpen`.
// The dialogs that show an item are in widgets/item_dialogs.h.
namespace helper::Dialog {

using Callback = std::function<void()>;

void ShowSingle(std::string_view message, Callback onConfirm = {}, std::string_view extraText = {});
void ShowDouble(std::string_view message, Callback onConfirm = {}, Callback onBack = {},
                std::string_view extraText = {});

// With a box to tick. `onCheck` runs before the state flips.
void ShowDoubleCheck(std::string_view message, Callback onConfirm = {}, Callback onBack = {}, Callback onCheck = {});
// Whether the box of the latest such dialog is ticked, also after it has closed.
bool getCheckBool();
// Labels the open dialog's box "never again" rather than "not today".
void setNoticeForver();

// Fades by itself, and replaces the one that is showing.
void ShowQuick(std::string_view message);

}  // namespace helper::Dialog
