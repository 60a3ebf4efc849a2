#pragma once

#include <vector>

#include "protocol/collection_blocks.h"

struct HonorRecord;

inline constexpr int HONOR_TYPES = 5;

struct HonorEntry {
    int index = 0;  // the title's id
    const HonorRecord* row = nullptr;
    HonorStatus info = HonorStatus::Locked;
    bool finish = false;  // its condition is met
};

// The titles of a tab, from 1: worn, unlocked, then locked; within those the met ones, then the highest order.
std::vector<HonorEntry> ResolveHonor(int type);

bool checkHonorOpen();
// Whether a title can be activated: this one, one of a tab, any.
bool checkHonorIdRed(int id);
bool checkHonorTypeRed(int type);
bool checkHonorRed();
