#pragma once

#include <functional>

#include "ui/screen.h"

// The account that entered last.
inline constexpr const char* LAST_ACCOUNT_KEY = "last_account";

// The host's own first screen, from which the player enters the game.
class StartScreen : public Screen {
public:
    StartScreen(const std::string& serverName, std::function<void(const std::string& account)> onEnter);

    // The form waits for the end of the update check.
    void showForm();

private:
    void enter();

    std::function<void(const std::string&)> onEnter_;
    Weak<EditBox> account_ = widget("down.form.account");
};
