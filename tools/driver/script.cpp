/*
 * Runs a script against the game, one command to a line, and stops at the first that fails. The
 * first word of a line picks a function from a table, and that function takes its own arguments
 * off the rest of the line, then acts on the game or its server. What it leaves unread is an
 * error, so each function has to take all that it is meant to accept. After each command the
 * errors that the game gathered are checked, so that they are blamed on the line that caused them.
 * The screens that monkeys reach are shared between commands, in a state that lasts for the
 * process.
 */
#include "driver/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <map>
#include <ostream>

#include "base/binding.h"
#include "base/error.h"
#include "base/files.h"
#include "base/found.h"
#include "base/json.h"
#include "base/number.h"
#include "base/state.h"
#include "driver/driver.h"
#include "driver/errands.h"
#include "driver/monkey.h"
#include "driver/screen_coverage.h"
#include "driver/server_control.h"
#include "localserver/user_info.h"
#include "routes/login.h"
#include "tables/guidance.h"

namespace {

// The process's one shared tally. Each monkey fills a plain ScreenCoverage of its own first, so
// that its report covers that run alone, and then adds it here.
struct SessionCoverage : ScreenCoverage {
    static constexpr Scope scope = Scope::Process;
};

// What follows a command's name, read from left to right.
class Arguments {
public:
    // Blanks and a "\r" at the end are cut off, so that nothing but blanks counts as empty: there
    // the search gives npos, and npos + 1 is 0. What follows the last argument is then truly
    // nothing, which the check for leftovers relies on.
    explicit Arguments(std::string_view line) : rest_(line.substr(0, line.find_last_not_of(" \t\r") + 1)) {}

    bool isEmpty() const { return rest_.empty(); }

    // A text in double quotes is one word, and keeps its quotes.
    std::string word() {
        skipBlanks();
        if (rest_.empty()) fail("an argument is missing");
        // A quoted word runs to the last quote of the line, not the next one, so the text may hold
        // quotes itself, but no second quoted argument can follow it. An unquoted word with no
        // blank after it gives npos, which takes all that is left.
        const std::size_t end = rest_.starts_with('"') ? rest_.rfind('"') + 1 : rest_.find_first_of(" \t");
        return take(end);
    }

    double number() {
        const std::string text = word();
        const auto value = parseNumber(text);
        if (!value) fail("{} is not a number", text);
        return *value;
    }

    std::string rest() {
        skipBlanks();
        return take(rest_.size());
    }

private:
    void skipBlanks() { take(rest_.find_first_not_of(" \t")); }

    // A length past the end, npos included, takes everything. The prefix is removed by the size of
    // what was taken, since remove_prefix must not be given more than there is.
    std::string take(std::size_t length) {
        const std::string taken(rest_.substr(0, length));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // Only a view: the line has to outlive the Arguments made from it.
    std::string_view rest_;
};

// Copied into each command, yet the arguments are a reference, so runLine sees what the command
// has left unread.
struct Call {
    Driver& game;
    Arguments& arguments;
    std::ostream& out;
    Found<ServerControl> server;
};

void hold(Call call) {
    // Read in a statement of its own, as C++ does not fix the order in which the arguments of one
    // call are evaluated. The same holds for the other commands that take several words.
    const std::string target = call.arguments.word();
    call.game.hold(target, call.arguments.number());
}

void drag(Call call) {
    const std::string target = call.arguments.word();
    const double dx = call.arguments.number();
    call.game.drag(target, dx, call.arguments.number());
}

// The one number serves as whichever the jump reads: a tab, a stage, a hero, an adventure kind.
void jump(Call call) {
    const int jumpType = floorToInt(call.arguments.number());
    std::optional<int> number;
    if (!call.arguments.isEmpty()) number = floorToInt(call.arguments.number());
    call.game.jump(jumpType, {.number = number, .hero_id = number, .level = number, .type = number});
}

// The role stands before a status of the tutorial that a stage's win starts, as the lessons before it leave a new
// player, and the game logs in again.
void lead(Call call) {
    const int status = floorToInt(call.arguments.number());
    const auto rule = guide_xml_data(status);
    if (!rule || rule->start_type != GuideStart::StagePassed) fail("no stage's win starts status {}", status);
    // The stage whose win starts the status must still be ahead: with a start value of 12, stages
    // up to 11 are passed.
    const int lastPassed = rule->start_value - 1;
    call.server->edit([status, lastPassed](localserver::Session& s) { localserver::leadUpTo(s, status, lastPassed); });
    // The game does not hear of an edit by itself, so only a new login shows it the changed role.
    routes::login::gameLogout();
    call.game.wait(2);
    call.game.login();
}

void key(Call call) {
    static const std::map<std::string, Key> keys{
        {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"left", Key::Left},
        {"right", Key::Right},         {"up", Key::Up},       {"down", Key::Down},     {"menu", Key::Menu}};
    const std::string name = call.arguments.word();
    // Checked first so that the failure names the key, which the exception of `at` would not.
    if (!keys.contains(name)) fail("there is no key {}", name);
    call.game.key(keys.at(name));
}

// A command or a response code, by its name or its number.
template <class Id>
Id readId(Arguments& arguments, std::optional<Id> (*named)(std::string_view)) {
    const std::string word = arguments.word();
    // A number is cast without a look at the known names, so a script can also use one that the
    // protocol does not name.
    if (const auto number = parseNumber(word)) return static_cast<Id>(floorToInt(*number));
    if (const auto id = named(word)) return *id;
    fail("the protocol has no {}", word);
}

void reply(Call call) {
    const Command command = readId(call.arguments, commandNamed);
    const ResponseCode code = readId(call.arguments, responseCodeNamed);
    call.server->replyNext(command, parseJson(call.arguments.rest(), "the reply"), code);
}

void push(Call call) {
    const Command command = readId(call.arguments, commandNamed);
    call.server->push(command, parseJson(call.arguments.rest(), "the push"));
    // The packet reaches the game only as time passes. Without this wait, an error it causes would
    // be blamed on a later line.
    call.game.wait(call.game.settleSeconds);
}

void monkey(Call call) {
    static const std::map<std::string, MonkeyMode> modes{
        {"", MonkeyMode::Plain}, {"rough", MonkeyMode::Rough}, {"garbled", MonkeyMode::Garbled}};
    const int steps = floorToInt(call.arguments.number());
    const std::string mode = call.arguments.rest();
    if (!modes.contains(mode)) fail("there is no {} monkey", mode);
    const auto seed = static_cast<std::uint64_t>(gameRandom().between(1, 1'000'000'000));
    // Filled by reference while the monkey runs, so what it reached before a failure is still here
    // to be reported.
    ScreenCoverage run;
    try {
        runMonkey(call.game, *call.server, {steps, modes.at(mode), seed}, run.reached);
    } catch (const std::exception&) {
        // Reported before the merge, because `merge` moves the names out of the run and leaves
        // just those that the session already had.
        call.out << run.report() << std::endl;
        state<SessionCoverage>().reached.merge(run.reached);
        throw;
    }
    call.out << run.report() << std::endl;
    state<SessionCoverage>().reached.merge(run.reached);
}

// What every monkey of this session reached, and of those before it that the file, when given, holds; which it then
// holds as well.
void screens(Call call) {
    ScreenCoverage& gathered = state<SessionCoverage>();
    const std::string file = call.arguments.rest();
    if (!file.empty()) {
        // The old file is read before it is written over, else the screens of earlier sessions
        // would be lost. As a set, a screen reached twice is kept once.
        if (std::filesystem::exists(file))
            gathered.reached.merge(decode<std::set<std::string>>(parseJson(readFile(file), file), file));
        writeFileAtomically(file, toJson(encode(gathered.reached)));
    }
    call.out << gathered.report() << std::endl;
}

void errand(Call call) {
    const std::string screen = call.arguments.word();
    const Errand* way = errandTo(screen);
    if (!way) fail("there is no errand to {}", screen);
    // The errand gives back the place where it stopped, and an empty text when it got to its end.
    if (const std::string stop = runErrand(call.game, *way); !stop.empty()) fail("cut short at {}", stop);
}

// Plain function pointers, so the lambdas here can capture nothing and get all they need from the
// Call. Commands that use `rest` instead of `word` accept blanks within their argument.
const std::map<std::string, void (*)(Call)> commands{
    {"drag", drag},
    {"dump", [](Call call) { call.out << call.game.dump() << std::endl; }},
    {"errand", errand},
    {"hold", hold},
    {"jump", jump},
    {"key", key},
    {"lead", lead},
    {"login", [](Call call) { call.game.login(); }},
    {"look", [](Call call) { call.game.look(call.arguments.word()); }},
    {"monkey", monkey},
    {"push", push},
    {"reply", reply},
    {"retired", [](Call call) { call.game.openRetired(call.arguments.word()); }},
    {"requests", [](Call call) { call.out << toJson(call.server->takeRequests()) << std::endl; }},
    {"screens", screens},
    {"scroll", [](Call call) { call.game.scrollTo(call.arguments.word()); }},
    {"shot", [](Call call) { call.game.shot(call.arguments.rest()); }},
    {"tap", [](Call call) { call.game.tap(call.arguments.word()); }},
    {"type", [](Call call) { call.game.type(call.arguments.rest()); }},
    {"wait", [](Call call) { call.game.wait(call.arguments.number()); }},
};

void failOnErrors(Driver& driver) {
    if (const auto errors = driver.takeErrorsWithTraces(); !errors.empty()) fail("{}", fmt::join(errors, "\n"));
}

void runLine(Driver& driver, std::string_view line, std::ostream& out, ServerControl* server) {
    Arguments arguments(line);
    if (arguments.isEmpty()) return;
    const std::string name = arguments.word();
    // Tested on the first word, after the blanks before it are skipped, so an indented comment is
    // passed over too.
    if (name.starts_with('#')) return;
    if (!commands.contains(name)) fail("there is no command {}", name);
    commands.at(name)({driver, arguments, out, server});
    // Known only once the command has run: "wait 2 3" waits for 2 seconds and then fails over "3".
    if (!arguments.isEmpty()) fail("\"{}\" is left over", arguments.rest());
    failOnErrors(driver);
}

}  // namespace

void runScript(Driver& driver, std::istream& script, std::ostream& out, ServerControl* server) {
    // Errors from before the script fail here, with no line number, rather than being blamed on
    // the first line.
    failOnErrors(driver);
    std::string line;
    // Empty lines and comments are counted too, so the number matches the line in the script.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            runLine(driver, line, out, server);
        } catch (const std::exception& error) {
            fail("line {}: {}: {}", number, line, error.what());
        }
    }
}
