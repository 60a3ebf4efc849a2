#pragma once

#include <string>
#include <string_view>

// A bitmap is a text of "0" and "1" flags, read from its right end.
using RewardBitmap = std::string;

// Left-padded with "0" to 64 characters; a longer one stays as it is.
std::string fixStringToChar64(std::string_view bits);

// The digit at an index that counts from 0; 0 outside the text.
int getBitMapStatusByIndex(std::string_view bits, int index);
void setBitMapStatusByIndex(std::string& bits, int index, bool on = true);

inline bool isBitSet(std::string_view bits, int index) { return getBitMapStatusByIndex(bits, index) == 1; }

// Reward tiers count from 1.
inline bool isTierSet(std::string_view bits, int tier) { return isBitSet(bits, tier - 1); }
inline void setTier(std::string& bits, int tier, bool on = true) { setBitMapStatusByIndex(bits, tier - 1, on); }

// The endless levels' score rewards: tier i stands at position L - i + 1 of a bitmap of length L, counted from 1 from
// the left, and a tier beyond the bitmap's start counts as claimed.
inline bool isEndlessTierClaimed(std::string_view bits, int tier) {
    return tier < 1 || tier > static_cast<int>(bits.size()) || bits[bits.size() - tier] != '0';
}
