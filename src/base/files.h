#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Resources are searched in the added folders, the latest first, then in "res" and "generated" beside the program.
void addSearchPath(const std::filesystem::path& folder);
void removeSearchPath(const std::filesystem::path& folder);

// Nothing for a path that is absolute or climbs out with "..".
std::optional<std::filesystem::path> findResource(std::string_view path);
std::string readResource(std::string_view path);
// The same for a picture, a ".png" or ".jpg", without a look at the disk for each: the game writes none while it runs,
// so the search paths' pictures are listed once a run, and again when the search paths change. On the game's thread.
std::optional<std::filesystem::path> findPictureFile(std::string_view path);
// Lists them on a thread of its own, for the first `findPictureFile` of the run.
void listPictureFilesAside();

// The resource paths of a folder's files with that extension, over all search paths, sorted.
std::vector<std::string> listResources(std::string_view folder, std::string_view extension);

std::string readFile(const std::filesystem::path& file);

// Whenever the program is killed or the power cut, the file holds either its old or its new content.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);
// The same, and the old content becomes `last`. Between the two steps only `last` exists.
void writeFileKeepingLast(const std::filesystem::path& file, const std::filesystem::path& last,
                          std::string_view content);

// Renames a damaged file so that nothing overwrites it, and gives its new name.
std::filesystem::path setAside(const std::filesystem::path& file);

// A new empty folder that is removed with its owner.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
