/*
 * Owns the updater and puts its notices on screen: checkVersions sets the updater going, and it
 * reports back through onNotice.
 */
#pragma once

#include "features/login/asset_controller.h"
#include "ui/screen.h"

// The screen of the resource update. It stays hidden until the updater's first notice, and the update ends with it.
class AssetView : public Screen {
public:
    AssetView();

    void checkVersions() { controller_.Start(); }
    void onNotice(const AssetNotice& notice);

private:
    void showMessage(const std::string& text);
    void ask(const std::string& text, const std::string& answer, std::function<void()> action);
    void offerRetry(const char* messageKey);
    void showBar(const char* tipKey);
    void showProgress(const AssetNotice& progress);
    void handBack(const char* messageKey, const std::function<void()>& tellHost);

    // Declared ahead of the widget handles, so it is built before them: a notice sent from its
    // constructor would reach handles not yet set, while one sent after checkVersions finds them
    // ready.
    AssetControllerExtra controller_{[this](const AssetNotice& notice) { onNotice(notice); }};
    Weak<Widget> barGroup_ = widget("center.node_bar");
    Weak<LoadingBar> bar_ = widget("center.node_bar.bar");
    Weak<Text> barText_ = widget("center.node_bar.bartext");
    Weak<Text> tip_ = widget("center.text_tip");
    Weak<Text> message_ = widget("center.node_text.message");
    Weak<Button> confirm_ = widget("center.btn_ok");
};
