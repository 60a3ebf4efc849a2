// A measure rather than a test: it plays sample battles at the three sizes, frame by frame, and counts the frames in
// which a player would read the field badly, so that a change to the battle's plates, bars or numbers can be weighed
// before and after. docs/driver.md tells how it is run.
#include <cstdlib>
#include <map>
#include <ranges>

#include <fmt/format.h>
#include "desktop/battle/battle_formation.h"
#include "desktop/battle/desktop_battle.h"
#include "support/battles.h"
#include "support/game_test.h"

#include "engine/director.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"

namespace {

// What is counted, a frame at a time.
enum Count {
    NUMBER_OVER_A_FACE,    // a damage number, half shown or more, over a living fighter's face
    PLATE_OVER_A_FACE,     // a plate shown over another living fighter's face
    PLATE_ON_A_FIGURE,     // the plate of one in his place over what another draws in his
    LANE_ON_A_FIGURE,      // the plate of one out of his place over what another draws in his, his weapon's reach
                           // left out
    THREE_PLATES_STACKED,  // three plates in a column, each within two and a half plates' height of the next
    FADED_WITH_NO_BAR,     // in his place a while, his plate under half shown, and no bar kept for it at half
    HOME_WITH_NO_PLATE,    // in his place, with neither plate nor bar kept at half
    AWAY_WITH_NO_BAR,      // out of his place, with neither plate nor bar kept at half
    BOSS_AWAY_WITH_NO_BAR,
    FAR_WAITING_PLATE,  // a striker's plate shown farther from him than its width
    TWO_BARS,           // one fighter's bar shown on his plate and kept beside it at once
    BAR_ON_A_BODY,      // a bar kept for a plate, at half or more, over what another living fighter draws, his
                        // weapon's reach left out
    BAR_ASTRAY,         // a bar kept for a plate, at half or more, not over his own head's width, or nearer
                        // another's head or plate than his own head
    OWN_BAR_ASTRAY,     // the same of a striker's own bar out of his place, his plate put away or faded
    COUNTS
};
constexpr std::array<const char*, COUNTS> COUNT_NAMES{"num/face", "plate/face", "plate/body", "lane/body", "stacked",
                                                      "faded",    "home",       "away",       "boss away", "far plate",
                                                      "two bars", "bar/body",   "bar astray", "own astray"};
using Tally = std::array<int, COUNTS>;

constexpr double A_FRAME = 1.0 / 60, ENTERED = 1, SLIVER = 4, A_WHILE = 0.5, MOVED = 0.5;
constexpr int HALF_SHOWN = 128;

bool over(const Rect& box, const Rect& face) {
    const Rect under = face.intersection(box);
    return under.width > SLIVER && under.height > SLIVER;
}

bool shown(const Node& node) { return node.isShown() && node.getOpacity() > 0; }

// A fighter as the count follows him: his plate, the bar kept for it, and where he stands.
struct Followed {
    const Figure* figure;
    const Panel* plate;
    Vec2 home;
    double atHome = 0;  // seconds since he last stood elsewhere

    bool isHome() const { return (feetOf(*figure) - home).length() <= MOVED; }
    const Node* keptBar() const { return plate->getParent()->getChildByName("kept_hp"); }
    bool barAtHalf() const {
        const Node* kept = keptBar();
        return kept && kept->isShown() && kept->getOpacity() >= HALF_SHOWN;
    }
    bool plateAtHalf() const { return plate->isShown() && plate->getOpacity() >= HALF_SHOWN; }
    Rect drawn() const { return figure->toWorld().apply(figure->drawnBox()); }
    // What he draws, his weapon's reach to either side left out.
    Rect trunk() const {
        const Rect box = drawn();
        return {box.x + box.width / 4, box.y, box.width / 2, box.height};
    }
    bool isBoss() const { return figure->drawnBox().height * std::abs(figure->getScaleY()) > 200; }
};

// A kept bar that a player would not read as his: its middle not over his head's width, or over the width of
// another's head or plate that is nearer to it than his head.
bool barAstray(const Followed& fighter, const Rect& bar, const std::vector<Followed>& fighters) {
    const auto over = [&](const Rect& box) { return bar.center().x >= box.x && bar.center().x <= box.right(); };
    const Rect head = faceOf(*fighter.figure);
    if (!over(head)) return true;
    const double own = gapBetween(bar, head);
    const auto nearer = [&](const Rect& box) { return over(box) && gapBetween(bar, box) < own; };
    return std::ranges::any_of(fighters, [&](const Followed& other) {
        if (&other == &fighter || other.figure->movement() == "die") return false;
        return nearer(faceOf(*other.figure)) || (shown(*other.plate) && nearer(other.plate->worldBox()));
    });
}

// Counts in one frame what each fighter shows, or fails to.
void countFighters(std::vector<Followed>& fighters, std::array<bool, COUNTS>& seen, const auto& tell) {
    std::vector<Rect> plates;
    for (Followed& fighter : fighters) {
        if (fighter.figure->movement() == "die") continue;
        const bool home = fighter.isHome();
        fighter.atHome = home ? fighter.atHome + A_FRAME : 0;
        const bool named = fighter.plateAtHalf() || fighter.barAtHalf();
        const auto count = [&](Count what, const std::string& how) {
            seen[what] = true;
            tell(what, how.empty() ? fighter.figure->figureName() : fighter.figure->figureName() + " " + how);
        };
        if (home && fighter.atHome > A_WHILE && fighter.plate->isShown() && !named) count(FADED_WITH_NO_BAR, "");
        if (home && fighter.atHome > A_WHILE && !named) count(HOME_WITH_NO_PLATE, "");
        if (!home && !named) count(AWAY_WITH_NO_BAR, "");
        if (!home && !named && fighter.isBoss()) count(BOSS_AWAY_WITH_NO_BAR, "");
        const Node* kept = fighter.keptBar();
        const Node* own = fighter.plate->getChildByName("hp");
        if (kept && shown(*kept) && shown(*fighter.plate) && own && own->isShown()) count(TWO_BARS, "");
        if (kept && fighter.barAtHalf()) {
            for (const Followed& other : fighters) {
                if (&other != &fighter && other.figure->movement() != "die" && over(kept->worldBox(), other.trunk()))
                    count(BAR_ON_A_BODY, "on " + other.figure->figureName());
            }
        }
        if (kept && fighter.barAtHalf() && barAstray(fighter, kept->worldBox(), fighters)) {
            count(BAR_ASTRAY, home ? "home" : "away");
            if (!home) count(OWN_BAR_ASTRAY, "");
        }
        if (!shown(*fighter.plate)) continue;
        const Rect plate = fighter.plate->worldBox();
        plates.push_back(plate);
        if (!home && std::abs(plate.center().x - feetOf(*fighter.figure).x) > plate.width) count(FAR_WAITING_PLATE, "");
        for (const Followed& other : fighters) {
            if (&other == &fighter || other.figure->movement() == "die") continue;
            if (over(plate, faceOf(*other.figure))) count(PLATE_OVER_A_FACE, "over " + other.figure->figureName());
            if (home && other.isHome() && plate.intersects(other.drawn()))
                count(PLATE_ON_A_FIGURE, "on " + other.figure->figureName());
            if (!home && other.isHome() && over(plate, other.trunk()))
                count(LANE_ON_A_FIGURE, "on " + other.figure->figureName());
        }
    }
    for (const Rect& plate : plates) {
        const auto inItsColumn = [&](const Rect& other) {
            const double shared = std::min(plate.right(), other.right()) - std::max(plate.x, other.x);
            return shared > plate.width / 2 && std::abs(other.y - plate.y) < 2.5 * plate.height;
        };
        if (std::ranges::count_if(plates, inItsColumn) >= 3) seen[THREE_PLATES_STACKED] = true;
    }
}

void countNumbers(const Driver& game, std::array<bool, COUNTS>& seen, const auto& tell) {
    for (const DigitLabel* number : game.findAll<DigitLabel>()) {
        if (!number->isShown() || number->getOpacity() < HALF_SHOWN) continue;
        for (const Figure* figure : game.findAll<Figure>()) {
            if (figure->movement() == "die" || !over(number->worldBox(), faceOf(*figure))) continue;
            seen[NUMBER_OVER_A_FACE] = true;
            tell(NUMBER_OVER_A_FACE, fmt::format("\"{}\" over {}", number->getString(), figure->figureName()));
        }
    }
}

// The moments at which pictures are taken, from BATTLE_COUNTS_AT, or every fifth of a second.
std::vector<double> pictureMoments() {
    std::vector<double> moments;
    if (const char* at = std::getenv("BATTLE_COUNTS_AT")) {
        for (const auto part : std::views::split(std::string_view(at), ','))
            moments.push_back(std::stod(std::string(part.begin(), part.end())));
        return moments;
    }
    for (double moment = ENTERED; moment < LONGEST_BATTLE; moment += 0.2) moments.push_back(moment);
    return moments;
}

// Plays the battle from its start to the winners' cheer and counts its frames.
Tally countBattle(Driver& game, const std::string& name, Size size) {
    const bool verbose = std::getenv("BATTLE_COUNTS_VERBOSE") != nullptr;
    const char* shots = std::getenv("BATTLE_COUNTS_SHOTS");
    const std::vector<double> moments = shots ? pictureMoments() : std::vector<double>{};
    game.wait(ENTERED);
    std::vector<Followed> fighters;
    for (const Figure* figure : game.findAll<Figure>()) {
        if (const Panel* plate = plateOf(game, *figure)) fighters.push_back({figure, plate, feetOf(*figure)});
    }
    Tally tally{};
    for (double seconds = ENTERED; seconds < LONGEST_BATTLE; seconds += A_FRAME) {
        director::step(A_FRAME);
        const auto figures = game.findAll<Figure>();
        if (std::ranges::any_of(figures, [](const Figure* figure) { return figure->movement() == "win"; })) break;
        if (std::ranges::any_of(moments, [&](double at) { return std::abs(seconds - at) < A_FRAME / 2; }))
            game.shot(fmt::format("{}/{}_{}_{:.2f}.png", shots, name, size.width, seconds));
        const auto tell = [&](Count what, const std::string& how) {
            if (verbose)
                fmt::print("{} {}x{} {:.2f} s: {}: {}\n", name, size.width, size.height, seconds, COUNT_NAMES[what],
                           how);
        };
        std::array<bool, COUNTS> seen{};
        countFighters(fighters, seen, tell);
        countNumbers(game, seen, tell);
        for (int what = 0; what < COUNTS; ++what) tally[what] += seen[what];
    }
    return tally;
}

void printRow(const std::string& name, const Tally& tally) {
    fmt::print("{:<22}", name);
    for (const int count : tally) fmt::print(" {:>10}", count);
    fmt::print("\n");
}

// The sample battles: the tutorial's first stages as a new player fights them, the lead alone and then with the
// summoned hero beside; the opening fight; the largest formations, against a boss and against cards; a duel; a lone
// column of three; and five heroes against five.
std::vector<std::pair<std::string, std::function<void()>>> sampleBattles() {
    const auto held = [](const BattleSetUp& setUp) {
        return [setUp] {
            runHeld(setUp);
            desktopBattle().fightingContinue();
        };
    };
    const auto stage = [](int chapter, int level, std::vector<int> team, double attack) {
        BattleSetUp setUp{.base = {.chapterid = chapter, .levelid = level}};
        for (const int id : team) setUp.own.push_back(card(id, attack));
        return setUp;
    };
    BattleSetUp duel{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    duel.own = {CardVO{}, card(12, 300)};
    duel.enemies = {card(27, 300), card(21, 300)};
    BattleSetUp column{.base = {.chapterid = 4, .levelid = 61}};
    for (const int id : {10, 70, 12}) column.own.push_back(card(id, 300));
    BattleSetUp arena{.base = {.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"}};
    for (const int id : {10, 12, 13, 14, 15}) arena.own.push_back(card(id, 400));
    for (const int id : {20, 21, 22, 23, 24}) arena.enemies.push_back(card(id, 400));
    return {{"trachuyen", held(stage(1, 1, {11}, 60))},
            {"quangtong", held(stage(1, 3, {11, 32}, 60))},
            {"boss4", held(stage(1, 4, {11, 32}, 70))},
            {"binhnguyen", held(stage(2, 21, {11, 32}, 90))},
            {"opening", [] { desktopBattle().playFirstBattle(false, [] {}); }},
            {"boss", held(largestBattle(false))},
            {"cards", held(largestBattle(true))},
            {"duel", held(duel)},
            {"column", held(column)},
            {"arena", held(arena)}};
}

using BattleCounts = GameTest;

// BATTLE_COUNTS_ONLY names one battle; BATTLE_COUNTS_VERBOSE tells each moment counted; BATTLE_COUNTS_SHOTS names a
// folder for pictures, taken every fifth of a second or at the moments of BATTLE_COUNTS_AT.
TEST_F(BattleCounts, DISABLED_FramesReadBadly) {
    const char* only = std::getenv("BATTLE_COUNTS_ONLY");
    fmt::print("{:<22}", "");
    for (const char* name : COUNT_NAMES) fmt::print(" {:>10}", name);
    fmt::print("\n");
    Tally total{};
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        for (const auto& [name, start] : sampleBattles()) {
            if (only && name != only) continue;
            start();
            const Tally tally = countBattle(game, name, size);
            printRow(fmt::format("{} {}x{}", name, size.width, size.height), tally);
            for (int what = 0; what < COUNTS; ++what) total[what] += tally[what];
        }
    }
    printRow("total", total);
}

}  // namespace
