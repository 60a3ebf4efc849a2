#include "engine/art/kept.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <span>
#include <unordered_map>

#include "base/files.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/kept_pack.h"
#include "engine/font.h"

namespace art {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAGIC = 0x32475050;        // "PPG2"
constexpr std::uintmax_t MOST_BYTES = 256 << 20;   // past this, no more are kept, and the next run starts afresh
constexpr std::int64_t MOST_PIXELS = 8192 * 8192;  // of a picture read back
constexpr std::string_view EXTENSION = ".picture";
constexpr std::string_view LINES = "lines.pack";
constexpr std::string_view DESCRIPTIONS = "descriptions";
constexpr std::uint32_t DESCRIPTIONS_MAGIC = 0x32445050;  // "PPD2"
constexpr std::size_t MOST_DESCRIPTIONS = 20000;

// What a kept picture's file starts with; its key, the packed size of each band of its pixels and the packed bands
// follow.
struct Header {
    std::uint32_t magic = MAGIC;
    std::uint32_t keyBytes = 0;
    std::int32_t width = 0, height = 0;
    std::uint64_t packedBytes = 0;
};

struct Setting {
    static constexpr Scope scope = Scope::Process;
    fs::path folder;
};

std::string identity(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    const auto written = fs::last_write_time(file, error);
    return fmt::format("{} {} {}\n", file.string(), error ? 0 : size, written.time_since_epoch().count());
}

// What the pixels of every picture depend on besides its path and scale. The art's files are known by their size and
// time as the program and the fonts are, which reading them all would cost the start's first frame.
std::string versionOfTheArt() {
    std::error_code error;
    std::string whole = identity(fs::read_symlink("/proc/self/exe", error));
    for (const fs::path& font : pictureFontFiles()) whole += identity(font);
    for (const fs::path& font : font::faceFiles()) whole += identity(font);
    for (const std::string_view extension : {".json", ".svg"}) {
        for (const std::string& file : listResources("art", extension)) whole += identity(findResource(file).value());
    }
    return fmt::format("{:016x}", std::hash<std::string>{}(whole));
}

std::string keyOf(const Request& request) {
    return fmt::format("{:08x} {}", std::bit_cast<std::uint32_t>(request.pixelsPerPoint), request.path);
}

using Descriptions = std::unordered_map<std::string, PictureInfo>;

// A description as the file holds it, after its path.
struct DescriptionRecord {
    float width, height, left, top, right, bottom;
    std::uint32_t hasWords, hasWordsArea;
    Area words;
};

std::uint64_t digestOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes) ^ 0x9e3779b97f4a7c15; }

// The magic and the count, then each path's length, path and record, then a digest of all before it.
std::string descriptionsText(const Descriptions& descriptions) {
    std::string text;
    const auto put = [&text](const auto& value) { text.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(DESCRIPTIONS_MAGIC);
    put(static_cast<std::uint32_t>(descriptions.size()));
    for (const auto& [path, info] : descriptions) {
        put(static_cast<std::uint32_t>(path.size()));
        text += path;
        const Slice& slice = info.slice;
        put(DescriptionRecord{info.width, info.height, slice.left, slice.top, slice.right, slice.bottom, info.hasWords,
                              info.words.has_value(), info.words.value_or(Area{})});
    }
    put(digestOf(text));
    return text;
}

// Nothing of a file that is damaged, cut or of another kind.
Descriptions descriptionsOf(std::string_view text) {
    std::uint64_t digest = 0;
    if (text.size() < 2 * sizeof(std::uint32_t) + sizeof digest) return {};
    std::memcpy(&digest, text.data() + text.size() - sizeof digest, sizeof digest);
    text.remove_suffix(sizeof digest);
    if (digest != digestOf(text)) return {};
    const auto take = [&text](auto& value) {
        if (text.size() < sizeof value) return false;
        std::memcpy(&value, text.data(), sizeof value);
        text.remove_prefix(sizeof value);
        return true;
    };
    std::uint32_t magic = 0, count = 0, pathBytes = 0;
    if (!take(magic) || magic != DESCRIPTIONS_MAGIC || !take(count) || count > MOST_DESCRIPTIONS) return {};
    Descriptions descriptions;
    for (DescriptionRecord record{}; count > 0; --count) {
        if (!take(pathBytes) || text.size() < pathBytes) return {};
        std::string path(text.substr(0, pathBytes));
        text.remove_prefix(pathBytes);
        if (!take(record)) return {};
        const Slice slice{record.left, record.top, record.right, record.bottom};
        const std::optional<Area> words = record.hasWordsArea != 0 ? std::optional(record.words) : std::nullopt;
        descriptions[std::move(path)] = {record.width, record.height, slice, true, record.hasWords != 0, words};
    }
    return text.empty() ? std::move(descriptions) : Descriptions{};
}

std::string readWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A file mapped whole and at once, so that reading it back leaves nothing in the heaps for them to give back; empty
// when it cannot be read.
class MappedFile {
public:
    explicit MappedFile(const fs::path& file) {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
            if (start != MAP_FAILED) bytes_ = {static_cast<const char*>(start), size};
        }
        close(descriptor);
    }
    MappedFile(const MappedFile&) = delete;
    ~MappedFile() {
        if (!bytes_.empty()) munmap(const_cast<char*>(bytes_.data()), bytes_.size());
    }

    std::span<const char> bytes() const { return bytes_; }

private:
    std::span<const char> bytes_;
};

// The folder of this version of the art, made when needed, and the descriptions it keeps; an empty folder when none
// can be made.
struct Opened {
    fs::path folder;
    Descriptions descriptions;
};

Opened openFolder(const fs::path& root) {
    Opened opened{root / versionOfTheArt(), {}};
    std::error_code error;
    fs::create_directories(opened.folder, error);
    if (error) return {};
    opened.descriptions = descriptionsOf(readWhole(opened.folder / DESCRIPTIONS));
    return opened;
}

}  // namespace

class KeptPictures {
public:
    static constexpr Scope scope = Scope::Run;

    KeptPictures() {
        if (const fs::path& root = state<Setting>().folder; !root.empty())
            opening_ = std::async(std::launch::async, openFolder, root);
    }
    KeptPictures(const KeptPictures&) = delete;

    ~KeptPictures() {
        if (isOpen() && descriptionsAdded_) writeDescriptions();
    }

    // Waits for the opening the first time.
    bool isOpen() {
        if (opening_.valid()) finishOpening(opening_.get());
        return !folder_.empty();
    }
    KeptPack& lines() { return *lines_; }

    std::optional<PictureInfo> description(std::string_view path) const {
        const auto found = descriptions_.find(std::string(path));
        return found == descriptions_.end() ? std::nullopt : std::optional(found->second);
    }

    void keepDescription(std::string_view path, const PictureInfo& info) {
        if (descriptions_.size() >= MOST_DESCRIPTIONS) descriptions_.clear();
        descriptions_.insert_or_assign(std::string(path), info);
        descriptionsAdded_ = true;
    }

    std::optional<Pixels> read(const Request& request) const {
        const std::string key = keyOf(request);
        const MappedFile file(fileOf(key));
        std::span<const char> bytes = file.bytes();
        Header header;
        if (bytes.size() < sizeof header) return {};
        std::memcpy(&header, bytes.data(), sizeof header);
        bytes = bytes.subspan(sizeof header);
        if (header.magic != MAGIC || header.keyBytes != key.size() || header.width < 0 || header.height < 0) return {};
        if (std::int64_t{header.width} * header.height > MOST_PIXELS || header.packedBytes > 4 * MOST_PIXELS) return {};
        std::vector<std::uint32_t> bands(bandCount(header.width, header.height));
        const std::size_t bandBytes = bands.size() * sizeof bands[0];
        if (bytes.size() < key.size() + bandBytes + header.packedBytes) return {};
        if (std::string_view(bytes.data(), key.size()) != key) return {};
        std::memcpy(bands.data(), bytes.data() + key.size(), bandBytes);
        const std::string_view packed(bytes.data() + key.size() + bandBytes, header.packedBytes);
        return unpackedFromBands(packed, bands, header.width, header.height);
    }

    // Packed and written off the drawing threads, which the frame waits for.
    void keep(const Request& request, const Pixels& pixels) {
        if (bytes_ <= MOST_BYTES) writer_->add(keyOf(request), pixels);
    }

private:
    void finishOpening(Opened opened) {
        folder_ = std::move(opened.folder);
        descriptions_ = std::move(opened.descriptions);
        if (folder_.empty()) return;
        lines_.emplace(folder_ / LINES);
        writer_.emplace([this] { tidy(); },
                        [this](const std::string& key, const Pixels& pixels) { write(key, pixels); });
    }

    // Whole, as the pictures are: a run that ends at once with another keeps what one of them found.
    void writeDescriptions() const {
        const fs::path file = folder_ / DESCRIPTIONS;
        const fs::path partial = fmt::format("{}.{}", file.string(), getpid());
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            const std::string text = descriptionsText(descriptions_);
            out.write(text.data(), std::ssize(text));
            if (!out.flush()) return removeQuietly(partial);
        }
        std::error_code error;
        fs::rename(partial, file, error);
        if (error) removeQuietly(partial);
    }

    // Under another name and then renamed, so that a reader finds the whole file or none.
    void write(const std::string& key, const Pixels& pixels) {
        if (bytes_ > MOST_BYTES) return;
        const PackedBands pixelsPacked = packedInBands(pixels);
        if (pixelsPacked.sizes.size() != bandCount(pixels.width, pixels.height)) return;
        const Header header{.keyBytes = static_cast<std::uint32_t>(key.size()),
                            .width = pixels.width,
                            .height = pixels.height,
                            .packedBytes = pixelsPacked.bytes.size()};
        const fs::path file = fileOf(key);
        const fs::path partial = fmt::format("{}.{}", file.string(), getpid());
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(&header), sizeof header);
            out.write(key.data(), std::ssize(key));
            out.write(reinterpret_cast<const char*>(pixelsPacked.sizes.data()),
                      std::ssize(pixelsPacked.sizes) * sizeof pixelsPacked.sizes[0]);
            out.write(pixelsPacked.bytes.data(), std::ssize(pixelsPacked.bytes));
            if (!out.flush()) return removeQuietly(partial);
        }
        std::error_code error;
        fs::rename(partial, file, error);
        if (error) return removeQuietly(partial);
        bytes_ += sizeof header + key.size() + pixelsPacked.sizes.size() * 4 + pixelsPacked.bytes.size();
    }

    fs::path fileOf(const std::string& key) const {
        return folder_ / fmt::format("{:016x}{}", std::hash<std::string>{}(key), EXTENSION);
    }

    static void removeQuietly(const fs::path& file) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }

    static bool isVersionName(std::string_view name) {
        return name.size() == 16 && name.find_first_not_of("0123456789abcdef") == name.npos;
    }

    // A picture, or a part of one that a run left unfinished.
    static bool isPicture(const fs::path& file) { return file.filename().string().find(EXTENSION) == 16; }

    static void removePictures(const fs::path& folder) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const fs::path name = entry.path().filename();
            if (isPicture(entry.path()) || name == LINES || name == DESCRIPTIONS) files.push_back(entry.path());
        }
        for (const fs::path& file : files) removeQuietly(file);
        fs::remove(folder, error);  // only when nothing else is left in it
    }

    // On the writing thread, before it writes: removes the other versions, and starts afresh when this one has grown
    // past its bound. Only what this class wrote is touched, whatever else the folder holds.
    void tidy() {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_.parent_path(), error)) {
            if (entry.path() != folder_ && isVersionName(entry.path().filename().string()) && entry.is_directory())
                removePictures(entry.path());
        }
        std::uintmax_t found = 0;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_, error)) {
            if (!isPicture(entry.path())) continue;
            files.push_back(entry.path());
            found += entry.file_size(error);
        }
        if (found <= MOST_BYTES) {
            bytes_ += found;
            return;
        }
        for (const fs::path& file : files) removeQuietly(file);
    }

    std::future<Opened> opening_;
    fs::path folder_;
    Descriptions descriptions_;
    bool descriptionsAdded_ = false;
    std::optional<KeptPack> lines_;  // bounded on its own
    std::atomic<std::uintmax_t> bytes_ = 0;
    std::optional<PackingQueue> writer_;  // last, so that it ends before the rest goes
};

void keepPicturesIn(const fs::path& folder) { state<Setting>().folder = folder; }

void openKeptPicturesAside() { state<KeptPictures>(); }

KeptPictures* openKeptPictures() {
    KeptPictures& kept = state<KeptPictures>();
    return kept.isOpen() ? &kept : nullptr;
}

std::optional<Pixels> readKept(KeptPictures* kept, const Request& request) {
    return kept ? kept->read(request) : std::nullopt;
}

void keep(KeptPictures* kept, const Request& request, const Pixels& pixels) {
    if (kept) kept->keep(request, pixels);
}

std::optional<Pixels> readKeptLine(KeptPictures* kept, std::string_view key) {
    return kept ? kept->lines().read(key) : std::nullopt;
}

void keepLine(KeptPictures* kept, std::string_view key, const Pixels& pixels) {
    if (kept) kept->lines().keep(key, pixels);
}

bool keptLinesReady(KeptPictures* kept) { return kept && kept->lines().isReady(); }

std::optional<PictureInfo> readKeptDescription(KeptPictures* kept, std::string_view path) {
    return kept ? kept->description(path) : std::nullopt;
}

void keepDescription(KeptPictures* kept, std::string_view path, const PictureInfo& info) {
    if (kept) kept->keepDescription(path, info);
}

}  // namespace art
