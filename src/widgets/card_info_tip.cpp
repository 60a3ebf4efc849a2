#include "widgets/card_info_tip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/color_markup.h"
#include "base/globals.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "engine/widgets/panel.h"
#include "player/base.h"
#include "player/heros.h"
#include "rules/effect_texts.h"
#include "rules/stage_preview.h"
#include "tables/fashions.h"
#include "tables/heroes.h"
#include "tables/home_items.h"
#include "tables/skills.h"
#include "tables/stages.h"
#include "ui/anchoring.h"
#include "ui/app_type.h"
#include "ui/screen.h"
#include "ui/small_effects.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"
#include "widgets/quality_color.h"

namespace CardInfoTip {
namespace {

constexpr Size PANEL_SIZE{437, 205};

// Above the point, or below it where there is no room.
Vec2 placeBeside(Vec2 point) {
    constexpr double clearance = 52, margin = 10;
    Vec2 corner = point + Vec2(-220, clearance);
    if (corner.x <= 0) corner.x = margin / 2;
    if (corner.x + PANEL_SIZE.width >= BG_WIDTH) corner.x = BG_WIDTH - PANEL_SIZE.width - margin;
    if (corner.y + PANEL_SIZE.height >= BG_HEIGHT) corner.y -= 2 * clearance + margin + PANEL_SIZE.height;
    return corner;
}

class TipLayer : public Screen {
public:
    TipLayer(std::string_view layout, TipMode mode)
        : Screen("ui_main/CardInfoTip/" + std::string(layout), {.order = TIP_LAYER_ORDER}), mode_(mode) {
        setName("info_tip");
        onTap(
            "center.cover", [this] { dismiss(); }, feedback::none);
    }

    // Gives the placed background.
    Widget& placeAt(Point point) {
        Widget& panel = *at("center.Panel_3");
        panel.setPosition(point ? placeBeside(center_->convertToNodeSpace(*point)) : Vec2(260, 220));
        popUp();
        return panel;
    }

    void popUp() {
        const double scale = center_->getScale();
        if (mode_ == TipMode::Click) center_->runAction(commonBang(1.2 * scale, 0.9 * scale, scale));
    }

private:
    void dismiss() {
        if (mode_ == TipMode::Press) return close();
        at("center.cover")->setTouchEnabled(false);
        center_->runAction(
            act::sequence({act::scaleTo(0.1, 1.2), act::scaleTo(0.15, 0), act::call([this] { close(); })}));
    }

    TipMode mode_;
    Weak<Widget> center_ = widget("center");
};

struct LatestTip {
    Weak<TipLayer> layer;
};

TipLayer& openTip(std::string_view layout, TipMode mode) {
    return *(state<LatestTip>().layer = openScreen<TipLayer>(layout, mode));
}

HeadIcon* showBareIcon(Widget& panel, std::string_view slot, int type, int id) {
    auto* icon = addFitted<HeadIcon>(panel.at(slot), true);
    icon->setCardId(type, id);
    return icon;
}

void showQuality(Widget& panel, int heroId, const CardMain& card) {
    Text* line = panel.textAt("quality");
    line->setKey("card_info_tips3", card.quality);
    line->setVisible(true);
    GameColor::FormatCardQuality(heroId, line);
}

void showOrHide(Text* label, const std::string& text) {
    label->setString(text);
    label->setVisible(!text.empty());
}

void showPrice(Widget& panel, std::optional<int> price) {
    showOrHide(panel.textAt("Label_5_0"), price > 0 ? std::to_string(*price) : "");
    panel.at("Image_9")->setVisible(price > 0);
}

void fillSoulLines(Widget& panel, int heroId, std::int64_t owned) {
    const CardMain& card = *card_xml_data(heroId);
    const int needed = soulsToRecruit(qxdata::Heros().getHero(heroId)->getStar());
    panel.textAt("Label_5_0_0")->setString(formatText("(%s/%s)", owned, needed));
    panel.textAt("desc")->setString(card.card_des);
    showQuality(panel, heroId, card);
}

Widget& openEnemyTip(TipMode mode, Point point, std::string_view name, int level, std::string_view description) {
    Widget& panel = openTip("HeroInfoTip", mode).placeAt(point);
    panel.textAt("Label_5")->setString(name);
    panel.textAt("Label_5_0")->setString(formatText("lv.%d", level));
    panel.textAt("desc")->setString(description);
    return panel;
}

std::string effectLine(const SkillEffect& effect, int level) {
    return effect.pre_desc + createSkillTip(effect.skill_type, effect.valueAt(level), effect.perAt(level));
}

void showFashionBonuses(Widget& panel, const FashionRow& fashion) {
    for (int line = 1; line <= 2; ++line) {
        const auto bonus = atPosition(fashion.percentages, line);
        if (!bonus || (line == 2 && bonus->value == 0)) return;
        panel.textAt(formatText("pro_desc_%d", line))->setString(ProTxtDesc(bonus->type));
        panel.textAt(formatText("pro_percent_%d", line))->setString(formatText("+%s%%", bonus->value));
    }
}

Vec2 middleOf(const Widget& widget) { return widget.worldBox().center(); }

}  // namespace

void showHero(int heroId, TipMode mode, Point point) {
    Widget& panel = openTip("HeroInfoTip", mode).placeAt(point);
    showBareIcon(panel, "Image_4", ITEM_HERO, heroId)->setCardIconColorByQuality();
    panel.at("Label_5_0")->setVisible(false);
    const auto card = card_xml_data(heroId);
    if (!card) return;
    panel.textAt("Label_5")->setString(qxdata::Heros().getHero(heroId)->getName());
    panel.textAt("desc")->setString(card->card_des);
    showQuality(panel, heroId, *card);
}

void showItem(int type, int id, TipMode mode, Point point, std::optional<std::string> description) {
    Widget& panel = openTip("ItemInfoTip", mode).placeAt(point);
    const bool isLeadSoul = type == ITEM_LEAD_SOUL || (type == ITEM_HERO_SOUL && id == 1);
    if (isLeadSoul) id = qxdata::Heros().getMainID();
    showBareIcon(panel, "Image_4", type, id);
    showPrice(panel, GameItem::getPropSell(type, id));
    panel.textAt("Label_5")->setString(GameItem::getName(type, id));
    if (const auto item = GameItem::getData(type, id); item && (isLeadSoul || type == ITEM_HERO_SOUL)) {
        fillSoulLines(panel, id, getPropNumber(type, id));
    } else if (item) {
        panel.textAt("Label_5_0_0")->setKey("card_info_tips", getPropNumber(type, id));
        panel.textAt("desc")->setString(item->desc);
    }
    if (description) panel.textAt("desc")->setString(*description);
}

void showFakeItem(const FakeItem& item, Point point) {
    Widget& panel = openTip("ItemInfoTip", TipMode::Press).placeAt(point);
    addFitted<HeadIcon>(panel.at("Image_4"), true)->setFakeItem(item);
    showPrice(panel, {});
    panel.at("Label_5_0_0")->setVisible(false);
    panel.textAt("Label_5")->setString(item.name);
    panel.textAt("desc")->setString(item.description);
}

void showHomeItem(int type, int id, TipMode mode, Point point, const FurnitureAttributes& attributes) {
    Widget& panel = openTip("HomeItemInfoTip", mode).placeAt(point);
    showBareIcon(panel, "head", type, id);
    const auto item = home_item_xml_data(id);
    if (!item) return;
    panel.textAt("name")->setString(item->name);
    panel.textAt("position")->setString("Vị trí đồ dùng:" + item->position);
    panel.textAt("desc")->setString(item->desc);
    std::string lines;
    for (const auto& [name, value] : attributes) {
        const std::string amount = lines.empty() ? numberText(value) : numberText(value / 100) + "%";
        lines += (lines.empty() ? "" : "\n") + name + colored("#3af558", "+" + amount);
    }
    showOrHide(panel.textAt("attributes"), lines);
    if (!lines.empty()) panel.textAt("desc")->setTextAreaSize({190, 92});
}

void showMonster(const PreviewEnemy& enemy, TipMode mode, Point point) {
    const auto record = enemyRecordOf(enemy);
    Widget& panel = openEnemyTip(mode, point, record ? record->name : "", enemy.level, record ? record->desc : "");
    setMonsterIcon(panel.imageAt("Image_4"), enemy);
    panel.at("Image_4")->setScale(1);
}

void showHorse(Point point) {
    Widget& panel = openEnemyTip(TipMode::Press, point, "Cọc", 1, "Đang cưỡi ngựa, gặp phải sẽ xuống ngựa");
    setStakePicture(panel.imageAt("Image_4"));
}

void showSkill(const SkillTipData& skill, TipMode mode, Point point) {
    const auto row = skill_xml_data(skill.id);
    if (!row) return;
    Widget& panel = openTip("SkillInfoTip", mode).placeAt(point);
    const int baseLevel = std::max(skill.level, 1);
    const int level = baseLevel + skill.extralevel.value_or(0);
    const std::string extraLevel = skill.extralevel ? formatText("+%d", *skill.extralevel) : "";
    panel.textAt("Label_5")->setString(row->skill_name);
    showOrHide(panel.textAt("Label_5_0_0"), skill.isWushen ? "" : formatText("Lv.%d%s", baseLevel, extraLevel));
    panel.textAt("desc")->setString(row->desc);
    showOrHide(panel.textAt("extra"), skill.isWushen ? "" : effectLine(row->effect, level));
    if (row->second_effect) showOrHide(panel.textAt("extra_0"), effectLine(*row->second_effect, level));
    showOrHide(panel.textAt("extra2"), row->extra_desc);
}

void showCustomSkill(TipMode mode, Point point, const CustomSkillTip& tip) {
    Widget& panel = openTip("SkillInfoTip", mode).placeAt(point);
    panel.textAt("Label_5")->setString(tip.title);
    panel.textAt("desc")->setString(tip.description);
    showOrHide(panel.textAt("extra"), tip.extra.value_or(""));
    panel.textAt("extra")->setTextColor(tip.extraColor);
}

namespace {

constexpr double TEXT_PADDING = 18;

constexpr double greatestHeight = BG_HEIGHT - 3 * TEXT_PADDING;
constexpr double TIP_MARGIN = 6;        // in pixels, from a text tip to the window's edge
constexpr double NARROWEST_AREA = 320;  // in points, the narrowest that a text tip's words are wrapped to
// in points, the narrowest that they are wrapped to where no wider wrap hangs the tip from its opener, as in a column
// of buttons beside a grid
constexpr double NARROW_COLUMN = 220;

// Fits a text tip's panel round its words.
void fitPanel(TipLayer& tip) {
    const Size words = tip.textAt("center.Label_5")->getContentSize();
    tip.at("center.Panel_3")->setContentSize(words.width + 2 * TEXT_PADDING, words.height + 2 * TEXT_PADDING);
}

TipLayer& openTextTip(std::string_view text, TipMode mode) {
    TipLayer& tip = openTip("TextInfoTip", mode);
    Text* words = tip.textAt("center.Label_5");
    words->setString(text);
    const double width = words->getContentSize().width;
    if (words->getContentSize().height > greatestHeight) words->setTextAreaSize({width, greatestHeight});
    fitPanel(tip);
    return tip;
}

// What a player reads of a button: its picture, and its caption when it hangs below; as it stands at rest, not swollen
// by the press that opened a tip.
Rect shownBoxOf(const Widget& widget) {
    Rect box = widget.worldBox();
    const auto* button = dynamic_cast<const Button*>(&widget);
    if (button && button->hasCaptionBelow()) box = box.united(button->toWorld().apply(button->captionBox()));
    const double rest = widget.restingScale().x;
    if (rest <= 0 || widget.getScaleX() == rest || !widget.getParent()) return box;
    const double shrink = rest / widget.getScaleX();
    const Vec2 at = widget.getParent()->convertToWorldSpace(widget.getPosition());
    return {at.x + (box.x - at.x) * shrink, at.y + (box.y - at.y) * shrink, box.width * shrink, box.height * shrink};
}

// The middle across of a tip that hangs from its opener's side: from its right edge where the opener stands in the
// right half of the window, else from its left edge, so that the tip covers its opener's corner of the screen rather
// than the middle; or from the edge on that side of `panel`, the opener's screen's. Inside the window; in its points.
double besideOpener(double width, const Rect& opener, double margin, std::optional<Rect> panel = {}) {
    const double half = width / 2;
    const double windowWidth = director::visibleSize().width;
    const bool right = opener.center().x > windowWidth / 2;
    const double edge =
        panel ? (right ? panel->right() - margin : panel->x + margin) : (right ? opener.right() : opener.x);
    const double across = right ? edge - half : edge + half;
    return std::clamp(across, margin + half, std::max(margin + half, windowWidth - margin - half));
}

// A frame of a screen, drawn in nine slices: its box, and the field within its borders.
constexpr double FRAME_BORDER = 16;  // in points, the most that a frame's border is drawn
struct Frame {
    Rect box, field;
};

// A tip opened inside its opener's screen is none of what it weighs, nor are the frames that a panel which clips what
// it holds leaves out of view, as a list's rows scrolled past its end; those it leaves in part are weighed by that
// part.
void addFrames(const Node& node, std::vector<Frame>& frames, Rect shown = director::visibleRect()) {
    if (!node.isVisible() || dynamic_cast<const TipLayer*>(&node)) return;
    for (const std::string& path : node.shownPictures()) {
        const art::Slice slice = art::describe(path).slice;
        if (!slice.any()) continue;
        // a frame's corners are sliced wider than its border is drawn, which keeps to its outer points
        const auto border = [scale = node.toWorld().largestScale()](float side) {
            return std::min<double>(side, FRAME_BORDER) * scale;
        };
        const Rect box = node.worldBox();
        if (!box.intersects(shown)) continue;
        const Rect field{box.x + border(slice.left), box.y + border(slice.bottom),
                         box.width - border(slice.left) - border(slice.right),
                         box.height - border(slice.top) - border(slice.bottom)};
        frames.push_back({box.intersection(shown), field.intersection(shown)});
    }
    if (node.isClippingEnabled()) shown = shown.intersection(node.worldBox());
    for (const Node* child : node.children()) addFrames(*child, frames, shown);
}

// Where a tip may reach across on its opener's screen: within the borders of the smallest frame of that screen that
// holds the opener and room for the tip, as a dialog's; else the window.
Rect screenPanelOf(const Node& screen, const Rect& opener, Size tip) {
    std::vector<Frame> frames;
    addFrames(screen, frames);
    Rect reach = director::visibleRect();
    for (const auto& [box, field] : frames) {
        const bool holds = box.contains(opener) && field.width >= tip.width && field.height >= tip.height;
        if (holds && field.width * field.height < reach.width * reach.height) reach = field;
    }
    return reach;
}

// What a player reads, taps or looks at on the screen of a tip's opener, but the opener and the tip: the box of each
// word, control, picture and figure, as far as the panels that clip them leave them in view; and of those that words
// are read on.
struct ReadBoxes {
    std::vector<Rect> boxes, worded;       // all, and the words, the controls and the pictures that write words
    std::vector<Rect> lines;               // of those, the words
    std::vector<Rect> icons;               // the pictures of items and heroes, as a grid's cells
    Rect shown = director::visibleRect();  // what the panels that clip what they hold leave in view

    void add(const Rect& box, bool isWorded, bool isLine = false) {
        const Rect seen = box.intersection(shown);
        if (seen.isEmpty()) return;
        boxes.push_back(seen);
        if (isWorded) worded.push_back(seen);
        if (isLine) lines.push_back(seen);
    }
    void addWords(const Rect& box) {
        if (const Rect seen = box.intersection(shown); !seen.isEmpty()) worded.push_back(seen);
    }
};

// Where a picture's art writes words, as a name's plate does, if it does.
std::optional<Rect> wordsOf(const Node& node) {
    for (const std::string& path : node.shownPictures()) {
        const art::PictureInfo info = art::describe(path);
        if (!info.hasWords) continue;
        const Rect box = node.worldBox();
        const art::Area area = info.words.value_or(art::Area{});
        return Rect{box.x + area.left * box.width, box.top() - (area.top + area.height) * box.height,
                    area.width * box.width, area.height * box.height};
    }
    return std::nullopt;
}

// The box of a picture as it stands upright, about its middle: a picture that turns without end, as a halo behind a
// chest, draws its light round within it, and its corners sweep blank.
Rect uprightBoxOf(const Node& node) {
    const Transform world = node.toWorld();
    const Vec2 middle = node.worldBox().center();
    const Size size{node.getContentSize().width * std::hypot(world.a, world.b),
                    node.getContentSize().height * std::hypot(world.c, world.d)};
    return {middle.x - size.width / 2, middle.y - size.height / 2, size.width, size.height};
}

void addReadBoxes(const Node& node, const Node& opener, ReadBoxes& read) {
    if (!node.isVisible() || &node == &opener || dynamic_cast<const TipLayer*>(&node)) return;
    if (const auto* widget = dynamic_cast<const Widget*>(&node); widget && widget->isReadPicture()) {
        if (const Rect seen = node.worldBox().intersection(read.shown); !seen.isEmpty()) read.icons.push_back(seen);
    }
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty()) {
        read.add(text->toWorld().apply(text->inkBox()), true, true);
    } else if (const auto* control = dynamic_cast<const Widget*>(&node); control && control->isControl()) {
        // a bare panel that takes touches, as a slot that heroes are dragged between, is read by what it shows
        if (!dynamic_cast<const Panel*>(control) || !control->shownPictures().empty())
            read.add(shownBoxOf(*control), true);
    } else if (dynamic_cast<const ImageView*>(&node)) {
        read.add(node.actsWithoutEnd() ? uprightBoxOf(node) : node.worldBox(), false);
        if (const std::optional<Rect> words = wordsOf(node)) read.addWords(*words);
    } else if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        read.add(figureShown(*figure), false);
    }
    const Rect shown = read.shown;
    if (node.isClippingEnabled()) read.shown = shown.intersection(node.worldBox());
    for (const Node* child : node.children()) addReadBoxes(*child, opener, read);
    read.shown = shown;
}

const Node& screenOf(const Node& opener) {
    const Node* screen = &opener;
    while (screen->getParent() && !dynamic_cast<const Scene*>(screen->getParent())) screen = screen->getParent();
    return *screen;
}

// How far its screen's panel that holds the opener stands shrunk to fit under the top bar: the rules that it opens
// shrink with it, so that they keep the room that its words leave them.
double fitShareOfOpener(const Node& opener) {
    const Node& screen = screenOf(opener);
    const Node* panel = &opener;
    while (panel->getParent() && panel->getParent() != &screen) panel = panel->getParent();
    return fitShareOf(*panel);
}

bool holdsDimmingCover(const Node& node) {
    if (!node.isVisible()) return false;
    if (const auto* cover = dynamic_cast<const Cover*>(&node)) return cover->dimsWhatLiesUnder();
    return std::ranges::any_of(node.children(), [](const Node* child) { return holdsDimmingCover(*child); });
}

// Where a tip across the middle may stand on its opener's screen: within the frame of a dialog that holds the opener,
// the largest frame about it on a screen whose cover dims what lies under it; else anywhere in the window.
Rect acrossRoomOf(const Node& screen, const Rect& opener) {
    Rect room = director::visibleRect();
    if (!holdsDimmingCover(screen)) return room;
    std::vector<Frame> frames;
    addFrames(screen, frames);
    std::optional<Rect> dialog;
    for (const Frame& frame : frames) {
        if (frame.box.contains(opener) &&
            (!dialog || frame.box.width * frame.box.height > dialog->width * dialog->height))
            dialog = frame.box;
    }
    return dialog ? *dialog : room;
}

// The words and controls of the screens drawn after a screen, over it.
std::vector<Rect> wordedOver(const Node& screen, const Node& opener) {
    ReadBoxes read;
    if (!screen.getParent()) return {};
    const auto& screens = screen.getParent()->children();
    for (auto later = std::ranges::find(screens, &screen); later != screens.end(); ++later) {
        if (*later != &screen) addReadBoxes(**later, opener, read);
    }
    return read.worded;
}

// Whether the tip covers some of a box that it could cover whole, and not the whole of it: a sliver of it shows at the
// tip's edge. What is larger than the tip is the ground that it stands on.
bool leavesSliver(const Rect& tip, const Rect& box) {
    if (box.width > tip.width || box.height > tip.height) return false;
    const Rect common = tip.intersection(box);
    return common.width > 1 && common.height > 1 && !tip.inset(-0.5).contains(box);
}

int sliversLeft(const Rect& tip, std::span<const Rect> boxes) {
    return static_cast<int>(std::ranges::count_if(boxes, [&](const Rect& box) { return leavesSliver(tip, box); }));
}

// The tip with its edge away from the opener moved out past what that edge cuts of what it spans, as a column's next
// button over a rule's button, so that it covers that whole; by a third of its height at most, within the window.
Rect grownOverSlivers(const Rect& tip, std::span<const Rect> boxes, bool above, double margin) {
    constexpr double pad = 6;
    const double windowHeight = director::visibleSize().height;
    const double lowest = std::max(margin, tip.y - tip.height / 3);
    const double highest = std::min(windowHeight - margin, tip.top() + tip.height / 3);
    Rect grown = tip;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Rect& box : boxes) {
            const bool spanned = box.x >= grown.x && box.right() <= grown.right();
            if (!spanned || !leavesSliver(grown, box)) continue;
            if (above && box.top() > grown.top() && box.top() + pad <= highest) {
                grown.height = box.top() + pad - grown.y;
                grew = true;
            } else if (!above && box.y < grown.y && box.y - pad >= lowest) {
                grown = {grown.x, box.y - pad, grown.width, grown.top() - (box.y - pad)};
                grew = true;
            }
        }
    }
    return grown;
}

// Wraps a text tip's words within the half of the window that its opener stands in, out to the opener's middle,
// where they fit there in a few lines: a tip from a button in a corner covers that corner's panel, not the middle.
// An opener near the middle leaves no column of its own, and its tip keeps its whole width.
void wrapOnOpenersSide(TipLayer& tip, const Rect& opener, Size layoutArea) {
    Text* words = tip.textAt("center.Label_5");
    const double half = director::visibleSize().width / 2, scale = words->toWorld().largestScale();
    // Its middle stays as a press scales it.
    const double room = std::abs(opener.center().x - half) / scale - 2 * TEXT_PADDING;
    const double width = room >= NARROWEST_AREA ? room : layoutArea.width;
    words->setTextAreaSize(width < layoutArea.width ? Size(width, 0) : layoutArea);
    if (words->getContentSize().height > greatestHeight) words->setTextAreaSize(layoutArea);
    fitPanel(tip);
}

// Where a text tip hung from its opener stands in the window: under it, or over it where there is no room, `gap`
// pixels from it, from the opener's side, or on from there out to the edge of its screen's panel, or kept within that
// panel, where that leaves fewer slivers of what it covers showing past its edge.
Rect tipBox(Size size, const Rect& opener, const Rect& panel, std::span<const Rect> boxes, double gap) {
    constexpr double margin = TIP_MARGIN;
    const bool under = opener.y - gap - size.height >= margin;
    const double bottom = under ? opener.y - gap - size.height : opener.top() + gap;
    const double middle = besideOpener(size.width, opener, margin);
    const Rect hung{middle - size.width / 2, bottom, size.width, size.height};
    const double toEdge = besideOpener(size.width, opener, margin, panel);
    const Rect widened = hung.united({toEdge - size.width / 2, bottom, size.width, size.height});
    Rect best = grownOverSlivers(hung, boxes, !under, margin);
    const auto weigh = [&](const Rect& other) {
        const Rect grown = grownOverSlivers(other, boxes, !under, margin);
        if (sliversLeft(grown, boxes) < sliversLeft(best, boxes)) best = grown;
    };
    weigh(widened);
    // Hung from the opener's edge, it may reach out past the panel's side, over what stands beside the panel.
    const double inside =
        std::clamp(middle, panel.x + margin + size.width / 2,
                   std::max(panel.x + margin + size.width / 2, panel.right() - margin - size.width / 2));
    const Rect kept{inside - size.width / 2, bottom, size.width, size.height};
    if (kept.x < opener.right() && opener.x < kept.right()) weigh(kept);
    return best;
}

// The widths at which a tip hung from its opener puts its far edge, away from the opener's side, just past a box that
// it cuts there or that stands beyond it: over the whole of it, or clear of it. Within the screen's panel, the least
// change first; in window pixels.
std::vector<double> farEdgeWidths(const Rect& tip, const Rect& opener, const Rect& panel, std::span<const Rect> boxes) {
    constexpr double pad = 6;
    const bool fromRight = opener.center().x > director::visibleSize().width / 2;
    const double edge = fromRight ? tip.x : tip.right(), near = fromRight ? tip.right() : tip.x;
    std::vector<double> widths;
    for (const Rect& box : boxes) {
        const bool cut = box.x < edge && box.right() > edge && leavesSliver(tip, box);
        const bool beyond = fromRight ? box.right() <= edge : box.x >= edge;
        if (!cut && !beyond) continue;
        for (const double far : {box.x - pad, box.right() + pad}) {
            if (far >= panel.x && far <= panel.right()) widths.push_back(std::abs(near - far));
        }
    }
    const double width = tip.width;
    std::ranges::stable_sort(widths, {}, [width](double other) { return std::abs(other - width); });
    return widths;
}

// Wraps the tip's words to a width in its points and fits its panel round them; false where they would stand narrower
// than a tip's narrowest or taller than its tallest.
bool wrapTo(TipLayer& tip, double area, double narrowest = NARROWEST_AREA) {
    if (area < narrowest) return false;
    Text* words = tip.textAt("center.Label_5");
    words->setTextAreaSize({area, 0});
    if (words->getContentSize().height > greatestHeight) return false;
    fitPanel(tip);
    return true;
}

// Whether the tip lies across some of a line of words, leaving the rest in view, however long the line.
bool cutsLine(const Rect& tip, const Rect& line) {
    const Rect common = tip.intersection(line);
    return common.width > 1 && common.height > 1 && !tip.inset(-0.5).contains(line);
}

// A frame drawn on a tip's opener's screen, as a card's: its box, and the boxes of what a player reads in it.
struct Card {
    Rect box;
    std::vector<Rect> read, worded, icons;  // all, the words and controls, and the pictures of items and heroes
    bool inRow = false;                     // one of a row or a column of three or more cards of its size, as tasks
};

// Whether two other cards of the same size stand level with it, or in line with it.
bool hasLikeCards(const Rect& box, std::span<const Frame> frames) {
    constexpr double hair = 1;  // in pixels
    const auto like = [&](const Frame& other, bool level) {
        const Rect& each = other.box;
        const bool sized = std::abs(each.width - box.width) < hair && std::abs(each.height - box.height) < hair;
        return each != box && sized && std::abs(level ? each.y - box.y : each.x - box.x) < hair;
    };
    return std::ranges::count_if(frames, [&](const Frame& other) { return like(other, true); }) >= 2 ||
           std::ranges::count_if(frames, [&](const Frame& other) { return like(other, false); }) >= 2;
}

// Whether an icon stands in a row of its own within a frame, a frame inside that one larger than the icon's own, as an
// item of a task's row in a list's panel.
bool inRowOf(const Rect& icon, const Rect& outer, std::span<const Frame> frames) {
    constexpr double own = 2;  // the most that an icon's own frame is larger than it, in area
    return std::ranges::any_of(frames, [&](const Frame& row) {
        const Rect& box = row.box;
        return box != outer && outer.contains(box) && box.contains(icon) &&
               box.width * box.height > own * icon.width * icon.height;
    });
}

std::vector<Card> cardsAround(const Widget& opener, const ReadBoxes& read) {
    std::vector<Frame> frames;
    addFrames(screenOf(opener), frames);
    std::vector<Card> cards;
    for (const Frame& frame : frames) {
        Card card{frame.box, {}, {}, {}};
        const auto within = [&](const Rect& box) { return frame.box.contains(box); };
        std::ranges::copy_if(read.boxes, std::back_inserter(card.read), within);
        std::ranges::copy_if(read.worded, std::back_inserter(card.worded), within);
        card.inRow = hasLikeCards(frame.box, frames);
        std::ranges::copy_if(read.icons, std::back_inserter(card.icons),
                             [&](const Rect& icon) { return within(icon) && !inRowOf(icon, frame.box, frames); });
        cards.push_back(std::move(card));
    }
    return cards;
}

// Whether the tip hides all the words and controls of a card, but for a hair of them, leaving only a strip of its
// frame in view past its edges, as a grid's cell a little taller than the tip, which reads as an empty cell cut off.
// A control that fills most of the card, as its face that takes taps, is the card itself. `scale` is the tip's,
// window pixels to its points.
bool empties(const Rect& tip, const Card& card, double scale) {
    constexpr double strip = 40, hair = 3;  // in points
    constexpr double face = 0.75;           // of the card's area
    const Rect& box = card.box;
    const double widest = std::max({tip.x - box.x, box.right() - tip.right(), tip.y - box.y, box.top() - tip.top()});
    if (!cutsLine(tip, box) || widest >= strip * scale) return false;
    bool holds = false;
    for (const Rect& box : card.worded) {
        if (box.width * box.height >= face * card.box.width * card.box.height) continue;
        if (!tip.inset(-hair * scale).contains(box)) return false;
        holds = true;
    }
    return holds;
}

bool hidesSomeShowsSome(const Rect& tip, const Card& card) {
    const bool hides = std::ranges::any_of(card.read, [&](const Rect& box) { return tip.contains(box); });
    const bool shows = std::ranges::any_of(card.read, [&](const Rect& box) { return !tip.intersects(box); });
    return hides && shows;
}

// Whether the tip lies over most of a card's width, as wide as the card, and ends inside it, hiding some of the items
// that it shows and leaving the rest in view, where the card is less than twice as tall as the tip: a list's row whose
// heading and first rows of items the tip hides, its last row showing under it, reads as cut in two. A taller card is
// the ground that the tip stands on.
bool cutsAcross(const Rect& tip, const Card& card) {
    constexpr double most = 0.9;
    const Rect& box = card.box;
    const Rect common = tip.intersection(box);
    if (common.width < most * std::max(box.width, tip.width) || box.height >= 2 * tip.height) return false;
    const bool hidesIcon = std::ranges::any_of(card.icons, [&](const Rect& icon) { return tip.contains(icon); });
    const bool showsIcon = std::ranges::any_of(card.icons, [&](const Rect& icon) { return !tip.intersects(icon); });
    return (tip.y > box.y || tip.top() < box.top()) && hidesIcon && showsIcon;
}

// Whether a box stands in view beside the tip, the tip over no more than a hair of it, as a button whose top edge the
// tip's foot lies on.
bool inViewBeside(const Rect& tip, const Rect& held) {
    const Rect common = tip.intersection(held);
    return common.width <= 1 || common.height <= 1;
}

// Whether the tip lies across a card of a row or a column of three or more of its size, as a board's tasks, hiding some
// of the words and controls that the card holds and leaving the rest in view, where the card is less than twice as tall
// as the tip or the tip hides its heading (words in its upper third): the card's name hidden over its button, or its
// button under its name, it reads as cut in two. Over a taller card's pictures and lower lines, as a hero's figure and
// his bar, the tip stands on it as on its ground.
bool cutsCardOfARow(const Rect& tip, const Card& card) {
    const Rect& box = card.box;
    if (!card.inRow || card.worded.empty() || !cutsLine(tip, box)) return false;
    const auto inView = [&](const Rect& held) { return inViewBeside(tip, held); };
    const auto heading = [&](const Rect& held) {
        return held.top() > box.top() - box.height / 3 && tip.contains(held);
    };
    return (box.height < 2 * tip.height || std::ranges::any_of(card.worded, heading)) &&
           std::ranges::any_of(card.worded, [&](const Rect& held) { return tip.contains(held); }) &&
           std::ranges::any_of(card.worded, inView);
}

// Whether the tip lies across most of the width of a card less than twice as tall as it, however much wider it stands,
// and ends inside it, hiding some of the words and controls that it holds and leaving the rest in view: a showcase
// whose title and figure the tip hides over its buttons, beside a ranking whose rows it hides over the player's own,
// reads as cut in two.
bool cutsSpanned(const Rect& tip, const Card& card) {
    constexpr double most = 0.9;
    const Rect& box = card.box;
    const double across = tip.intersection(box).width;
    if (across < most * box.width || across >= most * tip.width) return false;
    if (box.height >= 2 * tip.height || !cutsLine(tip, box)) return false;
    const bool hides = std::ranges::any_of(card.worded, [&](const Rect& held) { return tip.contains(held); });
    const bool shows = std::ranges::any_of(card.worded, [&](const Rect& held) { return inViewBeside(tip, held); });
    return hides && shows;
}

// Whether the tip lies across a card, as wide as the tip or not, hiding some of it and leaving the rest in view.
bool cutsInTwo(const Rect& tip, const Card& card) { return cutsAcross(tip, card) || cutsCardOfARow(tip, card); }

// The cards that the tip lies across, hiding some of what a card shows and leaving the rest in view, as a row of cards
// whose pictures it covers and whose prices and buttons show under it, of those that it could cover whole, or across
// its width, or across a card of a row whose words it hides in part; and those that it empties.
int cardsCut(const Rect& tip, std::span<const Card> cards, double scale) {
    return static_cast<int>(std::ranges::count_if(cards, [&](const Card& card) {
        if (empties(tip, card, scale)) return true;
        return leavesSliver(tip, card.box) ? hidesSomeShowsSome(tip, card) : cutsInTwo(tip, card);
    }));
}

// The tip grown over the cards that it empties, so that it covers them whole.
Rect grownOverEmptied(const Rect& tip, std::span<const Card> cards, double scale) {
    Rect grown = tip;
    for (const Card& card : cards) {
        if (empties(tip, card, scale)) grown = grown.united(card.box);
    }
    return grown;
}

// The tip grown over the cards that it lies across, so that it covers them whole.
Rect grownOverCutAcross(const Rect& tip, std::span<const Card> cards) {
    Rect grown = tip;
    for (const Card& card : cards) {
        if (cutsInTwo(tip, card)) grown = grown.united(card.box);
    }
    return grown;
}

// What a text tip weighs where it hangs from its opener.
struct Hanging {
    Rect opener;
    double scale;  // the tip's, window pixels to its points
    std::vector<Rect> boxes, worded, lines, icons;
    std::vector<Card> cards;
    std::vector<Rect> frames;
    std::vector<Rect> over;  // the words and controls of the screens drawn over the opener's, as the top bar's purses
    Rect across;             // where a tip across the middle may stand
    Rect dialog;             // the largest frame that holds the opener, as its dialog's; else the window
};

// Whether the tip, across one edge of a frame, laps a band of it under a strip deep and leaves the rest of it in view,
// as the foot of a panel beside its opener that reaches a little lower than the opener, which reads as a tip set down
// short of its place; or covers all of it but a strip on the far side, as an empty panel beside a wide tip, which reads
// as a sliver of a panel, where the frame shows nothing else (`bare`). A tip comes out of the frame that holds its
// opener. `scale` is the tip's, window pixels to its points.
bool leavesBand(const Rect& tip, const Rect& frame, double scale, bool bare) {
    constexpr double strip = 40, hair = 2;  // in points
    const Rect common = tip.intersection(frame);
    if (common.width <= hair * scale || common.height <= hair * scale) return false;
    const auto band = [&](double lap, double side) {
        const double left = side - lap;
        return (lap < strip * scale && left > strip * scale) || (bare && left > hair * scale && left < strip * scale);
    };
    const bool upOrDown = (tip.y < frame.y) != (tip.top() > frame.top());
    const bool sideways = (tip.x < frame.x) != (tip.right() > frame.right());
    return (upOrDown && band(common.height, frame.height)) || (sideways && band(common.width, frame.width));
}

// Whether the tip hides all the words and controls that a card holds, leaving it bare.
bool bares(const Rect& tip, const Card& card, double scale) {
    constexpr double hair = 3;  // in points
    return std::ranges::all_of(card.worded, [&](const Rect& box) { return tip.inset(-hair * scale).contains(box); });
}

// The tip grown across the strips of frames that it leaves in view bare on their far sides, as over the rest of a
// panel beside it whose words it hides, so that it covers their edges whole.
Rect grownOverStrips(const Rect& tip, std::span<const Card> cards, double scale) {
    const double strip = 40 * scale;  // 40 points
    Rect grown = tip;
    for (const Card& card : cards) {
        const Rect& frame = card.box;
        if (!bares(tip, card, scale) || !leavesBand(tip, frame, scale, true)) continue;
        if (tip.x < frame.x && frame.right() - tip.right() < strip) grown = grown.united({frame.right(), tip.y, 0, 1});
        if (tip.right() > frame.right() && tip.x - frame.x < strip) grown = grown.united({frame.x, tip.y, 0, 1});
        if (tip.y < frame.y && frame.top() - tip.top() < strip) grown = grown.united({tip.x, frame.top(), 1, 0});
        if (tip.top() > frame.top() && tip.y - frame.y < strip) grown = grown.united({tip.x, frame.y, 1, 0});
    }
    return grown;
}

int spannedCut(const Rect& tip, std::span<const Card> cards) {
    return static_cast<int>(std::ranges::count_if(cards, [&](const Card& card) { return cutsSpanned(tip, card); }));
}

// What a tip hides or leaves cut: slivers of the words and controls that a player reads showing past its edges, lines
// of words that it lies across, however long, and cards that it lies across; then slivers of all that a player looks
// at, pictures too; then the words and controls that it hides, as the names of a row of cards taller than it, where
// their pictures tell less (what is larger than the tip, as a card whose frame writes words, is its ground); then
// slivers of frames and the cards that a wider tip cuts in two; and the frames whose edges it laps.
struct Cuts {
    int worded, slivers, hidden, frames, laps;
};
Cuts cutsOf(const Rect& tip, const Hanging& hanging) {
    const auto hidden = std::ranges::count_if(hanging.worded, [&](const Rect& box) {
        return tip.intersects(box) && box.width <= tip.width && box.height <= tip.height;
    });
    const int cards = cardsCut(tip, hanging.cards, hanging.scale);
    const auto linesCut = std::ranges::count_if(hanging.lines, [&](const Rect& line) { return cutsLine(tip, line); });
    // an icon taller than the tip is no ground of it: cut across, it reads as half an item
    const auto iconsCut = std::ranges::count_if(
        hanging.icons, [&](const Rect& icon) { return cutsLine(tip, icon) && !leavesSliver(tip, icon); });
    return {sliversLeft(tip, hanging.worded) + static_cast<int>(linesCut) + cards,
            sliversLeft(tip, hanging.boxes) + cards + static_cast<int>(iconsCut), static_cast<int>(hidden),
            sliversLeft(tip, hanging.frames) + spannedCut(tip, hanging.cards),
            static_cast<int>(std::ranges::count_if(hanging.cards, [&](const Card& card) {
                return !card.box.contains(hanging.opener) &&
                       leavesBand(tip, card.box, hanging.scale, bares(tip, card, hanging.scale));
            }))};
}

// Whether the tip lies across anything smaller than itself that a player looks at but a card's frame, as an icon
// taller than a short tip, leaving more than a hair of it in view past its edge.
bool cutsAny(const Rect& tip, const Hanging& hanging) {
    const double hair = 4 * hanging.scale;
    return std::ranges::any_of(hanging.boxes, [&](const Rect& box) {
        const bool smaller = box.width * box.height < tip.width * tip.height;
        const bool frame = std::ranges::find(hanging.frames, box) != hanging.frames.end();
        return smaller && !frame && tip.intersects(box) && !tip.inset(-hair).contains(box);
    });
}

Rect dialogOf(std::span<const Card> cards, const Rect& opener) {
    std::optional<Rect> dialog;
    for (const Card& card : cards) {
        const Rect& box = card.box;
        if (box.contains(opener) && (!dialog || box.width * box.height > dialog->width * dialog->height)) dialog = box;
    }
    return dialog.value_or(director::visibleRect());
}

// Whether the tip reaches past the frame of the dialog that holds its opener, over the screen under the dialog.
bool pastDialog(const Rect& tip, const Hanging& hanging) { return !hanging.across.inset(-hanging.scale).contains(tip); }

// A tip stands against its opener, `reach` pixels from it at most: under or over it, across from some of it, or
// beside it, level with some of it.
bool standsAgainst(const Rect& tip, const Rect& opener, double reach) {
    const bool across = tip.x < opener.right() && opener.x < tip.right();
    const bool level = tip.y < opener.top() && opener.y < tip.top();
    return (across && std::max(tip.y - opener.top(), opener.y - tip.top()) <= reach) ||
           (level && std::max(tip.x - opener.right(), opener.x - tip.right()) <= reach);
}

// A tip stands away from its opener where it is not against it within twice its own height, as across the middle of
// the window far under a button in a panel's corner: it reads as the rules of something else.
bool standsAway(const Rect& tip, const Rect& opener) { return !standsAgainst(tip, opener, 2 * tip.height); }

// Where a tip stands, and the width in its points that its words are wrapped to there; none for the wrap on its
// opener's side.
struct Place {
    std::optional<double> area;
    Rect box;
};

// The width in points that a tip's words are wrapped to, none for the wrap on its opener's side, and whether a
// paragraph of theirs ends on a word alone there.
struct Wrap {
    std::optional<double> area;
    bool lone;
};

// How a tip stands by its opener: hung from it, across the middle of the window, or anywhere else on its screen.
enum class Stand { Hung, Across, Elsewhere };

// Where a tip may stand, and how it is weighed: by the slivers of words and controls and the cards that it leaves cut,
// then by all the slivers, then by the frames' edges that it laps, however it stands, as a panel's beside the panel of
// its opener; of equals, by its opener before across the middle far from it; hung from its opener or across the middle
// before elsewhere; then where it hides no words or controls (over plain ground, or pictures), then hung from its
// opener, beside what it tells of, before across the middle, and hung by the frames that it cuts, as the feet of the
// panels beside its opener, then the nearer to it; then by the frames that it cuts, hung or elsewhere by the words and
// controls that it hides, as over one row of cards before two, elsewhere against the opener before across the middle,
// as level with it beside it before far under it, and across or elsewhere the nearer to the opener; the earliest of
// equals.
struct Candidate {
    Place place;
    Cuts cuts;
    Stand stand;
    bool past;        // past the edge of the dialog that holds its opener
    bool away;        // across the middle of the window, far from its opener
    double distance;  // hung, the gap from the opener; across, from the opener's middle, up or down; elsewhere, from
                      // the opener's middle
    bool middle = false;  // elsewhere, across the middle of the window rather than against its opener
    bool lone = false;    // a paragraph of its words ends on a word alone there

    // how it stands but for how near: of places that rank as one, a player tells none from another but by where
    // they stand and how their words fall
    auto rank() const {
        const auto [worded, slivers, hidden, frames, laps] = cuts;
        const bool hung = stand == Stand::Hung;
        const bool elsewhere = stand == Stand::Elsewhere;
        return std::tuple(past, worded, slivers, laps > 0, away, elsewhere, hidden > 0, !hung, hung ? frames : 0,
                          hung ? distance : 0.0, frames, stand == Stand::Across ? 0 : hidden);
    }
    auto weight() const { return std::tuple_cat(rank(), std::tuple(middle, distance)); }
};

// The places of a tip of a size: hung from its opener, as near as a tip hangs or farther, up to what still reads as
// hung from it, where a nearer edge would cut what it stands beside, as the foot of a title, and each grown over the
// cards that it empties; then across the middle
// of the window, where the tip's own layout sets it, at any height within its screen's panel and its dialog, clear of
// the opener, where it hides no words and no controls there or on the screens drawn over it, and cuts nothing smaller
// than itself.
void addPlaces(const Widget& opener, const Hanging& hanging, Size size, const Wrap& wrap,
               std::vector<Candidate>& candidates) {
    constexpr double nearest = 8, farthest = 32, step = 4;  // the gaps in points but the nearest
    constexpr double margin = TIP_MARGIN;
    const Rect panel = screenPanelOf(screenOf(opener), hanging.opener, size);
    const auto add = [&](const Rect& box, bool across, double gap) {
        const Cuts cuts = cutsOf(box, hanging);
        const auto hidesOver = [&] {
            return std::ranges::any_of(hanging.over, [&](const Rect& words) { return box.intersects(words); });
        };
        if (across && (cuts.hidden > 0 || cutsAny(box, hanging) || hidesOver())) return;
        const double distance = across ? std::abs(box.center().y - hanging.opener.center().y) : gap;
        candidates.push_back({{wrap.area, box},
                              cuts,
                              across ? Stand::Across : Stand::Hung,
                              pastDialog(box, hanging),
                              across && standsAway(box, hanging.opener),
                              distance,
                              false,
                              wrap.lone});
    };
    const Rect window = director::visibleRect();
    for (double gap = nearest; gap <= farthest * hanging.scale; gap += step * hanging.scale) {
        const Rect hung = tipBox(size, hanging.opener, panel, hanging.boxes, gap);
        add(hung, false, gap);
        for (const Rect& grown :
             {grownOverEmptied(hung, hanging.cards, hanging.scale), grownOverStrips(hung, hanging.cards, hanging.scale),
              grownOverCutAcross(hung, hanging.cards)}) {
            if (grown != hung && window.inset(margin).contains(grown) && !grown.intersects(hanging.opener))
                add(grown, false, gap);
        }
    }
    const double lowest = std::max(panel.y, window.y) + margin;
    const double highest = std::min(panel.top(), window.top()) - margin - size.height;
    for (double bottom = lowest; bottom <= highest; bottom += step * hanging.scale) {
        const Rect box{window.center().x - size.width / 2, bottom, size.width, size.height};
        if (!box.intersects(hanging.opener) && hanging.across.contains(box)) add(box, true, 0);
    }
}

// The places of a tip of a size elsewhere on its screen, for where no place hung from its opener or across the middle
// leaves nothing cut: against its opener on any side, or across the middle, within its screen's panel and its dialog,
// clear of the opener and of the words and controls of the screens drawn over it; each grown over what its edges
// would cut, as a tip over a column's first row covers the row whole.
void addPlacesElsewhere(const Widget& opener, const Hanging& hanging, Size size, const Wrap& wrap,
                        std::vector<Candidate>& candidates) {
    constexpr double stepAcross = 8, stepUp = 4, clearance = 6, farthest = 20;  // in points
    const double scale = hanging.scale;
    const Rect window = director::visibleRect();
    const Rect room = screenPanelOf(screenOf(opener), hanging.opener, size)
                          .intersection(window)
                          .intersection(hanging.across)
                          .inset(TIP_MARGIN);
    const Rect kept = hanging.opener.inset(-clearance * scale);
    const auto hidesOver = [&](const Rect& box) {
        return std::ranges::any_of(hanging.over, [&](const Rect& words) { return box.intersects(words); });
    };
    const auto place = [&](const Rect& box, bool middle) {
        if (box.intersects(kept) || hidesOver(box)) return;
        if (!middle && !standsAgainst(box, hanging.opener, farthest * scale)) return;
        candidates.push_back({{wrap.area, box},
                              cutsOf(box, hanging),
                              Stand::Elsewhere,
                              pastDialog(box, hanging),
                              false,
                              (box.center() - hanging.opener.center()).length(),
                              middle,
                              wrap.lone});
    };
    // Grown over the cards that it empties, it may reach as far as they do, as over rows flush with a frame's border.
    const auto add = [&](Rect box, bool middle) {
        box =
            grownOverSlivers(grownOverSlivers(box, hanging.boxes, true, TIP_MARGIN), hanging.boxes, false, TIP_MARGIN);
        if (!room.contains(box)) return;
        place(box, middle);
        const Rect grown = grownOverEmptied(box, hanging.cards, hanging.scale);
        if (grown != box && window.inset(TIP_MARGIN).contains(grown)) place(grown, middle);
    };
    for (double y = room.y; y + size.height <= room.top(); y += stepUp * scale) {
        add({window.center().x - size.width / 2, y, size.width, size.height}, true);
        for (double x = room.x; x + size.width <= room.right(); x += stepAcross * scale)
            add({x, y, size.width, size.height}, false);
    }
}

// The widths in points that a tip's words are wrapped to elsewhere on its screen: from the narrowest up to the widest
// that its panel leaves, and the narrowest that holds them in each fewer number of lines, so that a tip of two lines
// fits over a scene that one of three is too tall for and one wrapped wider too wide.
std::vector<double> areasElsewhere(TipLayer& tip, double widest) {
    constexpr double step = 40, fine = 4;
    std::vector<double> areas;
    for (double area = NARROWEST_AREA; area < widest; area += step) areas.push_back(area);
    areas.push_back(widest);
    Text* words = tip.textAt("center.Label_5");
    std::optional<double> height;
    for (double area = NARROWEST_AREA; area < widest; area += fine) {
        words->setTextAreaSize({area, 0});
        const double lines = words->getContentSize().height;
        if (height && lines < *height) areas.push_back(area);
        height = lines;
    }
    return areas;
}

Candidate bestOf(std::span<const Candidate> candidates) {
    return std::ranges::min(candidates, {}, [](const Candidate& candidate) { return candidate.weight(); });
}

bool leavesCuts(std::span<const Candidate> candidates) {
    const Candidate best = bestOf(candidates);
    return best.past || best.cuts.slivers > 0 || best.away;
}

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

// Whether a paragraph of the words, wrapped over two lines or more, ends on a line of one word.
bool endsOnALoneWord(const Text& words) {
    const std::string text = words.getString();
    const std::vector<std::string> lines = words.caption().lineTexts();
    std::size_t at = 0;
    int linesOfParagraph = 0;
    for (const std::string& each : lines) {
        const std::string_view line = trimmed(each);
        if (line.empty()) continue;
        const std::size_t found = text.find(line, at);
        if (found == std::string::npos) return false;
        at = text.find_first_not_of(' ', found + line.size());
        ++linesOfParagraph;
        const bool ends = at == std::string::npos || text[at] == '\n';
        if (ends && linesOfParagraph > 1 && line.find(' ') == std::string_view::npos) return true;
        if (ends) linesOfParagraph = 0;
        if (at == std::string::npos) break;
    }
    return false;
}

// The tip's words as they stand wrapped now, to the width given, none for its opener's side.
Wrap wrapped(TipLayer& tip, std::optional<double> area) {
    return {area, endsOnALoneWord(*tip.textAt("center.Label_5"))};
}

// The best place of the tip's words in a column narrower than a tip's narrowest, hung from its opener, as beside a grid
// that fills the rest of the screen, where it lies across nothing smaller than itself, pictures too, laps no frame and
// keeps clear of the screens drawn over its opener's; of a width at which no paragraph ends on a word alone, where one
// stands so.
std::optional<Candidate> narrowColumn(TipLayer& tip, const Widget& opener, const Hanging& hanging) {
    constexpr double step = 8;  // in points
    std::vector<Candidate> narrow;
    for (double area = NARROWEST_AREA - step; area >= NARROW_COLUMN; area -= step) {
        if (wrapTo(tip, area, NARROW_COLUMN))
            addPlaces(opener, hanging, tip.at("center.Panel_3")->getContentSize() * hanging.scale, wrapped(tip, area),
                      narrow);
    }
    const auto unclean = [&](const Candidate& each) {
        const auto [worded, slivers, hidden, frames, laps] = each.cuts;
        const Rect& box = each.place.box;
        const bool over = std::ranges::any_of(hanging.over, [&](const Rect& words) { return box.intersects(words); });
        return each.stand != Stand::Hung || each.past || worded + slivers + frames + laps > 0 || over ||
               cutsAny(box, hanging);
    };
    std::erase_if(narrow, unclean);
    if (std::ranges::any_of(narrow, [](const Candidate& each) { return !each.lone; }))
        std::erase_if(narrow, [](const Candidate& each) { return each.lone; });
    if (narrow.empty()) return std::nullopt;
    return bestOf(narrow);
}

// How much taller than its words a place holds the tip, in window pixels.
double blankIn(TipLayer& tip, const Place& place, const Hanging& hanging, Size layoutArea) {
    if (!place.area || !wrapTo(tip, *place.area, NARROW_COLUMN)) wrapOnOpenersSide(tip, hanging.opener, layoutArea);
    return place.box.height - tip.at("center.Panel_3")->getContentSize().height * hanging.scale;
}

// A tip that stands off its opener, across the middle far from it or elsewhere on its screen, or that stands much
// taller than its words, as over a column of cards that it covers whole, takes a narrower column hung from its opener
// where one stands clean, and there fits its words better.
Place orNarrowColumn(TipLayer& tip, const Widget& opener, const Hanging& hanging, Size layoutArea,
                     const Candidate& best) {
    constexpr double most = 60;  // in points, of blank over and under a tip's words
    const bool off = best.away || best.stand == Stand::Elsewhere;
    const double blank = blankIn(tip, best.place, hanging, layoutArea);
    if (!off && blank <= most * hanging.scale) return best.place;
    const std::optional<Candidate> narrow = narrowColumn(tip, opener, hanging);
    if (!narrow || (!off && blankIn(tip, narrow->place, hanging, layoutArea) >= blank)) return best.place;
    return narrow->place;
}

// A tip widened over what it would cut, as a row of cards, wider than its words by more than a column of blank on
// each side, takes its words across its width, where they still fit its height: a narrow column in the middle of a
// wide panel reads as a panel left half empty.
void fillWidened(TipLayer& tip, Size box) {
    constexpr double blank = 80;  // in points, on each side
    Text* words = tip.textAt("center.Label_5");
    const double area = box.width - 2 * TEXT_PADDING;
    if (area - words->getContentSize().width <= 2 * blank) return;
    const Size before = words->getFittingRoom();
    words->setTextAreaSize({area, 0});
    if (words->getContentSize().height > box.height - 2 * TEXT_PADDING + 0.5) words->setTextAreaSize(before);
}

// A tip that stands taller than its words by more than a line's breadth of blank, as over a row of cards that it
// covers whole, wraps its words narrower, until the blank beside them is as broad as the blank over and under them,
// as far as they still fit its height and fill two thirds of its width: a band of blank over and under its words
// reads as a panel half empty.
void fillHeightened(TipLayer& tip, Size box) {
    constexpr double blank = 40, step = 4;  // in points
    Text* words = tip.textAt("center.Label_5");
    const double room = box.height - 2 * TEXT_PADDING, across = box.width - 2 * TEXT_PADDING;
    if (room - words->getContentSize().height <= blank) return;
    const Size before = words->getFittingRoom();
    std::optional<double> fitted;
    for (double area = before.width - step; area >= std::max(2 * across / 3, NARROW_COLUMN); area -= step) {
        words->setTextAreaSize({area, 0});
        const double height = words->getContentSize().height;
        if (height > room) break;
        fitted = area;
        if (across - area >= room - height) break;
    }
    words->setTextAreaSize(fitted ? Size{*fitted, 0} : before);
}

// A tip whose words stand with more blank beside them than over and under them, as one drawn in to the cards that it
// covers, wraps them as wide as it holds them in as many lines: a band of blank down each side reads as a panel half
// empty.
void spreadOverItsLines(TipLayer& tip, Size box) {
    constexpr double step = 4;  // in points
    Text* words = tip.textAt("center.Label_5");
    const double room = box.height - 2 * TEXT_PADDING, across = box.width - 2 * TEXT_PADDING;
    const Size before = words->getFittingRoom();
    const double height = words->getContentSize().height;
    if (across - words->getContentSize().width <= room - height) return;
    for (double area = across; area > before.width; area -= step) {
        words->setTextAreaSize({area, 0});
        if (std::abs(words->getContentSize().height - height) <= 0.5) return;
    }
    words->setTextAreaSize(before);
}

// A tip whose words end a paragraph on a line of one word wraps them a little narrower or wider, the least change
// first, where that gives the word company and the words still fit its height and fill two thirds of its width, in no
// fewer lines or with no more than two lines' breadth of blank over and under them: a word alone under a paragraph
// reads as a stray.
void keepLoneWordsCompany(TipLayer& tip, Size box) {
    constexpr double step = 4, blank = 56;  // in points; two lines' breadth
    Text* words = tip.textAt("center.Label_5");
    if (!endsOnALoneWord(*words)) return;
    const double room = box.height - 2 * TEXT_PADDING, across = box.width - 2 * TEXT_PADDING;
    const Size before = words->getFittingRoom();
    const double height = words->getContentSize().height;
    const double least = std::max(2 * across / 3, NARROW_COLUMN);
    for (double change = step; before.width - change >= least || before.width + change <= across; change += step) {
        for (const double area : {before.width - change, before.width + change}) {
            if (area < least || area > across) continue;
            words->setTextAreaSize({area, 0});
            const double now = words->getContentSize().height;
            const bool filled = now >= height - 0.5 || room - now <= blank;
            if (filled && now <= room + 0.5 && !endsOnALoneWord(*words)) return;
        }
    }
    words->setTextAreaSize(before);
}

// The tip with one edge kept and the other drawn in, to the least height from `least` on that leaves nothing more of
// what it covers cut than `before`, nor laps more frames' edges, as the top of the next set of a list under the one
// that it covers whole; none where every such height would.
std::optional<Rect> drawnIn(const Rect& box, bool keepTop, double least, const Hanging& hanging, const Cuts& before) {
    constexpr double step = 4;  // in points
    for (double height = least; height < box.height - hanging.scale; height += step * hanging.scale) {
        const Rect fitted{box.x, keepTop ? box.top() - height : box.y, box.width, height};
        const Cuts after = cutsOf(fitted, hanging);
        if (after.worded <= before.worded && after.slivers <= before.slivers && after.laps <= before.laps)
            return fitted;
    }
    return std::nullopt;
}

// A tip hung over cards that it covers whole, as the last two of a row of tasks, whose edge by its opener stands past
// theirs over bare ground only, draws that edge in towards theirs, as far as it still hangs from its opener and its
// words still fit: it covers the cards as their lid, and a band of blank over their tops reads as a panel set down
// short of its place. `under`: the tip hangs under its opener.
Rect drawnToCardsCovered(const Rect& box, bool under, double words, const Hanging& hanging) {
    constexpr double hangs = 31;  // in points, a point within the farthest that a tip hangs from its opener
    std::optional<double> edge;
    for (const Card& card : hanging.cards) {
        if (!box.inset(-0.5).contains(card.box) || !card.inRow) continue;
        const double side = under ? card.box.top() : card.box.y;
        edge = !edge ? side : under ? std::max(*edge, side) : std::min(*edge, side);
    }
    if (!edge) return box;
    const Rect& opener = hanging.opener;
    edge = under ? std::max(*edge, opener.y - hangs * hanging.scale)
                 : std::min(*edge, opener.top() + hangs * hanging.scale);
    const Rect drawn =
        under ? Rect{box.x, box.y, box.width, *edge - box.y} : Rect{box.x, *edge, box.width, box.top() - *edge};
    const Rect band =
        under ? Rect{box.x, *edge, box.width, box.top() - *edge} : Rect{box.x, box.y, box.width, *edge - box.y};
    const bool bare = std::ranges::none_of(
        hanging.boxes, [&](const Rect& each) { return each.intersection(band).height > 0.5 && !each.contains(band); });
    return bare && drawn.height >= words && drawn.height < box.height ? drawn : box;
}

// A tip whose words stand shorter than it, spread across it, draws its edge away from its opener in towards them, as
// far as leaves nothing more of what it covers cut: a band of blank over and under its words reads as a panel half
// empty. Where that edge must stay, as past the foot of a column that it covers whole, a tip hung from its opener
// draws in its edge by the opener too, as far as it still stands against it; and a tip beside its opener its other
// edge, as far as it still stands level with the opener's middle.
Rect drawnInToWords(const Rect& box, double words, const Hanging& hanging) {
    // in points; a point within the farthest that a tip stands against its opener, as a pressed opener swells
    constexpr double farthest = 19;
    const double reach = farthest * hanging.scale;
    const Rect& opener = hanging.opener;
    const bool under = box.center().y < opener.center().y;
    const Cuts before = cutsOf(box, hanging);
    const Rect drawn = drawnIn(box, under, words, hanging, before).value_or(box);
    const bool across = box.x < opener.right() && opener.x < box.right();
    const bool level = box.y < opener.center().y && opener.center().y < box.top();
    if (!across && level) {
        // beside its opener, it keeps level with the opener's middle
        const double least = std::max(words, under ? opener.center().y - drawn.y : drawn.top() - opener.center().y);
        return drawnIn(drawn, !under, least, hanging, before).value_or(drawn);
    }
    const double gap = under ? opener.y - box.top() : box.y - opener.top();
    if (!across || gap < 0 || gap > reach) return drawn;
    const double least = std::max(words, drawn.height - (reach - gap));
    return drawnToCardsCovered(drawnIn(drawn, !under, least, hanging, before).value_or(drawn), under, words, hanging);
}

// The tip's words wrapped as they stand in a place, spread across it where they fall far short of its width.
void wrapAt(TipLayer& tip, const Place& place, const Hanging& hanging, Size layoutArea) {
    if (!place.area || !wrapTo(tip, *place.area, NARROW_COLUMN)) wrapOnOpenersSide(tip, hanging.opener, layoutArea);
    fillWidened(tip, place.box.size() * (1 / hanging.scale));
}

// The place with its box drawn in to the tip's words wrapped there.
Place drawnInToWords(TipLayer& tip, Place place, const Hanging& hanging, Size layoutArea) {
    wrapAt(tip, place, hanging, layoutArea);
    const double words = tip.textAt("center.Label_5")->getContentSize().height + 2 * TEXT_PADDING;
    place.box = drawnInToWords(place.box, words * hanging.scale, hanging);
    return place;
}

// The tip's words laid out in a place as they stand there: wrapped to it, and wrapped again to fill its box better and
// to keep a last word company.
void fitWords(TipLayer& tip, const Place& place, const Hanging& hanging, Size layoutArea) {
    wrapAt(tip, place, hanging, layoutArea);
    const Size box = place.box.size() * (1 / hanging.scale);
    fillHeightened(tip, box);
    spreadOverItsLines(tip, box);
    keepLoneWordsCompany(tip, box);
}

// Whether the tip's words, laid out in a place as they stand there, end a paragraph on a word alone.
bool endsAloneIn(TipLayer& tip, const Place& place, const Hanging& hanging, Size layoutArea) {
    fitWords(tip, drawnInToWords(tip, place, hanging, layoutArea), hanging, layoutArea);
    return endsOnALoneWord(*tip.textAt("center.Label_5"));
}

// The best of the places, or, where its words end a paragraph on a word alone there, the best of those that rank as
// one with it where none does: as wrapped wider across the middle over the same bare ground, where the wrap that fits
// the place by its opener's side holds every line full but the last.
Candidate bestInCompany(TipLayer& tip, std::span<const Candidate> candidates, const Hanging& hanging, Size layoutArea) {
    constexpr std::size_t most = 64;  // places weighed so, the nearest first
    const Candidate best = bestOf(candidates);
    std::vector<Candidate> ranked;
    std::ranges::copy_if(candidates, std::back_inserter(ranked),
                         [&](const Candidate& each) { return each.rank() == best.rank(); });
    std::ranges::stable_sort(ranked, {}, [](const Candidate& each) { return each.weight(); });
    for (const Candidate& each : ranked | std::views::take(most)) {
        if (!endsAloneIn(tip, each.place, hanging, layoutArea)) return each;
    }
    return best;
}

// The place of the fewest cuts among those of the tip wrapped on its opener's side and those of the wraps at which
// its far edge, hung from the opener, passes what it cut there whole or keeps clear of it, wider or narrower.
Place bestPlace(TipLayer& tip, const Widget& opener, const Hanging& hanging, Size layoutArea) {
    const auto sizeNow = [&] { return tip.at("center.Panel_3")->getContentSize() * hanging.scale; };
    std::vector<Candidate> candidates;
    addPlaces(opener, hanging, sizeNow(), wrapped(tip, std::nullopt), candidates);
    const Candidate first = candidates.front();
    if (first.cuts.slivers == 0 && first.cuts.hidden == 0 && first.cuts.laps == 0) return first.place;
    std::vector<Rect> edges = hanging.boxes;
    edges.insert(edges.end(), hanging.frames.begin(), hanging.frames.end());
    const Rect reach = screenPanelOf(screenOf(opener), hanging.opener, first.place.box.size());
    for (const double width : farEdgeWidths(first.place.box, hanging.opener, reach, edges)) {
        const double area = width / hanging.scale - 2 * TEXT_PADDING;
        if (wrapTo(tip, area)) addPlaces(opener, hanging, sizeNow(), wrapped(tip, area), candidates);
    }
    // Across the middle, as wide as the panel leaves it, its words may stand in a few lines over a row of pictures.
    const double widest = (reach.width - 2 * TIP_MARGIN) / hanging.scale - 2 * TEXT_PADDING;
    if (wrapTo(tip, widest)) addPlaces(opener, hanging, sizeNow(), wrapped(tip, widest), candidates);
    // A dialog narrower than the tip's own wrap holds it wrapped within its borders.
    const double withinDialog =
        (hanging.dialog.width - 2 * (FRAME_BORDER + TIP_MARGIN) * hanging.scale) / hanging.scale - 2 * TEXT_PADDING;
    if (withinDialog < widest && wrapTo(tip, withinDialog))
        addPlaces(opener, hanging, sizeNow(), wrapped(tip, withinDialog), candidates);
    if (leavesCuts(candidates)) {
        wrapOnOpenersSide(tip, hanging.opener, layoutArea);
        addPlacesElsewhere(opener, hanging, sizeNow(), wrapped(tip, std::nullopt), candidates);
        for (const double area : areasElsewhere(tip, widest)) {
            if (wrapTo(tip, area)) addPlacesElsewhere(opener, hanging, sizeNow(), wrapped(tip, area), candidates);
        }
    }
    return orNarrowColumn(tip, opener, hanging, layoutArea, bestInCompany(tip, candidates, hanging, layoutArea));
}

// The place that a tip took at each size of the window: laid out again as the window comes back to a size, it stands
// as it first stood there, whatever has moved on its opener's screen since.
using PlacesBySize = std::map<std::pair<double, double>, Place>;

// Hangs a text tip from its opener, or sets it across the middle where that hides less; its words stand in the middle
// of its panel.
void placeByOpener(TipLayer& tip, const Widget& opener, Size layoutArea, PlacesBySize& places) {
    Widget& center = *tip.at("center");
    Widget& panel = *tip.at("center.Panel_3");
    Text& words = *tip.textAt("center.Label_5");
    words.setKeepsLastWordsTogether(false);
    const Node& screen = screenOf(opener);
    ReadBoxes read;
    addReadBoxes(screen, opener, read);
    const double share = fitShareOfOpener(opener);
    panel.setScale(share);
    words.setScale(share);
    Hanging hanging{.opener = shownBoxOf(opener), .scale = center.toWorld().largestScale() * share};
    hanging.cards = cardsAround(opener, read);
    for (const Card& card : hanging.cards) hanging.frames.push_back(card.box);
    hanging.boxes = std::move(read.boxes);
    hanging.worded = std::move(read.worded);
    hanging.lines = std::move(read.lines);
    hanging.icons = std::move(read.icons);
    hanging.over = wordedOver(screen, opener);
    hanging.across = acrossRoomOf(screen, hanging.opener);
    hanging.dialog = dialogOf(hanging.cards, hanging.opener);
    const Size window = director::visibleSize();
    auto place = places.find({window.width, window.height});
    if (place == places.end()) {
        wrapOnOpenersSide(tip, hanging.opener, layoutArea);
        const Place best = bestPlace(tip, opener, hanging, layoutArea);
        place = places.emplace(std::pair{window.width, window.height}, drawnInToWords(tip, best, hanging, layoutArea))
                    .first;
    }
    fitWords(tip, place->second, hanging, layoutArea);
    // where no wrap that fits the place gives a last word company, the word before it keeps it
    words.setKeepsLastWordsTogether(endsOnALoneWord(words));
    // they stand in the middle of the panel by their longest line, not by the width they were wrapped to
    words.setTextAreaSize({words.getTextSize().width, 0});
    const Rect& box = place->second.box;
    panel.setContentSize(box.width / hanging.scale, box.height / hanging.scale);
    panel.setPosition(center.convertToNodeSpace(box.center()));
    words.setPosition(panel.getPosition());
}

}  // namespace

void showText(std::string_view text, TipMode mode) { openTextTip(text, mode); }

void showText(std::string_view text, const Widget& opener) {
    TipLayer& tip = openTextTip(text, TipMode::Click);
    const Size layoutArea = tip.textAt("center.Label_5")->getFittingRoom();
    auto places = std::make_shared<PlacesBySize>();
    placeByOpener(tip, opener, layoutArea, *places);
    auditAsHungFrom(*tip.at("center.Panel_3"), opener);
    // The opener's screen follows a new window size first.
    director::onVisibleSizeChanged(&tip, [tip = weak(&tip), opener = weak(&opener), layoutArea, places] {
        safeTimer(tip.lock(), 0, [tip, opener, layoutArea, places] {
            if (tip && opener) placeByOpener(*tip, *opener, layoutArea, *places);
        });
    });
}

void showfashionItem(int type, int id, TipMode mode) {
    TipLayer& tip = openTip("FashionItemInfoTip", mode);
    tip.popUp();
    const auto item = get_fashion_item(id);
    if (!item) return;
    Widget& panel = *tip.at("center.bg");
    showBareIcon(panel, "head", type, id);
    panel.textAt("item_name")->setString(item->name);
    panel.textAt("item_desc")->setString(item->desc);
    const FashionRow& fashion = *get_fashion_info(item->fashion);
    showFashionBonuses(panel, fashion);
    const std::string& figure = qxdata::Base().getIsMale() ? fashion.card_res_male : fashion.card_res_female;
    panel.at("figure")->addChild(createCustomArmature(figure));
}

void close() {
    if (auto* tip = state<LatestTip>().layer.lock()) tip->close();
}

void showWhileHeld(const Weak<Widget>& widget, Opener open) {
    const auto begin = [open = std::move(open)](Widget* held) {
        const TipLayer* earlier = state<LatestTip>().layer.lock();
        open(TipMode::Press, middleOf(*held));
        TipLayer* tip = state<LatestTip>().layer.lock();
        if (!tip || tip == earlier) return;
        // A widget that is removed under the finger never hears of the release.
        safeTimer(tip, 0.1, [tip, holder = weak(held)] {
            if (!holder) tip->close();
        });
    };
    widget->setCallbackTotal(
        begin, {}, [] { close(); }, [] { close(); });
}

void showOnTap(const Weak<Widget>& widget, Opener open) {
    widget->setCallback([open = std::move(open)](Widget* tapped) { open(TipMode::Click, middleOf(*tapped)); },
                        feedback::none);
}

void showOnHold(const Weak<Widget>& widget, Opener open) {
    isTVTypeApp() ? showOnTap(widget, std::move(open)) : showWhileHeld(widget, std::move(open));
}

}  // namespace CardInfoTip
