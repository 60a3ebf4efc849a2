#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/audit/fingers.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/title_plate.h"

namespace audit {

namespace {

constexpr std::string_view closePicture = "theme/close";
constexpr double closeRoom = 6;  // points between a close button and another control of its dialog

bool isClose(const Node& node) {
    const auto* button = as<Button>(&node);
    if (!button || !node.isShown()) return false;
    const std::vector<std::string> pictures = button->shownPictures();
    return std::ranges::find(pictures, closePicture) != pictures.end();
}

// A dialog's close button stands clear of the close of the screen under it, where a cover that dims nothing leaves
// that one as bright as its own: two crosses side by side read as a pair, and a player cannot tell which one closes
// what.
void checkClosesApart(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !dimsNothing(*survey.cover) || !survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    std::vector<const Node*> own, under;
    for (const Node* node : survey.visited) {
        if (isClose(*node)) (node->isWithin(&dialog) ? own : under).push_back(node);
    }
    for (const Node* upper : own) {
        for (const Node* lower : under) {
            const Rect one = upper->worldBox(), other = lower->worldBox();
            const double apart = gapBetween(one, other) / designScale();
            if (apart >= std::min(one.width, other.width) / designScale()) continue;
            faults(
                "the close button {} stands {:.0f} points from the close button {} of the screen under its cover, "
                "which dims nothing; set it at least a button's width apart, or dim what lies under it",
                nameOf(*upper), apart, nameOf(*lower));
        }
    }
}

// How far a point lies from a box: 0 inside it.
double distanceTo(const Rect& box, Vec2 point) {
    const double across = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double down = std::max({box.y - point.y, 0.0, point.y - box.top()});
    return std::hypot(across, down);
}

// A row of a list of the dialog, which the player scrolls past whatever stands at the list's edge.
bool scrolls(const Seen& seen, const Node& dialog) { return seen.clipper && seen.clipper->isWithin(&dialog); }

// The other controls of a dialog keep a little room from its round close button: a help button whose rim lies on
// the cross's reads as one of a pair with it, and a thumb meant for one takes the other. What holds the close, as a
// panel that takes taps about it, and the rows of its lists are not judged.
void checkControlsBesideClose(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const Seen& close : seen) {
        if (!isClose(*close.widget) || !close.widget->getParent()) continue;
        const Node& dialog = *close.widget->getParent();
        const Vec2 centre = close.shown.center();
        const double radius = std::min(close.shown.width, close.shown.height) / 2;
        for (const Seen& other : seen) {
            if (other.widget == close.widget || !other.drawn || !other.widget->isControl() ||
                !other.widget->isWithin(&dialog) || other.shown.contains(close.shown) ||
                other.widget->isWithin(close.widget) || scrolls(other, dialog))
                continue;
            const double apart = (distanceTo(other.shown, centre) - radius) / designScale();
            if (apart >= closeRoom) continue;
            faults("{} stands {:.0f} points from the close button {}; leave {:.0f} points between them",
                   nameOf(*other.widget), apart, nameOf(*close.widget), closeRoom);
        }
    }
}

// Whether `node` lies in the tutorial's frame, whose cover holds back taps while a step points at what it leaves lit.
bool inTutorialFrame(const Scene& scene, const Node& node) {
    const auto holds = [&node](const Node* frame) { return frame && node.isWithin(frame); };
    return std::ranges::any_of(tipsShownIn(scene), [&](const ShownTip& tip) { return holds(tip.frame); }) ||
           std::ranges::any_of(fingersShownIn(scene.node),
                               [&](const SwungFinger& finger) { return holds(finger.finger->getParent()); });
}

// The close button of a screen that a dialog's cover dims stands in sight beside the dialog's frame: a player sees a
// cross that seems to close the dialog, or two crosses, and cannot tell which one closes what. A cover that lets
// touches through leaves it a way out.
void checkClosesUnderCover(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.covered || dimsNothing(*survey.cover) || !survey.cover->isTouchEnabled()) return;
    if (!survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    if (inTutorialFrame(scene, dialog)) return;
    const auto above = [&](const Node& node) {
        return std::ranges::any_of(survey.seen, [&](const Seen& seen) { return seen.widget == &node; });
    };
    const auto hiddenByTheDialog = [&](const Rect& box) {
        return std::ranges::any_of(survey.seen, [&](const Seen& seen) {
            return seen.widget->isWithin(&dialog) && (seen.backing || seen.drawn) && seen.shown.contains(box);
        });
    };
    for (const Node* node : survey.visited) {
        if (!isClose(*node) || node->isWithin(&dialog) || above(*node) || hiddenByTheDialog(node->worldBox())) continue;
        faults(
            "the close button {} of the screen under the cover of {} shows beside its frame; hide it while the dialog "
            "stands over it",
            nameOf(*node), nameOf(dialog));
    }
}

// The words and pictures beside the buttons under `node` that a side of the dialog's frames cuts, which that side cuts
// too, left in sight, faded buttons among them: a count, or a price and its coin, torn beside the frame once its button
// has gone.
void checkWordsBesideCutButtons(const Node& node, const Node& dialog, std::span<const Rect> frames,
                                std::span<const Rect> hiders, Faults& faults) {
    if (&node == &dialog || !node.isVisible()) return;
    if (buttonCutBySide(node, frames)) {
        for (const Node* words : wordsCutBeside(node, frames)) {
            if (words->getOpacity() == 0 || wordsCutByFrames(*words, hiders)) continue;  // cut words are told alone
            faults(
                "the words or picture {} beside the button {} under the cover of {} are cut by its frame's side; fade "
                "them out with the button, or leave them whole in sight",
                nameOf(*words), nameOf(node), nameOf(dialog));
        }
    }
    for (const Node* child : node.children()) checkWordsBesideCutButtons(*child, dialog, frames, hiders, faults);
}

// The title on a plate of a screen that a dialog's cover dims, or leaves lit under a question or notice, whose words
// peek out above the dialog's frame, as a box's title above the ribbon of a question asked over it: it reads as a torn
// label. So do a banner's words and a speech bubble that a frame's top edge runs across. It stands whole in sight, or
// hides while the dialog stands. Under a dimming cover, so do the buttons that a frame's side cuts, and the words that
// a frame's side or edge cuts, with the plates that they stand on alone.
void checkTitlesCutByDialog(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !survey.cover->getParent()) return;
    const auto* cover = as<Cover>(survey.cover);
    const bool hides = cover && cover->hidesWhatLiesUnder();
    if ((!survey.covered || dimsNothing(*survey.cover)) && !hides) return;
    const Node& dialog = *survey.cover->getParent();
    std::vector<Rect> frames;
    for (const Seen& seen : survey.seen) {
        if (seen.backing && seen.widget->isWithin(&dialog)) frames.push_back(seen.shown);
    }
    // A button is judged by all the frames that its cover's dialog holds, those under that cover too.
    const bool dims = cover && cover->dimsWhatLiesUnder();
    const std::vector<Rect> dialogFrames = dims ? framesOfDialogOver(*cover) : std::vector<Rect>{};
    // Words are judged by all that the dialog draws, where its cover fades them: not under the tutorial's.
    const std::vector<Rect> hiders =
        dims && cover->hidesClosesUnder() ? hidersOfDialogOver(*cover) : std::vector<Rect>{};
    for (const Node* node : survey.visited) {
        if (node->isWithin(&dialog)) continue;
        const auto* title = as<Text>(node);
        const auto banner = isSpeechBubble(*node) ? std::optional(node->worldBox()) : bannerWordsOf(*node);
        const bool cut = banner ? bannerCutByFrames(*banner, frames)
                                : title && title->getStyle() == "title" && !title->getString().empty() &&
                                      plateUnder(*title) && peeksAboveFrames(node->worldBox(), frames);
        if (cut) {
            faults(
                "the title {} of the screen under the cover of {} peeks out above its frame; hide it while the dialog "
                "stands over it, or leave it whole in sight",
                nameOf(*node), nameOf(dialog));
        }
        if (node->getOpacity() > 0 && buttonCutBySide(*node, dialogFrames)) {
            faults(
                "the button {} under the cover of {} is cut by its frame's side; fade it out while the dialog "
                "stands over it, or leave it whole in sight",
                nameOf(*node), nameOf(dialog));
        }
        const bool onCutPlate = node->getParent() && plateCutWithItsWords(*node->getParent(), hiders);
        if (!cut && !onCutPlate && node->getOpacity() > 0 && wordsCutByFrames(*node, hiders)) {
            faults(
                "the words {} under the cover of {} are cut by its frame, the letters in sight reading as torn or as "
                "other words; fade them out while the dialog stands over them, or leave them whole in sight",
                nameOf(*node), nameOf(dialog));
        }
        if (node->getOpacity() > 0 && plateCutWithItsWords(*node, hiders)) {
            faults(
                "the plate {} under the cover of {} stands with its words cut by its frame; fade it out with them, "
                "or it shows empty",
                nameOf(*node), nameOf(dialog));
        }
    }
    checkWordsBesideCutButtons(scene.node, dialog, dialogFrames, hiders, faults);
}

// What a dialog draws about what it holds: the largest picture or panel that it draws, its cover aside.
std::optional<Rect> frameOf(const Survey& survey, const Node& dialog) {
    std::optional<Rect> frame;
    for (const Seen& seen : survey.seen) {
        if (seen.widget == survey.cover || !seen.widget->isWithin(&dialog) || !(seen.backing || seen.drawn)) continue;
        if (!frame || areaOf(seen.shown) > areaOf(*frame)) frame = seen.shown;
    }
    return frame;
}

// A question without a cross of its own, over a screen that its cover leaves bright, stands clear of the close button
// of the screen under it: a cross beside its frame reads as its own, and closes the screen under it instead.
void checkCrossBesideQuestion(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !dimsNothing(*survey.cover) || !survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    if (inTutorialFrame(scene, dialog)) return;
    std::vector<const Node*> under;
    for (const Node* node : survey.visited) {
        if (!isClose(*node)) continue;
        if (node->isWithin(&dialog)) return;
        under.push_back(node);
    }
    const std::optional<Rect> frame = frameOf(survey, dialog);
    if (!frame) return;
    for (const Node* close : under) {
        const Rect box = close->worldBox();
        if (frame->contains(box) || gapBetween(*frame, box) >= box.width) continue;
        faults(
            "the close button {} of the screen under {} stands beside its frame and reads as its cross; give the "
            "question a cover that dims the screen under it, or set it clear of that cross",
            nameOf(*close), nameOf(dialog));
    }
}

// The screen that holds a node: of those that stand beside the dialog in what holds it, or a layer of the scene.
const Node* screenOf(const Node& node, const Node* holder) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != holder && screen->getParent()->getParent())
        screen = screen->getParent();
    return screen;
}

// A bar across the window's top, as the top bar's purses and back button: the words, controls and pictures of the
// screens drawn under the dialog's that stand wholly within the top quarter of the window, one of them against its top
// edge; and what the other screens drawn after them show, as the chat's drawer, which may hide a part of the bar.
struct TopBar {
    std::vector<Seen> pieces;
    std::vector<Seen> later;
};

TopBar topBarUnder(const Scene& scene, const Node& dialog) {
    const Rect window = director::visibleRect();
    const Survey under = surveyWithout(scene.node, dialog);
    const Node* holder = dialog.getParent();
    std::map<const Node*, std::pair<bool, bool>> strips;  // of each screen: it reaches low, it touches the top
    const auto shows = [](const Seen& piece) { return piece.drawn || piece.widget->isControl(); };
    for (const Seen& piece : under.seen | std::views::filter(shows)) {
        auto& [low, atTop] = strips[screenOf(*piece.widget, holder)];
        low = low || piece.shown.y < window.top() - window.height / 4;
        atTop = atTop || piece.shown.top() >= window.top() - tolerance * designScale();
    }
    TopBar bar;
    for (const Seen& piece : under.seen) {
        const auto [low, atTop] = strips[screenOf(*piece.widget, holder)];
        if (!low && atTop && shows(piece)) {
            bar.pieces.push_back(piece);
        } else if (!bar.pieces.empty() && (low || !atTop)) {
            bar.later.push_back(piece);
        }
    }
    return bar;
}

// What of a dialog rises above its frames, as its title's plate and its close button, its frames, and the box about it
// all.
struct Rising {
    std::vector<Rect> plates;  // and close buttons
    std::vector<const Node*> closes;
    std::vector<Rect> frames;
    Rect reach;
};

Rising risingOf(const Survey& survey, const Node& dialog) {
    Rising rising{.plates = survey.titleRibbons()};
    for (const Seen& seen : survey.seen) {
        if (!seen.widget->isWithin(&dialog)) continue;
        if (isClose(*seen.widget)) {
            rising.closes.push_back(seen.widget);
            rising.plates.push_back(seen.shown);
        }
        if (!isDialogFrame(seen)) continue;
        rising.frames.push_back(seen.shown);
        rising.reach = rising.reach.isEmpty() ? seen.shown : rising.reach.united(seen.shown);
    }
    if (rising.reach.isEmpty()) return {};
    for (const Rect& each : rising.plates) rising.reach = rising.reach.united(each);
    return rising;
}

// How far the room under the bar holds the dialog whole, where the bar's pieces stand in line with it: 1 or more where
// it holds it at its size, less where the dialog must be scaled down to that share.
double roomUnder(const std::vector<Seen>& bar, const Rect& reach) {
    const Rect window = director::visibleRect();
    double foot = window.top();
    for (const Seen& piece : bar) {
        if (piece.shown.x < reach.right() && piece.shown.right() > reach.x) foot = std::min(foot, piece.shown.y);
    }
    return (foot - window.y + 0.5 * designScale()) / reach.height;
}

// A dialog on a cover that lets the screen beneath show through, with what of it rises toward the top bar and that bar:
// none under a cover with a picture, as a screen's backdrop, which hides the bar.
struct OverBar {
    const Node* dialog;
    Rising rising;
    TopBar bar;
};

std::optional<OverBar> dialogOverBar(const Scene& scene) {
    const Survey& survey = scene.survey;
    const auto* cover = as<Cover>(survey.cover);
    const bool showsThrough = cover && cover->shownPictures().empty() && cover->getBackGroundColor().a < 255;
    if (!showsThrough || !survey.cover->getParent()) return {};
    const Node& dialog = *survey.cover->getParent();
    Rising rising = risingOf(survey, dialog);
    if (rising.reach.isEmpty()) return {};
    return OverBar{&dialog, std::move(rising), topBarUnder(scene, dialog)};
}

// A dialog's title plate, close button and frame stand clear of the top bar that its cover lies over, where the room
// under the bar holds the dialog with them, at its size or scaled down no further than its words stay readable: risen
// into the bar, the dialog reads as jammed against it, its cross over the bar's purses. A dialog taller than that keeps
// its cross off the bar's controls.
void checkDialogsUnderTopBar(Scene& scene, Faults& faults) {
    const std::optional<OverBar> overBar = dialogOverBar(scene);
    if (!overBar) return;
    const Node& dialog = *overBar->dialog;
    const Rising& rising = overBar->rising;
    const std::vector<Seen>& bar = overBar->bar.pieces;
    const Rect window = director::visibleRect();
    const double room = roomUnder(bar, rising.reach);
    const bool fits = room >= leastDialogScale;
    const double least = tolerance * designScale();
    for (const Seen& piece : bar) {
        const auto over = [&](const Rect& box) {
            const Rect common = box.intersection(piece.shown);
            const double smaller = std::min(areaOf(box), areaOf(piece.shown));
            return common.width > least && common.height > least && areaOf(common) > noticedShare * smaller;
        };
        // A frame is judged against the bar's own strip across the window, not the pieces that hang from it.
        const auto reachesInto = [&](const Rect& frame) {
            const Rect common = frame.intersection(piece.shown);
            return piece.shown.width >= window.width / 2 && common.width > least && common.height > least;
        };
        if (fits && (std::ranges::any_of(rising.plates, over) || std::ranges::any_of(rising.frames, reachesInto))) {
            faults(
                "{} rises over {} of the top bar, though the room under the bar holds it{}; stand it in the middle "
                "of that room",
                nameOf(dialog), nameOf(*piece.widget), room < 1 ? " scaled to fit" : "");
            return;
        }
        const auto overClose = [&](const Node* close) { return over(close->worldBox()); };
        if (!fits && piece.widget->isControl() && std::ranges::any_of(rising.closes, overClose)) {
            faults("the close button of {} lies over {} of the top bar; keep it within its frame, clear of the bar",
                   nameOf(dialog), nameOf(*piece.widget));
            return;
        }
    }
}

// Where a piece draws over another: the common part of their boxes, where both of their faces draw.
bool inksOver(const Seen& piece, const Seen& other) {
    const Rect common = piece.shown.intersection(other.shown);
    if (common.width <= 1 || common.height <= 1) return false;
    const auto inks = [&common](const Seen& seen) {
        const std::optional<Face> face = as<Panel>(seen.widget) ? panelFaceOf(*seen.widget) : faceOf(*seen.widget);
        return face ? inksOn(*face, common) : seen.text != nullptr;
    };
    return inks(piece) && inks(other);
}

// A dialog that the room under the top bar holds keeps what it draws about its frame, as its title plate's ornament
// and its frame's corner, off the controls of the bar: the tip of a plate's wing over the city's power button reads as
// jammed against it, though it takes little of either.
void checkOrnamentsOffBar(Scene& scene, Faults& faults) {
    const std::optional<OverBar> overBar = dialogOverBar(scene);
    if (!overBar || roomUnder(overBar->bar.pieces, overBar->rising.reach) < leastDialogScale) return;
    const Survey& survey = scene.survey;
    const Node& dialog = *overBar->dialog;
    const TopBar& bar = overBar->bar;
    const std::vector<Rect> plates = survey.titleRibbons();
    // Its frames, its title's plate and its cross: not what plays over it all, as a stacked burst of rays.
    const auto isOrnament = [&](const Seen& own) {
        if (own.widget == survey.cover || !own.drawn || own.text || own.stack || !own.widget->isWithin(&dialog))
            return false;
        return isFramed(own) || isDialogFrame(own) || isClose(*own.widget) ||
               std::ranges::find(plates, own.shown) != plates.end();
    };
    // A screen drawn over the bar, as the chat's drawer, hides what it covers of it.
    const auto inView = [&](const Seen& piece, const Seen& own) {
        return !isDrawnOver(bar.later, own.shown.intersection(piece.shown));
    };
    for (const Seen& piece : bar.pieces) {
        if (!piece.widget->isControl()) continue;
        for (const Seen& own : survey.seen) {
            if (!isOrnament(own) || !inksOver(own, piece) || !inView(piece, own)) continue;
            const Rect common = own.shown.intersection(piece.shown);
            faults(
                "{} of {} draws over {} of the top bar by {:.0f}x{:.0f} points, though the room under the bar holds "
                "it; stand it clear",
                nameOf(*own.widget), nameOf(dialog), nameOf(*piece.widget), common.width, common.height);
            return;
        }
    }
}

constexpr Rule RULES[] = {
    {"closes-apart", Family::Controls, false, checkClosesApart},
    {"close-under-cover", Family::Controls, false, checkClosesUnderCover},
    {"beside-close", Family::Controls, false, checkControlsBesideClose},
    {"title-cut-by-dialog", Family::Words, false, checkTitlesCutByDialog},
    {"cross-beside-question", Family::Controls, false, checkCrossBesideQuestion},
    {"dialog-over-bar", Family::Controls, false, checkDialogsUnderTopBar},
    {"ornament-over-bar", Family::Controls, false, checkOrnamentsOffBar},
};

}  // namespace

std::span<const Rule> closeRules() { return RULES; }

}  // namespace audit
