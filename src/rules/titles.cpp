/*
 * Judges which honor titles are met and which can be activated, joining each table row with the
 * role's own record of it. `entryOf` makes that join for both the tab listing and the badges, so
 * the two cannot disagree on whether a title is met.
 */
#include "rules/titles.h"

#include "player/collections.h"
#include "rules/badges/checks.h"
#include "tables/avatars.h"
#include "tables/tasks.h"

namespace {

constexpr int HONOR_OPEN_LEVEL = 52;

bool isMet(const HonorRecord& title, Found<OwnedHonor> record) {
    // A title with a cost is met by holding the item alone, so it needs neither a record nor
    // targets.
    if (title.consume) return isHeld(*title.consume);
    if (!record || title.targets.empty()) return false;
    // Only a set of heroes can be counted by several targets.
    if (title.targets.size() > 1 && title.targets[0].type != static_cast<int>(TaskKind::OwnHero)) return false;
    return !anyRow(title.targets, [&](const HonorTarget& target, int number) {
        const auto progress = atPosition(record->m_taskProgerssVec, number);
        // Missing progress counts as unmet. With targets of 3 and 5, progress of 3 and 4 fails on
        // the second.
        return !progress || *progress < target.amount;
    });
}

HonorEntry entryOf(int id, const HonorRecord& title) {
    const auto record = qxdata::Honor().getHonorData(id);
    return {id, &title, record ? record->m_iHonorStatus : HonorStatus::Locked, isMet(title, record)};
}

}  // namespace

std::vector<HonorEntry> ResolveHonor(int type) {
    std::vector<HonorEntry> entries;
    for (const auto& [id, title] : getHonorData()) {
        if (title.type == type) entries.push_back(entryOf(id, title));
    }
    // Descending by the numeric value of the status, so the order of the `HonorStatus` values
    // decides the listing; full ties keep the table's order.
    std::ranges::stable_sort(entries, std::greater(), [](const HonorEntry& entry) {
        return std::tuple(entry.info, entry.finish, entry.row->order);
    });
    return entries;
}

bool checkHonorOpen() { return qxdata::Base().getLevel() >= HONOR_OPEN_LEVEL; }

bool checkHonorIdRed(int id) {
    const auto title = getHonorDataByID(id);
    if (!checkHonorOpen() || !title) return false;
    const HonorEntry entry = entryOf(id, *title);
    // A title with a cost ignores its status here, while the others lose the badge once they leave
    // Locked.
    return entry.finish && (title->consume || entry.info == HonorStatus::Locked);
}

bool checkHonorTypeRed(int type) {
    return std::ranges::any_of(
        getHonorData(), [&](const auto& title) { return title.second.type == type && checkHonorIdRed(title.first); });
}

bool checkHonorRed() { return anyUpTo(HONOR_TYPES, checkHonorTypeRed); }
