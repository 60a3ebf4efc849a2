#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/art/art.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/label_fitting.h"
#include "engine/widgets/list_view.h"

namespace audit {

namespace {

constexpr double wordsSpread = 1.05;        // the most that a plate's words may be larger than another's
constexpr double labelsSpread = 1.05;       // the most that a label's words may be larger than another's, as a name's
constexpr double stampShare = 0.5;          // of what the picture it marks draws, that a stamp may hide
constexpr double tallestTag = 36;           // design points
constexpr double tagRoom = 4;               // design points between a tag and the words beside it
constexpr double tagOverShare = 1. / 3;     // of a tag, that may lie over a worded picture of its cell
constexpr double rowEdgeRoom = 5;           // design points: a row frame's carved border and a point more
constexpr double iconUnderTagShare = 0.25;  // of an icon of its cell, that a tag may cover

// A picture that writes words, as a plate, a tag or a stamp, and is neither a control nor a badge.
bool isWordedPicture(const Seen& seen) {
    return seen.picturedWords && !seen.text && !seen.shown.isEmpty() && !as<Button>(seen.widget) &&
           !isBadge(*seen.widget);
}

// A label that stands alone on a picture of its own, which a player reads as one tag with it.
bool standsOnPlate(const Seen& seen) { return seen.text && !seen.shown.isEmpty() && !(seen.read == seen.shown); }

// A worded picture, or a label that shrinks its words to fit its room.
struct Plate {
    const Seen* seen;
    std::string kind;  // what its siblings share: its picture's or its font's size, and its room, as drawn
    double words;      // the share of their full size at which its words are drawn
    double spread;     // the most that its siblings' words may be larger than another's
};

// Plates are siblings when they are alike and stand in one row: at the same place in the rows of one list, or in the
// numbered nodes of one parent ("plate_1" and "plate_2", or "building_1.state" and "building_2.state").
using SiblingKey = std::tuple<const Node*, std::string, std::string>;

SiblingKey siblingKeyOf(const Plate& plate) {
    RowPlace place = rowPlaceOf(*plate.seen->widget);
    return {place.rows, plate.kind, std::move(place.place)};
}

std::optional<Plate> pictureAsPlate(const Seen& seen) {
    if (!isWordedPicture(seen) || !as<ImageView>(seen.widget)) return std::nullopt;
    const std::string path = seen.widget->shownPictures().front();
    const art::PictureInfo info = art::describe(path);
    const Rect& drawn = seen.shown;
    if (info.height <= 0) return std::nullopt;
    const double pixels = picturePixelsPerPoint(director::pixelsPerPoint(), seen.box.height / info.height);
    return Plate{&seen,
                 fmt::format("{:.0f}x{:.0f} drawn {:.0f}x{:.0f}", info.width, info.height, drawn.width, drawn.height),
                 art::wordsFit(path, static_cast<float>(pixels)), wordsSpread};
}

// How much narrower than tall a label is drawn, by its own scales: 1 for one drawn as its font is.
double narrowing(const Text& label) {
    const double across = std::abs(label.getScaleX()), up = std::abs(label.getScaleY());
    return up > 0 && across < up ? across / up : 1;
}

// A label of one line that shrinks to its widest, as a name; its words are drawn at the share of their size that they
// are fitted to, narrowed as much again as it is drawn narrower than tall, as a long name narrowed to its room.
std::optional<Plate> labelAsPlate(const Seen& seen) {
    if (!seen.text || !isJudged(seen)) return std::nullopt;
    const Size room = seen.text->getFittingRoom();
    const std::vector<TextStyle> styles = seen.text->inkStyles();
    const double size = seen.text->getFontSize();
    if (room.width <= 0 || room.height > 0 || seen.text->getTextSize().height > 2 * size || styles.empty() ||
        size <= 0 || isCountWords(seen.text->getString()))
        return std::nullopt;
    return Plate{&seen,
                 fmt::format("label {} {:.0f} in {:.0f}x{:.0f} at {:.2f}", seen.text->getStyle(), size, room.width,
                             room.height, std::abs(seen.text->toWorld().d)),
                 styles.front().size / size * narrowing(*seen.text), labelsSpread};
}

std::vector<Plate> platesOf(const Survey& survey) {
    std::vector<Plate> plates;
    for (const Seen& seen : survey.seen) {
        if (seen.stack) continue;
        if (auto plate = pictureAsPlate(seen)) plates.push_back(std::move(*plate));
        if (auto plate = labelAsPlate(seen)) plates.push_back(std::move(*plate));
    }
    return plates;
}

// The plate whose words are furthest from the middle of its siblings', when theirs differ by more than their spread.
const Plate* oddOneOut(const std::vector<const Plate*>& siblings) {
    std::vector<double> values;
    for (const Plate* plate : siblings) values.push_back(plate->words);
    const auto [least, most] = std::ranges::minmax(values);
    if (least <= 0 || most <= siblings.front()->spread * least) return nullptr;
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    const double middle = values[values.size() / 2];
    return *std::ranges::max_element(siblings, {}, [&](const Plate* plate) { return std::abs(plate->words - middle); });
}

// Plates of one kind drawn at one size in one row or list, as the titles of a list, and the labels of one look and room
// in them, write their words in one size: one whose words shrink to fit reads as a lesser thing.
void checkSiblingPlates(Scene& scene, Faults& faults) {
    const std::vector<Plate> plates = platesOf(scene.survey);
    std::map<SiblingKey, std::vector<const Plate*>> rows;
    for (const Plate& plate : plates) rows[siblingKeyOf(plate)].push_back(&plate);
    for (const auto& [key, siblings] : rows) {
        if (siblings.size() < 2) continue;
        const Plate* odd = oddOneOut(siblings);
        if (!odd) continue;
        const double largest = std::ranges::max(siblings, {}, &Plate::words)->words;
        const double least = std::ranges::min(siblings, {}, &Plate::words)->words;
        faults(
            "{} writes its words in another size than the {} beside it ({:.0f} % of their size, theirs from {:.0f} % "
            "to "
            "{:.0f} %); give every one room for its words",
            nameOf(*odd->seen->widget), odd->seen->text ? "labels" : "plates", 100 * odd->words, 100 * least,
            100 * largest);
    }
}

// Of a marked picture, the share that a stamp hides: of what its picture draws, as a flame narrower than its box, or
// else of its box.
double hiddenShare(const Seen& marked, const Rect& stamp) {
    const Rect hidden = marked.shown.intersection(stamp);
    if (const std::optional<Face> face = faceOf(*marked.widget)) return inkedShareUnder(*face, hidden);
    return areaOf(hidden) / areaOf(marked.shown);
}

// A name's band: a plain picture drawn under a one-line label, little taller than its words, as a strip of city names.
bool isNameBand(const Seen& band, const Seen& words) {
    constexpr double tallestBand = 3;  // times the height of the words
    return as<ImageView>(band.widget) && band.drawn && !band.text && !band.picturedWords && !isIcon(band) &&
           band.shown.contains(words.shown.center()) && band.shown.height <= tallestBand * words.shown.height;
}

// The band that a name is written on, as the strip under a row of cities, that a stamp smaller than it lies across: a
// stamp marks a picture, and leaves the name beside it to be read. A mark laid within a band, as a "VIP" before its
// level, belongs to the band's line, and a picture of another screen, as a chat line's, is no stamp of its.
const Seen* bandUnder(std::span<const Seen> seen, std::size_t index) {
    constexpr double sliver = 2;  // design points, of a stamp's edge over a name's band
    const Seen& stamp = seen[index];
    const double scale = designScale();
    for (const Seen& band : seen.first(index)) {
        const Rect across = band.shown.intersection(stamp.shown);
        if (across.isEmpty() || across.height <= sliver * scale || areaOf(stamp.shown) > areaOf(band.shown) ||
            stamp.widget->isWithin(band.widget) || band.shown.contains(stamp.shown) ||
            bandOf(*stamp.widget) != bandOf(*band.widget))
            continue;
        const bool named = std::ranges::any_of(
            seen, [&](const Seen& words) { return words.text && isReadable(words) && isNameBand(band, words); });
        if (named) return &band;
    }
    return nullptr;
}

// A stamp or a seal, as "claimed" over an item, marks the picture under it and leaves most of it in sight; one in a
// drawer slid out over the rest of its screen marks nothing there.
void checkStamps(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& stamp = seen[index];
        // A small tag stacked on its cell is judged as a tag.
        const bool stackedTag = stamp.stack && stamp.shown.height <= tallestTag;
        if (!isWordedPicture(stamp) || !as<ImageView>(stamp.widget) || stackedTag) continue;
        if (const Seen* band = bandUnder(seen, index))
            faults("{} lies across {}, the band that names are written on; set it clear of the names",
                   nameOf(*stamp.widget), nameOf(*band->widget));
        for (const Seen& marked : std::span(seen).first(index)) {
            if (!isIcon(marked) || marked.picturedWords || marked.widget->isWithin(stamp.widget) ||
                !marked.shown.intersects(stamp.shown) || areaOf(stamp.shown) > 2 * areaOf(marked.shown) ||
                isInDrawerOver(seen, *stamp.widget, *marked.widget))
                continue;
            const double hidden = hiddenShare(marked, stamp.shown);
            if (hidden <= stampShare) continue;
            faults("{} hides {:.0f} % of {}, which it marks; make it smaller, or set it in a corner",
                   nameOf(*stamp.widget), 100 * hidden, nameOf(*marked.widget));
            break;
        }
    }
}

// A tag: a small worded picture, or a label on a small plate of its own. Its box is what a player sees of it.
std::optional<Rect> tagBox(const Seen& seen) {
    const double tallest = tallestTag;
    if (isWordedPicture(seen) && seen.shown.height <= tallest) return seen.shown;
    if (standsOnPlate(seen) && seen.read.height <= tallest) return seen.read;
    return std::nullopt;
}

// A mark and a number laid together on one drawn plate, as "VIP" and its level, are one framed value.
bool onOnePlate(const Widget& tag, const Widget& words) {
    const Node* plate = tag.getParent();
    return plate && words.getParent() == plate && !plate->shownPictures().empty();
}

// In world coordinates, the rows of words that a label wrapped into, each as wide as its own words: a tag set beside
// a short last row, as a notice beside a chat line's end, stands beside that row and not the wider ones above it. A
// label of one row is its shown box, unless `letters` asks for the row of its letters alone.
std::vector<Rect> rowsOf(const Seen& words, bool letters = false) {
    const std::vector<double> widths = words.text ? words.text->caption().lineWidths() : std::vector<double>{};
    if (widths.empty() || (widths.size() < 2 && !letters)) return {words.shown};
    const Rect ink = words.text->inkBox();
    const double height = ink.height / static_cast<double>(widths.size());
    const double share = words.text->caption().align == TextAlign::Left     ? 0
                         : words.text->caption().align == TextAlign::Center ? 0.5
                                                                            : 1;
    const Transform world = words.text->toWorld();
    std::vector<Rect> rows;
    for (std::size_t row = 0; row < widths.size(); ++row) {
        const Rect local{ink.x + (ink.width - widths[row]) * share, ink.top() - height * static_cast<double>(row + 1),
                         widths[row], height};
        rows.push_back(world.apply(local).intersection(words.shown));
    }
    return rows;
}

// A tag that lies on words by more than a graze: drawn over them, it hides a part of their letters, which
// `hidden-words` judges.
bool liesOnLetters(const Rect& tag, const Seen& words) {
    return std::ranges::any_of(rowsOf(words, true), [&](const Rect& row) {
        const Rect common = row.intersection(tag);
        return common.width > tolerance && common.height > tolerance;
    });
}

// A worded tag, as a channel's before a name, keeps a gap from the words beside it, which otherwise read as its own;
// not from those of a drawer slid out over it, or of the rest of the screen, that the drawer's edge keeps apart, and
// from their letters where it lies on the plate that they stand on. A tag laid over the letters hides a part of them
// instead.
void checkTagsApart(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    const double room = tagRoom;
    for (const Seen& tag : seen) {
        const std::optional<Rect> box = tagBox(tag);
        if (!box || tag.stack || (tag.text && !isJudged(tag))) continue;
        for (const Seen& words : seen) {
            if (&words == &tag || !words.text || words.stack || words.shown.isEmpty() || isNotice(words) ||
                box->contains(words.shown) || words.widget->isWithin(tag.widget) ||
                bandOf(*words.widget) != bandOf(*tag.widget) || onOnePlate(*tag.widget, *words.widget))
                continue;
            if (&tag > &words && liesOnLetters(*box, words)) continue;  // drawn over them, in drawing order
            // Laid within the box or on the plate that the words are read on, it stands beside their letters.
            const std::vector<Rect> rows = rowsOf(words, words.read.contains(*box));
            const bool beside = std::ranges::any_of(rows, [&](const Rect& row) { return isBeside(*box, row, room); });
            if (beside && !isInDrawerOver(seen, *tag.widget, *words.widget) &&
                !isInDrawerOver(seen, *words.widget, *tag.widget))
                faults("{} touches {} beside it; leave a gap between a tag and the words beside it",
                       nameOf(*tag.widget), nameOf(*words.widget));
        }
    }
}

// The row of a list of several that holds a node, and whether the list runs down the view.
std::optional<std::pair<const Node*, bool>> listRowOf(const Widget& widget) {
    for (const Node* above = &widget; above->getParent(); above = above->getParent()) {
        const auto* list = dynamic_cast<const ListView*>(above->getParent());
        if (!list) continue;
        if (list->getItemCount() < 2) return std::nullopt;
        return std::pair{above, list->getDirection() != ScrollDirection::Horizontal};
    }
    return std::nullopt;
}

// A tag laid on the framed row of a list, as a box's reached mark, keeps within the frame, off the edges that face the
// rows before and after it: one across such an edge, or pressed against it, stands in the gap between two rows, as
// much the other row's as its own. It is judged whole, though its row is scrolled partly out of view; a stamp larger
// than a tag is `stamp-over`'s.
void checkTagsWithinRows(Scene& scene, Faults& faults) {
    const double room = rowEdgeRoom * designScale();
    for (const Seen& tag : scene.survey.seen) {
        if (!isWordedPicture(tag) || tag.box.height > tallestTag || tag.stack) continue;
        const auto row = listRowOf(*tag.widget);
        if (!row || row->first == tag.widget || row->first->shownPictures().empty()) continue;
        const Rect edges = row->first->worldBox();
        const Rect& box = tag.box;
        const bool onEdge = row->second ? box.top() > edges.top() - room || box.y < edges.y + room
                                        : box.x < edges.x + room || box.right() > edges.right() - room;
        if (onEdge)
            faults("{} lies across the edge of its row {}, or against it; set the tag within the row",
                   nameOf(*tag.widget), nameOf(*row->first));
    }
}

// The cell that holds a stacked node: the parent of what is stacked.
const Node* cellOf(const Seen& seen) { return seen.stack ? seen.stack->getParent() : nullptr; }

// A tag laid over its cell, as a "make up" tag on a day of the sign-in, leaves the cell's icon and its worded corner in
// sight.
void checkStackedTags(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const Seen& tag : seen) {
        const std::optional<Rect> box = tag.stack ? tagBox(tag) : std::nullopt;
        const Node* cell = cellOf(tag);
        if (!box || !cell) continue;
        for (const Seen& under : seen) {
            if (under.stack == tag.stack || !under.widget->isWithin(cell) || under.shown.isEmpty() ||
                !(isIcon(under) || isWordedPicture(under)) || under.widget->isWithin(tag.widget))
                continue;
            const double covered = areaOf(box->intersection(under.shown));
            if (covered > (isIcon(under) ? iconUnderTagShare * areaOf(under.shown) : tagOverShare * areaOf(*box))) {
                faults("{} covers {} of its own cell; set the tag clear of it", nameOf(*tag.widget),
                       nameOf(*under.widget));
                break;
            }
        }
    }
}

// A tag drawn over a bar that a player reads as a value, as an "in battle" tag laid on a hero's HP bar at his
// portrait's foot, hides the value: it stands clear of the bar, or over little of it.
void checkTagsOffGauges(Scene& scene, Faults& faults) {
    constexpr double hiddenShare = 0.25;  // of the bar, the most that a tag may lie over
    const std::vector<Seen>& seen = scene.survey.seen;
    for (auto tag = seen.begin(); tag != seen.end(); ++tag) {
        const std::optional<Rect> box = tagBox(*tag);
        if (!box) continue;
        for (auto bar = seen.begin(); bar != tag; ++bar) {
            if (!isGauge(*bar) || bar->widget->isWithin(tag->widget) || tag->widget->isWithin(bar->widget)) continue;
            if (areaOf(box->intersection(bar->shown)) > hiddenShare * areaOf(bar->shown))
                faults("{} hides {}, a bar read as a value; set the tag clear of it", nameOf(*tag->widget),
                       nameOf(*bar->widget));
        }
    }
}

// Words beside an icon, their middle outside its box, whose letters run a sliver into what its picture draws, as a
// goods name's second line into the frame of the goods' icon: they read as cut by it. Words laid over an icon on
// purpose, as its count at a corner or a lock's reason, reach well into it.
void checkWordsIntoIcons(Scene& scene, Faults& faults) {
    constexpr double sliverShare = 1. / 3;  // of the words' height, the most that they reach into the icon's box
    std::vector<std::pair<const Seen*, Face>> icons;
    for (const Seen& icon : scene.survey.seen) {
        if (!isIcon(icon) || icon.stack) continue;
        if (std::optional<Face> face = faceOf(*icon.widget)) icons.emplace_back(&icon, std::move(*face));
    }
    for (const Seen& words : scene.survey.seen) {
        if (icons.empty() || !words.text || words.stack || !isJudged(words)) continue;
        const Rect ink = worldInk(*words.widget, words.text).inset(designScale());  // less the letters' side bearings
        for (const auto& [icon, face] : icons) {
            const Rect common = ink.intersection(icon->box).intersection(icon->shown);
            const bool sliver = std::min(common.width, common.height) < sliverShare * ink.height;
            if (common.width <= 0 || common.height <= 0 || !sliver || icon->box.contains(ink.center()) ||
                words.widget->isWithin(icon->widget) || bandOf(*icon->widget) != bandOf(*words.widget))
                continue;
            if (inksOn(face, common))
                faults("{} runs into the picture of {} beside it; keep its letters clear", nameOf(*words.widget),
                       nameOf(*icon->widget));
        }
    }
}

// The opening inside a square frame's picture, in world coordinates: where its ring leaves the picture empty along the
// middle row and column. None when the picture is no ring, as an icon's picture that draws its middle.
std::optional<Rect> frameOpening(const Face& face) {
    constexpr int steps = 200;            // from the middle to each side
    constexpr double deepestBand = 0.25;  // of the side, that a frame's ring may take
    if (face.edges.left > 0 || face.edges.right > 0 || inksAt(face.path, 0.5, 0.5)) return std::nullopt;
    // How far out from the middle, as a share of the side, the ring begins towards one side.
    const auto reach = [&](double dx, double dy) -> std::optional<double> {
        for (int step = 1; step <= steps; ++step) {
            const double out = 0.5 * step / steps;
            if (inksAt(face.path, 0.5 + dx * out, 0.5 + dy * out)) return out;
        }
        return std::nullopt;
    };
    const auto left = reach(-1, 0), right = reach(1, 0), top = reach(0, -1), bottom = reach(0, 1);
    if (!left || !right || !top || !bottom || std::min({*left, *right, *top, *bottom}) < 0.5 - deepestBand)
        return std::nullopt;
    const Rect& box = face.box;  // pictures run down from their top, the world up from its bottom
    return Rect{box.x + (0.5 - *left) * box.width, box.y + (0.5 - *bottom) * box.height, (*left + *right) * box.width,
                (*top + *bottom) * box.height};
}

// The icon that a frame's picture belongs to: its parent, or the parent of a holder that has nothing but the frame, as
// an equipment's cell holds its frame in a panel of its own beside the panel of its picture.
const Node& iconOf(const Widget& frame) {
    const Node& parent = *frame.getParent();
    return parent.getChildrenCount() == 1 && parent.getParent() ? *parent.getParent() : parent;
}

// The opening of a square frame whose picture draws its middle, as an item's quality frame over its ground: the box of
// the picture that its icon lays within the ring, centred on the frame and in from each side by at most a quarter of
// it, as the item's own picture. None when its icon lays no picture so.
std::optional<Rect> laidInOpening(const Seen& frame, const Face& face, const std::vector<Seen>& seen) {
    constexpr double deepestBand = 0.25;  // of the side, that a frame's ring may take
    constexpr double offCentre = 1;       // design points
    const Rect& outer = face.box;
    if (face.edges.left > 0 || face.edges.right > 0 || !inksAt(face.path, 0.5, 0.5)) return std::nullopt;
    for (const Seen& inside : seen) {
        const Rect& box = inside.box;
        if (&inside == &frame || inside.text || !as<ImageView>(inside.widget) ||
            !inside.widget->isWithin(&iconOf(*frame.widget)) || !outer.contains(box) ||
            box.width >= outer.width - tolerance * designScale() || box.width < (1 - 2 * deepestBand) * outer.width ||
            box.height < (1 - 2 * deepestBand) * outer.height ||
            std::abs(box.center().x - outer.center().x) > offCentre * designScale() ||
            std::abs(box.center().y - outer.center().y) > offCentre * designScale())
            continue;
        return box;
    }
    return std::nullopt;
}

// A square frame of an icon: the box that its picture draws, and the opening that its ring leaves.
struct IconFrame {
    const Seen* seen;
    Rect outer;
    Rect opening;
};

std::vector<IconFrame> iconFrames(const std::vector<Seen>& seen) {
    std::vector<IconFrame> frames;
    for (const Seen& frame : seen) {
        if (frame.text || frame.stack || !isIcon(frame) || !frame.widget->getParent()) continue;
        const std::optional<Face> face = faceOf(*frame.widget);
        if (!face) continue;
        std::optional<Rect> opening = frameOpening(*face);
        if (!opening) opening = laidInOpening(frame, *face, seen);
        if (opening) frames.push_back({&frame, face->box, *opening});
    }
    return frames;
}

// Words drawn as part of an icon whose letters run out across its frame. Over its middle, they must keep inside the
// opening of the ring, as a locked skill's level wider than its frame reads as struck through by the border; laid on
// the ring, as an item's count at its corner is on purpose, they must keep on the frame, for letters that run out
// past its outer edge spill off the icon.
void checkWordsAcrossFrames(Scene& scene, Faults& faults) {
    const std::vector<IconFrame> frames = iconFrames(scene.survey.seen);
    for (const Seen& words : scene.survey.seen) {
        if (frames.empty() || !words.text || words.stack || !isJudged(words)) continue;
        const Rect ink = worldInk(*words.widget, words.text).inset(designScale());  // less the letters' side bearings
        for (const auto& [frame, outer, opening] : frames) {
            if (!words.widget->isWithin(&iconOf(*frame->widget)) || !outer.contains(ink.center())) continue;
            const bool onRing = !outer.inset(outer.width / 4).contains(ink.center());
            if ((onRing ? outer : opening).inset(-tolerance).contains(ink)) continue;
            if (onRing) {
                faults("{} spills over the edge of {}; keep its letters on the frame", nameOf(*words.widget),
                       nameOf(*frame->widget));
            } else {
                faults("{} runs across the frame of {}; keep its letters inside the frame", nameOf(*words.widget),
                       nameOf(*frame->widget));
            }
            break;  // an icon's cover and frame are one to the player
        }
    }
}

constexpr Rule RULES[] = {
    {"sibling-plates", Family::Neighbours, false, checkSiblingPlates},
    {"stamp-over", Family::Neighbours, false, checkStamps},
    {"tag-touching", Family::Neighbours, false, checkTagsApart},
    {"tag-over-icon", Family::Neighbours, false, checkStackedTags},
    {"tag-over-bar", Family::Neighbours, false, checkTagsOffGauges},
    {"tag-across-rows", Family::Neighbours, false, checkTagsWithinRows},
    {"into-icon", Family::Neighbours, false, checkWordsIntoIcons},
    {"across-frame", Family::Neighbours, false, checkWordsAcrossFrames},
};

}  // namespace

std::span<const Rule> neighbourRules() { return RULES; }

}  // namespace audit
