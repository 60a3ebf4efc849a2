#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/accessors.h"
#include "base/fields.h"
#include "base/state.h"

inline constexpr int DOWNLOAD_NETWORK_ERROR = -1;
inline constexpr int DOWNLOAD_FILE_ERROR = -2;

// How a package download ended. Nothing of a failed or refused package is installed.
enum class PackageEnd { Installed, NetworkError, FileError, Refused };

struct PackageDownload {
    std::string url;
    std::int64_t size = 0;  // as measured; another length is an error
    int connectSeconds = 0;
    // What the update description says the package brings; a package whose version file says otherwise is refused.
    int packageVersion = 0, updateVersion = 0;
    std::function<void(int percent)> onProgress;
    std::function<void(PackageEnd)> onEnd;
};

// The host's downloader. It answers on a later frame, and does one job at a time: a new one drops the last.
class Downloader {
public:
    virtual ~Downloader() = default;

    // Holds the updated "res", which is searched before the app's own. Empty when the host has no such folder.
    virtual std::filesystem::path GetUserSaveDirectory() const = 0;

    // The code is 0, one of the two above, or an HTTP status.
    virtual void ReadUrlToFile(const std::string& url, const std::filesystem::path& file,
                               std::function<void(int code)> done) = 0;
    // The text is empty unless the code is 0.
    virtual void ReadUrlToString(const std::string& url, std::function<void(int code, std::string text)> done) = 0;
    // -1 when it cannot be had.
    virtual void GetUrlFileLength(const std::string& url, std::function<void(std::int64_t bytes)> done) = 0;
    // Fetches a zip package, checks it and unpacks it into the save folder. False when it declines to start.
    virtual bool downloadPackage(PackageDownload package) = 0;
};

void setDownloader(std::shared_ptr<Downloader> downloader);
Downloader& QXDownloader();

// A game server that the host knows of.
struct ServerRecord {
    int id = 0;
    std::string name;
    int port = 0;
    std::string ip;
    int level = 0;  // shown only up to the lists' level
    int status = 0;
    FIELDS(id, name, port, ip, level, status)
};

class ServerAddresses {
    std::string resAddress_;  // empty when there is no resource server
    std::vector<ServerRecord> servers_;

public:
    static constexpr Scope scope = Scope::Process;

    ACCESSORS(getResAddress, setResAddress, resAddress_)
    void setServers(std::vector<ServerRecord> servers) { servers_ = std::move(servers); }
    int getServerCount() const { return static_cast<int>(servers_.size()); }
    const ServerRecord& getItem(int index) const { return servers_.at(index); }  // from 0
};

inline ServerAddresses& ServerConfig() { return state<ServerAddresses>(); }
