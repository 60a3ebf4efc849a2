#pragma once

#include "ui/screen.h"

// The friend picker of an item gift: a friend tapped takes the gift's amount dialog.
class GiftListLayer : public Screen {
public:
    GiftListLayer(int type, int id);

    void close() override;

private:
    void InitGiftList();

    int type_, id_;
    Weak<ListView> list_ = widget("center.list");
};
