#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/screen.h"

// What an updater tells its view.
enum class AssetEvent {
    Assets_Start = 1,
    Assets_Noneed = 2,
    Assets_Finish = 3,
    Assets_Total_Size = 4,
    Assets_Down_Precent = 5,
    Assets_Down_Finish = 6,
    Assets_Error_Net = 7,
    Assets_Error_File = 8,
    Assets_Gen_Diff = 9,
    Assets_ChangePackage = 10,
};

struct AssetNotice {
    AssetEvent code;
    std::int64_t value = 0;  // the total bytes, or the percent of the package
    double packageMegabytes = 0;
    int packageCount = 0;
    int packageIndex = 0;  // from 1
};

// Never less than 0.01.
double shownMegabytes(std::int64_t bytes);

// What the view asks of its updater.
class AssetUpdater : public Tracked {
public:
    using Notify = std::function<void(const AssetNotice&)>;

    virtual ~AssetUpdater() = default;
    // Checks what there is to download.
    virtual void Start() = 0;
    // Downloads it, once the player has agreed.
    virtual void StartAssets() = 0;
};

// The screen of the resource update. It stays hidden until the updater's first notice, and the update ends with it.
class AssetView : public Screen {
public:
    AssetView();

    // A view that owns a new updater of that class, made with the function through which it tells the view.
    template <class Updater>
    static AssetView* open() {
        auto* view = openScreen<AssetView>();
        view->controller_ = std::make_unique<Updater>([view](const AssetNotice& notice) { view->onNotice(notice); });
        return view;
    }

    void checkVersions() { controller_->Start(); }
    void onNotice(const AssetNotice& notice);

private:
    void showMessage(const std::string& text);
    void ask(const std::string& text, const std::string& answer, std::function<void()> action);
    void offerRetry(const char* messageKey);
    void showBar(const char* tipKey);
    void showProgress(const AssetNotice& progress);
    void handBack(const char* messageKey, const std::function<void()>& tellHost);

    std::unique_ptr<AssetUpdater> controller_;
    Weak<Widget> barGroup_ = widget("center.node_bar");
    Weak<LoadingBar> bar_ = widget("center.node_bar.bar");
    Weak<Text> barText_ = widget("center.node_bar.bartext");
    Weak<Text> tip_ = widget("center.text_tip");
    Weak<Text> message_ = widget("center.node_text.message");
    Weak<Button> confirm_ = widget("center.btn_ok");
};
