#pragma once

#include "host/downloader.h"
#include "ui/screen.h"

class LoginLayer1;
class SelectServerLayer;

// A row of the server list: a press chooses its server and closes the list.
class ServerItemComponent : public Panel {
public:
    // Takes a copy of the row's template.
    void init(const View& itemTemplate, SelectServerLayer* owner);
    void set_server_id(int id);

    int server_id = 0;
    std::optional<ServerRecord> server_item;

private:
    void choose();

    Weak<SelectServerLayer> owner_;
    Weak<Text> label_id_, label_name_, label_status_;
};

// The servers of the test login, in eight slots of two columns.
class SelectServerLayer : public Screen {
public:
    SelectServerLayer();

    void set_parent(LoginLayer1* parent) { m_parent = parent; }
    void init_server_list();
    // The login screen names the server chosen.
    void close_self();

private:
    Weak<LoginLayer1> m_parent;
    Weak<Widget> dyn_image_2 = widget("center.Panel_14.dyn_image_2");
    Weak<Widget> static_panel_3 = widget("center.Panel_14.static_panel_3");
};
