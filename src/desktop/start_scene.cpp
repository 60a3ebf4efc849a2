/*
 * Lets the player type an account name and enter with it. The form stays hidden until showForm();
 * its button then checks the tables and the name, stores the name and hands it to `onEnter_`.
 */
#include "desktop/start_scene.h"

#include "app/start.h"
#include "base/text.h"
#include "base/utf8.h"
#include "features/login/entry_points.h"
#include "host/device_store.h"
#include "host/version_file.h"
#include "localserver/server.h"
#include "protocol/session.h"
#include "ui/game_notice.h"

StartScreen::StartScreen(const std::string& serverName, std::function<void(const std::string&)> onEnter)
    : Screen("ui_main/Login/StartScene", {.order = 0}), onEnter_(std::move(onEnter)) {
    const LocalVersion version = readLocalVersion();
    textAt("left_down.version")->setKey("start_version", version.package_ver, version.update_ver);
    textAt("down.form.server")->setString(serverName);
    account_->setMaxLength(LONGEST_ACCOUNT);
    // The stored name is cut to the field's own limit, as the store may hold a longer one.
    account_->setText(
        utf8_sub_string(deviceStore().getString(LAST_ACCOUNT_KEY, localserver::DEFAULT_ACCOUNT), LONGEST_ACCOUNT));
    textAt("down.form.account_limit")->setKey("start_account_limit", LONGEST_ACCOUNT);
    at("down.form")->setVisible(false);
    onTap("down.form.btn_enter", [this] { enter(); });
    onTap("right_down.btn_repair", [] { repairHotUpdate(); });
}

void StartScreen::showForm() { at("down.form")->setVisible(true); }

void StartScreen::enter() {
    if (noticeUnreadableTables()) return;
    const std::string account = account_->getText();
    if (account.empty()) return GameNotice::ShowTextNotice(textByKey("start_account_empty"));
    // Stored before the callback runs, so the name is there next time even if entering fails.
    deviceStore().setString(LAST_ACCOUNT_KEY, account);
    onEnter_(account);
}
