#include "driver/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <ranges>

#include "base/json.h"
#include "base/log.h"
#include "base/server_time.h"
#include "desktop/battle/battle_view.h"
#include "desktop/login_road.h"
#include "driver/account_check.h"
#include "driver/driver.h"
#include "driver/errands.h"
#include "driver/login.h"
#include "driver/mischief.h"
#include "driver/screen_coverage.h"
#include "driver/server_control.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/restart.h"
#include "engine/widgets/edit_box.h"
#include "features/city/jump_table.h"
#include "features/city/main_city_layer.h"
#include "net/protocol_call.h"
#include "net/reconnect.h"
#include "protocol/jump_ids.h"
#include "routes/login.h"

namespace {

constexpr int STEPS_BETWEEN_CHECKS = 150;
constexpr int MOST_STEPS_HOME = 600;
constexpr std::size_t STEPS_REMEMBERED = 40;
constexpr const char* BACK_BUTTON = "Button_27";
constexpr const char* START_BUTTON = "btn_enter";

constexpr std::array PAUSES{0.0, 0.05, 0.15, 0.3, 0.3, 0.6};
constexpr std::array WAITS{0.5, 1.0, 2.0, 5.0};
// How long the player puts the game away, so that the clock passes through the hours and weekdays of timed modes.
constexpr std::array AWAY_HOURS{1, 2, 3, 5, 8, 13, 23, 40};
constexpr double BATTLE_WATCHING_SHARE = 0.8;
constexpr double ERRAND_SHARE = 0.5;  // of the jumps, that are errands instead
// A row that a list holds out of view is tried after those in view, as if tried this many times more.
constexpr double SCROLLING_COST = 1;
constexpr std::array TEXTS{"a", "0", "7", "-1", "99999999999999999999", "Triệu Vân", "%s%n{}", "<color:#f>", " ", "🐒"};
constexpr std::array KEYS{Key::Escape, Key::Enter, Key::Backspace, Key::Left, Key::Right, Key::Up, Key::Down};
// The chat panel, which lies over the city's middle, folds by its expand button.
constexpr std::array WAYS_OUT{"close", "_back", "exit", "cancel", "cover", "skip", "m_ExpendBtn", BACK_BUTTON};
constexpr std::array CAPTIONS_OUT{"Quay lại", "Đóng", "Hủy", "Thoát", "Rời"};

bool takesTouches(const Node* node) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    return node->isTouchEnabled() && (!widget || widget->isEnabled());
}

// Says whether the tree has a cover, which hides the screens below.
bool addTouchables(Node* node, std::vector<Node*>& nodes) {
    if (!node->isVisible()) return false;
    if (takesTouches(node)) nodes.push_back(node);
    bool covers = takesTouches(node) && node->isSwallowTouches() && dynamic_cast<Cover*>(node);
    for (Node* child : node->children()) covers |= addTouchables(child, nodes);
    return covers;
}

std::vector<Node*> touchables() {
    std::vector<Node*> nodes;
    for (Node* screen : director::runningScene()->children() | std::views::reverse) {
        if (addTouchables(screen, nodes)) break;
    }
    return nodes;
}

// Namesakes, such as the rows of a list, count as one control.
std::string nameOf(const Node* node) {
    const Node* screen = node;
    while (screen->getParent() != director::runningScene()) screen = screen->getParent();
    return fmt::format("{} {}", readableTypeName(typeid(*screen)), node->path());
}

bool isControl(const Node* node) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    return widget && widget->isControl();
}

bool isWayOut(const Node* node) {
    const auto isIn = [](const std::string& text) {
        return [&text](const char* word) { return text.find(word) != std::string::npos; };
    };
    return std::ranges::any_of(WAYS_OUT, isIn(node->getName())) ||
           std::ranges::any_of(CAPTIONS_OUT, isIn(node->shownText().value_or("")));
}

std::string whatLiesAtTheMiddle() {
    const std::vector<Node*> hits = input::touchablesAt(director::visibleRect().center());
    return hits.empty() ? "nothing" : nameOf(hits.front());
}

bool isInCity() {
    const MainCityLayer* city = MainCityLayer::find();
    if (!city || !city->isShown() || !city->isWithin(director::runningScene()) || director::isFading()) return false;
    const std::vector<Node*> hits = input::touchablesAt(director::visibleRect().center());
    return hits.empty() || hits.front()->isWithin(city);
}

class Monkey {
public:
    Monkey(Driver& game, ServerControl& server, const MonkeyOptions& options, std::set<std::string>& screens)
        : game_(game),
          server_(server),
          options_(options),
          random_(options.seed),
          mischief_(game, server, options.mode, options.seed),
          usualPause_(game.settleSeconds),
          screens_(screens) {
        game_.afterEachFrame = [this] { addShownScreens(*director::runningScene(), screens_); };
    }
    ~Monkey() {
        game_.settleSeconds = usualPause_;
        game_.loginMeetsDamage = false;
        game_.afterEachFrame = nullptr;
    }

    void run() {
        try {
            for (step_ = 1; step_ <= options_.steps; ++step_) {
                takeStep();
                if (step_ % STEPS_BETWEEN_CHECKS == 0 || step_ == options_.steps) checkUp();
                // From the city that the check walked home to, so that a run takes every errand.
                if (step_ % STEPS_BETWEEN_CHECKS == 0 && step_ < options_.steps) runErrand();
            }
        } catch (const std::exception& error) {
            fail("step {}: {}\nthe last steps:\n  {}", step_, error.what(), fmt::join(trail_, "\n  "));
        }
    }

private:
    void takeStep() {
        stayLoggedIn();
        if (const std::string prank = mischief_.play(); !prank.empty()) note(prank);
        game_.settleSeconds = random_.pick(PAUSES);
        act();
        review();
    }

    // Logs in again after a logout. What lies over the start scene, as a retired screen opened before the login does,
    // is played first; so is the developer's start-up, until the monkey walks home.
    void stayLoggedIn(bool goingHome = false) {
        if (director::isQuitting()) startAgain();
        if (loginRoad().step() == LoginRoad::Step::InGame) return;
        if (loginRoad().step() == LoginRoad::Step::Start && !isInDeveloperStartUp(game_) && !game_.canTap(START_BUTTON))
            return;
        if (isInDeveloperStartUp(game_) && !goingHome) return;
        note("login");
        if (const std::string prank = mischief_.playLogin(); !prank.empty()) note(prank);
        game_.settleSeconds = usualPause_;
        game_.loginMeetsDamage = options_.mode == MonkeyMode::Garbled;
        game_.login();
        mischief_.stop();
    }

    // As a player does whom the game has left: he starts it again.
    void startAgain() {
        note("the game ends, and is started again");
        director::cancelQuit();
        routes::login::gameChangeServer();
        game_.wait(usualPause_);
    }

    void act() {
        if (isInBattle() && random_.chance(BATTLE_WATCHING_SHARE)) return wait(random_.pick(WAITS));
        const int roll = random_.between(1, 100);
        if (input::focus() && roll <= 50) return type();
        if (roll <= 74) return tap(leastTried(touchables()));
        if (roll <= 78) return hold();
        if (roll <= 85) return drag();
        if (roll <= 88) return tapAnywhere();
        if (roll <= 90) return pressBack();
        if (roll <= 91) return pressKey();
        if (roll <= 96) return hasUntried() ? tap(leastTried(touchables())) : jump();
        if (roll <= 98) return runErrand();
        roll == 99 ? putAway() : wait(random_.pick(WAITS));
    }

    // Battles are watched to their end, where their results show; a screen over the battle is played.
    static bool isInBattle() {
        const auto& screens = director::runningScene()->children();
        return !screens.empty() && dynamic_cast<const BattleView*>(screens.back());
    }

    // Null when none is within reach. When exploring, those never tried come first, and then the untried rows that a
    // list holds out of view; on the way home, a control tried less is only likelier, so that a row of pages is turned
    // to its end.
    Node* leastTried(std::vector<Node*> nodes, bool exploring = true) {
        std::vector<std::pair<double, Node*>> ranked;
        for (Node* node : nodes) {
            const double tries = triesOf(node) + (reachOf(*node) ? 0 : SCROLLING_COST);
            ranked.emplace_back(exploring ? tries + 0.9 * random_.real() : (tries + 0.3) * random_.real(), node);
        }
        std::ranges::stable_sort(ranked, {}, &std::pair<double, Node*>::first);
        for (Node* node : ranked | std::views::values) {
            if (reachOf(*node) || (exploring && triesOf(node) == 0 && isControl(node) && isScrolledAway(*node)))
                return node;
        }
        return nullptr;
    }

    // A row out of view is scrolled to first, as a player turns a list to see what lies further on.
    Vec2 touch(std::string_view verb, Node* node) {
        if (node && !reachOf(*node)) {
            note(fmt::format("scroll to {}", nameOf(node)));
            const Weak<Node> row(node);
            if (!game_.scrollTo(node) || !row || !reachOf(*node)) node = nullptr;
        }
        const Vec2 point = node ? reachOf(*node).point : anyPoint();
        if (node) ++tries_[nameOf(node)];
        note(fmt::format("{} {} at {:.0f},{:.0f}", verb, node ? nameOf(node) : "whatever is", point.x, point.y));
        return point;
    }

    Vec2 anyPoint() {
        const Size size = director::visibleSize();
        return {random_.real() * size.width, random_.real() * size.height};
    }

    void tap(Node* node) { game_.tapAt(touch("tap", node)); }
    void tapAnywhere() { tap(nullptr); }
    void hold() { game_.holdAt(touch("hold", leastTried(touchables())), 0.3 + 2 * random_.real()); }

    void drag() {
        const Vec2 from = touch("drag", leastTried(touchables()));
        game_.dragFrom(from, anyPoint() - from);
    }

    void type() {
        const std::string text = random_.pick(TEXTS);
        note("type " + text);
        game_.type(text);
    }

    void pressKey() {
        const Key key = random_.pick(KEYS);
        note(fmt::format("key {}", static_cast<int>(key)));
        game_.key(key);
    }

    void pressBack() { tap(leastTried(matchTarget(BACK_BUTTON))); }

    // Only from where a player could follow a link: not from under a dialog, nor out of a battle.
    bool canLeave() { return isInCity() || game_.canTap(BACK_BUTTON); }

    void jump() {
        if (!canLeave()) return tapAnywhere();
        if (random_.chance(ERRAND_SHARE)) return runErrand();
        const int id = leastTakenJump();
        note(fmt::format("jump {}", id));
        guarded([&] { game_.jump(id); });
    }

    // From the city, as a player goes back there to set out on purpose.
    void runErrand() {
        if (!canLeave()) return tapAnywhere();
        const Errand& errand = leastTakenErrand();
        note(fmt::format("errand to {}: {}", errand.screen, errand.steps));
        if (!guarded([&] { game_.jump(JUMP_TYPE_MAIN); })) return;
        if (const std::string stop = ::runErrand(game_, errand); !stop.empty()) note("  cut short at " + stop);
    }

    // A jump the monkey has taken least often, of those the game knows.
    int leastTakenJump() {
        std::pair<double, int> best{std::numeric_limits<double>::max(), JUMP_TYPE_NONE};
        for (int id = JUMP_TYPE_MAIN; id <= JUMP_TYPE_HULUWA; ++id) {
            if (JumpTo(id)) best = std::min(best, {jumpsTaken_[id] + 0.9 * random_.real(), id});
        }
        ++jumpsTaken_[best.second];
        return best.second;
    }

    // In the order of their table, which puts those that wait for days last.
    const Errand& leastTakenErrand() {
        const Errand* best = &errands().front();
        for (const Errand& errand : errands()) {
            if (errandsTaken_[errand.screen] < errandsTaken_[best->screen]) best = &errand;
        }
        ++errandsTaken_[best->screen];
        return *best;
    }

    int triesOf(const Node* node) const {
        const auto found = tries_.find(nameOf(node));
        return found == tries_.end() ? 0 : found->second;
    }

    // Whether a control within reach was never tried: the monkey leaves a screen by a jump only once it has tried all.
    bool hasUntried() {
        return std::ranges::any_of(
            touchables(), [this](const Node* node) { return isControl(node) && triesOf(node) == 0 && reachOf(*node); });
    }

    void wait(double seconds) {
        note(fmt::format("wait {}", seconds));
        game_.wait(seconds);
    }

    // As a player does who leaves the game in the background and comes back to it.
    void putAway() {
        const int hours = random_.pick(AWAY_HOURS);
        note(fmt::format("put away for {} hours", hours));
        game_.sleep(static_cast<double>(hours * SECONDS_PER_HOUR));
        loginRoad().onForeground();
        game_.wait(usualPause_);
    }

    void review() {
        for (const auto& request : server_.requests()) {
            note(fmt::format("  sent {} {}", commandName(request.command), toJson(request.array)));
            commandsSinceCheck_.insert(std::string(commandName(request.command)));
        }
        server_.forgetRequests();
        if (options_.mode == MonkeyMode::Garbled) {
            game_.takeErrors();
        } else if (const auto errors = game_.takeErrorsWithTraces(); !errors.empty()) {
            fail("{}", errors.front());
        }
    }

    void checkUp() {
        mischief_.stop();
        if (!walkHome()) {
            fail("there is no way back to the city; a touch at the middle meets {}; the screen shows: {}",
                 whatLiesAtTheMiddle(), fmt::join(game_.texts(), " | "));
        }
        if (options_.mode == MonkeyMode::Garbled) {
            game_.takeErrors();  // data that a damaged reply left may go on raising them
            return;
        }
        // Two requests of one command sent before the first answer share that answer's callbacks; the player's data
        // changes by each answer all the same, so no difference is excused.
        if (const std::vector<std::string> differences = differencesFromServer(server_); !differences.empty()) {
            fail("the player's data is not the server's:\n  {}\nsent since it last was: {}",
                 fmt::join(differences, "\n  "), fmt::join(commandsSinceCheck_, " "));
        }
        commandsSinceCheck_.clear();
    }

    // As a player would: by what looks like a way out, else by anything, and sitting out a battle.
    bool walkHome() {
        game_.settleSeconds = usualPause_;
        wait(usualPause_);
        for (int tried = 0; tried < MOST_STEPS_HOME; ++tried) {
            review();
            stayLoggedIn(true);
            if (isInCity() && isSettled()) return true;
            if (server_.getSocketState() == SOCKETSTAT_DISCONNECTED || (isInCity() && ReConnect().owesReading())) {
                comeBackToTheGame();
                continue;
            }
            std::vector<Node*> nodes = touchables();
            prefer(nodes, isControl, 0.85);
            prefer(nodes, isWayOut, 0.75);
            isInCity() || random_.chance(0.1) ? wait(2) : tap(leastTried(nodes, false));
        }
        return false;
    }

    // Every answer taken, and the game back on its connection with none owed and nothing held to send again: only then
    // does the client hold what the server does. Damaged answers may never be matched, and nothing is compared then.
    bool isSettled() {
        if (!server_.isQuiet()) return false;
        if (options_.mode == MonkeyMode::Garbled) return true;
        return server_.getSocketState() != SOCKETSTAT_DISCONNECTED && !ProtocolCall().owesPlayerAnswers() &&
               ProtocolCall().owed(RECONNECT) == 0 && !ReConnect().holdsRequests() && !ReConnect().owesReading();
    }

    // A game whose connection dropped while nothing was sent, as a battle waiting for its result, finds out when it is
    // next brought to the front, and one whose reading of the player's data was refused reads again then.
    void comeBackToTheGame() {
        note("the game is brought to the front");
        loginRoad().onForeground();
        wait(2);
    }

    void prefer(std::vector<Node*>& nodes, bool (*isWanted)(const Node*), double share) {
        if (random_.chance(share) && std::ranges::any_of(nodes, isWanted)) std::erase_if(nodes, std::not_fn(isWanted));
    }

    void note(std::string line) {
        debug_log("monkey", step_, line);
        trail_.push_back(std::move(line));
        if (trail_.size() > STEPS_REMEMBERED) trail_.pop_front();
    }

    Driver& game_;
    ServerControl& server_;
    const MonkeyOptions options_;
    Random random_;
    Mischief mischief_;
    const double usualPause_;
    int step_ = 0;
    std::map<std::string, int> tries_;
    std::map<int, int> jumpsTaken_;
    std::map<std::string_view, int> errandsTaken_;
    std::deque<std::string> trail_;
    std::set<std::string>& screens_;
    std::set<std::string> commandsSinceCheck_;
};

}  // namespace

void runMonkey(Driver& game, ServerControl& server, const MonkeyOptions& options, std::set<std::string>& screens) {
    Monkey(game, server, options, screens).run();
}
