/*
 * Shows the course of a resource update and asks the player where a decision is needed. The
 * updater drives it: each notice goes through onNotice, which switches between a progress bar and
 * a message, with or without a button. The buttons call back into the updater, and the two closing
 * notices end the view and tell the host.
 */
#include "ui/asset_view.h"

#include <fmt/core.h>

#include "base/text.h"
#include "host/native_functions.h"
#include "ui/platform_sdk_mgr.h"

// The floor keeps a tiny update from showing as 0: 100 bytes give 0.01, while 1572864 bytes give
// 1.5.
double shownMegabytes(std::int64_t bytes) { return std::max(0.01, bytes / (1024.0 * 1024.0)); }

AssetView::AssetView() : Screen("ui_main/Asset/Asset.csb", {.order = COMMON_LAYER_ORDER}) {
    confirm_->setVisible(false);
    bar_->setPercent(0);
    setVisible(false);
}

void AssetView::onNotice(const AssetNotice& notice) {
    using enum AssetEvent;
    setVisible(true);
    switch (notice.code) {
        case Assets_Start: return showBar("asset_tip_1");
        case Assets_Gen_Diff: return showBar("asset_tip_2");
        // Only the tip changes, so the bar stays where the last progress notice left it.
        case Assets_Down_Finish: return tip_->setKey("asset_tip_5");
        case Assets_Noneed: return handBack("asset_tip_3", NativeFunctions().noUpdate);
        case Assets_Finish: return handBack("asset_tip_6", NativeFunctions().updateFinish);
        case Assets_Down_Precent: return showProgress(notice);
        case Assets_Error_Net: return offerRetry("asset_tip_7");
        case Assets_Error_File: return offerRetry("asset_tip_8");
        case Assets_ChangePackage: return ask(textByKey("asset_tip_10"), "Xác nhận", PlatformSdkMgr::toGetNewPackage);
        case Assets_Total_Size:
            // The download starts only from this button. The bar is reset before StartAssets,
            // since resetting it afterwards would wipe out progress reported during the call.
            return ask(textByKey("asset_tip_4", shownMegabytes(notice.value)), "Cập nhật", [this] {
                showBar("asset_tip_9");
                controller_->StartAssets();
            });
    }
}

void AssetView::showMessage(const std::string& text) {
    tip_->setString("");
    barGroup_->setVisible(false);
    message_->setString(text);
}

void AssetView::ask(const std::string& text, const std::string& answer, std::function<void()> action) {
    // Clears the tip and hides the bar, so that the question stands alone with its button.
    showMessage(text);
    confirm_->setVisible(true);
    confirm_->setString(answer);
    confirm_->setCallback(std::move(action), feedback::click);
}

void AssetView::offerRetry(const char* messageKey) {
    ask(textByKey(messageKey), "Thử lại", [this] {
        showBar("asset_tip_1");
        // A retry checks again from the start instead of resuming the download, so the question
        // about the size can come up once more.
        controller_->Start();
    });
}

void AssetView::showBar(const char* tipKey) {
    // Hiding the button also keeps the player from giving the same answer twice.
    confirm_->setVisible(false);
    message_->setString("");
    bar_->setPercent(0);
    barText_->setString("");
    barGroup_->setVisible(true);
    tip_->setKey(tipKey);
}

// A package is never shown as complete, since it still has to be unpacked.
void AssetView::showProgress(const AssetNotice& progress) {
    const double percent = std::min<std::int64_t>(progress.value, 99);
    bar_->setPercent(percent);
    // The loaded size is derived from the capped percentage: 50 of a 20 MB package reads
    // 10.00M/20.00M, and 100 reads 19.80M.
    barText_->setString(fmt::format("{:.2f}M/{:.2f}M     {}/{}", percent * 0.01 * progress.packageMegabytes,
                                    progress.packageMegabytes, progress.packageIndex, progress.packageCount));
}

void AssetView::handBack(const char* messageKey, const std::function<void()>& tellHost) {
    showMessage(textByKey(messageKey));
    close();
    // The host hears of it last, after the view has been told to close. The function must be set,
    // as calling an empty std::function throws.
    tellHost();
}
