/*
 * Brings the installed resources up to the latest version through a chain of packages. Start
 * fetches a JSON description, readDescription turns it into the ordered list tZip, and measure
 * asks for each package's length and announces the total. It does not go on to download, which is
 * a separate step that walks the same list from index 0 and ends in finish. Progress, success and
 * failure are all told through _noticeView, and callbacks hold the controller weakly because it
 * may be gone when they run.
 */
#include "features/login/asset_controller.h"

#include "base/binding.h"
#include "base/files.h"
#include "base/found.h"
#include "base/json.h"
#include "base/number.h"
#include "engine/node_timers.h"
#include "host/downloader.h"
#include "host/native_functions.h"
#include "host/version_file.h"
#include "routes/app.h"
#include "routes/widgets.h"

namespace {

using enum AssetEvent;

constexpr const char* DESCRIPTION = "src/updateInfo";
// Tells failOnUrl to show the failure without sending a report.
constexpr int UNREPORTED = 0;
constexpr int BAD_CONTENT = 8;
constexpr int CONNECT_SECONDS = 3;
constexpr double PAUSE_BETWEEN_PACKAGES = 0.5;

// Also used for single packages once they are in a chain; to is the version reached after
// installing zip.
struct MergedPackage {
    int to = 0;
    std::string zip;
    FIELDS(to, zip)
};

// Both maps are by the version that a package starts from.
struct UpdateDescription {
    // Optional, so that a missing number can be told from 0; loadDescription rejects a description
    // that lacks either.
    std::optional<int> pkgver, latest;
    std::map<int, std::string> single;
    std::map<int, MergedPackage> merge;
    FIELDS(pkgver, latest, single, merge)
};

std::string urlOf(const std::string& path) {
    return ServerConfig().getResAddress() + (NativeFunctions().isAndroid() ? "/update/" : "/file/") + path;
}

std::string descriptionUrl() { return urlOf(fmt::format("{}.json", DESCRIPTION)); }

// Lies under src in the save directory, so removeUpdatedFiles deletes it too.
std::filesystem::path savedDescription() {
    return QXDownloader().GetUserSaveDirectory() / fmt::format("{}_remote.json", DESCRIPTION);
}

// A returned description has both numbers, which is why callers read them without checking.
// Unreadable or malformed content is printed and gives an empty result.
std::optional<UpdateDescription> loadDescription() {
    try {
        auto description = decode<UpdateDescription>(parseJson(readFile(savedDescription()), DESCRIPTION), DESCRIPTION);
        if (description.pkgver && description.latest) return description;
    } catch (const Error& error) {
        printLine(error.what());
    }
    return {};
}

// Empty when the packages do not lead to exactly the latest version.
std::vector<MergedPackage> chainFrom(int version, const UpdateDescription& description) {
    std::vector<MergedPackage> chain;
    while (version < *description.latest) {
        // Starts with to equal to version, so a version without any package fails the check below
        // instead of looping forever. A merged package wins over a single one: from 3 to 7, with
        // single packages for 3 and 4 and a merged one from 4 to 7, the chain is 3 to 4, then 4 to
        // 7.
        MergedPackage step{version};
        if (const auto single = lookup(description.single, version)) step = {version + 1, *single};
        if (const auto merged = lookup(description.merge, version)) step = *merged;
        if (step.to <= version || step.to > *description.latest) return {};
        chain.push_back(step);
        version = step.to;
    }
    return chain;
}

void report(const std::string& text) {
    routes::widgets::sendReportHttpRequest("ZEK Assets Error: " + text, ErrorReportKind::HotUpdate);
}

}  // namespace

bool removeUpdatedFiles() {
    const std::filesystem::path save = QXDownloader().GetUserSaveDirectory();
    // With an empty directory the paths below would be relative, and res and src would be deleted
    // from the working directory.
    if (save.empty()) return false;
    std::error_code resources, description;
    std::filesystem::remove_all(save / "res", resources);
    std::filesystem::remove_all(save / "src", description);
    // Both removals are tried even if the first fails. A folder that does not exist is no error.
    return !resources && !description;
}

void AssetControllerExtra::Start() {
    if (ServerConfig().getResAddress().empty()) return _noticeView({Assets_Noneed});
    const LocalVersion local = readLocalVersion();
    const auto packageVersion = parseInteger(local.package_ver), updateVersion = parseInteger(local.update_ver);
    if (!packageVersion || !updateVersion) return failOnFile(VERSION_FILE);
    QXDownloader().ReadUrlToFile(descriptionUrl(), savedDescription(), [=, self = weak(this)](int code) {
        if (!self) return;
        if (code != 0) return self->failOnUrl(code, descriptionUrl());
        self->readDescription(*packageVersion, *updateVersion);
    });
}

void AssetControllerExtra::readDescription(int packageVersion, int updateVersion) {
    const auto description = loadDescription();
    if (!description) return failOnUrl(BAD_CONTENT, DESCRIPTION);
    // A different package version is decided first, since the update numbers are compared only
    // within the same package.
    if (*description->pkgver != packageVersion) return _noticeView({Assets_ChangePackage});
    if (*description->latest <= updateVersion) return _noticeView({Assets_Noneed});
    tZip.clear();
    packageVersion_ = packageVersion;
    for (const MergedPackage& step : chainFrom(updateVersion, *description)) tZip.push_back({step.zip, step.to});
    // The latest version is known to be newer here, so an empty chain means that the description
    // has a gap or overshoots.
    if (tZip.empty()) return failOnUrl(BAD_CONTENT, DESCRIPTION);
    measure(0);
}

// Asks for one length at a time, each answer starting the next call. With two packages of 1000 and
// 500 bytes, the call with index 2 announces 1500. A negative length stops the walk, and a total
// of 0 counts as bad content.
void AssetControllerExtra::measure(std::size_t index) {
    if (index == tZip.size()) {
        std::int64_t total = 0;
        for (const Package& package : tZip) total += package.size;
        return total > 0 ? _noticeView({Assets_Total_Size, total}) : failOnUrl(BAD_CONTENT, urlOf(tZip.front().zip));
    }
    const std::string url = urlOf(tZip[index].zip);
    QXDownloader().GetUrlFileLength(url, [self = weak(this), index, url](std::int64_t bytes) {
        if (!self) return;
        if (bytes < 0) return self->failOnUrl(UNREPORTED, url);
        self->tZip.at(index).size = bytes;
        self->measure(index + 1);
    });
}

// Installs strictly one after another, because each package starts from the version that the
// previous one brings.
void AssetControllerExtra::download(std::size_t index) {
    if (index == tZip.size()) return finish();
    const auto self = weak(this);
    const std::string url = urlOf(tZip[index].zip);
    const std::int64_t size = tZip[index].size;
    const int count = static_cast<int>(tZip.size()), number = static_cast<int>(index) + 1;
    const auto onProgress = [=](int percent) {
        if (self) self->_noticeView({Assets_Down_Precent, percent, shownMegabytes(size), count, number});
    };
    const auto next = [=] {
        if (self) self->download(index + 1);
    };
    const auto onEnd = [=](PackageEnd end) {
        // No check of self is needed before the pause, as next makes its own when it runs.
        if (end == PackageEnd::Installed) return runFunctionAfeterDelay(next, PAUSE_BETWEEN_PACKAGES);
        if (!self) return;
        end == PackageEnd::NetworkError ? self->failOnUrl(BAD_CONTENT, url) : self->failOnPackage(url);
    };
    const PackageDownload package{.url = url,
                                  .size = size,
                                  .connectSeconds = CONNECT_SECONDS,
                                  .packageVersion = packageVersion_,
                                  .updateVersion = tZip[index].brings,
                                  .onProgress = onProgress,
                                  .onEnd = onEnd};
    // A download that is refused at once goes through the same ending as a network error, so the
    // player still gets a notice.
    if (!QXDownloader().downloadPackage(package)) onEnd(PackageEnd::NetworkError);
}

void AssetControllerExtra::finish() {
    try {
        routes::app::reloadResources();
    } catch (const Error& error) {
        // Files that cannot be loaded would also stop every later start.
        removeUpdatedFiles();
        // Loads again after the removal, now without the downloaded files, and the update is still
        // announced as failed.
        routes::app::reloadResources();
        return failOnFile(error.what());
    }
    _noticeView({Assets_Finish});
}

// Takes a file name or the message of a caught error; both go into the report as they are.
void AssetControllerExtra::failOnFile(const std::string& file) {
    printLine(file);
    _noticeView({Assets_Error_File});
    report("get file error:  " + file);
}

// A package that was refused or could not be written is the file error that it is, not one of the network.
void AssetControllerExtra::failOnPackage(const std::string& url) {
    printLine(url);
    report(fmt::format("get server file error code = {}{}", BAD_CONTENT, url));
    _noticeView({Assets_Error_File});
}

// The code picks the notice: DOWNLOAD_FILE_ERROR shows a file error, anything else a network
// error.
void AssetControllerExtra::failOnUrl(int code, const std::string& url) {
    printLine(url);
    if (code != UNREPORTED) report(fmt::format("get server file error code = {}{}", code, url));
    _noticeView({code == DOWNLOAD_FILE_ERROR ? Assets_Error_File : Assets_Error_Net});
}
