#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number.h"
#include "base/text.h"
#include "engine/audit.h"
#include "engine/audit/fingers.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/scheduler.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/scroll_view.h"
#include "features/guide/guide_frame.h"
#include "features/guide/guide_manager.h"
#include "features/guide/tip_place.h"
#include "player/base.h"
#include "player/pay_state.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "routes/pay.h"
#include "ui/balanced_lines.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/layers.h"
#include "ui/small_effects.h"
#include "ui/stand_clear.h"
#include "widgets/gain_hero.h"

// The twelve kinds of step. Each ends by calling `nextStep`, or `exit` when what it points at is missing.
namespace {

constexpr int TIP_ORDER = 10, POINTER_STEP_ORDER = 10;
constexpr int TOUCH_TIP_TYPE = 2, DIALOG_TOUCH_TYPE = 3;  // the steps that end on a tap anywhere
constexpr const char* CONTINUE_MARK_LAYOUT = "ui_main/Guide/ContinueMark";
constexpr int TOUCH_TIP_COVER = 191, POINTER_COVER = 0, CLEAR = 0;
constexpr double UNLOCK_SECONDS = 1, CROSS_FIGHT_SECONDS = 0.1, CROSS_FIGHT_SCROLL_SECONDS = 0.01;
constexpr double DEFAULT_PERCENT = 80;
constexpr int JUMP_DIM = 127;
const Color JUMP_TITLE_COLOR(81, 47, 30);
constexpr std::array JUMP_BANNER_SCALES{1.0, 0.9, 0.8,
                                        0.7};  // that the banner tries, to stand clear of what lies under it
constexpr int TIP_FONT_SIZE = 24;
constexpr double BANNER_SETTLE_SECONDS = 2;                        // that the map under the jump's banner takes to open
constexpr std::string_view BUBBLE_LAYOUTS = "ui_main/BubbleTip/";  // of the stages' speech bubbles
constexpr int REDEMPTION_ROAD_STATUS = 12, REDEMPTION_ROAD_STEP = 5;
constexpr double POINTER_SWING = 20;  // design points
constexpr double SWEEP_SLACK = 1;     // design points that a widget may move beyond its room before the tip moves too
constexpr double REST_SECONDS = 0.3;  // that a widget that moved stands still before its marks point at it there
constexpr double LONGEST_WAY_IN = 1;  // that the marks wait for a widget on its way in to come to rest
// That a step waits for the widget that it points at to be made, as on a screen that the jump before it opens and
// that a busy device builds slowly, looking for it this often, before the lesson gives up.
constexpr double LONGEST_WAIT_FOR_WIDGET = 5, WIDGET_LOOK_SECONDS = 0.1;

Vec2 pointOf(const MapPoint& point) { return {point.x, point.y}; }

// What floats on the campaign's map of itself, as the current stage's icon bobbing with its name and plate: in world
// points, the box of all that it carries as it stands now, and how far it floats from there each way.
struct Floating {
    Rect carried;
    Vec2 least, most;
};

Rect carriedBy(const Node& node) {
    Rect box = node.worldBox();
    for (const Node* child : node.children()) {
        if (child->isVisible()) box = box.united(carriedBy(*child));
    }
    return box;
}

void addFloating(const Node& node, std::vector<Floating>& floating) {
    if (!node.isVisible()) return;
    if (node.movesBetween()) {
        const Rect box = node.worldBox(), room = audit::floatRoomOf(node);
        floating.push_back({carriedBy(node), room.origin() - box.origin(),
                            Vec2(room.right(), room.top()) - Vec2(box.right(), box.top())});
        return;
    }
    for (const Node* child : node.children()) addFloating(*child, floating);
}

// A box of what floats, grown by the room that it floats through: the banner judges its place by what stays there, and
// does not hop from one side of a bobbing icon to the other as it rises and falls.
Rect floatRoom(const Rect& box, std::span<const Floating> floating) {
    for (const Floating& each : floating) {
        if (each.carried.inset(-1).contains(box))
            return {box.origin() + each.least,
                    Size(box.width - each.least.x + each.most.x, box.height - each.least.y + each.most.y)};
    }
    return box;
}

// What the jump's banner keeps clear of over the campaign's map: what the map shows, each where it floats, but for the
// stages' speech bubbles, which give way to the banner wherever it stands, moving or hiding, so that the two never
// chase each other.
std::vector<Rect> keptFromBanner(const Node& map, const Node& frame) {
    std::vector<Rect> bubbles;
    std::vector<const Node*> queue{&map};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto* widget = dynamic_cast<const Widget*>(queue[i]);
        if (widget && widget->layoutFile().starts_with(BUBBLE_LAYOUTS) && widget->isShown()) {
            bubbles.push_back(widget->worldBox());
            continue;
        }
        queue.insert(queue.end(), queue[i]->children().begin(), queue[i]->children().end());
    }
    std::vector<Rect> kept = readableUnder(*director::runningScene(), frame);
    std::erase_if(kept, [&](const Rect& box) {
        return std::ranges::any_of(bubbles, [&](const Rect& bubble) { return bubble.inset(-1).contains(box); });
    });
    std::vector<Floating> floating;
    addFloating(map, floating);
    for (Rect& box : kept) box = floatRoom(box, floating);
    return kept;
}

// The jump's banner at its record's place, or, where that hides a stage of the campaign's map under the frame (its
// ring, stars or name), at the nearest place clear of what the map shows, at its size or a little smaller; where none
// is, at its record's place at its size, over the map dimmed. Over the city it stands where its record puts it, or,
// where that would cut an icon or words of the city, at the nearest place that covers each whole or none of it.
void standBannerClear(Widget& banner, Vec2 home, const Node& frame) {
    banner.setPosition(home);
    banner.setScale(1);
    const Node* map = director::runningScene()->getChildByTag(GAME_LEVEL_LAYER_TAG);
    const bool overMap = map && map->isShown();
    auditAsKeptClear(banner, frame, overMap ? KeptClearOf::All : KeptClearOf::Halves);
    if (!overMap) {
        // What swells, as the red bag and its caption, is kept whole at its fullest, not at this frame's size.
        const audit::PulsesAtHeight atFullest(*director::runningScene(), &frame);
        if (!standCuttingNone(banner, readableUnder(*director::runningScene(), frame))) banner.setPosition(home);
        return;
    }
    const std::vector<Rect> kept = keptFromBanner(*map, frame);
    for (const double scale : JUMP_BANNER_SCALES) {
        banner.setPosition(home);
        banner.setScale(scale);
        if (standClearOf(banner, kept, scale)) return;
    }
    banner.setPosition(home);
    banner.setScale(1);
}

// Placed once the screens under it have been laid out, again whenever the window changes its size, and on each frame
// while the map opening under it settles (its clouds parting, its strip scrolling to the current stage).
void keepBannerClear(Widget& banner, Vec2 home, const Node& frame) {
    const double shownAt = director::elapsed();
    director::onFrameEnd(&banner, [&banner, home, &frame, shownAt, placedFor = std::make_shared<Size>()] {
        const bool settling = director::elapsed() - shownAt <= BANNER_SETTLE_SECONDS;
        if (std::exchange(*placedFor, director::visibleSize()) != director::visibleSize() || settling)
            standBannerClear(banner, home, frame);
    });
}

// The room that a widget moves in of itself, as a current stage's icon floats up and down, as seen frame by frame
// since the marks were placed.
struct Sweep {
    Rect seen, placedFor;  // placedFor: the room that the tip was last placed for
    Rect last;             // where the widget stood on the frame before
    double stillSince = 0;

    // True when the widget stands elsewhere than on the frame before, as on its way into its place.
    bool moves(const Rect& box) const {
        return !last.inset(-SWEEP_SLACK).contains(box) || !box.inset(-SWEEP_SLACK).contains(last);
    }

    // True when the widget now stands beyond the room that the tip was placed for.
    bool grows(const Rect& box) {
        seen = seen.united(box);
        return !placedFor.inset(-SWEEP_SLACK).contains(seen);
    }

    // True when the widget, having moved, has stood where it is for a while, as a button that slid in with its drawer:
    // the room that it swept on its way in is forgotten, and it is pointed at where it stands. A widget that floats to
    // and fro never stands so long.
    bool cameToRest(const Rect& box, double now) {
        if (moves(box)) {
            last = box;
            stillSince = now;
            return false;
        }
        if (now - stillSince < REST_SECONDS || box.inset(-SWEEP_SLACK).contains(seen)) return false;
        seen = box;
        return true;
    }
};

// What a pointer step lays over the frame: the copy of the widget or the bare area that takes the tap, and the tip.
struct PointerMarks {
    Weak<Widget> stand;
    bool isCopy = false;
    Weak<Node> tip;
    Sweep sweep;
    std::size_t badges = 0;               // that the widget showed when the finger was placed, which its hand keeps off
    std::optional<double> onItsWaySince;  // while the marks wait, hidden, for a widget on its way to come to rest
};

// Where a node's anchor stands in the window, as far as the list that it lies in has scrolled.
Vec2 anchorInWorld(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({node.getAnchorPoint().x * size.width, node.getAnchorPoint().y * size.height});
}

// The copy or hit area lies over the real widget, wherever that goes. The audit holds a copy to its widget.
void standOver(const GuideFrame& frame, const Widget& real, const PointerMarks& marks) {
    marks.stand->setPosition(frame.convertToNodeSpace(anchorInWorld(real)));
    if (marks.isCopy) auditAsCopyOf(*marks.stand, real);
}

// The picture that the widget stands on, as an egg's pedestal, which the player reads as part of it: one of its own
// panel's pictures that holds the widget's foot and stays below its middle, no more than twice its width.
std::optional<Rect> groundUnder(const Widget& real) {
    const Rect box = real.worldBox();
    for (const Node* sibling : real.getParent()->children()) {
        const Rect ground = sibling->worldBox();
        if (sibling != &real && audit::as<ImageView>(sibling) && sibling->isVisible() &&
            ground.contains({box.center().x, box.y}) && ground.top() < box.center().y && ground.width <= 2 * box.width)
            return ground;
    }
    return std::nullopt;
}

// The tip from its own place to the nearest clear of what the player reads, leaving in view the room that the widget
// moves in, the pointer beside it and what the widget stands on.
void placeTip(GuideFrame& frame, const Widget& real, const GuideStep& step, const PointerMarks& marks) {
    if (!marks.tip) return;
    Rect room = marks.sweep.seen;  // and the finger beside it, as it swings
    if (const auto pointer = frame.pointerMidSwing())
        room = room.united(pointer->inset(-POINTER_SWING * GuideFrame::uiScale()));
    if (const auto ground = groundUnder(real)) room = room.united(*ground);
    marks.tip->setPosition(pointOf(*step.tip_pos));
    auditAsTip(*marks.tip, frame, &real, false, room.united(real.worldBox()));
    keepTipClear(*marks.tip, step, frame, &real, room, marks.sweep.seen);
    frame.keepRingClearOf(marks.tip->worldBox());
}

// The pointer at the widget's centre, leaving in view the room that the widget moves in.
void placePointer(GuideFrame& frame, const Widget& real, const GuideStep& step, PointerMarks& marks) {
    marks.sweep.placedFor = marks.sweep.seen;
    marks.badges = audit::ownBadgesOf(real).size();
    frame.fingerOrArrow(frame.convertToNodeSpace(real.convertToWorldSpace(real.getContentSize().center())), step, &real,
                        marks.sweep.seen);
}

// The pointer, and the tip from its own place to the nearest clear of what the player reads, each leaving in view the
// room that the widget moves in.
void placeMarks(GuideFrame& frame, const Widget& real, const GuideStep& step, PointerMarks& marks) {
    placePointer(frame, real, step, marks);
    placeTip(frame, real, step, marks);
}

// A red point that shows on the widget after the finger was placed moves the hand off it; the tip, which the player
// is reading, stays where it stands unless the hand's swing or the point now lies on it.
void keepOffNewBadges(GuideFrame& frame, const Widget& real, const GuideStep& step, PointerMarks& marks) {
    placePointer(frame, real, step, marks);
    if (!marks.tip) return;
    const Rect tip = marks.tip->worldBox();
    std::vector<Rect> inTheWay = audit::ownBadgesOf(real);
    if (const auto pointer = frame.pointerMidSwing())
        inTheWay.push_back(pointer->inset(-POINTER_SWING * GuideFrame::uiScale()));
    if (std::ranges::any_of(inTheWay, [&tip](const Rect& box) { return box.intersects(tip); }))
        return placeTip(frame, real, step, marks);
    frame.keepRingClearOf(tip);
}

// Follows the widget frame by frame. One that moves beyond the room that the marks were placed for, as a button that
// flies out of its drawer, is shown pointed at once it stops, the marks hidden meanwhile rather than seen chasing it
// frame by frame, and placed only then: a placement a frame on its way would be thrown away, and makes each of those
// frames long on a busy device, the flight seen stopped halfway; one that has not come to rest within
// `LONGEST_WAY_IN`, as one that floats for ever, is shown pointed at across the room that it has swept.
void followWidget(GuideFrame& frame, const Widget& real, const GuideStep& step, PointerMarks& marks) {
    const Rect box = real.worldBox();
    const double now = director::elapsed();
    const bool moves = marks.sweep.moves(box), grows = marks.sweep.grows(box);
    const bool rested = marks.sweep.cameToRest(box, now);
    if (moves && grows && !marks.onItsWaySince) {
        marks.onItsWaySince = now;
        return frame.showMarks(false);
    }
    if (marks.onItsWaySince) {
        if (moves && now - *marks.onItsWaySince < LONGEST_WAY_IN) return;
        marks.onItsWaySince.reset();
        if (!moves) marks.sweep.seen = box;  // the room that it swept on its way in is forgotten
        placeMarks(frame, real, step, marks);
        frame.marksPlaced();
        return frame.showMarks(true);
    }
    if (grows || rested) return placeMarks(frame, real, step, marks);
    if (audit::ownBadgesOf(real).size() != marks.badges) keepOffNewBadges(frame, real, step, marks);
}

// Where the step's marks stand by the real widget as it stands now: the copy or hit area over it, the pointer at its
// centre, and the tip, clear of all the room that it floats through from the first.
void placeBy(GuideFrame& frame, const Widget& real, const GuideStep& step, PointerMarks& marks) {
    standOver(frame, real, marks);
    marks.sweep.seen = audit::floatRoomOf(real);
    placeMarks(frame, real, step, marks);
}

// What the screen lays over the widget in its place and draws above it, as the city's mask that carries the stage
// button's swords, goes on the copy too, so that the copy looks as the widget does. It takes no touch of its own.
void copyWhatLiesOn(const Widget& real, Widget& copy) {
    const auto& siblings = real.getParent()->children();
    const Rect box = real.worldBox();
    for (auto over = std::ranges::find(siblings, &real); over != siblings.end(); ++over) {
        const Rect at = (*over)->worldBox();
        if (*over == &real || !(*over)->isVisible() || std::abs(at.x - box.x) > SWEEP_SLACK ||
            std::abs(at.y - box.y) > SWEEP_SLACK || std::abs(at.width - box.width) > SWEEP_SLACK ||
            std::abs(at.height - box.height) > SWEEP_SLACK)
            continue;
        Node* look = (*over)->clone();
        if (auto* widget = dynamic_cast<Widget*>(look)) widget->setTouchEnabled(false);
        look->setPosition(real.convertToNodeSpace(anchorInWorld(**over)));
        look->setScale((*over)->getScaleX() / real.getScaleX(), (*over)->getScaleY() / real.getScaleY());
        copy.addChild(look);
    }
}

// The copy of a fight button plays the swords that the button plays, where they stand on it, in place of the still
// copy of them that it was made with.
void playFightEffect(const Widget& real, Widget& copy) {
    const Node* swords = real.getChildByName("fight_btn_effect");
    if (!swords) return;
    copy.removeChildByName("fight_btn_effect");
    GameEffect::addButtonFightEffect(&copy, swords->getScaleX(), swords->getPosition());
}

}  // namespace

Node* GuideManager::commonTip(const GuideStep& step, const Widget* pointed) {
    Widget* center = frame_->getPanelByName("center");
    auto* banner = make<Sprite>(step.banner);
    banner->setName("guide_tip");
    banner->setPosition(step.tip_pos ? pointOf(*step.tip_pos) : Vec2{});
    center->addChild(banner, TIP_ORDER);
    if (!step.head.empty()) banner->add<Sprite>(step.head)->setName("guide_head");
    if (!step.word_pic.empty()) banner->add<Sprite>(step.word_pic)->setName("guide_word_pic");
    if (!step.word.empty()) {
        auto* word = banner->add<Text>(step.word);
        word->setName("guide_word");
        word->setFontSize(TIP_FONT_SIZE);
        word->setTextColor(colors::white);
        word->setAnchorPoint(0, 0.5);
    }
    const bool waitsForTap = step.type == TOUCH_TIP_TYPE || step.type == DIALOG_TOUCH_TYPE;
    if (waitsForTap) banner->addChild(readLayoutFile(CONTINUE_MARK_LAYOUT)->getChildByName(TIP_CONTINUE_NAME));
    layOutTip(*banner, step, {});
    auditAsTip(*banner, *frame_, pointed, waitsForTap);
    helper::CommonTip::keepRoomFor(*banner);  // a gain line that rises meanwhile goes round the tip
    return banner;
}

void GuideManager::typeOfCoverAndClick() { pointAt(true); }

void GuideManager::typeOfArrowAndTip() { pointAt(false); }

// A copy of the step's widget, or a bare area of its size, lies over it and takes the tap in its place. When the
// screen under it lays itself out again, as after a resize, the marks go where the widget now is: a widget made anew
// is found again by its names. A step whose work the player did before he left the lesson goes on at once; one whose
// widget is not made yet waits for it, up to `LONGEST_WAIT_FOR_WIDGET`.
void GuideManager::pointAt(bool withCopy, std::optional<double> lookingSince) {
    if (isDoneAlready()) return nextStep();
    const GuideStep& step = *getCurrentStepData();
    const double since = lookingSince.value_or(director::elapsed());
    if (director::elapsed() - since < LONGEST_WAIT_FOR_WIDGET && !(scene_ && findButton(*scene_, step.button_name))) {
        scheduler::after(WIDGET_LOOK_SECONDS, whileMade([this, withCopy, since, at = getGuide(), frame = frame_] {
                             if (isNowInGuide() && getGuide() == at && frame && frame_ == frame.lock())
                                 pointAt(withCopy, since);
                         }));
        return;
    }
    frame_->setCoverOpacity(step.opacity.value_or(POINTER_COVER));
    Widget* found = checkTheButtonValid(step);
    if (!found) return exit();
    Widget* stand = standFor(*found, withCopy);
    frame_->addChild(stand, POINTER_STEP_ORDER);
    if (withCopy) frame_->laysCopy(*stand);
    const bool isFightButton = found->getName() == "button_fight" || found->getName() == "button_fight_ready";
    if (withCopy && isFightButton) playFightEffect(*found, *stand);
    const auto real = std::make_shared<Weak<Widget>>(found);
    stand->setCallback(whileMade<Widget*>([this, real, step](Widget* sender) {
                           sender->setTouchEnabled(false);
                           afterTap(*sender, *real, step);
                       }),
                       withCopy ? feedback::click : feedback::none);
    const bool hasTip = !step.banner.empty() && step.tip_pos && !step.word.empty();
    const auto current = [real, scene = scene_, name = step.button_name]() -> Widget* {
        if (!*real && scene) *real = findButton(*scene, name);
        return real->lock();
    };
    const auto marks = std::make_shared<PointerMarks>(
        PointerMarks{.stand = stand, .isCopy = withCopy, .tip = hasTip ? commonTip(step, found) : nullptr});
    frame_->keepPlaced(
        [frame = frame_.get(), current, step, marks] {
            if (const Widget* widget = current(); widget && marks->stand) placeBy(*frame, *widget, step, *marks);
        },
        [frame = frame_.get(), current, step, marks](bool still) {
            const Widget* widget = current();
            if (!widget || !marks->stand) return;
            standOver(*frame, *widget, *marks);
            if (still) followWidget(*frame, *widget, step, *marks);
        },
        [frame = frame_.get(), current, step, marks] {
            if (const Widget* widget = current(); widget && marks->stand) placeTip(*frame, *widget, step, *marks);
        });
}

Widget* GuideManager::standFor(Widget& real, bool withCopy) {
    const double scale = GuideFrame::uiScale();
    Widget* stand = withCopy ? dynamic_cast<Widget*>(real.clone()) : make<Widget>();
    if (withCopy) {
        stand->setScale(real.getScaleX() * scale, real.getScaleY() * scale);
        stand->setVisible(true);
        stand->setHighlighted(true);
        copyWhatLiesOn(real, *stand);
    } else {
        stand->setContentSize(real.getContentSize());
        stand->setName(real.getName());
        stand->setAnchorPoint(real.getAnchorPoint());
        stand->setScale(scale);
    }
    stand->setTag(real.getTag());
    stand->setEnabled(true);
    return stand;
}

// A button's own action that fails, as on data that a damaged reply left, is reported, and the step goes on all the
// same: the frame must not hold the player.
void GuideManager::afterTap(Widget& sender, const Weak<Widget>& real, const GuideStep& step) {
    const GuidePosition at = getGuide();
    std::vector<Weak<Node>> before = screensUnder(frame_.get());
    guarded([&] {
        if (customCallback() || (step.type == 8 && fieldsItsHeroAlready(real.lock()))) return;
        if (real && real->callback()) {
            real->callback()(&sender);
        } else if (step.type == 8 && at == GuidePosition{REDEMPTION_ROAD_STATUS, REDEMPTION_ROAD_STEP}) {
            sound::playEffect("sound_ui_button01");
            routes::festival::openSaveRoad();
        }
    });
    step.protocol_id ? awaitReply(static_cast<Command>(*step.protocol_id), std::move(before)) : nextStep();
}

void GuideManager::typeOfTouchTip() {
    const GuideStep& step = *getCurrentStepData();
    frame_->setCoverOpacity(step.opacity.value_or(TOUCH_TIP_COVER));
    tipUntilTapped(step);
}

void GuideManager::typeOfDialogTouch() {
    frame_->setCoverOpacity(CLEAR);
    tipUntilTapped(*getCurrentStepData());
}

// The tip from its own place to the nearest clear of what the player reads, until a tap anywhere ends the step. A
// step that explains one widget names it, and its tip stands beside it where it shows, with no pointer.
void GuideManager::tipUntilTapped(const GuideStep& step) {
    frame_->keepPlaced([frame = frame_.get(), tip = Weak<Node>(commonTip(step)), scene = scene_, step] {
        if (!tip) return;
        const Widget* about = scene && !step.button_name.empty() ? findButton(*scene, step.button_name) : nullptr;
        if (about && !about->isShown()) about = nullptr;
        if (step.tip_pos) tip->setPosition(pointOf(*step.tip_pos));
        if (about) auditAsTip(*tip, *frame, about, true);
        keepTipClear(*tip, step, *frame, about);
    });
    frame_->onCoverTapped(whileMade([this] { nextStep(); }));
}

void GuideManager::typeOfDialogDelay() {
    frame_->setCoverOpacity(CLEAR);
    commonTip(*getCurrentStepData());
    scheduler::after(getCurrentStepData()->delay, whileMade([this] { nextStep(); }));
}

void GuideManager::typeOfNewCrad() {
    frame_->setCoverOpacity(CLEAR);
    auto* presentation = make<TutorialGainHeroLayer>(getCurrentStepData()->card_id, whileMade([this] { nextStep(); }));
    frame_->addChild(presentation, POINTER_STEP_ORDER);
}

namespace {

// The sentences of `text`, each with its closing mark.
std::vector<std::string_view> sentencesOf(std::string_view text) {
    std::vector<std::string_view> sentences;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find_first_of(".!?", from);
        while (end != std::string_view::npos && end + 1 < text.size() && text[end + 1] != ' ')
            end = text.find_first_of(".!?", end + 1);
        end = end == std::string_view::npos ? text.size() : end + 1;
        sentences.push_back(text.substr(from, end - from));
        from = text.find_first_not_of(' ', end);
        if (from == std::string_view::npos) break;
    }
    return sentences;
}

// A last line of one word takes the word before it where the two fit, as "trợ chiến.", rather than part them, since two
// words side by side mostly read as one.
void keepTheLastWordInCompany(std::vector<TextLine>& lines, const TextStyle& style, double width) {
    if (lines.size() < 2 || lines.back().text.find(' ') != std::string::npos) return;
    std::string& before = lines[lines.size() - 2].text;
    const std::size_t gap = before.rfind(' ');
    if (gap == std::string::npos) return;
    const std::string taken = before.substr(gap + 1) + " " + lines.back().text;
    if (textWidth(taken, style) > width) return;
    lines.back().text = taken;
    before.resize(gap);
}

// Words of two syllables that the banners name, each one term, which a line does not part.
constexpr std::string_view BANNER_TERMS[] = {"Chúa công", "chỉ số",     "kĩ năng",  "trang bị",    "đội hình",
                                             "trợ chiến", "thuộc tính", "thú cưng", "nguyên liệu", "tổ đội"};

// Words in lines within `width`, in as many as they take, as even as keeps whole each name and term and leaves no word
// alone on the last; where no width does, wrapped as they come, a last word alone kept with the one before it.
std::vector<TextLine> linesOf(std::string_view words, const TextStyle& style, double width) {
    std::vector<TextLine> lines = layoutText(words, style, width).lines;
    const std::size_t count = lines.size();
    double low = 0, high = width;  // at `high` they take `count` lines, at `low` more
    while (high - low > 1) {
        const double middle = (low + high) / 2;
        (layoutText(words, style, middle).lines.size() <= count ? high : low) = middle;
    }
    for (double at = std::ceil(high); at <= width; ++at) {
        std::vector<TextLine> even = layoutText(words, style, at).lines;
        if (!breaksAName(even) && !breaksATerm(even, BANNER_TERMS) && !leavesAWordAlone(even)) return even;
    }
    keepTheLastWordInCompany(lines, style, width);
    return lines;
}

// A jump banner's words in lines within `room`: each sentence begins a line where the room is tall enough for that, so
// that "Tính năng mới: Xếp hạng!" stands over what it tells; else they wrap as they come.
std::string bannerLines(std::string_view text, const TextStyle& style, Size room) {
    std::vector<TextLine> lines;
    for (const std::string_view sentence : sentencesOf(text))
        std::ranges::copy(linesOf(sentence, style, room.width), std::back_inserter(lines));
    if (static_cast<double>(lines.size()) * lineHeight(style) > room.height) lines = linesOf(text, style, room.width);
    std::string written;
    for (const TextLine& line : lines) written += (written.empty() ? "" : "\n") + line.text;
    return written;
}

// A jump banner's words, laid in lines within their room beside the speaker's head.
void writeBannerWords(Text& words, std::string_view text) {
    words.setString(text);
    const std::vector<TextStyle> styles = words.inkStyles();
    if (!styles.empty()) words.setString(bannerLines(text, styles.front(), words.getFittingRoom()));
}

}  // namespace

void GuideManager::typeOfJumpTo() {
    const GuideStep& step = *getCurrentStepData();
    frame_->setCoverOpacity(CLEAR);
    Widget* panel = frame_->getPanelByName(step.panel);
    // A dialog's cover: the screens under the banner show through it, dimmed, and what floats up keeps off them.
    auto* dim = make<Cover>(JUMP_DIM);
    dim->setName("jump_dim");
    panel->addChild(dim, TIP_ORDER);
    // A plain view, laid out in the panel's own design points: a screen would pin itself to the window a second time.
    auto* unlock = make<View>("ui_main/Guide/Guide_UnLock.csb");
    unlock->setName("Guide_UnLock");
    panel->addChild(unlock, TIP_ORDER);

    auto* banner = unlock->at<ImageView>("banner");
    banner->setAnchorPoint(0.5, 0.5);
    banner->setPosition(pointOf(step.pos));
    keepBannerClear(*banner, pointOf(step.pos), *frame_);
    banner->setImage(step.banner);
    banner->imageAt("im_head")->setImage(step.head);
    writeBannerWords(*banner->textAt("label_word"), step.word);
    Button* ok = banner->buttonAt("bt_ok");
    addEffectToBtn(ok, "effect_433", 1);
    ok->setTitleColor(JUMP_TITLE_COLOR);
    // A screen that fails to open, as over data that a damaged reply left, is reported, and the lesson goes on all
    // the same: the banner must not hold the player.
    ok->setCallback(whileMade([this, jumpTo = step.jump_to] {
                        guarded([jumpTo] { routes::city::jumpToUI(jumpTo); });
                        routes::city::setBackCircle(false);
                        nextStep();
                    }),
                    feedback::click);
}

void GuideManager::typeOfUnLock() {
    const GuideStep& step = *getCurrentStepData();
    frame_->setCoverOpacity(CLEAR);
    Widget* panel = frame_->getPanelByName(step.panel);
    auto* icon = make<Sprite>(step.icon);
    icon->setPosition(pointOf(step.icon_pos));
    panel->addChild(icon, TIP_ORDER);
    panel->runAction(act::sequence({act::delay(UNLOCK_SECONDS), act::call(whileMade([this] { nextStep(); }))}));
}

void GuideManager::typeOfStory() {
    const std::string& story = getCurrentStepData()->dialog;
    remove();
    routes::battle::playStory(parseNumber(story).value_or(0), whileMade([this] { nextStep(); }));
}

void GuideManager::typeOfOnlyCrossFight() {
    const GuideStep& step = *getCurrentStepData();
    frame_->setCoverOpacity(CLEAR);
    commonTip(step);
    if (Node* hub = helper::UIManager::getLayer("CHALLENGE_LAYER")) {
        if (auto* modes = dynamic_cast<ScrollView*>(hub->findDescendant("m_SbChallenge"))) {
            modes->scrollToPercentHorizontal(step.per.value_or(DEFAULT_PERCENT), CROSS_FIGHT_SCROLL_SECONDS);
        }
    }
    scheduler::after(CROSS_FIGHT_SECONDS, whileMade([this] { nextStep(); }));
}

void GuideManager::typeOfFirstPay() {
    frame_->setCoverOpacity(CLEAR);
    commonTip(*getCurrentStepData());
    if (getFirstPayState() == FirstPayState::NeverPaid) routes::pay::openFirstPay();
    nextStep();
}

void GuideManager::typeOfPoster() {
    frame_->setCoverOpacity(CLEAR);
    commonTip(*getCurrentStepData());
    if (!qxdata::Base().getPosterInfo().pics.empty()) routes::pay::showPoster();
    nextStep();
}
