#pragma once

#include <utility>
#include <vector>

#include "base/row_id.h"

template <class T>
const T& plainOf(const T& member) {
    return member;
}

// A store hands out the id of a row as the integer that it is, and a list of them as a list of integers.
template <class Kind, Zero zero>
int plainOf(const RowId<Kind, zero>& id) {
    return id.value;
}
template <class Kind, Zero zero>
std::vector<int> plainOf(const std::vector<RowId<Kind, zero>>& ids) {
    return {ids.begin(), ids.end()};
}

// A store's plain fields, one line each. The member must be declared above; a setter with a rule is written out.
#define GETTER(get, member) \
    decltype(auto) get() const { return plainOf(member); }

#define ACCESSORS(get, set, member) \
    GETTER(get, member)             \
    void set(decltype(member) value) { member = std::move(value); }
