#pragma once

#include <exception>
#include <string_view>

namespace dev {

// The developer's error hook: the error and its stack trace between two rules. It writes no log and sends no report.
void script_error_hook(const std::exception& error);

// What the host calls once the developer's start has run: the texts, the item sources, and the first two tests.
void enter_scene();

// A test that the host names; false when no test that the host may run has that name.
bool runGlobalTest(std::string_view name);

}  // namespace dev
