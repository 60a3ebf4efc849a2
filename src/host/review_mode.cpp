/*
 * Answers per platform from one shared flag.
 */
#include "host/review_mode.h"

#include "host/native_functions.h"

bool sdk::GetIOSDebug() {
    if (NativeFunctions().isAndroid()) return false;
    ReviewMode& review = state<ReviewMode>();
    // The `|=` makes a match last: once the names have agreed, a later different nick leaves the
    // flag on.
    if (review.playerNick && !review.reviewerNick.empty()) review.on |= review.playerNick() == review.reviewerNick;
    return review.on;
}

bool sdk::GetAndroidDebug() { return NativeFunctions().isAndroid() && state<ReviewMode>().on; }

void sdk::SetIOSDebug() { state<ReviewMode>().on = true; }
