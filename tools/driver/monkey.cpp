#include "driver/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <ranges>

#include "base/json.h"
#include "base/log.h"
#include "desktop/login_road.h"
#include "driver/account_check.h"
#include "driver/driver.h"
#include "driver/mischief.h"
#include "driver/screen_coverage.h"
#include "driver/server_control.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/widgets/edit_box.h"
#include "features/city/jump_table.h"
#include "features/city/main_city_layer.h"
#include "protocol/jump_ids.h"
#include "routes/login.h"

namespace {

constexpr int STEPS_BETWEEN_CHECKS = 150;
constexpr int MOST_STEPS_HOME = 600;
constexpr std::size_t STEPS_REMEMBERED = 40;
constexpr const char* BACK_BUTTON = "Button_27";

constexpr std::array PAUSES{0.0, 0.05, 0.15, 0.3, 0.3, 0.6};
constexpr std::array WAITS{0.5, 1.0, 2.0, 5.0};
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

bool isInCity() {
    const MainCityLayer* city = MainCityLayer::find();
    if (!city || !city->isShown() || !city->isWithin(director::runningScene()) || director::isFading()) return false;
    const std::vector<Node*> hits = input::touchablesAt(director::visibleRect().center());
    return hits.empty() || hits.front()->isWithin(city);
}

class Monkey {
public:
    Monkey(Driver& game, ServerControl& server, const MonkeyOptions& options)
        : game_(game),
          server_(server),
          options_(options),
          random_(options.seed),
          mischief_(game, server, options.mode, options.seed),
          usualPause_(game.settleSeconds) {}
    ~Monkey() { game_.settleSeconds = usualPause_; }

    std::set<std::string> run() {
        try {
            for (step_ = 1; step_ <= options_.steps; ++step_) {
                takeStep();
                if (step_ % STEPS_BETWEEN_CHECKS == 0 || step_ == options_.steps) checkUp();
            }
        } catch (const std::exception& error) {
            fail("step {}: {}\nthe last steps:\n  {}", step_, error.what(), fmt::join(trail_, "\n  "));
        }
        return screens_;
    }

private:
    void takeStep() {
        stayLoggedIn();
        if (const std::string prank = mischief_.play(); !prank.empty()) note(prank);
        game_.settleSeconds = random_.pick(PAUSES);
        act();
        review();
    }

    void stayLoggedIn() {
        if (loginRoad().step() == LoginRoad::Step::InGame) return;
        note("login");
        mischief_.stop();
        game_.settleSeconds = usualPause_;
        game_.login();
    }

    void act() {
        const int roll = random_.between(1, 100);
        if (input::focus() && roll <= 50) return type();
        if (roll <= 74) return tap(leastTried(touchables()));
        if (roll <= 78) return hold();
        if (roll <= 85) return drag();
        if (roll <= 88) return tapAnywhere();
        if (roll <= 90) return pressBack();
        if (roll <= 91) return pressKey();
        roll <= 97 ? jump() : wait(random_.pick(WAITS));
    }

    // Null when none is within reach.
    const Node* leastTried(std::vector<Node*> nodes) {
        std::vector<std::pair<double, Node*>> ranked;
        for (Node* node : nodes) ranked.emplace_back((tries_[nameOf(node)] + 0.3) * random_.real(), node);
        std::ranges::stable_sort(ranked, {}, &std::pair<double, Node*>::first);
        for (const Node* node : ranked | std::views::values) {
            if (reachOf(*node)) return node;
        }
        return nullptr;
    }

    Vec2 touch(std::string_view verb, const Node* node) {
        const Vec2 point = node ? reachOf(*node).point : anyPoint();
        if (node) ++tries_[nameOf(node)];
        note(fmt::format("{} {} at {:.0f},{:.0f}", verb, node ? nameOf(node) : "whatever is", point.x, point.y));
        return point;
    }

    Vec2 anyPoint() {
        const Size size = director::visibleSize();
        return {random_.real() * size.width, random_.real() * size.height};
    }

    void tap(const Node* node) { game_.tapAt(touch("tap", node)); }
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
    void jump() {
        if (!isInCity() && !game_.canTap(BACK_BUTTON)) return tapAnywhere();
        int id = JUMP_TYPE_NONE;
        while (!JumpTo(id)) id = random_.between(JUMP_TYPE_MAIN, JUMP_TYPE_HULUWA);
        note(fmt::format("jump {}", id));
        guarded([&] { game_.jump(id); });
    }

    void wait(double seconds) {
        note(fmt::format("wait {}", seconds));
        game_.wait(seconds);
    }

    void review() {
        for (const auto& request : server_.requests()) {
            note(fmt::format("  sent {} {}", commandName(request.command), toJson(request.array)));
            commandsSinceCheck_.insert(std::string(commandName(request.command)));
        }
        server_.forgetRequests();
        addShownScreens(*director::runningScene(), screens_);
        const std::vector<std::string> errors = game_.takeErrors();
        if (!errors.empty() && options_.mode != MonkeyMode::Garbled) fail("{}", errors.front());
    }

    void checkUp() {
        mischief_.stop();
        const bool arrived = walkHome();
        if (options_.mode == MonkeyMode::Garbled) {
            game_.takeErrors();  // data that a damaged reply left may go on raising them
            return;
        }
        if (!arrived) fail("there is no way back to the city; the screen shows: {}", fmt::join(game_.texts(), " | "));
        const std::vector<std::string> differences = differencesFromServer(server_);
        const bool overlapped = mischief_.takeOverlap();
        if (!differences.empty() && overlapped) {
            vip_log("monkey: two requests of one command shared a reply; logging in again", differences.front(),
                    fmt::format("{}", fmt::join(commandsSinceCheck_, " ")));
            routes::login::gameChangeServer();
            stayLoggedIn();
        } else if (!differences.empty()) {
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
            stayLoggedIn();
            if (isInCity() && server_.isQuiet()) return true;
            std::vector<Node*> nodes = touchables();
            prefer(nodes, isControl, 0.85);
            prefer(nodes, isWayOut, 0.75);
            isInCity() || random_.chance(0.1) ? wait(2) : tap(leastTried(nodes));
        }
        return false;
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
    std::deque<std::string> trail_;
    std::set<std::string> screens_, commandsSinceCheck_;
};

}  // namespace

std::set<std::string> runMonkey(Driver& game, ServerControl& server, const MonkeyOptions& options) {
    return Monkey(game, server, options).run();
}
