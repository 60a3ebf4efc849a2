#pragma once

#include <utility>

// A store's plain fields, one line each. The member must be declared above; a setter with a rule is written out.
#define GETTER(get, member) \
    const auto& get() const { return member; }

#define ACCESSORS(get, set, member) \
    GETTER(get, member)             \
    void set(decltype(member) value) { member = std::move(value); }
