/*
 * Runs the login screen's updater against a local web server, from the description of the latest
 * version to the unpacked files in a temporary save folder. Tests build zip packages in memory,
 * serve them, start a check and accept the offer; downloads() then turns the game's frames until
 * the updater asks something or is ready to start. What was installed is read back through the
 * version file, the tables, the texts and the pictures. Damaged or unfit packages must leave the
 * installed version at 1, and the error reports that the game posts are read from the same server.
 */
#include <sys/stat.h>
#include <zip.h>

#include "base/files.h"
#include "base/text.h"
#include "desktop/http_downloader.h"
#include "desktop/login_road.h"
#include "desktop/options.h"
#include "desktop/update_package.h"
#include "engine/art/art.h"
#include "engine/art/codec.h"
#include "engine/art/pixels.h"
#include "engine/director.h"
#include "engine/readable.h"
#include "features/login/entry_points.h"
#include "host/common_sdk.h"
#include "host/version_file.h"
#include "player/base.h"
#include "protocol/session.h"
#include "routes/widgets.h"
#include "support/game_test.h"
#include "support/http_server.h"
#include "support/notices.h"
#include "tables/settings.h"
#include "ui/asset_view.h"
#include "ui/layers.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// One entry to pack. The mode tells files, folders and links apart, and for a link the content is
// the path it points to.
struct ZipEntry {
    std::string name, content;
    unsigned mode = S_IFREG | 0644;
};

// Uncompressed, so that a test can find and spoil an entry's bytes.
std::string zipOf(const std::vector<ZipEntry>& entries) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "a.zip";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, content, mode] : entries) {
        // The 0 leaves the bytes with the caller. libzip does not copy them and reads them when
        // the archive is closed, so the entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        // Zip keeps a Unix mode in the upper 16 bits of the attributes: 0100644 is 0x81a4 and is
        // stored as 0x81a40000.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    // The archive is written at this point, so it can't be read back any earlier.
    zip_close(archive);
    return readFile(file);
}

ZipEntry version(int update) {
    return {VERSION_FILE, fmt::format(R"(<info package_ver="1" update_ver="{}"/>)", update)};
}

// Replaces the first place where the text occurs, so a second call reaches the next one. A text
// that does not occur makes replace throw, which keeps a test from going on with unchanged data.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Built before the game, which is launched with their addresses.
struct Surroundings {
    HttpServer web;
    TemporaryFolder save;
};

// The order of the bases matters: Surroundings is built first, so that the launch options can name
// its address and folder, and is destroyed last, after the game that uses them.
class Update : public Surroundings, public GameTest {
protected:
    Update() : GameTest(options(*this)) { downloads(); }

    // Static, because it runs before GameTest is built and may touch nothing but the surroundings.
    static LaunchOptions options(Surroundings& around) {
        // The launch already looks for updates. Version 1 is the installed one, so this first
        // check ends without an offer.
        around.web.serve("/file/src/updateInfo.json", R"({"pkgver": 1, "latest": 1})");
        LaunchOptions options = optionsFor("stocked");
        options.save = around.save.path();
        options.resUrl = around.web.url();
        options.reportUrl = around.web.url() + "/report";
        return options;
    }

    // The sleep gives the web server and the download real time, while frame() lets the game take
    // up what arrived. It gives up after 10,000 tries, at least ten seconds, and prints the texts
    // on the screen. The assertion leaves this helper, not the test that called it.
    void waitUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 10'000 && !condition(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.frame();
        }
        ASSERT_TRUE(condition()) << testing::PrintToString(game.texts());
    }

    // Until the updater needs the player, or is done.
    void downloads() {
        waitUntil([this] { return game.canTap("btn_ok") || loginRoad().step() == LoginRoad::Step::Start; });
    }

    void check(const std::string& description) {
        web.serve("/file/src/updateInfo.json", description);
        checkUpdate();
        downloads();
    }

    void accept() {
        game.tap("btn_ok");
        downloads();
    }

    // The package is served before the check, because the updater measures it before it asks the
    // player.
    void offer(std::string package) {
        web.serve("/file/2.zip", std::move(package));
        check(R"({"pkgver": 1, "latest": 2, "single": {"1": "2.zip"}})");
    }

    fs::path installed() const { return save.path() / "update/res"; }
};

TEST_F(Update, TwoPackagesChangeATableAndATextWithoutARestart) {
    // Built from the value in force, so that the text to replace is found whatever the table says.
    const std::string energy = fmt::format(R"("energy": {})", tables::_defaultconfig().config.energy);
    const std::string table = replaced(readResource("xml/defaultconfig_xml.json"), energy, R"("energy": 777)");
    const std::string texts = replaced(readResource("language/login.json"), "Vào game", "Chiến thôi");
    // The filler of 2 << 20 bytes is 2 MB, which gives the offer its size and makes the download
    // long enough to watch.
    web.serve("/file/2.zip",
              zipOf({version(2), {"res/xml/defaultconfig_xml.json", table}, {"res/a.png", std::string(2 << 20, 'x')}}));
    web.serve("/file/3.zip", zipOf({version(3), {"res/language/", "", S_IFDIR}, {"res/language/login.json", texts}}));
    // The steps are followed from version 1 to 2 and from 2 to 3. The one that starts at 3 lies
    // past the latest version and its file is not served, so asking for it would fail the update.
    check(R"({"pkgver": 1, "latest": 3, "single": {"1": "2.zip", "2": "3.zip", "3": "beyond.zip"}})");
    EXPECT_TRUE(game.shows("2.0"));
    EXPECT_FALSE(game.sees("btn_enter"));
    game.look("login/update_size");

    // While the server stalls, the download stays unfinished, so the bar and its text can be
    // checked midway.
    web.stalled = true;
    game.tap("btn_ok");
    waitUntil([this] { return game.find<LoadingBar>()->getPercent() >= 49; });
    EXPECT_THAT(game.textOf("bartext"), testing::EndsWith("M     1/2"))
        << "five blanks between the megabytes and the package";
    game.look("login/update_progress");
    web.stalled = false;
    downloads();

    EXPECT_EQ(game.textOf("btn_enter"), "Chiến thôi");
    EXPECT_EQ(tables::_defaultconfig().config.energy, 777);
    game.login();
    // The login tells the server the version of the resources that were just installed.
    EXPECT_EQ(server.sent<CheckRoleExist>().at(0).user.resourceVersion, 3);
}

// The art's files are listed once a run: the reload after an update, or after a repair, lists them again.
TEST_F(Update, APictureThatAnUpdateBringsIsDrawnFromItsFileUntilARepairTakesItBack) {
    constexpr std::string_view path = "ui_main/TopMenu/plate";
    const float drawnWidth = art::describe(path).width;
    // If the built-in picture were 30 wide as well, the checks below would prove nothing.
    ASSERT_NE(drawnWidth, 30);
    const TemporaryFolder folder;
    art::savePng(art::blankPixels(30, 10, {1, 2, 3, 255}), folder.path() / "plate.png");
    offer(zipOf({version(2), {"res/ui_main/TopMenu/plate.png", readFile(folder.path() / "plate.png")}}));
    accept();
    ASSERT_EQ(readLocalVersion().update_ver, "2");
    EXPECT_EQ(art::describe(path).width, 30);
    // The first byte is the red of the first pixel, which was filled with 1.
    EXPECT_EQ(art::render(path, 1).rgba.at(0), 1);

    game.tap("btn_repair");
    game.tap("Button_3");
    EXPECT_EQ(art::describe(path).width, drawnWidth);
}

TEST_F(Update, AMergedPackageIsPreferredAndARepairUndoesIt) {
    web.serve("/file/1-3.zip", zipOf({version(3)}));
    // 2.zip is not served, so the update succeeds only by way of the merged package, which goes
    // from 1 to 3 in one step.
    check(R"({"pkgver": 1, "latest": 3, "single": {"1": "2.zip"}, "merge": {"1": {"to": 3, "zip": "1-3.zip"}}})");
    // The package is far smaller than a hundredth of a megabyte, yet the offer does not show it as
    // nothing.
    EXPECT_TRUE(game.shows("0.01 MB"));
    accept();
    EXPECT_EQ(readLocalVersion().update_ver, "3");

    game.tap("btn_repair");
    game.look("login/repair");
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Xóa tài nguyên thành công!"));
    EXPECT_FALSE(firstNoticeGround().intersects(game.find("logo")->worldBox()))
        << "the tip stands over the game's name";
    EXPECT_EQ(readLocalVersion().update_ver, "1");
    // Version 1 is behind again after the repair, so the same package is offered once more.
    downloads();
    EXPECT_TRUE(game.shows("0.01 MB"));
}

TEST_F(Update, ARepairWithoutASaveFolderDeletesNothingAndSaysSo) {
    setDownloader(std::make_shared<HttpDownloader>(""));
    repairHotUpdateConfirm();
    game.frame();
    EXPECT_TRUE(game.shows(textByKey("asset_tip_8")));
}

TEST_F(Update, ADescriptionThatLeadsNowhereIsANetworkErrorThatCanBeRetried) {
    web.serve("/file/empty.zip", "");
    web.serve("/file/a.zip", zipOf({version(2)}));
    // In turn: no JSON; no latest version; a step from 1 to 2 but none on to 3; a merge that does
    // not advance; a merge that goes past the latest; a file that is not there; an empty file.
    for (const char* description : {
             "return {pkgver = 1}",
             R"({"pkgver": 1})",
             R"({"pkgver": 1, "latest": 3, "single": {"1": "a.zip"}})",
             R"({"pkgver": 1, "latest": 2, "merge": {"1": {"to": 1, "zip": "a.zip"}}})",
             R"({"pkgver": 1, "latest": 2, "merge": {"1": {"to": 3, "zip": "a.zip"}}})",
             R"({"pkgver": 1, "latest": 2, "single": {"1": "missing.zip"}})",
             R"({"pkgver": 1, "latest": 2, "single": {"1": "empty.zip"}})",
         }) {
        check(description);
        EXPECT_TRUE(game.shows(textByKey("asset_tip_7"))) << description;
    }
    game.look("login/update_error");
    // The report reaches the server on its own time, so it is awaited before it is read.
    waitUntil([this] { return !web.posts().empty(); });
    EXPECT_THAT(web.posts().front(), testing::AllOf(testing::StartsWith("type=2&"), HasSubstr("8src%2FupdateInfo")));

    // With a sound description in place, the error dialog's button checks again and the player can
    // enter.
    web.serve("/file/src/updateInfo.json", R"({"pkgver": 1, "latest": 1})");
    accept();
    EXPECT_TRUE(game.canTap("btn_enter"));
}

// A package version other than the installed one can't be reached by downloading resources: the
// dialog's button leads to a notice and the enter button stays away.
TEST_F(Update, AnotherPackageVersionKeepsThePlayerOut) {
    check(R"({"pkgver": 2, "latest": 9})");
    game.tap("btn_ok");
    EXPECT_TRUE(game.shows(textByKey("asset_tip_10")));
    EXPECT_FALSE(game.sees("btn_enter"));
}

TEST_F(Update, NothingOfARefusedPackageIsInstalled) {
    const ZipEntry good{"res/good.json", "sound bytes"};
    const std::string sound = zipOf({good, version(2)});
    // Both size fields of an entry, as the central directory and its own header give them.
    const std::string size("\x0b\0\0\0\x0b\0\0\0", 8), huge("\x0b\0\0\0\0\0\0\x70", 8);
    // The checksum case swaps in words of equal length, so that nothing but the checksum
    // disagrees. The size is replaced twice because the entry has two headers. Cutting 30 bytes
    // takes away the 22-byte end record and the last part of the directory before it.
    const std::map<std::string, std::string> packages{
        {"climbs out", zipOf({good, {"res/../../evil.json", "x"}})},
        {"absolute", zipOf({good, {(save.path() / "evil.json").string(), "x"}})},
        {"link", zipOf({good, {"res/link.json", "/etc/passwd", S_IFLNK | 0777}})},
        {"code", zipOf({good, {"res/plugin.so", "x"}})},
        {"outside res", zipOf({good, {"src/main.json", "x"}})},
        {"checksum", replaced(sound, "sound bytes", "other bytes")},
        {"too large", replaced(replaced(sound, size, huge), size, huge)},
        {"cut off", sound.substr(0, sound.size() - 30)},
        {"another update version", zipOf({good, version(99)})},
        {"another package version", zipOf({good, {VERSION_FILE, R"(<info package_ver="2" update_ver="2"/>)"}})},
        {"no version file", zipOf({good})},
    };
    for (const auto& [fault, package] : packages) {
        offer(package);
        accept();
        EXPECT_TRUE(game.shows(textByKey("asset_tip_8"))) << fault << " is refused, which is no network error";
        EXPECT_FALSE(fs::exists(installed()) || fs::exists(save.path() / "evil.json")) << fault;
    }

    offer(sound);
    // Swapped between the offer and the acceptance: the new package is valid in itself but shorter
    // than the one that was measured.
    web.serve("/file/2.zip", zipOf({version(2)}));
    accept();
    EXPECT_FALSE(fs::exists(installed())) << "not of the measured length";
    EXPECT_TRUE(game.shows(textByKey("asset_tip_7")));
    EXPECT_EQ(readLocalVersion().update_ver, "1");
}

TEST_F(Update, ResourcesThatCannotBeLoadedAreTakenBack) {
    // A whole and permitted package whose text file can't be parsed, so the failure comes when it
    // is loaded, after unpacking.
    offer(zipOf({version(2), {"res/language/login.json", "{broken"}}));
    accept();
    EXPECT_TRUE(game.shows(textByKey("asset_tip_8")));
    EXPECT_EQ(readLocalVersion().update_ver, "1");
}

TEST_F(Update, TheVersionFileIsInstalledLast) {
    // The version file comes first in the archive and must still be written last: an unpacking
    // that breaks off then leaves no version number for files that are not all there.
    writeFileAtomically(save.path() / "a.zip", zipOf({version(2), {"res/z.json", "{}"}}));
    EXPECT_THAT(unpackPackage(save.path() / "a.zip", save.path() / "out", 1, 2),
                ElementsAre("res/z.json", VERSION_FILE));
}

TEST_F(Update, AnErrorReportIsPostedWithEveryValueEncoded) {
    game.login();
    // Without this function the report carries a fixed text in place of the device's id.
    CommonSDK().sdkGetDeviceID = nullptr;
    // Left as they are, the & and = would read as a further field of the form. The accented letter
    // becomes its three UTF-8 bytes, E1 BB 93.
    routes::widgets::sendReportHttpRequest("a&uin=0 ồ", ErrorReportKind::Game);
    waitUntil([this] { return !web.posts().empty(); });
    EXPECT_THAT(web.posts(),
                ElementsAre(fmt::format("type=1&os=linux&platform=desktop&pkg_ver=1&res_ver=1&uin={}&group_id=1"
                                        "&device_id=old_version_no_device_id&msg=a%26uin%3D0%20%E1%BB%93",
                                        qxdata::Base().getUin())));
}

}  // namespace
