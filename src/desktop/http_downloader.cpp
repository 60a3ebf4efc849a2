/*
 * Does one download job at a time: each new one drops the job before it, whose callback is then
 * not called. A package is written to the staging folder, unpacked on another thread and installed
 * from the main one, while a timer watches for the thread's end. Without a save folder texts can
 * still be read, but nothing is stored.
 */
#include "desktop/http_downloader.h"

#include <fstream>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "desktop/update_package.h"

namespace {

constexpr std::size_t LARGEST_TEXT_FILE = 1 << 20;
constexpr int FIRST_ERROR_STATUS = 400;
constexpr const char* ARCHIVE = "package.zip";

int saveText(const std::filesystem::path& file, const std::string& text) {
    try {
        writeFileAtomically(file, text);
        return 0;
    } catch (const Error&) {
        return DOWNLOAD_FILE_ERROR;
    }
}

struct IncomingFile {
    std::ofstream stream;
    std::int64_t received = 0;
};

}  // namespace

void HttpDownloader::ReadUrlToFile(const std::string& url, const std::filesystem::path& file,
                                   std::function<void(int)> done) {
    ReadUrlToString(url, [=, hasFolder = !save_.empty()](int code, const std::string& text) {
        if (code == 0) return done(hasFolder ? saveText(file, text) : DOWNLOAD_FILE_ERROR);
        done(code);
    });
}

void HttpDownloader::ReadUrlToString(const std::string& url, std::function<void(int, std::string)> done) {
    dropJob();
    const auto text = std::make_shared<std::string>();
    const auto onEnd = [=](const HttpResult& result) {
        if (result.ok) return done(0, std::move(*text));
        // Only an HTTP error is passed on as its status. A text that grew past the limit was
        // aborted with status 200, say, and so ends as DOWNLOAD_NETWORK_ERROR.
        done(result.status >= FIRST_ERROR_STATUS ? result.status : DOWNLOAD_NETWORK_ERROR, "");
    };
    http_.start({.url = url,
                 .onData = [text](std::string_view bytes) { return text->append(bytes).size() <= LARGEST_TEXT_FILE; },
                 .onEnd = onEnd});
}

void HttpDownloader::GetUrlFileLength(const std::string& url, std::function<void(std::int64_t)> done) {
    dropJob();
    http_.start({.url = url, .headOnly = true, .onEnd = [done](const HttpResult& result) {
                     // An unannounced length is already -1 and passes the comparison, so it comes
                     // out as -1 too.
                     const bool credible = result.ok && std::cmp_less_equal(result.length, LARGEST_UNPACKED_PACKAGE);
                     done(credible ? result.length : -1);
                 }});
}

bool HttpDownloader::downloadPackage(PackageDownload package) {
    // Refused before dropJob, so a job that is under way goes on. Whenever the result is false,
    // onEnd is not called.
    if (save_.empty() || package.size <= 0) return false;
    dropJob();
    std::error_code ignored;
    std::filesystem::create_directories(staging(), ignored);
    const auto file = std::make_shared<IncomingFile>(std::ofstream(staging() / ARCHIVE, std::ios::binary));
    if (!file->stream) return false;

    const auto onData = [file, package](std::string_view bytes) {
        // More bytes than promised abort the transfer, which also keeps the progress within 100:
        // 500 of 2000 bytes give 25.
        if ((file->received += std::ssize(bytes)) > package.size) return false;
        package.onProgress(static_cast<int>(100 * file->received / package.size));
        return file->stream.write(bytes.data(), std::ssize(bytes)).good();
    };
    const auto onEnd = [this, file, package](const HttpResult& result) {
        // Closing writes out what is still buffered, and a failure there shows in the stream's
        // state, tested next.
        file->stream.close();
        if (result.ok && file->stream && file->received == package.size) return unpack(package);
        dropJob();
        package.onEnd(PackageEnd::NetworkError);
    };
    http_.start({.url = package.url, .connectSeconds = package.connectSeconds, .onData = onData, .onEnd = onEnd});
    return true;
}

void HttpDownloader::dropJob() {
    http_.cancelAll();
    scheduler::cancel(unpackWatch_);
    // Letting go of a future from std::async waits for its thread. This must come before the
    // removal, or the thread could still be writing into the staging folder.
    unpacked_ = {};
    std::error_code ignored;
    // With no save folder, staging() would be a relative path, and the removal would hit the
    // working directory.
    if (!save_.empty()) std::filesystem::remove_all(staging(), ignored);
}

void HttpDownloader::unpack(const PackageDownload& package) {
    unpacked_ = std::async(std::launch::async, unpackPackage, staging() / ARCHIVE, staging(), package.packageVersion,
                           package.updateVersion);
    unpackWatch_ = scheduler::every(0, [this, onEnd = package.onEnd] {
        if (unpacked_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        const PackageEnd end = install();
        // After install, which still needs the staged files, and before onEnd, which may start a
        // new job that this would drop.
        dropJob();
        onEnd(end);
    });
}

PackageEnd HttpDownloader::install() {
    std::vector<std::filesystem::path> files;
    try {
        // get rethrows what the unpacking thread threw, so a bad package is told apart from a
        // failure to install a good one.
        files = unpacked_.get();
    } catch (const std::exception& error) {
        vip_log("update package refused", error.what());
        return PackageEnd::Refused;
    }
    try {
        installFiles(files, staging(), save_);
        return PackageEnd::Installed;
    } catch (const std::exception& error) {
        vip_log("update package not installed", error.what());
        return PackageEnd::FileError;
    }
}
