#pragma once

#include <functional>

#include "ui/screen.h"

// Asks whether to unlock a war god at once for its fast-unlock price.
class WuShenUnlockLayer : public Screen {
public:
    WuShenUnlockLayer();

    void set_wushen(int warGodId);
    // The confirm action; it answers true when the popup is to close.
    void set_ok_callback(std::function<bool()> callback) { onOk_ = std::move(callback); }

private:
    std::function<bool()> onOk_;
    Weak<Panel> panel_center = widget("center");
};
