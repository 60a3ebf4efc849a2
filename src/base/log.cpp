#include "base/log.h"

#include <fmt/core.h>

#include <cctype>

#include "base/number.h"
#include "base/state.h"

namespace {

struct LogSettings {
    static constexpr Scope scope = Scope::Process;
    bool debug = false;
    LogSink sink;
};

std::string textForm(const Value& value) {
    return value.isTable() ? fmt::format("table: {}", static_cast<const void*>(&value)) : value.toText();
}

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
    logDebugPrint({start + "{"});
    printTable(value, depth + 1);
    logDebugPrint({indent + "},"});
}

}  // namespace

bool DEBUG_STATUS() { return state<LogSettings>().debug; }
void setDebugStatus(bool on) { state<LogSettings>().debug = on; }
void setLogSink(LogSink sink) { state<LogSettings>().sink = std::move(sink); }

void printLine(std::string_view line) {
    const LogSink& sink = state<LogSettings>().sink;
    sink ? sink(line) : fmt::print(stderr, "{}\n", line);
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
    for (const Value& value : record.array()) printEntry(++position, value, depth);
}

void logValues(std::initializer_list<Value> values) {
    values.size() > 0 && values.begin()->isTable() ? printTable(*values.begin()) : logDebugPrint(values);
}
