#include "base/files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "base/error.h"
#include "base/state.h"

namespace fs = std::filesystem;

namespace {

struct SearchPaths {
    static constexpr Scope scope = Scope::Process;
    fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    std::vector<fs::path> folders{program / "res", program / "generated"};
};

std::vector<fs::path>& searchPaths() { return state<SearchPaths>().folders; }

}  // namespace

void addSearchPath(const fs::path& folder) {
    removeSearchPath(folder);
    searchPaths().insert(searchPaths().begin(), folder);
}

void removeSearchPath(const fs::path& folder) { std::erase(searchPaths(), folder); }

std::optional<fs::path> findResource(std::string_view path) {
    const fs::path relative(path);
    if (relative.is_absolute() || std::count(relative.begin(), relative.end(), "..") > 0) return {};
    for (const fs::path& folder : searchPaths()) {
        std::error_code ignored;
        if (fs::path file = folder / relative; fs::is_regular_file(file, ignored)) return file;
    }
    return {};
}

std::string readResource(std::string_view path) {
    const auto file = findResource(path);
    if (!file) fail("{}: no such file in the resource folders", path);
    return readFile(*file);
}

std::vector<std::string> listResources(std::string_view folder, std::string_view extension) {
    std::set<std::string> paths;
    for (const fs::path& root : searchPaths()) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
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
    if (error || !stream.read(content.data(), std::ssize(content))) fail("{}: cannot be read", file.string());
    return content;
}

void writeFileAtomically(const fs::path& file, std::string_view content) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path draft = file.string() + ".new";
    std::ofstream stream(draft, std::ios::binary);
    stream.write(content.data(), std::ssize(content));
    stream.close();
    if (stream) fs::rename(draft, file, error);
    if (!stream || error) fail("{}: cannot be written", file.string());
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    std::filesystem::path kept = file.string() + ".damaged";
    for (int copy = 2; std::filesystem::exists(kept); ++copy) kept = fmt::format("{}.damaged{}", file.string(), copy);
    std::filesystem::rename(file, kept);
    return kept;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "peach-garden-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("{}: cannot be made", pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
