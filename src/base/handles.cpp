/*
 * Builds the error messages for dead handles and failed lookups, and throws them through `fail`.
 */
#include "base/error.h"
#include "base/found.h"
#include "base/weak.h"

namespace {

// Cuts the pointer part off a type's name: "Pet const*" loses everything from its last space,
// "Pet*" only the star.
std::string pointeeName(const std::type_info& pointerType) {
    const std::string name = readableTypeName(pointerType);
    return name.substr(0, name.ends_with(" const*") ? name.rfind(' ') : name.size() - 1);
}

}  // namespace

void failOnDeadHandle(const std::type_info& pointerType, bool wasSet) {
    fail("a {} was used {}", pointeeName(pointerType),
         wasSet ? "after it was removed; test the handle first" : "that was never bound or made");
}

void failOnMissingRecord(const std::type_info& pointerType, std::optional<std::int64_t> key) {
    failOnMissingRecord(pointeeName(pointerType).c_str(), key);
}

void failOnMissingRecord(const char* kind, std::optional<std::int64_t> key) {
    // Without a key, as after a search by a test, the message can only name the kind.
    if (key) fail("there is no {} under the key {}", kind, *key);
    fail("a {} was read that its lookup did not find", kind);
}
