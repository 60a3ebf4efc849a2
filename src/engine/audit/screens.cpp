#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/layout/edge_panels.h"
#include "engine/readable.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr int darkCover = 215;              // of 255: under a cover this dark, words and figures no longer read
constexpr double topBarShare = 0.15;        // of the window's height, at its top, where the top bar stands
constexpr double largestCurrency = 40;      // points, of the side of a currency's picture
constexpr double nearRoom = 4;              // points between the controls of two screens
constexpr double wideRatio = 1.9;           // of the window's width to its height, from which a window is wide
constexpr double narrowestShare = 2.0 / 3;  // of a wide window's width, that a full screen uses at the least
constexpr double listBandShare = 1.0 / 8;   // of a wide window's width, left empty on either side of a list
constexpr int fewestListRows = 3;           // rows of a list that reads as a page of them

int dimOf(const Widget& cover) {
    const auto* panel = as<Panel>(&cover);
    return panel ? panel->getBackGroundColor().a : 255;
}

// A title laid over the cover of a popup or a result, as "Chiến thắng": a worded picture a quarter of the window wide,
// of the screen, and touching `place` when one is given.
const Seen* bannerOf(const Survey& survey, const Node& screen, const std::optional<Rect>& place = std::nullopt) {
    const auto banner = std::ranges::find_if(survey.seen, [&](const Seen& seen) {
        return seen.picturedWords && !seen.stack && seen.widget->isWithin(&screen) &&
               seen.shown.width >= director::visibleRect().width / 4 &&
               (!place || seen.shown.intersects(place->inset(-tolerance)));
    });
    return banner == survey.seen.end() ? nullptr : &*banner;
}

bool hasBanner(const Survey& survey, const Node& screen) { return bannerOf(survey, screen) != nullptr; }

// A popup that lays its banner and words on its cover, as a success popup does, without a frame of its own, lets the
// words of the screen under it read as its own unless its cover darkens them out of sight.
void checkThroughCover(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.covered || dimOf(*survey.cover) >= darkCover || std::ranges::any_of(survey.seen, isDialogFrame) ||
        !hasBanner(survey, *bandOf(*survey.cover)))
        return;
    const auto beneath = std::ranges::find_if(survey.dimmed, [&](const Rect& words) {
        return !isDrawnOver(survey.seen, words) && director::visibleRect().intersects(words);
    });
    if (beneath != survey.dimmed.end())
        faults(
            "the words of the screen under {} show through its cover, at {:.0f},{:.0f}, beside what it shows; darken "
            "its cover to {} or more, or give it a frame",
            nameOf(*survey.cover), beneath->x, beneath->y, darkCover);
}

bool isCurrencySized(const Rect& box) { return std::max(box.width, box.height) <= largestCurrency; }

// A currency's picture by its file's name: a layout may write it with its extension or without, and an item's icon
// shows it from another folder than the top bar ("images/item/varenthbi" for "ui_main/common_item/varenthbi").
std::string pictureName(std::string_view path) { return std::filesystem::path(path).stem().string(); }

// The currencies that the game's words name after an amount ("600 KC", "6 thể lực", "100 Xu Bang"), by the pictures
// that show what the player holds of them: the top bar's, or the item's icon of those that a screen shows itself.
struct CurrencyName {
    std::string_view name, picture;
};
constexpr CurrencyName CURRENCY_NAMES[] = {
    {"KC", "zuanshi"},
    {"Xu Varenth", "varenthbi"},
    {"Xu", "varenthbi"},
    {"KNB", "knb"},
    {"thể lực", "energy"},
    {"điểm thể lực", "energy"},
    {"Gỗ", "wood"},
    {"Hoạt Lực", "peach_3"},
    {"điểm Hoạt Lực", "peach_3"},
    {"Xu Bang", "coin_4"},
    {"Xu Đấu", "swords_3"},
    {"Huyền Thiết", "ore_3"},
    {"Huy Hiệu Vô Hạn", "medal_3"},
    {"Vật tư quân dụng", "crate_4"},
    {"Công Huân", "medal_4"},
    {"điểm kĩ năng", "book_3"},
    {"Thẻ Làm Mới", "ticket_3"},
    {"Búa Ma", "magic_hammer_5"},
};

// The words that ask a price without a question when they begin a line: "Cần 120 KC lập tức hoàn thành auto".
constexpr std::string_view ASKING_WORDS[] = {"Tiêu", "Dùng", "Cần", "Tốn", "Giá"};

bool isDigit(char letter) { return letter >= '0' && letter <= '9'; }
// A Latin letter, or a byte of a letter written in more than one, as Vietnamese letters are.
bool isLetter(char letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           static_cast<unsigned char>(letter) >= 0x80;
}
char lower(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }

// Whether the words hold `name` at `at`, its Latin capitals as they stand or not ("Thể lực", "thể lực").
bool namesAt(std::string_view words, std::size_t at, std::string_view name) {
    if (words.size() - at < name.size()) return false;
    return std::ranges::equal(words.substr(at, name.size()), name, {}, lower, lower);
}

std::string_view withoutBlankAtEnd(std::string_view words) {
    return words.ends_with(' ') ? words.substr(0, words.size() - 1) : words;
}

// The amount that ends the words, a blank or none before the currency's name: "Tiêu 50 " gives "Tiêu ", and
// nothing when no number ends them.
std::optional<std::string_view> beforeAmount(std::string_view words) {
    std::string_view number = withoutBlankAtEnd(words);
    if (number.empty() || !isDigit(number.back())) return std::nullopt;
    while (!number.empty() && (isDigit(number.back()) || number.back() == '.' || number.back() == ','))
        number.remove_suffix(1);
    return number;
}

// Whether the words before an amount are one of the asking words at the start of a line.
bool asksBefore(std::string_view before) {
    const std::string_view head = withoutBlankAtEnd(before);
    return std::ranges::any_of(ASKING_WORDS, [&](std::string_view word) {
        if (head.size() < word.size() || !namesAt(head, head.size() - word.size(), word)) return false;
        const std::string_view rest = head.substr(0, head.size() - word.size());
        return rest.empty() || rest.back() == '\n';
    });
}

// The longest currency name that the words hold at `at` as words of their own: "Xu Bang" before "Xu".
const CurrencyName* currencyAt(std::string_view words, std::size_t at) {
    const CurrencyName* found = nullptr;
    for (const CurrencyName& currency : CURRENCY_NAMES) {
        const std::size_t end = at + currency.name.size();
        if (namesAt(words, at, currency.name) && (end == words.size() || !isLetter(words[end])) &&
            (!found || currency.name.size() > found->name.size()))
            found = &currency;
    }
    return found;
}

// The currencies whose prices the words ask the player to pay: a question that names a price, as "Tiêu 600 KC đập vỡ
// cả 10 quả trứng?", or, in words of their own that no list holds, a price after an asking word at the start of a
// line, as "Cần 120 KC lập tức hoàn thành auto". A line that tells an amount, as a gain, a reward or a rule ("Mỗi trận
// tốn 6 thể lực."), or a task's goal in a list ("Dùng 600 thể lực"), asks nothing.
std::set<std::string> pricedIn(std::string_view words, bool inList) {
    std::set<std::string> currencies;
    const bool question = words.find('?') != std::string_view::npos;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const CurrencyName* currency = isLetter(words[at]) ? currencyAt(words, at) : nullptr;
        const auto before = currency ? beforeAmount(words.substr(0, at)) : std::nullopt;
        if (!before || (!question && (inList || !asksBefore(*before)))) continue;
        currencies.emplace(currency->picture);
        at += currency->name.size() - 1;
    }
    return currencies;
}

// What the dialog asks for: the currencies of its pictures of a currency's size, and of the prices that it asks.
std::set<std::string> askedFor(const Survey& survey, const Node& dialog) {
    std::set<std::string> asked;
    for (const Seen& seen : survey.seen) {
        if (seen.stack || seen.shown.isEmpty() || !seen.widget->isWithin(&dialog)) continue;
        if (seen.text)
            asked.merge(pricedIn(seen.widget->shownText().value_or(""),
                                 dynamic_cast<const ScrollView*>(seen.clipper) != nullptr));
        if (!as<ImageView>(seen.widget) || !isCurrencySized(seen.shown)) continue;
        for (const std::string& path : seen.widget->shownPictures()) asked.insert(pictureName(path));
    }
    return asked;
}

struct HeldMarks {
    std::vector<Weak<const Node>> pictures;
};

bool isMarkedHeld(const Node& node) {
    return std::ranges::any_of(state<HeldMarks>().pictures, [&](const auto& held) { return held == &node; });
}

// Where the game shows what the player holds of a currency: the top bar's pictures, at the window's top, of other
// screens than the dialog's, and the pictures that a screen marks as its own count of the currency.
bool showsHeld(const Node& node, const Node& dialog) {
    if (!as<ImageView>(&node)) return false;
    if (isMarkedHeld(node)) return true;
    const Rect window = director::visibleRect();
    const Rect box = node.worldBox().intersection(window);
    return !node.isWithin(&dialog) && !box.isEmpty() && box.y >= window.top() - topBarShare * window.height &&
           isCurrencySized(box);
}

// A picture that lies under a cover that does not dim is in sight unless a panel or picture of another screen is
// drawn over its middle after it, or another cover dims it.
bool isHiddenAfter(const Survey& survey, std::vector<const Node*>::const_iterator picture) {
    const Vec2 middle = (*picture)->worldBox().center();
    const Node* screen = bandOf(**picture);
    return std::any_of(std::next(picture), survey.visited.end(), [&](const Node* later) {
        const auto* panel = as<Panel>(later);
        if (as<Cover>(later)) return dimOf(*panel) > 0;
        const bool hides = (panel && panel->isOpaque()) || as<ImageView>(later);
        return hides && bandOf(*later) != screen && later->worldBox().contains(middle);
    });
}

// Of each currency, whether a picture that shows what the player holds of it is in sight: above the cover, or under a
// cover that does not dim and not hidden there. Those of which the scene shows none are left out.
std::map<std::string, bool> heldInSight(const Survey& survey, const Node& dialog) {
    const bool clear = dimOf(*survey.cover) == 0;
    std::map<std::string, bool> inSight;
    for (auto node = survey.visited.begin(); node != survey.visited.end(); ++node) {
        if (!showsHeld(**node, dialog)) continue;
        const bool above = std::ranges::find(survey.seen, *node, &Seen::widget) != survey.seen.end();
        const bool seen = above || (clear && !isHiddenAfter(survey, node));
        for (const std::string& path : (*node)->shownPictures()) inSight[pictureName(path)] |= seen;
    }
    return inSight;
}

struct OverTopBar {
    std::vector<Weak<const Node>> dialogs;
};

// A dialog that asks for a currency, by its picture or a question that names a price in it, keeps in sight what the
// player holds of it: the top bar that shows it stays above the dialog's cover, or in sight under a cover that does not
// dim, or the dialog shows the count itself, unless the game places the dialog, or a screen under it, over the top bar.
void checkAsksUnderCover(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.covered) return;
    const Node* dialog = bandOf(*survey.cover);
    const auto isShown = [&](const Node* node) {
        return std::ranges::find(survey.visited, node) != survey.visited.end();
    };
    if (std::ranges::any_of(state<OverTopBar>().dialogs, [&](const auto& over) {
            return over && (dialog->isWithin(over.get()) || isShown(over.get()));
        }))
        return;
    const std::map<std::string, bool> held = heldInSight(survey, *dialog);
    for (const std::string& currency : askedFor(survey, *dialog)) {
        const auto shown = held.find(currency);
        if (shown != held.end() && !shown->second)
            return faults(
                "{} asks for \"{}\", which the top bar shows out of sight, under its cover or another screen; keep "
                "the top bar above the dialog, or show what the player holds in it",
                nameOf(*dialog), currency);
    }
}

bool isFigureOrBar(const Node& node) {
    return dynamic_cast<const Figure*>(&node) || dynamic_cast<const LoadingBar*>(&node);
}

Rect drawnBoxOf(const Node& node) {
    const auto* figure = dynamic_cast<const Figure*>(&node);
    return figure ? node.toWorld().apply(figure->drawnBox()) : node.worldBox();
}

// The band across the middle of the window on which a result is told, under its banner: wider than nine tenths of
// it, taller than a quarter.
const Seen* resultBand(const Survey& survey) {
    constexpr double offMiddle = 0.15;  // of the window's height, that the band's middle may stand from the window's
    const Rect window = director::visibleRect();
    const auto band = std::ranges::find_if(survey.seen, [&](const Seen& seen) {
        return (seen.backing || as<ImageView>(seen.widget)) && !seen.stack && seen.drawn &&
               seen.shown.width >= bandShare * window.width && seen.shown.height > window.height / 4 &&
               std::abs(seen.shown.center().y - window.center().y) <= offMiddle * window.height &&
               !hidesAllUnderIt(seen);
    });
    return band == survey.seen.end() ? nullptr : &*band;
}

// A band and the room above it where its banner may float.
Rect withRoomAbove(const Rect& band) {
    constexpr double bannerReach = 48;  // points above a result's band, where its banner still tells the result
    return {band.x, band.y, band.width, band.height + bannerReach};
}

// The strip between a result's banner, as its art draws it, and the top of the band under it, where the banner's glow
// lights what the cover darkens; none when the banner stands on the band's edge.
std::optional<Rect> gapUnderBanner(const Seen& banner, const Rect& band) {
    const Rect ink = banner.widget->toWorld().apply(banner.widget->inkBox());
    if (ink.y <= band.top() + tolerance) return std::nullopt;
    return Rect{ink.x, band.top(), ink.width, ink.y - band.top()};
}

// The figures and bars of a battle stay under the band that tells its result: none is drawn over it, and none peeks
// out beside it unless the cover darkens it out of sight.
void checkOverResult(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const Seen* band = survey.covered ? resultBand(survey) : nullptr;
    const Seen* banner = band ? bannerOf(survey, *bandOf(*band->widget), withRoomAbove(band->shown)) : nullptr;
    if (!banner) return;
    const Node* result = bandOf(*band->widget);
    const std::optional<Rect> gap = gapUnderBanner(*banner, band->shown);
    const Rect window = director::visibleRect();
    const bool dark = dimOf(*survey.cover) >= darkCover;
    const auto bandAt = std::ranges::find(survey.visited, band->widget);
    for (auto node = survey.visited.begin(); node != survey.visited.end(); ++node) {
        if (!isFigureOrBar(**node) || (*node)->isWithin(result)) continue;
        const Rect box = drawnBoxOf(**node).intersection(window);
        if (box.isEmpty()) continue;
        if (node > bandAt && liesOver(box, band->shown))
            return faults("{} is drawn over the result's band {}; keep the battle under the result", nameOf(**node),
                          nameOf(*band->widget));
        if (!dark && !band->shown.inset(-tolerance).contains(box))
            return faults("{} peeks out beside the result's band {}; darken the cover to {} or more, or widen the band",
                          nameOf(**node), nameOf(*band->widget), darkCover);
        if (gap && box.intersects(*gap))
            return faults(
                "{} peeks out between the result's banner {} and its band {}, which the banner's light shows "
                "through any cover; lay the banner on the band's edge",
                nameOf(**node), nameOf(*banner->widget), nameOf(*band->widget));
    }
}

// The gap between two boxes that do not lie over each other, sideways or up and down.
double straightGap(const Rect& one, const Rect& other) {
    const double across = std::max(one.x, other.x) - std::min(one.right(), other.right());
    const double down = std::max(one.y, other.y) - std::min(one.top(), other.top());
    return std::max(across, down);
}

// What a player taps or types into: a button, a tab, a text field, a list's row.
bool isScreenControl(const Seen& seen) {
    return !seen.stack && isJudged(seen) && seen.drawn && seen.widget->isControl() && isOpaque(*seen.widget);
}

// A backing drawn later, as a panel of the screen that slides over it, lies over some of the button.
bool isPartlyHidden(std::span<const Seen> later, const Seen& button) {
    return std::ranges::any_of(later,
                               [&](const Seen& seen) { return seen.backing && liesOver(seen.shown, button.shown); });
}

// The controls of two screens, as the bottom menu's buttons and the city's beside them, or an open chat panel's field
// and the menu under it, keep a gap between them, so that each reads as its own screen's; those that lie over each
// other the overlap rule tells.
void checkControlsApart(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    const double room = nearRoom;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        if (!isScreenControl(seen[index])) continue;
        for (std::size_t i = 0; i < index; ++i) {
            const Seen& other = seen[i];
            if (!isScreenControl(other) || bandOf(*other.widget) == bandOf(*seen[index].widget) ||
                liesOver(other.shown, seen[index].shown) || straightGap(other.shown, seen[index].shown) >= room ||
                isPartlyHidden(std::span(seen).subspan(i + 1, index - i - 1), other))
                continue;
            faults("{} nearly touches {} of another screen; leave {:.0f} points between them",
                   nameOf(*seen[index].widget), nameOf(*other.widget), nearRoom);
        }
    }
}

struct FixedWidths {
    std::vector<Weak<const Node>> screens;
};

// The screen, or what holds its backdrop, was told to keep the design's width.
bool hasFixedWidth(const Node& screen, const Node& backdrop) {
    return std::ranges::any_of(state<FixedWidths>().screens, [&](const auto& fixed) {
        return fixed && (fixed == &screen || backdrop.isWithin(fixed.get()));
    });
}

// A widget of the screen's panels pinned to a corner of the window, as a help or a ranking button, which stands at
// the window's edge however narrow the rest keeps.
bool inCorner(const Widget& widget, const Node& screen) {
    return std::ranges::any_of(edgePanels, [&](const EdgePanel& panel) {
        const bool corner = panel.anchor.x != 0.5 && panel.anchor.y != 0.5;
        const Node* pinned = corner ? screen.getChildByName(panel.name) : nullptr;
        return pinned && widget.isWithin(pinned);
    });
}

// A picture laid over the whole window, as a landscape scaled to a wide one under the screen's own backdrop.
bool isBackdrop(const Seen& seen) {
    return as<ImageView>(seen.widget) && !seen.widget->isControl() && !seen.widget->isReadPicture() &&
           seen.shown.inset(-tolerance).contains(director::visibleRect());
}

// What of a screen fades away, as a pass of rivals on its way out, or is about to fade in, as the next: the audit
// judges it as out of sight, but it holds its place across the screen.
void uniteFading(const Node& node, bool fading, std::optional<Rect>& content) {
    fading = fading || node.fadesAway() || node.fadesIn();
    if (!node.isVisible() || (node.getOpacity() == 0 && !fading)) return;
    const auto* widget = as<Widget>(&node);
    if (fading && widget && (!widget->shownPictures().empty() || widget->shownText())) {
        const Rect box = widget->worldBox();
        content = content ? content->united(box) : box;
    }
    for (const Node* child : node.children()) uniteFading(*child, fading, content);
}

struct StandingPlaces {
    std::vector<std::pair<Weak<const Node>, Vec2>> nodes;  // the node, then its place in its parent's space
};

// How far the node stands from its place, in the world's points, where it keeps one.
std::optional<Vec2> offPlace(const Node& node) {
    const auto& nodes = state<StandingPlaces>().nodes;
    const auto standing = std::ranges::find_if(nodes, [&](const auto& each) { return each.first == &node; });
    if (standing == nodes.end() || !node.getParent()) return std::nullopt;
    const Transform toWorld = node.getParent()->toWorld();
    return toWorld.apply(node.getPosition()) - toWorld.apply(standing->second);
}

// The figures that a screen shows, as a battle's fighters, where they stand whole in view; those within a node that
// keeps a place where they stand there, in sight or not (`off` is how far they are from it).
void uniteFigures(const Node& node, std::optional<Rect>& content, std::optional<Vec2> off = std::nullopt) {
    if (!node.isVisible()) return;
    if (const std::optional<Vec2> own = offPlace(node)) off = off.value_or(Vec2{}) + *own;
    if (!off && node.getOpacity() == 0) return;
    if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        Rect box = figureShown(*figure);
        if (off) box = {box.origin() - *off, box.size()};
        if (!box.isEmpty()) content = content ? content->united(box) : box;
        return;
    }
    for (const Node* child : node.children()) uniteFigures(*child, content, off);
}

// What a full screen shows, across the window: its texts, controls, pictures and figures, save its backdrops, its
// bands and the controls in its corners, with what fades in and out of it; nothing unless it has a few buttons to work
// with, as a presentation of one gain does not.
std::optional<Rect> contentOf(const Survey& survey, const Node& screen) {
    constexpr int fewestButtons = 3;
    std::optional<Rect> content;
    int buttons = 0;
    for (const Seen& seen : survey.seen) {
        if (seen.widget == survey.cover || !seen.widget->isWithin(&screen) || seen.shown.isEmpty() || isBand(seen) ||
            hidesAllUnderIt(seen) || isBackdrop(seen) || !(seen.text || seen.drawn))
            continue;
        buttons += as<Button>(seen.widget) && !seen.stack;
        if (seen.widget->isControl() && inCorner(*seen.widget, screen)) continue;
        content = content ? content->united(seen.shown) : seen.shown;
    }
    if (buttons < fewestButtons) return std::nullopt;
    uniteFading(screen, false, content);
    uniteFigures(screen, content);
    return content;
}

// The full screen, on a backdrop of its own, that a wide window shows with a width left free to it; none when the
// window is not wide, a screen covers it, or its width is fixed.
const Node* wideFullScreen(const Survey& survey) {
    const Rect window = director::visibleRect();
    if (!survey.cover || survey.covered || survey.cover->shownPictures().empty() ||
        window.width < wideRatio * window.height)
        return nullptr;
    const Node* screen = bandOf(*survey.cover);
    if (screen == survey.cover || hasFixedWidth(*screen, *survey.cover)) return nullptr;
    return screen;
}

// A full screen, on a backdrop of its own, spreads over a wide window as its panels stretch; one whose content keeps
// well within the design's width leaves wide empty sides.
void checkNarrowOnWide(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const Rect window = director::visibleRect();
    const Node* screen = wideFullScreen(survey);
    if (!screen) return;
    const std::optional<Rect> content = contentOf(survey, *screen);
    if (content && content->width < narrowestShare * window.width)
        faults("{} uses {:.0f} % of the window's width; let its panels stretch", nameOf(*screen),
               100 * content->width / window.width);
}

// How far the list's box stands from what its screen shows beside it, or from the window's edges: what lies across
// its height to its left and to its right, and the edges of a panel drawn behind it.
std::pair<double, double> roomBeside(const Survey& survey, const Seen& list, const Node& screen) {
    const Rect box = list.shown, window = director::visibleRect();
    double left = box.x - window.x, right = window.right() - box.right();
    for (const Seen& seen : survey.seen) {
        if (&seen == &list || seen.widget->isWithin(list.widget) || !seen.widget->isWithin(&screen) ||
            seen.shown.isEmpty() || seen.stack || isBand(seen) || isBackdrop(seen) || !(seen.text || seen.drawn) ||
            seen.shown.y >= box.top() || seen.shown.top() <= box.y)
            continue;
        if (seen.shown.right() <= box.x + tolerance)
            left = std::min(left, box.x - seen.shown.right());
        else if (seen.shown.x >= box.right() - tolerance)
            right = std::min(right, seen.shown.x - box.right());
        else if (seen.backing && seen.shown.inset(-tolerance).contains(box)) {
            left = std::min(left, box.x - seen.shown.x);
            right = std::min(right, seen.shown.right() - box.right());
        }
    }
    return {left, right};
}

// A page of rows on a full screen, laid out for the design's width and left in the middle of a wide window with empty
// room on both sides, where its rows would widen into that room.
void checkListOnWide(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const Rect window = director::visibleRect();
    const Node* screen = wideFullScreen(survey);
    if (!screen) return;
    for (const Seen& seen : survey.seen) {
        const auto* list = dynamic_cast<const ListView*>(seen.widget);
        if (!list || list->getDirection() != ScrollDirection::Vertical || list->getItemCount() < fewestListRows ||
            !seen.widget->isWithin(screen) || seen.shown.isEmpty())
            continue;
        const auto [left, right] = roomBeside(survey, seen, *screen);
        const double band = listBandShare * window.width;
        if (left > band && right > band)
            faults("{} keeps its rows at {:.0f} points with {:.0f} and {:.0f} empty beside it; let its page stretch",
                   nameOf(*list), seen.shown.width, left, right);
    }
}

constexpr Rule RULES[] = {
    {"through-cover", Family::Screens, false, checkThroughCover},
    {"asks-under-cover", Family::Screens, false, checkAsksUnderCover},
    {"over-result", Family::Screens, false, checkOverResult},
    {"controls-near", Family::Screens, false, checkControlsApart},
    {"narrow-on-wide", Family::Screens, false, checkNarrowOnWide},
    {"narrow-list-on-wide", Family::Screens, false, checkListOnWide},
};

}  // namespace

std::span<const Rule> screenRules() { return RULES; }

}  // namespace audit

void auditAsFixedWidth(const Node& screen) {
    auto& screens = state<audit::FixedWidths>().screens;
    std::erase_if(screens, [](const auto& fixed) { return !fixed; });
    screens.emplace_back(&screen);
}

void auditAsStandingAt(const Node& node, Vec2 place) {
    auto& nodes = state<audit::StandingPlaces>().nodes;
    std::erase_if(nodes, [&](const auto& each) { return !each.first || each.first == &node; });
    nodes.emplace_back(&node, place);
}

void auditAsHeld(const Node& picture) {
    auto& pictures = state<audit::HeldMarks>().pictures;
    std::erase_if(pictures, [](const auto& held) { return !held; });
    pictures.emplace_back(&picture);
}

void auditAsOverTopBar(const Node& dialog) {
    auto& dialogs = state<audit::OverTopBar>().dialogs;
    std::erase_if(dialogs, [&](const Weak<const Node>& each) { return !each || each == &dialog; });
    dialogs.emplace_back(&dialog);
}
