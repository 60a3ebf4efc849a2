#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr std::uint64_t LARGEST_UNPACKED_PACKAGE = 512 << 20;

// Checks a whole zip package while unpacking it into an empty folder, and gives its files, the version file last.
// It throws on a damaged or oversized one, on any entry but a data file under "res", and on one whose version file is
// missing or names other versions than those given. Any thread may call it.
std::vector<std::filesystem::path> unpackPackage(const std::filesystem::path& zip, const std::filesystem::path& folder,
                                                 int packageVersion, int updateVersion);

// Moves them in that order, so that an update that was cut off is done again.
void installFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& from,
                  const std::filesystem::path& to);
