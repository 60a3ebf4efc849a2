#include "base/files.h"
#include "support/fresh_state.h"
#include "tables/friends.h"

namespace {

using TableLoader = WithTables;

TEST_F(TableLoader, ADroppedInTableWinsAndABadOneChangesNothing) {
    const TemporaryFolder folder;
    const auto file = folder.path() / "xml/friend_xml.json";
    addSearchPath(folder.path());
    const IntimacyGrade& held = get_friend_grade_data().at(1);

    writeFileAtomically(file, R"({"friend": {"intimate": [{"intimacy": "5 "}]}})");
    xmlConfig();
    EXPECT_EQ(get_friend_grade_data().at(0).intimacy, 5);
    EXPECT_EQ(held.intimacy, 100);

    writeFileAtomically(file, R"({"friend": {"intimate": [{"intimacy": []}]}})");
    EXPECT_EQ(errorOf(xmlConfig),
              "xml/friend_xml.json: friend: intimate: [1]: intimacy: expected a number, found an array");
    writeFileAtomically(file, R"({"friend": )");
    EXPECT_THAT(errorOf(xmlConfig), testing::StartsWith("xml/friend_xml.json: not valid JSON"));
    EXPECT_EQ(get_friend_grade_data().at(0).intimacy, 5);
}

}  // namespace
