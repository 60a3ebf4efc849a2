#pragma once

#include <cstddef>
#include <string_view>

#include "base/binding.h"
#include "base/item_triple.h"

// Calls `visit` with every RowId, ItemTriple and ItemKey of a struct (an item's id names a row of the table of its
// type): in its fields and nested records, lists, maps (keys and values), optionals and variants. An error that `visit`
// raises names the place of the id, as the binder's errors do: "heroes: [1012]: m_iColor: ...". A struct that binds
// itself (`decode`) has no fields to walk, and one whose ids name rows only in some states says when with
// `bool namesRows() const`.
template <class T, class Visit>
void forEachRowId(const T& value, const Visit& visit);

namespace binding {

template <class Member>
const auto& memberOf(const Member& member) {
    if constexpr (isA<Member, ShapedField>) {
        return member.member;
    } else {
        return member;
    }
}

template <class T, class Visit>
void visitField(std::string_view name, const T& member, const Visit& visit) {
    try {
        forEachRowId(member, visit);
    } catch (const Error& error) {
        failIn(name, error);
    }
}

// Counts from 1, as the binder's places do.
template <class T, class Visit>
void visitList(const T& list, const Visit& visit) {
    std::size_t position = 0;
    for (const auto& element : list) {
        ++position;
        try {
            forEachRowId(element, visit);
        } catch (const Error& error) {
            failIn(fmt::format("[{}]", position), error);
        }
    }
}

template <class T, class Visit>
void visitMap(const T& map, const Visit& visit) {
    for (const auto& [key, element] : map) {
        try {
            forEachRowId(key, visit);
            forEachRowId(element, visit);
        } catch (const Error& error) {
            failIn(fmt::format("[{}]", encode(key).toText()), error);
        }
    }
}

}  // namespace binding

template <class T, class Visit>
void forEachRowId(const T& value, const Visit& visit) {
    using namespace binding;
    if constexpr (IsRowId<T> || std::is_same_v<T, ItemTriple> || std::is_same_v<T, ItemKey>) {
        visit(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Value>) {
        return;
    } else if constexpr (isA<T, std::optional>) {
        if (value) forEachRowId(*value, visit);
    } else if constexpr (isA<T, std::variant>) {
        std::visit([&](const auto& held) { forEachRowId(held, visit); }, value);
    } else if constexpr (MapLike<T>) {
        visitMap(value, visit);
    } else if constexpr (SetLike<T> || ListLike<T> || FixedList<T>) {
        visitList(value, visit);
    } else if constexpr (requires(T & record) { record.fields([](const char*, auto&&...) {}); }) {
        if constexpr (requires { value.namesRows(); }) {
            if (!value.namesRows()) return;
        }
        const_cast<T&>(value).fields([&](const char* list, const auto&... members) {
            const Names& names = namesOf<T>(list);
            std::size_t index = 0;
            (visitField(names[index++], memberOf(members), visit), ...);
        });
    }
}
