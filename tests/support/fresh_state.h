#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "base/item_triple.h"
#include "base/value.h"
#include "tables/loader.h"

// Noon of Wednesday 2027-03-10 in the server's time zone.
inline constexpr std::int64_t TEST_START_TIME = 1804651200;

// Starts from no state at all, with a clock that stands still and a log that is kept instead of printed.
class FreshState : public testing::Test {
protected:
    FreshState();
    ~FreshState() override;

    double now = TEST_START_TIME;
    std::vector<std::string> logLines;
};

// The sample tables are read once for all tests.
void installSampleTables();

class WithTables : public FreshState {
protected:
    WithTables() { installSampleTables(); }
};

// Installs a copy of an area for this test to change: `editTables<FriendTables>().friend_xml = ...`.
template <class Area>
Area& editTables() {
    const auto copy = std::make_shared<Area>(tables::area<Area>());
    tables::install({{typeid(Area), copy}});
    return *copy;
}

Value json(std::string_view text);

// The message of the error that `action` throws; empty when it throws none.
std::string errorOf(const std::function<void()>& action);

void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const ItemTriple& item, std::ostream* out);
