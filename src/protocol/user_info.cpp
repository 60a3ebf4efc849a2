/*
 * Decodes into a plain AvatarBlock first, so an omitted avatar does not become the login's 1.
 */
#include "protocol/user_info.h"

#include "base/binding.h"
#include "base/value.h"

void LoginAvatarBlock::decode(const Value& value) {
    AvatarBlock sent;
    decodeInto(value, sent);
    *this = sent;
}

// The cast selects the base's encoding; without it the call would concern this type again.
Value LoginAvatarBlock::encode() const { return ::encode(static_cast<const AvatarBlock&>(*this)); }
