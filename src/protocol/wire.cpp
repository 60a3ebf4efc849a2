/*
 * Writes 0 for an unread position, so that the positions after it do not shift.
 */
#include "protocol/wire.h"

#include "base/value.h"

Value Unread::encode() const { return 0; }
