/*
 * Gives a test blank state, a clock and log of its own, and helpers for tables, JSON and error
 * messages.
 */
#include "support/fresh_state.h"

#include "base/clock.h"
#include "base/json.h"
#include "base/log.h"
#include "base/state.h"

FreshState::FreshState() {
    destroyAllState();
    // Reads `now` at each call, so a test moves time by assigning it.
    setDeviceClock([this] { return now; });
    setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
}

FreshState::~FreshState() { destroyAllState(); }

void installSampleTables() {
    static const tables::TableSet samples = tables::readAll();
    // Installed again at each call, which replaces areas that an earlier test edited.
    tables::install(samples);
}

Value json(std::string_view text) { return parseJson(text, "the test's JSON"); }

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

void PrintTo(const Value& value, std::ostream* out) { *out << toJson(value); }

void PrintTo(const ItemTriple& item, std::ostream* out) {
    *out << "{" << item.type << ", " << item.id << ", " << item.amount << "}";
}
