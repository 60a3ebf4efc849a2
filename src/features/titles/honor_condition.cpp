/*
 * Turns a title's requirement and the player's progress into a text and a locked flag. A title
 * with a price is judged by the amount owned, unless its record says it is already unlocked. Other
 * titles are judged by their tasks: a single task gets a progress suffix only while it is short,
 * while several have their numbers written into the description.
 */
#include "features/titles/honor_condition.h"

#include <array>

#include "base/lists.h"
#include "base/text.h"
#include "player/game_item.h"
#include "rules/badges/checks.h"
#include "tables/avatars.h"
#include "tables/tasks.h"

namespace {

constexpr int MILITARY_TASK = 18;
constexpr int TEN_MILLION = 10'000'000, HUNDRED_MILLION = 100'000'000;
constexpr std::int64_t SHOWN_IN_TEN_THOUSANDS_FROM = 1'000'000;
constexpr int COLLECTED_ITEM_TARGET = 8054;
constexpr std::size_t FORMAT_NUMBERS = 5;

std::string progressText(std::int64_t done, std::string_view goal) {
    return "(" + std::to_string(done) + "/" + std::string(goal) + ")";
}

// The goal as it is written: the two large amounts in ten thousands.
std::string goalText(std::int64_t amount) {
    if (amount == TEN_MILLION) return "1000W";
    if (amount == HUNDRED_MILLION) return "10000W";
    return std::to_string(amount);
}

std::string singleTaskText(const HonorTarget& target, std::int64_t done) {
    const bool military = target.type == MILITARY_TASK;
    if (military && (target.target == 14 || target.target == 15)) return "(0/1)";
    // Both sides are shown one lower, with progress held at 0: 3 done of 5 reads (2/4).
    if (military && (target.target == 16 || target.target == 17))
        return progressText(done == 0 ? 0 : done - 1, std::to_string(target.amount - 1));
    if (target.amount == TEN_MILLION || target.amount == HUNDRED_MILLION) {
        // Below a million the progress is written in full, above it in ten thousands with the rest
        // cut off: 2,509,999 of ten million reads (250W/1000W).
        if (done < SHOWN_IN_TEN_THOUSANDS_FROM) return progressText(done, goalText(target.amount));
        return "(" + std::to_string(done / 10'000) + "W/" + goalText(target.amount) + ")";
    }
    if (target.target == COLLECTED_ITEM_TARGET) return "(0/1)";
    return progressText(done, std::to_string(target.amount));
}

// The title's text holds a number for each task.
std::string multiTaskText(const HonorRecord& title, Found<OwnedHonor> record) {
    // Slots without progress stay 0, so the text can be given five values whatever the record
    // holds.
    std::array<std::int64_t, FORMAT_NUMBERS> numbers{};
    for (std::size_t k = 0; record && k < FORMAT_NUMBERS; ++k) {
        const auto done = atPosition(record->m_taskProgerssVec, static_cast<int>(k) + 1);
        const std::int64_t value = done ? *done : 0;
        // For this kind a number only means yes or no, so any value but 0 becomes 1. The first
        // target's kind decides for all slots.
        numbers[k] = title.targets[0].type == static_cast<int>(TaskKind::OwnHero) ? (value != 0 ? 1 : 0) : value;
    }
    return formatText(title.desc, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
}

bool anyTaskShort(const HonorRecord& title, const OwnedHonor& record) {
    return anyRow(title.targets, [&](const HonorTarget& target, int number) {
        const auto done = atPosition(record.m_taskProgerssVec, number);
        // Missing progress counts as 0.
        return (done ? *done : 0) < target.amount;
    });
}

}  // namespace

HonorCondition honorCondition(const HonorRecord& title, Found<OwnedHonor> record) {
    if (title.consume) {
        const bool short_ = getPropNumber(title.consume->type, title.consume->id) < title.consume->amount;
        // Unlocking can spend the item, so a title already unlocked must not be judged by what is
        // left of it.
        if (record && record->m_iHonorStatus != HonorStatus::Locked) return {title.desc, false};
        return short_ ? HonorCondition{title.desc + progressText(0, std::to_string(title.consume->amount)), true}
                      : HonorCondition{title.desc, false};
    }
    // With neither a price nor tasks there is nothing to fulfil, and the title is reported as
    // locked.
    if (title.targets.empty()) return {title.desc, true};
    const bool multiTask = title.targets.size() > 1;
    const bool locked = !record || anyTaskShort(title, *record);
    if (multiTask) return {multiTaskText(title, record), locked};
    if (!locked) return {title.desc, false};
    const auto done = record ? atPosition(record->m_taskProgerssVec, 1) : Found<const std::int64_t>();
    return {title.desc + singleTaskText(title.targets[0], done ? *done : 0), true};
}
