#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "engine/art/art.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label_fitting.h"
#include "engine/widgets/text.h"

namespace audit {

namespace {

constexpr double titlesSpread = 1.1;  // the most that a button's words may be larger than a sibling's

// The words that a button writes, as a player sees their size: its title's, or else those of its picture's art.
struct Titled {
    const Seen* seen;
    std::string kind;  // what its siblings share: what writes the words, at which size and in which room
    double size;       // of the letters, in world points
};

// A label that a button holds as its title, where it writes none of its own, as an entry's name laid at its foot.
const Text* captionLabelOf(const Button& button) {
    const Text* label = nullptr;
    for (const Node* child : button.children()) {
        const auto* text = as<Text>(child);
        if (!text || !text->isVisible() || text->getString().empty()) continue;
        if (label) return nullptr;
        label = text;
    }
    return label;
}

std::optional<Titled> titleOf(const Seen& seen, const Button& button) {
    const Text* label = button.caption().text().empty() ? captionLabelOf(button) : nullptr;
    const Caption& title = label ? label->caption() : button.caption();
    const Node& writer = label ? static_cast<const Node&>(*label) : button;
    if (title.text().empty() || title.fittedSize() <= 0) return std::nullopt;
    const bool below =
        label ? label->worldBox().center().y < seen.box.y + seen.box.height / 3 : button.hasCaptionBelow();
    return Titled{&seen,
                  fmt::format("title {:.0f}{} in {:.0f}x{:.0f}", title.look.size, below ? " below" : "", seen.box.width,
                              seen.box.height),
                  title.fittedSize() * std::abs(writer.toWorld().d)};
}

std::optional<Titled> artWordsOf(const Seen& seen, const Button& button) {
    const std::vector<std::string> pictures = button.shownPictures();
    if (pictures.empty()) return std::nullopt;
    const art::PictureInfo info = art::describe(pictures.front());
    if (!info.hasWords || info.height <= 0) return std::nullopt;
    const double scale = seen.box.height / info.height;  // world points to each of the picture's
    const double pixels = picturePixelsPerPoint(director::pixelsPerPoint(), scale);
    const std::optional<float> size = art::wordsSize(pictures.front(), static_cast<float>(pixels));
    if (!size) return std::nullopt;
    return Titled{
        &seen,
        fmt::format("art {:.0f}x{:.0f} drawn {:.0f}x{:.0f}", info.width, info.height, seen.box.width, seen.box.height),
        *size * scale};
}

// Buttons are siblings when they are alike and stand together: at one place in the rows of a list, or side by side
// under one parent, as a menu's.
using SiblingKey = std::tuple<const Node*, std::string, std::string>;

// What a button stands as among its siblings: itself, or the holders about it that take its place and no more, as a
// grid's entry that wraps it.
const Node& entryOf(const Node& button) {
    constexpr double sameBox = 1;  // world points
    const Rect box = button.worldBox();
    const Node* entry = &button;
    for (const Node* holder = button.getParent(); holder && holder->getParent(); holder = holder->getParent()) {
        const Rect around = holder->worldBox();
        const bool same = std::abs(around.x - box.x) < sameBox && std::abs(around.y - box.y) < sameBox &&
                          std::abs(around.width - box.width) < sameBox &&
                          std::abs(around.height - box.height) < sameBox;
        if (!same || holder->children().size() != 1) break;
        entry = holder;
    }
    return *entry;
}

SiblingKey siblingKeyOf(const Titled& titled) {
    const Node& button = *titled.seen->widget;
    RowPlace place = rowPlaceOf(button);
    if (!place.inRows) return {entryOf(button).getParent(), "", titled.kind};
    return {place.rows, std::move(place.place), titled.kind};
}

std::vector<Titled> titledButtons(const Survey& survey) {
    std::vector<Titled> titled;
    for (const Seen& seen : survey.seen) {
        const auto* button = as<Button>(seen.widget);
        if (!button || seen.stack || seen.shown.isEmpty() || !isOpaque(*button)) continue;
        if (auto title = titleOf(seen, *button)) titled.push_back(std::move(*title));
        if (auto words = artWordsOf(seen, *button)) titled.push_back(std::move(*words));
    }
    return titled;
}

// The buttons of one row or menu write their titles, or the names that their art writes, at one size: one whose words
// shrank to fit its room reads as a lesser thing beside the rest.
void checkSiblingButtons(Scene& scene, Faults& faults) {
    const std::vector<Titled> titled = titledButtons(scene.survey);
    std::map<SiblingKey, std::vector<const Titled*>> rows;
    for (const Titled& each : titled) rows[siblingKeyOf(each)].push_back(&each);
    for (const auto& [key, siblings] : rows) {
        if (siblings.size() < 2) continue;
        const double largest = std::ranges::max(siblings, {}, &Titled::size)->size;
        for (const Titled* each : siblings) {
            if (titlesSpread * each->size >= largest) continue;
            faults(
                "{} writes its words {:.0f} % as large as the largest of the buttons beside it; give every one room "
                "for its words at one size",
                nameOf(*each->seen->widget), 100 * each->size / largest);
        }
    }
}

constexpr Rule RULES[] = {
    {"sibling-buttons", Family::Neighbours, false, checkSiblingButtons},
};

}  // namespace

std::span<const Rule> siblingButtonRules() { return RULES; }

}  // namespace audit
