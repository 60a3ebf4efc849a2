/*
 * Starts the developer's mode and runs tests by name from the devTests() table, for the start
 * itself or for the host.
 */
#include "features/dev/start_up.h"

#include <algorithm>

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "features/dev/catalogue_layer.h"
#include "routes/player.h"

namespace dev {

void script_error_hook(const std::exception& error) {
    const std::string rule(40, '-');
    format_log("%s", rule);
    format_log("SCRIPT ERROR: %s\n", error.what());
    format_log("%s", stackTraceOf(error));
    format_log("%s", rule);
}

void enter_scene() {
    check_language();
    routes::player::init_xml_data_for_native();
    test_time();
    const auto tests = devTests();
    // The result is used unchecked, so the table must keep an entry of this name.
    runTest(*std::ranges::find(tests, "test_rich_text", &DevTest::name));
    // Comes after the test, which replaces the scene that the button would stand on.
    addCatalogueButton();
    printLine("enter scene......1111");
}

bool runGlobalTest(std::string_view name) {
    const auto tests = devTests();
    const auto test = std::ranges::find(tests, name, &DevTest::name);
    if (test == tests.end() || !test->global) return false;
    runTest(*test);
    return true;
}

}  // namespace dev
