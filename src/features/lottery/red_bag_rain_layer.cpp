/*
 * Plays one rain on a timeline of actions that runs on the screen itself: go_startRedBagRain
 * queues the waves, updateUiData places the envelopes of each, and endRain shows and sends the
 * total. What an envelope holds is not decided here; its tag is a number into the item list in the
 * base data, and redBagRainClick adds up what it finds there. Beside the game, updateBarrage lets
 * lines of text scroll past, each asking laneFor for a lane that keeps clear of the words on
 * screen. Both parts draw from random_.
 */
#include "features/lottery/red_bag_rain_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/clock.h"
#include "base/lists.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/red_bag.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"

namespace {

constexpr int PLACES = 10;
constexpr int SEED_DIGITS = 6;
// updateUiData picks a tilt with a number from 1 to PLACES, so there must be at least that many
// entries.
constexpr std::array TILTS{10, -20, 30, 0, 10, 0, -10, 20, 0, 15};
constexpr double SUN_TURN_SECONDS = 4;
constexpr Color BARRAGE_COLOR{87, 171, 144};
constexpr int CATCH_TEXT_Z = 10;
constexpr int BARRAGE_LANES = 10;
constexpr double BARRAGE_LANE_STEP = 50;
constexpr double BARRAGE_FADE_SECONDS = 0.3;
constexpr double BARRAGE_CLEARANCE = 8;  // between a line and the words it keeps off

struct CatchLook {
    Color color;
    const char* effect;
    double scale;
};
// Indexed by critical level, from 0 for an ordinary catch to 2 for the largest.
constexpr std::array CATCH_LOOKS{CatchLook{colors::white, "redbagrainNor", 0.4},
                                 CatchLook{Color{0, 255, 255}, "redbagRainSmall", 0.5},
                                 CatchLook{Color{255, 0, 255}, "redbagRainBig", 0.7}};

// The first six digits of the clock's seconds written backwards.
std::uint64_t clockSeed() { return std::stoull(reverseArray(std::to_string(deviceTime())).substr(0, SEED_DIGITS)); }

const RedBagRainEntry* playedRain() {
    const auto& rains = qxdata::Base().getRedBagRainList();
    // The slot number counts from 1 and is stored when a running slot is tapped. A number outside
    // the list gives null, which callers must check. The pointer leads into the list in the base
    // data, so it is fetched anew for each use and not kept.
    const int slot = qxdata::Base().getBtnTagRedBagRainIndex();
    return slot >= 1 && slot <= std::ssize(rains) ? &rains[slot - 1] : nullptr;
}

// Visible at once, a wiggle, a rest and a fade: 1.9 s.
Action blinking() {
    // The turns add up to zero (-10 + 20 - 20 + 20 - 20 + 10), so an envelope returns to the tilt
    // it was given, however often the blink repeats.
    const Action wiggle =
        act::easeSineOut(act::sequence({act::rotateBy(0.05, -10), act::rotateBy(0.1, 20), act::rotateBy(0.1, -20),
                                        act::rotateBy(0.1, 20), act::rotateBy(0.1, -20), act::rotateBy(0.05, 10)}));
    return act::repeatForever(act::sequence({act::fadeTo(0, 255), wiggle, act::delay(0.8), act::fadeOut(0.6)}));
}

}  // namespace

RedBagRainLayer::RedBagRainLayer()
    : Screen(common::res::redbag_rain_layer,
             {.name = "redbag_rain_layer", .order = TIP_LAYER_ORDER, .tag = 1, .stretches = true}) {
    // envelopes_ holds place i at index i - 1; updateUiData counts on that order.
    for (int i = 1; i <= PLACES; ++i) {
        Button* envelope = buttonAt("envelopes.btn_redbag_" + std::to_string(i));
        envelope->setVisible(false);
        envelope->setCallback([this, envelope] { redBagRainClick(envelope); }, feedback::none);
        envelopes_.emplace_back(envelope);
    }
    textAt("total_bar.total")->setString("");
    textAt("title")->setString("");
    for (Node* part :
         std::initializer_list<Node*>{at("btn_start"), endPanel_.get(), envelopePanel_.get(), barragePanel_.get()})
        part->setVisible(false);
    at("sun")->runAction(act::repeatForever(act::rotateBy(SUN_TURN_SECONDS, 360)));
    endPanel_->setCallback([this] { close(); }, feedback::none);
    mask_->setCallback(
        [this] {
            // Before the start and after the end a tap on the mask leaves the screen.
            if (!raining_) close();
        },
        feedback::none);
    onTap("btn_start", [this] { go_startRedBagRain(); });
    helper::EventDispatcher().addEventListener<UpdateRedBagRainBarrage>(this, [this] { updateBarrage(); });
    updateUiInfo();
}

void RedBagRainLayer::updateUiInfo() {
    const RedBagRainEntry* rain = playedRain();
    const int currency = rain ? rain->item.type : 0;
    const std::string nick = rain ? rain->bookerName : "";
    // A currency other than these two, as well as a missing rain, leaves the title empty.
    textAt("title")->setString(currency == ITEM_GOLD      ? nick + "Mưa lì xì--( Xu Varenth )"
                               : currency == ITEM_DIAMOND ? nick + "Mưa lì xì--( KC )"
                                                          : "");
    textAt("total_bar.total")->setString("0");
    at("btn_start")->setVisible(true);
}

// The mask keeps taking touches while the rain falls, so that no tap between the envelopes reaches the screen under
// it; only its closing waits for the end.
void RedBagRainLayer::go_startRedBagRain() {
    raining_ = true;
    at("btn_start")->setVisible(false);
    envelopePanel_->setVisible(true);
    // The waves come at 0.1 s, 2.1 s and so on up to 14.1 s, and the end follows 3 s after the
    // last, at 17.1 s. The first delay already covers wave 0, so the pause between waves starts
    // with wave 1.
    std::vector<Action> waves{act::delay(FIRST_WAVE_SECONDS)};
    for (int wave = 0; wave < WAVES; ++wave) {
        if (wave > 0) waves.push_back(act::delay(WAVE_SECONDS));
        waves.push_back(act::call([this, wave] { updateUiData(wave); }));
    }
    waves.push_back(act::delay(END_SECONDS));
    waves.push_back(act::call([this] { endRain(); }));
    runAction(act::sequence(std::move(waves)));
}

void RedBagRainLayer::updateUiData(int wave) {
    for (const Weak<Button>& envelope : envelopes_) {
        // The blink of the last wave has to stop before a new one starts, and the rotation is
        // reset because the blink may stop in the middle of a wiggle.
        envelope->stopAllActions();
        envelope->setRotation(0);
    }
    random_ = Random(clockSeed());
    std::vector<int> chosen;
    // A place drawn twice is drawn again, so the places are distinct. One more than needed is
    // chosen and not used, but its draws move random_ on, so dropping it would change the tilts
    // that follow.
    while (chosen.size() < PER_WAVE + 1) {
        const int place = random_.between(1, PLACES);
        if (std::ranges::find(chosen, place) == chosen.end()) chosen.push_back(place);
    }
    for (int j = 1; j <= PER_WAVE; ++j) {
        Button* envelope = envelopes_[chosen[j - 1] - 1].get();
        envelope->setRotation(TILTS[random_.between(1, PLACES) - 1]);
        // The tag numbers envelopes through the whole rain from 1: wave 0 has 1 to 5, the third
        // envelope of wave 2 is 5 * 2 + 3 = 13, and the last is 40.
        envelope->setTag(PER_WAVE * wave + j);
        envelope->setTouchEnabled(true);
        envelope->setVisible(true);
        envelope->runAction(blinking());
    }
}

void RedBagRainLayer::redBagRainClick(Button* envelope) {
    // Hidden at once, so that one envelope can't be counted twice in the same wave.
    envelope->setVisible(false);
    const int number = envelope->getTag();
    const auto& list = qxdata::Base().getRedBagRainItemList();
    // A number past the end of the list, or an empty list, gives a default envelope instead of
    // reading out of range.
    const RedBagRainEnvelope caught =
        number >= 1 && number <= std::ssize(list) ? list[number - 1] : RedBagRainEnvelope{};
    total_ += caught.amount;
    textAt("total_bar.total")->setString(total_);
    // Only critical catches are reported one by one; the others reach the server within the total
    // sent by endRain.
    if (caught.criticalLevel > 0) sendMessage(TellRedBagRainCritical{qxdata::Base().getRedBagRainIndex(), number});
    showCatch(envelope, caught.amount, caught.criticalLevel);
}

void RedBagRainLayer::showCatch(Button* envelope, std::int64_t amount, int critical) {
    // The clamp keeps an unexpected level inside the table: 5 looks like 2, and -1 like 0.
    const CatchLook& look = CATCH_LOOKS[std::clamp(critical, 0, 2)];
    auto* line = envelopePanel_->add<Text>(amount == 0 ? "Tiếp tục cố gắng" : " + " + std::to_string(amount));
    line->setFontSize(22);
    line->setTextColor(look.color);
    line->enableOutline(colors::black, 2);
    line->setPosition(envelope->getPosition());
    line->setStacked(true);
    line->setLocalZOrder(CATCH_TEXT_Z);  // over the catch's burst, which plays at the same spot
    // The words rise by 10 in 0.6 s and then remove themselves, so catches leave no nodes behind.
    line->runAction(act::sequence({act::moveBy(0.6, {0, 10}), act::removeSelf()}));
    GameEffect::SetEffect(look.effect, envelopePanel_, look.scale, envelope->getPosition());
}

void RedBagRainLayer::endRain() {
    for (const Weak<Button>& envelope : envelopes_) envelope->stopAllActions();
    envelopePanel_->setVisible(false);
    // Shown before the barrage is cleared, because from here on laneFor also keeps new lines off
    // this panel.
    endPanel_->setVisible(true);
    textAt("end_panel.end_total")->setString(total_);
    if (const RedBagRainEntry* rain = playedRain())
        imageAt("end_panel.end_currency")->setImage(GetPropIcon(rain->item.type, rain->item.id));
    sendMessage(EndRedBagRain{qxdata::Base().getRedBagRainIndex(), total_});
    // From now on a tap on the mask closes the screen.
    raining_ = false;
    clearBarrageOffEndPanel();
}

void RedBagRainLayer::updateBarrage() {
    barragePanel_->setVisible(true);
    // The line adds itself to the panel and removes itself when done, so the result of make isn't
    // kept.
    make<barrageItem>(
        barrageItem::Arguments{.parent = barragePanel_.get(),
                               .content = qxdata::Base().getRedBagRainBarrageList(),
                               .size = 24,
                               .duration = 7,
                               .choosesLane = [this](double drawn, double height) { return laneFor(drawn, height); }},
        random_);
}

namespace {

// A vertical stretch of the barrage panel. Bands that only touch don't overlap: 0 to 50 and 50 to
// 100 are apart.
struct Band {
    double low = 0;
    double high = 0;
    bool overlaps(const Band& other) const { return low < other.high && other.low < high; }
};

Band bandIn(const Node& space, const Node& node) {
    // A negative inset widens the box by the clearance on each side. The corners then go from
    // world to panel coordinates, so that the band can be compared with lanes.
    const Rect box = node.worldBox().inset(-BARRAGE_CLEARANCE);
    return {space.convertToNodeSpace(box.origin()).y, space.convertToNodeSpace({box.x, box.top()}).y};
}

// A lane is the middle of its line: lane 200 with height 24 covers 188 to 212.
Band bandOf(const barrageItem& line) { return {line.lane() - line.height() / 2, line.lane() + line.height() / 2}; }

std::vector<barrageItem*> barrageLines(const Node& panel) {
    std::vector<barrageItem*> lines;
    for (Node* child : panel.getChildren()) {
        if (auto* line = dynamic_cast<barrageItem*>(child)) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A line keeps off the title, the total and the end panel once it shows, and takes the lane whose last line has gone
// farthest, one without a line first, nearest the drawn one among equals.
double RedBagRainLayer::laneFor(double drawn, double height) const {
    std::vector<Band> keptOff{bandIn(*barragePanel_, *at("title")), bandIn(*barragePanel_, *at("total_bar"))};
    if (endPanel_->isVisible()) keptOff.push_back(bandIn(*barragePanel_, *endPanel_));
    const std::vector<barrageItem*> lines = barrageLines(*barragePanel_);
    std::optional<std::pair<double, double>> best;  // the last line's right edge, the distance from the drawn lane
    // Remains the answer when every lane is kept off, so a line always gets one.
    double chosen = drawn;
    for (int k = 1; k <= BARRAGE_LANES; ++k) {
        const double lane = k * BARRAGE_LANE_STEP;
        const Band band{lane - height / 2, lane + height / 2};
        if (std::ranges::any_of(keptOff, [&band](const Band& off) { return off.overlaps(band); })) continue;
        // Minus infinity ranks a lane without lines before a lane with one.
        double lastEdge = -std::numeric_limits<double>::infinity();
        // Lines taller than the lane step reach into their neighbours, so lines are matched by
        // overlap and not by equal lanes.
        for (const barrageItem* line : lines) {
            if (bandOf(*line).overlaps(band)) lastEdge = std::max(lastEdge, line->rightEdge());
        }
        const std::pair<double, double> rank{lastEdge, std::abs(lane - drawn)};
        // Pairs compare by edge first and distance second. With both free and 200 drawn, 150 (50
        // away) beats 300 (100 away). The strict comparison leaves an exact tie, such as 150 and
        // 250, to the lower lane.
        if (!best || rank < *best) {
            best = rank;
            chosen = lane;
        }
    }
    return chosen;
}

// The lines running over the end panel as it shows fade away, so that its words stand clear.
void RedBagRainLayer::clearBarrageOffEndPanel() {
    const Band panel = bandIn(*barragePanel_, *endPanel_);
    for (barrageItem* line : barrageLines(*barragePanel_)) {
        if (!bandOf(*line).overlaps(panel)) continue;
        // This also stops the removal that waited at the end of the scroll, so a new one is queued
        // below, timed to the fade.
        line->stopAllActions();
        for (Node* label : line->getChildren()) label->runAction(act::fadeOut(BARRAGE_FADE_SECONDS));
        line->runAction(act::sequence({act::delay(BARRAGE_FADE_SECONDS), act::removeSelf()}));
    }
}

void RedBagRainLayer::close() {
    // Ends the queued waves before envelopes_ is emptied, so that no later wave reaches for
    // envelopes that are gone.
    stopAllActions();
    envelopes_.clear();
    total_ = 0;
    at("sun")->stopAllActions();
    Screen::close();
}

barrageItem::barrageItem(const Arguments& arguments, Random& random) {
    // Lanes run from 50 to 500 in steps of 50.
    const double drawn = random.between(1, BARRAGE_LANES) * BARRAGE_LANE_STEP;
    // Between 70 and 150, so lines that start together don't line up exactly.
    const double offset = random.between(1, 5) * 20 + 50;
    const double width = arguments.parent->getContentSize().width + 260;
    auto* label = add<Text>(arguments.content);
    label->setFontSize(arguments.size);
    label->setTextColor(BARRAGE_COLOR);
    label->setAnchorPoint({0.5, 0.5});
    width_ = label->getContentSize().width;
    height_ = label->getContentSize().height;
    // Asked before this line joins the parent, so laneFor doesn't count it among the lines already
    // running. The height has to be measured by then.
    const double lane = arguments.choosesLane ? arguments.choosesLane(drawn, height_) : drawn;
    arguments.parent->addChild(this);
    setPosition({width + offset, lane});
    setStacked(true);
    if (arguments.duration != 0) {
        // With a parent 640 wide and an offset of 70, width is 900 and the line starts at 970. A
        // label of 200 moves 900 + 200 + 70 = 1170 to the left and ends at -200, its right edge at
        // -100 and out of view.
        const double distance = width + label->getContentSize().width + offset;
        runAction(act::sequence({act::moveBy(arguments.duration, {-distance, 0}), act::removeSelf()}));
        return;
    }
    setPosition({width / 2, lane});
    // A line that holds still is drawn over the scrolling ones.
    setLocalZOrder(999);
    runAction(act::sequence({act::delay(3), act::removeSelf()}));
}
