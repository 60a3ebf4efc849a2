/*
 * Runs the developer catalogue's file updater against a local web server and a temporary save
 * folder. A test publishes a version file, a digest list and the listed files, then drives either
 * the updater's view in the game or a controller of its own, whose notices it collects. An update
 * has two stages: a check compares versions and lists and stops at the size notice, and a download
 * fetches what differs. The results are read from the notices, the update folder, the device store
 * and the reports posted to the server.
 */
#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "desktop/options.h"
#include "features/dev/server_list.h"
#include "features/dev/updater/asset_controller.h"
#include "host/device_store.h"
#include "host/version_file.h"
#include "support/game_test.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;
using enum AssetEvent;
using testing::ElementsAre;
using testing::HasSubstr;

// A digest given here goes into the list in place of the content's own, which is how a test serves
// a file that fails its check.
struct ServedFile {
    std::string name, content;
    std::optional<std::string> listedDigest = {};  // the file's own by default
};

// The size is written as a quoted string, as the list format has it, and doubled braces are fmt's
// escape for single ones. The name goes in unescaped, so a backslash must arrive already doubled
// for JSON.
std::string listRow(const std::string& name, const std::string& content, const std::string& digest) {
    return fmt::format(R"({{"md5": "{}", "name": "{}", "size": "{}"}})", digest, name, content.size());
}

std::string versionFile(const std::string& package, const std::string& update) {
    return fmt::format(R"(<?xml version="1.0"?><info package_ver="{}" update_ver="{}"/>)", package, update);
}

// Built before the game, which is launched with their addresses.
struct Surroundings {
    HttpServer web;
    TemporaryFolder save, served;
};

// Bases are built in the order written: Surroundings must come first, because options() reads the
// server's address and the save path before GameTest is constructed. They also outlive the game on
// the way down.
class OldUpdater : public Surroundings, public GameTest {
protected:
    OldUpdater() : GameTest(options(*this)) {}

    static LaunchOptions options(Surroundings& around) {
        LaunchOptions options = developerOptions();
        options.save = around.save.path();
        options.resUrl = around.web.url();
        options.reportUrl = around.web.url() + "/report";
        return options;
    }

    // Writes the resource server's folder, and serves it as it then is.
    void publish(const std::string& update, const std::vector<ServedFile>& files, std::string package = "1") {
        // Publishing again overwrites files of the same name and leaves the others in the folder.
        // Rows keep the order of the files given.
        std::vector<std::string> rows;
        for (const auto& [name, content, digest] : files) {
            writeFileAtomically(served.path() / "file" / name, content);
            rows.push_back(listRow(name, content, digest.value_or(md5Hex(content))));
        }
        std::string list;
        for (const std::string& row : rows) list += (list.empty() ? "" : ", ") + row;
        writeFileAtomically(served.path() / "file/res/info/md5.json", "[" + list + "]");
        writeFileAtomically(served.path() / "file" / VERSION_FILE, versionFile(package, update));
        serveFolder();
    }

    void serveFolder() {
        for (const auto& entry : fs::recursive_directory_iterator(served.path())) {
            if (entry.is_regular_file())
                web.serve("/" + entry.path().lexically_relative(served.path()).string(), readFile(entry));
        }
    }

    // Sleeps in real time, since the web server answers outside the game's frames, and draws a
    // frame after each sleep so that the game can take the answers in. After 10,000 tries, at
    // least ten seconds, the assertion fails; it returns from here alone, so the caller still goes
    // on. The condition is evaluated once more at the end and must therefore stay true once met.
    void waitUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 10'000 && !condition(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.frame();
        }
        ASSERT_TRUE(condition());
    }

    // A controller of the test's own, whose notices the test reads.
    std::vector<AssetNotice> notices;
    // Declared after the notices it writes to, so it is destroyed before them.
    std::unique_ptr<AssetController> controller =
        std::make_unique<AssetController>([this](const AssetNotice& notice) { notices.push_back(notice); });

    // Names the codes that are followed by others; a code not listed here counts as an end.
    // Assets_Total_Size is an end too, as the updater then waits for the download to be started.
    static bool endsACheck(AssetEvent code) {
        return code != Assets_Start && code != Assets_Gen_Diff && code != Assets_Down_Precent &&
               code != Assets_Down_Finish;
    }

    // The notices are cleared before the start, or the last code of the previous run would end the
    // wait at once.
    std::vector<AssetEvent> run(const std::function<void()>& start) {
        notices.clear();
        start();
        waitUntil([this] { return !notices.empty() && endsACheck(notices.back().code); });
        std::vector<AssetEvent> codes;
        for (const AssetNotice& notice : notices) codes.push_back(notice.code);
        return codes;
    }
    std::vector<AssetEvent> check() {
        return run([this] { controller->Start(); });
    }
    // Works from the differences that a check found, so check() has to run first.
    std::vector<AssetEvent> download() {
        return run([this] { controller->StartAssets(); });
    }

    fs::path writable(const std::string& name) const { return save.path() / "update" / name; }
    std::string listedServers() const { return serverList().m_servers_tbl.front().name; }
};

const std::string NEW_SERVERS = R"([{"id": 1, "name": "Đào Viên Mới", "port": 80, "ip": "127.0.0.1", "level": 1}])";

TEST_F(OldUpdater, FetchesTheChangedFilesAfterTheSizeNoticeAndASecondCheckNeedsNothing) {
    const std::string unchanged = readResource("ui_main/Login/ComponentServerItem.xml");
    publish("2", {{"res/dev/servers.json", NEW_SERVERS},
                  {"res/ui_main/Login/ComponentServerItem.xml", unchanged},
                  {"res/dev/extra.json", "[]"}});
    game.tap("btn_catalogue");
    game.scrollTo("btn_open[17]");
    game.tap("btn_open[17]");
    waitUntil([this] { return game.canTap("btn_ok"); });
    EXPECT_TRUE(game.shows("0.01 MB"));
    game.look("dev/old_update_size");

    // Holding one of the two changed files back keeps the download half done, so the bar and its
    // 1/2 can be read. The third published file equals the client's own and is not counted.
    web.stallOnly("/file/res/dev/servers.json");
    web.stalled = true;
    game.tap("btn_ok");
    waitUntil([this] { return game.find<LoadingBar>()->getPercent() > 0; });
    EXPECT_THAT(game.textOf("bartext"), testing::EndsWith("1/2"));
    game.look("dev/old_update_progress");
    web.stalled = false;
    waitUntil([this] { return game.shows(textByKey("asset_tip_6")); });
    game.look("dev/old_update_done");

    EXPECT_EQ(readFile(writable("res/dev/servers.json")), NEW_SERVERS);
    EXPECT_EQ(readFile(writable("res/dev/extra.json")), "[]");
    EXPECT_FALSE(fs::exists(writable("res/ui_main/Login/ComponentServerItem.xml")));
    EXPECT_EQ(readFile(writable("res/info/md5.json")), readFile(served.path() / "file/res/info/md5.json"));
    EXPECT_EQ(readLocalVersion().update_ver, "2");
    EXPECT_EQ(deviceStore().getInteger("update_version"), 2);
    EXPECT_EQ(listedServers(), "Đào Viên Mới");

    // This controller is not the view's, so it finds nothing to do from what the first update
    // stored.
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Noneed));
}

TEST_F(OldUpdater, AnnouncesAtLeastAThousandBytesButCountsThePercentOfTheRealTotal) {
    publish("2", {{"res/a.json", std::string(100, 'a')}, {"res/b.json", std::string(200, 'b')}});
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Gen_Diff, Assets_Total_Size));
    // The client's two files are named only in its own list: counted, never fetched.
    EXPECT_EQ(notices.back().value, 1000);
    EXPECT_THAT(download(), ElementsAre(Assets_Down_Precent, Assets_Down_Precent, Assets_Down_Finish, Assets_Finish));
    // The real total is 300 + 616 = 916 bytes, announced as 1000. The percents divide by 916:
    // 10000 / 916 gives 10 and 30000 / 916 gives 32, so the last percent stays below 100 although
    // both files have come.
    const std::int64_t clientOnly = 285 + 331, total = 300 + clientOnly;
    EXPECT_EQ(notices[0].value, 100 * 100 / total);
    EXPECT_EQ(notices[1].value, 300 * 100 / total);
    EXPECT_FALSE(fs::exists(writable("res/dev/servers.json")));
}

TEST_F(OldUpdater, ListedSizesOfNothingStillGiveAPercent) {
    deviceStore().setString("cache_package_version", "1");
    publish("2", {{"res/empty.json", ""}});
    // An empty local list takes the client's own files out of the count, so the total is 0 and the
    // percent must be 100 without a division by it.
    writeFileAtomically(writable("res/info/md5.json"), "[]");
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Gen_Diff, Assets_Total_Size));
    EXPECT_EQ(notices.back().value, 1000);
    EXPECT_THAT(download(), ElementsAre(Assets_Down_Precent, Assets_Down_Finish, Assets_Finish));
    EXPECT_EQ(notices.front().value, 100);
}

// As numbers the two versions would be equal and the check would end with nothing needed. The
// device store keeps the integer, which drops the leading zero.
TEST_F(OldUpdater, VersionsAreTextsSo012IsNot12) {
    writeFileAtomically(writable(VERSION_FILE), versionFile("1", "12"));
    publish("012", {{"res/dev/servers.json", readResource("dev/servers.json")}});
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Gen_Diff, Assets_Total_Size));
    EXPECT_EQ(deviceStore().getInteger("update_version"), 12);
    waitUntil([this] { return web.posts().size() >= 1; });
    EXPECT_THAT(web.posts().back(), testing::StartsWith("type=3&"));
}

// The first check starts itself over once and stores the package it met; the second finds that
// mark and goes straight to the request for a new package.
TEST_F(OldUpdater, AnotherPackageIsCheckedOnceMoreAndThenAskedFor) {
    publish("1", {}, "2");
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Start, Assets_ChangePackage));
    EXPECT_EQ(deviceStore().getString("cache_package_version_2"), "2");
    EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_ChangePackage));
}

TEST_F(OldUpdater, AListThatIsNotPlainDataOrNamesAPlaceOutsideTheRootIsAFileErrorBeforeAnyFetch) {
    publish("2", {{"res/dev/servers.json", NEW_SERVERS}});
    const std::string digest = md5Hex(NEW_SERVERS);
    // In order: a script instead of JSON, an object instead of an array, a row without digest, a
    // size that is no number, a valid row followed by a bare 7, two climbing paths, an absolute
    // path and backslashes. One bad row refuses the whole list.
    const std::vector<std::string> lists = {
        std::string(R"(return {{md5 = "x", name = "res/a.json", size = "1"}})"),
        std::string(R"({"md5": ")" + digest + R"(", "name": "res/dev/servers.json", "size": "9"})"),
        R"([{"name": "res/dev/servers.json", "size": "9"}])",
        R"([{"md5": ")" + digest + R"(", "name": "res/dev/servers.json", "size": "nine"}])",
        R"([{"md5": ")" + digest + R"(", "name": "res/dev/servers.json", "size": "9"}, 7])",
        "[" + listRow("../../outside.json", NEW_SERVERS, digest) + "]",
        "[" + listRow("res/../../outside.json", NEW_SERVERS, digest) + "]",
        "[" + listRow((save.path() / "outside.json").string(), NEW_SERVERS, digest) + "]",
        "[" + listRow(R"(res\\dev\\servers.json)", NEW_SERVERS, digest) + "]",
    };
    for (const std::string& list : lists) {
        web.serve("/file/res/info/md5.json", list);
        EXPECT_THAT(check(), ElementsAre(Assets_Start, Assets_Gen_Diff, Assets_Error_File)) << list;
    }
    // Both res/../../outside.json, taken from the update folder, and the absolute name would land
    // here.
    EXPECT_FALSE(fs::exists(save.path() / "outside.json"));
    EXPECT_FALSE(fs::exists(writable("res/dev/servers.json")));
}

TEST_F(OldUpdater, AFileWhoseDigestDiffersIsTriedFourTimesAndNeverReplacesTheOld) {
    deviceStore().setString("cache_package_version", "1");
    writeFileAtomically(writable("res/dev/servers.json"), readResource("dev/servers.json"));
    publish("2", {{"res/dev/servers.json", NEW_SERVERS, md5Hex("something else")}});
    check();
    EXPECT_THAT(download(), ElementsAre(Assets_Error_File));
    EXPECT_EQ(readFile(writable("res/dev/servers.json")), readResource("dev/servers.json"));
    // The new list is not stored after a failure, so the old state stays whole.
    EXPECT_FALSE(fs::exists(writable("res/info/md5.json")));
    waitUntil([this] { return web.posts().size() >= 5; });
    std::vector<std::string> tries;
    for (const std::string& post : web.posts()) {
        // Posts are percent-encoded: the mark is "Reload = " and 15 characters long, and the
        // single digit after it is the number of the try.
        if (post.find("Reload%20%3D%20") != post.npos)
            tries.push_back(post.substr(post.find("Reload%20%3D%20") + 15, 1));
    }
    EXPECT_THAT(tries, ElementsAre("1", "2", "3", "4"));
}

// Nothing is published at first, so the view's check fails; the folder must be served before
// btn_ok starts it again.
TEST_F(OldUpdater, ANetworkErrorIsOfferedAgainThroughTheView) {
    game.tap("btn_catalogue");
    game.scrollTo("btn_open[17]");
    game.tap("btn_open[17]");
    waitUntil([this] { return game.canTap("btn_ok"); });
    EXPECT_TRUE(game.shows(textByKey("asset_tip_7")));
    game.look("dev/old_update_error");
    publish("1", {});
    game.tap("btn_ok");
    waitUntil([this] { return game.shows(textByKey("asset_tip_3")); });
}

TEST(FileLists, TheShippedListNamesThePackagesOwnFiles) {
    const auto list = parseFileList(readResource("info/md5.json"), "md5");
    ASSERT_TRUE(list && !list->empty());
    for (const FileEntry& entry : *list) {
        // Listed names begin with res/, while readResource takes the path below it.
        const std::string content = readResource(entry.name.substr(std::string_view("res/").size()));
        EXPECT_EQ(md5Hex(content), entry.md5) << entry.name;
        EXPECT_EQ(std::to_string(content.size()), entry.size) << entry.name;
    }
}

}  // namespace
