#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Writes files on a thread of its own, so that the caller waits neither for the disk nor for the file's text.
// Each file is written whole and synced, as `writeFileKeepingLast` does, or `writeFileAtomically` where there is no
// `last`; a content that a newer one of the same file overtakes before its turn is never made or written.
class BackgroundWriter {
public:
    BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    // Writes what is waiting first.
    ~BackgroundWriter();

    // `content` is called on the writer's thread, so it must own what it reads. An empty `last` keeps no former
    // content.
    void write(const std::filesystem::path& file, const std::filesystem::path& last,
               std::function<std::string()> content);
    // Waits until the file holds its latest content, or its write has failed.
    void finish(const std::filesystem::path& file);
    // The error of a write of that file that failed since it was last asked, if any.
    std::optional<std::string> takeError(const std::filesystem::path& file);

private:
    struct Waiting {
        std::filesystem::path last;
        std::function<std::string()> content;
    };

    void run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::map<std::filesystem::path, Waiting> waiting_;
    std::optional<std::filesystem::path> writing_;
    std::map<std::filesystem::path, std::string> errors_;
    std::jthread thread_;  // last, so that it stops before what it uses goes
};
