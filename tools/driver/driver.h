#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "routes/jump_params.h"

// Whether a list that clips it hides it, so that scrolling the list would show it.
bool isScrolledAway(const Node& node);

// Plays whatever scene runs, without a display and in virtual time, through the same input as a player's.
// driver/targets.h tells what a target is. A step that cannot be done throws.
class Driver {
public:
    // The device's clock reads `clock` from now on, and waiting advances it.
    explicit Driver(double& clock);
    Driver(const Driver&) = delete;
    ~Driver();

    // The time that passes after each input, for replies to arrive and windows to open.
    double settleSeconds = 0.5;
    // Runs after every frame, to watch what comes and goes between inputs.
    std::function<void()> afterEachFrame;
    // The time that a frame plays; a longer one plays as a busy device's window does, where replies and the art of a
    // screen that opens come in the frame after it.
    double frameSeconds = 1.0 / 64;  // adds up exactly, even on top of a date

    void tap(std::string_view target) { hold(target, 0); }
    void tap(const Node* node) { press(pointOn(node), 0); }
    void tapText(std::string_view text) { tap("\"" + std::string(text) + "\""); }
    void tapAt(Vec2 point) { press(point, 0); }
    void hold(std::string_view target, double seconds) { press(pointOn(target), seconds); }
    void holdAt(Vec2 point, double seconds) { press(point, seconds); }
    void drag(std::string_view target, double dx, double dy) { dragFrom(pointOn(target), {dx, dy}); }
    void dragFrom(Vec2 point, Vec2 offset);  // rests before letting go, so nothing is flung
    void scrollTo(std::string_view target);  // turns the wheel over its list until it is in view
    bool scrollTo(Node* node);               // says whether it came into view
    void type(std::string_view text);
    void key(Key key);
    void resize(Size pixels);

    // From the start scene to the main city, making a role if there is none, until the server has no more to say;
    // then it taps through the posters that greet the login, as a player does, unless they are to be kept.
    void login();
    bool keepPosters = false;
    // The login goes on past errors in the hook, which are left to be taken, as a damaged reply raises them.
    bool loginMeetsDamage = false;
    // After the login: goes to a jump's screen, past its feature lock; presses the back button.
    void jump(int jumpType, const JumpParams& parameters = {});
    void back() { tap("Button_27"); }
    // Opens an entry of the catalogue of retired screens by its name.
    void openRetired(std::string_view name);

    void frame();
    void wait(double seconds);
    void sleep(double seconds) { clock_ += seconds; }  // no frames run, as in the background

    // Audits what is visible at the window's size, and at each of these all but the contrast of words, which the
    // sizes share; saves "$SHOTS/<name>.png", at the window's size, when that variable is set.
    void look(std::string_view name);
    std::vector<Size> lookedSizes{{960, 640}, {1280, 720}, {2400, 1080}};
    void shot(const std::filesystem::path& file);
    std::string dump() const;

    bool shows(std::string_view partOfText) const;
    bool sees(std::string_view target) const;  // it is visible, though perhaps covered
    bool canTap(std::string_view target) const;
    std::string textOf(std::string_view target) const;  // its own text, else the first that is shown inside it
    std::vector<std::string> texts() const;

    // A visible match if there is one, else a hidden one.
    template <class T = Node>
    T* find(std::string_view target) const {
        for (Node* node : matches(target)) {
            if (auto* found = dynamic_cast<T*>(node)) return found;
        }
        failOnMissing(target);
    }

    // The visible nodes of a class, with those of the topmost screen first.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        for (Node* node : shownNodes()) {
            if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        }
        return found;
    }

    // Null when none is visible.
    template <class T>
    T* find() const {
        const std::vector<T*> found = findAll<T>();
        return found.empty() ? nullptr : found.front();
    }

    // The errors that reached the hook since the last call.
    std::vector<std::string> takeErrors();
    // The same, each with its stack trace, for a failure that they make: reading the traces takes seconds.
    std::vector<std::string> takeErrorsWithTraces();
    // The last few that `takeErrors` gave, each with its stack trace, for a failure that they may explain.
    std::vector<std::string> takenErrorsWithTraces() const;

private:
    static std::vector<Node*> shownNodes();
    static std::vector<Node*> matches(std::string_view target);
    [[noreturn]] void failOnMissing(std::string_view target) const;
    Vec2 pointOn(std::string_view target) const;
    static Vec2 pointOn(const Node* node);
    void press(Vec2 point, double seconds);
    void step(double seconds);

    struct Reported {
        std::string message;
        std::vector<void*> frames;

        std::string withTrace() const;
    };

    double& clock_;
    std::vector<Reported> errors_;
    std::vector<Reported> taken_;
};
