#include "features/hero/growth/growth_common.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "base/bitmap.h"
#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/heros.h"
#include "player/stats/hero_bonuses.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "ui/walk_beside_card.h"
#include "widgets/hero_figure.h"
#include "widgets/quality_color.h"

MainAttrs currentAttrs(const HeroInfo& hero) {
    return {static_cast<double>(hero.getAttack()), static_cast<double>(hero.getDef()),
            static_cast<double>(hero.getHP()), static_cast<double>(hero.getCri())};
}

int soulTypeOf(int heroId) { return heroId == qxdata::Heros().getMainID() ? ITEM_LEAD_SOUL : ITEM_HERO_SOUL; }
void openSoulSourcesOf(int heroId) { routes::hero::openSoulSources(soulTypeOf(heroId), heroId); }

Figure* standHeroOn(Node& spot, const HeroInfo& hero, double scale) {
    Figure* figure = createHeroArmature(hero);
    figure->setScale(scale);
    spot.removeAllChildren();
    spot.addChild(figure, 0, "armature");
    return figure;
}

namespace {

constexpr double WALK_SCALE = 0.38;
constexpr int WALK_TAG = 0x3a1c;               // the figure's walk, which a lesson card may narrow
constexpr int GIVE_WAY_TIMER = 0x3a1d;         // the figure's look for a lesson card across his walk
constexpr double GIVE_WAY_SECONDS = 1.0 / 60;  // a frame
// What a lesson card, which may take the rest of his walk, leaves him of it from its start: only the place where he
// stands there, so that the rest of his scene holds a card in lines at a readable size in the narrow window. He walks
// to and fro what the card leaves him, however short.
constexpr double KEPT_WALK = 0;
constexpr double TURN_BEFORE_CARD = 6;  // between his figure and a card that he turns before
constexpr double LEAST_FROM_CARD = 2;   // between his figure and a card that he stands by at the edge of his scene
// How many times as fast as he walks he steps aside from under notices that rise over his face, as the gains of his
// growth: they show a moment.
constexpr double STEP_ASIDE_HURRY = 3;

// How far the figure's drawing reaches to either side of his place, facing either way, behind and ahead of him as he
// faces, and below and above it.
struct Reach {
    double half, back, front, low, high;
};

Reach reachOf(const Figure& figure) {
    const Rect box = figure.drawnBox();
    const double scale = std::abs(figure.getScaleY());
    return {std::max(-box.x, box.right()) * scale, -box.x * scale, box.right() * scale, box.y * scale,
            box.top() * scale};
}

// The stretch of the spot's scene, in its coordinates, that his figure may stand in: the holder that the spot stands
// on.
Stretch sceneOf(const Node& spot) {
    const double left = -spot.getPositionX();
    return {left, left + spot.getParent()->getContentSize().width};
}

void stopWalking(Figure& figure) {
    while (figure.getActionByTag(WALK_TAG)) figure.stopActionByTag(WALK_TAG);
}

// Walks `stretch` to and fro at `speed`, first on to the end that he faces; where its ends meet, he walks there and
// stands. One who stands beyond it walks back onto it first, a moment, as the city's walkers do, `hurry` times as fast.
// Beside a card he keeps `kept`.
void paceStretch(Figure& figure, const Stretch& stretch, const Stretch& kept, double speed, double hurry = 1) {
    const double x = figure.getPositionX(), y = figure.getPositionY();
    const auto face = [scale = std::abs(figure.getScaleX())](double way) {
        return act::scaleTo(0, way * scale, scale);
    };
    const auto walkTo = [speed, hurry, x, y, &stretch](double to) {
        const bool onto = x < stretch.from || x > stretch.to;
        return act::moveTo(std::abs(to - x) / (onto ? speed * hurry : speed), {to, y});
    };
    stopWalking(figure);
    walksAcrossBesideCards(figure, stretch.from, stretch.to, kept.from, kept.to);
    figure.play("walk");
    if (stretch.standsStill()) {
        const Action stand = act::call([&figure] { figure.play("idle"); });
        figure.runAction(
            act::sequence({face(stretch.from < x ? -1 : 1), walkTo(stretch.from), stand}).withTag(WALK_TAG));
        return;
    }
    const double way = x < stretch.to && (figure.getScaleX() > 0 || x <= stretch.from) ? 1 : -1;
    const double ahead = way > 0 ? stretch.to : stretch.from, behind = way > 0 ? stretch.from : stretch.to;
    const double leg = stretch.length() / speed;
    const Action roundTrip =
        act::sequence({face(-way), act::moveTo(leg, {behind, y}), face(way), act::moveTo(leg, {ahead, y})});
    const Action onward =
        act::call([&figure, roundTrip] { figure.runAction(act::repeatForever(roundTrip).withTag(WALK_TAG)); });
    figure.runAction(act::sequence({face(way), walkTo(ahead), onward}).withTag(WALK_TAG));
}

// Whether `card`, in the spot's coordinates, lies over the figure somewhere along `whole`.
bool crossesWalk(const Rect& card, const Stretch& whole, const Reach& reach, double y) {
    return card.x < whole.to + reach.half && card.right() > whole.from - reach.half && card.y < y + reach.high &&
           card.top() > y + reach.low;
}

// What a walker last saw of the lesson card and of the notices rising across his walk, and the stretch he walks beside
// them.
struct SeenCard {
    std::optional<Rect> card, notices;
    Stretch walked;
};

// Where he stands whole beside `card` past an end of his walk, within `scene`, facing the way that he walks there from
// `at`: as near the card as he turns before it, or against the scene's edge, never nearer the card than
// `LEAST_FROM_CARD`. The place nearer him where both sides hold him.
std::optional<double> placePastWalk(const Rect& card, const Stretch& scene, const Reach& reach, double at) {
    std::optional<double> place;
    const auto offer = [&place, at](double x) {
        if (!place || std::abs(x - at) < std::abs(*place - at)) place = x;
    };
    const double right = std::min(card.right() + TURN_BEFORE_CARD + reach.back, scene.to - reach.front);
    if (right - reach.back >= card.right() + LEAST_FROM_CARD) offer(right);
    const double left = std::max(card.x - TURN_BEFORE_CARD - reach.back, scene.from + reach.front);
    if (left + reach.back <= card.x - LEAST_FROM_CARD) offer(left);
    return place;
}

// Of the sides of his walk that `card` leaves him, the longer, however short; where the card lies across all of it, he
// stands beside it past his walk's end where the scene holds him, else at the end of his walk that it covers the least.
Stretch longerSide(const Stretch& whole, const Rect& card, const Reach& reach, const Stretch& scene, double at) {
    const double keep = reach.half + TURN_BEFORE_CARD;
    const Stretch left{whole.from, std::min(whole.to, card.x - keep)};
    const Stretch right{std::max(whole.from, card.right() + keep), whole.to};
    const Stretch& longer = left.length() >= right.length() ? left : right;
    if (longer.length() >= 0) return longer;
    if (const std::optional<double> place = placePastWalk(card, scene, reach, at)) return {*place, *place};
    const double end = card.x - whole.from > whole.to - card.right() ? whole.from : whole.to;
    return {end, end};
}

// Of the stretches beside `card`, the one that the hero walks: alone, he paces all the side that it leaves him,
// however short, where walkers who share a side would stand by the card.
Stretch besideCard(const Stretch& whole, const Rect& card, const Reach& reach, const Stretch& scene, double at) {
    const auto stretches = stretchesBesideCard(whole, card, {at}, reach.half);
    if (!stretches) return longerSide(whole, card, reach, scene, at);
    const Stretch given = stretches->front();
    if (!given.standsStill()) return given;
    return given.from < card.center().x ? Stretch{whole.from, given.from} : Stretch{given.from, whole.to};
}

// The floating notices that rise across his walk now, as the gains of his growth, as one box in the spot's coordinates.
std::optional<Rect> noticesAcrossWalk(const Node& spot, const Stretch& whole, const Reach& reach, double y) {
    const Scene* scene = director::runningScene();
    if (!scene) return std::nullopt;
    std::optional<Rect> across;
    for (const Rect& notice : floatingNotices(*scene)) {
        const Vec2 lower = spot.convertToNodeSpace(notice.origin());
        const Vec2 upper = spot.convertToNodeSpace(Vec2(notice.right(), notice.top()));
        const Rect box(lower, Size(upper.x - lower.x, upper.y - lower.y));
        if (crossesWalk(box, whole, reach, y)) across = across ? across->united(box) : box;
    }
    return across;
}

// Of the sides of his walk that notices rising across it leave his face, the one he stands on, beside the middle of
// their column, else the other: as far as he turns before them, or, where that leaves him no walk, the end beside them
// that holds his face clear of them. Where neither side does, all of it. He keeps to the side that he walks, `walked`,
// for as long as they leave his face clear there, so that they, placed beside it, need not move again.
Stretch besideNotices(const Stretch& whole, const Stretch& walked, const Rect& column, const Reach& reach, double at) {
    const bool clearOfWalked = column.x >= walked.to + reach.half || column.right() <= walked.from - reach.half;
    if (walked != whole && clearOfWalked) return walked;
    const double keep = reach.half + TURN_BEFORE_CARD;
    const auto side = [&](bool left) -> std::optional<Stretch> {
        if (left && column.x - reach.half >= whole.from)
            return Stretch{whole.from, std::clamp(column.x - keep, whole.from, whole.to)};
        if (!left && column.right() + reach.half <= whole.to)
            return Stretch{std::clamp(column.right() + keep, whole.from, whole.to), whole.to};
        return std::nullopt;
    };
    const bool onLeft = at < column.center().x;
    return side(onLeft).value_or(side(!onLeft).value_or(whole));
}

// He turns back a few points before a lesson card that lies across his walk, and walks all of it again once it goes;
// and while notices rise across it, as the gains of his growth, he walks where they leave his face clear. Where they
// stand he learns as soon as they have taken their places (`placed`), before they are drawn there; until then he goes
// by where they stood, and once none shows, by none.
void giveWay(const Node& spot, Figure& figure, const Stretch& whole, const Stretch& kept, double speed, SeenCard& seen,
             bool placed) {
    const std::optional<Rect> card = shownCardOn(spot);
    const Reach reach = reachOf(figure);
    const double y = figure.getPositionY(), at = figure.getPositionX();
    const Scene* scene = director::runningScene();
    const bool anyNotices = scene && !floatingNotices(*scene).empty();
    const std::optional<Rect> notices = !anyNotices ? std::nullopt
                                        : placed    ? noticesAcrossWalk(spot, whole, reach, y)
                                                    : seen.notices;
    if (nearlyTheSameCard(card, seen.card) && nearlyTheSameCard(notices, seen.notices)) return;
    seen.card = card;
    seen.notices = notices;
    Stretch stretch = whole;
    if (card && crossesWalk(*card, whole, reach, y)) {
        stretch = besideCard(whole, *card, reach, sceneOf(spot), at);
    } else if (notices) {
        stretch = besideNotices(whole, seen.walked, *notices, reach, at);
    }
    if (stretch == seen.walked) return;
    seen.walked = stretch;
    paceStretch(figure, stretch, kept, speed, card ? 1 : STEP_ASIDE_HURRY);
}

}  // namespace

void walkHeroOn(Node& spot, const HeroInfo& hero, double length, double seconds) {
    Figure* figure = standHeroOn(spot, hero, WALK_SCALE);
    const Stretch whole{0, length}, kept{0, std::min(length, KEPT_WALK)};
    const double speed = length / seconds;
    paceStretch(*figure, whole, kept, speed);  // the rest of his scene is free for what stands over it
    letNoticesOver(*figure);                   // the gains of his growth rise over him, and over the scene he walks in
    givesWayToNotices(*figure, whole.from, whole.to);
    auto seen = std::make_shared<SeenCard>(SeenCard{std::nullopt, std::nullopt, whole});
    const auto look = [&spot, figure, whole, kept, speed, seen](bool placed) {
        giveWay(spot, *figure, whole, kept, speed, *seen, placed);
    };
    safeTimer(
        figure, GIVE_WAY_SECONDS, [look] { look(false); }, GIVE_WAY_TIMER);
    onNoticesPlaced(*figure, [look] { look(true); });
}

void showKindMark(ImageView& mark, int heroId) {
    const int kind = HeroConfig::GetCardType(heroId);
    mark.setVisible(kind >= HERO_KIND_ATTACK && kind <= HERO_KIND_SUPPORT);
    if (mark.isVisible()) mark.setImage(formatText("ui_main/UpgradeMain/kind_%d.png", kind));
}

void showGradedName(Text& label, const HeroInfo& hero, std::string_view joint) {
    const int step = GameColor::FormatCardName(hero.getID(), &label);
    label.setString(step > 0 ? hero.getName() + std::string(joint) + std::to_string(step) : hero.getName());
}

void floatAttrGain(int code, double gain) {
    GameNotice::ShowTextGet(GameText::GetAttrName(code).label + " +" + numberText(gain));
}

void pulseOpacity(Node& node, int lowest) {
    node.runAction(act::repeatForever(act::sequence({act::fadeTo(1, lowest), act::fadeIn(1)})));
}

bool isMysteryActive(const HeroInfo& hero, int index) { return isBitSet(hero.getMysteryStatusBitmap(), index); }

std::string mysteryImage(const NormalMystery& mystery) { return "images/Mystery/" + mystery.image; }

std::string finalMysteryText(std::string_view key, const HeroInfo& hero) {
    const int gained = hero.getMysteryFinalLevel() - 1;
    return textByKey(key, textByKey("mystery_final_type" + std::to_string(hero.getMysteryFinalType())),
                     textByKey("num" + std::to_string(gained / MYSTERY_LEVELS_PER_STEP)),
                     gained % MYSTERY_LEVELS_PER_STEP + 1);
}

std::string finalMysteryLockText(const HeroInfo& hero) {
    const Record<HeroMystery> mysteries = getHeroMysteryData(hero.getID());
    return mysteries ? textByKey("mystery_text4", atPosition(mysteries->normal, FINAL_MYSTERY_BIT - 1)->name)
                     : "Sắp mở";
}

void enterFinalMystery(const HeroInfo& hero) {
    if (isMysteryActive(hero, FINAL_MYSTERY_BIT)) {
        routes::hero_extras::openFinalMystery(hero.getID(), FinalMysteryMode::Normal);
    } else if (isMysteryActive(hero, FINAL_MYSTERY_BIT - 1)) {
        routes::hero_extras::openFinalMystery(hero.getID(), FinalMysteryMode::Choose);
    } else {
        GameNotice::ShowTextNotice(finalMysteryLockText(hero));
    }
}
