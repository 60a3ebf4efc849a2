#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/weak.h"

// What the updater tells its view.
enum class AssetEvent {
    Assets_Noneed = 2,
    Assets_Finish = 3,
    Assets_Total_Size = 4,
    Assets_Down_Precent = 5,
    Assets_Error_Net = 7,
    Assets_Error_File = 8,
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

// Deletes what updates have installed, and says whether all of it is gone.
bool removeUpdatedFiles();

// Brings the resources up to the resource server's latest version, through a chain of zip packages.
class AssetControllerExtra : public Tracked {
public:
    explicit AssetControllerExtra(std::function<void(const AssetNotice&)> view) : _noticeView(std::move(view)) {}

    // Checks the versions and measures the chain.
    void Start();
    // Downloads that chain, and reloads the game's resources.
    void StartAssets() { download(0); }

private:
    struct Package {
        std::string zip;
        int brings = 0;  // the update version that it leads to
        std::int64_t size = 0;
    };

    void readDescription(int packageVersion, int updateVersion);
    void measure(std::size_t index);
    void download(std::size_t index);
    void finish();
    void failOnFile(const std::string& file);
    void failOnUrl(int code, const std::string& url);
    void failOnPackage(const std::string& url);

    std::function<void(const AssetNotice&)> _noticeView;
    std::vector<Package> tZip;
    int packageVersion_ = 0;
};
