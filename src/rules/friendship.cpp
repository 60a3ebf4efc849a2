/*
 * Looks up what a gift does for a friendship, turns an intimacy total into a grade with its
 * progress bar, and finds chat bubbles still marked as new on this device.
 */
#include "rules/friendship.h"

#include <algorithm>

#include "base/found.h"
#include "base/number.h"
#include "host/device_store.h"
#include "player/social/chat.h"
#include "tables/avatars.h"
#include "tables/friends.h"

std::optional<bool> getGiftRestrict(int itemType, int itemId) {
    const auto gift = friendGift(itemType, itemId);
    return gift ? std::optional(gift->restrict) : std::nullopt;
}

std::optional<int> getGiftIntimacy(int itemType, int itemId) {
    const auto gift = friendGift(itemType, itemId);
    return gift ? std::optional(gift->intimacy) : std::nullopt;
}

IntimacyInfo GetIntimacyInfo(int intimacy) {
    const std::vector<IntimacyGrade>& grades = get_friend_grade_data();
    // The grade is the number of thresholds reached. With thresholds 0, 100 and 300, an intimacy
    // of 150 is grade 2, its bar 300 and its percent 50. At the top grade the bar stays at the
    // last threshold.
    const int grade =
        static_cast<int>(std::ranges::upper_bound(grades, intimacy, {}, &IntimacyGrade::intimacy) - grades.begin());
    const int bar = atPosition(grades, std::min<std::int64_t>(grade + 1, std::ssize(grades)))->intimacy;
    const double percent = safeDivide(intimacy, bar) * 100;
    // Less than one percent is given as 0.
    return {grade, intimacy, bar, percent < 1 ? 0 : percent, std::to_string(intimacy) + "/" + std::to_string(bar)};
}

bool checkisHaveNewTip() {
    return std::ranges::any_of(qxdata::Chat().getAllQiPaoList(), [](int bubble) {
        return bubble != DEFAULT_CHAT_BUBBLE && deviceStore().getInteger("isNew" + std::to_string(bubble)) == 0;
    });
}
