#pragma once

#include <fmt/core.h>

// Whether an id of 0 names a row, or stands for none.
enum class Zero { IsAnId, IsNone };

// An id that names a row of a data table. It binds, converts and prints as the plain integer, so the wire and the
// code see no difference; a reply's ids are looked up in their tables before the reply changes anything. `Kind`
// names the table (`Kind::name`, for errors).
template <class Kind, Zero zero = Zero::IsAnId>
struct RowId {
    using RowKind = Kind;
    int value = 0;

    constexpr RowId() = default;
    constexpr RowId(int id) : value(id) {}
    constexpr operator int() const { return value; }
    constexpr bool isNone() const { return zero == Zero::IsNone && value == 0; }
};

template <class Kind, Zero zero>
struct fmt::formatter<RowId<Kind, zero>> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(RowId<Kind, zero> id, format_context& context) const {
        return fmt::format_to(context.out(), "{}", id.value);
    }
};
