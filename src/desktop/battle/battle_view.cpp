#include "desktop/battle/battle_view.h"

#include <cmath>
#include <numbers>

#include "base/number.h"
#include "base/state.h"
#include "desktop/battle/battle_formation.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/sprite.h"
#include "engine/widgets/image_view.h"
#include "tables/pets.h"
#include "tables/stages.h"
#include "tables/war_gods.h"
#include "ui/scenery.h"

namespace {

constexpr double ENTRY_SECONDS = 0.9, ENTRY_FADE_SECONDS = 0.3;
constexpr double ENTRY_WAY = 420;  // from behind his place, where a fighter sets out as the battle begins
constexpr double LUNGE_SECONDS = 0.18, LUNGE_HOLD_SECONDS = 0.1;
constexpr double LUNGE_REACH = 90;      // from the target's feet to the lunger's
constexpr double COMPANION_MARGIN = 4;  // between a companion and the window's edge, or a fighter
// A companion's plate looks for a clear lane that far above its head or below its feet; where it finds none, the
// companion is drawn smaller by steps, down to the least scale.
constexpr double COMPANION_PLATE_REACH = 40, COMPANION_SHRINK = 0.95, SMALLEST_COMPANION = 0.18;
constexpr std::size_t CELEBRATION_STEPS = 2;
// A damage number rises from a quarter of its fighter's height, a skill's drawn larger.
constexpr double NUMBER_FROM = 0.25, NUMBER_RISE = 36, NUMBER_RISE_SECONDS = 0.5, SKILL_NUMBER_SCALE = 1.3;
// One whose fighter sets out while it shows fades in the first share of his way, over the ground he leaves.
constexpr double NUMBER_FADE_SECONDS = 0.25, NUMBER_LEAVING_SECONDS = 0.06, MOVED = 0.5;
// The share of a striker's way out that his face covers while a number fading there would still read over it.
constexpr double FIRST_STRETCH = 0.2, SLIVER = 4;
constexpr double LEAVING_SECONDS = 0.3;
// A striker leaps over the plates on his way by up to that many points, judged at steps of his way and of the height;
// one whose face would still lie under a plate that near where he strikes does not.
constexpr double LEAP_MOST = 48, LEAP_STEP = 0.01, LEAP_STEP_UP = 2, LEAP_LANDS = 0.95;
constexpr double LEAP_FACES = 0.1;  // the steps of his way at which a number keeps off his face as he leaps
constexpr double FAST = 2;          // the speed button's quick pace
constexpr int RAGE_FULL = 3;        // strikes dealt and blows taken until a hero's skill is ready
constexpr Size PLATE{128, 32};
// A long name widens its plate rather than shrinking, up to what leaves the nearest plate in its row clear.
constexpr double WIDEST_PLATE = 156, PLATE_PADDING = 16;
constexpr double PLATE_FADE_SECONDS = 0.2;
constexpr int HALF_SHOWN = 128;  // the opacity at which a striker's bar of hit points leaves his fading plate
constexpr double COMING_HOME_SECONDS = 0.1;  // of a striker's way back, over which his plate put away comes back
constexpr double ART_TOP = 0.2;  // of what a figure draws, the share at its top that a weapon raised to strike reaches
// A plate put away for a strike fades out as he sets out, as slowly as its lane allows: it is gone a frame before he
// is past the stretch of his way that its lane clears. At a quicker pace it fades no quicker than the quickest of
// these at the battle's own, so that the player sees it go; it waits at the end of that stretch meanwhile.
constexpr double PUT_AWAY_SECONDS[] = {0.12, 0.09, 0.06}, A_FRAME = 1.0 / 60;
constexpr double PLATE_GAP = 4;         // between the top of a figure's art and its plate
constexpr int LUNGING_Z_ORDER = 1000;   // over every fighter who stands, however low on the field
constexpr double SCENERY_ROOM = 6;      // between a piece of scenery and what it keeps clear of
constexpr double SCENERY_SHOWN = 0.75;  // of a piece of scenery, at least, within the window
constexpr int BEHIND_EVERY_FIGHTER = -1000, OVER_EVERY_FIGHTER = LUNGING_Z_ORDER + 1;

// What the player chose, kept from one battle to the next.
struct BattleControls {
    static constexpr Scope scope = Scope::Run;
    bool autoSkills = false;
    double speed = 1;
};

Figure* addFigure(Node* parent, const std::string& name, double scale, BattleSide side) {
    auto* figure = parent->add<Figure>(name);
    figure->setScale(side == OWN_SIDE ? scale : -scale, scale);
    return figure;
}

// The highest that a fighter's art reaches, a crown, a plume or a raised weapon's tip, through the movements that
// he plays under his plate: his plate stands over it.
double highestArt(Figure& figure) {
    double top = 0;
    for (const char* movement : {"walk", "attack", "hit", "idle"}) {
        figure.play(movement);
        top = std::max(top, figure.drawnBox().top());
    }
    return top;
}

// What a fighter draws through the movements that he plays in his place, from his feet: a blow that he takes throws him
// back, and a cheer raises his arms.
Rect drawnInHisPlace(Figure& figure) {
    Rect drawn = figure.toParent().apply(figure.drawnBox());
    for (const char* movement : {"attack", "hit", "win"}) {
        figure.play(movement);
        drawn = drawn.united(figure.toParent().apply(figure.drawnBox()));
    }
    figure.play("idle");
    return drawn;
}

// What he draws as he stands in his place, and as a blow that he takes throws him back, from his feet.
std::pair<Rect, Rect> standingAndThrownBack(Figure& figure) {
    const Rect standing = figure.toParent().apply(figure.drawnBox());
    figure.play("hit");
    const Rect thrownBack = figure.toParent().apply(figure.drawnBox());
    figure.play("idle");
    return {standing, thrownBack};
}

// His head as he stands in his place and as a blow that he takes throws him back, from his feet.
Rect headInHisPlace(Figure& figure) {
    const Rect standing = headOf(figure);
    figure.play("hit");
    const Rect thrownBack = headOf(figure);
    figure.play("idle");
    return standing.united(thrownBack);
}

// As wide as the name needs, from `least` to the widest.
double plateWidth(const std::string& name, double least) {
    return std::clamp(make<Text>(name, "bar")->getContentSize().width + PLATE_PADDING, least, WIDEST_PLATE);
}

// A plate's bar of hit points, its middle that high over the plate's foot.
constexpr double BAR_MIDDLE = 7, BAR_HEIGHT = 6, BAR_INSET = 20;
LoadingBar* makeBar(Node& parent, BattleSide side, double plateWidth, double percent) {
    auto* bar = parent.add<LoadingBar>(side == OWN_SIDE ? "green" : "red");
    bar->setContentSize(plateWidth - BAR_INSET, BAR_HEIGHT);
    bar->setAnchorPoint(0.5, 0.5);
    bar->setPercent(percent);
    return bar;
}

// A name on a pill, with a bar of hit points under it, as wide as `plateWidth`. It stands on the middle of its foot.
Panel* makePlate(Node& parent, const std::string& name, BattleSide side, double percent, double least) {
    auto* text = make<Text>(name, "bar");
    const double width = plateWidth(name, least);
    auto* plate = parent.add<Panel>(Size{width, PLATE.height});
    plate->setName("plate");
    plate->setStyle("pill");
    plate->setAnchorPoint(0.5, 0);
    plate->addChild(text);
    text->setMaxWidth(width - PLATE_PADDING);
    text->setAnchorPoint(0.5, 0.5);
    text->setPosition(width / 2, 20);
    auto* bar = makeBar(*plate, side, width, percent);
    bar->setName("hp");
    bar->setPosition(width / 2, BAR_MIDDLE);
    return plate;
}

std::string warGodFigure(int warGod) { return "wushen" + std::to_string(warGod); }

// The war god's name, or a pet's kind, by the figure that the battle shows.
std::string companionName(const std::string& figure, int warGod) {
    if (warGod != 0) {
        const auto god = getGodData(warGod);
        return god ? god->god_name : "";
    }
    for (const auto& [id, pet] : getAllPetData()) {
        if (pet.main.pet_res == figure) return pet.main.default_name;
    }
    return "";
}

// A stage names its battle; a gourd's guard run, which plays on endless levels, names its gourd.
std::string headingOf(const FightBaseMsg& base) {
    if (const auto stage = stageOfBattle(base)) return stage->level_name;
    if (isAgainstCards(base.modeid)) return "Quyết đấu";
    const auto guard = base.levelid == 0 ? Record<StageRecord>() : get_huluwa_level_data(base.levelid);
    return guard && !guard->level_name.empty() ? guard->level_name : "Vô tận";
}

// Whether a number there comes nearer a plate than `keptClearOf` allows, where it would read as part of its name.
bool nearAPlate(const Rect& number, std::span<const Rect> plates) {
    return std::ranges::any_of(plates, [&](const Rect& plate) { return keptClearOf(plate).intersects(number); });
}

}  // namespace

// Of a leap's height, how high a striker is at that share of his way: he rises over the share before the stretch that
// he leaps over, and comes down over the share after it.
double leapShape(double share, WayShares over) {
    const double up = share >= over.from ? 1 : std::sin(std::numbers::pi / 2 * safeDivide(share, over.from));
    const double down =
        share <= over.to ? 1 : std::cos(std::numbers::pi / 2 * safeDivide(share - over.to, 1 - over.to));
    return std::max(0.0, up * down);
}

// A fighter with its name plate and hit points above its head. The plates and the damage numbers lie in a layer of
// their own over every figure, so that a striker who passes by or a boss who strikes close never covers them.
class FighterView : public Node {
    struct KeptBar {
        Vec2 at;       // from his feet
        bool inPlace;  // where the plate's own bar stands
    };

public:
    // Shows the damage of a blow that he takes, over him, rising from `from` in the field's points.
    using ShowDamage = std::function<void(const FighterView& struck, Vec2 from, double damage, bool bySkill)>;

    FighterView(const Fighter& fighter, BattleSide side, FormationPlace place, double speed, Node& overlay,
                ShowDamage showDamage)
        : hp_(fighter.hp),
          maxHp_(fighter.maxHp),
          boss_(fighter.role == FighterRole::Boss),
          place_(place.feet),
          speed_(speed),
          showDamage_(std::move(showDamage)),
          above_(weak<Node>(overlay.add<Node>())) {
        figure_ = addFigure(this, fighter.figure, place.scale, side);
        figure_->setLook(fighter.look);
        height_ = highestArt(*figure_) * place.scale;
        resting_ = figure_->toParent().apply(figure_->drawnBox());
        restingHead_ = headOf(*figure_);
        figure_->play("attack");
        striking_ = figure_->toParent().apply(figure_->drawnBox());
        strikingHead_ = headOf(*figure_);
        figure_->play("idle");
        inHisPlace_ = drawnInHisPlace(*figure_);
        const auto [standing, thrownBack] = standingAndThrownBack(*figure_);
        faceInHisPlace_ = headInHisPlace(*figure_);
        struck_ = standing.united(thrownBack);
        addPlate(fighter.name, side);
        setStacked(true);
        setLocalZOrder(-floorToInt(place_.y));
        setPosition(place_);
        auditAsStandingAt(*this, place_);
        setSpeed(speed);
        placeAbove();
    }

    // His plate's bar of hit points, as wide as it stands on the plate.
    Size barSize() const { return {plate_->getContentSize().width - BAR_INSET, BAR_HEIGHT}; }
    // What he draws in his place, his figure and his plate, in the field's points.
    Rect drawnAtHome() const { return standingBox().united(plateAtHome()); }
    Rect plateAtHome() const {
        const double width = plate_->getContentSize().width;
        return {place_ + Vec2(-width / 2, plateHeight()), Size{width, PLATE.height}};
    }

    // He walks in to his place from that far behind it, and ends in his place as it is then. He fades in as he comes
    // while the window shows him and his plate whole, as it does in his place.
    void walkIn(double from) {
        setPosition(place_ + Vec2(from, 0));
        placeAbove();
        for (Node* shown : {static_cast<Node*>(figure_.get()), static_cast<Node*>(plate_.get())}) shown->setOpacity(0);
        entering_ = walking_ = true;
        figure_->play("walk");
        walkOn();
    }

    void appearWithin(const Rect& window) {
        if (!walking_) return;
        const Rect drawn = drawnAtHome();
        if (window.contains({drawn.origin() + getPosition() - place_, drawn.size()})) return appear();
        entering_ = true;
        for (Node* shown : {static_cast<Node*>(figure_.get()), static_cast<Node*>(plate_.get())}) {
            shown->stopAllActions();
            shown->setOpacity(0);
        }
    }

    // A window of another width moves the fighter's place, and him with it: one standing there stands at once at the
    // new one, one on his way in goes on from as far off it, and a striker, whose way was to the old places, stands
    // back in his.
    void standAt(Vec2 feet) {
        setPosition(getPosition() + (feet - place_));
        place_ = feet;
        auditAsStandingAt(*this, place_);
        if (walking_) walkOn();
        if (!away_) return;
        stopAction(lunge_);
        standBack();
    }

    // The place nearest `feet` where what he draws in his place stays within the window, in the field's points.
    Vec2 keptWithin(Vec2 feet, const Rect& window) const {
        const Rect drawn{inHisPlace_.origin() + feet, inHisPlace_.size()};
        return feet + Vec2{std::max(0.0, window.x - drawn.x) - std::max(0.0, drawn.right() - window.right()), 0};
    }

    // He walks in at the battle's pace, quickened or slowed as he comes.
    void setSpeed(double speed) {
        speed_ = speed;
        figure_->setSpeedScale(Figure::normalSpeed * speed);
        if (walking_) walkOn();
    }

    // The plate goes with the striker at his head, stepping up as he sets out to a lane where it meets none of the
    // obstacles, nor lies over the face of the one he strikes; where a step finds no such lane, it waits on his way or
    // over his place, or is put away while he would pass under it, until he stands there again.
    void lungeAt(const FighterView& target, bool skill, const PlateObstacles& obstacles, const Rect& room) {
        figure_->playThenIdle("attack");
        if (skill) effect("battle_skill", height_ / 2);
        setLocalZOrder(LUNGING_Z_ORDER);
        away_ = true;
        givingWay_ = false;
        hop_ = 0;
        keptBar_->setVisible(false);  // his plate goes with him, its bar with it
        bar_->setVisible(true);
        keepBarOff(obstacles, target, trunkOf);
        room_ = room;
        const PlateTrip trip = tripTo(target, obstacles, room);
        trip_ = trip.out;
        if (rise_ && *rise_ > 0 && laneAcrossABody(trip, *rise_, obstacles) && waitsNear(trip, obstacles, room))
            rise_.reset();  // it waits by him rather than step up across the figure of one who stands
        if (!rise_) stop_ = plateStop(trip, obstacles, room, standingBox());
        if (!rise_ && !stop_) putPlateAway(trip, obstacles, room);
        if (rise_) {
            const auto from = plateOverAHeadFrom(trip, *rise_, obstacles.standingHeads);
            const auto over = plateOverAHeadOnTheWay(trip, *rise_, obstacles.standingHeads);
            if (from) {
                fadeOverAHead(std::min(*from, over.value_or(*from)));  // from the first face that it comes over
            } else if (over) {
                passOverAHead({*over, plateLeavesTheHeads(trip, *rise_, obstacles.standingHeads, *over).value_or(1)},
                              target, obstacles);
            }
        }
        lunge_ = paced(act::sequence(
            {lunge(place_, place_ + trip_, [this] { returning_ = true; }), act::call([this] { standBack(); })}));
    }

    // A striker whose face would pass under the plates of those who stand by on his way, as between two rows, leaps
    // over them rather than through them: he rises that high before his face comes under the first, and comes down
    // once it has left the last, going and coming back alike.
    void leapOver(double height, WayShares over) {
        hop_ = height;
        hopOver_ = over;
        stopAction(lunge_);
        lunge_ =
            paced(act::sequence({leapingLunge([this] { returning_ = true; }), act::call([this] { standBack(); })}));
    }

    // How high over his way he is at that share of it.
    double hopAt(double share) const { return hop_ * leapShape(share, hopOver_); }

    // His face over the stretch of his way where he leaps, at steps of it, in the field's points; none unless he does.
    std::vector<Rect> facesOnTheLeap() const {
        std::vector<Rect> faces;
        for (double share = 0; away_ && hop_ > 0 && share <= 1; share += LEAP_FACES) {
            const Rect head = strikingHead();
            if (hopAt(share) > 0) faces.push_back({head.origin() + trip_ * share + Vec2{0, hopAt(share)}, head.size()});
        }
        return faces;
    }

    // What his bar of hit points keeps off as his plate goes: what those who stand draw, by `part`, and what his target
    // draws thrown back by his blow, his weapon's reach left out.
    void keepBarOff(const PlateObstacles& obstacles, const FighterView& target, Rect (*part)(const Rect&)) {
        barKeepsOff_.clear();
        for (const Rect& body : obstacles.standingBodies) barKeepsOff_.push_back(part(body));
        barKeepsOff_.push_back(trunkOf(target.drawnAsStruck()));
    }

    // A plate whose lane comes over the face of one he passes on his way, as Trương Phi's over Lưu Bị's between two
    // rows, fades while it passes over the faces, going out and coming back, and his bar keeps off the whole figures of
    // those who stand meanwhile, going while he passes them. A boss's, whose hit points the player follows through the
    // battle, fades before it comes there where his bar can stand in its stead all the way, and else only while it
    // passes, as the boss's over the spearman on his way up to the heroes.
    void passOverAHead(WayShares over, const FighterView& target, const PlateObstacles& obstacles) {
        if (boss_ && barShowsAllTheWay(obstacles)) return fadeOverAHead(over.from);
        keepBarOff(obstacles, target, [](const Rect& body) { return body; });
        fadeWhilePassing(over);
    }

    // The plate is gone over that stretch of his way, out and back, fading out before it and in after it as quickly
    // as a plate put away for a strike, and gone between where the two passings meet.
    void fadeWhilePassing(WayShares over) {
        plate_->stopAllActions();
        const double quickest = PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1] * speed_;  // in the battle's seconds
        const auto out = [](double share) { return std::acos(1 - share) * 2 / std::numbers::pi * LUNGE_SECONDS; };
        const auto back = [](double share) { return LUNGE_SECONDS + LUNGE_HOLD_SECONDS + (1 - share) * LUNGE_SECONDS; };
        std::vector<Action> steps;
        double clock = 0;  // where the steps so far end
        const auto fade = [&](double at, bool in) {
            const double from = std::max(clock, in ? at : at - quickest);
            steps.insert(steps.end(), {act::delay(from - clock), in ? act::fadeIn(quickest) : act::fadeOut(quickest)});
            clock = from + quickest;
        };
        fade(out(over.from) - A_FRAME, false);  // gone by the frame in which it would first lie over one
        if (const double shows = out(over.to), hides = back(over.to); hides - shows > 2 * quickest) {
            fade(shows, true);
            fade(hides, false);
        }
        fade(back(over.from), true);
        plate_->runAction(act::speed(act::sequence(std::move(steps)), speed_));
    }

    // Whether his plate, where it finds no lane, waits within its own width of where he strikes.
    bool waitsNear(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room) const {
        const auto stop = plateStop(trip, obstacles, room, standingBox());
        return stop && (1 - *stop) * trip.out.length() <= trip.atHome.width;
    }

    // Whether his bar of hit points, over his head while his plate goes, finds a place all his way out, off the bodies
    // about and a bar's height farther off the plates than it keeps as it goes, since those may have moved by then.
    bool barShowsAllTheWay(const PlateObstacles& obstacles) const {
        std::vector<Rect> keptOff = barKeepsOff_;
        for (const Rect& plate : obstacles.plates) keptOff.push_back(keptClearOf(plate).inset(-BAR_HEIGHT));
        const Size size = barSize();
        constexpr int STEPS = 10;
        for (int step = 0; step <= STEPS; ++step) {
            const Vec2 at = place_ + trip_ * (double(step) / STEPS) + Vec2{0, plateHeight() + BAR_MIDDLE};
            if (!barOverHisHead({at - Vec2{size.width / 2, size.height / 2}, size}, keptOff, room_, overHisHead()))
                return false;
        }
        return true;
    }

    // His way to where he strikes beside his target, clear of the plates there, and his plate's rise on it: a striker
    // taller than his target comes in lower or farther out where that opens a lane that his plate finds none in at his
    // target's side.
    PlateTrip tripTo(const FighterView& target, const PlateObstacles& obstacles, const Rect& room) {
        const Vec2 beside = target.place_ + Vec2(place_.x < target.place_.x ? -LUNGE_REACH : LUNGE_REACH, 0);
        PlateTrip trip{plateAtHome(), beside - place_};
        const double deepest = plateHeight() - target.plateHeight();
        const Rect striking{striking_.origin() + place_, striking_.size()};
        const Vec2 clear =
            strikeClearOfPlates(trip, deepest, target.plateAtHome(), obstacles, room, striking, strikingHead());
        trip.out += clear;
        if (const auto over = strikeOverThePlates(trip, obstacles.plates, room, striking, strikingHead()))
            trip.out.y += *over;
        rise_ = plateRise(trip, obstacles, room);
        const double lower = deepest + clear.y;  // what is left of how low he may come in
        if (rise_ || lower <= 0) return trip;
        if (const auto reaching = reachingStrike(trip, lower, obstacles, room, striking)) {
            trip.out += reaching->shift;
            rise_ = reaching->rise;
        }
        return trip;
    }

    // A plate put away goes with him as it fades, over the stretch that he covers meanwhile, in a lane where it meets
    // none of the obstacles; where even the shortest fade's stretch has none, it fades as quickly over his place. At a
    // quicker pace, where its fade would be quicker than the quickest at the battle's own, it takes that one and waits
    // at the end of the stretch, or over his place, while it ends.
    void putPlateAway(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room) {
        plate_->stopAllActions();
        const double quickest = PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1];
        double seconds = quickest, share = 0;
        for (const double each : PUT_AWAY_SECONDS) {
            share = easedShare(std::min(1.0, (each + A_FRAME * speed_) / LUNGE_SECONDS));
            fading_ = plateRise({trip.atHome, trip.out * share}, obstacles, room);
            if (fading_) {
                seconds = each;
                break;
            }
        }
        const double shown = std::max(seconds / speed_, quickest);  // in the player's seconds
        if (!fading_) {
            stop_ = 0;
        } else if (shown > seconds / speed_) {
            stop_ = share;
        }
        putAway_ = true;
        plate_->runAction(act::sequence({act::fadeOut(shown), act::hide()}));
    }

    // A plate that goes with him in a lane that comes over the face of one who stands by where he strikes, as a boss's
    // over his target's neighbour, or of one he passes on his way where his bar can stand in its stead all the way,
    // fades out before it comes there, from that share of his way out, and shows again as he goes back past it, whole
    // by the time he stands in his place. At a quicker pace it fades no quicker than a
    // plate put away for a strike.
    void fadeOverAHead(double from) {
        plate_->stopAllActions();
        const double reached = std::acos(1 - from) * 2 / std::numbers::pi * LUNGE_SECONDS;  // in the battle's seconds
        const double quickest = PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1] * speed_;
        const double fading = std::max(quickest, std::min(reached, PUT_AWAY_SECONDS[1]));
        const double starts = std::max(0.0, reached - fading);
        const double back = LUNGE_SECONDS + LUNGE_HOLD_SECONDS + (1 - from) * LUNGE_SECONDS;  // past it on his way back
        const double comingIn = std::clamp(from * LUNGE_SECONDS, quickest, PLATE_FADE_SECONDS);  // whole as he is home
        plate_->runAction(
            act::speed(act::sequence({act::delay(starts), act::fadeOut(fading),
                                      act::delay(std::max(0.0, back - starts - fading)), act::fadeIn(comingIn)}),
                       speed_));
    }

    // Where the plate is shown, over the fighter or on his way, in the field's points.
    std::optional<Rect> shownPlate() const {
        if (!plate_->isVisible() || plate_->getOpacity() == 0) return std::nullopt;
        return Rect{above_->getPosition() + plate_->getPosition() - Vec2(plate_->getContentSize().width / 2, 0),
                    plate_->getContentSize()};
    }

    // Where his plate's bar of hit points is kept while the plate gives way, in the field's points.
    std::optional<Rect> keptBar() const {
        if (!keptBar_->isVisible()) return std::nullopt;
        const Size size = keptBar_->getContentSize();
        return Rect{above_->getPosition() + keptBar_->getPosition() - Vec2(size.width / 2, size.height / 2), size};
    }

    // What he draws as he stands idle in his place, in the field's points: what a blow that he takes or strikes
    // draws for a moment does not move the scenery or the companions.
    Rect standingBox() const { return Rect{resting_.origin() + place_, resting_.size()}; }
    Rect standingHead() const { return Rect{restingHead_.origin() + place_, restingHead_.size()}; }
    // What he draws in his place as he stands and as a blow throws him back, in the field's points.
    Rect drawnAsStruck() const { return Rect{struck_.origin() + place_, struck_.size()}; }

    bool plateGoesWithHim() const { return away_ && rise_; }
    // The rise of the lane in which his plate goes with him as he strikes; none where it does not.
    std::optional<double> lane() const { return rise_; }
    // Alive in his place, where he stands while others strike.
    bool standsInPlace() const { return alive() && !away_ && !walking_; }

    // The place that his plate keeps: where it is shown, and over his place while it is put away for his strike or
    // gives way to another's, so that no other plate stands there as it comes back.
    std::optional<Rect> keptPlace() const {
        if (((away_ && !rise_) || givingWay_) && alive() && !ended_) return plateAtHome();
        return shownPlate();
    }

    // His face, in his place, thrown back by a blow included, or where he strikes, in the field's points.
    Rect face() const { return away_ ? faceWhereHeStrikes() : faceAtHome(); }
    Rect faceAtHome() const { return {faceInHisPlace_.origin() + place_, faceInHisPlace_.size()}; }
    // His head as he strikes from his place, in the field's points.
    Rect strikingHead() const { return {strikingHead_.origin() + place_, strikingHead_.size()}; }
    // His face as he sets out to strike from his place, and his way out from there.
    Rect faceSettingOut() const { return strikingHead().united(faceAtHome()); }
    Vec2 wayOut() const { return trip_; }
    // What he draws as he sets out to strike, in the field's points.
    Rect strikingBox() const { return {striking_.origin() + place_, striking_.size()}; }
    // What he draws where he strikes, and his face there, in the field's points.
    Rect bodyWhereHeStrikes() const { return {striking_.origin() + place_ + trip_, striking_.size()}; }
    Rect faceWhereHeStrikes() const { return {strikingHead().origin() + trip_, strikingHead().size()}; }
    // The stretch of his way out over which his face, as he goes, lies under that plate; none where it never does.
    std::optional<WayShares> passesUnder(const Rect& plate) const {
        return underOnTheWay(plate, strikingHead(), trip_);
    }
    // His face that long after he sets out to strike, on his way out, where he strikes, or on his way back, in the
    // battle's seconds.
    static constexpr double STRIKE_SECONDS = 2 * LUNGE_SECONDS + LUNGE_HOLD_SECONDS;
    Rect faceAfter(double seconds) const {
        const double back = seconds - LUNGE_SECONDS - LUNGE_HOLD_SECONDS;
        const double share = seconds < LUNGE_SECONDS ? easedShare(seconds / LUNGE_SECONDS)
                             : back < 0              ? 1
                                                     : std::max(0.0, 1 - back / LUNGE_SECONDS);
        const Rect setOut = strikingHead();
        return {setOut.origin() + trip_ * share + Vec2{0, hopAt(share)}, setOut.size()};
    }
    // What he draws all the way out to where he strikes, his weapon's reach to either side left out.
    Rect trunkOnHisWay() const {
        const Rect setOut = trunkOf({striking_.origin() + place_, striking_.size()});
        return setOut.united({setOut.origin() + trip_, setOut.size()});
    }

    // The share of his way out at which his face and what he draws, his weapon's reach left out, have left that box
    // on his way back; none where they never come over it.
    double shareLeavingOnHisWayBack(const Rect& box) const {
        const Rect setOut = trunkOf({striking_.origin() + place_, striking_.size()}).united(strikingHead());
        const std::optional<WayShares> over = overlapOnTheWay(setOut, trip_, box);
        return over ? over->from : 0;
    }

    // While a striker stands with his face under the plate of one who stands in his place, the plate gives way: it
    // fades as he comes, in half his way out, and shows again as he goes back, once his face and body have left it, as
    // the boss walking home across the archer under him. At a quicker pace it fades no quicker than a plate put away
    // for a strike. Its bar of hit points keeps clear of what is `about` him where it must move.
    void giveWayTo(const FighterView& striker, const PlateObstacles& about, const Rect& room) {
        if (!standsInPlace() || ended_ || !plate_->isVisible()) return;
        givingWay_ = true;
        plate_->stopAllActions();
        const double quickest = PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1];
        const double out = LUNGE_SECONDS / striker.speed_, hold = LUNGE_HOLD_SECONDS / striker.speed_;
        const double fading = std::max(out / 2, quickest);
        const double leaves = out + hold + (1 - striker.shareLeavingOnHisWayBack(plateAtHome())) * out;
        const double gone = std::max(0.0, leaves - fading), back = std::max(out + hold + out - leaves, quickest);
        plate_->runAction(act::sequence({act::fadeOut(fading), act::delay(gone), act::fadeIn(back)}));
        barKept_ = barKeptOff(striker.faceWhereHeStrikes(), striker.bodyWhereHeStrikes(), about, room);
        showKeptBar();
        untilBack(fading + gone + back);
    }

    // While a striker passes with his face under the plate of one who stands in his place, as he leaps between two
    // rows, the plate gives way for as long as he passes: it has faded by the time his face comes under it on his way
    // out, at once where that is in his first steps, and shows again once his face has left it on his way back. Its bar
    // of hit points stays in view meanwhile, off what he draws as he passes; where no place near keeps off it, the
    // plate stays, so that the one who stands there is named throughout.
    void giveWayAsHePasses(const FighterView& striker, WayShares under, const PlateObstacles& about, const Rect& room) {
        if (!standsInPlace() || ended_ || !plate_->isVisible()) return;
        const std::optional<KeptBar> kept =
            barKeptOff(striker.trunkOnHisWay(), striker.bodyWhereHeStrikes(), about, room);
        if (!kept) return;
        givingWay_ = true;
        barKept_ = kept;
        plate_->stopAllActions();
        const double quickest = PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1];
        const double out = LUNGE_SECONDS / striker.speed_, hold = LUNGE_HOLD_SECONDS / striker.speed_;
        const double meets = std::acos(1 - under.from) * 2 / std::numbers::pi * out;  // his way out eases in
        const double leaves = out + hold + (1 - under.from) * out, fading = std::min(meets, quickest);
        if (fading < A_FRAME) plate_->setOpacity(0);
        plate_->runAction(act::sequence(
            {act::delay(meets - fading), act::fadeOut(fading), act::delay(leaves - meets), act::fadeIn(quickest)}));
        showKeptBar();
        untilBack(leaves + quickest);
    }

    // While his plate gives way, its bar of hit points stays where it stands, or else, where that lies over the
    // striker's face, moves up to the top of the plate's place or beside it, off his body, so that the player reads how
    // he fares throughout; none where no place near keeps clear.
    std::optional<KeptBar> barKeptOff(const Rect& face, const Rect& body, const PlateObstacles& about,
                                      const Rect& room) const {
        const Size size = barSize();
        const Rect plate = plateAtHome(),
                   own{place_ + Vec2{-size.width / 2, plateHeight() + BAR_MIDDLE - size.height / 2}, size};
        PlateObstacles aboutHim = about;  // and the striker, where a bar beside would read as his
        aboutHim.standingBodies.push_back(body);
        const std::optional<Rect> kept = keptBarPlace(plate, own, standingHead(), face, aboutHim, room);
        return kept ? std::optional{KeptBar{kept->center() - place_, *kept == own}} : std::nullopt;
    }

    // The kept bar goes as the plate has come back, that many seconds from now.
    void untilBack(double seconds) {
        stopAction(giveWay_);  // the plate lies in the layer over the figures: he keeps the time of its return
        giveWay_ = runAction(act::sequence({act::delay(seconds), act::call([this] {
                                                givingWay_ = false;
                                                showKeptBar();
                                            })}));
    }

    // The bar kept where the plate's own stands shows throughout, in its stead; one moved leaves the plate as it is
    // half faded, showing as much as the plate has faded, and goes back to it as it is half shown again, so that one
    // of the two shows at a time.
    void showKeptBar() {
        const int plate = plate_->isVisible() ? plate_->getOpacity() : 0;
        const bool shown = givingWay_ && !ended_ && barKept_ && (barKept_->inPlace || plate < HALF_SHOWN);
        keptBar_->setVisible(shown);
        bar_->setVisible(!shown);
        if (!shown) return;
        keptBar_->setContentSize(barSize());
        keptBar_->setPosition(barKept_->at);
        keptBar_->setOpacity(barKept_->inPlace ? 255 : 255 - plate);
    }

    // The room that his plate sweeps on its way, in his strike's lane out and back or from where it is shown on his
    // walk in to its place over him, where another who sets out meanwhile, as at a quick pace, keeps his own clear.
    std::optional<Rect> plateWay() const {
        if (!alive() || ended_) return std::nullopt;
        const Rect home = plateAtHome();
        if (away_ && rise_) return home.united({home.origin() + trip_ + Vec2{0, *rise_}, home.size()});
        if (away_ && stop_) return home.united({home.origin() + trip_ * *stop_, home.size()});
        if (!walking_) return std::nullopt;
        const std::optional<Rect> now = shownPlate();
        return now ? home.united(*now) : home;
    }

    // Puts a striker's plate away for as long as that of another who set out before him would meet it.
    void givePlateWay(bool meets) {
        if (plateGoesWithHim() && alive() && !ended_) plate_->setVisible(!meets);
    }

    // The plate follows the fighter, a plate that gives way leaves its bar where it is kept.
    void placeAbove() {
        followHim();
        if (givingWay_) showKeptBar();
    }

    // While a striker's plate is out of sight or fading, as it is put away or gives way to a face where he strikes, his
    // bar of hit points stays at his head, where the plate's bar would stand or a little aside, wherever that stands
    // within the window off the bodies of those who stand, their weapons left out, and a word's space from every plate
    // and bar shown now, nearer his head than `theirs`, the others' plates and faces, where such a place is, so that it
    // reads as his, narrower where only that finds room, as between two who stand under their plates. Where none keeps
    // off those bodies, as where he comes home under one who stands over his place, or none that does reads as his, as
    // where he passes just under another's plate, it keeps off their faces and the plates alone, rather than go for a
    // moment or read as another's; it goes where none does. A plate that has given way to him leaves
    // its place to the bar, which stays at his head rather than over it. It leaves the plate as the plate is half
    // faded, showing as much as the plate has faded, and goes back to it as the plate is half shown again: one of the
    // two shows at a time.
    void keepBarWhileAway(std::span<const Rect> shown, std::span<const Rect> theirs) {
        if (!away_ || givingWay_) return;
        const int plate = plate_->isVisible() ? plate_->getOpacity() : 0;
        const Size size = barSize();
        const Vec2 at = getPosition() + Vec2{0, plateHeight() + BAR_MIDDLE};
        std::vector<Rect> keptOff = barKeepsOff_, offTheFaces(theirs.begin(), theirs.end());
        for (const Rect& other : shown) {
            keptOff.push_back(keptClearOf(other));
            offTheFaces.push_back(keptClearOf(other));
        }
        const Rect head = faceNow(), over{at - Vec2{size.width / 2, size.height / 2}, size};
        const double crest = head.top() - head.height * BAR_OVER_THE_HEAD;  // as low as its top may come
        const bool named = alive() && !ended_ && plate < HALF_SHOWN;
        const auto his = [&](const Rect& there) { return readsAsHis(there, head, theirs); };
        const double deeper = std::max(0.0, over.top() - crest - overHisHead());
        const std::optional<Rect> bar =
            named ? barAtHisHead(over, {keptOff, offTheFaces}, room_, overHisHead(), his, deeper) : std::nullopt;
        keptBar_->setVisible(bar.has_value());
        bar_->setVisible(!bar);
        if (!bar) return;
        keptBar_->setContentSize(bar->size());
        keptBar_->setPosition(bar->center() - above_->getPosition());
        keptBar_->setOpacity(255 - plate);
    }

    // His head as his figure draws it now, in the field's points.
    Rect faceNow() const {
        const Rect head = figure_->toParent().apply(figure_->headNow());
        return {head.origin() + getPosition(), head.size()};
    }

    // The plate follows the fighter, a striker's at the height of its lane; one put away for his strike comes back over
    // his place as he comes home.
    void followHim() {
        if (putAway_ && returning_ && !plateBack_) bringPlateBack();
        above_->setPosition(away_ && stop_ && !plateBack_ ? place_ + trip_ * std::min(*stop_, wayShare())
                            : plateBack_                  ? place_
                                                          : getPosition());
        const bool atHisHead = away_ && !stop_ && !plateBack_;
        const double leap = atHisHead ? hopAt(wayShare()) : 0;  // which lifts him and the plate at his head
        const double way = (above_->getPosition() - Vec2{0, leap} - place_).length();  // that the plate has come
        const std::optional<double> lane = !away_ || plateBack_ ? std::nullopt : rise_ ? rise_ : fading_;
        // In its lane or at his head as he leaps, whichever is the higher.
        plate_->setPositionY(plateHeight() + std::max(lane ? riseAt(*lane, way) : 0, leap) - leap);
    }

    // On his way back, in the last moments before he stands in his place, within its width of it and where the rest of
    // his way keeps all but the top of what he draws off it, the plate put away for his strike fades in over his place,
    // whole as he is home, so that the player never sees him there without his hit points.
    void bringPlateBack() {
        const double home = wayShare() * LUNGE_SECONDS / speed_;  // in the player's seconds
        const Rect plate = plateAtHome(), drawn = figure_->toParent().apply(figure_->drawnBox());
        const Size body{drawn.width, drawn.height * (1 - ART_TOP)};
        const Rect rest = Rect{drawn.origin() + getPosition(), body}.united({drawn.origin() + place_, body});
        if (!alive() || ended_ || home > COMING_HOME_SECONDS || std::abs(getPositionX() - place_.x) > plate.width ||
            plate.intersects(rest))
            return;
        plateBack_ = true;
        plate_->stopAllActions();
        if (!plate_->isVisible()) plate_->setOpacity(0);
        plate_->setVisible(true);
        plate_->runAction(act::fadeIn(std::max(home, PUT_AWAY_SECONDS[std::size(PUT_AWAY_SECONDS) - 1])));
    }

    void takeHit(double damage, bool bySkill) {
        hp_ -= damage;
        paced(act::sequence({act::delay(LUNGE_SECONDS), act::call([this, damage, bySkill] {
                                 showHealth("hit");
                                 effect(bySkill ? "battle_skill_hit" : "battle_slash", height_ / 2);
                                 showDamage_(*this, getPosition() + Vec2(0, height_ * NUMBER_FROM), damage, bySkill);
                             })}));
    }

    // A hero whose skill is ready has a gleaming plate, which the player taps to cast it.
    void setReady(bool ready, std::function<void()> cast) {
        ready_->setVisible(ready);
        plate_->setCallback(ready ? std::move(cast) : nullptr);
        plate_->setTouchEnabled(ready && plate_->callback());
    }

    bool alive() const { return hp_ > 0; }
    void cheer() { showHealth("win"); }
    void hidePlate() {
        ended_ = true;
        for (Node* shown : {static_cast<Node*>(plate_.get()), static_cast<Node*>(keptBar_.get())}) {
            shown->stopAllActions();
            shown->runAction(act::fadeOut(0.3));
        }
    }

private:
    void addPlate(const std::string& name, BattleSide side) {
        plate_ = makePlate(*above_, name, side, 100 * safeDivide(hp_, maxHp_), PLATE.width);
        plate_->setPosition(0, plateHeight());
        bar_ = plate_->getChildByName<LoadingBar>("hp");
        const double width = plate_->getContentSize().width;
        keptBar_ = makeBar(*above_, side, width, bar_->getPercent());
        keptBar_->setName("kept_hp");
        keptBar_->setVisible(false);
        ready_ = plate_->add<FrameEffect>("battle_ready");
        ready_->setPosition(width / 2, PLATE.height / 2);
        ready_->setScaleX(width / PLATE.width);
        ready_->loop();
        ready_->setVisible(false);
    }

    Action paced(Action action) { return runAction(act::speed(std::move(action), speed_)); }

    // On to his place from where he is on his way in, at his walk's speed and the battle's pace.
    void walkOn() {
        stopAction(walk_);
        const double seconds = (place_ - getPosition()).length() / ENTRY_WAY * ENTRY_SECONDS;
        walk_ = paced(act::sequence({act::moveTo(seconds, place_), act::call([this] {
                                         setPosition(place_);
                                         walking_ = false;
                                         appear();
                                         showHealth("idle");
                                     })}));
    }

    void appear() {
        if (!std::exchange(entering_, false)) return;
        for (Node* shown : {static_cast<Node*>(figure_.get()), static_cast<Node*>(plate_.get())})
            shown->runAction(act::speed(act::fadeIn(ENTRY_FADE_SECONDS), speed_));
    }

    double plateHeight() const { return height_ + PLATE_GAP; }
    // How far his plate's bar stands over the top of his head as he stands, less a gap: as far as his bar may come
    // down where it stands in his plate's stead.
    double overHisHead() const {
        return std::max(0.0, plateHeight() + BAR_MIDDLE - BAR_HEIGHT / 2 - resting_.top() - PLATE_GAP);
    }

    void standBack() {
        setPosition(place_);
        setLocalZOrder(-floorToInt(place_.y));
        const bool putAway = std::exchange(putAway_, false), back = std::exchange(plateBack_, false);
        returning_ = false;
        away_ = false;
        keptBar_->setVisible(false);
        bar_->setVisible(true);
        stop_.reset();
        rise_.reset();
        fading_.reset();
        placeAbove();
        if (!alive() || ended_ || back || (plate_->isVisible() && !putAway)) return;
        plate_->stopAllActions();  // a plate still fading as it was put away comes back from where it is
        if (!plate_->isVisible()) plate_->setOpacity(0);
        plate_->setVisible(true);
        plate_->runAction(act::speed(act::fadeIn(PLATE_FADE_SECONDS), speed_));
    }

    // How far out he is, as a share of his way out.
    double wayShare() const {
        const Vec2 out = getPosition() - place_;
        return safeDivide(out.x * trip_.x + out.y * trip_.y, trip_.x * trip_.x + trip_.y * trip_.y);
    }

    // The share of his way out that he has covered once that share of its time has passed.
    static double easedShare(double time) { return 1 - std::cos(time * std::numbers::pi / 2); }

    // Out to where he strikes and back, over the leap of his way, turning back with `back`.
    Action leapingLunge(std::function<void()> back) const {
        const auto at = [this](double share) { return place_ + trip_ * share + Vec2{0, hopAt(share)}; };
        return act::sequence(
            {act::tween(LUNGE_SECONDS, [at](Node& node, double time) { node.setPosition(at(easedShare(time))); }),
             act::delay(LUNGE_HOLD_SECONDS), act::call(std::move(back)),
             act::tween(LUNGE_SECONDS, [at](Node& node, double time) { node.setPosition(at(1 - time)); })});
    }

    // Out to `to` and back to `from`, turning back with `back`.
    static Action lunge(Vec2 from, Vec2 to, std::function<void()> back) {
        return act::sequence({act::easeSineIn(act::moveTo(LUNGE_SECONDS, to)), act::delay(LUNGE_HOLD_SECONDS),
                              act::call(std::move(back)), act::moveTo(LUNGE_SECONDS, from)});
    }

    void effect(const std::string& name, double y) {
        auto* shown = add<FrameEffect>(name);
        shown->setPositionY(y);
        shown->playOnceAndRemove();
    }

    void showHealth(std::string_view movement) {
        for (LoadingBar* bar : {bar_.get(), keptBar_.get()}) bar->setPercent(100 * safeDivide(hp_, maxHp_));
        if (hp_ > 0) return movement == "hit" ? figure_->playThenIdle(movement) : figure_->play(movement);
        if (figure_->movement() == "die") return;
        setReady(false, nullptr);
        figure_->play("die");
        fallWithinWindow();
        figure_->runAction(act::sequence({act::delay(1), act::fadeOut(0.5)}));
        // The plate gives way as the figure falls, so that a fighter lunging past is never drawn over it.
        for (Node* shown : {static_cast<Node*>(plate_.get()), static_cast<Node*>(keptBar_.get())}) {
            shown->stopAllActions();
            shown->runAction(act::sequence({act::fadeOut(PLATE_FADE_SECONDS), act::hide()}));
        }
    }

    // One that stands at the field's edge, as a boss in its room, slides in as it falls, so that the window does not
    // cut its body off.
    void fallWithinWindow() {
        const Rect fallen = figure_->toWorld().apply(figure_->drawnBox());
        const Rect window = director::visibleRect();
        const double in = std::max(0.0, window.x - fallen.x) - std::max(0.0, fallen.right() - window.right());
        if (in == 0) return;
        const double scale = getParent()->toWorld().apply(Rect{0, 0, 1, 1}).width;
        paced(act::easeSineOut(act::moveBy(figure_->movementSeconds(), {in / scale, 0})));
    }

    double hp_, maxHp_, height_ = 0;
    Rect resting_;                     // what he draws standing idle, from his feet
    Rect striking_;                    // what he draws through his strike, from his feet
    Rect restingHead_, strikingHead_;  // his head so, from his feet
    Rect inHisPlace_;                  // what he draws through the movements that he plays in his place, from his feet
    Rect faceInHisPlace_;              // his face there, as he stands and as a blow throws him back, from his feet
    Rect struck_;                      // what he draws there so, from his feet
    bool ended_ = false;               // the battle is over, and the plates have made way for its result
    bool walking_ = false;             // in to his place, as the battle begins
    bool entering_ = false;            // not yet shown
    bool away_ = false;                // out of his place, striking
    Vec2 trip_;                        // his way out for his strike, from his place
    double hop_ = 0;                   // how high he leaps over it
    WayShares hopOver_{0, 1};          // the stretch of it over which he is up
    std::optional<double> stop_;       // the share of his way out where his plate waits while he strikes
    std::optional<double> rise_;       // of the lane of his plate, which goes with him as he strikes
    std::optional<double> fading_;     // of the lane of his plate as it fades, put away for his strike
    bool putAway_ = false;             // his plate, fading or faded for his strike
    bool returning_ = false;           // on his way back from his strike
    bool plateBack_ = false;           // his plate put away, coming back over his place as he comes home
    std::vector<Rect> barKeepsOff_;    // the bodies there, which his bar of hit points keeps off as his plate goes
    bool boss_;
    Rect room_;                       // within which it stays
    bool givingWay_ = false;          // his plate, to a striker who stands or passes under it
    std::optional<KeptBar> barKept_;  // while his plate gives way
    Action walk_;                     // in to his place
    Action lunge_;                    // his way out and back, as he strikes
    Action giveWay_;                  // until his plate has come back from giving way
    Vec2 place_;
    double speed_;
    ShowDamage showDamage_;
    Weak<Figure> figure_;
    Weak<Node> above_;  // in the layer over every figure, where the fighter stands: his plate
    Weak<Panel> plate_;
    Weak<LoadingBar> bar_;
    Weak<LoadingBar> keptBar_;  // his hit points, where his plate's bar stands, while his plate gives way
    Weak<FrameEffect> ready_;
};

BattleView::BattleView(const BattleSetUp& setUp, BattlePlan plan, Listeners listeners)
    : Screen("host/Battle", {.order = 0, .stretches = true}),
      plan_(std::move(plan)),
      listeners_(std::move(listeners)),
      backdrop_(setUp.base.mapBgFile) {
    setName("battle");
    if (!backdrop_.empty()) at<Cover>("background")->setBackGroundImage(backdropPicture());
    pause_->setVisible(static_cast<bool>(listeners_.pauseTapped));
    pause_->setCallback(listeners_.pauseTapped);
    showHeading(setUp);
    overlay_ = weak<Node>(field_->add<Node>());
    overlay_->setName("overlay");
    overlay_->setStacked(true);
    overlay_->setLocalZOrder(OVER_EVERY_FIGHTER);
    warGodLane_ = warGodLane(setUp.warGod.mWuShenId);
    addFighters(OWN_SIDE);
    addFighters(ENEMY_SIDE);
    addCompanions(setUp);
    rage_.assign(plan_.sides[OWN_SIDE].size(), 0);
    showControls(setUp);
    plantScenery();
    setFramesEnabled(true);
    director::onVisibleSizeChanged(this, [this] { standInPlaces(); });
    director::onFrameEnd(this, [this] {
        placePlates();
        fadeNumbers();
    });
}

void BattleView::showHeading(const BattleSetUp& setUp) {
    const QXPVPInfo& banner = setUp.banner;
    textAt("up.heading.title")->setString(headingOf(setUp.base));
    const auto showSide = [&](const char* path, const std::string& name, const std::string& icon,
                              const std::string& border, double power) {
        Widget* side = at(path);
        side->setVisible(!name.empty());
        side->textAt("name")->setString(name);
        side->textAt("power")->setString("Lực chiến " + std::to_string(floorToInteger(power)));
        if (!icon.empty()) side->imageAt("icon")->setImage(icon);
        if (!border.empty()) side->imageAt("border")->setImage(border);
    };
    showSide("left_up.side", banner.mPlayerName1, banner.mPlayerIconRes1, banner.mPlayerBorderRes1,
             banner.mPlayerFight1);
    showSide("right_up.side", banner.mPlayerName2, banner.mPlayerIconRes2, banner.mPlayerBorderRes2,
             banner.mPlayerFight2);
}

// Auto casts the heroes' skills as they are ready, where the battle allows it; the speed doubles the battle's pace.
void BattleView::showControls(const BattleSetUp& setUp) {
    BattleControls& chosen = state<BattleControls>();
    auto_->setVisible(setUp.base.enableAuto);
    auto_->setCallback([this] { setAuto(!state<BattleControls>().autoSkills); });
    speed_->setCallback([this] { setSpeed(state<BattleControls>().speed == 1 ? FAST : 1); });
    setAuto(setUp.base.enableAuto && chosen.autoSkills);
    setSpeed(chosen.speed);
}

void BattleView::setAuto(bool on) {
    if (auto_->isVisible()) state<BattleControls>().autoSkills = on;
    auto_->setImages(on ? "host/auto_on.png" : "host/auto.png");
    for (int i = 0; i < std::ssize(rage_); ++i) gainRage(i, 0);
}

void BattleView::setSpeed(double speed) {
    state<BattleControls>().speed = speed;
    speed_->setImages(speed == 1 ? "host/speed_1.png" : "host/speed_2.png");
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) fighter->setSpeed(speed);
    }
}

std::string BattleView::backdropPicture() const {
    return backdrop_.empty() ? "scene/plain?props=0" : "images/battle/" + backdrop_ + ".png";
}

// The field spans the window, which the screen stretches over.
double BattleView::fieldWidth() const { return field_->getParent()->getContentSize().width; }

void BattleView::addFighters(BattleSide side) {
    const SideRoom room = roomOf(side);
    const Rect window = inField(director::visibleRect());
    for (const Fighter& fighter : plan_.sides[side]) {
        const FormationPlace place = formationPlace(side, fighter, plan_.sides[side], fieldWidth(), room);
        auto* added = field_->add<FighterView>(fighter, side, place, state<BattleControls>().speed, *overlay_,
                                               [this](const FighterView& struck, Vec2 from, double damage,
                                                      bool bySkill) { showDamage(struck, from, damage, bySkill); });
        added->standAt(added->keptWithin(place.feet, window));
        fighters_[side].push_back(added);
    }
    // The side advances as one from behind its places, each fighter showing once he and his plate stand whole in the
    // window.
    for (const auto& fighter : fighters_[side]) fighter->walkIn(side == OWN_SIDE ? -ENTRY_WAY : ENTRY_WAY);
}

// The war god stands at its full size at the field's edge, behind its side's back column, in a lane as wide as its
// figure or its plate; none where no war god fights.
double BattleView::warGodLane(int warGod) const {
    if (warGod == 0) return 0;
    const double figure = make<Figure>(warGodFigure(warGod))->drawnBox().width * WAR_GOD_SCALE;
    return COMPANION_MARGIN + std::max(figure, plateWidth(companionName("", warGod), 0));
}

// The widest plates of the side and of the one it faces, whether that one stands in one column, and the war god's lane
// on the own side.
SideRoom BattleView::roomOf(BattleSide side) const {
    const auto widest = [this](BattleSide of) {
        double widest = PLATE.width;
        for (const Fighter& fighter : plan_.sides[of]) widest = std::max(widest, plateWidth(fighter.name, PLATE.width));
        return widest;
    };
    const BattleSide facing = side == OWN_SIDE ? ENEMY_SIDE : OWN_SIDE;
    return {.warGodLane = side == OWN_SIDE ? warGodLane_ : 0,
            .widestPlate = widest(side),
            .facingPlate = widest(facing),
            .facingALoneColumn = standsInOneColumn(plan_.sides[facing])};
}

// The war god and the pets watch from behind the lines, each named on a plate as the fighters are.
void BattleView::addCompanions(const BattleSetUp& setUp) {
    const auto addCompanion = [&](const std::string& figure, BattleSide side, int warGod) {
        if (figure.empty()) return;
        Companion& added =
            companions_.emplace_back(weak<Figure>(addFigure(field_.get(), figure, 1, side)), side, warGod != 0);
        if (const std::string name = companionName(figure, warGod); !name.empty())
            added.plate = weak<Panel>(makePlate(*overlay_, name, side, 100, 0));
        placeCompanion(added);
    };
    addCompanion(setUp.base.myPet.petname, OWN_SIDE, 0);
    addCompanion(setUp.base.enemyPet.petname, ENEMY_SIDE, 0);
    const int god = setUp.warGod.mWuShenId;
    if (god != 0) addCompanion(warGodFigure(god), OWN_SIDE, god);
}

// Each side's standard and the backdrop's scenery, behind every fighter.
void BattleView::plantScenery() {
    for (const Weak<Node>& planted : planted_) {
        if (planted) planted->removeFromParent();
    }
    planted_.clear();
    std::vector<Rect> kept = standingBoxes();
    std::ranges::copy(overTheField(), std::back_inserter(kept));
    for (const BattleSide side : {OWN_SIDE, ENEMY_SIDE}) kept.push_back(plantStandard(side));
    plantLand(kept);
    for (const Weak<Node>& planted : planted_) planted->setLocalZOrder(BEHIND_EVERY_FIGHTER);
}

// The own side's standard is red, the enemy's blue. What it draws, in the field's points.
Rect BattleView::plantStandard(BattleSide side) {
    const StandardPlace place = standardPlace(side, fieldWidth());
    const char* picture = side == OWN_SIDE ? "prop/standard" : "prop/standard?color=#2c5cac";
    Node* standard = plantProp(*field_, picture, STANDARD_DRAWN, place.foot, STANDARD_SCALE, side == OWN_SIDE);
    standard->setName("standard");
    planted_.push_back(weak<Node>(standard));
    return place.drawn;
}

// A piece of the land's scenery stands where the backdrop draws it, unless it would meet what is kept clear, or the
// window would cut off more than a sliver of it. The battle plants its own standards, so it leaves out the land's.
void BattleView::plantLand(std::span<const Rect> kept) {
    const Rect backdrop = inField(fittedBox(Picture(backdropPicture()), director::visibleRect(), PictureFit::Cover));
    const double scale = backdrop.width / BACKDROP_WIDTH;
    const Rect window = inField(director::visibleRect());
    for (const SceneryPiece& piece : sceneryOfScene(backdropPicture())) {
        if (piece.picture.starts_with("prop/standard")) continue;
        const Vec2 foot{backdrop.x + piece.x * scale, backdrop.top() - piece.y * scale};
        const double size = scale * std::abs(piece.scale);
        const Rect box = propBox(piece.drawn, foot, size, piece.scale < 0);
        const Rect shown = box.intersection(window);
        if (shown.width * shown.height < SCENERY_SHOWN * box.width * box.height ||
            std::ranges::any_of(kept, [&](const Rect& other) { return other.intersects(box.inset(-SCENERY_ROOM)); }))
            continue;
        Node* planted = plantProp(*field_, piece.picture, piece.drawn, foot, size, piece.scale < 0);
        planted->setName("scenery");
        planted_.push_back(weak<Node>(planted));
    }
}

// What every fighter draws where he stands, and the war god and the pets.
std::vector<Rect> BattleView::standingBoxes() const {
    std::vector<Rect> boxes;
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) boxes.push_back(fighter->standingBox());
    }
    for (const Companion& companion : companions_) {
        if (companion.figure) boxes.push_back(companion.figure->toParent().apply(companion.figure->drawnBox()));
    }
    return boxes;
}

void BattleView::standInPlaces() {
    const Rect window = inField(director::visibleRect());
    for (const BattleSide side : {OWN_SIDE, ENEMY_SIDE}) {
        const SideRoom room = roomOf(side);
        for (std::size_t i = 0; i < fighters_[side].size(); ++i) {
            const Fighter& fighter = plan_.sides[side][i];
            FighterView* view = fighters_[side][i].get();
            if (view)
                view->standAt(view->keptWithin(
                    formationPlace(side, fighter, plan_.sides[side], fieldWidth(), room).feet, window));
        }
    }
    for (const Companion& companion : companions_) {
        if (companion.figure) placeCompanion(companion);
    }
    plantScenery();
}

// A companion stands at its place behind the lines, moved in where the window would cut it, and over the buttons in
// its corner; where the room between the window's edge and the fighters is narrower than its figure, it is drawn
// smaller, against the edge, and smaller still where that leaves its plate no lane.
void BattleView::placeCompanion(const Companion& companion) {
    Figure& figure = *companion.figure;
    const bool own = companion.side == OWN_SIDE;
    const auto scaleTo = [&](double scale) { figure.setScale(own ? scale : -scale, scale); };
    const Rect window = inField(director::visibleRect()).inset(COMPANION_MARGIN);
    const auto drawn = [&] { return figure.toParent().apply(figure.drawnBox()); };
    const auto outwards = [&] { return own ? window.x - drawn().x : window.right() - drawn().right(); };
    const double full = companion.warGod ? WAR_GOD_SCALE : PET_SCALE;
    scaleTo(full);
    figure.setPosition(companionPlace(companion.side, companion.warGod, fieldWidth()));
    figure.setPositionX(figure.getPositionX() + (own ? std::max(0.0, outwards()) : std::min(0.0, outwards())));
    for (const Rect& control : overTheField()) {  // a pet in a corner stands on the buttons there
        if (control.intersects(drawn()))
            figure.setPositionY(figure.getPositionY() + control.top() + COMPANION_MARGIN - drawn().y);
    }
    const Rect box = drawn();
    double room = box.width;  // up to the nearest fighter that it would meet
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            const Rect other = fighter->standingBox();
            if (other.intersects(box))
                room = std::min(room, own ? other.x - box.x : box.right() - other.right()) - COMPANION_MARGIN;
        }
    }
    double scale = full * std::min(1.0, std::max(room, 1.0) / box.width);
    for (;; scale *= COMPANION_SHRINK) {
        scaleTo(scale);
        if (scale < full) figure.setPositionX(figure.getPositionX() + outwards());
        if (nameCompanion(companion) || scale < SMALLEST_COMPANION) return;
    }
}

// A companion's plate stands over its head, or as near over or under it as meets no figure, plate, standard or
// control, or else beside it; none where no such lane is near.
bool BattleView::nameCompanion(const Companion& companion) {
    if (!companion.plate) return true;
    const Rect figure = companion.figure->toParent().apply(companion.figure->drawnBox());
    const Rect window = inField(director::visibleRect()).inset(COMPANION_MARGIN);
    std::vector<Rect> kept = overTheField();
    for (const BattleSide side : {OWN_SIDE, ENEMY_SIDE}) kept.push_back(standardPlace(side, fieldWidth()).drawn);
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {  // his figure and his plate, not the air beside him under his plate
            kept.push_back(fighter->standingBox());
            kept.push_back(fighter->plateAtHome());
        }
    }
    for (const Companion& other : companions_) {
        if (&other == &companion || !other.figure) continue;
        kept.push_back(other.figure->toParent().apply(other.figure->drawnBox()));
        if (const auto plate = plateOf(other)) kept.push_back(*plate);
    }
    const Size size = companion.plate->getContentSize();
    const auto placedAt = [&](Vec2 origin) {
        const Rect box{origin, size};
        if (!window.contains(box) || std::ranges::any_of(kept, [&](const Rect& other) {
                return other.intersects(box.inset(-COMPANION_MARGIN / 2));
            }))
            return false;
        companion.plate->setPosition(origin.x + size.width / 2, origin.y);
        return true;
    };
    const double x = std::clamp(figure.center().x - size.width / 2, window.x, window.right() - size.width);
    for (double off = 0; off <= COMPANION_PLATE_REACH; off += 2) {
        for (const double y : {figure.top() + PLATE_GAP + off, figure.y - PLATE_GAP - size.height - off}) {
            if (placedAt({x, y})) return true;
        }
    }
    // Else beside it, on the field's side, from the height of its head down.
    const double beside = companion.side == OWN_SIDE ? figure.right() + PLATE_GAP : figure.x - PLATE_GAP - size.width;
    for (double y = figure.top() - size.height; y >= figure.y; y -= 2) {
        if (placedAt({beside, y})) return true;
    }
    companion.plate->setPosition(x + size.width / 2, figure.top() + PLATE_GAP);
    return false;
}

// Where a companion's plate stands, in the field's points.
std::optional<Rect> BattleView::plateOf(const Companion& companion) const {
    if (!companion.plate) return std::nullopt;
    const Size size = companion.plate->getContentSize();
    const Vec2 foot = companion.plate->getPosition();
    return Rect{foot.x - size.width / 2, foot.y, size.width, size.height};
}

Rect BattleView::inField(const Rect& world) const { return field_->toWorld().inverse().apply(world); }

// What a striker's plate keeps clear of on his way: the other plates shown, what is shown over the field, and the heads
// of those who stand in their places, the ones he strikes among them.
PlateObstacles BattleView::obstaclesTo(const FighterView& striker, std::span<const FighterView* const> struck) const {
    PlateObstacles obstacles;
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (fighter.get() == &striker) continue;
            for (const auto plate : {fighter->keptPlace(), fighter->plateWay()}) {
                if (plate) obstacles.plates.push_back(*plate);
            }
            if (!fighter->standsInPlace()) continue;
            const Rect head = fighter->standingHead();
            obstacles.standingHeads.push_back(head);
            obstacles.standingBodies.push_back(fighter->standingBox());
            if (std::ranges::find(struck, fighter.get()) != struck.end()) obstacles.struckHeads.push_back(head);
        }
    }
    for (const Companion& companion : companions_) {
        if (const auto plate = plateOf(companion)) obstacles.plates.push_back(*plate);
    }
    std::ranges::copy(overTheField(), std::back_inserter(obstacles.plates));
    return obstacles;
}

// The heading, the sides and the controls shown over the field, in its points.
std::vector<Rect> BattleView::overTheField() const {
    std::vector<Rect> boxes;
    for (const char* path : {"up.heading", "left_up.side", "right_up.side", "right_up.btn_pause", "right_down.btn_auto",
                             "right_down.btn_speed"}) {
        if (const Widget* over = at(path); over->isVisible()) boxes.push_back(inField(over->worldBox()));
    }
    return boxes;
}

// The plates follow their fighters; a striker's plate gives way to that of one who set out before him.
void BattleView::placePlates() {
    const Rect window = inField(director::visibleRect());
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) fighter->appearWithin(window);
    }
    std::vector<Rect> shown;
    for (const Companion& companion : companions_) {
        if (const auto plate = plateOf(companion)) shown.push_back(*plate);
    }
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            fighter->placeAbove();
            if (fighter->plateGoesWithHim()) continue;
            for (const auto plate : {fighter->keptPlace(), fighter->shownPlate()}) {
                if (plate) shown.push_back(*plate);
            }
        }
    }
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (!fighter->plateGoesWithHim()) continue;
            fighter->givePlateWay(false);
            const auto plate = fighter->shownPlate();
            const bool meets = plate && std::ranges::any_of(shown, [&](const Rect& other) {
                                   return keptClearOf(other).intersects(*plate);
                               });
            fighter->givePlateWay(meets);
            if (plate && !meets) shown.push_back(*plate);
        }
    }
    keepStrikersBars();
}

// A striker's bar of hit points, while his plate goes, keeps off the plates and the bars that the others show now and
// what is shown over the field.
void BattleView::keepStrikersBars() {
    std::vector<std::pair<const FighterView*, Rect>> shown;
    for (const Rect& over : overTheField()) shown.emplace_back(nullptr, over);
    for (const Companion& companion : companions_) {
        if (const auto plate = plateOf(companion)) shown.emplace_back(nullptr, *plate);
    }
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (const auto plate = fighter->shownPlate()) shown.emplace_back(fighter.get(), *plate);
            // Two bars less than a bar's height apart, one over the other, would read as one fighter's.
            if (const auto bar = fighter->keptBar())
                shown.emplace_back(fighter.get(),
                                   Rect{bar->x, bar->y - BAR_HEIGHT, bar->width, bar->height + 2 * BAR_HEIGHT});
        }
    }
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            std::vector<Rect> others, theirs;  // what his bar keeps off, and the others' plates and faces
            for (const auto& [owner, box] : shown) {
                if (owner == fighter.get()) continue;
                others.push_back(box);
                if (owner && box == owner->shownPlate()) theirs.push_back(box);
            }
            for (const auto& each : fighters_) {
                for (const auto& other : each) {
                    if (other.get() != fighter.get() && other->alive()) theirs.push_back(other->faceNow());
                }
            }
            fighter->keepBarWhileAway(others, theirs);
        }
    }
}

// Where the fighters' and the companions' plates are shown, and the bars kept for plates that give way, in the field's
// points.
std::vector<Rect> BattleView::shownPlates() const {
    std::vector<Rect> plates;
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            for (const auto shown : {fighter->shownPlate(), fighter->keptBar()}) {
                if (shown) plates.push_back(*shown);
            }
        }
    }
    for (const Companion& companion : companions_) {
        if (const auto plate = plateOf(companion)) plates.push_back(*plate);
    }
    return plates;
}

// The faces of the living, of those who stand in their places and of the strikers where they strike, and on the leaps
// of their ways, which a number rising meanwhile would meet as they go back, in the field's points.
std::vector<Rect> BattleView::faces() const {
    std::vector<Rect> faces;
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (!fighter->alive()) continue;
            faces.push_back(fighter->face());
            std::ranges::copy(fighter->facesOnTheLeap(), std::back_inserter(faces));
        }
    }
    return faces;
}

// A damage number rises over the one it strikes, and keeps apart from the numbers still showing, and off the faces,
// the plates, the heading and the controls where it can; off his face as he falls under a killing blow too.
void BattleView::showDamage(const FighterView& struck, Vec2 from, double damage, bool bySkill) {
    auto* number = overlay_->add<DigitLabel>("-" + std::to_string(std::max<std::int64_t>(floorToInteger(damage), 1)));
    number->setAnchorPoint(0.5, 0);
    const double scale = bySkill ? SKILL_NUMBER_SCALE : 1;
    number->setScale(scale);
    const Size size = number->getContentSize() * scale;
    const Rect start{from - Vec2(size.width / 2, 0), size};
    std::erase_if(numbers_, [](const ShownNumber& shown) { return !shown.label; });
    std::vector<Rect> showing;  // the rest of each one's way
    for (const ShownNumber& shown : numbers_) showing.push_back(shown.now().united(shown.end));
    std::vector<Rect> keptOff = shownPlates();
    std::ranges::copy(overTheField(), std::back_inserter(keptOff));
    std::vector<Rect> keptOffFaces = faces();
    if (!struck.alive()) keptOffFaces.push_back(struck.face());  // as he falls
    const auto [step, rise, smaller] =
        numberWay(start, NUMBER_RISE, showing, keptOff, keptOffFaces, inField(director::visibleRect()));
    number->setScale(scale * smaller);
    number->setPosition(from + step);
    numbers_.push_back({.label = weak<DigitLabel>(number),
                        .end = {from + step + Vec2(-size.width * smaller / 2, rise), size * smaller},
                        .rise = rise,
                        .shownAt = clock_,
                        .struck = weak(&struck),
                        .struckAt = struck.getPosition()});
    number->runAction(act::speed(act::sequence({act::easeSineOut(act::moveBy(NUMBER_RISE_SECONDS, {0, rise})),
                                                act::fadeOut(NUMBER_FADE_SECONDS), act::removeSelf()}),
                                 state<BattleControls>().speed));
}

Rect BattleView::ShownNumber::now() const { return {label->getPosition() - Vec2(end.width / 2, 0), end.size()}; }

std::optional<Rect> BattleView::ShownNumber::after(double seconds) const {
    if (seconds > NUMBER_RISE_SECONDS + NUMBER_FADE_SECONDS / 2) return std::nullopt;
    const double left = 1 - std::sin(std::min(1.0, seconds / NUMBER_RISE_SECONDS) * std::numbers::pi / 2);
    return Rect{end.origin() - Vec2{0, rise * left}, end.size()};
}

// A number whose fighter sets out to strike while it shows, or goes back to his place, would stand over the ground
// that he leaves: it fades at once, in the first steps of his way. It does not go with him, where it would meet the
// numbers rising at the one he strikes. One that has stood a word's space from every plate goes at once where a plate
// comes nearer, as a striker's waiting on his way beside it or shown there again, so that it never reads as part of a
// name.
void BattleView::fadeNumbers() {
    const std::vector<Rect> plates = shownPlates();
    for (ShownNumber& shown : numbers_) {
        if (!shown.label || shown.leaving) continue;
        const bool left = shown.struck && (shown.struck->getPosition() - shown.struckAt).length() > MOVED;
        const bool near = nearAPlate(shown.now(), plates), named = near && shown.stoodClear;
        shown.stoodClear = shown.stoodClear || !near;
        if (left || named) shown.leave(!named);
    }
}

// A number still showing where a striker who sets out will stand with his face under it, or that his face will pass
// under as it rises, fades as he sets out; one that his face meets on the first stretch of his way, as one beside it
// on the side he goes, or before it could fade, goes at once, before his face comes under it.
void BattleView::makeWayFor(const FighterView& striker) {
    const Rect face = striker.faceWhereHeStrikes(), setOut = striker.faceSettingOut().inset(SLIVER);
    const Rect firstStretch = setOut.united({setOut.origin() + striker.wayOut() * FIRST_STRETCH, setOut.size()});
    // How long after he sets out his face comes under a number, while it shows at half or more; none where it does not.
    const auto meetsOnHisWay = [&](const ShownNumber& shown) -> std::optional<double> {
        for (double seconds = 0; seconds <= FighterView::STRIKE_SECONDS; seconds += A_FRAME) {
            const std::optional<Rect> number = shown.after(clock_ - shown.shownAt + seconds);
            if (!number) break;
            if (liesOver(*number, striker.faceAfter(seconds))) return seconds;
        }
        return std::nullopt;
    };
    for (ShownNumber& shown : numbers_) {
        if (!shown.label || shown.leaving) continue;
        const Rect way = shown.now().united(shown.end);
        const std::optional<double> meets = meetsOnHisWay(shown);
        if (firstStretch.intersects(shown.now()) || (meets && *meets < NUMBER_LEAVING_SECONDS)) {
            shown.leave(false);
        } else if (liesOver(way, face) || meets) {
            shown.leave(true);
        }
    }
}

void BattleView::ShownNumber::leave(bool fading) {
    leaving = true;
    label->stopAllActions();
    label->setVisible(fading);
    label->runAction(act::speed(act::sequence({act::fadeOut(NUMBER_LEAVING_SECONDS), act::removeSelf()}),
                                state<BattleControls>().speed));
}

double BattleView::blowTime(std::size_t step) const {
    return ENTRY_SECONDS + 0.2 + step * BattlePlan::SECONDS_PER_BLOW;
}

void BattleView::onFrame(double seconds) {
    Screen::onFrame(seconds);
    if (held_) return;
    clock_ += seconds * state<BattleControls>().speed;
    if (clock_ < blowTime(step_)) return;
    const std::size_t step = step_++, blows = plan_.blows.size();
    // A blow struck late, after a frame that stalled, leaves the next its whole time.
    clock_ = std::min(clock_, blowTime(step));
    if (step < blows) strike(plan_.blows[step]);
    if (step == blows) celebrate();
    if (step == blows + CELEBRATION_STEPS) listeners_.ended();
}

// A charged hero deals the next blow of its side as its skill; the heroes' rage grows with every blow.
void BattleView::strike(const Blow& blow) {
    const auto& targets = fighters_[1 - blow.side];
    if (blow.hits.empty()) return;
    if (charged_ >= 0 && !fighters_[OWN_SIDE][charged_]->alive()) charged_ = -1;
    const bool skill = blow.side == OWN_SIDE && charged_ >= 0;
    const int attacker = skill ? std::exchange(charged_, -1) : blow.attacker;
    FighterView& striker = *fighters_[blow.side][attacker];
    std::vector<const FighterView*> struck;
    for (const Hit& hit : blow.hits) struck.push_back(targets[hit.target].get());
    striker.lungeAt(*struck.front(), skill, obstaclesTo(striker, struck), inField(director::visibleRect()));
    const bool leaps = leapOverThePlates(striker);
    makeWayFor(striker);
    giveWayTo(striker, struck, leaps);
    for (const Hit& hit : blow.hits) targets[hit.target]->takeHit(hit.damage, skill);
    if (blow.side == OWN_SIDE) return gainRage(attacker, skill ? -RAGE_FULL : 1);
    for (const Hit& hit : blow.hits) gainRage(hit.target, 1);
}

// The plates of those who stand where the striker's face will stand, or over his way there, give way to him, but for
// the plates of the ones he strikes, whose blows they show, and those that he leaps over; their bars of hit points stay
// in view, clear of the plates and the faces about them.
void BattleView::giveWayTo(const FighterView& striker, std::span<const FighterView* const> struck, bool leaps) {
    const Rect face = striker.faceWhereHeStrikes(), room = inField(director::visibleRect());
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (fighter.get() == &striker || std::ranges::find(struck, fighter.get()) != struck.end()) continue;
            if (liesOver(fighter->plateAtHome(), face)) {
                fighter->giveWayTo(striker, obstaclesTo(*fighter, {}), room);
            } else if (const auto under = striker.passesUnder(fighter->plateAtHome()); under && !leaps) {
                fighter->giveWayAsHePasses(striker, *under, obstaclesTo(*fighter, {}), room);
            }
        }
    }
}

// A striker whose face would pass under the plates of those who stand by on his way, but not where he strikes, leaps
// over them by the least height, up to `LEAP_MOST`, that keeps his face off every plate of those who stand all the way
// and what he draws within the window, his plate too where it goes with him, as Trương Phi over the lead's plate
// between two rows: whether he does. The plates that lie over his face where he strikes give way to him instead.
bool BattleView::leapOverThePlates(FighterView& striker) const {
    std::vector<Rect> plates;
    std::optional<WayShares> over;  // from where his face first comes under one to where it leaves the last
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) {
            if (fighter.get() == &striker || !fighter->standsInPlace() ||
                liesOver(fighter->plateAtHome(), striker.faceWhereHeStrikes()))
                continue;
            plates.push_back(fighter->plateAtHome());
            if (const auto under = striker.passesUnder(plates.back()))
                over = over ? WayShares{std::min(over->from, under->from), std::max(over->to, under->to)} : *under;
        }
    }
    if (!over || over->to >= LEAP_LANDS) return false;
    for (double height = LEAP_STEP_UP; height <= LEAP_MOST; height += LEAP_STEP_UP) {
        if (leapClears(striker, plates, *over, height)) {
            striker.leapOver(height, *over);
            return true;
        }
    }
    return false;
}

// Whether a leap that high over that stretch of his way keeps his face off the plates, what he draws within the
// window, and his plate, where it goes with him, within it and clear of the plates and what is shown over the field.
bool BattleView::leapClears(const FighterView& striker, std::span<const Rect> plates, WayShares over,
                            double height) const {
    const Rect room = inField(director::visibleRect()), head = striker.strikingHead(), art = striker.strikingBox();
    const Rect plate = striker.plateAtHome();
    std::vector<Rect> keptOff = overTheField();
    for (const Rect& other : plates) keptOff.push_back(keptClearOf(other));
    for (double share = 0; share <= 1; share += LEAP_STEP) {
        const double up = height * leapShape(share, over);
        const Vec2 along = striker.wayOut() * share, at = along + Vec2{0, up};
        if (!room.contains({art.origin() + at, art.size()}) || std::ranges::any_of(plates, [&](const Rect& other) {
                return liesOver(other, {head.origin() + at, head.size()});
            }))
            return false;
        const std::optional<double> lane = striker.lane();
        if (!lane || up <= 0) continue;
        const Rect risen{plate.origin() + along + Vec2{0, std::max(riseAt(*lane, along.length()), up)}, plate.size()};
        if (!room.contains(risen) ||
            std::ranges::any_of(keptOff, [&](const Rect& kept) { return kept.intersects(risen); }))
            return false;
    }
    return true;
}

void BattleView::gainRage(int fighter, int rage) {
    if (plan_.sides[OWN_SIDE][fighter].role != FighterRole::Hero) return;
    rage_[fighter] = std::clamp(rage_[fighter] + rage, 0, RAGE_FULL);
    FighterView& view = *fighters_[OWN_SIDE][fighter];
    const bool ready = rage_[fighter] == RAGE_FULL && view.alive() && step_ <= plan_.blows.size();
    if (ready && state<BattleControls>().autoSkills && auto_->isVisible()) return castSkill(fighter);
    view.setReady(ready && charged_ != fighter, [this, fighter] { castSkill(fighter); });
}

// The skill comes with the side's next blow, at once when that blow is the next of all.
void BattleView::castSkill(int fighter) {
    if (charged_ >= 0 && charged_ != fighter) return;
    charged_ = fighter;
    fighters_[OWN_SIDE][fighter]->setReady(false, nullptr);
    if (step_ < plan_.blows.size() && plan_.blows[step_].side == OWN_SIDE) clock_ = std::max(clock_, blowTime(step_));
}

void BattleView::celebrate() {
    pause_->setVisible(false);
    // The result screen takes the window: the heading, the sides, the controls and the plates make way.
    for (const char* path : {"up.heading", "left_up.side", "right_up.side", "right_down"})
        at(path)->runAction(act::fadeOut(0.3));
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) fighter->hidePlate();
    }
    for (const Companion& companion : companions_) {
        if (companion.plate) companion.plate->runAction(act::fadeOut(0.3));
    }
    for (const auto& winner : fighters_[plan_.won ? OWN_SIDE : ENEMY_SIDE]) winner->cheer();
}

void BattleView::leaveTheField() {
    std::vector<Node*> leaving{overlay_.get()};
    for (const auto& side : fighters_) {
        for (const auto& fighter : side) leaving.push_back(fighter.get());
    }
    for (const Companion& companion : companions_) leaving.push_back(companion.figure.get());
    for (Node* node : leaving) {
        if (node) node->runAction(act::fadeOut(LEAVING_SECONDS));
    }
}
