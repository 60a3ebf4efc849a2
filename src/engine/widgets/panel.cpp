#include "engine/widgets/panel.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/state.h"
#include "engine/art/art.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "engine/widgets/title_plate.h"

void Panel::setStyle(std::string_view panelStyle) {
    const PanelLook& look = theme().panel(panelStyle);
    picture_ = Picture(look.picture);
    color_ = look.color;
    halo_ = look.halo.empty() ? Picture() : Picture(look.halo);
    if (look.backdrop) setBackdrop(*look.backdrop);
}

std::vector<std::string> Panel::shownPictures() const { return pathsOf({picture_}); }

Panel* plateUnder(const Text& words) {
    constexpr double tallestPlate = 3;  // of the words' height
    const Rect box = words.worldBox();
    Panel* plate = nullptr;
    const auto area = [](const Node& node) { return node.worldBox().width * node.worldBox().height; };
    for (Node* sibling : words.getParent()->children()) {
        auto* panel = dynamic_cast<Panel*>(sibling);
        const Rect around = sibling->worldBox();
        if (!panel || !panel->isOpaque() || !around.contains(box.center()) || around.height > tallestPlate * box.height)
            continue;
        if (!plate || area(*panel) < area(*plate)) plate = panel;
    }
    return plate;
}

bool peeksAboveFrames(const Rect& words, std::span<const Rect> frames) {
    constexpr double standsOn = 1;  // of the words' height: below them, a frame's top edge bears them as its ribbon
    const auto across = [&words](const Rect& frame) {
        return frame.x <= words.x && frame.right() >= words.right() &&
               frame.top() > words.y - standsOn * words.height && frame.top() < words.top();
    };
    const auto hides = [&words](const Rect& frame) { return frame.contains(words); };
    return std::ranges::any_of(frames, across) && std::ranges::none_of(frames, hides);
}

std::optional<Rect> bannerWordsOf(const Node& node) {
    const auto* picture = dynamic_cast<const ImageView*>(&node);
    if (!picture || picture->isControl()) return std::nullopt;
    for (const std::string& path : picture->shownPictures()) {
        const art::PictureInfo info = art::describe(path);
        if (!info.hasWords) continue;
        const art::Area area = info.words.value_or(art::Area{});
        const Rect box = node.worldBox();  // its y grows upwards, the picture's rows downwards
        return Rect{box.x + area.left * box.width, box.top() - (area.top + area.height) * box.height,
                    area.width * box.width, area.height * box.height};
    }
    return std::nullopt;
}

namespace {

// The sides of the frames that run down across `box` level with `level`, in world coordinates.
std::vector<double> sidesAcross(const Rect& box, const Rect& level, std::span<const Rect> frames) {
    std::vector<double> sides;
    for (const Rect& frame : frames) {
        if (frame.y >= level.y || frame.top() <= level.top()) continue;
        for (const double side : {frame.x, frame.right()}) {
            if (box.x < side && side < box.right()) sides.push_back(side);
        }
    }
    return sides;
}

constexpr double sideGraze = 1;  // world points of letters that a frame's side may graze without cutting them

// Whether plain words stand beside the `button` that a side of the frames cuts, within its height of its face above or
// below it, and one of those sides runs through their letters (`ink`, in world coordinates) too, with no frame hiding
// them whole.
bool cutBesideButton(const Rect& ink, const Rect& face, std::span<const double> buttonSides,
                     std::span<const Rect> frames) {
    if (ink.y > face.top() + face.height || ink.top() < face.y - face.height) return false;
    const std::vector<double> sides = sidesAcross(ink.inset(sideGraze), ink, frames);
    const bool shared = std::ranges::any_of(sides, [&](double side) { return std::ranges::count(buttonSides, side); });
    return shared && std::ranges::none_of(frames, [&ink](const Rect& frame) { return frame.contains(ink); });
}

// Whether a picture no larger than the `button`'s face, an icon, stands beside it within its height of its face, and
// a side that cuts the button runs into it, down its length or only at a corner, as a coin under the foot of a notice's
// frame, with no frame hiding it whole. A larger picture is the ground of the screen, not a piece of the button's row.
bool pictureCutBeside(const Rect& box, const Rect& face, std::span<const double> buttonSides,
                      std::span<const Rect> frames) {
    if (box.width > face.width || box.height > face.height) return false;
    if (box.y > face.top() + face.height || box.top() < face.y - face.height) return false;
    const bool crossed = std::ranges::any_of(
        buttonSides, [&box](double side) { return box.x + sideGraze < side && side < box.right() - sideGraze; });
    return crossed && std::ranges::any_of(frames, [&box](const Rect& frame) { return frame.intersects(box); }) &&
           std::ranges::none_of(frames, [&box](const Rect& frame) { return frame.contains(box); });
}

bool cutBeside(const Node& node, const Rect& face, std::span<const double> sides, std::span<const Rect> frames) {
    if (const auto* words = dynamic_cast<const Text*>(&node))
        return !words->getString().empty() &&
               cutBesideButton(words->toWorld().apply(words->inkBox()), face, sides, frames);
    return dynamic_cast<const ImageView*>(&node) && pictureCutBeside(node.worldBox(), face, sides, frames);
}

void addWordsCutIn(Node& node, const Node& button, std::span<const double> sides, std::span<const Rect> frames,
                   std::vector<Node*>& cut) {
    if (&node == &button || !node.isVisible()) return;
    if (cutBeside(node, button.worldBox(), sides, frames)) cut.push_back(&node);
    for (Node* child : node.children()) addWordsCutIn(*child, button, sides, frames, cut);
}

// Where a button writes its words on its face, in world coordinates: its caption, or the whole face where its art
// writes them ("Tăng sao" drawn on the hero page's star button). None for a button without words on its face, or with
// its caption hung under it.
std::optional<Rect> wordsOnFace(const Button& button) {
    if (button.hasCaptionBelow()) return std::nullopt;
    if (!button.getString().empty()) return button.toWorld().apply(button.captionBox());
    const std::vector<std::string> pictures = button.shownPictures();
    if (std::ranges::any_of(pictures, [](const std::string& picture) { return art::writesWords(picture); }))
        return button.worldBox();
    return std::nullopt;
}

}  // namespace

bool buttonCutBySide(const Node& node, std::span<const Rect> frames) {
    const auto* button = dynamic_cast<const Button*>(&node);
    const std::optional<Rect> words = button ? wordsOnFace(*button) : std::nullopt;
    if (!words) return false;
    const Rect face = button->worldBox();
    return !sidesAcross(face, *words, frames).empty() &&
           std::ranges::none_of(frames, [&face](const Rect& frame) { return frame.contains(face); });
}

std::vector<Node*> wordsCutBeside(const Node& button, std::span<const Rect> frames) {
    std::vector<Node*> cut;
    const auto* worded = dynamic_cast<const Button*>(&button);
    Node* block = button.getParent();
    const std::optional<Rect> words = worded ? wordsOnFace(*worded) : std::nullopt;
    if (!words || !block) return cut;
    const std::vector<double> sides = sidesAcross(button.worldBox(), *words, frames);
    for (Node* child : block->children()) addWordsCutIn(*child, button, sides, frames, cut);
    return cut;
}

namespace {

// In world coordinates, the letters of plain words, less the blank that their line keeps above and below them.
std::optional<Rect> lettersOf(const Node& node) {
    constexpr double blankShare = 0.2;  // of the font's size
    const auto* words = dynamic_cast<const Text*>(&node);
    if (!words || words->isControl() || words->getString().empty()) return std::nullopt;
    Rect ink = words->inkBox();
    const double blank = std::min(blankShare * words->getFontSize(), ink.height / 3);
    ink = {ink.x, ink.y + blank, ink.width, ink.height - 2 * blank};
    return words->toWorld().apply(ink);
}

// Whether the frames hide some of `box` and leave some of it in view, probed along its edges and across it: a side or
// an edge of one of them runs through it, a graze aside.
bool partlyUnderFrames(const Rect& box, std::span<const Rect> frames) {
    constexpr int across = 13, down = 3;
    const Rect probed = box.inset(sideGraze);
    if (probed.width <= 0 || probed.height <= 0) return false;
    bool hidden = false, shown = false;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            const Vec2 point(probed.x + probed.width * column / (across - 1),
                             probed.y + probed.height * row / (down - 1));
            const bool under =
                std::ranges::any_of(frames, [point](const Rect& frame) { return frame.contains(point); });
            (under ? hidden : shown) = true;
        }
    }
    return hidden && shown;
}

// Whether a node, or what holds it, has an action under way, as the city's swaying entries, its floating red bag or a
// fight's flying damage: its words would fade and show again as they cross a frame's side, flickering, so they are
// left as they are until they stand still.
bool movesOnItsOwn(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->runsChangingActions()) return true;  // a screen's timer moves none of its words
    }
    return false;
}

}  // namespace

bool wordsCutByFrames(const Node& node, std::span<const Rect> frames) {
    const std::optional<Rect> letters = lettersOf(node);
    return letters && !movesOnItsOwn(node) && partlyUnderFrames(*letters, frames);
}

namespace {

// Whether a node reads as one piece with the words that it holds: a plate drawn under them (a picture or a colour), as
// a bar under its count or a band under a hero's name and power, or a line of a list, as a chat line with its
// channel's tag and its sender.
bool isPiece(const Node& node) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if (!widget || dynamic_cast<const Text*>(widget) || dynamic_cast<const Button*>(widget)) return false;
    if (const auto* list = dynamic_cast<const ListView*>(node.getParent()); list && list->getIndex(&node) >= 0)
        return true;
    const auto* panel = dynamic_cast<const Panel*>(widget);
    return !widget->shownPictures().empty() || (panel && panel->isOpaque());
}

constexpr double tallestPiece = 4;  // times the height of a line of the words that it reads as one with

// In world points, the height of a line of words.
double lineHeightOf(const Text& words) {
    const std::size_t lines = std::max<std::size_t>(1, words.caption().lineWidths().size());
    return words.worldBox().height / static_cast<double>(lines);
}

// Whether plain words within `node`, out of its controls, whose lines are at least `height` / `tallestPiece` tall,
// have their letters cut by the frames while they stand still: a line of a list or a plate, not a box of lines.
bool holdsCutWords(const Node& node, double height, std::span<const Rect> frames) {
    for (const Node* child : node.children()) {
        if (!child->isVisible() || dynamic_cast<const Button*>(child)) continue;
        const std::optional<Rect> letters = lettersOf(*child);
        if (letters && height <= tallestPiece * lineHeightOf(static_cast<const Text&>(*child)) &&
            !movesOnItsOwn(*child) && partlyUnderFrames(*letters, frames))
            return true;
        if (holdsCutWords(*child, height, frames)) return true;
    }
    return false;
}

// Whether a plate drawn beside the words that stand on it, as a layout's band under a hero's name and power, bears
// words whose letters the frames cut.
bool bearsCutWords(const Panel& plate, std::span<const Rect> frames) {
    return plate.getParent() && std::ranges::any_of(plate.getParent()->children(), [&](const Node* sibling) {
               const auto* words = dynamic_cast<const Text*>(sibling);
               return words && words->isVisible() && plateUnder(*words) == &plate &&
                      plate.worldBox().height <= tallestPiece * lineHeightOf(*words) &&
                      wordsCutByFrames(*words, frames);
           });
}

// What stands on a plate that a layout draws beside the words that it holds, as a band's icon, name and power: its
// siblings whose middle it holds, no taller than it. None for a node that is no panel.
std::vector<Node*> standingOnPlate(const Node& plate) {
    std::vector<Node*> standing;
    if (!dynamic_cast<const Panel*>(&plate) || !plate.getParent()) return standing;
    const Rect ground = plate.worldBox();
    for (Node* sibling : plate.getParent()->children()) {
        const Rect box = sibling->worldBox();
        if (sibling != &plate && sibling->isVisible() && ground.contains(box.center()) && box.height <= ground.height)
            standing.push_back(sibling);
    }
    return standing;
}

}  // namespace

bool plateCutWithItsWords(const Node& node, std::span<const Rect> frames) {
    if (!isPiece(node)) return false;
    const auto* plate = dynamic_cast<const Panel*>(&node);
    return holdsCutWords(node, node.worldBox().height, frames) || (plate && bearsCutWords(*plate, frames));
}

bool isSpeechBubble(const Node& node) { return node.getChildByName("tail") != nullptr; }

bool bannerCutByFrames(const Rect& words, std::span<const Rect> frames) {
    constexpr int probes = 8;        // along a frame's top edge, where it runs across the words
    constexpr double aboveEdge = 1;  // world points: what stands there is seen above the edge
    const auto covered = [&frames](Vec2 point) {
        return std::ranges::any_of(frames, [point](const Rect& frame) { return frame.contains(point); });
    };
    if (std::ranges::any_of(frames, [&words](const Rect& frame) { return frame.contains(words); })) return false;
    return std::ranges::any_of(frames, [&](const Rect& frame) {
        const double from = std::max(frame.x, words.x), to = std::min(frame.right(), words.right());
        if (frame.top() <= words.y || frame.top() >= words.top() || from >= to) return false;
        for (int probe = 0; probe < probes; ++probe) {
            if (!covered({from + (to - from) * (probe + 0.5) / probes, frame.top() + aboveEdge})) return true;
        }
        return false;
    });
}

void Panel::paint(DrawList& list) const {
    // A shadow that falls a little below it, as from a light above the window.
    constexpr double haloOutset = 16, haloDrop = 5;  // points
    if (halo_) {
        const Rect round = contentBox().inset(-haloOutset);
        list.picture(halo_, {round.x, round.y - haloDrop, round.width, round.height});
    }
    if (color_.a > 0) list.fill(contentBox(), color_);
    if (picture_) list.picture(picture_, contentBox());
}

Cover::Cover(int opacity) : Panel(director::visibleSize()) {
    setName("cover");
    setTouchEnabled(true);
    color_ = colors::black.withAlpha(opacity);
}

namespace {

constexpr std::string_view closePicture = "theme/close";

// The closes that covers hide, each with the number of covers that hide it: it shows again once none does, as when a
// dialog under a reward's cover closes before the reward.
struct HiddenCloses {
    std::vector<std::pair<Weak<Node>, int>> closes;
    int coversEntered = 0;  // a dialog may come in under a cover already there, its close with it

    int* hidersOf(const Node& close) {
        std::erase_if(closes, [](const auto& hidden) { return !hidden.first; });
        const auto found = std::ranges::find_if(closes, [&](const auto& hidden) { return hidden.first == &close; });
        return found == closes.end() ? nullptr : &found->second;
    }
};

// The buttons that covers fade out, each with the opacity that it had and the number of covers that fade it. Faded
// rather than hidden, they keep their place in the rows that they stand in.
struct FadedButtons {
    struct Faded {
        Weak<Node> button;
        int opacity = 255;
        int faders = 0;
    };
    std::vector<Faded> buttons;

    Faded* find(const Node& button) {
        std::erase_if(buttons, [](const Faded& faded) { return !faded.button; });
        const auto found = std::ranges::find_if(buttons, [&](const Faded& faded) { return faded.button == &button; });
        return found == buttons.end() ? nullptr : &*found;
    }
};

bool isClose(const Node& node) {
    const auto* button = dynamic_cast<const Button*>(&node);
    return button && std::ranges::count(button->shownPictures(), closePicture) > 0;
}

// The closes under `node` drawn before the dialog that holds `cover`, shown or hidden by another cover; false once the
// dialog is reached, since all that is drawn after it stands over it.
bool addClosesBefore(Node& node, const Node& cover, std::vector<Weak<Node>>& closes) {
    if (&node == &cover || &node == cover.getParent()) return false;
    const bool close = isClose(node);
    if (close && (node.isVisible() || state<HiddenCloses>().hidersOf(node))) closes.emplace_back(&node);
    if (!node.isVisible() || close) return true;
    return std::ranges::all_of(node.children(), [&](Node* child) { return addClosesBefore(*child, cover, closes); });
}

// Whether a picture of a dialog hides what lies under it, drawn whole, as a machine's body that the dialog lays its
// reels on, or the tiles of a map.
bool isDrawnPicture(const Node& node) { return !node.shownPictures().empty() && node.getOpacity() == 255; }

// The frames of the dialog that holds `cover`: the panels that hide what lies under them, and with `pictures` the
// pictures that it draws, in world coordinates, as far as the lists that they scroll in show them.
void addFramesOf(const Node& node, const Node& cover, Rect clip, bool pictures, std::vector<Rect>& frames) {
    if (&node == &cover || !node.isVisible()) return;
    const Rect box = node.worldBox().intersection(clip);
    const auto* panel = dynamic_cast<const Panel*>(&node);
    if (((panel && panel->isOpaque()) || (pictures && isDrawnPicture(node))) && !box.isEmpty()) frames.push_back(box);
    if (node.isClippingEnabled()) clip = box;
    for (const Node* child : node.children()) addFramesOf(*child, cover, clip, pictures, frames);
}

// The titles on plates under `node` drawn before the dialog that holds `cover`, shown or hidden by another cover, whose
// words peek out above the dialog's frames, with their plates, and the banners whose words do. False once the dialog
// is reached.
bool addCutTitlesBefore(Node& node, const Node& cover, const std::vector<Rect>& frames,
                        std::vector<Weak<Node>>& titles) {
    if (&node == &cover || &node == cover.getParent()) return false;
    const bool shown = node.isVisible() || state<HiddenCloses>().hidersOf(node);
    const auto words = !shown                 ? std::nullopt
                       : isSpeechBubble(node) ? std::optional(node.worldBox())
                                              : bannerWordsOf(node);
    if (words && bannerCutByFrames(*words, frames)) {
        titles.emplace_back(&node);
        return true;
    }
    if (auto* words = dynamic_cast<Text*>(&node); words && shown && words->getStyle() == "title") {
        Panel* plate = plateUnder(*words);
        if (plate && peeksAboveFrames(words->worldBox(), frames)) {
            titles.emplace_back(words);
            if (plate->isVisible() || state<HiddenCloses>().hidersOf(*plate)) titles.emplace_back(plate);
        }
        return true;
    }
    if (!node.isVisible()) return true;
    return std::ranges::all_of(node.children(),
                               [&](Node* child) { return addCutTitlesBefore(*child, cover, frames, titles); });
}

// The worded buttons under `node` drawn before the dialog that holds `cover` whose words a side of the dialog's frames
// runs across, with the words beside them that it cuts, and the plain words that its frames cut, with the piece that
// they read as one with (a plate and what stands on it, a line of a list); false once the dialog is reached.
bool addCutButtonsBefore(Node& node, const Node& cover, std::span<const Rect> frames, std::span<const Rect> hiders,
                         std::vector<Weak<Node>>& buttons) {
    if (&node == &cover || &node == cover.getParent()) return false;
    if (!node.isVisible()) return true;
    const auto addOnce = [&buttons](Node* each) {
        if (std::ranges::none_of(buttons, [each](const Weak<Node>& added) { return added == each; }))
            buttons.emplace_back(each);
    };
    if (plateCutWithItsWords(node, hiders)) {
        addOnce(&node);
        std::ranges::for_each(standingOnPlate(node), addOnce);
        return true;
    }
    if (wordsCutByFrames(node, hiders)) {
        addOnce(&node);
        return true;
    }
    if (buttonCutBySide(node, frames)) {
        addOnce(&node);
        std::ranges::for_each(wordsCutBeside(node, frames), addOnce);
        return true;
    }
    return std::ranges::all_of(
        node.children(), [&](Node* child) { return addCutButtonsBefore(*child, cover, frames, hiders, buttons); });
}

// What a dimming cover fades: the buttons drawn before its dialog whose words its dialog's frames cut, which no tap
// reaches while it stands, and which read as torn beside its frame, the words of their blocks that the frames cut, and
// the words whose letters a frame's side or edge leaves in part beside it.
std::vector<Weak<Node>> fadedBy(Cover& cover, std::span<const Rect> frames) {
    std::vector<Weak<Node>> found;
    if (!cover.dimsWhatLiesUnder()) return found;
    Node* root = &cover;
    while (root->getParent()) root = root->getParent();
    addCutButtonsBefore(*root, cover, frames, hidersOfDialogOver(cover), found);
    return found;
}

// What a cover hides: the closes and the cut titles and banners drawn before its dialog, with its dialog's frames.
std::vector<Weak<Node>> hiddenBy(Node& cover, const std::vector<Rect>& frames) {
    Node* root = &cover;
    while (root->getParent()) root = root->getParent();
    std::vector<Weak<Node>> found;
    addClosesBefore(*root, cover, found);
    // Lit too, over another dialog: a title that its frame cuts or bears reads as a torn label or a second title there.
    addCutTitlesBefore(*root, cover, frames, found);
    return found;
}

bool sameNodes(const std::vector<Weak<Node>>& some, const std::vector<Weak<Node>>& others) {
    const auto held = [](const std::vector<Weak<Node>>& nodes) {
        std::vector<Node*> locked;
        for (const Weak<Node>& node : nodes) {
            if (Node* alive = node.lock()) locked.push_back(alive);
        }
        std::ranges::sort(locked);
        locked.erase(std::ranges::unique(locked).begin(), locked.end());
        return locked;
    };
    return held(some) == held(others);
}

}  // namespace

// A cover that lets touches through leaves the closes under it a way out, and so in sight.
bool Cover::dimsWhatLiesUnder() const {
    return isShown() && isTouchEnabled() && isEnabledWithAncestors() && !picture_ &&
           color_.a * getOpacity() / 255 >= faintestDim;
}

bool Cover::hidesWhatLiesUnder() const {
    return dimsWhatLiesUnder() ||
           (hidesWhenLit_ && isShown() && isTouchEnabled() && isEnabledWithAncestors() && !picture_);
}

// Looked at again once the frame's nodes have all moved on, as a dialog opened by a reply and shown after it was added,
// or a screen that opened it while being built and came into the scene after it.
void Cover::onEnter() {
    Panel::onEnter();
    ++state<HiddenCloses>().coversEntered;
    if (!std::exchange(following_, true)) director::onFrameEnd(this, [this] { followWhatItDims(); });
    followWhatItDims();
    scannedAt_ = -1;  // the rest of its frame may bring more under it
}

void Cover::onExit() {
    showClosesAgain();
    Panel::onExit();
}

void Cover::followWhatItDims() {
    if (!hidesClosesUnder_) return;
    if (hidesWhatLiesUnder() != hiding_) return hiding_ ? showClosesAgain() : hideClosesUnder();
    if (!hiding_) return;
    // As it pops in or the window changes its size, as what lies under it is laid out or moves after it came, or as
    // its screen shows again what it hid, as a walker's next bubble.
    const auto shownAgain = [](const Weak<Node>& hid) { return hid && hid->isVisible(); };
    if (framesOfItsDialog() != framesSeen_ || std::ranges::any_of(hidden_, shownAgain) ||
        !sameNodes(hiddenBy(*this, framesSeen_), hidden_) || !sameNodes(fadedBy(*this, framesSeen_), faded_)) {
        showClosesAgain();
        return hideClosesUnder();
    }
    if (scannedAt_ != state<HiddenCloses>().coversEntered) hideClosesUnder();
}

std::vector<Rect> framesOfDialogOver(const Node& cover) {
    std::vector<Rect> frames;
    if (const Node* dialog = cover.getParent()) addFramesOf(*dialog, cover, {-1e6, -1e6, 2e6, 2e6}, false, frames);
    return frames;
}

std::vector<Rect> hidersOfDialogOver(const Node& cover) {
    std::vector<Rect> hiders;
    if (const Node* dialog = cover.getParent()) addFramesOf(*dialog, cover, {-1e6, -1e6, 2e6, 2e6}, true, hiders);
    return hiders;
}

std::vector<Rect> Cover::framesOfItsDialog() const { return framesOfDialogOver(*this); }

void Cover::hideClosesUnder() {
    framesSeen_ = framesOfItsDialog();
    const std::vector<Weak<Node>> found = hiddenBy(*this, framesSeen_);
    auto& hiddenCloses = state<HiddenCloses>();
    for (const Weak<Node>& close : found) {
        Node* node = close.lock();
        if (!node || std::ranges::any_of(hidden_, [&](const Weak<Node>& hid) { return hid.lock() == node; })) continue;
        if (int* hiders = hiddenCloses.hidersOf(*node)) {
            ++*hiders;
        } else {
            hiddenCloses.closes.emplace_back(close, 1);
        }
        node->setVisible(false);
        hidden_.push_back(close);
    }
    fadeCutButtons();
    scannedAt_ = hiddenCloses.coversEntered;
    hiding_ = true;
}

void Cover::fadeCutButtons() {
    auto& fadedButtons = state<FadedButtons>();
    for (const Weak<Node>& button : fadedBy(*this, framesSeen_)) {
        Node* node = button.lock();
        if (!node || std::ranges::any_of(faded_, [&](const Weak<Node>& faded) { return faded.lock() == node; }))
            continue;
        if (FadedButtons::Faded* faded = fadedButtons.find(*node)) {
            ++faded->faders;
        } else {
            fadedButtons.buttons.push_back({button, node->getOpacity(), 1});
        }
        node->setOpacity(0);
        faded_.push_back(button);
    }
}

void Cover::showClosesAgain() {
    auto& hiddenCloses = state<HiddenCloses>();
    for (const Weak<Node>& close : hidden_) {
        Node* shown = close.lock();
        if (!shown) continue;
        if (int* hiders = hiddenCloses.hidersOf(*shown); hiders && --*hiders > 0) continue;
        std::erase_if(hiddenCloses.closes, [&](const auto& hidden) { return hidden.first == shown; });
        shown->setVisible(true);
    }
    hidden_.clear();
    auto& fadedButtons = state<FadedButtons>();
    for (const Weak<Node>& button : faded_) {
        Node* node = button.lock();
        FadedButtons::Faded* faded = node ? fadedButtons.find(*node) : nullptr;
        if (!faded || --faded->faders > 0) continue;
        node->setOpacity(faded->opacity);
        std::erase_if(fadedButtons.buttons, [&](const FadedButtons::Faded& each) { return each.button == node; });
    }
    faded_.clear();
    hiding_ = false;
}

void Cover::paint(DrawList& list) const {
    const Rect window = toWorld().inverse().apply(director::visibleRect());
    if (picture_) list.picture(picture_, fittedBox(picture_, window, PictureFit::Cover), {.sliced = false});
    if (color_.a > 0) list.fill(window, color_);
}

Node* Panel::cloneAlone() const { return make<Panel>(*this); }

Node* Cover::cloneAlone() const {
    auto* copy = make<Cover>(*this);
    copy->following_ = copy->hiding_ = false;
    copy->framesSeen_.clear();
    copy->hidden_.clear();
    copy->scannedAt_ = -1;
    return copy;
}
