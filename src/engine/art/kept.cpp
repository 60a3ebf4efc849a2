#include "engine/art/kept.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <fstream>
#include <functional>

#include "base/files.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/kept_pack.h"
#include "engine/font.h"

namespace art {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAGIC = 0x31475050;        // "PPG1"
constexpr std::uintmax_t MOST_BYTES = 256 << 20;   // past this, no more are kept, and the next run starts afresh
constexpr std::int64_t MOST_PIXELS = 8192 * 8192;  // of a picture read back
constexpr std::string_view EXTENSION = ".picture";
constexpr std::string_view LINES = "lines.pack";

// What a kept picture's file starts with; its key and its packed pixels follow.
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

}  // namespace

class KeptPictures {
public:
    static constexpr Scope scope = Scope::Run;

    KeptPictures() {
        const fs::path& root = state<Setting>().folder;
        if (root.empty()) return;
        folder_ = root / versionOfTheArt();
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error) folder_.clear();
        if (folder_.empty()) return;
        lines_.emplace(folder_ / LINES);
        writer_.emplace([this] { tidy(); },
                        [this](const std::string& key, const Pixels& pixels) { write(key, pixels); });
    }

    bool isOpen() const { return !folder_.empty(); }
    KeptPack& lines() { return *lines_; }

    std::optional<Pixels> read(const Request& request) const {
        const std::string key = keyOf(request);
        std::ifstream file(fileOf(key), std::ios::binary);
        Header header;
        if (!file.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != MAGIC) return {};
        if (header.keyBytes != key.size() || header.width < 0 || header.height < 0) return {};
        if (std::int64_t{header.width} * header.height > MOST_PIXELS || header.packedBytes > 4 * MOST_PIXELS) return {};
        std::string stored(key.size(), '\0'), pixelsPacked(header.packedBytes, '\0');
        if (!file.read(stored.data(), std::ssize(stored)) || stored != key) return {};
        if (!file.read(pixelsPacked.data(), std::ssize(pixelsPacked))) return {};
        return unpacked(pixelsPacked, header.width, header.height);
    }

    // Packed and written off the drawing threads, which the frame waits for.
    void keep(const Request& request, const Pixels& pixels) {
        if (bytes_ <= MOST_BYTES) writer_->add(keyOf(request), pixels);
    }

private:
    // Under another name and then renamed, so that a reader finds the whole file or none.
    void write(const std::string& key, const Pixels& pixels) {
        if (bytes_ > MOST_BYTES) return;
        const std::string pixelsPacked = packed(pixels);
        if (pixelsPacked.empty()) return;
        const Header header{.keyBytes = static_cast<std::uint32_t>(key.size()),
                            .width = pixels.width,
                            .height = pixels.height,
                            .packedBytes = pixelsPacked.size()};
        const fs::path file = fileOf(key);
        const fs::path partial = fmt::format("{}.{}", file.string(), getpid());
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(&header), sizeof header);
            out.write(key.data(), std::ssize(key));
            out.write(pixelsPacked.data(), std::ssize(pixelsPacked));
            if (!out.flush()) return removeQuietly(partial);
        }
        std::error_code error;
        fs::rename(partial, file, error);
        if (error) return removeQuietly(partial);
        bytes_ += sizeof header + key.size() + pixelsPacked.size();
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
            if (isPicture(entry.path()) || entry.path().filename() == LINES) files.push_back(entry.path());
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

    fs::path folder_;
    std::optional<KeptPack> lines_;  // bounded on its own
    std::atomic<std::uintmax_t> bytes_ = 0;
    std::optional<PackingQueue> writer_;  // last, so that it ends before the rest goes
};

void keepPicturesIn(const fs::path& folder) { state<Setting>().folder = folder; }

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

}  // namespace art
