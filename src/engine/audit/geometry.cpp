#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "base/state.h"
#include "base/strings.h"
#include "base/weak.h"
#include "engine/art/recipe.h"
#include "engine/audit.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/layout/layout_loader.h"
#include "engine/notice_place.h"
#include "engine/readable.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr double edgeRoom = 10;          // design points between a hung caption and the window's edge
constexpr double wordsRoom = 12;         // design points between a hung caption and the words beside it
constexpr double poppingShare = 0.1;     // of a notice's size, by which it grows beyond its place as it pops in
constexpr double offCentreShare = 0.04;  // of the window's width, by which a dialog's frame may stand off its middle
constexpr double emptyShare = 1.0 / 3;   // of a widened row's width, that its items may leave empty at one end

void checkEdges(Scene& scene, Faults& faults) {
    const Rect window = director::visibleRect();
    for (const Seen& seen : scene.survey.seen) {
        if (!isJudged(seen) || seen.stack) continue;
        const bool isSeen = seen.text || isDrawn(*seen.widget);
        if (!seen.clipper && isSeen && (leavesSideways(seen.box, window) || leavesUpOrDown(seen.box, window)))
            faults("{} is outside the window", nameOf(*seen.widget));
    }
}

void checkCutOff(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* scroller = dynamic_cast<const ScrollView*>(seen.clipper);
        if (!isJudged(seen) || seen.stack || !scroller) continue;
        const ScrollDirection direction = scroller->getDirection();
        if ((direction == ScrollDirection::Vertical && leavesSideways(seen.box, scroller->worldBox())) ||
            (direction == ScrollDirection::Horizontal && leavesUpOrDown(seen.box, scroller->worldBox())))
            faults("{} is cut off by {}", nameOf(*seen.widget), nameOf(*scroller));
    }
}

// Of what it draws, the edge of the list or map that it scrolls in leaves at most a sliver in view, along the
// scroll.
bool showsASliver(const Seen& seen, ScrollDirection direction) {
    constexpr double sliverShare = 0.25;  // of its box along the scroll
    const bool across = direction != ScrollDirection::Vertical && seen.shown.width < sliverShare * seen.box.width;
    const bool upOrDown = direction != ScrollDirection::Horizontal && seen.shown.height < sliverShare * seen.box.height;
    return seen.shown.isEmpty() || across || upOrDown;
}

// Whether nothing else that the cell of `words` draws is in view about what shows of them, in any of their holders
// smaller than the view of the list or map: a tag or a name left alone at its edge, what it labels scrolled out of
// view, not words on a card that peeks in with them.
bool isLeftAlone(std::span<const Seen> seen, const Seen& words, const ScrollView& scroller) {
    const Vec2 middle = words.shown.center();
    const Size view = scroller.worldBox().size();
    for (const Node* holder = words.widget->getParent(); holder && holder != &scroller; holder = holder->getParent()) {
        const Size size = holder->worldBox().size();
        if (size.width > view.width + tolerance || size.height > view.height + tolerance) break;
        for (const Seen& other : seen) {
            if (other.drawn && other.widget->isWithin(holder) && !other.widget->isWithin(words.widget) &&
                other.shown.contains(middle))
                return false;
        }
    }
    return true;
}

// Words, or a tag whose picture writes words, of which the edge of the list or map they scroll in leaves a sliver in
// view once it is at rest, alone, what they label scrolled out, as a beaten stage's tag peeking in at a map's end.
void checkCutWords(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const Seen& words : seen) {
        const auto* scroller = dynamic_cast<const ScrollView*>(words.clipper);
        if (!scroller || scroller->isScrolling() || words.shown.isEmpty()) continue;
        const bool tag = !words.text && as<ImageView>(words.widget) && writesWords(*words.widget);
        if (!tag && !(words.text && words.text->getNumberOfRunningActions() == 0)) continue;
        if (showsASliver(words, scroller->getDirection()) && isLeftAlone(seen, words, *scroller))
            faults(
                "{} shows a sliver at the edge of {}, what it labels scrolled out of view; show it whole or not at "
                "all",
                nameOf(*words.widget), nameOf(*scroller));
    }
}

// The panel that a text begins on should hold all of it.
void checkBacking(const std::vector<Seen>& seen, std::size_t index, Faults& faults) {
    const Seen& text = seen[index];
    for (std::size_t i = index; i-- > 0;) {
        const Seen& under = seen[i];
        if (!under.backing || !text.widget->isWithin(under.backing->getParent())) continue;
        if (under.clipper != text.clipper) return;
        const bool isInRow = !leavesUpOrDown(text.box, under.box) && text.box.intersects(under.box.inset(tolerance));
        if (!isInRow) continue;
        if (leavesSideways(text.box, under.box)) faults("{} runs over the edge of a panel", nameOf(*text.widget));
        return;
    }
}

void checkPanelEdges(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].text && !seen[i].stack && isJudged(seen[i])) checkBacking(seen, i, faults);
    }
}

// A framed panel's face: an image, a plain button (as a cell's frame) or a panel's picture drawn in nine slices, whose
// edges draw its frame.
std::optional<Face> framedFaceOf(const Seen& seen) {
    const Widget& widget = *seen.widget;
    if (widget.isReadPicture() || isGauge(seen) || showsWords(widget) || as<Cover>(&widget)) return std::nullopt;
    std::optional<Face> face;
    if (as<ImageView>(&widget) || as<Button>(&widget)) {
        face = faceOf(widget);
    } else if (as<Panel>(&widget)) {
        face = panelFaceOf(widget);
    }
    if (!face || face->edges == Insets{}) return std::nullopt;
    return face;
}

// Words of one line, whose box is where their letters are: of several, a short line leaves the box's corners blank.
bool isOneLine(const Text& words, const Rect& ink) {
    constexpr double lines = 1.5;  // of the words' size, that one line stays within
    return ink.height < lines * drawnSize(words);
}

// Words that stand in a frame, between its upper and lower border, and run up to its side or into it read as cut off
// by it: their first or last letters should keep clear of the frame's border, not of its box. Words of one line also
// keep off what the frame draws on its side, its line or an ornament at a corner, though they may stand beside it.
void checkFrameSide(const std::vector<Seen>& seen, std::size_t index, Faults& faults) {
    constexpr double room = 1;  // design points between the words and the border
    const Seen& text = seen[index];
    const Rect ink = worldInk(*text.widget, text.text);
    const Vec2 middle{ink.x + ink.width / 2, ink.y + ink.height / 2};
    for (std::size_t i = index; i-- > 0;) {
        const Seen& under = seen[i];
        const bool sameScreen = bandOf(*under.widget) == bandOf(*text.widget);
        if (!under.shown.contains(middle) || !sameScreen || !text.widget->isWithin(under.widget->getParent())) continue;
        if (under.clipper != text.clipper) return;
        const bool isFrame =
            under.backing || as<ImageView>(under.widget) || (as<Button>(under.widget) && !hasWords(*under.widget));
        if (!under.drawn || !isFrame) continue;
        const std::optional<Face> face = framedFaceOf(under);
        if (!face) return;
        const Insets frame = drawnFrame(*face);
        const Rect& box = face->box;
        const double inside = room * designScale();
        const Rect within{box.x + frame.left, box.y + frame.bottom, box.width - frame.left - frame.right,
                          box.height - frame.top - frame.bottom};
        if (leavesUpOrDown(ink, within) || !within.contains(middle)) return;
        const bool intoLeft = frame.left > 0 && ink.x < within.x + inside;
        const bool intoRight = frame.right > 0 && ink.right() > within.right() - inside;
        if (intoLeft || intoRight)
            faults("{} runs up to the side of the frame of {}", nameOf(*text.widget), nameOf(*under.widget));
        else if (isOneLine(*text.text, ink) && liesOnSide(*face, ink.inset(inside)))
            faults("{} runs over a line or an ornament of the side of the frame of {}", nameOf(*text.widget),
                   nameOf(*under.widget));
        return;
    }
}

void checkFrameSides(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].text && !seen[i].stack && isJudged(seen[i])) checkFrameSide(seen, i, faults);
    }
}

// A plate that writes words, as a screen's title, and is no control, badge or mark: a tag or a stamp is smaller.
bool isTitlePlate(const Seen& seen) {
    constexpr double narrowest = 80, lowest = 36;  // design points, of a title's plate
    const bool large = seen.shown.width >= narrowest * designScale() && seen.shown.height >= lowest * designScale();
    return seen.picturedWords && !seen.text && !seen.stack && as<ImageView>(seen.widget) && !isBadge(*seen.widget) &&
           large;
}

// A plate set on a frame's upper or lower edge as its header: its middle lies on the edge's line, give or take a
// quarter of its height.
bool isHeaderOf(const Rect& plate, const Rect& frame) {
    const double near = plate.height / 4, middle = plate.center().y;
    const bool across = plate.x >= frame.x && plate.right() <= frame.right();
    return across && (std::abs(middle - frame.top()) <= near || std::abs(middle - frame.y) <= near);
}

// A title plate that stands outside a frame and touches it, or lies over its side or corner, as a wing against a
// board's gilt corner, reads as set down carelessly: it stands clear of the frame, or on its edge as its header.
void checkPlateAgainstFrames(const std::vector<Seen>& seen, std::size_t index, Faults& faults) {
    constexpr double frameRoom = 4;  // design points that a plate keeps from a frame beside it
    const Seen& plate = seen[index];
    const std::optional<Face> plateFace = faceOf(*plate.widget);
    if (!plateFace) return;
    const double room = frameRoom * designScale();
    const auto isFrame = [&](const Seen& under) {
        return under.drawn && bandOf(*under.widget) == bandOf(*plate.widget) && framedFaceOf(under);
    };
    // A plate within a frame or laid on a picture, as a card's title or a stamp on a node, belongs to what it lies on;
    // a title stands on the screen's ground, the backdrop that fills the window.
    const double ground = areaOf(director::visibleRect()) / 2;
    const auto bears = [&](const Seen& under) {
        const bool holds = under.shown.contains(plate.shown.center());
        const bool bearsPicture = under.shown.intersects(plate.shown.inset(tolerance)) && !isFrame(under);
        return under.drawn && (holds || bearsPicture) && areaOf(under.shown) < ground;
    };
    const auto framesBefore = std::span(seen).first(index);
    if (std::ranges::any_of(framesBefore, bears)) return;
    for (const Seen& under : framesBefore) {
        const bool holds = under.shown.contains(plate.shown.center());
        if (holds || !isFrame(under) || plate.widget->isWithin(under.widget) || isHeaderOf(plate.shown, under.shown))
            continue;
        const Rect near = plate.shown.intersection(under.shown.inset(-room));
        if (near.isEmpty() || !inksOn(*plateFace, near)) continue;
        faults("{} touches the frame of {} beside it; set it clear of the frame, or on its edge as its header",
               nameOf(*plate.widget), nameOf(*under.widget));
        return;
    }
}

void checkPlatesAgainstFrames(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (isTitlePlate(seen[i])) checkPlateAgainstFrames(seen, i, faults);
    }
}

// A label laid over a control is its caption, unless the control has words of its own there.
bool textCollides(const Seen& text, const Seen& control, bool textIsOnTop) {
    const Widget& widget = *control.widget;
    if (!isDrawn(widget) || as<Panel>(&widget) || as<ImageView>(&widget)) return false;
    if (!textIsOnTop) return true;
    return widget.shownText() && text.shown.intersects(control.shown.inset(control.shown.height / 4));
}

bool controlsCollide(const Seen& lower, const Seen& upper, const Rect& common) {
    const bool lowerIsButton = as<Button>(lower.widget);
    if (!isDrawn(*upper.widget) && upper.widget->children().empty()) {
        return lowerIsButton && isDrawn(*lower.widget) && upper.widget->isSwallowTouches() &&
               upper.shown.contains(lower.shown);
    }
    if (!isDrawn(*lower.widget) && lower.widget->children().empty()) return false;
    const bool liesOnIt =
        areaOf(upper.shown) < areaOf(lower.shown) / 2 && !(lowerIsButton && lower.widget->shownText());
    return !liesOnIt && areaOf(common) > noticedShare * std::min(areaOf(lower.shown), areaOf(upper.shown));
}

bool collide(const Seen& lower, const Seen& upper, const Rect& common) {
    if (lower.widget->isWithin(upper.widget) || upper.widget->isWithin(lower.widget)) return false;
    if (lower.stack && !upper.widget->isWithin(lower.stack)) return false;
    if (upper.stack && !lower.widget->isWithin(upper.stack)) return false;
    if (lower.stack == lower.widget || upper.stack == upper.widget) return false;
    if (lower.text && upper.text) return true;
    if (lower.text || upper.text)
        return lower.text ? textCollides(lower, upper, false) : textCollides(upper, lower, true);
    return controlsCollide(lower, upper, common);
}

// A picture of a screen that is no frame of it, nor a band across the window: a plate, an icon or an ornament.
bool isPlainPicture(const Seen& seen) {
    const bool picture = as<ImageView>(seen.widget) || seen.backing;
    return picture && seen.drawn && !seen.text && !seen.stack && !seen.shown.isEmpty() && !isDialogFrame(seen) &&
           !isBand(seen) && !hidesAllUnderIt(seen);
}

// A frame or a picture drawn between them hides the part of the lower that the upper lies on.
bool isFramedOff(std::span<const Seen> between, const Rect& common) {
    return std::ranges::any_of(between, [&](const Seen& seen) {
        const bool hides = seen.backing || (as<ImageView>(seen.widget) && seen.drawn && !seen.widget->isReadPicture());
        return hides && !seen.text && seen.shown.contains(common);
    });
}

bool isReadWhereItStands(const Seen& seen) {
    return isReadable(seen) && !isNotice(seen) && (!seen.text || seen.text->getNumberOfRunningActions() == 0);
}

// A control without words that is larger than an icon frames what it holds, as a store's cell: a dialog over it
// covers its border as it covers the rest of the screen.
bool isFrameControl(const Seen& seen) {
    constexpr double largestIcon = 130;  // design points, of a side
    const double largest = std::max(seen.shown.width, seen.shown.height) / designScale();
    return !seen.text && !hasWords(*seen.widget) && !writesWords(*seen.widget) && !seen.widget->isReadPicture() &&
           largest > largestIcon;
}

// The words that a picture is the plate of, as a title's ribbon: words whose middle it holds, which are at least a
// quarter of its height.
const Seen* wordsOnPlate(std::span<const Seen> later, const Seen& picture) {
    constexpr double tallestPlate = 4;  // times the height of the words
    if (!isPlainPicture(picture)) return nullptr;
    const auto words = std::ranges::find_if(later, [&](const Seen& each) {
        return each.text && picture.shown.contains(each.shown.center()) &&
               picture.shown.height <= tallestPlate * each.shown.height;
    });
    return words == later.end() ? nullptr : &*words;
}

// A tip lies over the screen that it tells of, as an item's over the grid it was held on: a dark panel of words, or
// what it holds.
bool isWithinTipPanel(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        const auto* panel = as<Panel>(each);
        if (!panel) continue;
        const std::vector<std::string> pictures = panel->shownPictures();
        if (std::ranges::find(pictures, "theme/tip") != pictures.end()) return true;
    }
    return false;
}

// A copy laid on what it copies, as the tutorial's of the button that it points at, stands where that one does.
bool isCopyOf(const Seen& upper, const Seen& lower) {
    return std::abs(upper.shown.x - lower.shown.x) <= tolerance &&
           std::abs(upper.shown.y - lower.shown.y) <= tolerance &&
           std::abs(upper.shown.width - lower.shown.width) <= tolerance;
}

// A cover that dims nothing, as a message dialog's, leaves the screen under it as bright as the dialog: what the dialog
// shows beyond its frame, as its title's plate or its close button, keeps off the words, controls, icons and title
// plates of that screen, which a player still reads, as two titles half over each other do not.
void checkCollisionsThroughCover(const Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !as<Cover>(survey.cover) || !dimsNothing(*survey.cover)) return;
    std::vector<Seen> all = surveyWithout(scene.node, *bandOf(*survey.cover)).seen;
    const std::size_t firstAbove = all.size();
    all.insert(all.end(), survey.seen.begin(), survey.seen.end());
    // What a player reads of each, named as the fault names it: none where it is nothing read.
    const auto readAs = [&](std::size_t i) -> std::optional<std::string> {
        const std::size_t end = i < firstAbove ? firstAbove : all.size();
        if (isReadWhereItStands(all[i]) && !isFrameControl(all[i])) return nameOf(*all[i].widget);
        const Seen* words = wordsOnPlate(std::span(all).subspan(i + 1, end - i - 1), all[i]);
        if (!words) return std::nullopt;
        return fmt::format("the plate of {}", nameOf(*words->widget));
    };
    std::vector<std::optional<std::string>> under(firstAbove);
    for (std::size_t i = 0; i < firstAbove; ++i) under[i] = readAs(i);
    // The tutorial's frame lays its tips, its marks and its copy of a button over the screen as its own rules judge.
    const std::vector<ShownTip> tips = tipsShownIn(scene);
    const auto inTutorial = [&](const Node& node) {
        return std::ranges::any_of(tips, [&](const ShownTip& tip) { return tip.frame && node.isWithin(tip.frame); });
    };
    for (std::size_t index = firstAbove; index < all.size(); ++index) {
        const std::optional<std::string> upper = readAs(index);
        const Node& node = *all[index].widget;
        const auto copies = [&](const Seen& lower) { return isCopyOf(all[index], lower); };
        if (!upper || inTutorial(node) || isWithinTipPanel(node) ||
            std::ranges::any_of(std::span(all).first(firstAbove), copies))
            continue;
        for (std::size_t i = 0; i < firstAbove; ++i) {
            const Rect common = all[i].read.intersection(all[index].read);
            if (!under[i] || common.width <= tolerance || common.height <= tolerance ||
                isFramedOff(std::span(all).subspan(i + 1, index - i - 1), common))
                continue;
            faults(
                "{} overlaps {} of the screen under its cover, which dims nothing; move it clear, or dim that screen",
                *upper, *under[i]);
        }
    }
}

void checkCollisionsAmong(const std::vector<Seen>& seen, Faults& faults) {
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& upper = seen[index];
        if (!isJudged(upper)) continue;
        for (std::size_t i = 0; i < index; ++i) {
            const Seen& lower = seen[i];
            const Rect common = lower.shown.intersection(upper.shown);
            if (common.width <= tolerance || common.height <= tolerance || !isJudged(lower)) continue;
            if (scrollsUnder(lower, upper) || isScreenedOff(std::span(seen).subspan(i + 1, index - i - 1), common))
                continue;
            if (collide(lower, upper, common)) faults("{} overlaps {}", nameOf(*upper.widget), nameOf(*lower.widget));
        }
    }
}

// Entries that sway without end, as the city's, are judged as they rest between their swings: at a swing's peak the
// upright box of a turned label reaches over its neighbours where its letters do not.
void checkCollisions(Scene& scene, Faults& faults) {
    std::vector<const Seen*> all;
    for (const Seen& each : scene.survey.seen) all.push_back(&each);
    const AtRest rest(all);
    std::optional<Survey> upright;
    if (rest.turnedAny()) upright.emplace(scene.node);
    checkCollisionsAmong(upright ? upright->seen : scene.survey.seen, faults);
    checkCollisionsThroughCover(scene, faults);
}

// What stays over a map while it scrolls, as a column of buttons, a framed panel or a plate of its screen, leaves the
// words that the view shows at rest readable: a city's name half under the side buttons reads as another word.
// A map on its way to a place is judged once it is there.
void checkScrolledUnder(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& words = seen[index];
        const auto* map = dynamic_cast<const ScrollView*>(words.clipper);
        if (!words.text || words.stack || !isJudged(words) || !map || map->getDirection() != ScrollDirection::Both ||
            map->isScrolling())
            continue;
        for (const Seen& upper : std::span(seen).subspan(index + 1)) {
            // A plate of the screen, as a row of buffs drawn on a picture of its own, hides the words as a panel does.
            const bool plate = as<ImageView>(upper.widget) && isDrawn(*upper.widget) && !isNotice(upper);
            const bool stays = upper.backing || plate || (isDrawn(*upper.widget) && upper.widget->isControl());
            const Rect common = words.shown.intersection(upper.shown);
            if (!stays || upper.stack || !scrollsUnder(words, upper) ||
                bandOf(*upper.widget) != bandOf(*words.widget) || common.width <= tolerance ||
                common.height <= tolerance)
                continue;
            faults(
                "{} lies under {}, which stays while its view scrolls; lay the view out so that its words stand "
                "clear at rest",
                nameOf(*words.widget), nameOf(*upper.widget));
            break;
        }
    }
}

// A button that floats over every screen, as the back button in the window's corner, is the window's own: the screen
// under it keeps its words and controls out of its way.
void checkUnderFloatingButtons(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& button = seen[index];
        if (!as<Button>(button.widget) || button.stack != button.widget || !isDrawn(*button.widget) ||
            !isJudged(button))
            continue;
        for (const Seen& lower : std::span(seen).first(index)) {
            const bool isControl = lower.widget->isControl() && isDrawn(*lower.widget) && !scrollsUnder(lower, button);
            const bool isRead = lower.text || isControl;  // a map's city may scroll under it, not its name
            const Rect common = lower.shown.intersection(button.shown);
            const bool isCopy = std::abs(lower.shown.x - button.shown.x) <= tolerance &&
                                std::abs(lower.shown.y - button.shown.y) <= tolerance;  // a screen's own back button
            if (!isRead || isCopy || lower.stack || bandOf(*lower.widget) == bandOf(*button.widget) ||
                !isJudged(lower) || common.width <= tolerance || common.height <= tolerance)
                continue;
            faults(
                "{} lies under {}, which floats over every screen; keep the screen's words and controls clear "
                "of it",
                nameOf(*lower.widget), nameOf(*button.widget));
        }
    }
}

// The nearest of the node's ancestors that a player reads as an icon, as an item's or a skill's.
const Widget* iconHolding(const Node& node, const std::vector<Seen>& seen) {
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        const auto* widget = as<Widget>(above);
        if (!widget) continue;
        if (widget->isReadPicture()) return widget;
        const auto found = std::ranges::find(seen, widget, &Seen::widget);
        if (found != seen.end() && isIcon(*found)) return widget;
    }
    return nullptr;
}

// The words stand on a plate of their own laid over the icon, as a locked row's lid, which the icon lies under.
bool standsOnPlate(const Widget& words, const Widget& icon) {
    for (const Node* above = words.getParent(); above && !icon.isWithin(above); above = above->getParent()) {
        const auto* panel = as<Panel>(above);
        if ((panel && panel->isOpaque()) || !above->shownPictures().empty()) return true;
    }
    return false;
}

// A label keeps to its own place: one of an icon that spills over the icon beside it, as a locked skill's level over
// the next skill, or one that straddles two icons, reads as theirs. A count laid over its own icon's picture is the
// icon's own.
void checkLabelsOverIcons(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& words = seen[index];
        if (!words.text || words.stack || !isJudged(words) || isNotice(words)) continue;
        const Widget* own = iconHolding(*words.widget, seen);
        std::vector<const Seen*> over;
        for (const Seen& icon : std::span(seen).first(index)) {  // one drawn above the words hides them instead
            if (icon.stack || !isIcon(icon) || words.widget->isWithin(icon.widget) ||
                icon.widget->isWithin(words.widget) || (own && icon.widget->isWithin(own)) ||
                scrollsUnder(words, icon) || scrollsUnder(icon, words))
                continue;
            const Rect common = words.shown.intersection(icon.shown);
            const bool nested = std::ranges::any_of(over, [&](const Seen* other) {
                return icon.widget->isWithin(other->widget) || other->widget->isWithin(icon.widget);
            });
            if (common.width > tolerance && common.height > tolerance && !nested &&
                !icon.shown.inset(-tolerance).contains(words.shown))
                over.push_back(&icon);
        }
        if (over.empty() || (!own && over.size() < 2) || standsOnPlate(*words.widget, *over.back()->widget)) continue;
        faults("{} spills over {} beside it; keep the label within its own place", nameOf(*words.widget),
               nameOf(*over.back()->widget));
    }
}

Rect captionOf(const Button& button) { return button.toWorld().apply(button.captionBox()); }

// A node that sways without end, as a city's entry does, and the angle at which it stands as the scene is judged.
struct Swaying {
    Node* node;
    Action::Turning swing;
    double rotation;
};

// Turns the nodes that sway through their swings in step, as they sway together, and back to where they stood, so
// that what they carry is judged at every moment of a swing, not only at the one that the audit lands on.
class Swings {
public:
    explicit Swings(const std::vector<Seen>& seen) {
        for (const Seen& each : seen) {
            for (const Node* node = each.widget; node; node = node->getParent()) {
                const std::optional<Action::Turning> swing = node->turnsBetween();
                if (swing && std::ranges::find(swaying_, node, &Swaying::node) == swaying_.end())
                    swaying_.push_back({const_cast<Node*>(node), *swing, node->getRotation()});
            }
        }
    }
    ~Swings() {
        for (const Swaying& each : swaying_) each.node->setRotation(each.rotation);
    }
    Swings(const Swings&) = delete;
    Swings& operator=(const Swings&) = delete;

    // Poses 0 to `poses()`, each swing that far through from its least angle to its greatest.
    int poses() const {
        constexpr double step = 2;  // degrees, at most, between two poses
        double widest = 0;
        for (const Swaying& each : swaying_) widest = std::max(widest, each.swing.most - each.swing.least);
        return static_cast<int>(std::ceil(widest / step));
    }
    void pose(int index) const {
        const double share = static_cast<double>(index) / poses();
        for (const auto& [node, swing, rotation] : swaying_)
            node->setRotation(swing.least + share * (swing.most - swing.least));
    }
    bool sways(const Widget& widget) const {
        return std::ranges::any_of(swaying_, [&](const Swaying& each) { return widget.isWithin(each.node); });
    }

private:
    std::vector<Swaying> swaying_;
};

// Whether `other`'s box, in its own coordinates, stands beside `own`'s nearer than `room` world points, measured square
// to `own`, whose box lies square in its own coordinates.
bool besideSquareTo(const Node& own, const Rect& box, const Node& other, const Rect& otherBox, double room) {
    const Transform toWorld = own.toWorld();
    const double scale = toWorld.largestScale();
    return scale > 0 && isBeside(box, (toWorld.inverse() * other.toWorld()).apply(otherBox), room / scale);
}

// Whether `words`, a box in `other`'s own coordinates, stand beside the caption of `button` nearer than `room` world
// points, as the two are drawn: square to each of them they stand so near, where words that turn in step with the
// button, as the entries of a wall sway together, lie square to it as well.
bool drawnBeside(const Button& button, const Node& other, const Rect& words, double room) {
    return besideSquareTo(button, button.captionBox(), other, words, room) &&
           besideSquareTo(other, words, button, button.captionBox(), room);
}

// The words of an icon, hung from its lower edge, are judged as a text would be, and they keep a little room from
// the window's edge and from the words beside them, which the icon's own box does not show. In a pose of the swings,
// words that sway are judged only as hung captions, whose place follows the pose.
void checkHungCaption(const std::vector<Seen>& seen, std::size_t index, const Swings* posed, Faults& faults) {
    const auto* button = as<Button>(seen[index].widget);
    if (!button || !button->hasCaptionBelow() || button->getString().empty()) return;
    const Rect caption = captionOf(*button);
    if (isDrawnOver(std::span(seen).subspan(index + 1), caption)) return;  // as under a drawer opened over it
    const Size window = director::visibleSize();
    const double scale =
        std::min(window.width / director::designSize.width, window.height / director::designSize.height);
    if (!seen[index].clipper && !director::visibleRect().inset(edgeRoom * scale).contains(caption))
        faults("the caption of {} touches the window's edge; move the icon inwards", nameOf(*button));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& other = seen[i];
        if (i == index || other.stack || other.widget->isWithin(button) || button->isWithin(other.widget)) continue;
        const auto* neighbour = as<Button>(other.widget);
        const bool hangs = neighbour && neighbour->hasCaptionBelow() && !neighbour->getString().empty();
        if (!other.text && !hangs) continue;
        if ((hangs && i < index) || (!hangs && posed && posed->sways(*other.widget))) continue;
        const Rect words = hangs ? captionOf(*neighbour) : other.shown;
        if (!hangs && liesOver(caption, words)) continue;
        const Rect drawn = hangs ? neighbour->captionBox() : other.widget->inkBox();
        if (drawnBeside(*button, *other.widget, drawn, wordsRoom * scale))
            faults("the caption of {} touches {}; leave room between them", nameOf(*button), nameOf(*other.widget));
    }
}

void checkHungCaptions(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    const auto judge = [&](const Swings* posed) {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (isJudged(seen[i]) && !seen[i].stack) checkHungCaption(seen, i, posed, faults);
        }
    };
    judge(nullptr);
    const Swings swings(seen);
    for (int pose = 0; pose <= swings.poses() && swings.poses() > 0; ++pose) {
        swings.pose(pose);
        judge(&swings);
    }
}

// The speech bubbles of walkers and of the buttons that speak (`auditAsSpeech`).
struct Speeches {
    std::vector<Weak<const Node>> nodes;
    std::vector<std::pair<Weak<const Node>, Weak<const Node>>> speakers;  // of those set on a layer of their own
};

// Who says it: what it is added to, or the one named for a bubble on a layer of its own; none once he has gone.
const Node* speakerOf(const Node& speech) {
    for (const auto& [said, speaker] : state<Speeches>().speakers) {
        if (said == &speech) return speaker.lock();
    }
    return speech.getParent();
}

bool isSaid(const Node& node) {
    return std::ranges::any_of(state<Speeches>().nodes,
                               [&](const Weak<const Node>& speech) { return speech && node.isWithin(speech.get()); });
}

// Words or a worded mark over a figure that walks read as the figure's own, unless a panel of their screen lies
// between them. A control is plainly the screen's, and a bubble's words its speaker's, whom its tail names.
void checkOverWalkers(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& words = seen[index];
        // What is stacked is one picture with its words, as a floating notice or what a walker carries, but for a
        // button that floats over the walk and writes its caption over him.
        const bool caption = words.stack && as<Button>(words.stack) && !walksAbout(*words.stack);
        if ((words.stack && !caption) || words.shown.isEmpty() || words.widget->isControl() || as<Button>(words.widget))
            continue;
        if (isSaid(*words.widget)) continue;
        if (!words.text && !showsWords(*words.widget)) continue;
        // The words' own plate, as a caption's pill narrower than the walker, goes over him with them and screens
        // nothing off; one as wide as he is, as a hint's bubble, hides what of him walks behind it.
        std::vector<Seen> between;
        for (std::size_t i = 0; i < index; ++i) {
            const Rect common = seen[i].shown.intersection(words.shown);
            between.assign(seen.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           seen.begin() + static_cast<std::ptrdiff_t>(index));
            std::erase_if(between, [&](const Seen& each) {
                return words.widget->isWithin(each.widget) && each.shown.inset(-tolerance).contains(words.read) &&
                       words.read.inset(-tolerance).contains(each.shown) && each.shown.width < seen[i].shown.width;
            });
            if (!isWalker(seen[i]) || common.width <= tolerance || common.height <= tolerance ||
                isScreenedOff(between, common))
                continue;
            faults("{} lies over {}, which walks under it; set it on a panel of its screen, or where nothing walks",
                   nameOf(*words.widget), nameOf(*seen[i].widget));
        }
    }
}

// A button that stands in a bar of its screen's controls: beside another button of its holder in a row or a column, no
// farther from it than a button's width, as the homestead's row of entries; not one that floats alone, as the city's
// red envelope among its service buttons, nor the touch buttons that carry the heroes who walk about the screen.
bool isInABar(const Button& button) {
    const Node* holder = button.getParent();
    if (!holder) return false;
    const Rect box = button.worldBox();
    const double least = tolerance * designScale();
    return std::ranges::any_of(holder->children(), [&](const Node* child) {
        if (child == &button || !dynamic_cast<const Button*>(child) || !child->isShown() || walksAbout(*child))
            return false;
        const Rect other = child->worldBox();
        const bool inRow = std::abs(other.center().y - box.center().y) <= least &&
                           std::max(other.x - box.right(), box.x - other.right()) <= box.width;
        const bool inColumn = std::abs(other.center().x - box.center().x) <= least &&
                              std::max(other.y - box.top(), box.y - other.top()) <= box.height;
        return inRow || inColumn;
    });
}

// The figures that a walker carries, by what the player sees of them along the strip that he paces, or where he stands
// now on a loop that he walks about the screen, whose box is no walk.
void addCarriedFigures(const Node& node, std::vector<Rect>& figures) {
    if (!node.isVisible()) return;
    if (const auto* figure = dynamic_cast<const Figure*>(&node)) figures.push_back(walkerOffNotices(*figure));
    for (const Node* child : node.children()) addCarriedFigures(*child, figures);
}

// A figure that walks behind a button of its screen's bar is cut by it: his legs go missing under the bar as he passes.
// The walk keeps clear of the bar, or the bar of the walk.
void checkWalkersBehindBars(Scene& scene, Faults& faults) {
    constexpr double grazed = 8;  // design points of a button's box corner, or a spear's tip, that may pass unseen
    const std::vector<Seen>& seen = scene.survey.seen;
    const double least = grazed * designScale();
    for (std::size_t walker = 0; walker < seen.size(); ++walker) {
        if (!isWalker(seen[walker])) continue;
        std::vector<Rect> figures;
        addCarriedFigures(*seen[walker].widget, figures);
        std::set<const Button*> told;
        for (std::size_t index = walker + 1; index < seen.size(); ++index) {
            const Seen& over = seen[index];
            // A button by its box, with the caption that it holds within it; a caption hung out beside it is judged
            // by the words' rules.
            const auto* button = as<Button>(over.widget);
            if (!button || told.contains(button) || !over.drawn || over.shown.isEmpty() || isSaid(*over.widget) ||
                walksAbout(*button) || !isInABar(*button))
                continue;
            // A panel drawn between them hides him first, as a drawer slid out over the walk does.
            const auto between = std::span(seen).subspan(walker + 1, index - walker - 1);
            const auto covered = [&](const Rect& figure) {
                const Rect common = figure.intersection(over.shown);
                return common.width > least && common.height > least && !isScreenedOff(between, common);
            };
            if (!std::ranges::any_of(figures, covered)) continue;
            told.insert(button);
            faults("{} walks behind {} of the bar of buttons; keep the walk clear of the bar, or the bar of the walk",
                   nameOf(*seen[walker].widget), nameOf(*over.widget));
        }
    }
}

// A figure that stands on a screen above its topmost cover, and the first of the seen widgets drawn after it.
struct StandingFigure {
    const Figure* figure;
    std::size_t firstAfter;
};

// It, or what holds it, walks about the screen or is stacked over it.
bool walksOrIsStacked(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent())
        if (walksAbout(*each) || each->isStacked()) return true;
    return false;
}

std::vector<StandingFigure> standingFigures(const Survey& survey) {
    std::map<const Node*, std::size_t> seenAt;
    for (std::size_t index = 0; index < survey.seen.size(); ++index) seenAt[survey.seen[index].widget] = index;
    std::vector<StandingFigure> figures;
    std::size_t passed = 0;
    bool aboveCover = !survey.cover;
    for (const Node* node : survey.visited) {
        aboveCover = aboveCover || node == survey.cover;
        if (const auto found = seenAt.find(node); found != seenAt.end()) passed = found->second + 1;
        const auto* figure = dynamic_cast<const Figure*>(node);
        if (figure && aboveCover && !walksOrIsStacked(*node)) figures.push_back({figure, passed});
    }
    return figures;
}

// Words drawn over a figure that stands on its screen, as a bonus line over the head of the figure on a card, hide
// him and read as his own; a panel of their screen between them sets them apart. A control is plainly the screen's,
// and a bubble's words are its speaker's.
void checkOverFigures(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const auto& [figure, first] : standingFigures(scene.survey)) {
        const Rect body = figureShown(*figure);
        for (std::size_t index = first; index < seen.size(); ++index) {
            const Seen& words = seen[index];
            if (!words.text || words.stack || words.shown.isEmpty() || isSaid(*words.widget) ||
                noticeLayerOf(*words.widget) || words.widget->isWithin(figure))
                continue;
            // Words beside a figure may reach into the room that his swing or his weapon takes.
            const Rect common = body.intersection(words.shown);
            if (common.width <= std::min(words.shown.width, body.width) / 3 || common.height <= tolerance ||
                isScreenedOff(std::span(seen).subspan(first, index - first), common))
                continue;
            faults("{} lies over the figure {} that stands under it; keep words off a figure, or frame it apart",
                   nameOf(*words.widget), nameOf(*figure));
        }
    }
}

// Whether anything of a node shows: none of it while it or what holds it is wholly faded.
bool showsAtAll(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getOpacity() == 0) return false;
    }
    return true;
}

// A clipping frame holds it, as a card holds its hero: the frame's edge cuts it, not the window's.
bool isClipped(const Node& node) {
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (above->isClippingEnabled()) return true;
    }
    return false;
}

// A figure that shows above the topmost cover, stacked over its screen or not, shows whole within the window, as a
// battle's fighters do from the moment they show, walking in, lunging and striking. One that falls slides in as it
// falls, one that a frame clips is cut by that frame, and one wholly out of the window, as a walker gone off its
// screen, shows nothing to cut.
void checkFiguresInWindow(Scene& scene, Faults& faults) {
    constexpr double hair = 1;  // points, of a drawing's soft edge that the window may take unseen
    const Rect window = director::visibleRect();
    bool aboveCover = !scene.survey.cover;
    for (const Node* node : scene.survey.visited) {
        aboveCover = aboveCover || node == scene.survey.cover;
        const auto* figure = dynamic_cast<const Figure*>(node);
        if (!figure || !aboveCover || !showsAtAll(*figure) || figure->movement() == "die" || isClipped(*figure))
            continue;
        const Rect drawn = figure->toWorld().apply(figure->drawnBox());
        if (!drawn.intersects(window)) continue;
        const Cut cut = deepestCut(drawn, window, hair);
        if (cut.depth > 0)
            faults("the window's {} edge cuts the figure {} ({}) by {:.1f} points; keep the whole figure in the window",
                   cut.side, figure->figureName(), nameOf(*figure), cut.depth);
    }
}

// What a speech bubble shows, in world coordinates, as drawn: a bubble that grows in covers what it reaches from its
// first frames. None while the speech itself fades, as it does when it gives way.
std::optional<Rect> bubbleBox(const Node& speech, const std::vector<Seen>& seen) {
    if (!speech.isShown() || !isOpaque(speech)) return std::nullopt;
    std::optional<Rect> box;
    for (const Seen& each : seen) {
        if (!each.widget->isWithin(&speech) || !each.drawn || each.shown.isEmpty() || !showsAtAll(*each.widget))
            continue;
        box = box ? box->united(each.shown) : each.shown;
    }
    return box;
}

// The frame of a speech bubble, in world coordinates: across its whole width, down to a little under its words, and
// not the tail under them, however long.
Rect frameOf(const Node& speech, const Rect& bubble, const std::vector<Seen>& seen) {
    constexpr double framePadding = 12;  // design points between a bubble's words and its frame's lower edge
    std::optional<double> lowest;
    for (const Seen& each : seen) {
        if (each.text && each.widget->isWithin(&speech) && !each.shown.isEmpty())
            lowest = std::min(lowest.value_or(each.shown.y), each.shown.y);
    }
    if (!lowest) return bubble;
    const double foot = std::clamp(*lowest - framePadding * designScale(), bubble.y, bubble.top());
    return {bubble.x, foot, bubble.width, bubble.top() - foot};
}

std::optional<Rect> speakerBox(const Node& speaker, const Node& speech, const std::vector<Seen>& seen);

struct BubblePictures {
    TextMap<bool> byPath;
};

// Whether a picture draws a speech bubble: every bubble of the game, a walker's, a stage's, a lesson's or a chat's, is
// drawn in one of the bubble shapes of the art.
bool isBubblePicture(const std::string& path) {
    auto& known = state<BubblePictures>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    const std::optional<art::Recipe> recipe = art::findRecipe(path);
    const std::string shape = recipe ? recipe->text("svg") : "";
    const std::size_t hash = shape.find('#');
    const bool bubble = hash != std::string::npos && std::string_view(shape).substr(hash + 1).starts_with("bubble");
    return known.emplace(path, bubble).first->second;
}

// It writes words, as a label or a button's title does, or holds what does.
bool holdsText(const Node& node) {
    const auto* widget = as<Widget>(&node);
    if (as<Text>(&node) || (widget && widget->shownText())) return true;
    return std::ranges::any_of(node.children(), [](const Node* child) { return holdsText(*child); });
}

// A speech bubble and the one who says it, if any: the figure, icon or button that it is added to, not a screen.
struct Speech {
    const Node* node;
    const Node* speaker;
};

// The speech bubbles of a scene: those marked so (`auditAsSpeech`), said by what they are added to, and every other
// that a picture of bubble art draws, with the words that it holds or that are laid beside it. A bubble laid alone in
// a holder of its own, as a layout of a bubble is, speaks for that holder.
std::vector<Speech> speechesOf(const std::vector<Seen>& seen) {
    std::vector<Speech> speeches;
    for (const Weak<const Node>& speech : state<Speeches>().nodes) {
        if (speech) speeches.push_back({speech.get(), speakerOf(*speech)});
    }
    const Rect window = director::visibleRect();
    for (const Seen& each : seen) {
        if (each.text || each.shown.isEmpty() || isSaid(*each.widget)) continue;
        const std::vector<std::string> pictures = each.widget->shownPictures();
        if (std::ranges::none_of(pictures, isBubblePicture)) continue;
        const Node* holder = each.widget->getParent();
        const Node* speech = holdsText(*each.widget) || !holder || bandOf(*holder) == holder ? each.widget : holder;
        for (holder = speech->getParent(); holder && bandOf(*holder) != holder && holder->children().size() == 1;
             holder = holder->getParent())
            speech = holder;
        if (std::ranges::find(speeches, speech, &Speech::node) != speeches.end()) continue;
        const Node* speaker = speech->getParent();
        const std::optional<Rect> shown = speaker ? speakerBox(*speaker, *speech, seen) : std::nullopt;
        const bool isScreen =
            !shown || bandOf(*speaker) == speaker || areaOf(*shown) >= smallestFrameShare * areaOf(window);
        speeches.push_back({speech, isScreen ? nullptr : speaker});
    }
    return speeches;
}

// A speech bubble gives way to the words that a player reads on its screen, as a building's name or a sign: however
// briefly a walker stands there, the words under it read as covered. Beside words nearer than `speechRoom`, as a
// button's caption, bubble and words read as one. The buildings themselves are scenery, a drawer slid out over the
// walk covers the bubble, and words that a panel drawn later hides, as the chat's over the screen beside it, are not
// read.
void checkSpeechOver(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const auto& [speech, speaker] : speechesOf(seen)) {
        const std::optional<Rect> bubble = bubbleBox(*speech, seen);
        if (!bubble) continue;
        const Rect near = frameOf(*speech, *bubble, seen).inset(-speechRoom * designScale());
        for (std::size_t index = 0; index < seen.size(); ++index) {
            const Seen& under = seen[index];
            if (!(under.text || under.picturedWords) || under.stack || under.shown.isEmpty() ||
                under.widget->isWithin(speech) || (speaker && under.widget->isWithin(speaker)) ||
                isInSidePanelOver(seen, *under.widget, *speech))
                continue;
            const bool over = areaOf(bubble->intersection(under.shown)) > noticedShare * areaOf(under.shown);
            if (over && bandOf(*under.widget) == bandOf(*speech)) {
                faults("the speech bubble {} lies over {}; let it give way while it would cover that", speech->path(),
                       nameOf(*under.widget));
            } else if (!over && under.text && near.intersects(under.shown) &&
                       !isDrawnOver(std::span(seen).subspan(index + 1), under.shown)) {  // words of any screen
                faults(
                    "the speech bubble {} stands nearer than {:.0f} points to {}, and the two read as one; keep "
                    "them apart",
                    speech->path(), speechRoom, nameOf(*under.widget));
            }
        }
    }
}

// How far from the one who says it a speech bubble's tail may end, in design points: the length of a tail, as where a
// button's bubble must keep clear of the buttons around it.
constexpr double tailReach = 24;

void uniteFigures(const Node& node, const Node& speech, std::optional<Rect>& box) {
    if (&node == &speech || !node.isVisible()) return;
    if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        const Rect drawn = figure->toWorld().apply(figure->drawnBox());
        box = box ? box->united(drawn) : drawn;
    }
    for (const Node* child : node.children()) uniteFigures(*child, speech, box);
}

// What a speaker shows of itself, in world coordinates, leaving out what it says: its drawn widgets and figures.
std::optional<Rect> speakerBox(const Node& speaker, const Node& speech, const std::vector<Seen>& seen) {
    std::optional<Rect> box;
    for (const Seen& each : seen) {
        if (!each.widget->isWithin(&speaker) || each.widget->isWithin(&speech) || !each.drawn || each.shown.isEmpty())
            continue;
        box = box ? box->united(each.shown) : each.shown;
    }
    uniteFigures(speaker, speech, box);
    return box;
}

double distanceTo(const Rect& box, Vec2 point) {
    const double dx = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double dy = std::max({box.y - point.y, 0.0, point.y - box.top()});
    return std::hypot(dx, dy);
}

// A speech bubble's tail ends on the one who says it (the node that it is added to): one that ends in the air reads as
// said by no one. The bubble's layout marks the tail's end with a node named "tail"; one without it is not judged.
void checkSpeechTail(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const Weak<const Node>& speech : state<Speeches>().nodes) {
        const Node* says = speech ? speakerOf(*speech) : nullptr;
        if (!says || !bubbleBox(*speech, seen)) continue;
        const Node* tail = speech->findDescendant("tail");
        if (tail && !isOpaque(*tail)) continue;  // judged once the bubble has grown in whole
        const std::optional<Rect> speaker = speakerBox(*says, *speech, seen);
        if (!tail || !speaker) continue;
        const double gap = distanceTo(*speaker, tail->convertToWorldSpace({0, 0})) / designScale();
        if (gap > tailReach)
            faults("the tail of the speech bubble {} ends {:.0f} points from {}, which says it; set the bubble on it",
                   speech->path(), gap, says->path());
    }
}

// What floats over a screen under a cover, as a speech bubble does, stays under that cover: of the child of the
// scene that holds the cover, nothing stacked outside the cover's own panel may be drawn after it.
void checkOverCover(Scene& scene, Faults& faults) {
    const auto* cover = as<Cover>(scene.survey.cover);
    if (!cover || !cover->getParent()) return;
    const Node* owner = cover->getParent();
    const Node* band = bandOf(*cover);
    for (const Seen& seen : scene.survey.seen) {
        const bool isShown = seen.text || isDrawn(*seen.widget);
        if (!isShown || !seen.stack || seen.shown.isEmpty() || seen.widget->isWithin(owner) ||
            bandOf(*seen.widget) != band)
            continue;
        return faults(
            "{} of a screen under the cover of {} is drawn over that cover; add it under the screen, or hide it "
            "while the cover is up",
            nameOf(*seen.widget), owner->path());
    }
}

// The tips hung from the side of the control that opens them (`auditAsHungFrom`), as a rule's text from its button.
struct HungTips {
    std::vector<std::pair<Weak<const Node>, Weak<const Node>>> pairs;  // the tip's frame, then its opener
    std::vector<Weak<const Node>>
        laidOut;  // of those, the frames that their screens' layouts place (`auditAsRulesOver`)
};

// What a player sees of an opener: its box, and the caption hung under it, at rest: a button that swells and shrinks
// from the tap that opened its tip is judged at its own size, about its middle, whatever the moment.
Rect openerBox(const Node& opener) {
    const auto* button = as<Button>(&opener);
    const Rect box = opener.worldBox();
    const Rect seen = button && button->hasCaptionBelow() ? box.united(captionOf(*button)) : box;
    const auto* widget = as<Widget>(&opener);
    const double pressed = widget && widget->getScaleX() != 0 ? widget->getScaleX() / widget->restingScale().x : 1;
    if (pressed == 1) return seen;
    const Vec2 middle = box.center();
    return {middle + (seen.origin() - middle) / pressed, seen.size() * (1 / pressed)};
}

// A tip hung from its opener stands against it: under or over it, across from some of it, or beside it, level with
// some of it.
bool hangsFromOpener(const Seen& frame) {
    return std::ranges::any_of(state<HungTips>().pairs, [&](const auto& pair) {
        return pair.first == frame.widget && pair.second && standsAgainst(frame.shown, openerBox(*pair.second));
    });
}

// A dialog opened over a cover stands in the middle of the window, across it, wherever the screen that opened it
// placed its own panels: its frame does, and all that it shows, as a frame with tabs beside it does as one. A tip
// hung from the side of its opener is no dialog: it stands where its opener does.
void checkDialogCentred(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.covered || !survey.cover->getParent()) return;
    const auto frame = std::ranges::find_if(survey.seen, isDialogFrame);
    if (frame == survey.seen.end() || hangsFromOpener(*frame)) return;
    Rect shown = frame->shown;
    for (const Seen& seen : survey.seen) {
        if (!seen.stack && !seen.shown.isEmpty() && (seen.text || seen.drawn) &&
            seen.widget->isWithin(survey.cover->getParent()))
            shown = shown.united(seen.shown);
    }
    const Rect window = director::visibleRect();
    const auto away = [&](const Rect& box) { return box.center().x - window.center().x; };
    const double most = offCentreShare * window.width;
    if (std::abs(away(frame->shown)) > most && std::abs(away(shown)) > most)
        faults(
            "the dialog {} stands {:.0f} points off the middle of the window; add it to its screen, not to one of "
            "the screen's panels",
            nameOf(*frame->widget), away(frame->shown));
}

bool isJudgedNotice(const Seen& seen) { return isNotice(seen) && isJudged(seen); }

// The notices that popped in larger than their size (`auditAsPoppingIn`).
struct Pops {
    std::vector<std::pair<Weak<const Node>, double>> nodes;  // the notice's node, then the scale that it popped in at
};

void checkNoticesInWindow(Scene& scene, Faults& faults) {
    for (const Seen& notice : scene.survey.seen) {
        if (!isJudgedNotice(notice)) continue;
        const Rect darkened = noticeBox(*notice.widget);
        const double popping = poppingShare * std::max(darkened.width, darkened.height);  // it pops in larger
        if (!director::visibleRect().inset(-tolerance - popping).contains(darkened))
            faults("the notice {} is cut off by the window's edge; keep notices inside the window",
                   nameOf(*notice.widget));
    }
}

bool crosses(const Rect& box, const Rect& line) {
    const Rect inner = box.inset(tolerance);
    return line.x < inner.right() && line.right() > inner.x && line.y < inner.top() && line.top() > inner.y;
}

// A floating notice leaves the words and controls under it readable, and those that a cover dims too, as the
// title of the screen under a dialog, wherever the window leaves it room to.
void checkNotice(const Survey& survey, const Seen& notice, Faults& faults) {
    const std::optional<NoticeBoxes> judged = judgedNotice(survey, notice);
    if (!judged) return;
    for (const Seen& seen : survey.seen) {
        if (seen.givesWay) continue;
        const std::optional<Rect> words = layerWordsOf(seen);
        if (isReadable(seen) && liesOver(judged->darkened, seen.read))
            faults("the notice {} lies over {}; place notices where they cover nothing a player reads",
                   nameOf(*notice.widget), nameOf(*seen.widget));
        else if (words && liesOver(judged->darkened, *words))
            faults(
                "the notice {} lies over the words that the art of {} writes; place notices where they cover "
                "nothing a player reads",
                nameOf(*notice.widget), nameOf(*seen.widget));
    }
    // A walker's bubble, which walks with him, gives way to notices: it is gone from under them, or fading.
    for (const Weak<const Node>& speech : state<Speeches>().nodes) {
        if (!speech || !bubbleBox(*speech, survey.seen)) continue;
        for (const Seen& words : survey.seen) {
            if (!words.text || isReadable(words) || !words.widget->isWithin(speech.get()) ||
                !liesOver(judged->darkened, words.shown))
                continue;
            faults(
                "the notice {} lies over the words of the speech bubble {}, shown whole; let the bubble be gone "
                "from under it before it is drawn there",
                nameOf(*notice.widget), speech->path());
        }
    }
    for (const auto& [node, box] : survey.kept) {
        if (liesOver(judged->darkened, box))
            faults("the notice {} lies over {}, which notices keep off; place notices clear of it",
                   nameOf(*notice.widget), nameOf(*node));
    }
    if (std::ranges::any_of(survey.dimmed, [&](const Rect& box) { return liesOver(judged->darkened, box); }))
        faults("the notice {} lies over words that a cover dims; place notices where they cover none of them",
               nameOf(*notice.widget));
    if (std::ranges::any_of(survey.frameEdges(), [&](const Rect& edge) { return crosses(judged->drawn, edge); }))
        faults(
            "the notice {} lies across the edge of a frame or of a band across the window; place it inside or "
            "outside",
            nameOf(*notice.widget));
}

void checkNotices(Scene& scene, Faults& faults) {
    for (const Seen& notice : scene.survey.seen) {
        if (isJudgedNotice(notice)) checkNotice(scene.survey, notice, faults);
    }
}

// The darkened boxes of the notices shown, by the node of notices that holds them.
std::map<const Node*, std::vector<Rect>> noticesByLayer(const Survey& survey) {
    std::map<const Node*, std::vector<Rect>> layers;
    for (const Seen& seen : survey.seen) {
        if (isJudgedNotice(seen)) layers[noticeLayerOf(*seen.widget)].push_back(noticeBox(*seen.widget));
    }
    return layers;
}

// Notices stand one to a row: two side by side on one row read as one line of two, however far apart.
void checkNoticesApart(Scene& scene, Faults& faults) {
    for (const auto& [layer, notices] : noticesByLayer(scene.survey)) {
        for (std::size_t i = 0; i < notices.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& one = notices[i];
                const Rect& other = notices[j];
                const double lower = std::min(one.height, other.height);
                const double level = std::min(one.top(), other.top()) - std::max(one.y, other.y);
                const double gap = std::max(one.x, other.x) - std::min(one.right(), other.right());
                if (level < lower / 2 || gap < 0) continue;
                faults("two notices stand on one row {:.0f} points apart and read as one line; stack them one to a row",
                       gap);
            }
        }
    }
}

// The notices of one kind shown at once stand together, as one column, not strewn over the screen.
void checkNoticesTogether(Scene& scene, Faults& faults) {
    for (const auto& [layer, notices] : noticesByLayer(scene.survey)) {
        std::vector<std::size_t> group(notices.size());
        for (std::size_t i = 0; i < group.size(); ++i) group[i] = i;
        const auto root = [&group](std::size_t i) {
            while (group[i] != i) i = group[i];
            return i;
        };
        for (std::size_t i = 0; i < notices.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const double reach = std::min(notices[i].height, notices[j].height) / 2;
                if (notices[i].inset(-reach).intersects(notices[j].inset(-reach))) group[root(i)] = root(j);
            }
        }
        std::size_t places = 0;
        for (std::size_t i = 0; i < group.size(); ++i) places += root(i) == i;
        if (places > 1)
            faults("the {} notices shown stand apart in {} places; keep them together where they cover nothing",
                   notices.size(), places);
    }
}

struct Copies {
    std::vector<std::pair<Weak<const Node>, Weak<const Node>>> pairs;  // the copy, then what it copies
};

// The copy shows a like of the words in their place, as a mark that the screen lays over the widget in its box.
bool carries(const Survey& survey, const Widget& copy, const Seen& words) {
    return std::ranges::any_of(survey.seen, [&](const Seen& seen) {
        return seen.widget->isWithin(&copy) && seen.widget->shownPictures() == words.widget->shownPictures() &&
               seen.widget->shownText() == words.widget->shownText() &&
               seen.shown.inset(-tolerance).contains(words.shown);
    });
}

void checkCopies(Scene& scene, Faults& faults) {
    for (const auto& [copy, original] : state<Copies>().pairs) {
        if (!copy || !original || !copy->isShown() || !original->isShown() || !copy->isWithin(&scene.node)) continue;
        const Vec2 away = copy->worldBox().center() - original->worldBox().center();
        if (std::abs(away.x) <= tolerance && std::abs(away.y) <= tolerance) continue;
        faults("{} lies {:.0f},{:.0f} points away from {}, which it copies: place it again", nameOf(*copy), away.x,
               away.y, nameOf(*original));
    }
}

// Words or a worded picture that a screen draws over a widget that a copy lifts above the tutorial's frame, which the
// copy does not carry: the copy's face hides them where it lies on them, as it cut a stage's tag to its first letters.
void checkCutByCopy(Scene& scene, Faults& faults) {
    for (const auto& [copy, original] : state<Copies>().pairs) {
        if (!copy || !original) continue;
        const auto* lifted = as<Widget>(copy.get());
        if (!lifted || !lifted->isShown() || !original->isShown() || !lifted->isWithin(&scene.node)) continue;
        const std::optional<Face> face = faceOf(*lifted);
        if (!face) continue;
        const Survey under = surveyWithout(scene.node, *bandOf(*lifted));
        const auto at = std::ranges::find(under.seen, original.get(), [](const Seen& seen) { return seen.widget; });
        if (at == under.seen.end()) continue;
        for (auto words = std::next(at); words != under.seen.end(); ++words) {
            const Widget& widget = *words->widget;
            const bool worded = words->text || hasWords(widget) || writesWords(widget);
            const Rect common = words->shown.intersection(face->box);
            if (!worded || words->stack || widget.isWithin(original.get()) || common.width <= tolerance ||
                common.height <= tolerance || areaOf(common) <= noticedShare * areaOf(words->shown) ||
                !inksOn(*face, common) || carries(scene.survey, *lifted, *words))
                continue;
            faults("{} is cut by {}, the copy of {} laid over it, which leaves it out; make it part of what it marks",
                   nameOf(widget), nameOf(*lifted), nameOf(*original));
        }
    }
}

// A copy that the tutorial lifts above its frame, of a widget that a dialog's cover has come to dim since, as the
// lesson's draw under the offer to buy the diamonds that it lacks: bright over the dialog, it reads as the dialog's own
// button, and hides what the dialog shows there. The lesson gives way to a dialog while it stands.
void checkCopiesOverDialogs(Scene& scene, Faults& faults) {
    for (const auto& [copy, original] : state<Copies>().pairs) {
        if (!copy || !original) continue;
        const auto* lifted = as<Widget>(copy.get());
        if (!lifted || !lifted->isShown() || !original->isShown() || !lifted->isWithin(&scene.node)) continue;
        const Survey under = surveyWithout(scene.node, *bandOf(*lifted));
        if (!under.covered || original->isWithin(under.cover->getParent())) continue;
        const auto isOriginal = [&](const Seen& seen) { return seen.widget == original.get(); };
        if (std::ranges::any_of(under.seen, isOriginal) || !under.cover->worldBox().intersects(original->worldBox()))
            continue;
        faults("{}, the copy of {}, stands over {}, whose cover dims what it copies; let the lesson give way to it",
               nameOf(*lifted), nameOf(*original), nameOf(*under.cover->getParent()));
    }
}

// The items of a row that fit it whole, as a few chapter tabs or cards.
std::optional<Rect> itemsOf(const ListView& list) {
    std::optional<Rect> items;
    for (const Node* item : list.getItems()) {
        if (item->isVisible()) items = items ? items->united(item->worldBox()) : item->worldBox();
    }
    return items;
}

// The icons that a bare holder shows, as a strip of rewards that code put in it: none unless there are a few and it
// shows nothing else, such as the words and buttons of a row.
std::optional<Rect> iconsWithin(const Survey& survey, const Widget& holder) {
    std::vector<Rect> icons, others;
    for (const Seen& seen : survey.seen) {
        if (&holder == seen.widget || seen.shown.isEmpty() || !seen.widget->isWithin(&holder)) continue;
        if (seen.widget->isReadPicture())
            icons.push_back(seen.shown);
        else if (seen.drawn)
            others.push_back(seen.shown);
    }
    const auto onAnIcon = [&icons](const Rect& box) {
        return std::ranges::any_of(icons, [&](const Rect& icon) { return icon.inset(-tolerance).contains(box); });
    };
    if (icons.size() < 2 || !std::ranges::all_of(others, onAnIcon)) return std::nullopt;
    Rect all = icons.front();
    for (const Rect& icon : icons) all = all.united(icon);
    return all;
}

// Something of the holder's parent that stands in line with the holder's right end, as it does when it is placed in
// line with what stretches before it, and not at the parent's right edge: what the window's width pushed away from
// the icons.
bool isFollowed(const Survey& survey, const Seen& holder) {
    constexpr double followRoom = 40;  // design points between a holder's end and what follows it
    const Rect parent = holder.widget->getParent()->worldBox();
    return std::ranges::any_of(survey.seen, [&](const Seen& seen) {
        const Rect& box = seen.shown;
        return seen.drawn && seen.widget->getParent() == holder.widget->getParent() && !box.isEmpty() &&
               box.x >= holder.box.right() - tolerance && box.x <= holder.box.right() + followRoom &&
               box.right() < parent.right() - followRoom && box.y < holder.box.top() && box.top() > holder.box.y;
    });
}

// A box that the window widened, and what it holds: a list's row that fits it whole, or the icons of a holder that
// draws nothing of its own, is not a list, shows whole and has something in line with its end, which the width that
// it was lent pushes away from them.
std::optional<Rect> widenedItems(const Survey& survey, const Seen& seen) {
    if (seen.stack || seen.shown.isEmpty() || widthLentTo(*seen.widget) <= tolerance) return std::nullopt;
    if (const auto* list = dynamic_cast<const ListView*>(seen.widget)) {
        const bool fits = list->getInnerContainerSize().width <= list->getContentSize().width + tolerance;
        return list->getDirection() == ScrollDirection::Horizontal && fits ? itemsOf(*list) : std::nullopt;
    }
    const bool holds = as<Panel>(seen.widget) && !dynamic_cast<const ScrollView*>(seen.widget) && !seen.drawn &&
                       !seen.backing && !seen.widget->isControl() && seen.shown.width >= seen.box.width - tolerance;
    return holds && isFollowed(survey, seen) ? iconsWithin(survey, *seen.widget) : std::nullopt;
}

// A row of tabs or cards, or a strip of icons, that a wide window widened keeps to its middle or spreads over it:
// left at one end, the row reads as cut short, beside a plate that runs on empty, or leaves what follows it far away.
void checkBunchedOnWide(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const std::optional<Rect> items = widenedItems(scene.survey, seen);
        if (!items) continue;
        const double before = items->x - seen.box.x, after = seen.box.right() - items->right();
        if (before + after > emptyShare * seen.box.width && std::max(before, after) > 3 * std::min(before, after))
            faults(
                "{} keeps its items at one end of the width that the window lent it; centre or spread them, or "
                "keep the row at its own width",
                nameOf(*seen.widget));
    }
}

// A framed value (a pill: a price, a count; or a shade laid over a scene: a hero's power) that holds one short line.
bool isPill(const Seen& seen) {
    constexpr double lineHeight = 60;  // design points: a pill taller than this frames more than one line
    const auto pictures = seen.widget->shownPictures();
    const auto frames = [&pictures](std::string_view picture) {
        return std::ranges::find(pictures, picture) != pictures.end();
    };
    return seen.box.height <= lineHeight && (frames("theme/pill") || frames("theme/shade"));
}

// Whether it shows on the pill: what the pill holds, or what its holder lays over it after it, as a time laid on a
// pill beside it.
bool showsOn(const Seen& seen, const Seen& pill) {
    if (seen.widget == pill.widget || !seen.drawn || seen.shown.isEmpty()) return false;
    const bool laidOver = &seen > &pill && seen.widget->getParent() == pill.widget->getParent() &&
                          pill.shown.inset(-tolerance).contains(seen.shown);
    return seen.widget->isWithin(pill.widget) || laidOver;
}

// What a pill that the window widened shows on it, when that keeps to less than half of its frame.
std::optional<Rect> contentsOfWidenedPill(const Survey& survey, const Seen& pill) {
    constexpr double fullShare = 0.5;  // of a pill's width, that what it shows should fill
    if (pill.stack || pill.shown.isEmpty() || widthLentTo(*pill.widget) <= tolerance || !isPill(pill))
        return std::nullopt;
    std::optional<Rect> contents;
    for (const Seen& seen : survey.seen) {
        if (!showsOn(seen, pill)) continue;
        contents = contents ? contents->united(seen.shown) : seen.shown;
    }
    return contents && contents->width < fullShare * pill.box.width ? contents : std::nullopt;
}

// A pill that a wide window widened runs on empty beside the few words it frames.
void checkWidenedPills(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (contentsOfWidenedPill(scene.survey, seen))
            faults("{} is a framed value that the window widened far beyond what it shows; keep it at its own width",
                   nameOf(*seen.widget));
    }
}

// The cards that a box holds side by side in one row: the most of its child panels of one size whose middles stand
// level, in order from the left; none unless there are three or more.
std::vector<Rect> cardsSideBySide(const Survey& survey, const Seen& holder) {
    constexpr std::size_t fewestCards = 3;
    const auto alike = [](const Rect& one, const Rect& other) {
        return std::abs(one.width - other.width) <= tolerance && std::abs(one.height - other.height) <= tolerance &&
               std::abs(one.center().y - other.center().y) <= tolerance;
    };
    std::vector<Rect> panels, cards;
    for (const Seen& seen : survey.seen) {
        if (seen.widget->getParent() == holder.widget && as<Panel>(seen.widget) && !seen.widget->isControl() &&
            !seen.box.isEmpty())
            panels.push_back(seen.box);
    }
    for (const Rect& panel : panels) {
        std::vector<Rect> row;
        std::ranges::copy_if(panels, std::back_inserter(row), [&](const Rect& other) { return alike(panel, other); });
        if (row.size() > cards.size()) cards = std::move(row);
    }
    if (cards.size() < fewestCards) return {};
    std::ranges::sort(cards, {}, &Rect::x);
    return cards;
}

// What a wide window added to a box's width: the width lent to it, or what a stretching layout of its own gained.
double widthWidened(const Widget& box) {
    const double laidOut = layoutWidthOf(box);
    return std::max(widthLentTo(box), laidOut > 0 ? box.getContentSize().width - laidOut : 0);
}

// Cards that mark steps along a bar of their box, which runs from the first card's middle to the last one's: they
// follow the bar as it widens, as a track's boxes do.
bool alongABar(const Survey& survey, const Seen& holder, const std::vector<Rect>& cards) {
    return std::ranges::any_of(survey.seen, [&](const Seen& seen) {
        return seen.widget->getParent() == holder.widget && dynamic_cast<const LoadingBar*>(seen.widget) &&
               seen.box.x <= cards.front().center().x && seen.box.right() >= cards.back().center().x;
    });
}

// A row of cards that a wide window spread apart, each gap near a card's width where the design's width left them
// closer: the row reads as cards strewn over the window rather than a set that belongs together.
void checkSpreadOnWide(Scene& scene, Faults& faults) {
    constexpr double widestGapShare = 2.0 / 3;  // of a card's width, the widest gap that keeps a row of them together
    for (const Seen& holder : scene.survey.seen) {
        const double lent = holder.stack || holder.shown.isEmpty() ? 0 : widthWidened(*holder.widget);
        if (lent <= tolerance) continue;
        const std::vector<Rect> cards = cardsSideBySide(scene.survey, holder);
        if (cards.empty() || alongABar(scene.survey, holder, cards)) continue;
        double narrowest = std::numeric_limits<double>::infinity();
        for (std::size_t card = 1; card < cards.size(); ++card)
            narrowest = std::min(narrowest, cards[card].x - cards[card - 1].right());
        const double widest = widestGapShare * cards.front().width;
        const double lentToEachGap = lent / static_cast<double>(cards.size() - 1);
        if (narrowest > widest && narrowest - lentToEachGap <= widest)
            faults(
                "{} stands its cards {:.0f} points apart, near a card's width, as the window widened it; widen "
                "the cards or keep them together",
                nameOf(*holder.widget), narrowest);
    }
}

constexpr Rule RULES[] = {
    {"outside-window", Family::Geometry, false, checkEdges},
    {"cut-off", Family::Geometry, false, checkCutOff},
    {"cut-words", Family::Geometry, false, checkCutWords},
    {"over-panel-edge", Family::Geometry, false, checkPanelEdges},
    {"at-frame-side", Family::Geometry, false, checkFrameSides},
    {"plate-against-frame", Family::Geometry, false, checkPlatesAgainstFrames},
    {"overlap", Family::Geometry, false, checkCollisions},
    {"scrolled-under", Family::Geometry, false, checkScrolledUnder},
    {"under-floating-button", Family::Geometry, false, checkUnderFloatingButtons},
    {"caption-room", Family::Geometry, false, checkHungCaptions},
    {"label-over-icon", Family::Geometry, false, checkLabelsOverIcons},
    {"over-walker", Family::Geometry, false, checkOverWalkers},
    {"walker-behind-bar", Family::Geometry, false, checkWalkersBehindBars},
    {"over-figure", Family::Geometry, false, checkOverFigures},
    {"figure-in-window", Family::Geometry, false, checkFiguresInWindow},
    {"over-cover", Family::Geometry, false, checkOverCover},
    {"speech-over", Family::Geometry, false, checkSpeechOver},
    {"speech-tail", Family::Geometry, false, checkSpeechTail},
    {"dialog-off-middle", Family::Geometry, false, checkDialogCentred},
    {"notice-in-window", Family::Geometry, false, checkNoticesInWindow},
    {"notice-over", Family::Geometry, false, checkNotices},
    {"notices-apart", Family::Geometry, false, checkNoticesApart},
    {"notices-together", Family::Geometry, false, checkNoticesTogether},
    {"copy-in-place", Family::Geometry, false, checkCopies},
    {"cut-by-copy", Family::Geometry, false, checkCutByCopy},
    {"copy-over-dialog", Family::Geometry, false, checkCopiesOverDialogs},
    {"bunched-on-wide", Family::Geometry, false, checkBunchedOnWide},
    {"widened-pill", Family::Geometry, false, checkWidenedPills},
    {"spread-on-wide", Family::Geometry, false, checkSpreadOnWide},
};

}  // namespace

std::span<const Rule> geometryRules() { return RULES; }

bool isWithinSpeech(const Node& node) {
    return std::ranges::any_of(state<Speeches>().nodes, [&node](const Weak<const Node>& speech) {
        return speech && node.isWithin(speech.get());
    });
}

namespace {

// What a notice darkens and draws as it popped in, with its faint ends and without, then at rest, with and without.
std::array<NoticeBoxes, 4> noticeWays(const Widget& words) {
    const Rect resting = noticeBox(words), restingDrawn = noticeDrawn(words);
    const Rect popped = poppedBox(words, resting), poppedDrawn = poppedBox(words, restingDrawn);
    return {{{popped, poppedDrawn, FiguresKept::None},
             {popped, popped, FiguresKept::None},
             {resting, restingDrawn, FiguresKept::None},
             {resting, resting, FiguresKept::None}}};
}

}  // namespace

std::vector<Rect> noticesKeptOff(const Survey& survey) {
    std::vector<Rect> content = survey.readByNotices();
    std::ranges::copy(survey.frameEdges(), std::back_inserter(content));
    std::ranges::copy(survey.titleRibbons(), std::back_inserter(content));
    std::ranges::copy(survey.dimmed, std::back_inserter(content));
    std::ranges::copy(survey.undimmedReadable, std::back_inserter(content));  // as a lesson's buttons under its cover
    std::ranges::copy(keptRooms(),
                      std::back_inserter(content));  // what the game keeps them off, as it shows in a moment
    return content;
}

namespace {

// What a notice keeps clear of, as the game places it, the most first: with all of the figures; for a lone notice,
// with the figures and those who walk about the screen but for their legs; then with none of them.
struct KeptOffNotice {
    FiguresKept figures;
    std::vector<Rect> boxes;
};

std::vector<KeptOffNotice> keptOffNotice(const Survey& survey, const Seen& notice, bool lone) {
    std::vector<Rect> content = noticesKeptOff(survey);
    for (const Seen& seen : survey.seen) {  // one kind of notice keeps clear of another
        if (isJudgedNotice(seen) && noticeLayerOf(*seen.widget) != noticeLayerOf(*notice.widget))
            content.push_back(noticeBox(*seen.widget));
    }
    const auto withFigures = [&](const std::vector<Rect>& walkers) {
        std::vector<Rect> kept = content;
        std::ranges::copy(survey.figuresOffNotices(), std::back_inserter(kept));
        std::ranges::copy(walkers, std::back_inserter(kept));
        return kept;
    };
    std::vector<KeptOffNotice> tiers{{FiguresKept::Whole, withFigures(survey.walkers)}};
    if (lone) tiers.push_back({FiguresKept::AboveWalkersLegs, withFigures(survey.walkersAboveTheirLegs())});
    tiers.push_back({FiguresKept::None, std::move(content)});
    return tiers;
}

}  // namespace

std::optional<NoticeBoxes> judgedNotice(const Survey& survey, const Seen& notice) {
    constexpr double step = 2;  // points
    // The notices of its kind stand together as one column, which the game moves as one, with a margin round it.
    std::vector<std::array<NoticeBoxes, 4>> column;
    for (const Seen& seen : survey.seen) {
        if (isJudgedNotice(seen) && noticeLayerOf(*seen.widget) == noticeLayerOf(*notice.widget))
            column.push_back(noticeWays(*seen.widget));
    }
    const std::vector<KeptOffNotice> tiers = keptOffNotice(survey, notice, column.size() == 1);
    // Within the carved borders of the dialog they rise over where there is room, else across them.
    const std::vector<Rect> borders = noticeRoomBorders(survey);
    const auto ways = [&](const std::vector<Rect>& kept) {
        std::vector<std::vector<Rect>> sets;
        if (!borders.empty()) {
            sets.push_back(kept);
            sets.back().insert(sets.back().end(), borders.begin(), borders.end());
        }
        sets.push_back(kept);
        return sets;
    };
    const std::array<NoticeBoxes, 4> own = noticeWays(*notice.widget);
    const Rect window = survey.noticeRoom();  // the game does not move notices out over what a cover dims
    const double margin = noticeMargin * designScale();
    const Rect resting = own.back().darkened;
    for (const KeptOffNotice& tier : tiers) {
        for (const std::vector<Rect>& set : ways(tier.boxes)) {
            const BoxesByLeft kept(set);
            for (std::size_t way = 0; way < own.size(); ++way) {
                Rect whole = own[way].drawn;
                for (const auto& each : column) whole = whole.united(each[way].drawn);
                if (clearMove(whole.inset(-margin), kept, window, step))
                    return NoticeBoxes{own[way].darkened, own[way].drawn, tier.figures};
            }
        }
        // A column of several that fits only over the figures takes turns clear of them, where each alone has room
        // there with a margin: each is judged alone, at rest, by what it darkens.
        if (tier.figures == FiguresKept::Whole && column.size() > 1 &&
            clearMove(resting.inset(-margin), tier.boxes, window, step))
            return NoticeBoxes{resting, resting, tier.figures};
    }
    // Where no column fits, the game lets the oldest give way or the newest wait: each is judged alone,
    // at rest, by what it darkens.
    for (const KeptOffNotice& tier : tiers) {
        if (clearMove(resting, tier.boxes, window, step)) return NoticeBoxes{resting, resting, tier.figures};
    }
    return std::nullopt;
}

Rect poppedBox(const Widget& words, const Rect& box) {
    const Node* notice = words.getParent();
    const auto& nodes = state<Pops>().nodes;
    const auto pop = std::ranges::find_if(nodes, [&](const auto& each) { return notice && each.first == notice; });
    if (pop == nodes.end() || notice->getScale() <= 0) return box;
    const double factor = std::max(1.0, pop->second / notice->getScale());
    const Vec2 about = notice->getParent()->convertToWorldSpace(notice->getPosition());
    return {about.x + (box.x - about.x) * factor, about.y + (box.y - about.y) * factor, box.width * factor,
            box.height * factor};
}

bool isWithinCopy(const Node& node) {
    return std::ranges::any_of(state<Copies>().pairs,
                               [&](const auto& pair) { return pair.first && node.isWithin(pair.first.get()); });
}

bool standsAgainst(const Rect& tip, const Rect& opener) {
    const double reach = 32 * designScale();  // design points, from a hung tip to its opener
    const bool across = tip.x < opener.right() && opener.x < tip.right();
    const bool level = tip.y < opener.top() && opener.y < tip.top();
    return (across && std::max(tip.y - opener.top(), opener.y - tip.top()) <= reach) ||
           (level && std::max(tip.x - opener.right(), opener.x - tip.right()) <= reach);
}

const Node* openerOfHungTip(const Node& tip) {
    const auto& pairs = state<HungTips>().pairs;
    const auto pair = std::ranges::find_if(pairs, [&](const auto& each) { return each.first == &tip; });
    return pair == pairs.end() ? nullptr : pair->second.lock();
}

bool isLaidOutTip(const Node& tip) {
    return std::ranges::any_of(state<HungTips>().laidOut, [&](const auto& each) { return each == &tip; });
}

}  // namespace audit

void auditAsSpeech(const Node& speech, const Node* speaker) {
    auto& [nodes, speakers] = state<audit::Speeches>();
    std::erase_if(nodes, [&](const Weak<const Node>& each) { return !each || each == &speech; });
    std::erase_if(speakers, [&](const auto& pair) { return !pair.first || pair.first == &speech; });
    nodes.emplace_back(&speech);
    if (speaker) speakers.emplace_back(&speech, speaker);
}

void auditAsHungFrom(const Node& tip, const Node& opener) {
    auto& pairs = state<audit::HungTips>().pairs;
    std::erase_if(pairs, [&](const auto& pair) { return !pair.first || pair.first == &tip; });
    pairs.emplace_back(&tip, &opener);
}

void auditAsRulesOver(const Node& rules, const Node& opener) {
    auditAsHungFrom(rules, opener);
    auto& laidOut = state<audit::HungTips>().laidOut;
    std::erase_if(laidOut, [&](const auto& each) { return !each || each == &rules; });
    laidOut.emplace_back(&rules);
}

void auditAsPoppingIn(const Node& notice, double scale) {
    auto& nodes = state<audit::Pops>().nodes;
    std::erase_if(nodes, [&](const auto& each) { return !each.first || each.first == &notice; });
    nodes.emplace_back(&notice, scale);
    audit::judgeAtPop(notice);
}

void auditAsCopyOf(const Node& copy, const Node& original) {
    auto& pairs = state<audit::Copies>().pairs;
    std::erase_if(pairs, [&](const auto& pair) { return !pair.first || pair.first == &copy; });
    pairs.emplace_back(&copy, &original);
}
