#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"

// One file of an update's file list. Every field is a text.
struct FileEntry {
    std::string md5;   // 32 lower-case hexadecimal digits
    std::string name;  // under the writable root, with "/" between folders
    std::string size;  // in bytes, decimal
    FIELDS(md5, name, size)

    std::int64_t bytes() const;
};
using FileList = std::vector<FileEntry>;

// A name that stays inside the writable root: not absolute, no ".." and no backslash.
bool isSafeName(std::string_view name);

// A list read as data. Nothing when the text is not a list of such entries, or a name could leave the root.
std::optional<FileList> parseFileList(std::string_view text, std::string_view source);

struct FileDifference {
    FileList entries;  // in the order of their names
    std::int64_t totalBytes = 0;
};

// The files whose digests differ, taken from the server's list, and those that only one of the lists names.
FileDifference buildDifference(const FileList& client, const FileList& server);

std::map<std::string, FileEntry> byName(const FileList& list);
