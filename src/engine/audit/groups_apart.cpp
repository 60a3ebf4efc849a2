#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double groupRoom = 40;   // design points, two thirds of an entry, that entries of two groups leave between
constexpr double lineRoom = 6;     // design points within which two edges read as one line
constexpr std::size_t fewest = 3;  // entries that make a group, as a row, a column or a wall

// An icon that writes its name, as the city's entries, and the row or wall that it stands in.
struct Entry {
    const Button* button;
    const Node* group;        // what holds it
    const Node* band;         // the screen that lays it out
    Rect box;                 // the icon's own
    std::vector<Rect> parts;  // the icon and its name's lines, as they are drawn: not the corners beside a wide name
    bool named;
};

bool isIconShaped(const Rect& box) {
    constexpr double smallest = 40, largest = 130;  // design points, of an icon's side
    constexpr double square = 1.3;                  // the most that an icon's long side is of its short one
    const double width = box.width / designScale(), height = box.height / designScale();
    const auto within = [&](double side) { return side >= smallest && side <= largest; };
    return within(width) && within(height) && std::max(width, height) <= square * std::min(width, height);
}

// Each icon that writes its name, as its own title or a label that it holds, reaching as far as its words do.
std::vector<Entry> entriesOf(const Survey& survey) {
    std::vector<const Seen*> icons, labels;
    for (const Seen& seen : survey.seen) {
        const auto* button = as<Button>(seen.widget);
        if (button && !seen.stack && !seen.shown.isEmpty() && isJudged(seen) && isOpaque(*button) &&
            isIconShaped(seen.box))
            icons.push_back(&seen);
        else if (seen.text && !seen.shown.isEmpty() && isOpaque(*seen.widget))
            labels.push_back(&seen);
    }
    const AtRest rest(icons);
    std::vector<Entry> entries;
    for (const Seen* seen : icons) {
        const auto& button = *as<Button>(seen->widget);
        const Rect box = button.worldBox();
        Entry entry{&button, button.getParent(), bandOf(button), box, {box}, !button.getString().empty()};
        if (button.hasCaptionBelow() && entry.named) entry.parts.push_back(button.toWorld().apply(button.captionBox()));
        entries.push_back(entry);
    }
    for (const Seen* label : labels) {
        const auto holder =
            std::ranges::find_if(entries, [&](const Entry& each) { return label->widget->isWithin(each.button); });
        if (holder == entries.end()) continue;
        holder->parts.push_back(label->widget->toWorld().apply(label->text->inkBox()));
        holder->named = true;
    }
    std::erase_if(entries, [](const Entry& each) { return !each.named; });
    // A lone button, as a screen's main door beside a menu, is no group of its own.
    std::erase_if(entries, [&](const Entry& each) {
        return std::ranges::count(entries, each.group, &Entry::group) < static_cast<std::ptrdiff_t>(fewest);
    });
    return entries;
}

double roomBetween(const Rect& one, const Rect& other) {
    const double across = std::max({0.0, other.x - one.right(), one.x - other.right()});
    const double down = std::max({0.0, other.y - one.top(), one.y - other.top()});
    return std::hypot(across, down);
}

// The room between the nearest parts of two entries; none where any two overlap.
double roomBetween(const Entry& one, const Entry& other) {
    double least = std::numeric_limits<double>::infinity();
    for (const Rect& part : one.parts) {
        for (const Rect& another : other.parts)
            least = part.intersects(another) ? 0 : std::min(least, roomBetween(part, another));
    }
    return least;
}

// Two icons read as one line of entries when an edge or the middle of one continues the other's.
bool lineUp(const Rect& one, const Rect& other, double room) {
    const auto near = [&](double a, double b) { return std::abs(a - b) <= room; };
    return near(one.x, other.x) || near(one.right(), other.right()) ||
           near(one.x + one.width / 2, other.x + other.width / 2) || near(one.y, other.y) ||
           near(one.top(), other.top()) || near(one.y + one.height / 2, other.y + other.height / 2);
}

// The rows and walls of entries that two screens lay out, as the city's wall of activities and the menu's column beside
// it, read as two groups only when plain room parts them: an entry that stands closer to the other group, off its
// lines, reads as a member out of place. Entries that overlap are the overlap rule's.
void checkGroupsApart(Scene& scene, Faults& faults) {
    const std::vector<Entry> entries = entriesOf(scene.survey);
    const double scale = designScale();
    for (auto one = entries.begin(); one != entries.end(); ++one) {
        for (auto other = std::next(one); other != entries.end(); ++other) {
            const double room = roomBetween(*one, *other);
            if (one->band == other->band || room == 0) continue;
            if (room >= groupRoom * scale || lineUp(one->box, other->box, lineRoom * scale)) continue;
            faults(
                "{} stands {:.0f} points from {} of another screen's group; part the groups by two thirds of an entry, "
                "or line them up",
                nameOf(*one->button), std::floor(room / scale), nameOf(*other->button));
        }
    }
}

constexpr Rule RULES[] = {
    {"groups-apart", Family::Neighbours, false, checkGroupsApart},
};

}  // namespace

std::span<const Rule> groupsApartRules() { return RULES; }

}  // namespace audit
