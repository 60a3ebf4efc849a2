/*
 * Writes files on one background thread, so that a caller can hand over a file and go on. write()
 * queues the file, run() takes the queued files one at a time, and finish() and takeError() let a
 * caller wait for a file and learn of its failure. The queue, the file being written and the
 * errors are shared under one mutex.
 */
#include "localserver/account_writer.h"

#include "base/files.h"

namespace fs = std::filesystem;

namespace localserver {

AccountWriter::AccountWriter() : thread_([this](const std::stop_token& stop) { run(stop); }) {}

AccountWriter::~AccountWriter() {
    thread_.request_stop();
    thread_.join();
}

void AccountWriter::write(const fs::path& file, const fs::path& last, std::function<std::string()> content) {
    {
        const std::lock_guard lock(mutex_);
        // A file still waiting is replaced, so only its newest content gets written.
        waiting_.insert_or_assign(file, Waiting{last, std::move(content)});
    }
    changed_.notify_all();
}

void AccountWriter::finish(const fs::path& file) {
    std::unique_lock lock(mutex_);
    // Both tests are needed: run() takes a file out of the queue before writing it, and until that
    // write ends only writing_ names it.
    changed_.wait(lock, [&] { return !waiting_.contains(file) && writing_ != file; });
}

std::optional<std::string> AccountWriter::takeError(const fs::path& file) {
    const std::lock_guard lock(mutex_);
    auto found = errors_.extract(file);
    if (found.empty()) return std::nullopt;
    return std::move(found.mapped());
}

void AccountWriter::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // The waiting files are written before the thread stops.
        changed_.wait(lock, stop, [&] { return !waiting_.empty(); });
        if (waiting_.empty()) return;
        auto next = waiting_.extract(waiting_.begin());
        writing_ = next.key();
        // The content is built and written without the lock, so write() need not wait for the
        // disk.
        lock.unlock();
        std::optional<std::string> error;
        try {
            writeFileKeepingLast(next.key(), next.mapped().last, next.mapped().content());
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        lock.lock();
        writing_.reset();
        // Kept until takeError() fetches it; a later failure of the same file replaces it.
        if (error) errors_.insert_or_assign(next.key(), std::move(*error));
        changed_.notify_all();
    }
}

}  // namespace localserver
