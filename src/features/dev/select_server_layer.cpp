/*
 * Offers the servers of serverList() as rows in a fixed grid. Each row is a clone of one template;
 * pressing it stores its server's id in the shared list and closes the screen, which then has the
 * login screen read the name again.
 */
#include "features/dev/select_server_layer.h"

#include "base/log.h"
#include "base/text.h"
#include "features/dev/login_layer.h"
#include "features/dev/server_list.h"
#include "ui/layout_paths.h"

namespace {

constexpr int SLOTS = 8;
constexpr std::array<double, 2> SLOT_X = {30, 330};
constexpr double TOP_SLOT_Y = 300, SLOT_STEP_Y = 70;

// Slots count from 1: two to a line, from the top.
Vec2 slotPosition(int slot) {
    const int index = slot - 1;
    return {SLOT_X.at(index % 2), TOP_SLOT_Y - SLOT_STEP_Y * (index / 2)};
}

}  // namespace

// Must run before set_server_id, which writes to the labels found here. The owner may be null, as
// in test_ui_component; a press then closes nothing.
void ServerItemComponent::init(const View& itemTemplate, SelectServerLayer* owner) {
    owner_ = owner;
    auto* copy = static_cast<Widget*>(itemTemplate.clone());
    copy->setPosition(0, 0);
    label_id_ = copy->textAt("dyn_label_1");
    label_name_ = copy->textAt("dyn_label_2");
    label_status_ = copy->textAt("dyn_label_3");
    setContentSize(copy->getContentSize());
    addChild(copy);
    copy->setCallback([this] { choose(); }, feedback::click);
}

void ServerItemComponent::set_server_id(int id) {
    const auto server = serverList().get_srv_by_id(id);
    // An unknown id leaves the labels and server_item as they were, so a new row stays without a
    // server.
    if (!server) return;
    label_id_->setString(std::to_string(id) + textByKey("login_server"));
    label_name_->setString(server->name);
    label_status_->setVisible(true);
    server_id = id;
    server_item = *server;
}

// A row without a server of its own chooses none.
void ServerItemComponent::choose() {
    if (!server_item) return;
    // Set before closing, because close_self makes the login screen read the current server.
    serverList().set_current_server_id(server_id);
    if (owner_) owner_->close_self();
}

SelectServerLayer::SelectServerLayer() : Screen(common::res::select_server_layer_res) {
    init_server_list();
    dyn_image_2->setCallback([this] { close_self(); }, feedback::back);
}

void SelectServerLayer::init_server_list() {
    const auto* itemTemplate = make<View>(common::res::component_server_item);
    const std::vector<ServerRecord> servers = serverList().get_servers();
    if (servers.size() > SLOTS)
        printLine(fmt::format("only the first {} of {} servers are listed", SLOTS, servers.size()));
    for (int slot = 1; slot <= std::min<int>(SLOTS, std::ssize(servers)); ++slot) {
        auto* row = static_panel_3->add<ServerItemComponent>();
        row->init(*itemTemplate, this);
        row->setPosition(slotPosition(slot));
        row->set_server_id(servers[slot - 1].id);
    }
}

void SelectServerLayer::close_self() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    setVisible(false);
    removeFromParent();
    if (m_parent) m_parent->update_login_panel();
}
