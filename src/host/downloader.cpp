/*
 * Keeps the host's downloader for the whole process; asking for it before one is set fails with an
 * error instead of dereferencing a null pointer.
 */
#include "host/downloader.h"

#include "base/error.h"

namespace {

struct InstalledDownloader {
    static constexpr Scope scope = Scope::Process;
    std::shared_ptr<Downloader> downloader;
};

}  // namespace

void setDownloader(std::shared_ptr<Downloader> downloader) {
    state<InstalledDownloader>().downloader = std::move(downloader);
}

Downloader& QXDownloader() {
    const auto& downloader = state<InstalledDownloader>().downloader;
    if (!downloader) fail("the host has set no downloader");
    return *downloader;
}
