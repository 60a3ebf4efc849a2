#pragma once

#include <array>

// Lists a struct's members once, for binding by position (the wire) and by name (tables, saved files).
// A member named after a keyword ends in "_" (`class_`). The helpers below may stand in the list.
#define FIELDS(...)                                 \
    template <class V>                              \
    void fields(V&& v) {                            \
        v(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

enum class FieldShape { Plain, Columns, Group, Inlined, Rest };

template <class T>
struct ShapedField {
    T& member;
    FieldShape shape;
    std::array<const char*, 12> keys{};
    int first = 1;
    int last = 100;
    bool skipsGaps = false;     // a missing number ends the list, unless this is set
    bool keepsNumbers = false;  // into a map by number, which skips the gaps

    // The numbers that `columns` tries.
    ShapedField from(int number) const { return with(&ShapedField::first, number); }
    ShapedField upTo(int number) const { return with(&ShapedField::last, number); }
    ShapedField skippingGaps() const { return with(&ShapedField::skipsGaps, true); }
    ShapedField keepingNumbers() const { return with(&ShapedField::keepsNumbers, true); }

private:
    template <class Setting>
    ShapedField with(Setting ShapedField::*setting, Setting value) const {
        ShapedField copy = *this;
        copy.*setting = value;
        return copy;
    }
};

// Tables only. Numbered columns as a list, ending where the first key is missing (or as a map by number): "#" stands
// for the number, and the keys fill an element's fields in order. `columns(rewards, "type_#", "id_#", "num_#")`,
// `columns(hours, "hour_#")`.
template <class T, class... Keys>
ShapedField<T> columns(T& list, Keys... keys) {
    return {list, FieldShape::Columns, {keys...}};
}

// Tables only. Several columns as one struct: `group(cost, "cost_type", "cost_id", "cost_num")`.
// With one key it is a member whose column has another name.
template <class T, class... Keys>
ShapedField<T> group(T& member, Keys... keys) {
    return {member, FieldShape::Group, {keys...}};
}

// A struct, or on the wire a std::array, whose fields stand among those of its owner.
template <class T>
ShapedField<T> inlined(T& member) {
    return {member, FieldShape::Inlined};
}

// On the wire all remaining positions; in a table the integer keys that stand among a record's named ones.
template <class T>
ShapedField<T> rest(T& member) {
    return {member, FieldShape::Rest};
}
