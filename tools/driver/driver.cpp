/*
 * Plays the running game in virtual time: it moves the clock, steps the director, sends touches,
 * wheel turns, keys and text, and checks what the scene then shows. Time passes through step, and
 * most input methods wait afterwards so that the game can react before the next call. Targets
 * given as text are resolved to nodes anew on each call. Errors reported meanwhile gather in a
 * list, which callers empty as plain messages or with traces.
 */
#include "driver/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include <thread>

#include "base/clock.h"
#include "base/error.h"
#include "base/error_observer.h"
#include "desktop/http_downloader.h"
#include "driver/targets.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/widgets/scroll_view.h"
#include "engine/window.h"

namespace {

constexpr int dragFrames = 10;
constexpr double restBeforeRelease = 0.25;
// Bounds scrollTo, which would otherwise go on forever for a node that no scrolling brings into
// view.
constexpr int mostWheelNotches = 500;
// A garbled monkey takes thousands; a failure is explained by the last few.
constexpr std::ptrdiff_t mostTakenKept = 16;

// A long wait is played at the full rate only at its start and its end.
double stepLength(double passed, double left, double frame) {
    const double fromEdge = std::min(passed, left);
    return std::min(left, fromEdge < 3 ? frame : std::max(frame, fromEdge < 30 ? 0.25 : 1));
}

// A download takes real time, so virtual time keeps to it meanwhile.
bool isDownloading() {
    if (ServerConfig().getResAddress().empty()) return false;
    const auto* downloader = dynamic_cast<HttpDownloader*>(&QXDownloader());
    return downloader && downloader->isBusy();
}

// Finds the nearest clipping ancestor that leaves out the node's centre; a node cut only at its
// edge is not hidden. An ancestor that is itself wholly out of sight is passed over, so for a list
// inside a scrolled page the page is returned first, and the list once it can be seen.
const Node* clipperHiding(const Node& node) {
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        const bool hides = above->isClippingEnabled() && !above->worldBox().contains(node.worldBox().center());
        if (hides && !exposedBox(*above).isEmpty()) return above;
    }
    return nullptr;
}

double signOutside(double value, double low, double high) { return value < low ? -1 : value > high ? 1 : 0; }

}  // namespace

// The device clock goes on reading the caller's variable, and the destructor does not replace it,
// so the variable must outlive the driver and any later reading of the clock.
Driver::Driver(double& clock) : clock_(clock) {
    setDeviceClock([&clock] { return clock; });
    // The traces are read only for a failure: the first of a process takes seconds, and most errors are expected.
    setTraceDetail(TraceDetail::Addresses);
    setErrorObserver([this](const std::exception& error) { errors_.push_back({error.what(), framesOf(error)}); });
}

Driver::~Driver() {
    // The observer holds a pointer to this driver, so it must be gone before the error lists are.
    setErrorObserver(nullptr);
    setTraceDetail(TraceDetail::Lines);
}

void Driver::step(double seconds) {
    // The clock moves before the director, so code run in this frame already reads the new time.
    clock_ += seconds;
    director::step(seconds);
    if (const Scene* scene = director::runningScene()) judgeNoticePops(*scene);
    if (afterEachFrame) afterEachFrame();
    if (isDownloading()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Driver::frame() { step(frameSeconds); }

void Driver::wait(double seconds) {
    // An infinite wait would never end, and NaN would pass silently without a frame. Zero is
    // allowed and plays no frame.
    if (!std::isfinite(seconds) || seconds < 0) fail("cannot wait for {} seconds", seconds);
    for (double passed = 0; passed < seconds;) {
        const double length = stepLength(passed, seconds - passed, frameSeconds);
        step(length);
        passed += length;
    }
}

void Driver::press(Vec2 point, double seconds) {
    input::touchBegan(point);
    // At least one frame passes between touch and release, so even a press of 0 seconds is seen as
    // held.
    wait(std::max(seconds, frameSeconds));
    input::touchEnded(point);
    wait(settleSeconds);
}

void Driver::dragFrom(Vec2 point, Vec2 offset) {
    input::touchBegan(point);
    for (int i = 1; i <= dragFrames; ++i) {
        frame();
        // Each move gets a frame of its own: an offset of 200 goes in steps of 20, and the tenth
        // lands exactly on the end point.
        input::touchMoved(point + offset * i / dragFrames);
    }
    wait(restBeforeRelease);
    input::touchEnded(point + offset);
    wait(settleSeconds);
}

void Driver::scrollTo(std::string_view target) {
    if (!scrollTo(find(target))) fail("{} does not scroll into view", target);
}

bool Driver::scrollTo(Node* target) {
    // Frames played while scrolling may destroy the node. The weak reference then turns empty, the
    // loop ends and the result is false.
    const Weak<Node> node(target);
    for (int notch = 0; notch < mostWheelNotches && node; ++notch) {
        // Asked again after each notch, since the view to scroll changes when an outer one has
        // brought an inner one into sight.
        const Node* view = clipperHiding(*node);
        if (!view) {
            wait(settleSeconds);
            return static_cast<bool>(node);
        }
        const Rect box = exposedBox(*view);
        const Vec2 at = node->worldBox().center();
        const double up = signOutside(at.y, box.y, box.top());
        const double across = signOutside(at.x, box.x, box.right());
        // The wheel moves a map that scrolls both ways up and down only: a player drags it sideways.
        const auto* map = dynamic_cast<const ScrollView*>(view);
        if (up == 0 && map && map->getDirection() == ScrollDirection::Both) {
            // The drag goes against the node's offset, and a third of the width at most, so it
            // stays inside the view. In a box 600 wide centred at 300, a node at 1000 asks for
            // -700 and gets -200.
            dragFrom(box.center(), {std::clamp(box.center().x - at.x, -box.width / 3, box.width / 3), 0});
            continue;
        }
        // Height is settled before sideways movement, one notch at a time.
        input::wheel(box.center(), {0, up != 0 ? up : -across});
        wait(4 * frameSeconds);
    }
    return false;
}

bool isScrolledAway(const Node& node) { return clipperHiding(node) != nullptr; }

void Driver::type(std::string_view text) {
    if (!input::focus()) fail("nothing takes typed text; tap an edit box first");
    input::text(text);
    frame();
}

void Driver::key(Key key) {
    input::key(key);
    wait(settleSeconds);
}

void Driver::resize(Size pixels) {
    director::setWindowPixels(pixels);
    frame();
}

void Driver::shot(const std::filesystem::path& file) { saveScreenshot(file); }

namespace {

// Lets the screen settle, as at a new window size, with no time passing: twice, since what follows at the end of a
// frame what another moved at its end, as a cover's fades follow its dialog's frames, follows it on the next.
void settleAtNewSize() {
    director::step(0);
    director::step(0);
}

}  // namespace

// Needs a running scene. Faults are gathered through all sizes and reported once at the end, when
// the window has its own size again, so a failed audit does not leave it resized. Pictures are
// saved before the audit, so a failure has its picture too.
void Driver::look(std::string_view name) {
    settleAtNewSize();
    const char* folder = std::getenv("SHOTS");
    if (folder && *folder) shot(std::filesystem::path(folder) / fmt::format("{}.png", name));
    const std::vector<std::string> found = auditScene(*director::runningScene());
    std::string faults;
    for (const std::string& fault : found) faults += "\n  " + fault;
    for (const std::string& fault : takeFaultsAtPops()) {  // of a notice that has gone since, or moved on
        if (std::ranges::find(found, fault) == found.end()) faults += "\n  as it popped in: " + fault;
    }
    const Size own = director::windowPixels();
    // Taken before the first resize, to be compared with the scene after the return to its own
    // size.
    const audit::Places places = audit::placesOf(*director::runningScene());
    for (const Size size : lookedSizes) {
        if (size == own) continue;
        director::setWindowPixels(size);
        settleAtNewSize();
        if (folder && *folder && std::getenv("SHOTS_EVERY_SIZE"))
            shot(std::filesystem::path(folder) / fmt::format("{}@{}x{}.png", name, size.width, size.height));
        for (const std::string& fault : auditScene(*director::runningScene(), false))
            faults += fmt::format("\n  at {}x{}: {}", size.width, size.height, fault);
    }
    director::setWindowPixels(own);
    settleAtNewSize();
    for (const std::string& fault : auditReturn(places, *director::runningScene())) faults += "\n  " + fault;
    if (!faults.empty()) fail("{} fails the audit:{}", name, faults);
}

std::string Driver::dump() const { return dumpScene(); }

std::vector<Node*> Driver::shownNodes() {
    std::vector<Node*> nodes = allNodes();
    std::erase_if(nodes, [](const Node* node) { return !node->isShown(); });
    return nodes;
}

std::vector<Node*> Driver::matches(std::string_view target) {
    std::vector<Node*> nodes = matchTarget(target);
    // Puts shown nodes first and keeps the order within both groups, so the front is a hidden node
    // only if none is shown.
    std::ranges::stable_partition(nodes, &Node::isShown);
    return nodes;
}

std::vector<std::string> Driver::texts() const {
    std::vector<std::string> found;
    for (const Node* node : shownNodes()) {
        if (auto text = node->shownText(); text && !text->empty()) found.push_back(std::move(*text));
    }
    return found;
}

// Absent text gives false, but text that is present with faulty words fails, after the faults of
// all matching nodes are collected.
bool Driver::shows(std::string_view partOfText) const {
    bool found = false;
    std::string faults;
    for (const Node* node : shownNodes()) {
        const auto text = node->shownText();
        if (!text || text->find(partOfText) == std::string::npos) continue;
        found = true;
        for (const std::string& fault : auditWords(*node)) faults += "\n  " + fault;
    }
    if (!faults.empty()) fail("\"{}\" is shown, but its words are wrong:{}", partOfText, faults);
    return found;
}

bool Driver::sees(std::string_view target) const { return std::ranges::any_of(matchTarget(target), &Node::isShown); }

bool Driver::canTap(std::string_view target) const {
    return std::ranges::any_of(matchTarget(target), [](const Node* node) { return bool(reachOf(*node)); });
}

// A node's own text wins; otherwise the first shown text inside it is returned, as for a button
// with a label.
std::string Driver::textOf(std::string_view target) const {
    const Node* found = find(target);
    if (const auto own = found->shownText()) return *own;
    for (const Node* node : shownNodes()) {
        if (node->isWithin(found) && node->shownText()) return *node->shownText();
    }
    fail("{} has no text", target);
}

// Picks the most telling message: the target exists but is of another kind, a quoted text is not
// among those shown, or a name is unknown. The set sorts the names in reach and drops repeats.
void Driver::failOnMissing(std::string_view target) const {
    if (const auto others = matches(target); !others.empty()) fail("{} is a {}", target, others.front()->kind());
    if (target.starts_with('"')) fail("no text {} is shown, only: {}", target, fmt::join(texts(), " | "));
    std::set<std::string> names;
    for (const Node* node : shownNodes()) {
        if (node->isTouchEnabled() && reachOf(*node)) names.insert(node->getName());
    }
    fail("there is no {}; within reach are: {}", target, fmt::join(names, " "));
}

Vec2 Driver::pointOn(std::string_view target) const {
    for (const Node* node : matches(target)) {
        if (const Reach reach = reachOf(*node)) return reach.point;
    }
    // Nothing matching can be reached, so this call is made for its failure, which names the
    // obstacle.
    return pointOn(find(target));
}

Vec2 Driver::pointOn(const Node* node) {
    if (!node) fail("a null node cannot be touched");
    const Reach reach = reachOf(*node);
    if (!reach) fail("\"{}\" {}", node->path(), reach.obstacle);
    return reach.point;
}

std::string Driver::Reported::withTrace() const { return fmt::format("{}\n{}", message, describeFrames(frames)); }

std::vector<std::string> Driver::takeErrors() {
    std::vector<std::string> messages;
    // The messages are copied first, because the next line moves the errors away.
    for (Reported& error : errors_) messages.push_back(error.message);
    taken_.insert(taken_.end(), std::make_move_iterator(errors_.begin()), std::make_move_iterator(errors_.end()));
    errors_.clear();
    // Drops the oldest: 14 kept and 5 new make 19, so the first 3 go.
    if (std::ssize(taken_) > mostTakenKept) taken_.erase(taken_.begin(), taken_.end() - mostTakenKept);
    return messages;
}

std::vector<std::string> Driver::takeErrorsWithTraces() {
    std::vector<std::string> reports;
    // These errors do not join the taken ones, so takenErrorsWithTraces will not repeat them.
    for (const Reported& error : std::exchange(errors_, {})) reports.push_back(error.withTrace());
    return reports;
}

std::vector<std::string> Driver::takenErrorsWithTraces() const {
    std::vector<std::string> reports;
    for (const Reported& error : taken_) reports.push_back(error.withTrace());
    return reports;
}
