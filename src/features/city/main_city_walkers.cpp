#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <span>
#include <utility>

#include "base/random.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/layout/arrangement.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/sound.h"
#include "engine/widgets/button.h"
#include "features/city/bottom_menu.h"
#include "features/city/main_city_layer.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/heros.h"
#include "player/teams.h"
#include "routes/chat.h"
#include "routes/guide.h"
#include "tables/guidance.h"
#include "tables/pets.h"
#include "ui/app_type.h"
#include "ui/bubble_style.h"
#include "ui/bubble_words.h"
#include "ui/giving_way.h"
#include "ui/key_controller.h"
#include "ui/walk_beside_card.h"
#include "widgets/hero_figure.h"

namespace {

constexpr double RIGHT_END = 680;
constexpr double LEFT_END = 100;
constexpr double LEG_SECONDS = 6;
constexpr double HERO_SCALE = 0.58;
constexpr double PET_TABLE_SCALE = 0.5;  // the heroes' scale that the pet table's scales go with
constexpr double SLOT_SPACING = 130;
constexpr double WALK_Y = 70;
constexpr std::string_view TOUCH_PICTURE = "ui_main/main_c_01.png";  // clear: it only sizes a walker's touch
// The heroes walk the square in five bands, each this far up it from the one before, the farthest one's heads under
// the stall's sign and the red bag's word, the nearest one's feet above the bottom menu's buttons and above a lesson's
// hand that points at one: the nearer bands stand below the walk's line. The walk brings every two of them together;
// in bands apart one passes behind the other, showing as much more of himself above him as the bands lie apart. Each
// walks a band of his own. The first slot holds the team's lead, whose looks (a fashion's cloak and hood) draw the
// widest figure of the team, and one who passed behind him was hidden whole: he walks the farthest band, his hood over
// the heads of those who pass before him. The line of five folds at an end, and there its pairs meet one after another,
// at some moments two pairs at once: the others walk the bands under which, of all ways to deal them out, the fewest
// moments of the walk have one of them less than half in view, where the slots in turn nearer had nearly half.
constexpr double BAND_STEP = 15;
constexpr double NEAREST_BAND = -18;  // from the walk's line
constexpr std::array SLOT_BANDS{4, 2, 1, 0, 3};
constexpr double FIGURE_WIDTH = 160;  // what a hero draws at his scale, his weapon included
constexpr double HEAD_HALF_WIDTH = FIGURE_WIDTH / 4;
constexpr double WALK_ROOM = RIGHT_END - LEFT_END + FIGURE_WIDTH;  // from the left of one at the left end
constexpr double ROOM_AROUND_WALK = 6;   // between a figure at an end and the red bag or the menu's column
constexpr double ROOM_BESIDE_STALL = 3;  // between the stall and the countdowns' words, and the walk's figures
// Between the wall's rows beside the raised stall and its merchant, in the wall's units: an entry's caption stands
// out past its round by as much as half a short word.
constexpr double ROOM_BESIDE_WALL = 10;
constexpr double RAISED_STALL_SCALE = 0.85;  // farther back, against the wall
// Beside the raised stall, a wall of a few entries stands its rows below the first this much farther down, in the
// wall's units, under the eaves of the palace's roof: the roof's tip, which their first entry stood on, shows clear
// above them. Where more entries reach over the roof in any case, the rows keep their height, which leaves the walk's
// bubbles their room, and the two entries of the second row about the tip stand apart to show it between them.
constexpr double UNDER_THE_EAVES = 26;
constexpr Vec2 ROOF_TIP{701, 175};    // the eaves' upturned end, in the backdrop's units from its upper left
constexpr double ENTRY_WIDTH = 51;    // an entry's round, in the wall's units
constexpr double ROOM_ABOUT_TIP = 4;  // in the backdrop's units, between the tip and an entry's glow
// The wall's rows beside the raised stall: its first row over the palace's roof, and those below left of the stall. The
// first takes in two more at its left, as far as the buttons beside the chat box, and no more. A wall of a few entries
// leaves the palace's roof in view but for its end, and its hall, its lower rows right of the hall; more fill the
// second row as far as over the hall.
constexpr std::array FEW_OVER_RAISED_STALL{6, 3, 2};
constexpr std::array MANY_OVER_RAISED_STALL{7, 4, 2};
// Every entry: the raised ground and its stall, smaller still, stand this much nearer the menu's column, in the
// backdrop's units, so that the second row holds one more clear of the chat box, the stall clear of the column's
// captions.
constexpr std::array ALL_OVER_RAISED_STALL{7, 5, 2};
constexpr double STALL_NEARER_COLUMN = 25;
constexpr double CROWDED_STALL_SCALE = 0.78;
constexpr long FEW_ON_THE_WALL = 12;   // at most, one of them taken in
constexpr long MANY_ON_THE_WALL = 15;  // at most, two of them taken in
constexpr long WALL_BESIDE_RAISED = std::accumulate(ALL_OVER_RAISED_STALL.begin(), ALL_OVER_RAISED_STALL.end(), 2L);
constexpr double SPEED = (RIGHT_END - LEFT_END) / LEG_SECONDS;
constexpr Stretch WHOLE_WALK{LEFT_END, RIGHT_END};
constexpr int GIVE_WAY_TIMER = 1;
// Between the places of heroes who stand beside a lesson card: their bodies clear where the ground holds them so, at
// least the closer spacing, one half behind another, where it does not.
constexpr double STANDING_CLEAR = 100;
constexpr double STANDING_APART = 60;
constexpr double STANDING_STEP = 10;     // from one spacing tried to the next closer one
constexpr double ROOM_BESIDE_MENU = 24;  // between a hero's bubble and the menu's entries
constexpr int Z_SPEECH = 10;             // over the walkers of every band and the pet at their feet

// How a walker sets off on the whole walk again: the way he turns, and how long he waits first.
struct Resumption {
    bool facesRight = true;
    double wait = 0;
};

// Goes on to the end that the figure faces, then to and fro. `mover` is the figure, or what carries it. One who stands
// beyond an end of his stretch first turns to it. On a stretch whose ends meet, he walks there and stands, facing
// `facing` (a positive x scale faces right).
void walkToAndFro(Node& mover, Figure& figure, Stretch stretch = WHOLE_WALK, double facing = 1) {
    const double x = mover.getPositionX(), y = mover.getPositionY();
    if ((x > stretch.to && figure.getScaleX() > 0) || (x < stretch.from && figure.getScaleX() < 0))
        figure.setScaleX(-figure.getScaleX());
    // A tip keeps off the stretch that he walks now: one that a lesson card leaves him keeps him off the card.
    mover.stopAllActions();
    figure.play("walk");
    if (stretch.standsStill()) {
        const double from = std::clamp(x, WHOLE_WALK.from, WHOLE_WALK.to);
        walksAcross(mover, std::min(from, stretch.from), std::max(from, stretch.to));
        const Action stand = act::call([&mover, &figure, stretch, facing] {
            if (facing * figure.getScaleX() < 0) figure.setScaleX(-figure.getScaleX());
            figure.play("idle");
            walksAcross(mover, stretch.from, stretch.to);
        });
        mover.runAction(act::sequence({act::moveTo(std::abs(stretch.from - x) / SPEED, {stretch.from, y}), stand}));
        return;
    }
    const bool facesRight = figure.getScaleX() >= 0;
    const double ahead = facesRight ? stretch.to : stretch.from, behind = facesRight ? stretch.from : stretch.to;
    const double legSeconds = stretch.length() / SPEED;
    walksAcross(mover, stretch.from, stretch.to);
    const Action turn = act::call([&figure] { figure.setScaleX(-figure.getScaleX()); });
    const Action roundTrip =
        act::sequence({turn, act::moveTo(legSeconds, {behind, y}), turn, act::moveTo(legSeconds, {ahead, y})});
    mover.runAction(act::sequence({act::moveTo(std::abs(ahead - x) / SPEED, {ahead, y}), act::call([&mover, roundTrip] {
                                       mover.runAction(act::repeatForever(roundTrip));
                                   })}));
}

// A touch button that walks, drawn with a clear picture that sizes its touch area. Its figure stands on a node of its
// own, which alone follows a drag. A walker of a band above the walk's line is as much taller, its figure standing as
// much higher; one of a band below it stands as much lower within the picture's touch.
class Walker : public Button {
public:
    Walker(Figure* figure, double x, double band = 0) : Button("", "plain"), body_(make<Node>()), figure_(figure) {
        setName(isTVTypeApp() ? ZQKeyController::SKIP_ITEM_NAME : "walker");
        setImages(TOUCH_PICTURE, TOUCH_PICTURE);
        const Size picture = getContentSize();
        const double grown = std::max(0.0, band);
        setContentSize({picture.width, picture.height + grown});
        heroPos_ = {picture.width / 2, (picture.height + grown) / 4};
        lift_ = band - (heroPos_.y - picture.height / 4);
        setAnchorPoint(0.5, 0);
        setPosition(x, WALK_Y);
        setStacked(true);
        body_->setPosition(heroPos_);
        figure->setPositionY(figure->getPositionY() + lift_);
        body_->addChild(figure, 0, "arma");
        addChild(body_, 0, 1);
        _heroRun();
    }

    void makeDraggable() {
        const auto pickUp = [this] {
            held_ = true;
            stopAllActions();
            body_->stopAllActions();
        };
        const auto follow = [this] { body_->setPosition(heroPos_ + getMovePos() - getBeginPos()); };
        const auto putDown = [this] {
            body_->runAction(act::sequence({act::moveTo(0.4, heroPos_), act::call([this] {
                                                held_ = false;
                                                _heroRun();
                                            })}));
        };
        setCallbackTotal(pickUp, follow, putDown, putDown);
    }

    // Over the figure's head, in whichever band it walks, on the walk's layer over every walker: one of a nearer band
    // who passes before him walks under it.
    void say(View* bubble, std::function<std::vector<Rect>()> inTheWay) {
        bubble->setPosition(Vec2(g_hero_bubble.x, g_hero_bubble.y + lift_) - figure_->getPosition());
        getParent()->addChild(givingWay(bubble, std::move(inTheWay), figure_, true), Z_SPEECH);
    }

    // Below his head, across his walk, in his parent's coordinates: a lesson card that he gives way to.
    bool crossesLegs(const Rect& card) const {
        const double heads = getParent()->convertToNodeSpace(walkersHeads(*figure_).origin()).y;
        return card.y < heads && card.top() > WALK_Y && card.x < RIGHT_END + FIGURE_WIDTH / 2 &&
               card.right() > LEFT_END - FIGURE_WIDTH / 2;
    }

    // Walks `stretch` from now on, or stands facing `facing` where its ends meet; `atOnce`, from its nearest place.
    void walk(const Stretch& stretch, double facing, bool atOnce = false) {
        if (stretch == stretch_ && !waits_ && !atOnce) return keepOnlyTheWayLeft();
        stretch_ = stretch;
        facing_ = facing;
        if (held_) return;
        if (atOnce) setPositionX(std::clamp(getPositionX(), stretch.from, std::max(stretch.from, stretch.to)));
        _heroRun();
    }

    bool walksTheWholeWalk() const { return stretch_ == WHOLE_WALK; }
    // How far his head reaches from his place to either side, the way he faces now or the other.
    double headReach() const {
        const Rect head = figure_->headBox();
        return std::max(head.right(), -head.x) * std::abs(figure_->getScaleX());
    }
    bool facesRight() const { return figure_->getScaleX() > 0; }

    // Walks the whole walk again, after waiting `seconds` where he stands, turned the way he sets off.
    void walkOn(const Resumption& resumption) {
        stretch_ = WHOLE_WALK;
        if (held_) return;
        if ((figure_->getScaleX() > 0) != resumption.facesRight) figure_->setScaleX(-figure_->getScaleX());
        stopAllActions();
        figure_->play("idle");
        walksAcross(*this, WHOLE_WALK.from, WHOLE_WALK.to);  // he sets off in a moment
        waits_ = true;
        runAction(act::sequence({act::delay(resumption.wait), act::call([this] { _heroRun(); })}));
    }

private:
    // On his way to a place where he stands, what a tip keeps off is what is left of that way, not the ground behind
    // him, whence an earlier card sent him there.
    void keepOnlyTheWayLeft() {
        if (!stretch_.standsStill() || held_) return;
        const double x = std::clamp(getPositionX(), WHOLE_WALK.from, WHOLE_WALK.to);
        walksAcross(*this, std::min(x, stretch_.from), std::max(x, stretch_.to));
    }

    void _heroRun() {
        waits_ = false;
        walkToAndFro(*this, *figure_, stretch_, facing_);
    }

    Node* body_;
    Figure* figure_;
    Vec2 heroPos_;     // where the figure's node rests
    double lift_ = 0;  // how far the figure stands above its node
    Stretch stretch_ = WHOLE_WALK;
    double facing_ = 1;
    bool held_ = false;   // by a finger
    bool waits_ = false;  // before he walks on
};

// How far above the walk's line the figure of a slot stands: below it for the nearer bands.
double bandOfSlot(int slot) { return NEAREST_BAND + SLOT_BANDS.at(slot - 1) * BAND_STEP; }

// Where along the walk's round trip one stands at `x` who walks it that way: from the left end out, or back from its
// right end.
double alongTheTrip(double x, bool facesRight) {
    const double out = std::clamp(x, WHOLE_WALK.from, WHOLE_WALK.to) - WHOLE_WALK.from;
    return facesRight ? out : 2 * WHOLE_WALK.length() - out;
}

// How far apart two stand along the round trip, either way round it: two near each other walk side by side.
double apartAlongTheTrip(double one, double other) {
    const double trip = 2 * WHOLE_WALK.length(), apart = std::abs(one - other);
    return std::min(apart, trip - apart);
}

// Where along the round trip `count` heroes who set off again go among those who walk on (`walking`, where they stand
// along it): each into the largest gap left between those already there, those in one gap an even share of it apart.
// Empty where none walks on.
std::vector<double> placesInTheGaps(std::vector<double> walking, std::size_t count) {
    const double trip = 2 * WHOLE_WALK.length();
    std::ranges::sort(walking);
    struct Gap {
        double from, length;
        std::size_t taken = 0;
        double spacing() const { return length / static_cast<double>(taken + 1); }
    };
    std::vector<Gap> gaps;
    for (std::size_t i = 0; i < walking.size(); ++i) {
        const double next = i + 1 < walking.size() ? walking[i + 1] : walking.front() + trip;
        gaps.push_back({walking[i], next - walking[i]});
    }
    for (std::size_t placed = 0; placed < count && !gaps.empty(); ++placed) {
        const auto widest = [](const Gap& gap) { return gap.length / static_cast<double>(gap.taken + 2); };
        ++std::ranges::max_element(gaps, {}, widest)->taken;
    }
    std::vector<double> places;
    for (const Gap& gap : gaps) {
        for (std::size_t rank = 1; rank <= gap.taken; ++rank)
            places.push_back(std::fmod(gap.from + gap.spacing() * static_cast<double>(rank), trip));
    }
    return places;
}

// How heroes who stood beside a card at `at` walk the whole walk again, so that they walk it apart rather than side by
// side as they stood: each turned one way or the other, and waiting a while where he stands. Among those who walk on
// (`walking`, where they stand along the round trip) they go into the largest gaps, a few points this way or that;
// where none walks on, as far apart as their slots set them off at first, an even share of its round trip from one to
// the next. Of such plans the one that keeps them farthest from each other and from those who walk on, up to an even
// share of it among all, and then the one whose longest wait is the least.
std::vector<Resumption> spreadOverTheWalk(const std::vector<double>& at, const std::vector<double>& walking) {
    constexpr int SHIFTS = 8;     // of the share that the first of them may wait, to keep clear of those who walk on
    constexpr double near = 0.5;  // design points between two ways of keeping apart that tell them apart
    const double trip = 2 * WHOLE_WALK.length();
    const std::size_t count = at.size();
    std::vector<Resumption> best(count);
    if (count == 0) return best;
    const double share = trip / static_cast<double>(count), enough = trip / static_cast<double>(count + walking.size());
    const std::vector<double> gaps = placesInTheGaps(walking, count);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    double farthest = -1, longestWait = INFINITY;
    do {
        for (unsigned ways = 0; ways < (1U << count); ++ways) {
            const auto facesRight = [ways](std::size_t who) { return ((ways >> who) & 1U) != 0; };
            for (int shift = 0; shift < SHIFTS; ++shift) {
                const auto placeOf = [&](std::size_t rank) {
                    if (!gaps.empty()) return gaps[rank] + enough * (shift - SHIFTS / 2) / SHIFTS;
                    const double first = alongTheTrip(at[order.front()], facesRight(order.front()));
                    return first - share * shift / SHIFTS + share * static_cast<double>(rank);
                };
                std::vector<Resumption> plan(count);
                double longest = 0, nearest = enough;
                for (std::size_t rank = 0; rank < count; ++rank) {
                    const std::size_t who = order[rank];
                    const double place = placeOf(rank);
                    const double behind = std::fmod(alongTheTrip(at[who], facesRight(who)) - place + 2 * trip, trip);
                    plan[who] = {facesRight(who), behind / SPEED};
                    longest = std::max(longest, plan[who].wait);
                    for (const double other : walking) nearest = std::min(nearest, apartAlongTheTrip(place, other));
                    for (std::size_t before = 0; before < rank; ++before)
                        nearest = std::min(nearest, apartAlongTheTrip(place, placeOf(before)));
                }
                if (nearest > farthest + near || (nearest > farthest - near && longest < longestWait))
                    best = plan, farthest = nearest, longestWait = longest;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// Once a card has gone, those who gave way to it walk the whole walk again apart, clear of those who walked on behind
// it, each pet with the hero nearest it.
void walkOnApart(const std::vector<Walker*>& walkers) {
    std::vector<Walker*> heroes;
    std::vector<double> at, walking;
    for (Walker* walker : walkers) {
        if (walker->getTag() < 0) continue;
        if (walker->walksTheWholeWalk()) {
            walking.push_back(alongTheTrip(walker->getPositionX(), walker->facesRight()));
            continue;
        }
        heroes.push_back(walker);
        at.push_back(walker->getPositionX());
    }
    const std::vector<Resumption> plans = spreadOverTheWalk(at, walking);
    for (Walker* walker : walkers) {
        if (walker->walksTheWholeWalk()) continue;
        if (walker->getTag() >= 0 || heroes.empty()) {
            const auto found = std::ranges::find(heroes, walker);
            walker->walkOn(found == heroes.end() ? Resumption{} : plans[found - heroes.begin()]);
            continue;
        }
        const auto nearest =
            std::ranges::min_element(at, {}, [walker](double x) { return std::abs(x - walker->getPositionX()); });
        walker->walkOn(plans[nearest - at.begin()]);
    }
}

Figure* createPetFigure(int petId) {
    const auto& pet = getPetDataByID(petId)->main;
    auto* figure = createCustomArmature(pet.pet_res);
    figure->setScale(pet.scale * HERO_SCALE / PET_TABLE_SCALE);
    figure->setPosition(0, pet.posy);
    return figure;
}

// Empty when the player's level has none.
std::string _getTipText(const std::map<int, HintTexts>& group) {
    const auto hints = lookup(group, CityHints::bandOf(qxdata::Base().getLevel()));
    return hints && !hints->empty() ? gameRandom().pick(*hints) : "";
}

View* _createBubble(std::string_view layout, const BubbleStyle& style, const std::string& hint) {
    auto* bubble = make<View>(layout);
    bubble->setName("bubble");
    bubble->setStacked(true);
    writeBubbleWords(*bubble, hint, style.font);
    bubble->setScale(0);
    bubble->setOpacity(0);
    bubble->runAction(act::sequence({
        act::spawn({act::scaleTo(style.fadein, 1), act::fadeIn(style.fadein)}),
        act::delay(style.show),
        act::spawn({act::scaleTo(style.fadeout, 0), act::fadeOut(style.fadeout)}),
        act::removeSelf(),
    }));
    return bubble;
}

// The round of a bubble that its timer starts again at each tick: its fade and its size go side by side, each an
// action of its own that goes on until the tick, so that one sees from them how the bubble looks at its fullest, also
// in the part of the round where it is gone.
std::array<Action, 2> buttonBubbleRound(const BubbleStyle& style) {
    const double gone = std::max(0.0, style.hide - style.fadein - style.show - style.fadeout);
    const auto round = [&style, gone](Action in, Action out) {
        return act::repeatForever(
            act::sequence({std::move(in), act::delay(style.show), std::move(out), act::delay(gone)}));
    };
    return {round(act::fadeIn(style.fadein), act::fadeOut(style.fadeout)),
            round(act::scaleTo(style.fadein, 1), act::scaleTo(style.fadeout, 0))};
}

// Of the walkers at `at`, as many heroes as `ground` holds apart beside the card wait there, those nearest the card
// walking the whole walk on, behind it, where the ground holds too few: what each walks, in the order of `at`. The
// pets keep to the heroes who wait. None where it holds no hero.
std::optional<std::vector<Stretch>> waitingAsRoomAllows(const Stretch& ground, const Rect& card,
                                                        const std::vector<double>& at, const std::vector<bool>& pets) {
    std::vector<std::size_t> heroes;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!pets[i]) heroes.push_back(i);
    }
    const auto fromCard = [&](std::size_t i) { return std::abs(at[i] - card.center().x); };
    std::ranges::stable_sort(heroes, std::greater{}, fromCard);  // the farthest first
    for (std::size_t waiting = heroes.size(); waiting > 0; --waiting) {
        std::vector<std::size_t> who(heroes.begin(), heroes.begin() + static_cast<std::ptrdiff_t>(waiting));
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (pets[i]) who.push_back(i);
        }
        std::vector<double> places;
        std::vector<bool> follows;
        for (const std::size_t i : who) places.push_back(at[i]), follows.push_back(pets[i]);
        const auto beside = stretchesBesideCard(ground, card, places, FIGURE_WIDTH / 2, STANDING_APART, follows);
        if (!beside) continue;
        std::vector<Stretch> walks(at.size(), WHOLE_WALK);
        for (std::size_t rank = 0; rank < who.size(); ++rank) walks[who[rank]] = (*beside)[rank];
        return walks;
    }
    return std::nullopt;
}

}  // namespace

// Where those across whose legs the card lies wait beside it: all of them on the open square with their bodies clear
// of each other, or on the ground past the red bag so; else all of them on either as far apart as one of them holds
// them, down to the closer spacing on the square; else as many as the ground past the bag holds that far apart, the
// others walking on.
std::optional<std::vector<Stretch>> MainCityLayer::waitingBeside(const Rect& card, const std::vector<double>& at,
                                                                 const std::vector<bool>& pets,
                                                                 const Stretch& square) const {
    const Stretch ground{std::min(square.from, waitsClearOfRedBagFrom()), square.to};
    const double half = FIGURE_WIDTH / 2;
    for (double apart = STANDING_CLEAR; apart > STANDING_APART; apart -= STANDING_STEP) {
        for (const Stretch& each : {square, ground}) {
            if (auto spaced = stretchesBesideCard(each, card, at, half, apart, pets)) return spaced;
        }
    }
    if (auto close = stretchesBesideCard(square, card, at, half, STANDING_APART, pets)) return close;
    return waitingAsRoomAllows(ground, card, at, pets);
}

void MainCityLayer::_updateSchoolField(bool keepWalkers) {
    if (keepWalkers) return;
    fitWalk();
    run_panel->removeAllChildren();
    walkersCard_.reset();
    // The lead of the first entry walks alone only until the team walks, which holds the lead.
    if (Node* lone = panel_center->getChildByName("first_hero")) lone->removeFromParent();
    if (const int pet = qxdata::Pet().getFollowPet()) {
        run_panel->add<Walker>(createPetFigure(pet), 0)->setLocalZOrder(1);  // at the heroes' feet, in front
    }
    for (int slot = 0; const int cardId : qxdata::Teams().getLand()) {
        ++slot;
        if (cardId == 0) continue;
        Figure* figure = createHeroArmature(*qxdata::Heros().getHero(cardId));
        figure->setScale(HERO_SCALE);
        auto* walker = run_panel->add<Walker>(figure, slot * SLOT_SPACING, bandOfSlot(slot));
        walker->setLocalZOrder(-SLOT_BANDS.at(slot - 1));  // the farther band walks behind the nearer
        walker->setTag(cardId);
        walker->makeDraggable();
    }
    safeTimer(run_panel.get(), g_hero_bubble.hide, [this] { _updateHeroBubbleTip(); });
    safeTimer(
        run_panel.get(), 0.2, [this] { walkersGiveWayToCard(); }, GIVE_WAY_TIMER);
}

namespace {

// The walkers on the walk, where each stands and who of them walk with a hero.
struct WalkersNow {
    std::vector<Walker*> walkers;
    std::vector<double> at;
    std::vector<bool> pets;

    explicit WalkersNow(const Node& walk) {
        for (Node* child : walk.children()) {
            if (auto* walker = dynamic_cast<Walker*>(child)) {
                walkers.push_back(walker);
                at.push_back(walker->getPositionX());
                pets.push_back(walker->getTag() < 0);
            }
        }
    }
    bool crossedBy(const Rect& card) const {
        return std::ranges::any_of(walkers, [&card](const Walker* each) { return each->crossesLegs(card); });
    }
};

// Which way one who walks on behind a card, at `x`, sets off while others go to wait beside it: away from where most of
// them stand, so that he does not walk along with one of them on his way there. None where none waits.
std::optional<bool> awayFromThoseWhoWait(const std::vector<Stretch>& walks, double x) {
    long left = 0, right = 0;
    for (const Stretch& walk : walks) {
        if (walk == WHOLE_WALK) continue;
        ++(walk.from < x ? left : right);
    }
    if (left == right) return std::nullopt;
    return left > right;
}

}  // namespace

// Beside a card they keep to the open square, clear of the red bag, which stands at their heads' height, and left of
// the walk too where the window leaves room; only where the square does not hold them apart beside the card do those
// of the card's left stand closer, past the bag, where their heads keep from under it.
Stretch MainCityLayer::openSquare() const {
    return {run_panel->convertToNodeSpace({squareLeft(), 0}).x + FIGURE_WIDTH / 2, RIGHT_END};
}

// Whether a card at `worldCard` would leave those across whose legs it lay ground to wait beside it.
bool MainCityLayer::walkersStandBeside(const Rect& worldCard) const {
    const Rect card = boxOn(*run_panel, worldCard);
    const WalkersNow now(*run_panel);
    return !now.crossedBy(card) || waitingBeside(card, now.at, now.pets, openSquare()).has_value();
}

// The walkers turn back a few points before a lesson card that lies across their walk below their heads, where it
// leaves them room, each on a stretch of his own; they walk their whole walk again once it goes. Those whom the ground
// beside it does not hold apart walk on behind the card. They look again where the card moves or the ground beside it
// grows or shrinks.
void MainCityLayer::walkersGiveWayToCard(bool atOnce) {
    const std::optional<Rect> card = shownCardOn(*run_panel);
    const std::pair ground{waitsClearOfRedBagFrom(), openSquare().from};  // as a rain calls the bag away
    if (nearlyTheSameCard(card, walkersCard_) && ground == walkersGround_) return;
    walkersCard_ = card;
    walkersGround_ = ground;
    const WalkersNow now(*run_panel);
    const std::vector<Walker*>& walkers = now.walkers;
    const bool across = card && now.crossedBy(*card);
    std::optional<std::vector<Stretch>> stretches;
    if (across) stretches = waitingBeside(*card, now.at, now.pets, openSquare());
    // Only those who would stand under the card placed again go beside it at once; the others go on as they walk, and
    // the next look at the card sends them on.
    if (atOnce && !across) return walkersCard_.reset();
    if (!card) return walkOnApart(walkers);
    const std::vector<Stretch> walks = stretches.value_or(std::vector(walkers.size(), WHOLE_WALK));
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        if (const std::optional<bool> away = awayFromThoseWhoWait(walks, now.at[i]);
            away && walks[i] == WHOLE_WALK && walkers[i]->facesRight() != *away)
            walkers[i]->walkOn({*away, 0});
        else
            walkers[i]->walk(walks[i], card && card->center().x < walks[i].from ? -1 : 1, atOnce);
    }
}

// Where on the walk those who wait beside a card may stand with their heads clear of the red bag: past it where it
// stands at home, over the walk's left end at a narrow window, as far as the widest head, a hood or a crest, reaches;
// anywhere where a rain has called it away.
double MainCityLayer::waitsClearOfRedBagFrom() const {
    if (!button_redbag->isVisible() || !grownBox(*button_redbag).intersects(redBagHome())) return LEFT_END;
    double reach = HEAD_HALF_WIDTH;
    for (const Walker* walker : WalkersNow(*run_panel).walkers) reach = std::max(reach, walker->headReach());
    return std::max(LEFT_END, run_panel->convertToNodeSpace({redBagHome().right(), 0}).x + reach);
}

// The walk lies on the open square: between the red bag, which stands at the heads' height under the chat box, and
// the menu's column, in their middle where there is room for it, otherwise as far right as the column lets it, its
// left end under the red bag. Where the middle leaves the black market's stall no ground beside it but the far right
// would, the walk lies there. The chat box stands above the heads and bounds nothing.
void MainCityLayer::fitWalk() {
    const double left = squareLeft();
    const double right = button_stage->worldBox().x - ROOM_AROUND_WALK;
    const double room = right - left, scale = panel_center->toWorld().apply(Rect(0, 0, 1, 1)).width;
    const double walk = WALK_ROOM * scale;
    double start = room >= walk ? left + (room - walk) / 2 : right - walk;
    if (const std::optional<double> stallNeeds = walkFromBesideStall(); stallNeeds && start < *stallNeeds)
        start = std::max(start, std::min(right - walk, *stallNeeds));
    const double walkStart = panel_center->convertToNodeSpace({start, 0}).x;
    run_panel->setPositionX(walkStart - (LEFT_END - FIGURE_WIDTH / 2));
    placeStall(start);
}

namespace {

// In world coordinates, what the stall draws: its merchant stands out past its left edge.
Rect stallDrawn(const Node& stall) {
    Rect drawn = stall.worldBox();
    for (const Node* part : stall.children()) {
        if (const auto* figure = dynamic_cast<const Figure*>(part))
            drawn = drawn.united(figure->toWorld().apply(figure->drawnBox()));
    }
    return drawn;
}

// In world coordinates, a button with the words that it and what it holds show: a countdown's name and time.
Rect withItsWords(const Node& node) {
    Rect box = node.worldBox();
    if (const auto* button = dynamic_cast<const Button*>(&node))
        box = box.united(node.toWorld().apply(button->captionBox()));
    for (const Node* child : node.children()) {
        if (const auto* words = dynamic_cast<const Text*>(child))
            box = box.united(words->toWorld().apply(words->inkBox()));
        if (dynamic_cast<const Widget*>(child)) box = box.united(withItsWords(*child));
    }
    return box;
}

}  // namespace

// In world coordinates, where the ground for the stall begins on the square's left: past the countdowns and the way
// to the save road at the window's edge, with their words.
double MainCityLayer::stallGroundFrom() const {
    double from = director::visibleRect().x;
    for (const Node* beside :
         {static_cast<Node*>(at("left_up.btn_newplayeronline")), static_cast<Node*>(at("left_up.btn_timetreasure")),
          static_cast<Node*>(at("left_up.btn_timeqiyu")), at("left_down")->getChildByName("jiushi")}) {
        if (beside) from = std::max(from, withItsWords(*beside).right());
    }
    return from + ROOM_BESIDE_STALL;
}

// In world coordinates, how far left the walk's figures may begin and leave the stall its ground beside them.
std::optional<double> MainCityLayer::walkFromBesideStall() const {
    if (!black_market_btn) return std::nullopt;
    // At its own size, as it stands on the square, not as on the raised ground.
    const double width = stallDrawn(*black_market_btn).width / black_market_btn->getScaleX();
    return stallGroundFrom() + width + ROOM_BESIDE_STALL;
}

// The merchant keeps his stall off the walk, where heroes would pass before him at every moment: on the square left of
// its left end, past the countdowns and the way to the save road and under the red bag's home, where the window leaves
// that ground; at a narrower window, on the raised ground against the wall, above the heads of the heroes who walk
// before it. `walkFrom` is where the walk's figures begin, in world coordinates.
void MainCityLayer::placeStall(double walkFrom) {
    if (!black_market_btn) return;
    black_market_btn->setScale(1);
    const double from = stallGroundFrom();
    const double until = walkFrom - ROOM_BESIDE_STALL;
    const bool beside = until - from >= stallDrawn(*black_market_btn).width;
    wallEntries_ = shownWallEntries();
    raiseStall(!beside && wallEntries_ <= WALL_BESIDE_RAISED);
    if (beside) standStallBetween(from, until);
}

long MainCityLayer::shownWallEntries() const {
    return std::ranges::count_if(panel_rightup->children(), [](const Node* entry) { return entry->isVisible(); });
}

// Where the wall shows more entries than its rows hold beside the raised stall, left of it and clear of the chat box,
// the red bag and the top bar, the stall stands behind the walk. It is placed again, and the wall's rows beside it
// shaped again, as the wall comes to hold more or fewer entries.
void MainCityLayer::onFrame(double seconds) {
    Screen::onFrame(seconds);
    if (black_market_btn && shownWallEntries() != wallEntries_) fitWalk();
}

// On the square between `from` and `until`, in world coordinates, under the red bag's home.
void MainCityLayer::standStallBetween(double from, double until) {
    const Rect drawn = stallDrawn(*black_market_btn);
    const Vec2 shift{from + (until - from - drawn.width) / 2 - drawn.x,
                     redBagHome().y - ROOM_AROUND_WALK - drawn.top()};
    const Vec2 origin = black_market_btn->convertToWorldSpace({});
    const Vec2 moved = panel_center->convertToNodeSpace(origin + shift) - panel_center->convertToNodeSpace(origin);
    black_market_btn->setPosition(black_market_btn->getPosition() + moved);
}

// The raised ground shows only under the stall, which stands smaller there, farther back; the wall's rows below its
// first then end left of the stall, and its first row takes in more, over the palace's roof.
void MainCityLayer::raiseStall(bool raised) {
    Node* terrace = at("center.terrace");
    terrace->setVisible(raised);
    black_market_btn->setPosition(at(raised ? "center.stall_raised" : "center.stall_place")->getPosition());
    std::optional<GridShape> shape;
    if (raised) {
        const double nearer = wallEntries_ > MANY_ON_THE_WALL ? STALL_NEARER_COLUMN : 0;
        terrace->setPositionX(at("center.terrace_place")->getPositionX() + nearer);
        black_market_btn->setPositionX(black_market_btn->getPositionX() + nearer);
        black_market_btn->setScale(nearer > 0 ? CROWDED_STALL_SCALE : RAISED_STALL_SCALE);
        const double stallLeft = panel_rightup->convertToNodeSpace({stallDrawn(*black_market_btn).x, 0}).x;
        const std::span<const int> rows = wallEntries_ <= FEW_ON_THE_WALL    ? FEW_OVER_RAISED_STALL
                                          : wallEntries_ <= MANY_ON_THE_WALL ? MANY_OVER_RAISED_STALL
                                                                             : ALL_OVER_RAISED_STALL;
        const double drop = wallEntries_ <= FEW_ON_THE_WALL ? UNDER_THE_EAVES : 0;
        const auto [tip, clearBy] = wallClearOfRoofTip();
        shape = GridShape{{rows.begin(), rows.end()}, stallLeft - ROOM_BESIDE_WALL, drop, tip, clearBy};
    }
    for (const auto& arrangement : panel_rightup->arrangements()) {
        if (arrangement->reshapeGrid(*panel_rightup, shape)) break;
    }
}

// In the wall's units, the upturned end of the palace's eaves, and how far the middles of the wall's rows below its
// first keep from it: a round's half width, its glow a sixth of its width past the rim, and a few points more. Where
// the entries nearest it would stand closer, those two stand apart about it, and it shows between them.
std::pair<Vec2, double> MainCityLayer::wallClearOfRoofTip() const {
    const Rect backdrop = imgCity->worldBox();
    const double scale = backdrop.width / imgCity->getContentSize().width;
    const Vec2 tip(backdrop.x + ROOF_TIP.x * scale, backdrop.top() - ROOF_TIP.y * scale);
    const double wallScale = panel_rightup->toWorld().apply(Rect(0, 0, 1, 1)).width;
    return {panel_rightup->convertToNodeSpace(tip), ENTRY_WIDTH * 2 / 3 + ROOM_ABOUT_TIP * scale / wallScale};
}

// In world coordinates, where the open square begins on the left, beside the red bag.
double MainCityLayer::squareLeft() const {
    const Rect window = director::visibleRect();
    return (button_redbag->isVisible() ? redBagHome().right() : window.x) + ROOM_AROUND_WALK;
}

void MainCityLayer::_updateHeroBubbleTip() {
    const std::string hint = _getTipText(get_bubble_tip_hero());
    const LineUp& team = qxdata::Teams().getLand();
    std::vector<int> heroes(team.begin(), team.end());
    std::erase(heroes, 0);
    if (hint.empty() || heroes.empty()) return;
    if (auto* speaker = run_panel->getChildByTag<Walker>(gameRandom().pick(heroes))) {
        View* bubble = _createBubble("ui_main/BubbleTip/TipHero", g_hero_bubble, hint);
        speaker->say(bubble, [this] { return whatBubblesLeaveClear(); });
    }
}

namespace {

// The entries of the wall of activities that are shown, each with its caption and marks, as the walk's bubbles see
// them: the panels and the grid that hold them leave the gaps between the entries free.
void addShownEntries(const Node& node, std::vector<Rect>& boxes) {
    if (!node.isShown()) return;
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        boxes.push_back(button->worldBox().united(button->toWorld().apply(button->captionBox())));
    } else if (node.children().empty()) {
        boxes.push_back(node.worldBox());
    }
    for (const Node* child : node.children()) addShownEntries(*child, boxes);
}

}  // namespace

// The merchant of the black market and his mark, the chat box and buttons of the upper left with the marks and captions
// that stand out past them, the chat panel while it is shown, the wall of activities' entries and their captions,
// which lie over the walk, and the menu's entries with room about them, as the column beside the walk's right end.
std::vector<Rect> MainCityLayer::whatBubblesLeaveClear() const {
    std::vector<Rect> boxes;
    if (const BottomMenu* menu = BottomMenu::find()) {
        addShownEntries(*menu, boxes);
        const double room = ROOM_BESIDE_MENU * panel_center->toWorld().apply(Rect(0, 0, 1, 1)).width;
        for (Rect& box : boxes) box = box.inset(-room);
    }
    if (panel_rightup) addShownEntries(*panel_rightup, boxes);
    if (black_market_btn && black_market_btn->isShown()) {
        boxes.push_back(black_market_btn->worldBox());
        if (const Node* mark = black_market_btn->getChildByName("mark")) boxes.push_back(mark->worldBox());
    }
    for (const Node* shown : panel_left->children()) {
        if (!shown->isVisible() || !panel_left->isVisible()) continue;
        boxes.push_back(shown->worldBox());
        addShownEntries(*shown, boxes);  // what stands out past its holder, as the chat's mark on the box's corner
    }
    if (const auto chat = routes::chat::shownChatPanel()) boxes.push_back(*chat);
    return boxes;
}

// The campaign button's bubble: each tick of its timer gives it a hint and a round, in which it grows in, stays,
// shrinks away and stays gone until the next tick. A tick without a hint takes it away.
void MainCityLayer::_createBtnBubbleTip() {
    const std::string hint = _getTipText(get_bubble_tip_btn());
    if (Node* was = button_stage->getChildByName("bubble")) was->removeFromParent();
    if (hint.empty()) return;
    auto* bubble = button_stage->add<View>("ui_main/BubbleTip/TipLevel");
    bubble->setName("bubble");
    bubble->setPosition(g_btn_bubble.x - 138, g_btn_bubble.y - 16);
    auditAsSpeech(*bubble);  // the button says it: its tail ends on the button's rim
    writeBubbleWords(*bubble, hint, g_btn_bubble.font);
    bubble->setScale(0);
    bubble->setOpacity(0);
    for (Action part : buttonBubbleRound(g_btn_bubble)) bubble->runAction(std::move(part));
}

// The lead hero drops from the sky, bounces and walks off.
void MainCityLayer::_play_for_first_enter() {
    static constexpr Vec2 landing{417, 110};
    auto* hero = createCustomArmature(qxdata::Base().getIsMale() ? "nan1" : "nv1");
    hero->setPosition(360, 653);
    hero->setScale(HERO_SCALE);
    hero->play("win");
    panel_center->addChild(hero, run_panel->getLocalZOrder(), "first_hero");
    const Action land = act::call([this, hero] {
        sound::playEffect("sound_fight_boss_beat");
        auto* dust = make<FrameEffect>("effect_210");
        dust->setPosition(landing + Vec2(30, 90));
        dust->runAction(act::sequence({createAnimateByAttr("effect_210", 10, 30), act::removeSelf()}));
        panel_center->addChild(dust, hero->getLocalZOrder());
        hero->play("win");
    });
    hero->runAction(act::sequence({act::jumpTo(0.45, landing, 0, 1), land, act::jumpTo(0.7, {698, 135}, 170, 1),
                                   act::call([hero] { walkToAndFro(*hero, *hero); })}));
}
