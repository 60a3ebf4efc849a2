/*
 * Moves data between Values and the fields of a struct, given as type-erased readers and writers
 * beside a list of their names. Reading picks between positions and names by the form of the
 * incoming record, and gathers numbered columns, groups and leftover entries into one Value before
 * a field's reader sees it. Writing takes the form that the caller asks for. Names and fields are
 * walked in step, so both must have the same order. Errors gain a place at each level on their way
 * out.
 */
#include "base/binding.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"

namespace binding {
namespace {

// The number 7 and the text "7" both give 7; a text that is no integer, or a key of another kind,
// gives nothing.
std::optional<std::int64_t> integerKey(const Value& key) {
    if (key.isText()) return parseInteger(key.text());
    return key.isNumber() ? std::optional(key.toInteger()) : std::nullopt;
}

void readEntry(ReadEntry read, const Value& key, const Value& value, void* target) {
    try {
        read(key, value, target);
    } catch (const Error& error) {
        // A key that is a table or absent has no text to show, so "?" stands for it.
        failIn(fmt::format("[{}]", key.isTable() || key.isAbsent() ? "?" : key.toText()), error);
    }
}

void readField(const FieldReader& field, const std::string& name, const Value& value) {
    try {
        field.read(value, field.target);
    } catch (const Error& error) {
        // A field read from columns is reported by its first column as the record spells it, '#'
        // included, since the member's own name need not occur in the data.
        failIn(field.keys && field.keys->front() ? field.keys->front() : name, error);
    }
}

// "item#" with 3 gives "item3". Only the first '#' is replaced, and a key without one is the same
// for every number.
std::string columnKey(std::string key, int number) {
    const auto mark = key.find('#');
    return mark == std::string::npos ? key : key.replace(mark, 1, std::to_string(number));
}

// The cells of one numbered (or plain) column group; absent when its first column is.
// A column left out is a gap, not a nil: the cells are then a map of their positions.
Value cellsOf(const Value& record, const FieldReader& field, int number) {
    const auto& keys = *field.keys;
    const Value& leading = record[columnKey(keys[0], number)];
    // With a single column the cell itself is the value, not a list of one.
    if (leading.isAbsent() || !keys[1]) return leading;
    Value::Array cells{leading};
    for (std::size_t i = 1; i < keys.size() && keys[i]; ++i) cells.push_back(record[columnKey(keys[i], number)]);
    if (std::ranges::none_of(cells, &Value::isAbsent)) return cells;
    // Cells a, absent, c become {1: a, 3: c}, which `readRecord` later takes for a sparse array,
    // so that the gap keeps its default instead of failing as a nil.
    Value::Map positions;
    for (std::int64_t position = 1; const Value& cell : cells) {
        if (!cell.isAbsent()) positions.push_back({position, cell});
        ++position;
    }
    return positions;
}

// Take numbers 1 to 4 with 2 missing. `keepsNumbers` gives a map with the keys 1, 3 and 4;
// `skipsGaps` gives a list of three rows, closed up; with neither, the list ends at the gap and
// holds row 1 alone.
Value numberedColumns(const Value& record, const FieldReader& field) {
    if (field.keepsNumbers) {
        Value::Map numbered;
        for (int number = field.first; number <= field.last; ++number) {
            Value cells = cellsOf(record, field, number);
            if (!cells.isAbsent()) numbered.push_back({number, std::move(cells)});
        }
        return numbered;
    }
    Value::Array rows;
    for (int number = field.first; number <= field.last; ++number) {
        Value cells = cellsOf(record, field, number);
        if (cells.isAbsent() && field.skipsGaps) continue;
        if (cells.isAbsent()) break;
        rows.push_back(std::move(cells));
    }
    return rows;
}

Value numberedEntries(const Value& record) {
    Value::Map entries;
    // Entries keep their keys as they came, so a text key such as "12" is converted later, by the
    // reader of the field's key type.
    std::ranges::copy_if(record.map(), std::back_inserter(entries),
                         [](const Value::Entry& entry) { return integerKey(entry.key).has_value(); });
    return entries;
}

// An inlined list has no names to lend to its owner, so it stands under its own, and where that name is missing it
// keeps its default. An inlined record lends its names to its owner's.
void readInlined(const Value& record, const std::string& name, const FieldReader& field) {
    const Value& list = record[name];
    if (field.isFixedList) {
        if (!list.isAbsent()) readField(field, name, list);
    } else {
        // An array under the member's name is read as the member. Otherwise the member reads the
        // owner's whole record, and its errors get no extra place, because its fields stand
        // directly in the owner.
        list.isArray() ? readField(field, name, list) : field.read(record, field.target);
    }
}

void readByName(const Value& record, const std::string* name, std::initializer_list<FieldReader> fields) {
    for (const FieldReader& field : fields) {
        switch (field.shape) {
            case FieldShape::Plain: readField(field, *name, record[*name]); break;
            case FieldShape::Columns: readField(field, *name, numberedColumns(record, field)); break;
            // A group has no range of numbers; the 0 shows only in a key that contains '#'.
            case FieldShape::Group: readField(field, *name, cellsOf(record, field, 0)); break;
            case FieldShape::Inlined: readInlined(record, *name, field); break;
            case FieldShape::Rest: readField(field, *name, numberedEntries(record)); break;
        }
        ++name;
    }
}

// `withGaps` for the array of a sparse one, whose gaps are left out rather than written as nil.
void readByPosition(const Value::Array& cells, const std::string* name, std::initializer_list<FieldReader> fields,
                    bool withGaps = false) {
    // With five cells and fields of width 1, inlined width 2 and rest, the fields take cell 1,
    // cells 2 to 3 and cells 4 to 5. `width` must therefore match what an inlined member takes, or
    // the fields after it read the wrong cells.
    auto next = cells.begin();
    for (const FieldReader& field : fields) {
        const auto left = static_cast<std::size_t>(cells.end() - next);
        // A short array is no error: the fields that are left keep their defaults.
        if (left == 0) return;
        const auto end = next + (field.shape == FieldShape::Rest ? left : std::min(field.width, left));
        if (field.shape == FieldShape::Rest || field.shape == FieldShape::Inlined) {
            readField(field, *name, Value::Array(next, end));
        } else if (next->isAbsent() && field.isInteger && !withGaps) {
            failIn(*name, Error("expected a number, found nil"));
        } else {
            readField(field, *name, *next);
        }
        next = end;
        ++name;
    }
}

// An array with absent elements travels as a map of its positions.
bool isSparseArray(const Value::Map& map) {
    // One key that is not a number makes it a record read by name. An empty map counts as such
    // too, as it holds no positions.
    return !map.empty() && std::ranges::all_of(map, [](const Value::Entry& entry) { return entry.key.isNumber(); });
}

Value::Array denseArray(const Value::Map& map) {
    // Bounds the array, since one huge key would otherwise make `resize` allocate up to it.
    // Positions outside 1 to 256 are dropped without an error.
    constexpr std::int64_t MOST_FIELDS = 256;
    Value::Array cells;
    for (const auto& [key, value] : map) {
        const std::int64_t position = key.toInteger();
        if (position < 1 || position > MOST_FIELDS) continue;
        // Keys may come in any order, so the array grows only when a position lies past its end:
        // {3: c, 1: a} gives a, a gap, c.
        if (std::ssize(cells) < position) cells.resize(position);
        cells[position - 1] = value;
    }
    return cells;
}

// 1.5, or "1.5": a whole number written as a real or a text, as tables do, is no fraction.
bool isFraction(const Value& value) {
    if (value.kind() == Value::Kind::Real) return value.toReal() != std::floor(value.toReal());
    // A text that is no number at all is not called a fraction either; `readInteger` then leaves
    // it to `toInteger`.
    if (!value.isText() || parseInteger(value.text())) return false;
    const auto real = parseNumber(value.text());
    return real && *real != std::floor(*real);
}

// "rest(rows)" gives "rows", and "class_" gives "class".
std::string memberName(std::string_view item) {
    if (const auto open = item.find('('); open != std::string_view::npos) item.remove_prefix(open + 1);
    item.remove_prefix(std::min(item.find_first_not_of(' '), item.size()));
    item = item.substr(0, item.find_first_of(",) "));
    if (item.ends_with('_')) item.remove_suffix(1);
    return std::string(item);
}

template <class List>
void append(List& list, List more) {
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Splits at commas outside parentheses, so the arguments of a wrapped member stay with it: "id,
// rest(rows, 2), class_" gives "id", "rows" and "class". Each member thus has exactly one name, as
// the walk in step needs.
Names splitNames(std::string_view list) {
    Names names;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        depth += (list[i] == '(') - (list[i] == ')');
        if (list[i] != ',' || depth > 0) continue;
        names.push_back(memberName(list.substr(start, i - start)));
        start = i + 1;
    }
    names.push_back(memberName(list.substr(start)));
    return names;
}

void readRecord(const Value& record, const Names& names, std::initializer_list<FieldReader> fields) {
    if (!record.isTable()) record.failAs("a record");
    if (record.isArray()) return readByPosition(record.array(), names.data(), fields);
    // Tested before reading by name, because a map of positions has no names to find and would
    // leave the fields at their defaults.
    if (isSparseArray(record.map())) return readByPosition(denseArray(record.map()), names.data(), fields, true);
    readByName(record, names.data(), fields);
}

void readMap(const Value& map, ReadEntry read, void* target) {
    if (!map.isTable()) map.failAs("a list or a map");
    if (map.isMap()) {
        for (const auto& [key, value] : map.map()) readEntry(read, key, value, target);
        return;
    }
    std::int64_t position = 0;
    // Positions count from 1, so an array reads like a map with the keys 1, 2, 3.
    for (const Value& element : map.array()) readEntry(read, ++position, element, target);
}

void readList(const Value& list, ReadEntry read, void* target) {
    if (!list.isMap()) return readMap(list, read, target);
    std::vector<const Value::Entry*> entries;
    for (const Value::Entry& entry : list.map()) entries.push_back(&entry);
    // Elements are appended in the order they are read, so a list that came as a map is sorted by
    // key first: {3: c, 1: a} gives a, c. A fixed list places by key instead and keeps the gap.
    // Pointers are sorted to spare copying the entries.
    std::ranges::stable_sort(entries, {}, [](const Value::Entry* entry) { return entry->key.toInteger(); });
    for (const Value::Entry* entry : entries) readEntry(read, entry->key, entry->value, target);
}

std::int64_t readInteger(const Value& value, std::int64_t lowest, std::int64_t highest) {
    if (isFraction(value)) value.failAs("a whole number");
    const std::int64_t integer = value.toInteger();
    // The caller casts the result to its own type, so the range must be checked here: 300 for an
    // unsigned 8-bit field is refused rather than wrapped to 44.
    if (integer < lowest || integer > highest) value.failAs(fmt::format("a number from {} to {}", lowest, highest));
    return integer;
}

// The reverse of `readRecord`. By position, an inlined or rest field spreads its cells among the
// owner's, while another field takes one cell. By name, spread maps merge into the owner's entries
// and absent values are left out.
Value writeRecord(Keyed keyed, const Names& names, std::initializer_list<FieldWriter> fields) {
    Value::Array cells;
    Value::Map entries;
    const std::string* name = names.data();
    for (const FieldWriter& field : fields) {
        Value value = field.write(field.source, keyed);
        const bool spread = field.shape == FieldShape::Inlined || field.shape == FieldShape::Rest;
        if (keyed == Keyed::ByPosition) {
            spread ? append(cells, std::move(value.array())) : cells.push_back(std::move(value));
        } else if (spread && value.isMap()) {
            append(entries, std::move(value.map()));
        } else if (field.shape == FieldShape::Rest) {
            // A rest list has no names of its own, so its elements get the keys 1, 2, 3, which
            // `numberedEntries` finds again when reading.
            for (int position = 0; Value & element : value.array()) entries.push_back({++position, std::move(element)});
        } else if (!value.isAbsent()) {
            entries.push_back({*name, std::move(value)});
        }
        ++name;
    }
    // By position, absent cells are dropped at the end alone: 1, absent, 3, absent becomes 1,
    // absent, 3, since removing an inner one would shift the cells behind it.
    if (keyed == Keyed::ByName) return entries;
    while (!cells.empty() && cells.back().isAbsent()) cells.pop_back();
    return cells;
}

// Each level puts its place in front of the cause, so nested failures build a path such as "rows:
// [2]: id: expected a number, found nil".
void failIn(std::string_view place, const Error& cause) { fail("{}: {}", place, cause.what()); }

}  // namespace binding
