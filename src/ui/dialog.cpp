#include "ui/dialog.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>

#include "base/log.h"
#include "base/state.h"
#include "engine/notice_place.h"
#include "engine/readable.h"
#include "engine/sound.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "ui/dialog_frame.h"
#include "ui/layout_paths.h"

void DialogFrame::answerWith(std::string_view button, std::function<void()> callback, TapFeedback feedback) {
    const auto answer = [this, callback = std::move(callback)] {
        if (callback) guarded(callback);
        close();
    };
    onTap(button, answer, feedback);
}

namespace helper::Dialog {
namespace {

constexpr std::string_view BACK_BUTTON = "center.Button_2";
constexpr std::string_view CONFIRM_BUTTON = "center.Button_3";
constexpr std::string_view MESSAGE = "center.Text_5";

struct OpenDialogs {
    static constexpr Scope scope = Scope::Process;
    Weak<DialogFrame> single, twoButtons, withCheckBox, quick;
    bool checked = false;
};

OpenDialogs& dialogs() { return state<OpenDialogs>(); }

Vec2 fromMiddle(Vec2 offset) { return director::designSize.center() + offset; }

DialogFrame* openMessage(std::string_view message, std::string_view extraText, int tag = 0) {
    constexpr double heightBesideExtraText = 104;
    auto* dialog = openScreen<DialogFrame>(common::res::tip_dialog_json_res, tag);
    Text* text = dialog->textAt(MESSAGE);
    if (!extraText.empty()) text->setTextAreaSize({text->getContentSize().width, heightBesideExtraText});
    text->setPosition(fromMiddle({0, extraText.empty() ? 20 : 35}));
    text->setString(message);
    dialog->textAt("center.extratext")->setString(extraText);
    return dialog;
}

bool namesAnAmount(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool holdsADimmingCover(const Node& node) {
    if (const auto* cover = dynamic_cast<const Cover*>(&node); cover && cover->dimsWhatLiesUnder()) return true;
    return node.isVisible() &&
           std::ranges::any_of(node.children(), [](const Node* child) { return holdsADimmingCover(*child); });
}

// A question or notice over another dialog that dims the game hides that dialog's close until it is answered, lit or
// dimmed: no tap reaches it while it stands, and a cross beside its frame reads as its own. The cover that does it, or
// none over the game alone.
Cover* hideTheCrossUnder(DialogFrame& dialog) {
    auto* cover = dialog.getChildByName<Cover>("cover");
    const Node* scene = dialog.getParent();
    if (!cover || cover->getBackGroundColor().a > 0 || !scene) return nullptr;
    const auto& screens = scene->children();
    const auto under = std::ranges::find(screens, &dialog);
    if (std::none_of(screens.begin(), under, [](const Node* screen) { return holdsADimmingCover(*screen); }))
        return nullptr;
    cover->hideClosesUnderWhenLit();
    return cover;
}

// In world coordinates, the words of the screens from the topmost one under `question` that dims the game up to it: a
// lit dialog's, and what stands on it.
std::vector<Rect> litWordsUnder(const DialogFrame& question) {
    std::vector<Rect> words;
    const auto& screens = question.getParent()->children();
    const auto end = std::ranges::find(screens, &question);
    auto from = std::find_if(std::make_reverse_iterator(end), screens.rend(),
                             [](const Node* screen) { return holdsADimmingCover(*screen); });
    if (from == screens.rend()) return words;
    // What a list or a view that clips its rows leaves in view of them.
    const std::function<void(const Node&, const Rect&)> collect = [&](const Node& node, const Rect& inView) {
        if (!node.isVisible()) return;
        const Rect view = node.isClippingEnabled() ? inView.intersection(node.worldBox()) : inView;
        if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty()) {
            const Rect ink = text->toWorld().apply(text->inkBox());
            if (ink.intersects(view)) words.push_back(ink);
        }
        for (const Node* child : node.children()) collect(*child, view);
    };
    for (auto screen = std::prev(from.base()); screen != end; ++screen) collect(**screen, director::visibleRect());
    return words;
}

// How many of `words` a frame whose drawing spans `extent` cuts: lies across a part of them, not over all.
std::size_t wordsCut(const Rect& extent, std::span<const Rect> words, double margin) {
    return std::ranges::count_if(words, [&](const Rect& each) {
        return each.intersects(extent.inset(-margin)) && !extent.inset(margin).contains(each);
    });
}

// A question that leaves the dialog under it lit lays its frame across none of the words that show about it, as the
// held count beside that dialog's title: the player reads them whole beside what it asks. It moves up or down as
// little as clears them, where the window has room, and of such places takes one that cuts the fewest of the words
// that it hides; where none clears them, one that cuts fewer, or else it stays in the middle.
void keepTheLitWordsWhole(DialogFrame& question) {
    constexpr double margin = 4, reach = 120;  // design points
    Node& center = *question.at("center");
    Rect extent;
    for (const Node* part : center.children()) {
        if (part->isVisible()) extent = extent.isEmpty() ? part->worldBox() : extent.united(part->worldBox());
    }
    if (extent.isEmpty()) return;
    const double scale = center.toWorld().apply(Rect{0, 0, 1, 1}).height, room = margin * scale;
    std::vector<Rect> words = litWordsUnder(question);
    // Those that show about it first, then those that it hides.
    const auto hidden =
        std::ranges::partition(words, [&](const Rect& each) { return !extent.inset(room).contains(each); });
    const std::span<const Rect> shown(words.begin(), hidden.begin()), underIt(hidden.begin(), hidden.end());
    const auto cuts = [&](const Rect& at) { return std::pair{wordsCut(at, shown, room), wordsCut(at, underIt, room)}; };
    const Rect window = director::visibleRect().inset(room);
    auto fewest = cuts(extent);
    double best = 0;
    for (double move = 1; move <= reach && fewest.first > 0; ++move) {
        for (const double shift : {-move, move}) {  // down first, away from the titles and the top bar
            const Rect moved{extent.x, extent.y + shift * scale, extent.width, extent.height};
            if (!window.contains(moved)) continue;
            if (const auto cut = cuts(moved); cut < fewest) {
                fewest = cut;
                best = shift;
            }
        }
    }
    for (Node* part : center.children()) part->setPosition(part->getPosition() + Vec2{0, best});
}

// A question leaves the screen under it in full light, the top bar and what the player holds in sight. Over another
// dialog that dims the game, one that names no amount dims that dialog in turn: it reads as the one in front, and the
// dialog's title hides where the question's frame cuts it. One that names an amount (a price, a count) leaves the
// dialog lit, so that the player weighs it against what he holds, and keeps its words whole.
void dimTheDialogUnder(DialogFrame& question, std::string_view words) {
    Cover* cover = hideTheCrossUnder(question);
    if (!cover) return;
    if (namesAnAmount(words)) return keepTheLitWordsWhole(question);
    cover->setBackGroundColor(colors::black.withAlpha(Cover::defaultOpacity));
}

void askYesOrNo(DialogFrame& dialog, std::string_view words, Callback onConfirm, Callback onBack) {
    dimTheDialogUnder(dialog, words);
    debug_log("Dialog:ShowDouble --- ");
    const auto back = [onBack = std::move(onBack)] {
        if (onBack) onBack();
        sound::playEffect(feedback::back.sound);
    };
    dialog.answerWith(CONFIRM_BUTTON, std::move(onConfirm), feedback::click);
    dialog.answerWith(BACK_BUTTON, back, feedback::click);
}

// It stands in the middle of the window unless words, controls or icons lie there, those that a dialog's cover dims,
// what the game keeps notices off (as the city's chat box), or, where there is room, a figure that stands on the
// screen: then it moves to the nearest place where it covers none of them, as the gain lines do, and stays there while
// that place is clear. Where only the legs of those who walk about the screen leave it room, it passes before them.
// Over a dialog on a cover, it keeps to the dialog's frames, as they do.
class QuickNotice : public DialogFrame {
public:
    explicit QuickNotice(std::string_view message) : DialogFrame(common::res::quick_dialog_json_res) {
        // The layout's plate is as high as a line wants, so that it finds room between the rows of a crowded screen.
        constexpr double sideMargins = 50, heightOfLine = 20, leastMargins = 10;
        setName(std::string(noticeLayerName));
        setFadesAsOne(true);  // its words keep to its plate as it fades
        content_->setString(message);
        const double height = ground_->getContentSize().height + heightOfLine * std::ranges::count(message, '\n');
        ground_->setContentSize(content_->getContentSize().width + sideMargins,
                                std::max(height, content_->getContentSize().height + leastMargins));
        setFramesEnabled(true);
    }

private:
    void onFrame(double /*seconds*/) override { keepClear(); }

    // All that its place depends on.
    struct Room {
        std::vector<Rect> readable, borders, figures, aboveLegs;
        Rect box, window;
        double scale = 0;

        bool operator==(const Room&) const = default;
    };

    // Some room around it where there is, or else none. Placed again only on a frame where its room changed.
    void keepClear() {
        const Scene* scene = director::runningScene();
        if (!scene) return;
        ReadableBoxes seen = readableBoxes(*scene);
        Room room{std::move(seen.shown),
                  std::move(seen.noticeRoomBorders),
                  std::move(seen.figures),
                  std::move(seen.figuresOffNoticesAboveLegs),
                  noticeBox(*content_),
                  seen.noticeRoom,
                  at("center")->toWorld().apply(Rect{0, 0, 1, 1}).height};
        room.readable.insert(room.readable.end(), seen.dimmed.begin(), seen.dimmed.end());
        std::ranges::copy(keptRooms(), std::back_inserter(room.readable));  // what shows in a moment, or a box's ground
        if (room == placedIn_) return;
        placedIn_ = std::move(room);
        if (const std::optional<Vec2> move = clearPlace(*placedIn_)) {
            for (Widget* each : {ground_, static_cast<Widget*>(content_)})
                each->setPosition(each->getPosition() + *move / placedIn_->scale);
        }
        noticesPlaced();  // what fades under notices is gone from under it before it is drawn there
    }

    // Clear of the figures too where there is room, else clear of their heads and bodies, before the legs of those
    // who walk about the screen, else clear of what is read; within the carved borders of the dialog it stands over
    // where there is room, else across them. With a margin where there is room for one.
    static std::optional<Vec2> clearPlace(const Room& room) {
        constexpr double clearance = 4, step = 8, fineStep = 1;  // design points
        const auto with = [&](std::initializer_list<const std::vector<Rect>*> parts) {
            std::vector<Rect> all = room.readable;
            for (const std::vector<Rect>* part : parts) all.insert(all.end(), part->begin(), part->end());
            return all;
        };
        for (const std::vector<Rect>& keptOff :
             {with({&room.borders, &room.figures}), with({&room.borders, &room.aboveLegs}), with({&room.borders}),
              room.readable}) {
            if (auto move = clearMove(room.box.inset(-clearance * room.scale), keptOff, room.window, step * room.scale))
                return move;
            if (auto move = clearMove(room.box, keptOff, room.window, fineStep * room.scale)) return move;
        }
        return std::nullopt;
    }

    Widget* ground_ = at("center.bg");
    Text* content_ = textAt("center.content");
    std::optional<Room> placedIn_;
};

}  // namespace

void ShowSingle(std::string_view message, Callback onConfirm, std::string_view extraText) {
    if (isDialogOpen(dialogs().single)) return;
    DialogFrame* dialog = openMessage(message, extraText, QUICK_DIALG_TAG);
    dialog->at(BACK_BUTTON)->setVisible(false);
    dialog->at(CONFIRM_BUTTON)->setPosition(fromMiddle({0, -100}));
    dialog->answerWith(CONFIRM_BUTTON, std::move(onConfirm), feedback::back);
    hideTheCrossUnder(*dialog);
    dialogs().single = dialog;
}

void ShowDouble(std::string_view message, Callback onConfirm, Callback onBack, std::string_view extraText) {
    if (isDialogOpen(dialogs().twoButtons)) return;
    dialogs().twoButtons = openMessage(message, extraText);
    askYesOrNo(*dialogs().twoButtons, fmt::format("{} {}", message, extraText), std::move(onConfirm),
               std::move(onBack));
}

void ShowDoubleCheck(std::string_view message, Callback onConfirm, Callback onBack, Callback onCheck) {
    if (isDialogOpen(dialogs().withCheckBox)) return;
    auto* dialog = openScreen<DialogFrame>(common::res::tip_dialog_checkbox_json_res);
    dialog->textAt(MESSAGE)->setString(message);
    askYesOrNo(*dialog, message, std::move(onConfirm), std::move(onBack));
    const auto flip = [onCheck = std::move(onCheck)] {
        if (onCheck) guarded(onCheck);
        dialogs().checked = !dialogs().checked;
    };
    dialog->onTap("center.CheckBox_1", flip, feedback::none);
    dialogs().withCheckBox = dialog;
    dialogs().checked = false;
}

bool getCheckBool() { return dialogs().checked; }

void setNoticeForver() {
    if (auto* dialog = dialogs().withCheckBox.lock()) dialog->textAt("center.Text_2")->setString("Không hiển thị lại");
}

void ShowQuick(std::string_view message) {
    constexpr double holdSeconds = 1, fadeSeconds = 1;
    UIManager::safeRemoveFromParent(dialogs().quick);
    auto* notice = openScreen<QuickNotice>(message);
    notice->runAction(act::sequence({act::delay(holdSeconds), act::fadeOut(fadeSeconds), act::removeSelf()}));
    dialogs().quick = notice;
}

}  // namespace helper::Dialog
