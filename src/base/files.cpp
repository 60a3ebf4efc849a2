/*
 * Finds, lists, reads and writes files. A resource lookup tries the search folders in order, and
 * the first one that has the path wins. Pictures are looked up in a listing of all the folders
 * instead, made on the spot or taken from a background thread, and made anew once its number
 * differs from the count of folder changes. A write goes to a draft, which is flushed to the disk
 * before a rename puts it in the target's place; that order is what keeps a half-written file from
 * ever standing under the real name.
 */
#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <set>
#include <system_error>

#include "base/error.h"
#include "base/state.h"
#include "base/strings.h"

namespace fs = std::filesystem;

namespace {

struct SearchPaths {
    static constexpr Scope scope = Scope::Process;
    fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    std::vector<fs::path> folders{program / "res", program / "generated"};
    // Goes up with each removal, and so with each addition too. A listing that carries another
    // number is out of date.
    std::uint64_t changes = 0;
};

std::vector<fs::path>& searchPaths() { return state<SearchPaths>().folders; }

// The comparison is exact, so "a.PNG" is no picture here.
bool isPicture(const fs::path& file) { return file.extension() == ".png" || file.extension() == ".jpg"; }

// Compares whole path elements: "a/../b.png" is refused although it would end up inside, while a
// name such as "..b" passes.
bool staysInside(const fs::path& relative) {
    return !relative.is_absolute() && std::count(relative.begin(), relative.end(), "..") == 0;
}

// The pictures of every search path by their resource path, the first folder's where two have one.
struct Listing {
    // The starting value is the largest number, which a count from 0 does not reach in practice,
    // so the first lookup finds the listing out of date.
    std::uint64_t searchPaths = ~std::uint64_t{0};  // the list of folders that it was made for
    TextMap<fs::path> files;
};

// On any thread.
Listing listEverything(const std::vector<fs::path>& folders, std::uint64_t version) {
    Listing listing{version, {}};
    for (const fs::path& root : folders) {
        std::error_code ignored;
        const auto options =
            fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
        // With the error code, a folder that does not exist gives an empty loop instead of an
        // exception.
        for (const auto& entry : fs::recursive_directory_iterator(root, options, ignored)) {
            // `try_emplace` leaves an existing entry alone, so the order of the folders decides.
            // Below the root "/game/res" the file "/game/res/ui/a.png" gets the key "ui/a.png".
            if (isPicture(entry.path()) && entry.is_regular_file(ignored))
                listing.files.try_emplace(entry.path().lexically_relative(root).generic_string(), entry.path());
        }
    }
    return listing;
}

// A reload starts it afresh, so that a listing made aside never stands for the files after an update.
struct ListingAside {
    std::future<Listing> listing;
};

}  // namespace

void addSearchPath(const fs::path& folder) {
    // Takes out an earlier entry of the same folder, so that it moves to the front instead of
    // standing twice, and raises the change count for both steps.
    removeSearchPath(folder);
    searchPaths().insert(searchPaths().begin(), folder);
}

void removeSearchPath(const fs::path& folder) {
    std::erase(searchPaths(), folder);
    // Counts even when the folder was not in the list; that costs at most one needless listing.
    ++state<SearchPaths>().changes;
}

std::optional<fs::path> findResource(std::string_view path) {
    const fs::path relative(path);
    if (!staysInside(relative)) return {};
    for (const fs::path& folder : searchPaths()) {
        std::error_code ignored;
        if (fs::path file = folder / relative; fs::is_regular_file(file, ignored)) return file;
    }
    return {};
}

std::optional<fs::path> findPictureFile(std::string_view path) {
    const fs::path relative(path);
    if (!staysInside(relative) || !isPicture(relative)) return {};
    Listing& listing = state<Listing>();
    if (const std::uint64_t version = state<SearchPaths>().changes; listing.searchPaths != version) {
        // `get` waits for the thread to finish and leaves the future invalid, so a listing made
        // aside is taken just once.
        if (std::future<Listing>& aside = state<ListingAside>().listing; aside.valid()) listing = aside.get();
        // The folders may have changed since the thread was started; its listing then has an old
        // number and is replaced here.
        if (listing.searchPaths != version) listing = listEverything(searchPaths(), version);
    }
    // The keys have no "." elements or doubled slashes, so "ui//./a.png" must become "ui/a.png"
    // before the search.
    const auto found = listing.files.find(relative.lexically_normal().generic_string());
    if (found == listing.files.end()) return {};
    return found->second;
}

// `std::async` copies the folders and the count for its thread, so later changes to the search
// paths do not disturb it. Replacing a future whose thread still runs waits for that thread.
void listPictureFilesAside() {
    state<ListingAside>().listing =
        std::async(std::launch::async, listEverything, searchPaths(), state<SearchPaths>().changes);
}

std::string readResource(std::string_view path) {
    const auto file = findResource(path);
    if (!file) fail("{}: no such file in the resource folders", path);
    return readFile(*file);
}

std::vector<std::string> listResources(std::string_view folder, std::string_view extension) {
    // The set sorts the paths and keeps one of those that several folders share.
    std::set<std::string> paths;
    for (const fs::path& root : searchPaths()) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
            // The extension is compared with its dot, as in ".png".
            if (entry.path().extension() == extension) paths.insert(entry.path().lexically_relative(root));
        }
    }
    return {paths.begin(), paths.end()};
}

std::string readFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::string content(error ? 0 : size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // A file that shrank after its size was taken fails here, since fewer bytes come than were
    // asked for. An empty file reads as an empty string.
    if (error || !stream.read(content.data(), std::ssize(content))) fail("{}: cannot be read", file.string());
    return content;
}

namespace {

void writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::system_error(errno, std::generic_category());
        // `write` may take only a part: of 10 bytes with 4 taken, the next round offers the other
        // 6.
        content.remove_prefix(written);
    }
}

// Written, flushed and on the disk.
void writeSynced(const fs::path& file, std::string_view content) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category());
    try {
        writeAll(descriptor, content);
        // Must come before the caller's rename, or after a power cut the new name could stand for
        // content that never reached the disk.
        if (::fsync(descriptor) != 0) throw std::system_error(errno, std::generic_category());
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    // Stands outside the `try`, so that a failing `close` is not followed by a second one on the
    // same descriptor.
    if (::close(descriptor) != 0) throw std::system_error(errno, std::generic_category());
}

// So that the renames in it survive a power cut too.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category());
    const int result = ::fsync(descriptor);
    ::close(descriptor);
    if (result != 0) throw std::system_error(errno, std::generic_category());
}

// A draft that could not be written whole, as on a full disk, does not stay behind.
void writeReplacing(const fs::path& file, const fs::path* last, std::string_view content) {
    // The draft lies in the target's own folder, because a rename replaces a file in one step only
    // within one file system.
    const fs::path draft = file.string() + ".new";
    try {
        fs::create_directories(file.parent_path());
        writeSynced(draft, content);
        // On the first write there is no old file to keep, and renaming a missing one would throw.
        if (last && fs::exists(file)) fs::rename(file, *last);
        fs::rename(draft, file);
        syncFolder(file.parent_path());
    } catch (const std::exception& error) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        fail("{}: cannot be written: {}", file.string(), error.what());
    }
}

}  // namespace

void writeFileAtomically(const fs::path& file, std::string_view content) { writeReplacing(file, nullptr, content); }

void writeFileKeepingLast(const fs::path& file, const fs::path& last, std::string_view content) {
    writeReplacing(file, &last, content);
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    std::filesystem::path kept = file.string() + ".damaged";
    // A rename would silently replace an existing file, so a free name is sought first:
    // "a.damaged", then "a.damaged2", "a.damaged3" and so on.
    for (int copy = 2; std::filesystem::exists(kept); ++copy) kept = fmt::format("{}.damaged{}", file.string(), copy);
    std::filesystem::rename(file, kept);
    return kept;
}

TemporaryFolder::TemporaryFolder() {
    // `mkdtemp` writes the chosen name over the X's, so it needs a string of its own to change,
    // and `path_` is set only afterwards.
    std::string pattern = fs::temp_directory_path() / "peach-garden-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("{}: cannot be made", pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a folder that cannot be removed stays without a word.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
