/*
 * Formats values as log lines and sends them to one outlet. logValues picks between a single line
 * and a dump; in a dump printTable and printEntry call each other for nested tables, and their
 * lines go through logDebugPrint. Everything ends in printLine, which escapes the text and hands
 * it to the sink. The debug switch and the sink are process-wide state.
 */
#include "base/log.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "base/number.h"
#include "base/state.h"
#include "base/utf8.h"

namespace {

struct LogSettings {
    static constexpr Scope scope = Scope::Process;
    bool debug = false;
    LogSink sink;
};

std::string textForm(const Value& value) {
    return value.isTable() ? fmt::format("table: {}", static_cast<const void*>(&value)) : value.toText();
}

// Keeps number keys and text keys apart: the number 12 prints as [12], the text 12 as ["12"]. Text
// that merely starts with a digit, such as 3d, is quoted too, while hp stays bare.
std::string keyForm(const Value& key) {
    if (key.isNumber()) return fmt::format("[{}]", key.toText());
    const std::string& text = key.text();
    const bool numeric = parseNumber(text) || std::isdigit(static_cast<unsigned char>(text[0]));
    return numeric ? fmt::format("[\"{}\"]", text) : text;
}

std::string quotedText(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"') result += '\\';
        // Line breaks are dropped, so a quoted text stays on its entry's line.
        if (c != '\n') result += c;
    }
    return result + '"';
}

void printEntry(const Value& key, const Value& value, int depth) {
    if (value.isAbsent() || !(key.isNumber() || key.isText())) return;
    const std::string indent(depth, '\t');
    const std::string start = indent + keyForm(key) + " = ";
    if (!value.isTable())
        return logDebugPrint({start + (value.isText() ? quotedText(value.text()) : value.toText()) + ","});
    // A nested table prints its opening brace, its entries one tab deeper, then a closing brace at
    // its own indent.
    logDebugPrint({start + "{"});
    printTable(value, depth + 1);
    logDebugPrint({indent + "},"});
}

// The C1 controls and the marks that reorder a line on a terminal.
bool isInvisibleControl(std::string_view character) {
    static constexpr std::string_view controls[] = {"\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c",
                                                    "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069"};
    const auto lead = static_cast<unsigned char>(character[0]);
    // The C1 controls U+0080 to U+009F are the bytes C2 80 to C2 9F, so a second byte of A0 or
    // more is an ordinary character.
    const bool isC1 = lead == 0xC2 && character.size() == 2 && static_cast<unsigned char>(character[1]) < 0xA0;
    return isC1 || std::ranges::find(controls, character) != std::end(controls);
}

}  // namespace

bool DEBUG_STATUS() { return state<LogSettings>().debug; }
void setDebugStatus(bool on) { state<LogSettings>().debug = on; }
void setLogSink(LogSink sink) { state<LogSettings>().sink = std::move(sink); }

void printLine(std::string_view line) {
    const std::string safe = loggableLine(line);
    const LogSink& sink = state<LogSettings>().sink;
    // An empty sink counts as false and selects standard error. The sink gets the line without a
    // line break at its end.
    sink ? sink(safe) : fmt::print(stderr, "{}\n", safe);
}

std::string loggableLine(std::string_view line) {
    std::string safe;
    safe.reserve(line.size());
    while (!line.empty()) {
        const auto lead = static_cast<unsigned char>(line[0]);
        // The first byte tells the length. A stray continuation byte is taken as the start of two
        // and then fails the UTF-8 check; the min below covers a character cut off by the end of
        // the text.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = line.substr(0, std::min(length, line.size()));
        if (lead == '\n') {
            safe += "\n\t";
        } else if ((lead < ' ' && lead != '\t') || lead == 0x7F || !isValidUtf8(character) ||
                   isInvisibleControl(character)) {
            // A valid but unwanted character is escaped whole: U+202E gives \xe2\x80\xae. Of a
            // broken sequence only the first byte is, and reading resumes at the next, so the
            // bytes FF 41 give \xff and then A.
            const std::string_view shown = isValidUtf8(character) ? character : character.substr(0, 1);
            for (const unsigned char byte : shown) safe += fmt::format("\\x{:02x}", byte);
            line.remove_prefix(shown.size());
            continue;
        } else {
            safe += character;
        }
        line.remove_prefix(character.size());
    }
    return safe;
}

void logDebugPrint(std::initializer_list<Value> values) {
    std::string line;
    for (const Value& value : values) {
        if (!value.isAbsent()) line += "|" + textForm(value);
    }
    printLine(line);
}

void printTable(const Value& record, int depth) {
    if (record.isMap()) {
        for (const auto& [key, value] : record.map()) printEntry(key, value, depth);
        return;
    }
    int position = 0;
    // Positions count from 1, and an absent element still uses up its number: with the second of
    // three absent, [1] and [3] are printed.
    for (const Value& value : record.array()) printEntry(++position, value, depth);
}

void logValues(std::initializer_list<Value> values) {
    // The size is tested first because an empty list has no first value to look at. A table in a
    // later place shows only as an address.
    values.size() > 0 && values.begin()->isTable() ? printTable(*values.begin()) : logDebugPrint(values);
}
