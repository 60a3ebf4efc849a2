#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/art/art.h"

namespace art {

// Pixels packed with zstd at its fastest, since reading back is what counts; nothing when they cannot be unpacked
// into a picture of that size.
std::string packed(const Pixels& pixels);
std::optional<Pixels> unpacked(std::string_view packed, int width, int height);

// A large picture packed in bands of rows, each on its own, so that several threads can unpack it at once: the bands'
// packed bytes one after the other, and the size of each.
struct PackedBands {
    std::string bytes;
    std::vector<std::uint32_t> sizes;
};
PackedBands packedInBands(const Pixels& pixels);
std::optional<Pixels> unpackedFromBands(std::string_view packed, std::span<const std::uint32_t> sizes, int width,
                                        int height);
std::size_t bandCount(int width, int height);

// Pictures handed over to be packed and written on a thread of its own, so that the frame that drew them waits for
// neither. Past a bound of waiting pixels a picture is not kept: the run that needs it next draws it again.
class PackingQueue {
public:
    using Write = std::function<void(const std::string& key, const Pixels& pixels)>;
    // `first` runs on the queue's thread before any `write`.
    PackingQueue(std::function<void()> first, Write write);
    PackingQueue(const PackingQueue&) = delete;
    ~PackingQueue() { finish(); }

    void add(std::string key, const Pixels& pixels);
    // Writes what is waiting and ends the thread; nothing added later is written.
    void finish();

    static constexpr std::size_t mostWaitingBytes = 32 << 20;

private:
    struct Waiting {
        std::string key;
        Pixels pixels;
    };

    void run(const std::stop_token& stop);

    std::function<void()> first_;
    Write write_;
    std::mutex mutex_;
    std::condition_variable_any waiting_;
    std::vector<Waiting> toWrite_;
    std::size_t waitingBytes_ = 0;
    bool finished_ = false;
    std::jthread thread_;  // last, so that it stops before what it uses goes
};

// Many small pictures kept in one file by key, which a later run maps at once: a file of their own would cost the
// disk a creation and a rename for each. Records are only ever added at its end, each whole in one write, so that
// runs at once may share it; a record that is cut or damaged is never read. Past its bound, or when a record in it is
// cut, the next run starts it afresh, as a new file, so that a run that maps the old one goes on reading it. The file
// is opened on a thread of its own: until it is, nothing is read or kept, so that a frame never waits for it.
class KeptPack {
public:
    explicit KeptPack(std::filesystem::path file);
    KeptPack(const KeptPack&) = delete;
    // Writes what is waiting first.
    ~KeptPack();

    // These may run on any thread, several at once. What this run keeps is read by the next.
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    std::optional<Pixels> read(std::string_view key) const;
    void keep(std::string_view key, const Pixels& pixels);

    static constexpr std::size_t mostBytes = 64 << 20;

private:
    void open();
    void startAfresh();
    bool indexRecords();
    void append(const std::string& key, const Pixels& pixels);

    std::filesystem::path file_;
    int descriptor_ = -1;
    std::span<const char> mapped_;
    std::unordered_map<std::string_view, std::size_t>
        records_;            // the keys in the mapping, and where each record starts
    std::size_t bytes_ = 0;  // the file's; only the writing thread changes it once the file is open
    std::atomic<bool> ready_ = false;
    PackingQueue writer_;  // last, so that it stops before what it uses goes
};

}  // namespace art
