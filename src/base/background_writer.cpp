/*
 * Takes file writes from callers through a map keyed by file and carries them out one at a time on
 * its own thread. One mutex guards the map, the name of the file being written and the errors, and
 * one condition variable wakes both the thread and whoever waits in `finish`.
 */
#include "base/background_writer.h"

#include "base/files.h"

namespace fs = std::filesystem;

BackgroundWriter::BackgroundWriter() : thread_([this](const std::stop_token& stop) { run(stop); }) {}

BackgroundWriter::~BackgroundWriter() {
    thread_.request_stop();
    thread_.join();
}

void BackgroundWriter::write(const fs::path& file, const fs::path& last, std::function<std::string()> content) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.insert_or_assign(file, Waiting{last, std::move(content)});
    }
    changed_.notify_all();
}

void BackgroundWriter::finish(const fs::path& file) {
    std::unique_lock lock(mutex_);
    // Both tests are needed: `run` takes a file out of `waiting_` before it writes it, and from
    // then on only `writing_` tells that it is unfinished.
    changed_.wait(lock, [&] { return !waiting_.contains(file) && writing_ != file; });
}

std::optional<std::string> BackgroundWriter::takeError(const fs::path& file) {
    const std::lock_guard lock(mutex_);
    auto found = errors_.extract(file);
    if (found.empty()) return std::nullopt;
    return std::move(found.mapped());
}

void BackgroundWriter::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // The waiting files are written before the thread stops.
        changed_.wait(lock, stop, [&] { return !waiting_.empty(); });
        // Nothing waits here only after a stop request, so the loop drains the map first.
        if (waiting_.empty()) return;
        auto next = waiting_.extract(waiting_.begin());
        writing_ = next.key();
        // Making and writing the content happens unlocked, so `write` never waits for the disk.
        lock.unlock();
        std::optional<std::string> error;
        try {
            const Waiting& waiting = next.mapped();
            if (waiting.last.empty())
                writeFileAtomically(next.key(), waiting.content());
            else
                writeFileKeepingLast(next.key(), waiting.last, waiting.content());
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        lock.lock();
        writing_.reset();
        // Stored before the waiters wake, so `takeError` right after `finish` finds it.
        if (error) errors_.insert_or_assign(next.key(), std::move(*error));
        changed_.notify_all();
    }
}
