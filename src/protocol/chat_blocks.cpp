/*
 * Reads an avatar id, taking empty text as 0, and writes it back as the plain id.
 */
#include "protocol/chat_blocks.h"

#include "base/binding.h"
#include "base/value.h"

void AvatarId::decode(const Value& value) {
    if (value.isText() && value.toText().empty()) {
        id = 0;
    } else {
        decodeInto(value, id);
    }
}

Value AvatarId::encode() const { return id; }
