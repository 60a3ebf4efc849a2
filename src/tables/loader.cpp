#include "tables/loader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/state.h"
#include "tables/areas.h"

namespace tables {
namespace {

constexpr std::size_t MOST_READING_THREADS = 4;

struct Installed {
    static constexpr Scope scope = Scope::Process;
    std::unordered_map<const std::type_info*, const void*> byAddress;  // spares hashing the type's name
    TableSet current;
    std::vector<TableSet> earlier;
    std::string readingError;  // of the tables read aside, which every later lookup of a missing area repeats
};

struct ReadAside {
    static constexpr Scope scope = Scope::Process;
    std::future<TableSet> tables;
};

}  // namespace

// The areas are read apart from each other, so several threads share them out: each takes the next area not yet taken,
// into a set of its own. The first thread's error, then the second's, is the one thrown.
TableSet readAll() {
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MOST_READING_THREADS);
    std::atomic<std::size_t> next = 0;
    const auto readSome = [&next] {
        TableSet set;
        for (std::size_t area; (area = next++) < std::size(AREA_READERS);) AREA_READERS[area](set);
        return set;
    };
    std::vector<std::future<TableSet>> others;
    for (std::size_t thread = 1; thread < threads; ++thread) others.push_back(std::async(std::launch::async, readSome));
    TableSet set = readSome();
    for (std::future<TableSet>& other : others) set.merge(other.get());
    return set;
}

void readAllAside() { state<ReadAside>().tables = std::async(std::launch::async, readAll); }

namespace {

// Installs the tables read aside once they are read, and keeps the error that their reading met. False while they are
// still being read.
bool landReadAside(bool wait) {
    std::future<TableSet>& aside = state<ReadAside>().tables;
    if (!aside.valid()) return true;
    if (!wait && aside.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
        install(aside.get());
    } catch (const std::exception& reading) {
        state<Installed>().readingError = reading.what();
    }
    return true;
}

}  // namespace

void settleReadAside() { landReadAside(true); }

bool installIfRead(bool wait) {
    if (!landReadAside(wait)) return false;
    if (const std::string& error = state<Installed>().readingError; !error.empty()) fail("{}", error);
    return true;
}

void install(const TableSet& areas) {
    Installed& installed = state<Installed>();
    installed.earlier.push_back(installed.current);
    installed.byAddress.clear();
    for (const auto& [type, area] : areas) installed.current[type] = area;
    installed.readingError.clear();
}

const void* installedArea(const std::type_info& area) {
    Installed& installed = state<Installed>();
    if (const auto cached = installed.byAddress.find(&area); cached != installed.byAddress.end()) return cached->second;
    auto found = installed.current.find(area);
    // Of a table that could not be read, the error that names its file, record and field.
    if (found == installed.current.end() && installIfRead(true)) found = installed.current.find(area);
    if (found == installed.current.end()) fail("the {} are not loaded", readableTypeName(area));
    return installed.byAddress[&area] = found->second.get();
}

}  // namespace tables

void xmlConfig() {
    tables::settleReadAside();  // so that tables read aside never replace these
    tables::install(tables::readAll());
}
