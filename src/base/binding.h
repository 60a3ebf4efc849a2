#pragma once

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/fields.h"
#include "base/row_id.h"
#include "base/value.h"

// Between Values and structs. Include it in source files only; a struct's header needs just "base/fields.h".
//
// A struct binds from an array by position and from a map by name. What is absent keeps its default. An integer-keyed
// map may arrive as an array (keys from 1) and a list as such a map. A variant takes its first alternative that fits.
// An integer takes no fraction, and no nil in its place of an array: what a short array or a missing name leaves out
// keeps its default, but a nil written in its place is an error.
// A struct may add `void afterDecode()`, or replace FIELDS by `void decode(const Value&)` and `Value encode() const`.

enum class Keyed { ByPosition, ByName };

template <class T>
void decodeInto(const Value& value, T& target);
template <class T>
Value encode(const T& source, Keyed keyed = Keyed::ByPosition);

namespace binding {

using Names = std::vector<std::string>;
Names splitNames(std::string_view list);

using Read = void (*)(const Value&, void*);
using ReadEntry = void (*)(const Value& key, const Value& value, void*);
using Write = Value (*)(const void*, Keyed);

struct FieldReader {
    void* target;
    Read read;
    FieldShape shape = FieldShape::Plain;
    const std::array<const char*, 12>* keys = nullptr;
    int first = 0;
    int last = 0;
    std::size_t width = 1;  // positions taken on the wire
    bool skipsGaps = false;
    bool keepsNumbers = false;
    bool isInteger = false;    // a nil in its place of an array is refused, not taken for its default
    bool isFixedList = false;  // inlined, it stands under its own name in a record, as it has no names to lend
};

struct FieldWriter {
    const void* source;
    Write write;
    FieldShape shape = FieldShape::Plain;
};

void readRecord(const Value& record, const Names& names, std::initializer_list<FieldReader> fields);
void readList(const Value& list, ReadEntry read, void* target);  // in the order of the keys
void readMap(const Value& map, ReadEntry read, void* target);
std::int64_t readInteger(const Value& value, std::int64_t lowest, std::int64_t highest);
Value writeRecord(Keyed keyed, const Names& names, std::initializer_list<FieldWriter> fields);
[[noreturn]] void failIn(std::string_view place, const Error& cause);

template <class T, template <class...> class Template>
inline constexpr bool isA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isA<Template<Args...>, Template> = true;

template <class T>
concept IsRowId = requires {
    typename T::RowKind;
};
template <class T>
concept MapLike = requires {
    typename T::mapped_type;
};
template <class T>
concept SetLike = requires {
    typename T::key_type;
};
template <class T>
concept ListLike = requires(T list) {
    list.emplace_back();
};
template <class T>
concept FixedList = requires(T list) {
    list.fill({});
};

template <class T>
void readErased(const Value& value, void* target) {
    decodeInto(value, *static_cast<T*>(target));
}

template <class T>
Value writeErased(const void* source, Keyed keyed) {
    return encode(*static_cast<const T*>(source), keyed);
}

template <class T>
constexpr bool isIntegerField = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

template <class T>
FieldReader reader(T& member) {
    FieldReader result{&member, readErased<T>};
    result.isInteger = isIntegerField<T>;
    return result;
}

template <class T>
FieldReader reader(ShapedField<T>& field) {
    FieldReader result{&field.member, readErased<T>, field.shape, &field.keys, field.first, field.last};
    result.skipsGaps = field.skipsGaps;
    result.keepsNumbers = field.keepsNumbers;
    result.isInteger = isIntegerField<T>;
    const auto count = [&](const char*, auto&&... members) { result.width = sizeof...(members); };
    if constexpr (requires { field.member.fields(count); }) {
        if (field.shape == FieldShape::Inlined) field.member.fields(count);
    } else if constexpr (FixedList<T>) {
        result.isFixedList = true;
        if (field.shape == FieldShape::Inlined) result.width = field.member.size();
    }
    return result;
}

template <class T>
FieldWriter writer(T& member) {
    return {&member, writeErased<T>};
}

template <class T>
FieldWriter writer(ShapedField<T>& field) {
    return {&field.member, writeErased<T>, field.shape};
}

template <class T>
const Names& namesOf(const char* list) {
    static const Names names = splitNames(list);
    return names;
}

template <class T>
void readElement(const Value& key, const Value& value, void* target) {
    T& container = *static_cast<T*>(target);
    if constexpr (MapLike<T>) {
        typename T::key_type typedKey{};
        decodeInto(key, typedKey);
        decodeInto(value, container[typedKey]);
    } else if constexpr (FixedList<T>) {
        const std::int64_t position = key.toInteger();
        if (position >= 1 && position <= std::ssize(container)) decodeInto(value, container[position - 1]);
    } else {
        typename T::value_type element{};
        decodeInto(value, element);
        container.insert(container.end(), std::move(element));
    }
}

template <class Variant, std::size_t index = 0>
void readVariant(const Value& value, Variant& target) {
    try {
        decodeInto(value, target.template emplace<index>());
    } catch (const Error&) {
        if constexpr (index + 1 < std::variant_size_v<Variant>) return readVariant<Variant, index + 1>(value, target);
        throw;
    }
}

}  // namespace binding

template <class T>
void decodeInto(const Value& value, T& target) {
    using namespace binding;
    if (value.isAbsent()) return;
    if constexpr (std::is_same_v<T, Value>) {
        target = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        target = value.toBoolean();
    } else if constexpr (std::is_enum_v<T>) {
        target = static_cast<T>(readInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto highest = sizeof(T) < 8 ? std::numeric_limits<T>::max() : INT64_MAX;
        target = static_cast<T>(readInteger(value, std::numeric_limits<T>::min(), highest));
    } else if constexpr (std::is_floating_point_v<T>) {
        target = static_cast<T>(value.toReal());
    } else if constexpr (std::is_same_v<T, std::string>) {
        target = value.toText();
    } else if constexpr (IsRowId<T>) {
        decodeInto(value, target.value);
    } else if constexpr (requires { target.decode(value); }) {
        target.decode(value);
    } else if constexpr (isA<T, std::optional>) {
        decodeInto(value, target.emplace());
    } else if constexpr (isA<T, std::variant>) {
        readVariant(value, target);
    } else if constexpr (MapLike<T>) {
        target.clear();
        readMap(value, readElement<T>, &target);
    } else if constexpr (SetLike<T> || ListLike<T> || FixedList<T>) {
        if constexpr (!FixedList<T>) target.clear();
        readList(value, readElement<T>, &target);
    } else {
        target.fields(
            [&](const char* names, auto&&... members) { readRecord(value, namesOf<T>(names), {reader(members)...}); });
        if constexpr (requires { target.afterDecode(); }) target.afterDecode();
    }
}

// `origin` names the command or file in an error.
template <class T>
T decode(const Value& value, std::string_view origin) {
    T target{};
    try {
        decodeInto(value, target);
    } catch (const Error& error) {
        binding::failIn(origin, error);
    }
    return target;
}

template <class T>
Value encode(const T& source, [[maybe_unused]] Keyed keyed) {
    using namespace binding;
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(source);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Value>) {
        return source;
    } else if constexpr (IsRowId<T>) {
        return source.value;
    } else if constexpr (requires { source.encode(); }) {
        return source.encode();
    } else if constexpr (isA<T, std::optional>) {
        return source ? encode(*source, keyed) : Value();
    } else if constexpr (isA<T, std::variant>) {
        return std::visit([keyed](const auto& held) { return encode(held, keyed); }, source);
    } else if constexpr (MapLike<T>) {
        Value::Map map;
        for (const auto& [key, element] : source) map.push_back({encode(key, keyed), encode(element, keyed)});
        return map;
    } else if constexpr (SetLike<T> || ListLike<T> || FixedList<T>) {
        Value::Array array;
        for (const typename T::value_type& element : source) array.push_back(encode(element, keyed));
        return array;
    } else {
        Value record;
        const_cast<T&>(source).fields([&](const char* names, auto&&... members) {
            record = writeRecord(keyed, namesOf<T>(names), {writer(members)...});
        });
        return record;
    }
}
