#pragma once

#include <span>
#include <string_view>

namespace dev {

// One test of the developer's start-up: it puts one screen or widget alone into a scene of its own.
struct DevTest {
    std::string_view name;
    bool global;  // the host may run it by name; the others are reached from the catalogue
    void (*run)();
};

std::span<const DevTest> devTests();

void test_time();
void test_rich_text();

}  // namespace dev
