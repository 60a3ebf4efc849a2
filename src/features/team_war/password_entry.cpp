/*
 * Takes a password for a locked room and repeats the lobby's join request with it.
 */
#include "features/team_war/password_entry.h"

#include "engine/widgets/edit_box.h"
#include "features/team_war/label_entry.h"
#include "features/team_war/screens.h"
#include "net/send_message.h"
#include "ui/layout_paths.h"

EnterPassWordLayer::EnterPassWordLayer(JoinData join)
    : Screen(common::res::enter_password_layer, {.name = "enter_password_layer", .order = SPECIAL_LAYER_ORDER}),
      join_(std::move(join)) {
    typeIntoLabel(*at<EditBox>("center.edit"), *textAt("center.password"));
    closeOnTap("center.close");
    onTap("center.btn_confirm", [this] { confirm(); });
}

// The text goes as typed; only the server compares it.
void EnterPassWordLayer::confirm() {
    // Has to be read before the label is emptied on the next line.
    const std::string password = textAt("center.password")->getString();
    textAt("center.password")->setString("");
    sendMessage(JoinTeam{join_.teamID, join_.chapter, password, join_.team_table});
    // Closes before the answer is known; a refused join is reported by the refusal handler, which
    // also reloads the rooms.
    close();
}

void closeTeamWarPasswordEntry() {
    if (auto* entry = getDialog<EnterPassWordLayer>()) entry->_close();
}
