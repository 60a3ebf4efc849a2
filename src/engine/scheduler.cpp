/*
 * Keeps timed calls in one list for the process and fires those that are due when advance is told
 * the time passed. Callbacks may add or cancel calls during that walk. Cancelling therefore only
 * marks an entry, and advance erases the ended ones afterwards.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/error.h"
#include "base/state.h"

namespace scheduler {
namespace {

// Ten steps of 0.1 add up to slightly less than 1, and must still fire a call due after 1.
constexpr double rounding = 1e-9;

struct Entry {
    Id id;
    double interval;
    bool repeats;
    std::function<void()> callback;
    double waited = 0;
    bool ended = false;
};

struct Entries {
    static constexpr Scope scope = Scope::Process;
    // Held by pointer, so that the entry being called stays put when its callback adds another.
    std::vector<std::unique_ptr<Entry>> all;
    Id lastId = 0;
};

Id add(double seconds, bool repeats, std::function<void()> callback) {
    Entries& entries = state<Entries>();
    entries.all.push_back(std::make_unique<Entry>(++entries.lastId, seconds, repeats, std::move(callback)));
    return entries.lastId;
}

}  // namespace

Id every(double seconds, std::function<void()> callback) { return add(seconds, true, std::move(callback)); }
Id after(double seconds, std::function<void()> callback) { return add(seconds, false, std::move(callback)); }

void cancel(Id id) {
    for (const auto& entry : state<Entries>().all) entry->ended |= entry->id == id;
}

void advance(double seconds) {
    auto& all = state<Entries>().all;
    // The count is taken beforehand, so calls added meanwhile wait for the next advance.
    for (std::size_t i = 0, count = all.size(); i < count; ++i) {
        Entry& entry = *all[i];
        entry.waited += seconds;
        if (entry.ended || entry.waited < entry.interval - rounding) continue;
        // Leftover time is carried, but calls missed in a long frame are not made up for.
        entry.waited = entry.interval > 0 ? std::fmod(entry.waited - entry.interval, entry.interval) : 0;
        entry.ended = !entry.repeats;
        if (entry.callback) guarded(entry.callback);
    }
    std::erase_if(all, [](const auto& entry) { return entry->ended; });
}

}  // namespace scheduler
