#pragma once

#include <cstdint>
#include <string>

class Value;

// A stopwatch that prints milliseconds.
class ZEKDebug {
public:
    ZEKDebug() { ResetTime(); }

    void ResetTime();
    void PrintAllTime();  // since the reset
    void PrintAddTime();  // since the last print

private:
    void printSince(const char* label, std::int64_t since);

    std::int64_t resetAt_ = 0, printedAt_ = 0;
};

namespace ZEKPrintTable {

// Indented text, with a line for each entry of the three outer levels.
std::string GetTableStr(const Value& table, int depth = 1);
void PrintTable(const Value& table);

}  // namespace ZEKPrintTable
