/*
 * Unpacks an update package and moves its files into place. listFiles() judges the names, kinds
 * and stated sizes of all entries before anything is written; extract() then holds each entry to
 * its stated size, and checkVersions() compares the version file with the expected numbers. A
 * failure throws, and leaves in the folder what was unpacked until then. installFiles() is a
 * separate step that relies on the order of the list.
 */
#include "desktop/update_package.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "host/version_file.h"

namespace fs = std::filesystem;

namespace {

constexpr zip_int64_t MOST_ENTRIES = 50'000;
constexpr std::array DATA_EXTENSIONS{".json", ".xml", ".svg", ".png", ".jpg", ".ogg", ".wav", ".mp3", ".mp4"};

struct Entry {
    zip_uint64_t index;
    fs::path path;
    std::uint64_t size;
};

// An archive that was not made on Unix tells no kinds, and has no links.
bool isFileOrFolder(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    // The upper 16 bits hold the Unix mode. A symbolic link has the kind S_IFLNK there and is
    // refused, while 0 means that no kind was stored.
    const unsigned kind = (attributes >> 16) & S_IFMT;
    return kind == 0 || kind == S_IFREG || kind == S_IFDIR;
}

// Judges the name alone. The first part must be res, so /res/a.png and ../res/a.png fail, and so
// does a .. further on, as in res/../a.png. A backslash is refused because some systems read it as
// a separator.
bool staysInResources(const fs::path& path) {
    const auto isUnsafe = [](const fs::path& part) {
        return part == ".." || part.native().find('\\') != std::string::npos;
    };
    return !path.empty() && *path.begin() == "res" && std::none_of(path.begin(), path.end(), isUnsafe);
}

std::vector<Entry> listFiles(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > MOST_ENTRIES) fail("the package has too many entries");
    std::vector<Entry> files;
    std::uint64_t room = LARGEST_UNPACKED_PACKAGE;
    for (zip_uint64_t index = 0; std::cmp_less(index, count); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive, index, 0, &entry) != 0) fail("entry {} cannot be read", index);
        const fs::path path = entry.name;
        if (!staysInResources(path) || !isFileOrFolder(archive, index)) fail("{}: not allowed", entry.name);
        // A folder's name ends in a slash and so has no file name. Folders are not listed, as
        // extract() makes those that the files need.
        if (!path.has_filename()) continue;
        if (std::ranges::count(DATA_EXTENSIONS, path.extension().native()) == 0) fail("{}: no data file", entry.name);
        // Comparing with the room that is left, instead of adding up, keeps a huge stated size
        // from overflowing a sum. With 12 MiB left, an entry of 20 MiB is refused.
        if (entry.size > room) fail("the package unpacks to too much");
        room -= entry.size;
        files.push_back({index, path.lexically_normal(), entry.size});
    }
    return files;
}

// Reading an entry to its end verifies its checksum.
void extract(zip_t* archive, const Entry& entry, const fs::path& file) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(zip_fopen_index(archive, entry.index, 0),
                                                                   zip_fclose);
    if (!source) fail("{}: cannot be opened", entry.path.string());
    fs::create_directories(file.parent_path());
    std::ofstream target(file, std::ios::binary);
    std::array<char, 64 * 1024> buffer;
    std::uint64_t written = 0;
    while (const zip_int64_t count = zip_fread(source.get(), buffer.data(), buffer.size())) {
        // zip_fread() gives -1 on an error, which enters the loop too. The sum is checked before
        // the write, so no file grows past its stated size.
        if (count < 0 || (written += count) > entry.size) fail("{}: damaged", entry.path.string());
        target.write(buffer.data(), count);
    }
    // Closing flushes the buffer, so a full disk shows in the state that is tested next.
    target.close();
    if (!target || written != entry.size) fail("{}: not unpacked whole", entry.path.string());
}

void checkVersions(const fs::path& file, int packageVersion, int updateVersion) {
    if (!fs::exists(file)) fail("the package has no {}", VERSION_FILE);
    const LocalVersion brought = parseVersionFile(readFile(file));
    if (brought.package_ver != std::to_string(packageVersion) || brought.update_ver != std::to_string(updateVersion)) {
        fail("the package brings versions {}.{}, and the description says {}.{}", brought.package_ver,
             brought.update_ver, packageVersion, updateVersion);
    }
}

}  // namespace

std::vector<fs::path> unpackPackage(const fs::path& zip, const fs::path& folder, int packageVersion,
                                    int updateVersion) {
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr),
                                                           zip_discard);
    if (!archive) fail("the package is no sound zip archive");
    std::vector<fs::path> files;
    for (const Entry& entry : listFiles(archive.get())) {
        if (fs::exists(folder / entry.path)) fail("{}: named twice", entry.path.string());
        extract(archive.get(), entry, folder / entry.path);
        files.push_back(entry.path);
    }
    checkVersions(folder / VERSION_FILE, packageVersion, updateVersion);
    std::ranges::stable_partition(files, [](const fs::path& file) { return file != VERSION_FILE; });
    return files;
}

void installFiles(const std::vector<fs::path>& files, const fs::path& from, const fs::path& to) {
    for (const fs::path& file : files) {
        fs::create_directories((to / file).parent_path());
        // rename() replaces a file that is already there, and needs both folders on one file
        // system.
        fs::rename(from / file, to / file);
    }
}
