#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The dynamic tree of the codec, the table loader and the log. Everything above them sees structs.
class Value {
public:
    struct Entry;
    using Array = std::vector<Value>;
    using Map = std::vector<Entry>;  // in written order
    enum class Kind { Absent, Boolean, Integer, Real, Text, Array, Map };

    Value();
    Value(bool boolean);
    Value(std::int64_t integer);
    template <std::integral T>
    Value(T integer) : Value(static_cast<std::int64_t>(integer)) {}
    Value(double real);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(Array array);
    Value(Map map);

    // Out of line, so that including this header costs next to nothing.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const;
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isTable() const { return isArray() || isMap(); }

    // Tolerant readers: a number may come as a text or a truth value, a text as a number. Other kinds throw.
    bool toBoolean() const;
    std::int64_t toInteger() const;
    double toReal() const;
    std::string toText() const;

    // These throw on another kind.
    const std::string& text() const;
    const Array& array() const;
    Array& array();
    const Map& map() const;
    Map& map();

    // A map's value under a text key; absent when there is none.
    const Value& operator[](std::string_view key) const;

    bool operator==(const Value& other) const;
    [[noreturn]] void failAs(std::string_view expected) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Map> data_;
};

struct Value::Entry {
    Value key;
    Value value;
};
