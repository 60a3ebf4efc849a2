#include "app/start.h"

#include "base/clock.h"
#include "base/files.h"
#include "base/lists.h"
#include "base/log.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/art/kept.h"
#include "engine/art/recipe.h"
#include "engine/font.h"
#include "engine/scheduler.h"
#include "host/native_functions.h"
#include "net/network.h"
#include "net/reply_handlers.h"
#include "routes/app.h"
#include "routes/login.h"
#include "routes/player.h"
#include "routes/ui.h"
#include "routes/widgets.h"
#include "tables/loader.h"
#include "widgets/announcements.h"

#define FEATURE(registerReplies) void registerReplies(ReplyHandlers&);
#include "app/features.inc"
#undef FEATURE

namespace {

constexpr std::size_t REPORT_RULE_LENGTH = 78;

struct DeveloperStartFinished {
    static constexpr Scope scope = Scope::Process;
    bool done = false;
};
constexpr std::size_t SEED_DIGITS = 6;

// The time's last digits, read backwards, differ most between two starts.
void seedRandom() {
    const std::string digits = reverseArray(std::to_string(deviceTime())).substr(0, SEED_DIGITS);
    gameRandom() = Random(parseInteger(digits).value_or(0));
}

// The features hear the stores first: a rise of the team level looks for a tutorial before its popup shows.
void registerFeatures() {
#define FEATURE(registerReplies) registerReplies(replyHandlers());
#include "app/features.inc"
#undef FEATURE
    hearStoreAnnouncements();
}

// The progress lines are the developer's: a player starting the game sees none of them.
void progress(std::string_view line) {
    if (DEBUG_STATUS()) printLine(line);
}

void step(std::string_view name, const std::function<void()>& action) {
    progress(fmt::format("start: {}", name));
    action();
}

// A table that fails to read leaves nothing to play: the player is told its file, record and field, and the repair on
// the start scene can fetch the resources again.
void showUnreadableTables(const std::exception& error) {
    routes::ui::showSingleDialog(textByKey("start_tables_unreadable", error.what()));
}

void installTablesRead(scheduler::Id poll) {
    try {
        if (!tables::installIfRead(false)) return;
        scheduler::cancel(poll);
        step("item sources", routes::player::init_xml_data_for_native);
        progress("start: tables");
    } catch (const std::exception& error) {
        scheduler::cancel(poll);
        reportError(error);
        printLine(error.what());
        showUnreadableTables(error);
    }
}

// The tables are read beside the rest of the start and the start scene's first frames, and installed at the first
// frame after they are read, or at once by whatever needs them sooner. The art's rules are read beside them too.
void readTablesAside() {
    tables::readAllAside();
    auto poll = std::make_shared<scheduler::Id>();
    *poll = scheduler::every(0, [poll] { installTablesRead(*poll); });
}

void runStartSteps(const std::function<void()>& loadTables) {
    seedRandom();
    if (!loadTables) {
        readTablesAside();
        art::readRulesAside();
        art::openKeptPicturesAside();
        listPictureFilesAside();
        // After the threads above have started: the loader lets none start while it opens a library.
        font::openLibraryAside();
    }
    step("reply handlers", registerFeatures);
    step("texts", check_language);
    step("host", NativeFunctions().gameStartUp);
    step("reply poll", game::Network::startSocketScheduler);
    if (loadTables) {
        step("tables", loadTables);
        step("item sources", routes::player::init_xml_data_for_native);
    }
    step("clock", routes::ui::InitTimer);
    step("platform SDK", routes::login::initPlatformSdk);
    progress("start: done");
}

}  // namespace

void startGame(const std::function<void()>& loadTables) {
    setErrorHook(script_error_hook);
    try {
        runStartSteps(loadTables);
    } catch (const std::exception& error) {
        reportError(error);
        throw;
    }
}

bool noticeUnreadableTables() {
    try {
        tables::installIfRead(false);
        return false;
    } catch (const std::exception& error) {
        showUnreadableTables(error);
        return true;
    }
}

void startDeveloperGame(const std::function<void(const std::exception&)>& hook,
                        const std::function<void()>& loadTables) {
    setErrorHook(hook);
    try {
        seedRandom();
        step("reply handlers", registerFeatures);
        step("tables", loadTables ? loadTables : xmlConfig);
    } catch (const std::exception& error) {
        reportError(error);
        throw;
    }
}

void finishDeveloperStart() {
    if (std::exchange(state<DeveloperStartFinished>().done, true)) return;
    step("host", NativeFunctions().gameStartUp);
    step("reply poll", game::Network::startSocketScheduler);
    step("clock", routes::ui::InitTimer);
    step("platform SDK", routes::login::initPlatformSdk);
}

void resetMainAddFile() {
    tables::settleReadAside();  // so that tables read aside never replace the updated ones
    // Read first, so that an update with a bad table leaves the game as it was.
    const tables::TableSet updatedTables = tables::readAll();
    printLine("resetMainAddFile");
    restartState(Scope::Run);
    tables::install(updatedTables);
    registerFeatures();
    check_language();
    routes::player::init_xml_data_for_native();
    routes::login::initPlatformSdk();
}

void routes::app::reloadResources() { resetMainAddFile(); }

void script_error_hook(const std::exception& error) {
    const std::string rule(REPORT_RULE_LENGTH, '-');
    const std::string report = fmt::format("{0}\nERROR: {1}\n{2}\n{0}", rule, error.what(), stackTraceOf(error));
    NativeFunctions().writeErrorLog(report);
    routes::widgets::sendReportHttpRequest(report, ErrorReportKind::Game);
}
