/*
 * Brings the downloaded resources up to the server's version and reports each stage to the view
 * through a callback. Start fetches the server's version file; compareVersions then ends the
 * check, restarts it or asks for the file list, from which buildDifference works out what to load.
 * StartAssets fetches those files one at a time, and finish puts the new list and version file in
 * place and reloads the resources. Callbacks hold the controller weakly, since it may be gone when
 * a download or a delay ends.
 */
#include "features/dev/updater/asset_controller.h"

#include <pugixml.hpp>

#include "base/digest.h"
#include "base/files.h"
#include "base/log.h"
#include "base/number.h"
#include "host/device_store.h"
#include "host/downloader.h"
#include "host/native_functions.h"
#include "host/version_file.h"
#include "routes/app.h"
#include "routes/widgets.h"

namespace {

namespace fs = std::filesystem;
using enum AssetEvent;

constexpr double TICK_SECONDS = 0.02;
constexpr double FINISH_DELAY_SECONDS = 0.2;
// Counts the first try too.
constexpr int MOST_TRIES = 4;
constexpr std::int64_t LEAST_ANNOUNCED_BYTES = 1000;
// The file lists are data, and stand beside the version file.
constexpr const char* FILE_LIST = "res/info/md5.json";
constexpr const char* REMOTE_FILE_LIST = "res/info/md5_remote.json";
constexpr const char* UPDATE_VERSION_KEY = "update_version";
// Two separate notes, each holding a package version: this one that the downloaded version file
// was thrown away for it, the next that the downloaded trees were cleared for it. Each step thus
// runs once per package version.
constexpr const char* DISCARDED_PACKAGE_KEY = "cache_package_version_2";
constexpr const char* CLEARED_PACKAGE_KEY = "cache_package_version";

// Ends with a slash, because file names are appended to it directly.
std::string rootAddress() {
    return ServerConfig().getResAddress() + (NativeFunctions().isAndroid() ? "/update/" : "/file/");
}

fs::path writable() { return QXDownloader().GetUserSaveDirectory(); }
fs::path remoteVersionFile() { return writable() / (std::string(VERSION_FILE) + "_remote"); }

// A missing file and an empty one both give an empty text, which the callers then parse.
std::string readOrEmpty(const fs::path& file) {
    std::error_code missing;
    return fs::exists(file, missing) ? readFile(file) : "";
}

// The package's own list, or the one that an update put in its place.
std::string clientListText() {
    // Resources are looked up without the leading "res/", so "res/info/md5.json" becomes
    // "info/md5.json".
    const auto file = findResource(std::string_view(FILE_LIST).substr(std::string_view("res/").size()));
    return file ? readFile(*file) : "";
}

void report(const std::string& text, ErrorReportKind kind = ErrorReportKind::HotUpdate) {
    routes::widgets::sendReportHttpRequest(text, kind);
}

AssetEvent failureOf(int code) { return code == DOWNLOAD_FILE_ERROR ? Assets_Error_File : Assets_Error_Net; }

// The version that the `info` element gives: its `ver`, else, as the version file is written, its `update_ver`.
std::optional<std::string> finishedVersion(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) return {};
    const pugi::xml_node info = document.child("info");
    if (!info) return {};
    const std::string ver = info.attribute("ver").as_string();
    return ver.empty() ? info.attribute("update_ver").as_string() : ver;
}

// The rename replaces a file that is already at the target. A failure is logged and returned, not
// thrown.
bool moveOver(const fs::path& from, const fs::path& to) {
    std::error_code failed;
    fs::rename(from, to, failed);
    if (failed) printLine(fmt::format("{} not moved: {}", from.string(), failed.message()));
    return !failed;
}

}  // namespace

AssetController::AssetController(Notify view) : view_(std::move(view)) { init(); }

// Stops the two repeating timers. Downloads and single delays are not cancelled; their callbacks
// find the weak reference empty and return.
AssetController::~AssetController() {
    scheduler::cancel(frameTick_);
    scheduler::cancel(downloadSteps_);
}

// The view dims and holds the screen that it opens on, while it runs.
void AssetController::show() {
    AssetView* view = AssetView::open<AssetController>();
    view->addCover();
    view->checkVersions();
}

void AssetController::init() {
    fileListNeeded_ = refreshNeeded_ = newPackageNeeded_ = false;
    difference_.clear();
    serverEntries_.clear();
    totalBytes_ = doneBytes_ = 0;
    // Started here and not in Start, which runs again when the package differs and would add a
    // second timer.
    frameTick_ = scheduler::every(TICK_SECONDS, [self = weak(this)] {
        if (self) self->checkFrame();
    });
}

void AssetController::_noticeView(AssetEvent code, std::int64_t value) { view_({code, value}); }

void AssetController::failOnDownload(int code, const std::string& text) {
    report(fmt::format("{}{}", text, code));
    _noticeView(failureOf(code));
}

void AssetController::Start() {
    _noticeView(Assets_Start);
    fileListNeeded_ = refreshNeeded_ = newPackageNeeded_ = false;
    totalBytes_ = doneBytes_ = 0;
    // Set before checkVersions, since every later address is built on it.
    root_ = rootAddress();
    checkVersions();
}

void AssetController::checkVersions() {
    // Saved under a name of its own, so the local version file stays as it is until finish moves
    // this one over it.
    QXDownloader().ReadUrlToFile(root_ + VERSION_FILE, remoteVersionFile(), [self = weak(this)](int code) {
        if (!self) return;
        if (code != 0) return self->failOnDownload(code, "ZEK Assets Error: get server info.xml error code = ");
        self->compareVersions();
    });
}

// Versions are compared as the texts that they are.
void AssetController::compareVersions() {
    const std::string serverText = readOrEmpty(remoteVersionFile());
    const auto localFile = findResource("info/info.xml");
    const std::string localText = localFile ? readFile(*localFile) : "";
    const LocalVersion server = parseVersionFile(serverText), local = parseVersionFile(localText);
    // A server's file without a package version would otherwise ask for a new app.
    if (localText.empty() || server.package_ver.empty()) return _noticeView(Assets_Error_File);
    // A version that is not a number is stored as 0.
    deviceStore().setInteger(UPDATE_VERSION_KEY, parseInteger(server.update_ver).value_or(0));
    // Decided before anything is cleared or listed: with another package version neither the trees
    // nor the file list are touched.
    if (server.package_ver != local.package_ver) return onOtherPackage(server.package_ver);

    if (deviceStore().getString(CLEARED_PACKAGE_KEY) != server.package_ver) {
        clearDownloadedTrees(server.package_ver);
        // The server's version file was downloaded into the cleared tree, and is still to be taken on finishing.
        writeFileAtomically(remoteVersionFile(), serverText);
    }
    if (server.update_ver != local.update_ver) {
        report(fmt::format("ZEK Assets Version: serverpackage = {} | serverupdate = {} | localpackage = {}"
                           " | localupdate = {} | SERVER_URL = {} | LOCAL_PATH = {}",
                           server.package_ver, server.update_ver, local.package_ver, local.update_ver, root_,
                           writable().string() + "/"),
               ErrorReportKind::UpdateVersion);
        fileListNeeded_ = true;
    }
    afterVersionCheck();
}

// The first time, the downloaded version file is thrown away and the check runs once more.
void AssetController::onOtherPackage(const std::string& serverPackage) {
    // Say the server names package 3 and the app has 2. The first pass removes res/info, notes 3
    // and starts again; if the versions still differ, the second pass finds the note and tells the
    // view that a new package is needed.
    if (deviceStore().getString(DISCARDED_PACKAGE_KEY) == serverPackage) {
        newPackageNeeded_ = true;
        return _noticeView(Assets_ChangePackage);
    }
    std::error_code ignored;
    fs::remove_all(writable() / "res/info", ignored);
    scheduler::after(TICK_SECONDS, [self = weak(this), serverPackage] {
        if (!self) return;
        // Noted before Start, or the new check would throw the files away again instead of
        // reporting.
        deviceStore().setString(DISCARDED_PACKAGE_KEY, serverPackage);
        self->Start();
    });
}

void AssetController::clearDownloadedTrees(const std::string& serverPackage) {
    std::error_code ignored;
    fs::remove_all(writable() / "res", ignored);
    fs::remove_all(writable() / "src", ignored);
    deviceStore().setString(CLEARED_PACKAGE_KEY, serverPackage);
    // Files that were in use may be gone now, so afterVersionCheck reloads the resources even when
    // no update follows.
    refreshNeeded_ = true;
}

void AssetController::afterVersionCheck() {
    // Comes first, because a needed update carries on through the file list and must not be
    // reported as Assets_Noneed.
    if (fileListNeeded_) return fetchFileList();
    if (refreshNeeded_) routes::app::reloadResources();
    _noticeView(Assets_Noneed);
}

void AssetController::fetchFileList() {
    _noticeView(Assets_Gen_Diff);
    QXDownloader().ReadUrlToFile(root_ + FILE_LIST, writable() / REMOTE_FILE_LIST, [self = weak(this)](int code) {
        if (!self) return;
        if (code != 0) return self->failOnDownload(code, "ZEK Assets Error: get server md5.xml error code = ");
        self->buildDifference();
    });
}

// Both lists are read afresh at every check, and only as data.
void AssetController::buildDifference() {
    const auto client = parseFileList(clientListText(), FILE_LIST);
    const auto server = parseFileList(readOrEmpty(writable() / REMOTE_FILE_LIST), REMOTE_FILE_LIST);
    if (!client || !server) return _noticeView(Assets_Error_File);
    // Kept by name for StartAssets and downloadStep, which use it to tell files to fetch from
    // those that only the client has.
    serverEntries_ = byName(*server);
    // The leading :: picks the free function; without it the name would mean this method.
    FileDifference difference = ::buildDifference(*client, *server);
    difference_ = std::move(difference.entries);
    totalBytes_ = difference.totalBytes;
    doneBytes_ = 0;
    if (difference_.empty()) return _noticeView(Assets_Noneed);
    // Only the announced size is raised: 300 bytes are announced as 1000, while totalBytes_ stays
    // 300 for the percentage.
    _noticeView(Assets_Total_Size, std::max(totalBytes_, LEAST_ANNOUNCED_BYTES));
}

// Works on the difference that buildDifference left, and sets the progress back to its first
// entry.
void AssetController::StartAssets() {
    next_ = 0;
    fetchedCount_ = 0;
    fetching_ = false;
    toFetch_ = static_cast<int>(std::ranges::count_if(
        difference_, [this](const FileEntry& entry) { return serverEntries_.contains(entry.name); }));
    // Ends the timer of an earlier start, or two of them would step through the same list.
    scheduler::cancel(downloadSteps_);
    downloadSteps_ = scheduler::every(TICK_SECONDS, [self = weak(this)] {
        if (self) self->downloadStep();
    });
}

// Starts at most one file per tick, and none while another is being fetched. Entries that only the
// client's list has use up a tick and are passed over.
void AssetController::downloadStep() {
    if (!tick_ || fetching_) return;
    tick_ = false;
    if (next_ >= difference_.size()) {
        // Stopped before the final delay, or the next step would find the list at its end and
        // finish a second time.
        stopDownloads();
        _noticeView(Assets_Down_Finish);
        scheduler::after(FINISH_DELAY_SECONDS, [self = weak(this)] {
            if (!self) return;
            QXDownloader().ReadUrlToString(self->root_ + VERSION_FILE, [self](int code, const std::string& text) {
                if (!self) return;
                if (code != 0) return self->_noticeView(failureOf(code));
                self->finish(text);
            });
        });
        return;
    }
    const FileEntry& entry = difference_[next_++];
    const auto server = serverEntries_.find(entry.name);
    if (server == serverEntries_.end()) return;  // only the client's list has it
    fetching_ = true;
    fetch(server->second, 1);
}

// A file replaces the old one only once its digest is the one that the server's list gives.
void AssetController::fetch(const FileEntry& entry, int attempt) {
    // The entry is captured by value, so a retry does not depend on difference_ staying unchanged.
    QXDownloader().ReadUrlToString(root_ + entry.name, [self = weak(this), entry, attempt](int code, std::string text) {
        if (!self) return;
        // A wrong digest counts as a file error and goes through the same retries as a failed
        // download.
        if (code == 0 && md5Hex(text) != entry.md5) code = DOWNLOAD_FILE_ERROR;
        if (code == 0) {
            try {
                writeFileAtomically(writable() / entry.name, text);
                return self->fetched(entry);
            } catch (const Error& error) {
                printLine(error.what());
                code = DOWNLOAD_FILE_ERROR;
            }
        }
        const std::string failure =
            fmt::format("ZEK Assets Error Reload: code = {} | Reload = {} | file = {}", code, attempt, entry.name);
        report(failure);
        printLine(failure);
        // Tries are numbered from 1, so the fourth failure ends the whole run. fetching_ stays
        // true between tries, which keeps downloadStep from starting the next file.
        if (attempt < MOST_TRIES) return self->fetch(entry, attempt + 1);
        self->stopDownloads();
        self->_noticeView(failureOf(code));
    });
}

// Clearing fetching_ lets downloadStep go on. The percentage is cut to a whole number: 1 byte of 3
// gives 100 / 3 = 33. With a total of 0 it is 100 from the first file on.
void AssetController::fetched(const FileEntry& entry) {
    fetching_ = false;
    doneBytes_ += entry.bytes();
    ++fetchedCount_;
    // Every listed size may be 0.
    const std::int64_t percent = totalBytes_ > 0 ? doneBytes_ * 100 / totalBytes_ : 100;
    _noticeView({Assets_Down_Precent, percent, shownMegabytes(totalBytes_), toFetch_, fetchedCount_});
}

void AssetController::stopDownloads() {
    scheduler::cancel(downloadSteps_);
    // 0 stands for no timer.
    downloadSteps_ = 0;
    fetching_ = false;
}

void AssetController::finish(const std::string& versionText) {
    const auto version = finishedVersion(versionText);
    // Checked before the moves, so a useless answer leaves the old list and version file in place.
    if (!version || version->empty()) {
        printLine("the server's version file names no version");
        return _noticeView(Assets_Error_File);
    }
    moveOver(writable() / REMOTE_FILE_LIST, writable() / FILE_LIST);
    // Moved after the list, so a stop between the two leaves the old version file beside the new
    // list.
    moveOver(remoteVersionFile(), writable() / VERSION_FILE);
    try {
        // Only now are the new files all in place; a failed reload is reported as a file error
        // instead of Assets_Finish.
        routes::app::reloadResources();
    } catch (const Error& error) {
        printLine(error.what());
        return _noticeView(Assets_Error_File);
    }
    _noticeView(Assets_Finish);
}
