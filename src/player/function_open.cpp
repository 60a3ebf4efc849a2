/*
 * Decides whether a feature is open by holding the tutorial's position against the unlock table,
 * and raises an event when the player is refused. The position is first taken from the player's
 * record, which must therefore be filled before.
 */
#include "player/function_open.h"

#include "base/globals.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "player/base.h"

namespace {

// The first four statuses catch up with the stages passed, so they are never skipped. The fifth would never resume.
constexpr int LAST_RESUMED_STATUS = 4;

bool isSkippedAtLogin(GuidePosition stored) {
    if (stored.status <= LAST_RESUMED_STATUS || stored.step <= 0) return false;
    // A step already begun is kept only if the status has a rule with a non-zero reset. Otherwise
    // status 5 at step 2 becomes status 6 at step 0.
    const auto rule = guide_xml_data(stored.status);
    return !rule || rule->reset == 0;
}

}  // namespace

GuideProgress::GuideProgress() : position(qxdata::Base().getGuide()) {
    if (isSkippedAtLogin(position)) position = {position.status + 1, 0};
}

bool isFunctionOpen(int functionId) {
    // These switches come before the table, so when one applies everything is open wherever the
    // tutorial stands.
    if (sdk::GetIOSDebug() || !common::config().lock_flag || functionId == FUNCTION_NONE) return true;
    if (!NativeFunctions().getEnableGuideFlag()) return true;
    const auto unlock = tables::_function_unlock(functionId);
    return !unlock || unlock->isOpenAt(guideProgress().position);
}

void showLockMsg(int functionId) { helper::EventDispatcher().dispatchEvent(LockedFunctionAsked{.id = functionId}); }

// Use isFunctionOpen for a silent question, as a refusal here raises LockedFunctionAsked each
// time.
bool checkFunctionOpen(int functionId) {
    if (isFunctionOpen(functionId)) return true;
    showLockMsg(functionId);
    return false;
}
