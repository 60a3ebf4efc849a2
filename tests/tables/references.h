#pragma once

#include <string>
#include <string_view>

#include "base/binding.h"
#include "base/item_triple.h"

struct RobotLineupRow;

// Whether the sample tables describe the item; the amount is not looked at.
bool itemExists(const ItemTriple& item);

// Checks what one table names in another. Each miss fails the running test.
namespace references {

void item(std::string_view where, const ItemTriple& item);
void hero(std::string_view where, int cardId);
void robot(const RobotLineupRow& robot);
void stage(std::string_view where, int levelId);
void showBag(std::string_view where, std::string_view name);
void dropBag(std::string_view where, std::string_view name);
void payPack(std::string_view where, int depositIndex);

// Checks every ItemTriple of a type other than 0, and every row with an `item()`, anywhere inside `value`.
template <class T>
void allItems(const std::string& where, const T& value) {
    using namespace binding;
    if constexpr (std::is_same_v<T, ItemTriple>) {
        if (value.type != 0) item(where, value);
    } else if constexpr (requires { ItemTriple(value.item()); }) {
        allItems(where, value.item());
    } else if constexpr (isA<T, ShapedField>) {
        allItems(where, value.member);
    } else if constexpr (isA<T, std::optional>) {
        if (value) allItems(where, *value);
    } else if constexpr (isA<T, std::variant>) {
        std::visit([&](const auto& held) { allItems(where, held); }, value);
    } else if constexpr (MapLike<T>) {
        for (const auto& [key, row] : value) allItems(where + "." + encode(key).toText(), row);
    } else if constexpr (ListLike<T> || FixedList<T>) {
        for (const auto& row : value) allItems(where, row);
    } else if constexpr (requires(T record) { record.fields([](auto&&...) {}); }) {
        const_cast<T&>(value).fields([&](const char* list, auto&&... members) {
            [[maybe_unused]] const std::string* name = namesOf<T>(list).data();
            (allItems(where + "." + *name++, members), ...);
        });
    }
}

}  // namespace references
