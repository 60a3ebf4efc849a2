#pragma once

#include <filesystem>
#include <map>

#include "engine/scheduler.h"
#include "features/dev/updater/file_list.h"
#include "ui/asset_view.h"

// The older updater: it compares the client's file list with the resource server's, fetches every file that differs
// one by one, and then takes the server's list and version file as its own.
class AssetController final : public AssetUpdater {
public:
    explicit AssetController(Notify view);
    ~AssetController() override;

    // Opens the update view with a new controller, and starts a check.
    static void show();

    void Start() override;
    void StartAssets() override;
    void checkFrame() { tick_ = true; }

private:
    void init();
    void _noticeView(AssetEvent code, std::int64_t value = 0);
    void _noticeView(const AssetNotice& notice) { view_(notice); }
    void failOnDownload(int code, const std::string& report);

    void checkVersions();
    void compareVersions();
    void onOtherPackage(const std::string& serverPackage);
    void clearDownloadedTrees(const std::string& serverPackage);
    void afterVersionCheck();
    void fetchFileList();
    void buildDifference();

    void downloadStep();
    void fetch(const FileEntry& entry, int attempt);
    void fetched(const FileEntry& entry);
    void stopDownloads();
    void finish(const std::string& versionText);

    Notify view_;
    bool fileListNeeded_ = false, refreshNeeded_ = false, newPackageNeeded_ = false;
    FileList difference_;
    std::map<std::string, FileEntry> serverEntries_;
    std::int64_t totalBytes_ = 0, doneBytes_ = 0;
    std::string root_;
    bool tick_ = false;
    std::size_t next_ = 0;
    int toFetch_ = 0, fetchedCount_ = 0;
    bool fetching_ = false;
    scheduler::Id frameTick_ = 0, downloadSteps_ = 0;
};
