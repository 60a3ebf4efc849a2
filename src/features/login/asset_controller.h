#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/asset_view.h"

// Deletes what updates have installed, and says whether all of it is gone.
bool removeUpdatedFiles();

// Brings the resources up to the resource server's latest version, through a chain of zip packages.
class AssetControllerExtra final : public AssetUpdater {
public:
    explicit AssetControllerExtra(std::function<void(const AssetNotice&)> view) : _noticeView(std::move(view)) {}

    // Checks the versions and measures the chain.
    void Start() override;
    // Downloads that chain, and reloads the game's resources.
    void StartAssets() override { download(0); }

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
