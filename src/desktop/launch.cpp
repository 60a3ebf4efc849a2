#include "desktop/launch.h"

#include "app/start.h"
#include "base/binding.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/globals.h"
#include "base/json.h"
#include "base/random.h"
#include "base/text.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/gift_codes.h"
#include "desktop/http_downloader.h"
#include "desktop/level_drops.h"
#include "desktop/login_road.h"
#include "desktop/sdk_stand_ins.h"
#include "desktop/sockets.h"
#include "engine/art/kept.h"
#include "features/dev/start_up.h"
#include "host/app_config.h"
#include "host/common_sdk.h"
#include "host/device_store.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "localserver/login.h"

namespace {

constexpr const char* SETTINGS_FILE = "host/app.json";
constexpr const char* VETERAN_DEVICE_FILE = "host/veteran_device.json";

struct AppSettings {
    std::string channel;
    int channel_id = 0;
    std::string review_nickname;
    FIELDS(channel, channel_id, review_nickname)
};

struct VeteranDevice {
    std::string about;
    std::vector<std::string> seen;
    FIELDS(about, seen)
};

// The veteran's device remembers the screens that he opened before, so that only what is new to him is marked new.
void rememberVeteransScreens(const LaunchOptions& options) {
    if (options.account != "veteran") return;
    const auto device = decode<VeteranDevice>(readJsonResource(VETERAN_DEVICE_FILE), VETERAN_DEVICE_FILE);
    const std::int64_t seenAt = options.time.value_or(deviceTime());
    for (const std::string& key : device.seen) {
        // A key that is already stored keeps its own time, so repeated launches do not move it.
        if (!deviceStore().has(key)) deviceStore().setInteger(key, seenAt);
    }
}

// The stand-in store can pay only into the built-in server.
struct BuiltInServer {
    static constexpr Scope scope = Scope::Process;
    std::shared_ptr<LocalSocket> socket;
};

std::function<void(std::int64_t)> walletTopUp() {
    const auto socket = state<BuiltInServer>().socket;
    // With a server over the network there is nothing to pay into, and the caller gets an empty
    // function.
    if (!socket) return nullptr;
    return [socket](std::int64_t amount) {
        socket->connection().transact([amount](localserver::Session& s) { localserver::topUpWallet(s, amount); });
    };
}

void openFolders(const LaunchOptions& options) {
    if (!options.res.empty()) addSearchPath(options.res);
    art::keepPicturesIn(options.keptPictures);
    // An empty path tells HttpDownloader that it has nowhere to store, and it then refuses
    // packages.
    const std::filesystem::path updates = options.save.empty() ? "" : options.save / "update";
    setDownloader(std::make_shared<HttpDownloader>(updates));
    // Without a save folder the device store is not opened on a file, and no update folder is
    // searched.
    if (options.save.empty()) return;
    addSearchPath(updates / "res");
    std::filesystem::create_directories(options.save);
    deviceStore().open(options.save / "device.json");
}

void describeApp(const LaunchOptions& options) {
    const auto settings = decode<AppSettings>(readJsonResource(SETTINGS_FILE), SETTINGS_FILE);
    AppConfig().setPlatform(settings.channel);
    // The id is copied into the function, because settings ends with this method.
    AccountDataMgr().getChannelID = [id = settings.channel_id] { return id; };
    state<ReviewMode>().reviewerNick = settings.review_nickname;
    if (options.review) sdk::SetIOSDebug();
    NativeFunctions().platformName = options.platform;
    NativeFunctions().getEnableGuideFlag = [on = options.tutorial] { return on; };
    common::config().guide_test = options.guideTest;
}

struct Outbox : HttpClient {
    static constexpr Scope scope = Scope::Process;
};

// When errors come faster than they can be sent, the later ones are dropped.
void sendHttp(const std::string& url, const std::string& body, HttpMethod method) {
    constexpr std::size_t mostAtOnce = 8;
    HttpClient& outbox = state<Outbox>();
    // While eight are running, a ninth is dropped without a word to the caller. The count falls
    // again as transfers finish.
    if (outbox.runningCount() >= mostAtOnce) return;
    if (method == HttpMethod::Post) return outbox.start({.url = url, .postBody = body});
    // Other methods carry the body as a query: "log" with "a=1" is sent as "log?a=1".
    outbox.start({.url = body.empty() ? url : url + "?" + body});
}

void setAddresses(const LaunchOptions& options) {
    // Cuts the slashes off the end: for "res//" the last other character is at 2, so 3 characters
    // remain. With nothing but slashes, or an empty text, npos + 1 wraps to 0 and leaves an empty
    // address.
    ServerConfig().setResAddress(options.resUrl.substr(0, options.resUrl.find_last_not_of('/') + 1));
    NativeFunctions().getReportAddress = [url = options.reportUrl] { return url; };
    NativeFunctions().sendCommonHttpRequest = sendHttp;
    installGiftCodes(state<BuiltInServer>().socket);
}

}  // namespace

std::shared_ptr<HostSocket> openSocket(const LaunchOptions& options) {
    if (!options.server.empty()) return std::make_shared<TcpSocket>(options.server);
    // The socket is kept in the process state as well as returned, as launch receives it only as a
    // HostSocket. The account "new" starts without a past, "stocked" is a veteran with more, and
    // any other name is a plain veteran. Each account saves in a folder of its own.
    return state<BuiltInServer>().socket = std::make_shared<LocalSocket>(localserver::ServerOptions{
               .veteran = options.account != "new",
               .stocked = options.account == "stocked",
               .save = options.save.empty() ? "" : options.save / "server" / options.account,
               .seed = options.seed.value_or(deviceTime()),
               .pastTutorial = options.pastTutorial,
               .saveInBackground = true,
           });
}

namespace {

std::string serverName(const LaunchOptions& options) {
    return options.server.empty() ? textByKey("start_local_server") : options.server;
}

void startForDeveloper(const LaunchOptions& options) {
    startDeveloperGame(dev::script_error_hook, options.loadTables);
    // Set after the start, so that whatever the start drew, play goes on from the given seed.
    if (options.seed) gameRandom() = Random(*options.seed);
    loginRoad().beginForDeveloper(serverName(options));
    dev::enter_scene();
    // The test runs only if one is named; a name that cannot be run stops the launch with an
    // error.
    if (!options.developerTest.empty() && !dev::runGlobalTest(options.developerTest)) {
        fail("the developer's start-up has no test named {} that can be run from outside", options.developerTest);
    }
}

}  // namespace

void launch(const LaunchOptions& options, std::shared_ptr<HostSocket> socket) {
    setDebugStatus(options.debug);
    // The folders come first: the next steps read JSON resources and write to the device store.
    openFolders(options);
    rememberVeteransScreens(options);
    describeApp(options);
    setAddresses(options);
    // walletTopUp looks up the built-in server at this moment, so a server recorded later would
    // not be paid into.
    sdkStandIns().install(options.tv, walletTopUp());
    setNativeBattle(std::make_shared<DesktopBattle>());
    LevelDropInfo().getLevelDropInfo = levelDropFromTables;
    setHostSocket(std::move(socket));
    // Reached through hostSocket(), since the parameter has just been moved from.
    hostSocket().resetSocket();
    if (options.developer) return startForDeveloper(options);
    startGame(options.loadTables);
    if (options.seed) gameRandom() = Random(*options.seed);
    loginRoad().begin(serverName(options));
}
