#pragma once

#include <span>
#include <string_view>

#include "ui/screen.h"

// A package of resources that the game can fetch after it has started. New ones are appended; none moves.
struct SubPackage {
    std::string_view info;  // its version file
    std::string_view md5;   // its file list, without the extension
    std::string_view zip;   // its archive on the resource server
};

std::span<const SubPackage> subpkg();

class AssetViewSub;

// Fetches a sub-package's archive from the resource server and tells its view how far it has come.
class SubPackageController : public Tracked {
public:
    // The notices that an updater gives its view.
    enum Evt {
        Assets_Start = 1,
        Assets_Noneed,
        Assets_Finish,
        Assets_Total_Size,
        Assets_Down_Precent,
        Assets_Down_Finish,
        Assets_Error_Net,
        Assets_Error_File,
        Assets_Gen_Diff,
        Assets_ChangePackage,
    };

    explicit SubPackageController(const SubPackage& package) : package_(package) {}

    // Measures the archive, then fetches and unpacks it.
    void goOnDownZip();
    Weak<AssetViewSub> view;

private:
    void notify(Evt code, std::int64_t argument = 0);
    void download(std::int64_t bytes);

    SubPackage package_;
};

// The offer to fetch a sub-package, its progress and its errors; cancelling asks before the game ends.
class AssetViewSub : public Screen {
public:
    explicit AssetViewSub(std::shared_ptr<SubPackageController> controller);

    void switchBt(bool offering);
    void onNotice(SubPackageController::Evt code, std::int64_t argument);

    // The progress text for a total and a percentage: "0.50M/1.00M".
    static std::string progressText(double totalMegabytes, double percent);

private:
    void askToQuit();

    std::shared_ptr<SubPackageController> controller_;
    double totalMegabytes_ = 0;
    Weak<Panel> panel_centr = widget("center");
    Weak<Panel> node_bar = widget("center.node_bar");
    Weak<LoadingBar> bar_update = widget("center.node_bar.bar");
    Weak<Text> bar_text = widget("center.node_bar.bartext");
    Weak<Text> text_tip = widget("center.lbDes");
    Weak<Button> btDown = widget("center.btDown");
    Weak<Button> btCancel = widget("center.btCancel");
    Weak<Button> btCancel2 = widget("center.btCancel2");
};
