/*
 * Offers to download a resource package and shows its progress. The dialog's button starts the
 * controller, which measures the archive, downloads it and reports each stage through notify to
 * onNotice, where the dialog changes its widgets. The dialog owns the controller and the
 * controller points back weakly, so neither keeps the other alive in a circle. An error returns
 * the dialog to its offer, and success closes it.
 */
#include "features/retired/asset_view_sub.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "engine/director.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "host/downloader.h"
#include "ui/dialog.h"

namespace {

constexpr SubPackage SUB_PACKAGES[] = {
    {"res/info/info1.xml", "src/md51", "sub1.zip"},
};

// The least size keeps a tiny archive from showing a total of 0.00M.
constexpr double BYTES_PER_MEGABYTE = 1024.0 * 1024.0, LEAST_MEGABYTES = 0.01, MOST_PERCENT = 99;
constexpr int CONNECT_SECONDS = 10;

}  // namespace

std::span<const SubPackage> subpkg() { return SUB_PACKAGES; }

void SubPackageController::notify(Evt code, std::int64_t argument) {
    // Notices are dropped once the view is gone or has detached itself.
    if (view) view->onNotice(code, argument);
}

void SubPackageController::goOnDownZip() {
    const std::string url = ServerConfig().getResAddress() + std::string(package_.zip);
    // The length must be known first, because it is both the total on the bar and the size given
    // to the downloader. Every callback holds the controller weakly, as it may be gone by the time
    // an answer comes.
    QXDownloader().GetUrlFileLength(url, [self = weak(this)](std::int64_t bytes) {
        if (!self) return;
        // A negative length means that the size could not be had; it is reported as a network
        // error and no download starts.
        if (bytes < 0) return self->notify(Assets_Error_Net);
        self->notify(Assets_Total_Size, bytes);
        self->download(bytes);
    });
}

void SubPackageController::download(std::int64_t bytes) {
    const bool started = QXDownloader().downloadPackage({
        .url = ServerConfig().getResAddress() + std::string(package_.zip),
        .size = bytes,
        .connectSeconds = CONNECT_SECONDS,
        .onProgress =
            [self = weak(this)](int percent) {
                if (self) self->notify(Assets_Down_Precent, percent);
            },
        .onEnd =
            [self = weak(this)](PackageEnd end) {
                if (!self) return;
                if (end == PackageEnd::Installed) return self->notify(Assets_Down_Finish);
                // Any end other than Installed or NetworkError is shown as a file error.
                self->notify(end == PackageEnd::NetworkError ? Assets_Error_Net : Assets_Error_File);
            },
    });
    // A download that did not start is reported here, so that the dialog goes back to its offer.
    if (!started) notify(Assets_Error_Net);
}

AssetViewSub::AssetViewSub(std::shared_ptr<SubPackageController> controller)
    : Screen("ui_main/Asset/DialogSub", {.order = HIGHER_THAN_BACK_LAYER_ORDER}), controller_(std::move(controller)) {
    // Set before the buttons are wired, so the first notice already has a view to reach.
    controller_->view = this;
    panel_centr->setScale(1);
    btCancel2->setVisible(false);
    text_tip->setKey("ressub_tip1");
    bar_update->setPercent(0);
    bar_text->setString("");
    node_bar->setVisible(false);
    btCancel->setCallback([this] { askToQuit(); });
    btCancel2->setCallback([this] { askToQuit(); });
    btDown->setCallback([this] {
        switchBt(false);
        controller_->goOnDownZip();
    });
}

// The offer shows the download button and btCancel; during a download btCancel2 is the only one of
// the three visible.
void AssetViewSub::switchBt(bool offering) {
    btDown->setVisible(offering);
    btCancel->setVisible(offering);
    btCancel2->setVisible(!offering);
}

void AssetViewSub::askToQuit() {
    helper::Dialog::ShowDouble(textByKey("ressub_tip1_e"), [] { director::quit(); });
}

// With a total of 2 and 50 percent this gives "1.00M/2.00M".
std::string AssetViewSub::progressText(double totalMegabytes, double percent) {
    return fmt::format("{:.2f}M/{:.2f}M", percent * 0.01 * totalMegabytes, totalMegabytes);
}

void AssetViewSub::onNotice(SubPackageController::Evt code, std::int64_t argument) {
    using enum SubPackageController::Evt;
    switch (code) {
        case Assets_Total_Size:
            node_bar->setVisible(true);
            // Kept for the progress notices that follow, which carry only a percentage. 1572864
            // bytes give 1.50.
            totalMegabytes_ = std::max(LEAST_MEGABYTES, static_cast<double>(argument) / BYTES_PER_MEGABYTE);
            bar_text->setString(fmt::format("0M/{:.2f}M", totalMegabytes_));
            return;
        case Assets_Down_Precent: {
            node_bar->setVisible(true);
            // The bar stops at 99 even when 100 is reported; completion is told by
            // Assets_Down_Finish alone.
            const double percent = std::min<double>(static_cast<double>(argument), MOST_PERCENT);
            bar_update->setPercent(percent);
            bar_text->setString(progressText(totalMegabytes_, percent));
            return;
        }
        case Assets_Down_Finish:
            node_bar->setVisible(true);
            // Detached before closing, so no later notice reaches a dialog that is going away.
            controller_->view = nullptr;
            close();
            return;
        case Assets_Error_Net:
        case Assets_Error_File:
            node_bar->setVisible(false);
            text_tip->setKey(code == Assets_Error_Net ? "asset_tip_7" : "asset_tip_8");
            // Brings the download button back, and pressing it starts over from measuring the
            // archive.
            switchBt(true);
            return;
        default: return;
    }
}

// Takes the first package of the table, so subpkg() must not be empty.
Node* openSubPackage(RetiredStage& stage) {
    auto* dialog = make<AssetViewSub>(std::make_shared<SubPackageController>(subpkg().front()));
    dialog->show(&stage);
    return dialog;
}
