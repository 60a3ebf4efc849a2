#pragma once

#include <string>

#include "base/found.h"
#include "protocol/collection_blocks.h"

struct HonorRecord;

// What the detail side says a title needs, and whether that still locks it.
struct HonorCondition {
    std::string text;
    bool locked = true;
};

HonorCondition honorCondition(const HonorRecord& title, Found<OwnedHonor> record);
