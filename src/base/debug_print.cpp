/*
 * Prints elapsed milliseconds and renders a `Value` tree as indented text. `GetTableStr` and
 * `valueText` call each other, one level deeper for each nested table, so that a table becomes a
 * single string before it is printed.
 */
#include "base/debug_print.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/number.h"

namespace {

// Multiplied before it is floored, so that fractions of a second survive: 12.5 gives 12500.
std::int64_t getNowTimeInMS() { return floorToInteger(preciseDeviceTime() * 1000); }

std::string NewLine(int level) { return "\n" + std::string(4 * level, ' '); }

std::string valueText(const Value& value, int depth) {
    if (value.isTable()) return ZEKPrintTable::GetTableStr(value, depth + 1);
    if (value.isText()) return '"' + value.text() + '"';
    if (value.isNumber()) return value.toText();
    return value.isAbsent() ? "nil" : value.toBoolean() ? "true" : "false";
}

}  // namespace

void ZEKDebug::ResetTime() { resetAt_ = printedAt_ = getNowTimeInMS(); }
void ZEKDebug::PrintAllTime() { printSince("debug alltime : ", resetAt_); }
void ZEKDebug::PrintAddTime() { printSince("debug addtime : ", printedAt_); }

void ZEKDebug::printSince(const char* label, std::int64_t since) {
    // Both kinds of print move this stamp, so `PrintAllTime` also restarts the span that
    // `PrintAddTime` tells next. `since` is a copy, which the update leaves alone.
    printedAt_ = getNowTimeInMS();
    printLine(label + std::to_string(printedAt_ - since));
}

std::string ZEKPrintTable::GetTableStr(const Value& table, int depth) {
    constexpr int deepestWithLines = 3;
    // From depth 4 on this is empty, and nested entries follow one another on the same line.
    const std::string outer = depth <= deepestWithLines ? NewLine(depth - 1) : "";
    std::string text = outer + "{";
    const auto CreateKeyVal = [&](const Value& key, const Value& value) {
        if (depth <= deepestWithLines) text += NewLine(depth);
        text += (key.isText() ? key.text() + " = " : "") + valueText(value, depth) + ",";
    };
    if (table.isArray()) {
        for (const Value& element : table.array()) CreateKeyVal({}, element);
    } else {
        for (const Value::Entry& entry : table.map()) CreateKeyVal(entry.key, entry.value);
    }
    return text + outer + "}";
}

void ZEKPrintTable::PrintTable(const Value& table) {
    if (table.isAbsent()) return printLine("--------- PrintTable Error table nil ---------");
    printLine("++++++++++++++++++++++++++++++++++++++++++ PrintTable :");
    printLine(GetTableStr(table));
}
