/*
 * Packs pixels with zstd, whole or in bands of rows, and keeps small packed pictures as records in
 * one append-only file. KeptPack hands its opening and its writing to a PackingQueue, whose one
 * thread first maps and indexes the file, then appends what keep has queued. Once ready_ is set,
 * the mapping and its index no longer change, so read looks up, checks and unpacks a record
 * without a lock. The mapping covers the file as it was when opened, so a picture kept now is
 * found by a later run.
 */
#include "engine/art/kept_pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <bit>
#include <cstring>
#include <functional>
#include <numeric>

#include "engine/art/parallel.h"
#include "engine/art/pixels.h"

namespace art {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t RECORD_MAGIC = 0x314b4150;  // "PAK1"
constexpr int PACKING_LEVEL = 1;
constexpr std::int64_t MOST_PIXELS = 8192 * 8192;  // of a picture read back
constexpr int BAND_PIXELS = 1 << 16;               // about, in a band of a picture packed in bands
constexpr int LEAST_PRIORITY = 19;                 // the nicest of nice values

// What a record starts with; its key and its packed pixels follow.
struct RecordHeader {
    // The fields are laid out without padding, 32 bytes in all: `unused` fills the gap that would
    // otherwise come before the 8-byte digest. The header goes to the file as raw bytes, so a
    // change to its layout makes older records unreadable.
    std::uint32_t magic = RECORD_MAGIC;
    std::uint32_t keyBytes = 0, packedBytes = 0;
    std::int32_t width = 0, height = 0;
    std::uint32_t unused = 0;
    std::uint64_t digest = 0;  // of the key and the packed pixels
};

// The rotation keeps the two hashes from cancelling each other when key and packed bytes are the
// same.
std::uint64_t digestOf(std::string_view key, std::string_view packed) {
    const std::hash<std::string_view> hash;
    return hash(key) ^ std::rotl(hash(packed), 17) ^ 0x9e3779b97f4a7c15;
}

// Copied out rather than cast, since records follow each other without padding and a header may
// start at any offset. The caller makes sure that a whole header is there.
RecordHeader headerAt(std::span<const char> bytes, std::size_t offset) {
    RecordHeader header;
    std::memcpy(&header, bytes.data() + offset, sizeof header);
    return header;
}

// Empty means failure and nothing else: zstd writes a frame even for no input.
std::string packedBytes(std::span<const std::uint8_t> bytes) {
    std::string packed(ZSTD_compressBound(bytes.size()), '\0');
    const std::size_t size = ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), PACKING_LEVEL);
    if (ZSTD_isError(size)) return {};
    packed.resize(size);
    return packed;
}

// A frame that holds more than the room is an error to zstd, and one that holds less fails the
// comparison, so only an exact fit passes.
bool unpackInto(std::string_view packed, std::span<std::uint8_t> into) {
    const std::size_t bytes = ZSTD_decompress(into.data(), into.size(), packed.data(), packed.size());
    return !ZSTD_isError(bytes) && bytes == into.size();
}

// The sides may come from a file, so they are checked before any memory is taken. The product is
// made in 64 bits, where two ints cannot overflow it.
std::optional<Pixels> pixelsToFill(int width, int height) {
    if (width < 0 || height < 0 || std::int64_t{width} * height > MOST_PIXELS) return {};
    const std::size_t size = 4 * std::size_t(width) * height;
    Pixels pixels{width, height, mappedRoom(size)};
    pixels.rgba.resize(size);
    return pixels;
}

// A width of 1000 gives 65536 / 1000 = 65 rows; a width above 65536 still gets one row, and a
// width of 0 counts as 1.
int rowsPerBand(int width) { return std::max(1, BAND_PIXELS / std::max(width, 1)); }

// The bytes of band `index` of a picture of that width.
template <class Byte>
std::span<Byte> bandOf(std::span<Byte> rgba, int width, std::size_t index) {
    // At a width of 1000 a band is 4 * 1000 * 65 = 260000 bytes, so a picture 100 rows high has
    // one band of that size and a last one of 140000.
    const std::size_t bandBytes = 4 * std::size_t(width) * rowsPerBand(width);
    const std::size_t start = std::min(rgba.size(), index * bandBytes);
    return rgba.subspan(start, std::min(bandBytes, rgba.size() - start));
}

}  // namespace

std::string packed(const Pixels& pixels) { return packedBytes(pixels.rgba); }

std::optional<Pixels> unpacked(std::string_view packed, int width, int height) {
    std::optional<Pixels> pixels = pixelsToFill(width, height);
    if (!pixels || !unpackInto(packed, pixels->rgba)) return {};
    return pixels;
}

// Rounds up, so that the rows left over get a band: 100 rows at 65 a band make (100 + 64) / 65 =
// 2.
std::size_t bandCount(int width, int height) {
    const int rows = rowsPerBand(width);
    return height <= 0 ? 0 : (height + rows - 1) / rows;
}

PackedBands packedInBands(const Pixels& pixels) {
    PackedBands packed;
    const std::span<const std::uint8_t> rgba(pixels.rgba);
    for (std::size_t band = 0; band < bandCount(pixels.width, pixels.height); ++band) {
        const std::string bytes = packedBytes(bandOf(rgba, pixels.width, band));
        if (bytes.empty()) return {};
        packed.bytes += bytes;
        packed.sizes.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
    return packed;
}

std::optional<Pixels> unpackedFromBands(std::string_view packed, std::span<const std::uint32_t> sizes, int width,
                                        int height) {
    std::optional<Pixels> pixels = pixelsToFill(width, height);
    if (!pixels || sizes.size() != bandCount(width, height)) return {};
    // The sizes must add up to exactly the packed bytes, or a band's start could lie past their
    // end.
    if (std::accumulate(sizes.begin(), sizes.end(), std::size_t{0}) != packed.size()) return {};
    std::vector<std::size_t> starts(sizes.size());
    // Sizes of 5, 3 and 4 give starts of 0, 5 and 8.
    std::exclusive_scan(sizes.begin(), sizes.end(), starts.begin(), std::size_t{0});
    std::atomic<bool> whole = true;
    // Each band writes its own part of the picture, so the threads share only `whole`.
    inParallel(sizes.size(), [&](std::size_t band) {
        if (!unpackInto(packed.substr(starts[band], sizes[band]), bandOf(std::span(pixels->rgba), width, band)))
            whole = false;
    });
    if (!whole) return {};
    return pixels;
}

// The thread may enter run before this constructor returns, so all that run uses has to be
// declared, and thus built, ahead of thread_.
PackingQueue::PackingQueue(std::function<void()> first, Write write)
    : first_(std::move(first)), write_(std::move(write)), thread_([this](const std::stop_token& stop) { run(stop); }) {}

void PackingQueue::finish() {
    {
        const std::scoped_lock lock(mutex_);
        // A second call does nothing: KeptPack's destructor calls this, and the queue's own
        // destructor does so again.
        if (std::exchange(finished_, true)) return;
    }
    // Outside the lock, which run needs to write what is left before it can be joined.
    thread_.request_stop();
    thread_.join();
}

void PackingQueue::add(std::string key, const Pixels& pixels) {
    Waiting picture{std::move(key), copied(pixels)};  // before the lock, which the drawing threads share
    {
        const std::scoped_lock lock(mutex_);
        // With a bound of 33554432 bytes, eight waiting pictures of 1000 x 1000 fit, and a ninth
        // is dropped.
        if (finished_ || waitingBytes_ + pixels.rgba.size() > mostWaitingBytes) return;
        waitingBytes_ += pixels.rgba.size();
        toWrite_.push_back(std::move(picture));
    }
    waiting_.notify_one();
}

// What the thread writes serves only a later run, so it gives way to the threads that draw the frames: packing a new
// screen's pictures would otherwise take a core from their first drawing.
void PackingQueue::run(const std::stop_token& stop) {
    // On Linux a nice value belongs to a thread, so only this one is slowed.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), LEAST_PRIORITY);
    first_();
    std::unique_lock lock(mutex_);
    while (true) {
        // What waits is written before the thread stops.
        waiting_.wait(lock, stop, [&] { return !toWrite_.empty(); });
        if (toWrite_.empty()) return;
        std::vector<Waiting> pictures = std::exchange(toWrite_, {});
        // Packing and writing go on unlocked, so that add never waits for the disk. The bytes are
        // taken off only afterwards, so the bound also counts the pictures in hand.
        lock.unlock();
        for (const Waiting& picture : pictures) write_(picture.key, picture.pixels);
        lock.lock();
        for (const Waiting& picture : pictures) waitingBytes_ -= picture.pixels.rgba.size();
    }
}

// The release store comes after open and pairs with the acquire loads in read and keep: whoever
// sees ready_ set also sees the finished index and descriptor.
KeptPack::KeptPack(fs::path file)
    : file_(std::move(file)),
      writer_([this] { open(), ready_.store(true, std::memory_order_release); },
              [this](const std::string& key, const Pixels& pixels) { append(key, pixels); }) {}

KeptPack::~KeptPack() {
    // First of all, since the thread may still be opening the file or appending through
    // descriptor_.
    writer_.finish();
    if (!mapped_.empty()) munmap(const_cast<char*>(mapped_.data()), mapped_.size());
    if (descriptor_ >= 0) close(descriptor_);
}

void KeptPack::open() {
    descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat status {};
    if (descriptor_ < 0 || fstat(descriptor_, &status) != 0) return startAfresh();
    const auto size = static_cast<std::size_t>(status.st_size);
    // A new file has nothing to index, and mmap refuses a length of zero.
    if (size == 0) return;
    if (size > mostBytes) return startAfresh();
    void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor_, 0);
    if (start == MAP_FAILED) return startAfresh();
    mapped_ = {static_cast<const char*>(start), size};
    bytes_ = size;
    if (!indexRecords()) startAfresh();
}

// A new file in the old one's place: a run that maps the old one may go on reading it.
void KeptPack::startAfresh() {
    // Before the unmapping, since the keys are views into the mapping.
    records_.clear();
    if (!mapped_.empty()) munmap(const_cast<char*>(mapped_.data()), mapped_.size());
    mapped_ = {};
    bytes_ = 0;
    if (descriptor_ >= 0) close(descriptor_);
    std::error_code ignored;
    fs::remove(file_, ignored);
    descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// False when a record is cut short or is not one.
bool KeptPack::indexRecords() {
    for (std::size_t offset = 0; offset < mapped_.size();) {
        if (mapped_.size() - offset < sizeof(RecordHeader)) return false;
        const RecordHeader header = headerAt(mapped_, offset);
        const std::size_t end = offset + sizeof header + header.keyBytes + header.packedBytes;
        if (header.magic != RECORD_MAGIC || end > mapped_.size()) return false;
        // Two runs may have kept the same key; the later record wins. Digests are left to read,
        // which checks just the record it needs.
        records_.insert_or_assign(std::string_view(mapped_.data() + offset + sizeof header, header.keyBytes), offset);
        offset = end;
    }
    return true;
}

std::optional<Pixels> KeptPack::read(std::string_view key) const {
    if (!ready_.load(std::memory_order_acquire)) return {};
    const auto found = records_.find(key);
    if (found == records_.end()) return {};
    const RecordHeader header = headerAt(mapped_, found->second);
    const std::string_view packed(mapped_.data() + found->second + sizeof header + header.keyBytes, header.packedBytes);
    if (header.digest != digestOf(key, packed)) return {};
    return unpacked(packed, header.width, header.height);
}

void KeptPack::keep(std::string_view key, const Pixels& pixels) {
    // Without a descriptor the file could not be opened, and nothing is queued in vain.
    if (!ready_.load(std::memory_order_acquire) || descriptor_ < 0) return;
    writer_.add(std::string(key), pixels);
}

// Each record in one write at the file's end, where no other run's record can come between its bytes.
void KeptPack::append(const std::string& key, const Pixels& pixels) {
    const std::string pixelsPacked = packed(pixels);
    if (pixelsPacked.empty()) return;
    const RecordHeader header{.keyBytes = static_cast<std::uint32_t>(key.size()),
                              .packedBytes = static_cast<std::uint32_t>(pixelsPacked.size()),
                              .width = pixels.width,
                              .height = pixels.height,
                              .digest = digestOf(key, pixelsPacked)};
    std::string record(reinterpret_cast<const char*>(&header), sizeof header);
    record.append(key).append(pixelsPacked);
    // bytes_ is the size found at opening plus what this run wrote; what other runs append
    // meanwhile is not in it.
    if (bytes_ + record.size() > mostBytes) return;
    if (::write(descriptor_, record.data(), record.size()) == static_cast<ssize_t>(record.size()))
        bytes_ += record.size();
}

}  // namespace art
