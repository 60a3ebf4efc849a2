/*
 * Turns the text of a file list into checked entries and works out on which files two lists
 * disagree. parseFileList lets a list through only when every entry has a well-formed digest, size
 * and name, so the entries it returns can stay plain text fields. buildDifference then pairs the
 * two lists by name, with byName as its lookup of the server's entries.
 */
#include "features/dev/updater/file_list.h"

#include <algorithm>

#include "base/binding.h"
#include "base/json.h"
#include "base/log.h"
#include "base/number.h"

namespace {

constexpr std::size_t DIGEST_LENGTH = 32;

bool isDigest(std::string_view text) {
    return text.size() == DIGEST_LENGTH &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isSize(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool isWellFormed(const FileEntry& entry) {
    return isDigest(entry.md5) && isSize(entry.size) && isSafeName(entry.name);
}

}  // namespace

// A size for which parseInteger gives no value counts as 0 bytes.
std::int64_t FileEntry::bytes() const { return parseInteger(size).value_or(0); }

bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != name.npos) return false;
    // Compares whole segments, so "a..b" passes while "a/../b" fails at its second. A name ending
    // in "/" has an empty last segment, which passes.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<FileList> parseFileList(std::string_view text, std::string_view source) {
    try {
        FileList list = decode<FileList>(parseJson(text, source), source);
        // An empty list passes, and is not the same as the empty optional of a failure.
        if (std::ranges::all_of(list, isWellFormed)) return list;
        printLine(fmt::format("{}: an entry has a wrong digest, size or name", source));
    } catch (const Error& error) {
        printLine(error.what());
    }
    return {};
}

FileDifference buildDifference(const FileList& client, const FileList& server) {
    FileList joined = client;
    joined.insert(joined.end(), server.begin(), server.end());
    // Sorting puts equal names side by side, so a pair means that both lists name the file. This
    // counts on each list naming a file once at most. A client with a (digest 1) against a server
    // with a (digest 2) and b gives the server's a, then b.
    std::ranges::stable_sort(joined, {}, &FileEntry::name);
    const auto serverEntries = byName(server);
    FileDifference difference;
    const auto take = [&](const FileEntry& entry) {
        difference.entries.push_back(entry);
        difference.totalBytes += entry.bytes();
    };
    for (std::size_t index = 0; index < joined.size();) {
        const FileEntry& entry = joined[index];
        if (index + 1 < joined.size() && joined[index + 1].name == entry.name) {
            // The server's entry, since its file is the one to fetch.
            const auto fromServer = serverEntries.find(entry.name);
            if (entry.md5 != joined[index + 1].md5)
                take(fromServer != serverEntries.end() ? fromServer->second : entry);
            index += 2;
        } else {
            take(entry);
            index += 1;
        }
    }
    return difference;
}

std::map<std::string, FileEntry> byName(const FileList& list) {
    std::map<std::string, FileEntry> entries;
    // On a duplicate name the later entry wins.
    for (const FileEntry& entry : list) entries.insert_or_assign(entry.name, entry);
    return entries;
}
