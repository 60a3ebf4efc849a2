#pragma once

#include <functional>
#include <initializer_list>

#include "base/value.h"

bool DEBUG_STATUS();
void setDebugStatus(bool on);

// Where log lines go; the standard error stream unless replaced.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);
// Every line is made safe to log: a line break indents what follows, and other controls, marks that reorder the line
// and bytes that are not UTF-8 are written as "\xNN", so that no text can forge or hide a line.
void printLine(std::string_view line);
std::string loggableLine(std::string_view line);

// One line of "|" and each value that is not absent.
void logDebugPrint(std::initializer_list<Value> values);
// One line an entry, indented by tabs.
void printTable(const Value& record, int depth = 1);
// The dump of the first value when it is a record, else one line.
void logValues(std::initializer_list<Value> values);

template <class... Args>
void vip_log(const Args&... values) {
    logValues({Value(values)...});
}

template <class... Args>
void debug_log(const Args&... values) {
    if (DEBUG_STATUS()) vip_log(values...);
}
