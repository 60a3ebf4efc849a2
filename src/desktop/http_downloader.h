#pragma once

#include <future>
#include <vector>

#include "desktop/http.h"
#include "engine/scheduler.h"
#include "host/downloader.h"

// Downloads over HTTP, and unpacks on a thread of its own, so that the window goes on.
class HttpDownloader final : public Downloader {
public:
    explicit HttpDownloader(std::filesystem::path save) : save_(std::move(save)) {}

    std::filesystem::path GetUserSaveDirectory() const override { return save_; }
    void ReadUrlToFile(const std::string& url, const std::filesystem::path& file,
                       std::function<void(int code)> done) override;
    void ReadUrlToString(const std::string& url, std::function<void(int code, std::string text)> done) override;
    void GetUrlFileLength(const std::string& url, std::function<void(std::int64_t bytes)> done) override;
    bool downloadPackage(PackageDownload package) override;

    // For the driver, whose time passes faster than the network's.
    bool isBusy() const { return http_.runningCount() > 0 || unpacked_.valid(); }

private:
    std::filesystem::path staging() const { return save_ / "staging"; }
    void dropJob();
    void unpack(const PackageDownload& package);
    PackageEnd install();

    std::filesystem::path save_;
    HttpClient http_;
    std::future<std::vector<std::filesystem::path>> unpacked_;
    scheduler::Id unpackWatch_ = 0;
};
