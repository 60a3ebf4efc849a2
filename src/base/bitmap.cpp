/*
 * Reads and writes single flags in a text of digits whose index 0 is the last character, padding
 * with zeros on the left so that existing flags keep their index.
 */
#include "base/bitmap.h"

#include "base/error.h"

namespace {

constexpr int MOST_FLAGS = 4096;

void padTo(std::string& bits, std::size_t length) {
    if (bits.size() < length) bits.insert(0, length - bits.size(), '0');
}

}  // namespace

std::string fixStringToChar64(std::string_view bits) {
    std::string padded(bits);
    padTo(padded, 64);
    return padded;
}

int getBitMapStatusByIndex(std::string_view bits, int index) {
    if (index < 0 || index >= std::ssize(bits)) return 0;
    // With "0100" and index 2, position 4 - 1 - 2 = 1 holds the '1'.
    const char digit = bits[bits.size() - 1 - index];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

void setBitMapStatusByIndex(std::string& bits, int index, bool on) {
    if (index < 0 || index >= MOST_FLAGS) fail("a bitmap has no flag {}", index);
    padTo(bits, index + 1);
    bits[bits.size() - 1 - index] = on ? '1' : '0';
}
