#pragma once

#include <utility>

#include "base/row_id.h"

template <class T>
const T& plainOf(const T& member) {
    return member;
}

// A store hands out the id of a row as the integer that it is.
template <class Kind, Zero zero>
int plainOf(const RowId<Kind, zero>& id) {
    return id.value;
}

// A store's plain fields, one line each. The member must be declared above; a setter with a rule is written out.
#define GETTER(get, member) \
    decltype(auto) get() const { return plainOf(member); }

#define ACCESSORS(get, set, member) \
    GETTER(get, member)             \
    void set(decltype(member) value) { member = std::move(value); }
