#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <typeinfo>

[[noreturn]] void failOnMissingRecord(const std::type_info& pointerType, std::optional<std::int64_t> key);
[[noreturn]] void failOnMissingRecord(const char* kind, std::optional<std::int64_t> key);

// A missing id of a table row is named by the kind of row ("pet"), anything else by its type.
template <class T>
[[noreturn]] void failOnMissing(std::optional<std::int64_t> key) {
    using Record = std::remove_cv_t<T>;
    if constexpr (requires { Record::RowKind::name; }) {
        failOnMissingRecord(Record::RowKind::name, key);
    } else {
        failOnMissingRecord(typeid(T*), key);
    }
}

// The result of a lookup that may miss: test it like a pointer; reading an empty one throws.
template <class T>
class Found {
public:
    Found() = default;
    Found(std::nullptr_t) {}
    Found(T* record, std::optional<std::int64_t> key = {}) : record_(record), key_(key) {}
    template <class U>
    Found(Found<U> other) requires std::convertible_to<U*, T*> : record_(other.orNull()) {}

    explicit operator bool() const { return record_ != nullptr; }
    T* orNull() const { return record_; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!record_) failOnMissing<T>(key_);
        return *record_;
    }

private:
    T* record_ = nullptr;
    std::optional<std::int64_t> key_;  // for the error message
};

// A stored table record.
template <class T>
using Record = Found<const T>;

template <class Map, class Key>
auto lookup(Map& map, const Key& key) {
    const auto entry = map.find(key);
    auto* record = entry == map.end() ? nullptr : &entry->second;
    using Result = Found<std::remove_pointer_t<decltype(record)>>;
    if constexpr (std::is_convertible_v<const Key&, std::int64_t>) return Result(record, key);
    return Result(record);
}

// The row of a list at a position that counts from 1, as tables and the server do.
template <class List>
auto atPosition(List& list, std::int64_t position) {
    auto* row = position >= 1 && position <= std::ssize(list) ? &list[position - 1] : nullptr;
    return Found<std::remove_pointer_t<decltype(row)>>(row, position);
}

template <class List, class Test>
auto findFirst(List& list, Test matches) {
    using Result = Found<std::remove_reference_t<decltype(*std::begin(list))>>;
    for (auto& row : list) {
        if (matches(row)) return Result(&row);
    }
    return Result();
}
