#include "engine/widgets/label_fitting.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "base/state.h"
#include "base/weak.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace {

struct NotedLabels {
    static constexpr Scope scope = Scope::Process;
    std::vector<Weak<Text>> labels;
    std::vector<Weak<Text>> hidden;  // fitted while hidden in their rows: they fit again once shown
    std::uint64_t timesShown = 0;    // of nodes, when the hidden ones were last looked at
    bool isFitting = false;          // its own changes of size are no news
};

// While siblings fit, the sizes that they are given note nothing.
class Fitting {
public:
    Fitting() : was_(std::exchange(state<NotedLabels>().isFitting, true)) {}
    ~Fitting() { state<NotedLabels>().isFitting = was_; }
    Fitting(const Fitting&) = delete;
    Fitting& operator=(const Fitting&) = delete;

private:
    bool was_;
};

// A label's place in its row, its style, its size and its room, in hundredths.
using LabelKey = std::tuple<std::string, std::string, long, long, long>;
using Siblings = std::map<LabelKey, std::vector<Text*>>;

bool hasDigits(const std::string& name) {
    return std::ranges::any_of(name, [](char letter) { return std::isdigit(static_cast<unsigned char>(letter)); });
}

std::string withoutDigits(std::string name) {
    std::erase_if(name, [](char letter) { return std::isdigit(static_cast<unsigned char>(letter)); });
    return name;
}

bool hasRoom(const Text& label) {
    const Size room = label.getFittingRoom();
    return room.width > 0 || room.height > 0;
}

// A label of these rows, not of a list within them. A hidden one follows the size of those shown, so that it shows at
// theirs unless its own words need less.
void addLabel(Node& node, const Node* rows, Siblings& siblings) {
    auto* text = dynamic_cast<Text*>(&node);
    if (!text || !hasRoom(*text) || isCountWords(text->getString())) return;
    const RowPlace place = rowPlaceOf(*text);
    if (place.rows != rows) return;
    const Size room = text->getFittingRoom();
    siblings[{place.place, text->getStyle(), std::lround(100 * text->getFontSize()), std::lround(100 * room.width),
              std::lround(100 * room.height)}]
        .push_back(text);
}

// Every label of a row.
void collectInRow(Node& node, const Node* rows, Siblings& siblings) {
    addLabel(node, rows, siblings);
    for (Node* child : node.children()) collectInRow(*child, rows, siblings);
}

// The labels of numbered nodes and of their numbered children.
void collectNumbered(const Node& node, const Node& rows, Siblings& siblings) {
    for (Node* child : node.children()) {
        addLabel(*child, &rows, siblings);
        if (hasDigits(child->getName())) collectNumbered(*child, rows, siblings);
    }
}

// Shown in its rows, with every node between: whether the rows themselves show is theirs to say.
bool isShownInRows(const Text& label) {
    const Node* rows = rowPlaceOf(label).rows;
    for (const Node* each = &label; each && each != rows; each = each->getParent()) {
        if (!each->isVisible()) return false;
    }
    return true;
}

void waitToBeShown(Text& label) {
    std::vector<Weak<Text>>& hidden = state<NotedLabels>().hidden;
    if (std::ranges::none_of(hidden, [&](const Weak<Text>& each) { return each == &label; }))
        hidden.emplace_back(&label);
}

void fitSiblings(const Siblings& siblings) {
    const Fitting fitting;
    for (const auto& [key, labels] : siblings) {
        if (labels.size() < 2) continue;
        for (Text* label : labels) label->setLargestSize(0);
        double size = labels.front()->getFontSize();
        for (Text* label : labels) {
            if (isShownInRows(*label)) {
                size = std::min(size, label->getFittedSize());
            } else {
                waitToBeShown(*label);
            }
        }
        const double largest = size < labels.front()->getFontSize() ? size : 0;
        for (Text* label : labels) label->setLargestSize(largest);
    }
}

}  // namespace

RowPlace rowPlaceOf(const Node& node) {
    std::string place;
    for (const Node* above = &node; above->getParent(); above = above->getParent()) {
        if (dynamic_cast<const ScrollView*>(above->getParent())) return {above->getParent(), place, true};
        place = place.empty() ? above->getName() : above->getName() + "." + place;
    }
    place = withoutDigits(node.getName());
    const Node* rows = node.getParent();
    while (rows && rows->getParent() && hasDigits(rows->getName())) {
        place = withoutDigits(rows->getName()) + "." + place;
        rows = rows->getParent();
    }
    return {rows, place, false};
}

void fitLabelsAsOne(const std::vector<Node*>& rows) {
    Siblings siblings;
    for (Node* row : rows) collectInRow(*row, row->getParent(), siblings);
    fitSiblings(siblings);
}

void noteLabelLaidOut(Text& label) {
    NotedLabels& noted = state<NotedLabels>();
    if (!noted.isFitting && hasRoom(label)) noted.labels.emplace_back(&label);
}

// The hidden labels that a node shown since they were last looked at brought into view join the noted ones.
void noteShownLabels(NotedLabels& noted) {
    if (noted.hidden.empty() || noted.timesShown == Node::timesShown()) return;
    noted.timesShown = Node::timesShown();
    std::erase_if(noted.hidden, [&](const Weak<Text>& handle) {
        Text* label = handle.lock();
        if (label && !isShownInRows(*label)) return false;
        if (label) noted.labels.push_back(handle);
        return true;
    });
}

void fitNotedLabels() {
    NotedLabels& noted = state<NotedLabels>();
    noteShownLabels(noted);
    std::vector<Weak<Text>> labels = std::exchange(noted.labels, {});
    std::vector<const Node*> fitted;
    for (const Weak<Text>& handle : labels) {
        Text* label = handle.lock();
        if (!label || !label->isRunning()) continue;
        const RowPlace place = rowPlaceOf(*label);
        if (!place.rows || std::ranges::find(fitted, place.rows) != fitted.end()) continue;
        fitted.push_back(place.rows);
        if (place.inRows) {
            fitLabelsAsOne(place.rows->children());
            continue;
        }
        Siblings siblings;
        collectNumbered(*place.rows, *place.rows, siblings);
        fitSiblings(siblings);
    }
}

bool isCountWords(std::string_view words) {
    if (words.starts_with('x')) words.remove_prefix(1);
    return !words.empty() && std::ranges::all_of(words, [](char letter) {
        return std::isdigit(static_cast<unsigned char>(letter)) || letter == '.' || letter == ',';
    });
}
