/*
 * Sends touches, wheel turns, typed text, keys and driver scripts into a scene of nodes that log
 * what reaches them, then compares the log with the expected order. The probes of a test append to
 * one string in the fixture, and reading it through `heard()` empties it, so a check covers only
 * what came since the last one. Scripts go through `run()`, which returns the error's text, or an
 * empty string when the script succeeds, and what they print gathers in `printed`.
 */
#include <sstream>

#include "base/error.h"
#include "base/json.h"
#include "driver/script.h"
#include "engine/director.h"
#include "engine/widgets/panel.h"
#include "support/scene_test.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Writes what it hears into a log: its name and B, M, E or C for a touch's phase.
struct Probe : Node {
    Probe(std::string& log, const std::string& name, Rect box) : log(log) {
        setName(name);
        setPosition(box.origin());
        setContentSize(box.size());
        setTouchEnabled(true);
    }

    bool handleTouch(const Touch& touch) override {
        // The phase's number indexes the string, so the letters must stand in the order of the
        // enumerators.
        log += fmt::format("{}:{} ", getName(), "BMEC"[static_cast<int>(touch.phase)]);
        return true;
    }
    // The travel must exceed 10: a drag of 5 stays with the child, one of 20 is taken over.
    bool interceptTouch(const Touch& touch) override { return scrolls && touch.travel().length() > 10; }
    // `&&` stops before the log when the probe doesn't scroll; otherwise the comma drops the log's
    // value and the result is true.
    bool handleWheel(Vec2) override { return scrolls && (log += "wheel ", true); }
    void handleText(std::string_view text) override { log += text; }
    // The name is logged even when the key is declined, so the log shows every node that was
    // asked.
    bool handleKey(Key) override { return log += getName() + " ", takesKeys; }
    // Differs from the name, so that a script's "the first" can match by text alone.
    std::optional<std::string> shownText() const override { return "the " + getName(); }

    std::string& log;
    bool scrolls = false;
    bool takesKeys = false;
};

struct Input : SceneTest {
    Probe* probe(Node* parent, const std::string& name, Rect box = {0, 0, 100, 100}) {
        return parent->add<Probe>(log, name, box);
    }
    std::string heard() { return std::exchange(log, ""); }
    std::string run(const std::string& script) {
        std::istringstream in(script);
        return errorOf([&] { runScript(game, in, printed); });
    }

    std::string log;
    std::ostringstream printed;
};

TEST_F(Input, ATouchGoesTopmostFirstUntilItIsSwallowed) {
    probe(scene, "bottom");
    Probe* middle = probe(scene, "middle");
    probe(middle, "behind")->setLocalZOrder(-1);
    probe(middle, "top")->setSwallowTouches(false);
    probe(scene, "hidden")->setVisible(false);
    game.tapAt({50, 50});
    // "top" lets the touch through to its parent, which swallows it: "behind", at -1 under its
    // parent, and "bottom" hear nothing.
    EXPECT_EQ(heard(), "top:B middle:B top:E middle:E ");
}

TEST_F(Input, AScrollingAncestorTakesOverADragAndTheWheel) {
    Probe* list = probe(scene, "list");
    list->scrolls = true;
    probe(list, "row");
    input::touchBegan({50, 50});
    // At 55 the travel is 5 and the row still hears the move. At 70 it is 20, so the row is
    // cancelled and the list gets a began and that same move. 300 is outside the list's box, but
    // the list keeps the touch.
    for (const int y : {55, 70, 300}) input::touchMoved({50, y});
    input::touchEnded({50, 300});
    input::wheel({50, 50}, {0, 1});
    EXPECT_EQ(heard(), "row:B row:M row:C list:B list:M list:M list:E wheel ");
}

TEST_F(Input, ANodeThatIsRemovedOrHiddenUnderTheFingerIsNotClicked) {
    Probe *removed = probe(scene, "removed"), *hidden = probe(scene, "hidden");
    // Hidden lies above removed, so it must let the touch through for both to begin. Afterwards
    // the removed one hears nothing more, and the hidden one a cancel instead of an end.
    hidden->setSwallowTouches(false);
    input::touchBegan({50, 50});
    removed->removeFromParent();
    hidden->setVisible(false);
    game.frame();
    input::touchEnded({50, 50});
    EXPECT_EQ(heard(), "hidden:B removed:B hidden:C ");
}

TEST_F(Input, TextGoesToTheFocusUntilATouchElsewhere) {
    input::setFocus(probe(scene, "box"));
    EXPECT_EQ(run("type Lưu Bị"), "");
    EXPECT_EQ(heard(), "Lưu Bị");
    // The point is outside the box, so the tap drops the focus and the next `type` fails.
    game.tapAt({500, 500});
    EXPECT_THAT(run("type x"), HasSubstr("nothing takes typed text"));
}

// The focused node hears a key first, then the topmost screen: a dialog, whose cover or catcher holds every touch of
// the window, keeps it from what is under it, though the dialog itself, above its catcher, hears it.
TEST_F(Input, AKeyGoesToTheFocusAndThenToTheTopmostScreenOnly) {
    probe(scene, "city")->takesKeys = true;
    input::setFocus(probe(scene, "box"));
    Probe* dialog = probe(scene, "dialog");
    dialog->setLocalZOrder(10);
    // At -100 the cover lies below the dialog's own level, so the dialog still hears the key and
    // the city does not.
    dialog->addChild(make<Cover>(), -100);
    probe(dialog, "ok");
    probe(scene, "tip")->setLocalZOrder(20);
    // Topmost at 30 but hidden: it must not hold the key back.
    scene->addChild(make<Cover>(), 30, "hidden_cover");
    scene->child("hidden_cover")->setVisible(false);
    game.key(Key::Escape);
    EXPECT_EQ(heard(), "box tip ok dialog ");

    dialog->removeFromParent();
    Probe* popup = probe(scene, "popup");
    popup->setLocalZOrder(10);
    Probe* panel = probe(popup, "panel");
    // This catcher is no Cover: it counts because it spans the window and swallows touches. Its
    // ancestors, panel and popup, still hear the key.
    probe(panel, "catcher", director::visibleRect());
    probe(panel, "close");
    game.key(Key::Escape);
    EXPECT_EQ(heard(), "box tip close catcher panel popup ");

    // Once it lets touches through it holds nothing back, and the key reaches the city. The box,
    // asked first as the focus, is not asked again on the way.
    panel->child("catcher")->setSwallowTouches(false);
    game.key(Key::Escape);
    EXPECT_EQ(heard(), "box tip close catcher panel popup city ");
    popup->setVisible(false);
    game.key(Key::Escape);
    EXPECT_EQ(heard(), "box tip city ");
}

TEST_F(Input, TheDriverFindsTargetsByNamePathIndexAndText) {
    Probe* list = probe(scene, "list", {0, 0, 300, 100});
    probe(probe(list, "row"), "first", {10, 10, 20, 20});
    probe(probe(list, "row", {100, 0, 100, 100}), "second", {10, 10, 20, 20});
    // Indices start at 0, and a path may skip levels, as list.second does. The list's middle,
    // 150,50, lies in the second row, so its tap must land right of 200, where no row covers it.
    EXPECT_EQ(run("# a comment\n\ntap first\ntap list.second\nhold row[1].second 1\ntap \"the first\"\ntap list"), "");
    EXPECT_EQ(heard(), "first:B first:E second:B second:E second:B second:E first:B first:E list:B list:E ");
    EXPECT_EQ(run("dump"), "");
    // The rect is in window coordinates: 100 of the row plus 10 of its child gives 110.
    EXPECT_EQ(json(printed.str()).array().back(),
              json(R"({"path": "list.row.second", "kind": "Node", "rect": [110, 10, 20, 20], "text": "the second"})"));
}

TEST_F(Input, AScriptNamesTheLineThatFails) {
    probe(scene, "under");
    probe(scene, "cover")->setClippingEnabled(true);
    probe(scene->child("cover"), "clipped", {200, 0, 50, 50});
    probe(scene, "hidden")->setVisible(false);
    // Fails after 5 seconds of game time, so the cases before "wait 6" must together take less.
    scene->runAction(act::sequence({act::delay(5), act::call([] { fail("late trouble"); })}));
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0\ntap under", "line 2: tap under: \"under\" is covered by the Node \"cover\""},
        {"tap hidden", "is hidden"},
        {"tap clipped", "is out of view"},
        {"tap nothing", "within reach are: cover"},
        {"drag cover 5", "an argument is missing"},
        {"wait soon", "not a number"},
        {"dance", "no command dance"},
        {"wait 6", "line 1: wait 6: late trouble"},
    };
    for (const auto& [script, message] : cases) EXPECT_THAT(run(script), HasSubstr(message));
    // Inside the clipped node's box but outside the cover that clips it. The empty log also shows
    // that the failed commands sent no touch.
    game.tapAt({220, 20});
    EXPECT_EQ(heard(), "");
}

// Reading where an error was raised takes seconds, so the driver keeps its frames and reads them for a failure alone:
// the game's own report meanwhile tells them by their addresses.
TEST_F(Input, AnErrorIsToldWhereItWasRaisedOnlyForAFailure) {
    std::string report;
    setErrorHook([&](const std::exception& error) { report = stackTraceOf(error); });
    scene->runAction(act::call([] { fail("early trouble"); }));
    EXPECT_THAT(run("wait 1"), AllOf(HasSubstr("line 1: wait 1: early trouble\n"), HasSubstr("input_test.cpp:")));
    EXPECT_THAT(report, AllOf(HasSubstr(" in "), Not(HasSubstr("input_test.cpp"))));

    guarded([] { fail("trouble"); });
    // Taking the errors empties no trace: the next call still tells where the taken one was
    // raised.
    EXPECT_THAT(game.takeErrors(), ElementsAre("trouble"));
    EXPECT_THAT(game.takenErrorsWithTraces(),
                ElementsAre(AllOf(testing::StartsWith("trouble\n"), HasSubstr("input_test.cpp:"))));
}

}  // namespace
