#pragma once

#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <type_traits>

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
    template <Zero other>
    constexpr RowId(RowId<Kind, other> id) : value(id.value) {}
    constexpr operator int() const { return value; }
    constexpr bool isNone() const { return zero == Zero::IsNone && value == 0; }
};

// Algorithms compare it with integers as the integer it is.
template <class Kind, Zero zero>
struct std::common_type<RowId<Kind, zero>, int> {
    using type = int;
};
template <class Kind, Zero zero>
struct std::common_type<int, RowId<Kind, zero>> {
    using type = int;
};
template <class Kind, Zero zero, template <class> class Qualified, template <class> class Other>
struct std::basic_common_reference<RowId<Kind, zero>, int, Qualified, Other> {
    using type = int;
};
template <class Kind, Zero zero, template <class> class Qualified, template <class> class Other>
struct std::basic_common_reference<int, RowId<Kind, zero>, Qualified, Other> {
    using type = int;
};

// With the integer's format specs, as "{:05}": they are checked as the integer's, and kept to format its value.
template <class Kind, Zero zero>
struct fmt::formatter<RowId<Kind, zero>> {
    template <class ParseContext>
    constexpr auto parse(ParseContext& context) {
        const auto end = fmt::formatter<int>().parse(context);
        specs_ = fmt::string_view(context.begin(), static_cast<std::size_t>(end - context.begin()));
        return end;
    }
    auto format(RowId<Kind, zero> id, format_context& context) const {
        std::string pattern = "{:";
        pattern.append(specs_.data(), specs_.size()).push_back('}');
        return fmt::vformat_to(context.out(), pattern, fmt::make_format_args(id.value));
    }

private:
    fmt::string_view specs_;
};
