#pragma once

#include "ui/screen.h"

// The base of the standard dialogs.
class DialogFrame : public Screen {
public:
    explicit DialogFrame(std::string_view layout, int tag = 0, int order = TIP_MSG_LAYER_ORDER)
        : Screen(layout, {.order = order, .tag = tag}) {}

    // The button runs the callback, then closes the dialog, even after an error.
    void answerWith(std::string_view button, std::function<void()> callback, TapFeedback feedback);
};

// Whether a dialog still stands in the way of the next one of its kind.
inline bool isDialogOpen(const Weak<Node>& dialog) { return dialog && dialog->isRunning(); }
