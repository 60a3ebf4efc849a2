#pragma once

#include <compare>

class Value;

// How far the tutorial has come; written "status,step".
struct GuidePosition {
    int status = 0;
    int step = 0;

    void decode(const Value& text);
    auto operator<=>(const GuidePosition&) const = default;
};
