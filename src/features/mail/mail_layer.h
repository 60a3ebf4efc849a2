/*
 * The mailbox screen; update_ui() must be called to fill it.
 */
#pragma once

#include "ui/screen.h"

class MailLayer : public Screen {
public:
    MailLayer();

    void update_ui();

private:
    Weak<ListView> list_ = widget("center.list");
};
