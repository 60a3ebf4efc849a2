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
    Weak<Panel> panel_cover = widget("center.cover");
    Weak<Button> btn_cancle = widget("center.Button_1");
    Weak<Button> btn_ok = widget("center.Button_2");
    Weak<Text> label_desc = widget("center.Text_2");
};
