#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ranges>
#include <set>
#include <span>
#include <sstream>

#include "base/item_type.h"
#include "base/json.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/options.h"
#include "driver/monkey.h"
#include "driver/script.h"
#include "engine/art/art.h"
#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/input.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/window.h"
#include "features/buy_resource/curreny_common_layer.h"
#include "features/city/back_stack.h"
#include "features/guide/guide_frame.h"
#include "features/guide/guide_manager.h"
#include "features/guide/tip_place.h"
#include "features/hero/growth/color_materials.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "features/stage/stage_boxes.h"
#include "features/stage/sweep_layer.h"
#include "features/tasks/task_row.h"
#include "localserver/heroes.h"
#include "localserver/session.h"
#include "localserver/tasks.h"
#include "localserver/user_info.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/commands.h"
#include "routes/hero.h"
#include "routes/login.h"
#include "routes/summon.h"
#include "rules/badges/heroes.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "support/see_through.h"
#include "tables/guidance.h"
#include "tables/guide_steps.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "tables/settings.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "tables/summons.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"
#include "widgets/gain_hero.h"
#include "widgets/item_source.h"
#include "widgets/large_card.h"
#include "widgets/team_editor/common_edit_layer.h"
#include "widgets/team_upgrade.h"

// A new player led through the tutorial's later statuses, each begun where the server says the player stands.
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

constexpr int LAST_STATUS = 47;
constexpr double PRESSED_DEPTH =
    2;  // design points within the edges of what its widget draws that a finger's tip reaches
// Design points from what its widget draws within which a finger's tip rests, as eight moments a second see it: on it.
constexpr double ON_IT_GAP = 3;
// Of what the widget that a finger points at draws, the share that its hand hides over its swing: its rim, or, where
// the hand lies on the widget's face for want of room for a large hand beside it, a part of that face.
constexpr double MOST_HIDDEN_BY_THE_HAND = 0.15, MOST_HIDDEN_BY_A_HAND_ON_ITS_FACE = 0.3;
constexpr int MOST_STEPS = 60;             // of a status, with the battles that it starts
constexpr double RING_INK_RADIUS = 0.475;  // of the side of the ring's picture, where the ink of its line ends

// A moment of a step's finger: where its tip is, in world coordinates, and the share of what the widget that it points
// at draws that its hand hides.
struct FingerMoment {
    Vec2 tip;
    double hidden;
    Vec2 widget;  // the middle of the widget that it points at
};

// A step of a status as a window of a width shows it: status, step and the window's width, as the tables below list
// the steps that keep to a rule of their own.
using StepAtWidth = std::tuple<int, int, int>;

// After the chapter's first four, those that open a feature.
constexpr std::array LATER_STATUSES{6,  7,  8,  9,  10, 11, 12, 13, 16, 17, 18, 21, 23, 24, 26, 27,
                                    28, 31, 32, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};

// Where the window leaves a step's tip room clear of the pictures that the screen shows in its panels, as the summon
// pools' scenes beside the sky, above the host: status, step and the window's width.
constexpr StepAtWidth PICTURES_IN_VIEW[] = {{3, 7, 960},  {3, 7, 1280}, {3, 7, 2400}, {3, 8, 960}, {3, 8, 1280},
                                            {3, 8, 2400}, {3, 3, 960},  {3, 3, 1280}, {3, 3, 2400}};

// Where the window leaves a step's tip room beside the widget that it points at or explains, as well as away from it,
// the tip stands beside it, within `tipReach`: status, step and the window's width. In the city it stands beside its
// button under the band that the walkers' heads pass, as "Mở Tiệm Game." does; the equipment tip beside the
// piece's level; the pet page's "Về thành." under the back button, above the pet's panel, and the summon screen's
// beside the pointer, above the host, at 2400x1080.
constexpr StepAtWidth BESIDE_THEIR_WIDGET[] = {
    {9, 3, 1280}, {40, 3, 960}, {40, 3, 1280}, {42, 10, 960}, {42, 10, 1280}, {42, 10, 2400}, {4, 3, 960},
    {4, 3, 1280}, {4, 3, 2400}, {4, 5, 960},   {4, 5, 1280},  {13, 3, 1280},  {42, 3, 1280},  {3, 8, 2400},
    {4, 5, 2400}, {9, 5, 960},  {9, 5, 1280},  {7, 5, 2400},  {42, 13, 960}};

// Where the window leaves a step's tip room clear of the city's walkers head to foot, at the size of one that their
// legs pass behind and no farther from its widget, the tip stands there, as "Mở Xếp hạng." does at the wide window's
// top: over their walk, it hides them for seconds as they pass. Status, step and the window's width.
constexpr StepAtWidth WALKERS_WHOLE_IN_VIEW[] = {{10, 3, 2400}};

// Where the room beside a step's widget holds its tip only in letters smaller than the screen's words around it, and
// the window has room for it at a readable size a little farther off, within `tipLargeReach`, the tip stands there, as
// "Nâng nhanh dùng rượu tự động." does past the pointer's hand, within that reach of the widget or the pointer: status,
// step and the window's width.
constexpr StepAtWidth LARGER_A_LITTLE_FARTHER[] = {{6, 3, 1280},  {6, 3, 2400},  {12, 10, 960}, {23, 4, 960},
                                                   {24, 3, 2400}, {40, 3, 2400}, {46, 4, 1280}};

// Cards that explain one widget and still stand farther than `tipLargeReach` from it: the skill points' card in the
// mystery panel below the skill list: status, step and the window's width.
constexpr StepAtWidth EXPLAINED_FROM_AFAR[] = {{7, 5, 960}, {7, 5, 1280}};

// Where the hero screen holds a step's tip at a readable size near its widget only on the scene that the hero walks,
// as under the back button, the tip stands there, within `tipLargeReach`, and he turns back before it: status, step and
// the window's width.
constexpr StepAtWidth ON_THE_HEROS_WALK[] = {{4, 13, 960}, {5, 15, 960}, {6, 6, 960}};

// Where the hero screen's foot leaves the card of a step that points at nothing a band under the level page's and the
// colour panel's frames, between their buttons, the card stands there at `tipLargeScale` with its portrait whole, not
// smaller: status, step and the window's width.
constexpr StepAtWidth LARGE_IN_THE_HEROS_BAND[] = {{4, 9, 960},   {4, 9, 1280},  {4, 9, 2400}, {4, 10, 960},
                                                   {4, 10, 1280}, {4, 10, 2400}, {4, 11, 960}, {4, 11, 1280},
                                                   {4, 11, 2400}, {6, 5, 960},   {6, 5, 1280}, {6, 5, 2400}};

// Runs of cards that point at nothing and follow one another on one screen, as the rank-up's and the star rise's
// closing three: each is drawn at the size of the run's first, its portrait as large, so that the card does not seem
// to jump from one to the next: status, first step and last step.
constexpr std::array<std::tuple<int, int, int>, 2> ONE_SIZE_RUNS{{{4, 9, 11}, {5, 12, 14}}};

// Where the room by a step's widget, or by the words that it explains, holds its card at `tipLargeScale` only with the
// portrait smaller, or with half its room above and below it, the card stands there at that size, not smaller, though
// its larger room sets it a point farther off, as beside the challenge hub's pointer or in the bag's description box:
// status, step and the window's width.
constexpr StepAtWidth LARGE_WITH_A_SMALLER_PORTRAIT[] = {
    {5, 13, 960},   {9, 3, 960},  {28, 4, 960},  {28, 5, 960},  {43, 4, 960}, {43, 4, 1280}, {43, 4, 2400},
    {12, 22, 2400}, {36, 3, 960}, {36, 3, 1280}, {36, 3, 2400}, {41, 3, 960}, {41, 3, 1280}, {41, 3, 2400},
    {42, 9, 960},   {7, 3, 1280}, {46, 5, 960},  {46, 5, 1280}, {46, 5, 2400}};

// Where the mystery panel's lock view keeps its emblem over its bar's right end, the room that it leaves beside the
// skills' buttons holds the skill lesson's cards at `tipLargeScale`; with the emblem in the panel's middle they stood
// smaller in a strip beside it: status, step and the window's width.
constexpr StepAtWidth LARGE_BESIDE_THE_EMBLEM[] = {{7, 3, 960}, {7, 5, 960}, {7, 6, 960}, {7, 6, 1280}};

// In the band at the foot of a panel or a dialog, under the arena's rivals, the territory's defenders and the
// difficulty picker's levels, and beside the character screen's price row, the card stands at `tipLargeScale` or more
// at every size: status, step and the window's width.
constexpr StepAtWidth LARGE_AT_A_FOOT[] = {
    {11, 4, 960},  {11, 4, 1280}, {11, 4, 2400}, {17, 4, 960},  {17, 4, 1280}, {17, 4, 2400}, {31, 4, 960},
    {31, 4, 1280}, {31, 4, 2400}, {38, 4, 960},  {38, 4, 1280}, {38, 4, 2400}, {38, 5, 960},  {38, 5, 1280},
    {38, 5, 2400}, {44, 4, 960},  {44, 4, 1280}, {44, 4, 2400}, {44, 6, 960},  {44, 6, 1280}, {44, 6, 2400}};

// Where the band by a step's widget is too low for its card's three lines at `tipLargeScale`, as over the pet's panel
// or under the stage window's rewards, the card lays its words in two longer lines at that size; where the larger card
// has room only a little farther off than the smaller one, as under the summon screen's pointer, or only within
// `tipLargeReach`, as below the back button over the stage window or the equipment page, it stands there at that size:
// status, step and the window's width.
constexpr StepAtWidth LARGE_WHEN_SOUGHT_AGAIN[] = {{42, 12, 960}, {42, 12, 1280}, {16, 6, 960},  {16, 6, 1280},
                                                   {16, 6, 2400}, {3, 8, 960},    {16, 8, 1280}, {9, 6, 2400}};

// Where the room beside a step's widget holds its card in small print only beside a smaller portrait, though its words
// stand as tall as the portrait whole, the card keeps the portrait whole, larger or farther off, as the first city card
// does at 2400x1080 in the open above the icons: beside its words the smaller one reads as a thumbnail. Status, step
// and the window's width.
constexpr StepAtWidth WITH_THE_PORTRAIT_WHOLE[] = {{1, 4, 960}, {1, 4, 1280}, {1, 4, 2400}};

// Where a step's widget stands in a dialog that holds its card, the card stands inside the dialog's frame at every
// size, not on the cover beside it, though a place there would hold it larger, or nearer, as the stage window's fight
// button's card above the sweep button, where the wide window leaves room beside the window: status, step and the
// window's width.
constexpr StepAtWidth IN_THEIR_DIALOG[] = {{17, 4, 960},  {17, 4, 1280}, {17, 4, 2400}, {31, 4, 960},  {31, 4, 1280},
                                           {31, 4, 2400}, {1, 6, 960},   {1, 6, 1280},  {1, 6, 2400},  {2, 5, 960},
                                           {2, 5, 1280},  {2, 5, 2400},  {3, 11, 960},  {3, 11, 1280}, {3, 11, 2400},
                                           {4, 19, 960},  {4, 19, 1280}, {4, 19, 2400}};

// Where the pointer takes the room beside a step's widget, as under the back button in the window's corner, beside
// the challenge hub's event tab or the endless pass's reward button, where the finger comes in from the side, and the
// window leaves the tip a little room beside the pointer, the tip stands there, within `tipReach` of the pointer, not
// in a roomy place across the window, as the summon screen's does under it at 960x640: status, step and the window's
// width.
constexpr StepAtWidth BESIDE_THEIR_POINTER[] = {{42, 13, 1280}, {36, 3, 960},  {36, 3, 1280},
                                                {41, 3, 960},   {41, 3, 1280}, {23, 4, 960},
                                                {23, 4, 1280},  {23, 4, 2400}, {3, 8, 960}};

// Where the room beside the back button holds the tip only stacked over its words in small print, in a strip by the
// window's edge, and the hero list's side panel holds it at a readable size a little farther off, within
// `tipStackedReach`, the tip stands there, as the pet page's feeding tip does above the pet's panel: status, step and
// the window's width.
constexpr StepAtWidth READABLE_PAST_A_STRIP[] = {{6, 7, 1280}, {7, 7, 1280}, {9, 7, 1280}, {42, 12, 960}};

// Where a panel's foot leaves the tip room at a readable size beside the button or the item that it explains, or under
// the stage's window, it is drawn so there, not as small print among them: status, step and the window's width.
constexpr StepAtWidth READABLE_AT_A_PANELS_FOOT[] = {
    {4, 3, 960},  {4, 3, 1280},  {4, 3, 2400},  {4, 5, 960},  {4, 5, 1280},  {4, 5, 2400}, {4, 10, 960},
    {16, 6, 960}, {16, 6, 1280}, {16, 6, 2400}, {16, 7, 960}, {16, 7, 1280}, {16, 7, 2400}};

// Where the star lesson's smaller card leaves a band above the soul bar, the tip stands in it unsqueezed, with half its
// room from the bar at least, where it stood pressed on it: status, step and the window's width.
constexpr StepAtWidth ROOM_ABOVE_THE_SOUL_BAR[] = {{5, 8, 960}, {5, 8, 1280}, {5, 8, 2400}};

// Where neither the back button nor the pointer under it leaves the tip room beside them, and the bag's window has a
// title across its top, the tip stands across that edge in the window's header, a little farther from the pointer:
// status, step and the window's width.
constexpr StepAtWidth IN_A_HEADER[] = {{42, 9, 960}, {42, 9, 1280}};

// Where a tip of a line or two finds room a little farther from its widget than a column of short lines under the
// portrait would stand, it keeps its portrait beside its words: status, step and the window's width.
constexpr StepAtWidth IN_LINES[] = {{2, 4, 960}, {2, 4, 1280}, {2, 4, 2400}, {13, 3, 1280}};

// Where a step's tip is cramped between the rows above and below it, it keeps `tipRoom` from the frames on its left
// and right, as the pet page's tip under its three buttons from the pet's panel: status, step and the window's width.
constexpr StepAtWidth ROOM_ON_ITS_SIDES[] = {{42, 12, 960}};

// Where a step's tip stands on the line of plain words beside it, it keeps their line's height from their end, drawn a
// little smaller where it must, as the elite lesson's soul tip after "Lượt còn: 3": status, step and the window's
// width.
constexpr StepAtWidth A_LINE_FROM_WORDS[] = {{16, 6, 960}, {16, 6, 1280}};

// Where the room beside a step's widget is as narrow as its tip, the tip leaves a hair between them, not flush against
// the widget: status, step and the window's width.
constexpr StepAtWidth APART_FROM_THEIR_WIDGET[] = {{4, 5, 2400}};

// Where the skill page leaves a step's tip no room clear of its words, the boxes that frame them and the hero, the tip
// lies over the icon of the locked mystery, which the lesson is not about: status, step and the window's width.
constexpr StepAtWidth ICONS_GIVING_WAY[] = {{7, 3, 960},  {7, 3, 1280}, {7, 5, 960},
                                            {7, 5, 1280}, {7, 6, 960},  {7, 6, 1280}};

// The steps whose finger points into a dialog over a cover, its hand inside the dialog's frame: status and step.
constexpr std::array<std::pair<int, int>, 4> FINGERS_IN_THEIR_DIALOG{{{3, 11}, {4, 6}, {5, 4}, {5, 9}}};
// The steps whose finger points at its button from a side where it covers none of the controls beside it, as the
// star-up button's under the soul bar and its "+", and the gem tab's between its neighbours under the purses' bar.
constexpr std::array<std::pair<int, int>, 2> FINGERS_CLEAR_OF_CONTROLS{{{5, 8}, {24, 3}}};
// The steps whose finger has room for a hand of most of its size beside its button, as the equipment page's tabs under
// the purses' bar at every size of the window, the city's game shop where the heroes walk under it, and at 960, where
// the entries above and below it leave its hand 62 points between their captions and the window's edge 17, from the
// booth's side, and the hero screen's back button in the window's corner, whose hand finds room between the purses'
// bar and the tabs' column under it, and the city's stage button in the window's corner (below), and those whose hand
// lies over a picture beside its button where no room is clear of it: the ranking entry under the portrait, between
// the window's edge, "Thư" and the mini chat, and the bag's treasure tab between its neighbours, the grid's edge and
// the window's: status, step and the window's width. `LARGE_HAND` of its picture's size, or more.
constexpr StepAtWidth FINGERS_OF_A_LARGE_HAND[] = {
    {4, 13, 960},  {5, 15, 960},  {6, 6, 960},  {7, 6, 960},   {9, 6, 960},   {24, 3, 960},
    {24, 3, 1280}, {24, 3, 2400}, {26, 3, 960}, {26, 3, 1280}, {26, 3, 2400}, {40, 3, 960},
    {40, 3, 1280}, {40, 3, 2400}, {1, 4, 960},  {1, 4, 1280},  {3, 9, 960},   {3, 9, 1280},
    {4, 14, 960},  {4, 14, 1280}, {10, 3, 960}, {10, 3, 1280}, {46, 4, 960}};
constexpr double LARGE_HAND = 0.8;
constexpr double HAND_WORD_ROOM = 2;  // design points that a finger's hand keeps from the words laid beside its widget
// The steps whose large hand lies on a part of its button's face, the entries about it leaving no room for one off it:
// the city's stage button in the window's corner, between the menu's row and its column, pointed at from the upper
// left: status, step and the window's width.
constexpr StepAtWidth FINGERS_ON_THEIR_BUTTONS_FACE[] = {{1, 4, 960},  {1, 4, 1280}, {3, 9, 960},
                                                         {3, 9, 1280}, {4, 14, 960}, {4, 14, 1280}};

// The steps whose finger finds a place clear of the icons and the scenes beside its button, where it once hid a part of
// them: between the piece's icon and its name, even in the narrowest window, beside the events' tab over the cards, and
// beside the city's game shop under the lantern's entry: status, step and the window's width.
constexpr StepAtWidth FINGERS_CLEAR_OF_PICTURES[] = {{24, 3, 960},  {24, 3, 1280}, {24, 3, 2400},
                                                     {26, 3, 1280}, {26, 3, 2400}, {36, 3, 2400},
                                                     {40, 3, 2400}, {41, 3, 1280}, {41, 3, 2400}};

// The steps whose finger lies over a picture read beside its button, as an item's icon, where the screen leaves it no
// room clear of them, of the words and of the controls beside it: the city's avatar above the ranking entry, at the
// window's edge over a row of entries, and the bag's grid beside the treasure tab.
constexpr std::array<std::pair<int, int>, 2> FINGERS_OVER_PICTURES{{{10, 3}, {46, 4}}};

// Where the hero screen leaves a step's tip no room clear of its words, its controls, the hero's card and the finger
// but the scene that the hero walks across, the tip stands on the scene: status, step and the window's width. Every
// other step keeps its tip off the walkers, and off the band that the city's walkers' heads pass along their walk.
constexpr double WALKERS_TURN = 0.05;  // how soon a walker turns back before a tip that comes across his walk
constexpr StepAtWidth WALKERS_GIVING_WAY[] = {{5, 8, 960}};

// The lessons that end on a screen of their feature, as the one that their jump opens, with a title that it shows.
constexpr std::array<std::pair<int, const char*>, 14> ENDS_ON{{{11, "Đấu Trường"},
                                                               {16, "Tinh Anh"},
                                                               {17, "Đua Ngựa Đoạt Vàng"},
                                                               {18, "Đóng góp"},
                                                               {21, "Bạch Hổ"},
                                                               {23, "Ải Vô Hạn"},
                                                               {28, "Kế thừa"},
                                                               {31, "Điêu Thuyền Hiến Tửu"},
                                                               {35, "Nhà của"},
                                                               {36, "Hoạt động mở T3"},
                                                               {39, "Song Tháp"},
                                                               {41, "Lượt còn"},
                                                               {44, "Cá tính riêng"},
                                                               {46, "Nhận Mệnh Phù"}}};

// The lessons that lead the player back to the city at their end, by the back button that their last step points at.
constexpr std::array ENDS_IN_THE_CITY{6, 7, 9, 42};

// The lessons that end as the battle that they start begins: its result leads back to their feature's screen, where
// the first win's record is announced.
constexpr std::array ENDS_IN_A_BATTLE{11};

// What a status opens, by the unlock table.
std::vector<int> featuresOpenedBy(int status) {
    std::vector<int> opened;
    for (const auto& [id, row] : guidanceTables().function_unlock_xml.function_data) {
        if (row.unlock_type == FunctionUnlock::BY_TUTORIAL && row.unlock_value.status == status) opened.push_back(id);
    }
    return opened;
}

int startingStage(int status) { return guide_xml_data(status)->start_value; }

// The windows of a dialog, the panels of a screen and the pictures that stretch about what they hold, of any size.
// The tip lies across the top edge of `frame` alone, beside words that stand across that edge, as a window's title on
// its plate: there it stands in the frame's header.
bool acrossHeader(const Rect& tip, const Rect& frame, const std::vector<Rect>& words) {
    const double top = frame.top();
    if (tip.x < frame.x || tip.right() > frame.right() || tip.y <= frame.y || tip.y >= top || tip.top() <= top)
        return false;
    return std::ranges::any_of(words, [&](const Rect& each) {
        return each.x >= frame.x && each.right() <= frame.right() && std::abs(each.center().y - top) <= each.height;
    });
}

bool isFrame(const Widget& widget) {
    if (const auto* panel = dynamic_cast<const Panel*>(&widget))
        return panel->isOpaque() && !dynamic_cast<const Cover*>(panel);
    return dynamic_cast<const ImageView*>(&widget) &&
           std::ranges::any_of(widget.shownPictures(),
                               [](const std::string& path) { return art::describe(path).slice.any(); });
}

// The share of the light at the window's corners, away from the tutorial's marks, that `layer` lets through, from the
// drawn frame: 1 when it dims nothing.
double lightLetThrough(Node& layer) {
    const auto cornersLight = [] {
        const art::Pixels frame = captureFrame();
        const int inset = 6;
        double light = 0;
        for (const int x : {inset, frame.width - inset}) {
            for (const int y : {inset, frame.height - inset}) {
                const std::size_t at = 4 * (static_cast<std::size_t>(y) * frame.width + x);
                light += frame.rgba[at] + frame.rgba[at + 1] + frame.rgba[at + 2];
            }
        }
        return light;
    };
    const double dimmed = cornersLight();
    layer.setVisible(false);
    const double bright = cornersLight();
    layer.setVisible(true);
    return dimmed / bright;
}

class TutorialStatuses : public GameTest {
protected:
    explicit TutorialStatuses(const LaunchOptions& options = newWithTutorial()) : GameTest(options) {
        desktopBattle().forcedWin = true;
        game.login();
    }

    // The role is made past the tutorial, so that the login ends in the city; each test then puts it back.
    static LaunchOptions newWithTutorial() {
        LaunchOptions options = optionsFor("new");
        options.tutorial = true;
        return options;
    }

    // The role has fought through every normal stage up to the one that starts `status`, and stands at (status, 0),
    // with the team that a player has by then, whose walkers crowd the city that the lessons point in; the next login
    // finds it there. A player who `tookTheTasks` has taken the rewards of the tasks reached as they came.
    void standBefore(int status, int lastPassed, bool tookTheTasks = false) {
        server.edit([=](localserver::Session& s) {
            localserver::leadUpTo(s, status, lastPassed);
            if (tookTheTasks) localserver::takeReachedSteps(s);
        });
        routes::login::gameLogout();
        game.wait(2);
        game.login();
    }

    Node* frame() const { return director::runningScene()->getChildByTag(PLAYER_GUIDE_LAY_TAG); }

    // Plays the steps as a player would, waiting out the moments between statuses, until the lesson has `reached`
    // where the test wants it.
    void playUntil(const std::function<bool(GuidePosition)>& reached) {
        for (int steps = 0; steps < MOST_STEPS && !reached(guideManager().getGuide()); ++steps) {
            const auto step = guideManager().getCurrentStepData();
            step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
        }
    }

    // Where the steps' pictures go: a later status's own test, which alone plays it, under "guide"; any other test,
    // which plays steps that another plays too, in a folder of its name, so that two tests running side by side never
    // write one picture and the folder is the same from run to run.
    static std::string picturesFolder() {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        return test.value_param() ? "guide" : fmt::format("guide/{}", test.name());
    }

    // Does what the step on screen asks, as a player would.
    void playStep(const GuideStep& step) {
        game.wait(0.2);  // the step's report is answered
        switch (step.type) {
            case 1:
            case 8: return game.tap(step.button_name.substr(step.button_name.find(',') + 1));
            case 2:
            case 3: return game.tap(frame()->findByPath("cover"));
            case 5: return game.tap("Button_6");
            case 6: return game.tap("bt_ok");
            case 9: return game.tap("btn_pass");
            default: return game.wait(std::max(step.delay, 1.0) + 0.2);
        }
    }

    // Where a widget's words lie in the window: a label's ink, a button's caption, the words that its art writes, or,
    // `inPart`, only those that it writes on a part of its picture.
    static std::vector<Rect> wordsOf(const Widget& widget, bool inPart = false) {
        std::vector<Rect> words;
        if (const auto* text = dynamic_cast<const Text*>(&widget); text && !text->getString().empty())
            words.push_back(text->toWorld().apply(text->inkBox()).inset(2));
        if (const auto* button = dynamic_cast<const Button*>(&widget); button && !button->getString().empty())
            words.push_back(button->toWorld().apply(button->captionBox()).inset(2));
        const Rect box = widget.worldBox();
        for (const std::string& path : widget.shownPictures()) {
            if (const auto area = art::describe(path).words; area && !(inPart && *area == art::Area{})) {
                words.push_back(Rect{box.x + area->left * box.width,
                                     box.top() - (area->top + area->height) * box.height, area->width * box.width,
                                     area->height * box.height}
                                    .inset(2));
            }
        }
        return words;
    }

    int screenOf(const Node* node) const {
        const Node* scene = director::runningScene();
        while (node->getParent() != scene) node = node->getParent();
        return static_cast<int>(std::ranges::find(scene->children(), node) - scene->children().begin());
    }

    // The topmost screen that holds a cover of its own, under the frame; 0 when none does.
    int topmostCovered() const {
        int topmost = 0;
        for (const Cover* cover : game.findAll<Cover>())
            if (!cover->isWithin(frame())) topmost = std::max(topmost, screenOf(cover));
        return topmost;
    }

    // The topmost screen that shows `words`, in a label, a caption or a title; 0 when none does.
    int screenShowing(std::string_view words) const {
        int topmost = 0;
        for (const Widget* widget : game.findAll<Widget>()) {
            const auto text = widget->shownText();
            if (widget->isShown() && text && text->find(words) != std::string::npos)
                topmost = std::max(topmost, screenOf(widget));
        }
        return topmost;
    }

    // Where a lesson has ended, the topmost screen with a cover of its own, but for the black market's announcement:
    // the chapter map shows it after the battle that the lesson followed, and only its one button takes it away.
    int topmostCoveredAtTheEnd() const {
        const Node* announcement = director::runningScene()->getChildByTag(BLACK_MARKET_LAYER_TAG);
        int topmost = 0;
        for (const Cover* cover : game.findAll<Cover>())
            if (!announcement || !cover->isWithin(announcement)) topmost = std::max(topmost, screenOf(cover));
        return topmost;
    }

    static bool isStacked(const Node* node) {
        for (; node; node = node->getParent())
            if (node->isStacked()) return true;
        return false;
    }

    // Whether the node is, or is carried by, a walker of the city, whose bubbles come and go as it passes by.
    static bool isWalking(const Node* node) {
        for (; node; node = node->getParent())
            if (walksAbout(*node)) return true;
        return false;
    }

    // Whether the node is carried by a walker that its screen moves on step by step, as the homestead's: always on
    // the move, whatever its figure plays.
    static bool isPacedByItsScreen(const Node* node) {
        for (; node; node = node->getParent())
            if (walksAbout(*node) && node->getNumberOfRunningActions() == 0) return true;
        return false;
    }

    const Node* pointedAt(const GuideStep& step) const {
        const auto comma = step.button_name.find(',');
        return game.find(step.button_name.substr(0, comma) + "." + step.button_name.substr(comma + 1));
    }

    // A tip that bids the player open a feature, "Mở Nhiệm vụ.", names it as the widget that it points at shows it,
    // where that widget shows words at all.
    void expectNamedAsShown(const GuideStep& step, GuidePosition at) const {
        static constexpr std::string_view OPEN = "Mở ";
        if (step.button_name.empty() || !step.word.starts_with(OPEN) || !step.word.ends_with('.')) return;
        const std::string named = step.word.substr(OPEN.size(), step.word.size() - OPEN.size() - 1);
        std::vector<std::string> shown;
        const auto gather = [&shown](const auto& self, const Node& node) -> void {
            if (const auto text = node.shownText(); text && node.isShown()) shown.push_back(*text);
            for (const Node* child : node.getChildren()) self(self, *child);
        };
        gather(gather, *pointedAt(step));
        if (shown.empty()) return;
        EXPECT_THAT(shown, Contains(named)) << "step " << at.status << "," << at.step << " names what it points at";
    }

    // The words and titles that the step's tip lies over, save those on the widget that it points at, which the tip
    // leaves in view: of the topmost screen with a cover and those above it, or from the screen that it points into if
    // that lies lower. Words on what walks the city move with it.
    std::vector<std::string> coveredByTheTip(const GuideStep& step) const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown() || (step.button_name.empty() && step.type != 3)) return {};
        Rect target;
        int lowest = topmostCovered();
        if (!step.button_name.empty()) {
            target = pointedAt(step)->worldBox();
            lowest = std::min(lowest, screenOf(pointedAt(step)));
        }
        const Rect over = tip->worldBox().inset(2);
        std::vector<std::string> covered;
        if (!step.button_name.empty() && target.intersects(over)) covered.push_back("the pointed " + step.button_name);
        for (const Widget* widget : game.findAll<Widget>()) {
            const auto* text = dynamic_cast<const Text*>(widget);
            const bool isTitle =
                text && !text->getString().empty() && (text->getStyle() == "title" || text->getStyle() == "heading");
            const std::vector<Rect> words = isTitle ? std::vector{widget->worldBox()} : wordsOf(*widget);
            const bool overWords = std::ranges::any_of(
                words, [&](const Rect& box) { return box.intersects(over) && !box.intersects(target); });
            if (overWords && widget->isShown() && !widget->isWithin(frame()) && screenOf(widget) >= lowest &&
                !isStacked(widget))
                covered.push_back(widget->path());
        }
        return covered;
    }

    // The icons that the step's tip lies over, of the screens whose words it keeps clear of, save the one that it
    // points at.
    std::vector<std::string> iconsUnderTheTip(const GuideStep& step) const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        int lowest = topmostCovered();
        const Rect target = step.button_name.empty() ? Rect{} : pointedAt(step)->worldBox();
        if (!step.button_name.empty()) lowest = std::min(lowest, screenOf(pointedAt(step)));
        const Rect over = tip->worldBox().inset(2);
        std::vector<std::string> covered;
        for (const Widget* widget : game.findAll<Widget>()) {
            const Rect box = widget->worldBox();
            if (widget->isShown() && !widget->isWithin(frame()) && screenOf(widget) >= lowest && isIcon(*widget) &&
                box.intersects(over) && !box.intersects(target))
                covered.push_back(widget->path());
        }
        return covered;
    }

    // The words that the cover of the topmost dialog dims but lets show through, as the map's title under the star
    // chest, that the step's tip lies over: of the screens from the one that holds the cover before it, where no
    // ground of the screens above, as the dialog's own body, hides them.
    std::vector<std::string> dimmedUnderTheTip() const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        const int top = topmostCovered();
        const Cover* cover = nullptr;
        int below = 0;
        for (const Cover* each : game.findAll<Cover>()) {
            if (each->isWithin(frame())) continue;
            if (screenOf(each) == top) cover = each;
            if (screenOf(each) < top) below = std::max(below, screenOf(each));
        }
        if (!cover || !cover->shownPictures().empty() || cover->getBackGroundColor().a == 255) return {};
        const Rect over = tip->worldBox().inset(2);
        std::vector<std::string> covered;
        for (const Widget* widget : game.findAll<Widget>()) {
            const int screen = screenOf(widget);
            const bool overWords = std::ranges::any_of(wordsOf(*widget), [&](const Rect& box) {
                return box.intersects(over) && !hiddenByAGround(screen, top, box.intersection(over), false);
            });
            if (screen >= below && screen < top && overWords && !isStacked(widget) &&
                !hiddenByAGround(screen, top, director::visibleRect(), true))
                covered.push_back(widget->path());
        }
        return covered;
    }

    // Whether a screen above `screen`, up to `top`, lays a ground over the whole of `box`, a picture or a panel of its
    // own colour, or, `orAMap`, a map that scrolls across it, as the map's over the city: what `screen` shows there is
    // then hidden, not dimmed.
    bool hiddenByAGround(int screen, int top, const Rect& box, bool orAMap) const {
        return std::ranges::any_of(game.findAll<Widget>(), [&](const Widget* ground) {
            const int at = screenOf(ground);
            const auto* panel = dynamic_cast<const Panel*>(ground);
            const bool hides = (orAMap && dynamic_cast<const ScrollView*>(ground)) ||
                               (panel && panel->isOpaque() && !dynamic_cast<const Cover*>(ground)) ||
                               (dynamic_cast<const ImageView*>(ground) && !ground->shownPictures().empty());
            return at > screen && at <= top && hides && ground->isShown() && ground->worldBox().contains(box);
        });
    }

    // The pictures larger than an icon that the screens under the tip show in their panels, as a summon pool's scene,
    // that the step's tip lies over: not a backdrop, a band across the window or a frame about its contents.
    std::vector<std::string> picturesUnderTheTip(const GuideStep& step) const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        int lowest = topmostCovered();
        const Rect target = step.button_name.empty() ? Rect{} : pointedAt(step)->worldBox();
        if (!step.button_name.empty()) lowest = std::min(lowest, screenOf(pointedAt(step)));
        const Rect over = tip->worldBox().inset(2);
        std::vector<std::string> covered;
        for (const ImageView* picture : game.findAll<ImageView>()) {
            const Rect box = picture->worldBox();
            if (showsInAPanel(*picture) && !picture->isWithin(frame()) && screenOf(picture) >= lowest &&
                !isStacked(picture) && box.intersects(over) && !box.intersects(target))
                covered.push_back(picture->path());
        }
        return covered;
    }

    // A picture that a screen shows in one of its panels, larger than an icon, as a summon pool's scene: not a frame
    // that stretches about its contents, nor the screen's backdrop or a band across the window.
    static bool showsInAPanel(const ImageView& picture) {
        const Rect box = picture.worldBox(), window = director::visibleRect();
        const bool framed = std::ranges::any_of(
            picture.shownPictures(), [](const std::string& path) { return art::describe(path).slice.any(); });
        return !picture.shownPictures().empty() && !isIcon(picture) && !framed &&
               std::min(box.width, box.height) >= 40 && box.width * box.height <= 0.25 * window.width * window.height &&
               box.width < 0.9 * window.width;
    }

    // The figures that a screen under the tip shows, a hero or a pet, whose drawn picture the step's tip lies over: the
    // pixels that change under it when the figure is hidden, with the tip hidden too. One that walks to and fro, as the
    // hero in the hero screen's scene, is judged wherever it walks, `walking` set; a walker of the city by the band
    // that its head passes along its walk.
    std::vector<std::string> figuresUnderTheTip(const GuideStep& step, bool walking) {
        Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        int lowest = topmostCovered();
        if (!step.button_name.empty()) lowest = std::min(lowest, screenOf(pointedAt(step)));
        const Rect over = tip->worldBox().inset(2);
        tip->setVisible(false);
        std::vector<std::string> covered;
        for (Figure* figure : game.findAll<Figure>()) {
            if (!figure->isShown() || figure->isWithin(frame()) || screenOf(figure) < lowest ||
                (isStacked(figure) && !isWalking(figure)))
                continue;
            const bool walks = figure->movement() == "walk" || isPacedByItsScreen(figure);
            const Rect walked = isWalking(figure) ? walkersHeads(*figure) : figureShown(*figure);
            if (walks ? walking && walked.intersects(over) : pixelsShowingThrough(*figure, over) > 0)
                covered.push_back(figure->path());
        }
        tip->setVisible(true);
        return covered;
    }

    // A share of the finger's picture from its left and its top, mirrored and turned as it is drawn, in the window.
    static Vec2 onFinger(const Sprite& finger, double fromLeft, double fromTop) {
        const Size size = finger.getContentSize();
        const double x = finger.isFlippedX() ? 1 - fromLeft : fromLeft, y = finger.isFlippedY() ? 1 - fromTop : fromTop;
        return finger.toWorld().apply(Vec2{x * size.width, (1 - y) * size.height});
    }

    static Vec2 fingertipOf(const Sprite& finger) {
        return onFinger(finger, GuideFrame::FINGERTIP.x, GuideFrame::FINGERTIP.y);
    }

    // In world coordinates, the finger's tip and hand as it stands now.
    std::vector<Rect> fingerParts(const Sprite& finger) const {
        // A part of a turned finger is cut in small pieces, so that the boxes about them keep close to it.
        const double piece = finger.getRotation() == 0 ? 1 : 0.1;
        std::vector<Rect> parts;
        const auto addPart = [&](double left, double top, double right, double bottom) {
            for (double y = top; y < bottom - 1e-9; y += piece) {
                for (double x = left; x < right - 1e-9; x += piece) {
                    const double toX = std::min(x + piece, right), toY = std::min(y + piece, bottom);
                    const Vec2 corners[] = {onFinger(finger, x, y), onFinger(finger, toX, y), onFinger(finger, x, toY),
                                            onFinger(finger, toX, toY)};
                    const auto [lowX, highX] = std::ranges::minmax(corners | std::views::transform(&Vec2::x));
                    const auto [lowY, highY] = std::ranges::minmax(corners | std::views::transform(&Vec2::y));
                    parts.push_back(Rect{lowX, lowY, highX - lowX, highY - lowY});
                }
            }
        };
        addPart(0.18, 0.18, 0.34, 0.34);
        addPart(0.26, 0.58, 0.42, 0.74);  // the heel of the palm
        addPart(0.42, 0.34, 0.82, 0.74);
        addPart(0.42, 0.74, 0.82, 0.82);
        return parts;
    }

    // The words that the step's finger lies over as it swings, of the widget that it points at, as its caption or a
    // row's name, and of its neighbours: what lies under its tip, its palm or its wrist. The neighbours are of the
    // pointed widget's screen and those above it, and of the screens that it lies over without a cover of its own, as
    // the hero screen's tabs under the back button; not what a walker says as it passes by.
    std::vector<std::string> coveredByTheFinger(const GuideStep& step) const {
        const auto* finger = frame() ? frame()->getChildByName<Sprite>("guide_pointer") : nullptr;
        if (!finger || step.icon_type != "finger" || step.button_name.empty()) return {};
        const std::vector<Rect> parts = fingerParts(*finger);
        const Node* pointed = pointedAt(step);
        const int lowest = std::min(screenOf(pointed), topmostCovered());
        std::vector<std::string> covered;
        for (const Widget* widget : game.findAll<Widget>()) {
            if (!widget->isShown() || widget->isWithin(frame()) || screenOf(widget) < lowest || isWalking(widget))
                continue;
            // The tip cannot but touch words that fill the pointed picture.
            for (const Rect& words : wordsOf(*widget, widget == pointed)) {
                if (std::ranges::any_of(parts, [&](const Rect& at) { return words.intersects(at); }))
                    covered.push_back(widget->path());
            }
        }
        return covered;
    }

    // The words laid beside the widget that the step's finger points at, as a button's price under it, that its hand
    // comes within `HAND_WORD_ROOM` of: a hand that grazes them as it swings reads as lying on them.
    std::vector<std::string> wordsBesideGrazed(const GuideStep& step) const {
        const auto* finger = frame() ? frame()->getChildByName<Sprite>("guide_pointer") : nullptr;
        const Node* pointed = pointedAt(step);
        if (!finger || step.icon_type != "finger" || !pointed || !pointed->getParent()) return {};
        const std::vector<Rect> parts = fingerParts(*finger);
        std::vector<std::string> grazed;
        for (const Node* beside : pointed->getParent()->children()) {
            if (beside == pointed || !beside->isShown() || beside->shownText().value_or("").empty()) continue;
            const Rect near = beside->worldBox().inset(-HAND_WORD_ROOM * audit::designScale());
            if (std::ranges::any_of(parts, [&](const Rect& part) { return near.intersects(part); }))
                grazed.push_back(*beside->shownText());
        }
        return grazed;
    }

    // The widgets that `beside` picks, shown at or above the step's screen, that the finger's hand lies over; each is
    // judged by its box less `inset`.
    template <class Beside>
    std::vector<std::string> underTheFinger(const GuideStep& step, Beside beside, double inset) const {
        const auto* finger = frame() ? frame()->getChildByName<Sprite>("guide_pointer") : nullptr;
        const Node* pointed = pointedAt(step);
        if (!finger || !pointed) return {};
        const std::vector<Rect> parts = fingerParts(*finger);
        const int lowest = std::min(screenOf(pointed), topmostCovered());
        std::vector<std::string> covered;
        for (const Widget* widget : game.findAll<Widget>()) {
            if (!beside(*widget, *pointed) || !widget->isShown() || widget->isWithin(frame()) ||
                screenOf(widget) < lowest)
                continue;
            const Rect box = widget->worldBox().inset(inset);
            if (std::ranges::any_of(parts, [&](const Rect& at) { return box.intersects(at); }))
                covered.push_back(widget->path());
        }
        return covered;
    }

    // The buttons and gauges beside the step's button, clear of it, that the finger's hand lies over.
    std::vector<std::string> controlsUnderTheFinger(const GuideStep& step) const {
        const auto control = [](const Widget& widget, const Node& pointed) {
            return (dynamic_cast<const Button*>(&widget) || dynamic_cast<const LoadingBar*>(&widget)) &&
                   !widget.worldBox().intersects(pointed.worldBox());
        };
        return underTheFinger(step, control, 0);
    }

    // The icons and the scenes shown in panels beside the step's widget, as a piece's icon or a card's scene, that the
    // finger's hand lies over; not what the widget stands on.
    std::vector<std::string> lookedAtUnderTheFinger(const GuideStep& step) const {
        const auto picture = [](const Widget& widget, const Node& pointed) {
            const auto* image = dynamic_cast<const ImageView*>(&widget);
            return image && (isIcon(widget) || showsInAPanel(*image)) && !widget.isWithin(&pointed) &&
                   !pointed.isWithin(&widget) && !widget.worldBox().contains(pointed.worldBox().center());
        };
        return underTheFinger(step, picture, 2);
    }

    // The pictures read beside the step's widget, as a stage's stars under its icon, that the finger's hand lies over.
    std::vector<std::string> picturesUnderTheFinger(const GuideStep& step) const {
        const auto picture = [](const Widget& widget, const Node& pointed) {
            return widget.isReadPicture() && !widget.isWithin(&pointed) && !pointed.isWithin(&widget);
        };
        return underTheFinger(step, picture, 2);
    }

    // The frames of the screen that the step's tip lies across: the windows of a dialog, the panels of a screen and
    // the pictures that stretch about what they hold, of any size, that frame words, as the hero screen's level box.
    std::vector<std::string> framesCrossedByTheTip() const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        const Rect over = tip->worldBox().inset(2), window = director::visibleRect();
        const int lowest = topmostCovered();
        std::vector<Rect> words;
        for (const Text* text : game.findAll<Text>()) {
            if (text->isShown() && !text->getString().empty() && !text->isWithin(frame()) && !isStacked(text))
                words.push_back(text->worldBox());
        }
        std::vector<std::string> crossed;
        for (const Widget* widget : game.findAll<Widget>()) {
            const Rect box = widget->worldBox();
            if (!widget->isShown() || widget->isWithin(frame()) || isStacked(widget) || screenOf(widget) < lowest ||
                !isFrame(*widget) || box.contains(window) || !box.intersects(over) || box.contains(over) ||
                over.contains(box))
                continue;
            const bool framesWords = std::ranges::any_of(words, [&box](const Rect& each) {
                return box.contains(each.center()) && each.width * each.height < box.width * box.height;
            });
            if (framesWords && !acrossHeader(over, box, words)) crossed.push_back(widget->path());
        }
        return crossed;
    }

    // The frames of the screen that stand beside the step's tip, left or right of it at its height, nearer than
    // `tipRoom` of the tip's own points.
    std::vector<std::string> framesPressedByTheTip() const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        const Rect box = tip->worldBox();
        const double room = tipRoom * std::abs(tip->toWorld().d) - 0.5;
        const int lowest = topmostCovered();
        std::vector<std::string> pressed;
        for (const Widget* widget : game.findAll<Widget>()) {
            const Rect other = widget->worldBox();
            if (!widget->isShown() || widget->isWithin(frame()) || isStacked(widget) || screenOf(widget) < lowest ||
                !isFrame(*widget) || other.y >= box.top() || other.top() <= box.y)
                continue;
            const double gap = std::max(other.x - box.right(), box.x - other.right());
            if (gap >= 0 && gap < room) pressed.push_back(widget->path());
        }
        return pressed;
    }

    // The plain words on the tip's line that stand nearer to it than their line's height, on either side.
    std::vector<std::string> wordsPressedByTheTip() const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        if (!tip || !tip->isShown()) return {};
        const Rect box = tip->worldBox();
        const int lowest = topmostCovered();
        std::vector<std::string> pressed;
        for (const Text* words : game.findAll<Text>()) {
            const Rect ink = words->toWorld().apply(words->inkBox());
            if (!words->isShown() || words->getString().empty() || words->isWithin(frame()) ||
                screenOf(words) < lowest || ink.y >= box.top() || ink.top() <= box.y)
                continue;
            const double gap = std::max(ink.x - box.right(), box.x - ink.right());
            if (gap >= 0 && gap < ink.height) pressed.push_back(words->path());
        }
        return pressed;
    }

    // The step's ring draws its line whole inside the window as it grows, as about a back button in its corner: its
    // picture's ink ends short of the sides of its room at its largest, by its share of the ring's box.
    void expectRingInWindow(GuidePosition at, Size size) const {
        const Node* ring = frame() ? frame()->getChildByName("guide_ring") : nullptr;
        if (!ring || !ring->isShown()) return;
        const Rect room = ring->worldBox();
        const double rim = 0.5 - RING_INK_RADIUS;  // of each side, between the ink and the room's side
        const Rect ink = Rect{room.x + rim * room.width, room.y + rim * room.height, room.width * (1 - 2 * rim),
                              room.height * (1 - 2 * rim)}
                             .inset(0.5);
        for (const Node* piece : ring->children()) {
            const Rect drawn = piece->isClippingEnabled() ? piece->worldBox().intersection(ink) : ink;
            EXPECT_TRUE(director::visibleRect().contains(drawn))
                << "the ring of step " << at.status << "," << at.step << " is cut by the window's edge at "
                << size.width << ": " << drawn.x << "," << drawn.y << " to " << drawn.right() << "," << drawn.top();
        }
    }

    // The words that the step's ring draws over as it grows, in the pieces that it is drawn in: of the widget that it
    // points at, of its neighbours and of the tip.
    std::vector<std::string> coveredByTheRing(const GuideStep& step) const {
        const Node* ring = frame() ? frame()->getChildByName("guide_ring") : nullptr;
        if (!ring || !ring->isShown() || step.button_name.empty()) return {};
        // Grown whole, the ring's round picture reaches the sides of its room at its largest; cut, it shows in the
        // pieces of that room.
        const Rect room = ring->worldBox();
        bool whole = false;
        std::vector<Rect> pieces;
        for (const Node* piece : ring->children()) {
            if (piece->isClippingEnabled()) {
                pieces.push_back(piece->worldBox().inset(1));
            } else {
                whole = true;
            }
        }
        const auto inCircle = [&room](const Rect& words, double radius) {
            const Vec2 centre = room.center();
            const double dx = std::max({words.x - centre.x, 0.0, centre.x - words.right()});
            const double dy = std::max({words.y - centre.y, 0.0, centre.y - words.top()});
            return std::hypot(dx, dy) < radius;
        };
        // An oval about a button reaches its room's sides each way.
        const auto inOval = [&room](const Rect& words) {
            const Vec2 centre = room.center();
            const double dx = std::max({words.x - centre.x, 0.0, centre.x - words.right()});
            const double dy = std::max({words.y - centre.y, 0.0, centre.y - words.top()});
            return std::hypot(dx / (room.width / 2 - 1), dy / (room.height / 2 - 1)) < 1;
        };
        const auto crosses = [&](const Rect& words) {
            if (whole) return inOval(words);
            return std::ranges::any_of(pieces, [&words](const Rect& piece) { return piece.intersects(words); });
        };
        // Cut, it sweeps no farther than the words beside its button: no piece reaches past them, as the summon's
        // ring once showed above "Lần này miễn phí" on either side of it.
        const Node* pointed = pointedAt(step);
        const Rect button = pointed->worldBox();
        // Drawn under the copy of its widget, it leaves whole what lies within the copy, which draws over it.
        const Node* copy = frame()->getChildByName(pointed->getName());
        if (copy && !audit::isWithinCopy(*copy)) copy = nullptr;  // a bare area that takes the tap
        const bool underCopy = copy && ring->getLocalZOrder() < copy->getLocalZOrder();
        const auto onTheCopy = [&](const Rect& words) {
            return underCopy && copy->worldBox().inset(-1).contains(words);
        };
        const auto sweptPast = [&](const Rect& words) {
            if (whole || words.intersects(button)) return false;
            const bool above = words.y >= button.top(), below = words.top() <= button.y;
            const bool right = words.x >= button.right(), left = words.right() <= button.x;
            return std::ranges::any_of(pieces, [&](const Rect& piece) {
                return (!above || piece.top() > words.y) && (!below || piece.y < words.top()) &&
                       (!right || piece.right() > words.x) && (!left || piece.x < words.right());
            });
        };
        std::vector<Rect> words;
        std::vector<std::string> covered;
        if (const Node* tip = frame()->findDescendant("guide_tip"); tip && tip->isShown()) {
            words.push_back(tip->worldBox());
            if (crosses(tip->worldBox()) || sweptPast(tip->worldBox())) covered.push_back("the tip");
        }
        for (const Widget* widget : game.findAll<Widget>()) {
            if (!widget->isShown() || widget->isWithin(frame()) || screenOf(widget) < screenOf(pointed)) continue;
            std::vector<Rect> own = wordsOf(*widget);
            std::erase_if(own, onTheCopy);
            words.insert(words.end(), own.begin(), own.end());
            if (std::ranges::any_of(own, crosses)) covered.push_back(widget->path());
            if (std::ranges::any_of(own, sweptPast)) covered.push_back(widget->path() + ", swept past");
        }
        // A ring cut in pieces shows straight edges across its band: where words, or the marks of its widget, leave
        // it its first size, it grows whole, and so it does, starting smaller, beside the flag of a floating stage.
        if (const auto* widget = dynamic_cast<const Widget*>(pointed)) {
            std::vector<Rect> marks = audit::ownMarksOf(*director::runningScene(), *frame(), *widget);
            std::erase_if(marks, onTheCopy);
            words.insert(words.end(), marks.begin(), marks.end());
        }
        // Over a copy, a ring cut about the copy's own words shows a square patch of the face between its pieces, as
        // once within the round "Xuất Chiến": it passes wholly under such a copy.
        const auto onCopysFace = [&](const Rect& each) {
            return copy && each.intersects(copy->worldBox().intersection(room));
        };
        const bool cutOnTheFace = std::ranges::any_of(game.findAll<Widget>(), [&](const Widget* widget) {
            return widget->isShown() && widget->isWithin(pointed) && std::ranges::any_of(wordsOf(*widget), onCopysFace);
        });
        if (copy && !underCopy && !whole && cutOnTheFace)
            covered.push_back("the face of its copy, cut about the copy's words");
        // About a button that its room holds, the ring leaves the button whole, passing under its copy or round its
        // face where no copy draws over it, as the city's entries under the frame.
        const Rect face = audit::Pressed(*dynamic_cast<const Widget*>(pointed)).box();
        const bool goesRound = room.contains(face);
        const bool overTheFace =
            whole ? room.intersects(face)
                  : std::ranges::any_of(pieces, [&face](const Rect& piece) { return piece.intersects(face.inset(1)); });
        if (goesRound && !underCopy && overTheFace) covered.push_back("the face of the button that it goes round");
        // About a point, cut, it leaves no room for its first size whole; about a button, it is cut where words cross.
        constexpr double SMALLEST_OF_LARGEST = 0.5 / 1.5;
        const double smallest = room.width / 2 * SMALLEST_OF_LARGEST - 1;
        if (!whole && !goesRound &&
            std::ranges::none_of(words, [&](const Rect& each) { return inCircle(each, smallest); }))
            covered.push_back("its own room, cut though it has room to grow whole");
        return covered;
    }

    // A tip hides while what lies under it scrolls, and shows once it has found its place; a few frames later, a walker
    // has turned back before it where it lies across his walk, as a player sees it.
    void waitForTheTip() {
        for (int tenth = 0; tenth < 20; ++tenth) {
            const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
            if (!tip || tip->isVisible()) return game.wait(WALKERS_TURN);
            game.wait(0.1);
        }
    }

    // A step of each kind that the scripts use, pictured as the player sees it.
    void lookIfPictured() {
        static constexpr std::array<std::tuple<int, int, const char*>, 8> PICTURED{{{3, 6, "summon_back"},
                                                                                    {3, 7, "dialog_touch"},
                                                                                    {3, 12, "arrow_and_tip"},
                                                                                    {4, 5, "pointer_colour"},
                                                                                    {5, 3, "star_chest"},
                                                                                    {5, 14, "star_lesson"},
                                                                                    {8, 2, "story"},
                                                                                    {12, 5, "redemption_road"}}};
        const GuidePosition now = guideManager().getGuide();
        for (const auto& [status, step, name] : PICTURED) {
            if (now == GuidePosition{status, step}) {
                game.wait(0.5);
                game.look(fmt::format("{}/{}", picturesFolder(), name));
            }
        }
    }

    // At each judged size, the step's tip and finger leave every word in view.
    void expectWordsInView(const GuideStep& step, GuidePosition at, Size size) {
        game.resize(size);
        waitForTheTip();
        shoot(at, size);
        EXPECT_THAT(coveredByTheTip(step), testing::IsEmpty())
            << "the tip of step " << at.status << "," << at.step << " (" << step.button_name << ") at " << size.width;
        if (!std::ranges::count(ICONS_GIVING_WAY, std::tuple(at.status, at.step, static_cast<int>(size.width)))) {
            EXPECT_THAT(iconsUnderTheTip(step), testing::IsEmpty())
                << "the tip of step " << at.status << "," << at.step << " covers icons at " << size.width;
        }
        if (at == GuidePosition{42, 5}) expectPedestalInView(*pointedAt(step), size);
        expectWordsBesideThePortrait(at, size);
        expectRingInWindow(at, size);
        const auto sized = StepAtWidth(at.status, at.step, static_cast<int>(size.width));
        const auto gap = [&] {
            return gapBetween(frame()->findDescendant("guide_tip")->worldBox(), pointedAt(step)->worldBox());
        };
        // A card that explains one widget with no pointer, as the homestead's "Ngự Viên đã mở", is read beside it.
        const bool explains = (step.type == 2 || step.type == 3) && !step.button_name.empty() &&
                              !std::ranges::count(EXPLAINED_FROM_AFAR, sized);
        EXPECT_TRUE(!explains || gap() / audit::designScale() <= tipLargeReach)
            << "the tip of step " << at.status << "," << at.step << " stands " << gap() / audit::designScale()
            << " points from " << step.button_name << ", which it explains, at " << size.width;
        if (std::ranges::count(LARGER_A_LITTLE_FARTHER, sized) || std::ranges::count(ON_THE_HEROS_WALK, sized)) {
            EXPECT_GE(frame()->findDescendant("guide_tip")->getScale(), tipReadableScale - 0.01)
                << "the tip of step " << at.status << "," << at.step << " is drawn small at " << size.width;
            const Rect pointer = frame()->getChildByName("guide_pointer")->worldBox();
            const double fromPointer = gapBetween(frame()->findDescendant("guide_tip")->worldBox(), pointer);
            EXPECT_LE(std::min(gap(), fromPointer), tipLargeReach * audit::designScale())
                << "the tip of step " << at.status << "," << at.step << " stands away from its widget at "
                << size.width;
        }
        if (std::ranges::count(READABLE_AT_A_PANELS_FOOT, sized)) {
            EXPECT_GE(frame()->findDescendant("guide_tip")->getScale(), tipReadableScale - 0.01)
                << "the tip of step " << at.status << "," << at.step << " is drawn small at " << size.width;
        }
        if (std::ranges::count(LARGE_IN_THE_HEROS_BAND, sized)) {
            const Rect tip = frame()->findDescendant("guide_tip")->worldBox();
            EXPECT_GE(frame()->findDescendant("guide_tip")->getScale(), tipLargeScale - 0.01)
                << "the tip of step " << at.status << "," << at.step << " is drawn small at " << size.width;
            EXPECT_LE(tip.top(), game.find("color.slots")->worldBox().y)
                << "the tip of step " << at.status << "," << at.step << " stands out of the band at " << size.width;
            EXPECT_EQ(frame()->findDescendant("guide_head")->getScale(), 1)
                << "the portrait of step " << at.status << "," << at.step << " is drawn small at " << size.width;
        }
        expectTheRunsSize(at, size);
        if (std::ranges::count(LARGE_WITH_A_SMALLER_PORTRAIT, sized) || std::ranges::count(LARGE_AT_A_FOOT, sized) ||
            std::ranges::count(LARGE_WHEN_SOUGHT_AGAIN, sized) || std::ranges::count(LARGE_BESIDE_THE_EMBLEM, sized)) {
            EXPECT_GE(frame()->findDescendant("guide_tip")->getScale(), tipLargeScale - 0.01)
                << "the tip of step " << at.status << "," << at.step << " is drawn small at " << size.width;
        }
        if (std::ranges::count(WITH_THE_PORTRAIT_WHOLE, sized)) {
            EXPECT_EQ(frame()->findDescendant("guide_head")->getScale(), 1)
                << "the portrait of step " << at.status << "," << at.step << " is drawn small at " << size.width;
        }
        if (std::ranges::count(IN_THEIR_DIALOG, sized)) {
            const Rect dialog = dialogFrameAbout(*pointedAt(step)).inset(-tipWindowRoom * audit::designScale());
            EXPECT_TRUE(dialog.contains(frame()->findDescendant("guide_tip")->worldBox()))
                << "the tip of step " << at.status << "," << at.step << " stands out of its dialog at " << size.width;
        }
        if (std::ranges::count(ROOM_ABOVE_THE_SOUL_BAR, sized)) {
            const Rect bar = game.find("m_LBStar")->worldBox();
            EXPECT_GE(gapBetween(frame()->findDescendant("guide_tip")->worldBox(), bar),
                      tipRoom / 2 * audit::designScale() - 0.5)
                << "the tip of step " << at.status << "," << at.step << " presses on the soul bar at " << size.width;
        }
        if (std::ranges::count(BESIDE_THEIR_WIDGET, sized)) {
            EXPECT_LE(gap(), tipReach * audit::designScale()) << "the tip of step " << at.status << "," << at.step
                                                              << " stands away from its widget at " << size.width;
        }
        if (std::ranges::count(WALKERS_WHOLE_IN_VIEW, sized)) {
            const Rect tip = frame()->findDescendant("guide_tip")->worldBox();
            for (const Figure* figure : game.findAll<Figure>()) {
                if (!figure->isShown() || !isWalking(figure)) continue;
                EXPECT_FALSE(figureShown(*figure).intersects(tip))
                    << "the tip of step " << at.status << "," << at.step << " lies over " << figure->path()
                    << "'s walk at " << size.width;
            }
        }
        if (std::ranges::count(BESIDE_THEIR_POINTER, sized)) {
            const Rect pointer = frame()->getChildByName("guide_pointer")->worldBox();
            EXPECT_LE(gapBetween(frame()->findDescendant("guide_tip")->worldBox(), pointer),
                      tipReach * audit::designScale())
                << "the tip of step " << at.status << "," << at.step << " stands away from its pointer at "
                << size.width;
        }
        if (std::ranges::count(READABLE_PAST_A_STRIP, sized)) {
            EXPECT_GE(frame()->findDescendant("guide_tip")->getScale(), tipReadableScale - 0.01)
                << "the tip of step " << at.status << "," << at.step << " is drawn small at " << size.width;
            EXPECT_LE(gap(), tipStackedReach * audit::designScale())
                << "the tip of step " << at.status << "," << at.step << " stands away from its widget at "
                << size.width;
        }
        if (std::ranges::count(IN_A_HEADER, sized)) {
            const Rect pointer = frame()->getChildByName("guide_pointer")->worldBox();
            EXPECT_LE(gapBetween(frame()->findDescendant("guide_tip")->worldBox(), pointer),
                      2 * tipReach * audit::designScale())
                << "the tip of step " << at.status << "," << at.step << " stands away from its pointer at "
                << size.width;
        }
        if (std::ranges::count(IN_LINES, sized)) {
            const Node* tip = frame()->findDescendant("guide_tip");
            EXPECT_LE(tip->getChildByName("guide_head")->worldBox().right(),
                      tip->getChildByName("guide_word")->worldBox().x)
                << "the tip of step " << at.status << "," << at.step << " stands over a column at " << size.width;
        }
        if (std::ranges::count(ROOM_ON_ITS_SIDES, sized)) {
            EXPECT_THAT(framesPressedByTheTip(), testing::IsEmpty())
                << "the tip of step " << at.status << "," << at.step << " is pressed against a frame at " << size.width;
        }
        if (std::ranges::count(A_LINE_FROM_WORDS, sized)) {
            EXPECT_THAT(wordsPressedByTheTip(), testing::IsEmpty())
                << "the tip of step " << at.status << "," << at.step << " is pressed against words at " << size.width;
        }
        if (std::ranges::count(APART_FROM_THEIR_WIDGET, sized)) {
            EXPECT_GE(gap(), audit::designScale()) << "the tip of step " << at.status << "," << at.step
                                                   << " stands flush against its widget at " << size.width;
        }
        EXPECT_THAT(framesCrossedByTheTip(), testing::IsEmpty())
            << "the tip of step " << at.status << "," << at.step << " lies across a frame at " << size.width;
        EXPECT_LE(linesOfTheTip(), 3U) << "the tip of step " << at.status << "," << at.step << " wraps in a column at "
                                       << size.width;
        expectContinueMarkReads(at, size);
        EXPECT_THAT(dimmedUnderTheTip(), testing::IsEmpty())
            << "the tip of step " << at.status << "," << at.step << " lies over words a dialog dims at " << size.width;
        EXPECT_THAT(figuresUnderTheTip(step, !std::ranges::count(WALKERS_GIVING_WAY, sized)), testing::IsEmpty())
            << "the tip of step " << at.status << "," << at.step << " covers a figure at " << size.width;
        if (std::ranges::count(PICTURES_IN_VIEW, std::tuple(at.status, at.step, static_cast<int>(size.width)))) {
            EXPECT_THAT(picturesUnderTheTip(step), testing::IsEmpty())
                << "the tip of step " << at.status << "," << at.step << " lies over a picture at " << size.width;
        }
        if (std::ranges::count(FINGERS_OF_A_LARGE_HAND, sized)) {
            const Node* pointer = frame()->getChildByName("guide_pointer");
            EXPECT_GE(std::abs(pointer->getScaleX()) / GuideFrame::uiScale(), LARGE_HAND)
                << "the finger of step " << at.status << "," << at.step << " is a small hand at " << size.width;
        }
        // Over its swing of a second, the finger as eight moments show it, the hand at every other one.
        std::vector<FingerMoment> swing;
        for (int phase = 0; phase < 8; ++phase, game.wait(0.125)) {
            if (const auto now = fingerMoment(step)) swing.push_back(*now);
            if (phase % 2) continue;
            EXPECT_THAT(coveredByTheFinger(step), testing::IsEmpty())
                << "the finger of step " << at.status << "," << at.step << " at " << size.width;
            EXPECT_THAT(wordsBesideGrazed(step), testing::IsEmpty())
                << "the finger of step " << at.status << "," << at.step << " at " << size.width;
            if (std::ranges::count(FINGERS_CLEAR_OF_CONTROLS, std::pair(at.status, at.step))) {
                EXPECT_THAT(controlsUnderTheFinger(step), testing::IsEmpty())
                    << "the finger of step " << at.status << "," << at.step << " at " << size.width;
            }
            if (std::ranges::count(FINGERS_CLEAR_OF_PICTURES, sized)) {
                EXPECT_THAT(lookedAtUnderTheFinger(step), testing::IsEmpty())
                    << "the finger of step " << at.status << "," << at.step << " at " << size.width;
            }
            if (!std::ranges::count(FINGERS_OVER_PICTURES, std::pair(at.status, at.step))) {
                EXPECT_THAT(picturesUnderTheFinger(step), testing::IsEmpty())
                    << "the finger of step " << at.status << "," << at.step << " at " << size.width;
            }
            if (std::ranges::count(FINGERS_IN_THEIR_DIALOG, std::pair(at.status, at.step))) {
                EXPECT_TRUE(handInItsDialog(step)) << "the finger of step " << at.status << "," << at.step << " at "
                                                   << size.width << " hangs out of its dialog";
            }
            EXPECT_THAT(coveredByTheRing(step), testing::IsEmpty())
                << "the ring of step " << at.status << "," << at.step << " at " << size.width;
        }
        if (!swing.empty()) expectPointsAtItsWidget(step, at, size, swing);
    }

    // The finger rests with its tip on what its widget draws and presses into it as it swings, hiding no more than its
    // rim over the swing, or a part of its face where a large hand has no room off it: the player sees what he is told
    // to tap, and sees the finger touch it.
    void expectPointsAtItsWidget(const GuideStep& step, GuidePosition at, Size size,
                                 const std::vector<FingerMoment>& swing) const {
        const std::string finger =
            fmt::format("the finger of step {},{} at {} ({})", at.status, at.step, size.width, step.button_name);
        const audit::Pressed pressed(*dynamic_cast<const Widget*>(pointedAt(step)));
        const auto presses = [&pressed](const FingerMoment& moment) {
            return pressed.presses(moment.tip, PRESSED_DEPTH * audit::designScale());
        };
        EXPECT_TRUE(std::ranges::any_of(swing, presses)) << finger << " never presses it";
        // The swing's two ends are the moments farthest apart; the one that does not press is the rest.
        std::pair<FingerMoment, FingerMoment> ends{swing.front(), swing.front()};
        for (const FingerMoment& one : swing) {
            for (const FingerMoment& other : swing) {
                if ((one.tip - other.tip).length() > (ends.first.tip - ends.second.tip).length()) ends = {one, other};
            }
        }
        const FingerMoment& rest = presses(ends.first) ? ends.second : ends.first;
        EXPECT_TRUE(pressed.touches(rest.tip, ON_IT_GAP * audit::designScale())) << finger << " rests away from it";
        expectRingAboutWhatIsPressed(finger, *dynamic_cast<const Widget*>(pointedAt(step)), pressed.box(), swing,
                                     presses(rest) ? std::vector{ends.first, ends.second}
                                                   : std::vector{&rest == &ends.first ? ends.second : ends.first});
        double hidden = 0;
        for (const FingerMoment& moment : swing) hidden += moment.hidden / static_cast<double>(swing.size());
        const bool onItsFace = std::ranges::count(FINGERS_ON_THEIR_BUTTONS_FACE,
                                                  StepAtWidth(at.status, at.step, static_cast<int>(size.width)));
        EXPECT_LE(hidden, onItsFace ? MOST_HIDDEN_BY_A_HAND_ON_ITS_FACE : MOST_HIDDEN_BY_THE_HAND)
            << finger << " hides it";
    }

    // The ring pulses about what the finger presses: about a button, or where its room holds the `face` that the
    // widget draws, round the face and about its middle, not as an arc beside it about the fingertip on its edge, as
    // once beside "Tăng sao"; about a larger widget, under the fingertip where it presses, and not at the middle of a
    // card whose corner it presses: within an eighth of the swing of one of the `pressing` ends, as the eight moments
    // seen come within that of them. Either way, as far again as a widget that floats moved while they were seen.
    void expectRingAboutWhatIsPressed(const std::string& finger, const Widget& widget, const Rect& face,
                                      const std::vector<FingerMoment>& swing,
                                      const std::vector<FingerMoment>& pressing) const {
        const Node* ring = frame()->getChildByName("guide_ring");
        if (!ring) return;
        double swung = 0, floated = 0;
        for (const FingerMoment& one : swing) {
            for (const FingerMoment& other : swing) {
                swung = std::max(swung, (one.tip - other.tip).length());
                floated = std::max(floated, (one.widget - other.widget).length());
            }
        }
        const Vec2 centre = ring->worldBox().center();
        if (dynamic_cast<const Button*>(&widget) || ring->worldBox().contains(face)) {
            EXPECT_TRUE(ring->worldBox().contains(face)) << finger << " is ringed across its outline";
            // About a button at the window's edge, the ring grows toward the window's inside only, off its middle
            // across that edge.
            const Rect room = ring->worldBox(), window = director::visibleRect();
            const double rim = 0.5 - RING_INK_RADIUS - 1.0 / 100;  // of each side, a point or so past the ink
            const bool atSide =
                room.x + rim * room.width <= window.x || room.right() - rim * room.width >= window.right();
            const bool atFoot =
                room.y + rim * room.height <= window.y || room.top() - rim * room.height >= window.top();
            const Vec2 off{atSide ? 0 : centre.x - face.center().x, atFoot ? 0 : centre.y - face.center().y};
            EXPECT_LE(off.length(), floated + 2) << finger << " is ringed off its middle";
            return;
        }
        double off = std::numeric_limits<double>::infinity();
        for (const FingerMoment& end : pressing) off = std::min(off, (centre - end.tip).length());
        EXPECT_LE(off, swung / 4 + floated + 2) << finger << " presses away from its ring";
    }

    // A bubble that comes and goes, and the tip, placed again as it goes, leaves it clear as it shows again. Returns
    // the bubble at its fullest, or none when it never came back.
    const Node* expectBubbleClearOfTheTip(const std::function<const Node*()>& bubble, const std::string& what,
                                          Size size) {
        const auto tip = [this] { return frame()->findDescendant("guide_tip")->worldBox(); };
        const auto opacity = [&bubble] { return bubble() ? bubble()->getOpacity() : 0; };  // gone or going
        std::vector<Rect> whileGone;
        for (int tenth = 0; tenth < 120 && (whileGone.empty() || opacity() == 0); ++tenth) {
            game.wait(0.1);
            if (opacity() == 0) whileGone.push_back(tip());
        }
        EXPECT_FALSE(whileGone.empty()) << what << " never goes at " << size.width;
        for (int tenth = 0; tenth < 10 && opacity() < 255; ++tenth) game.wait(0.1);
        EXPECT_EQ(opacity(), 255) << what << " never comes back at " << size.width;
        if (whileGone.empty() || opacity() < 255) return nullptr;
        const Node& words = *bubble()->findDescendant("node_text");
        EXPECT_TRUE(words.isShown() && !isStacked(&words)) << what << " at " << size.width;
        whileGone.push_back(tip());
        for (const Rect& at : whileGone) {
            EXPECT_FALSE(at.intersects(words.worldBox())) << "the tip hides " << what << " at " << size.width;
            EXPECT_FALSE(at.intersects(bubble()->getChildByName("root")->worldBox()))
                << "the tip lies across " << what << " at " << size.width;
        }
        return bubble();
    }

    // Over the city the jump's banner stands within the window over each icon and word of the city whole or over none
    // of it, never half over one, at each judged size.
    void expectBannerOverWholeIconsOrNone() {
        for (const Size size : game.lookedSizes) {
            game.resize(size);
            const Rect banner = game.find("Guide_UnLock.banner")->worldBox();
            EXPECT_TRUE(director::visibleRect().contains(banner)) << size.width;
            for (const Rect& read : readableUnder(*director::runningScene(), *frame())) {
                EXPECT_TRUE(!banner.intersects(read) || banner.contains(read))
                    << size.width << " " << read.x << "," << read.y;
            }
            const auto* art = game.find<ImageView>("Guide_UnLock.banner");  // its button lies on its drawn art
            EXPECT_TRUE(
                art->toWorld().apply(art->inkBox()).contains(game.find("Guide_UnLock.banner.bt_ok")->worldBox()))
                << size.width;
        }
        game.resize(game.lookedSizes.front());
    }

    const Node* bossBubble() const {
        const Node* words = game.find("button_level_4")->getParent()->getParent()->findDescendant("node_text");
        return words ? words->getParent()->getParent() : nullptr;
    }

    // The boss stage's bubble, at its fullest, shows whole in the window, its tail on the boss; or waits unseen.
    void expectBossBubbleWhole(Size size) {
        game.wait(0.1);  // placed again on the next frame after a resize
        for (int tenth = 0; tenth < 20 && bossBubble() && bossBubble()->getOpacity() < 255; ++tenth) game.wait(0.1);
        const Node* said = bossBubble();
        ASSERT_NE(said, nullptr);
        if (!said->isShown()) return;
        EXPECT_TRUE(director::visibleRect().contains(said->getChildByName("root")->worldBox()))
            << "the boss's bubble is cut at " << size.width;
        const Vec2 tail = said->findDescendant("tail")->convertToWorldSpace({0, 0});
        EXPECT_TRUE(game.find("button_level_4")->worldBox().contains(tail)) << size.width;
    }

    // The boss stage's bubble is kept clear of, whole in the window, its tail on the boss; the tip keeps its room
    // from the bubble over the whole of the boss's float, from its first rise after the tip was placed.
    void expectBossBubbleClearOfTheTip(Size size) {
        const auto bubble = [this] { return bossBubble(); };
        ASSERT_NE(bubble(), nullptr);
        game.resize(size == game.lookedSizes.front() ? game.lookedSizes.back() : game.lookedSizes.front());
        game.resize(size);  // the tip placed afresh, as the icon floats on
        double nearest = std::numeric_limits<double>::infinity();
        for (int twentieth = 0; twentieth < 32; ++twentieth) {
            const Rect tip = frame()->findDescendant("guide_tip")->worldBox();
            if (bubble()->isShown() && bubble()->getOpacity() > 0) {
                const Rect said = bubble()->getChildByName("root")->worldBox();
                const double apart =
                    std::max({said.x - tip.right(), tip.x - said.right(), said.y - tip.top(), tip.y - said.top()});
                nearest = std::min(nearest, apart / audit::designScale());
            }
            game.wait(0.05);
        }
        EXPECT_GE(nearest, tipRoom) << "the tip and the boss's bubble as it floats at " << size.width;
        ASSERT_NE(expectBubbleClearOfTheTip(bubble, "the boss's bubble", size), nullptr);
        expectBossBubbleWhole(size);
    }

    static const Node* campaignBubble() {
        const Node* city = helper::UIManager::getLayer("MAIN_CITY");
        const Node* corner = city ? city->findDescendant("right_down") : nullptr;
        const Node* button = corner ? corner->getChildByName("stage") : nullptr;
        return button ? button->getChildByName("bubble") : nullptr;
    }

    // At a step in the city while its campaign button speaks, the tip keeps clear of the button's bubble all its round.
    void expectCampaignBubbleClearOfTheTip(const GuideStep& step, Size size) {
        const Node* bubble = campaignBubble();
        if (!bubble || screenOf(bubble) != screenOf(pointedAt(step))) return;
        const GuidePosition at = guideManager().getGuide();
        expectBubbleClearOfTheTip(campaignBubble,
                                  fmt::format("the campaign button's bubble at step {},{}", at.status, at.step), size);
    }

    // A tip that waits for a tap shows the story dialog's sign at its size, however small the tip is drawn, inside the
    // tip and clear of its words.
    void expectContinueMarkReads(GuidePosition at, Size size) const {
        const Node* tip = frame()->findDescendant("guide_tip");
        const Node* mark = tip ? tip->getChildByName(TIP_CONTINUE_NAME) : nullptr;
        if (!mark) return;
        const double points = std::abs(tip->getParent()->toWorld().a);  // world points to a design point
        const Node* said = tip->findDescendant("guide_word");
        const auto* words = dynamic_cast<const Text*>(said ? said : tip->findDescendant("label_word"));
        const Rect box = mark->worldBox(), ink = words->toWorld().apply(words->inkBox());
        const std::string step = fmt::format("the mark of step {},{} at {}", at.status, at.step, size.width);
        EXPECT_NEAR(box.width / points, 34, 1) << step;
        EXPECT_NEAR(box.height / points, 28, 1) << step;
        EXPECT_TRUE(tip->worldBox().contains(box)) << step;
        EXPECT_FALSE(box.intersects(ink)) << step;
    }

    // The pedestal that the egg stands on, read as part of it, stays in view beside the tip.
    void expectPedestalInView(const Node& egg, Size size) {
        const Rect tip = frame()->findDescendant("guide_tip")->worldBox(), box = egg.worldBox();
        int pedestals = 0;
        for (const Node* sibling : egg.getParent()->children()) {
            const Rect ground = sibling->worldBox();
            if (sibling == &egg || !ground.contains(Vec2{box.center().x, box.y}) || ground.width > 2 * box.width)
                continue;
            ++pedestals;
            EXPECT_FALSE(tip.intersects(ground)) << "the tip covers the egg's pedestal at " << size.width;
        }
        EXPECT_EQ(pedestals, 1);
    }

    // The tip's words stand by its portrait, as a speaker's: short words on the script's banner drawn at its natural
    // size stand across a blank from it, where a tip drawn about them holds them beside it.
    void expectWordsBesideThePortrait(GuidePosition at, Size size) {
        const Node* tip = frame()->findDescendant("guide_tip");
        const Node* head = tip ? tip->getChildByName("guide_head") : nullptr;
        const auto* words = tip ? tip->getChildByName<Text>("guide_word") : nullptr;
        if (!head || !words || words->getString().empty() || !tip->isVisible()) return;
        const Rect portrait = head->worldBox(), ink = words->toWorld().apply(words->inkBox());
        if (ink.x < portrait.center().x) return;  // under it, in a stacked tip
        EXPECT_LE((ink.x - portrait.right()) / std::abs(tip->toWorld().d), widestPortraitGap)
            << "the words of step " << at.status << "," << at.step << " stand apart from the portrait at "
            << size.width;
    }

    // A card of a run of `ONE_SIZE_RUNS` is drawn at the size of the run's first card at the window's size, with its
    // portrait as large.
    void expectTheRunsSize(GuidePosition at, Size size) {
        const auto run = std::ranges::find_if(ONE_SIZE_RUNS, [&at](const auto& each) {
            const auto [status, first, last] = each;
            return at.status == status && at.step >= first && at.step <= last;
        });
        if (run == ONE_SIZE_RUNS.end()) return;
        const Node* tip = frame()->findDescendant("guide_tip");
        const Node* head = tip->getChildByName("guide_head");
        const std::pair drawn{tip->getScale(), head ? head->getScale() : 0.0};
        const std::pair key{at.status, static_cast<int>(size.width)};
        if (at.step == std::get<1>(*run)) {
            runsFirstSizes_[key] = drawn;
            return;
        }
        const auto first = runsFirstSizes_.find(key);
        if (first == runsFirstSizes_.end()) return;  // the lesson came in part way through the run
        EXPECT_NEAR(drawn.first, first->second.first, 0.01)
            << "the tip of step " << at.status << "," << at.step << " changes size in its run at " << size.width;
        EXPECT_NEAR(drawn.second, first->second.second, 0.01)
            << "the portrait of step " << at.status << "," << at.step << " changes size in its run at " << size.width;
    }

    // With SHOTS, a picture of the step as it stands at the window's size.
    void shoot(GuidePosition at, Size size) {
        if (const char* folder = std::getenv("SHOTS"); folder && *folder)
            game.shot(fmt::format("{}/{}/step_{:02}_{:02}@{}x{}.png", folder, picturesFolder(), at.status, at.step,
                                  size.width, size.height));
    }

    // The frame of the dialog that a step points into: the largest panel of its own look on the widget's screen that
    // holds the widget and leaves the window's edges in view.
    Rect dialogFrameAbout(const Node& pointed) const {
        Rect frame;
        for (const Panel* panel : game.findAll<Panel>()) {
            const Rect box = panel->worldBox();
            if (panel->isShown() && panel->isOpaque() && !dynamic_cast<const Cover*>(panel) &&
                screenOf(panel) == screenOf(&pointed) && box.contains(pointed.worldBox()) &&
                !box.contains(director::visibleRect()) && box.width * box.height > frame.width * frame.height)
                frame = box;
        }
        return frame;
    }

    // Whether the middle of the finger's hand lies in the frame of the dialog that its step points into.
    bool handInItsDialog(const GuideStep& step) const {
        const auto* finger = frame()->getChildByName<Sprite>("guide_pointer");
        return finger && dialogFrameAbout(*pointedAt(step)).contains(onFinger(*finger, 0.6, 0.5));
    }

    // How many lines the step's tip writes its words in: a column of more than three is spelt out, not read.
    std::size_t linesOfTheTip() const {
        const Node* tip = frame() ? frame()->findDescendant("guide_tip") : nullptr;
        const auto* words = tip ? tip->getChildByName<Text>("guide_word") : nullptr;
        if (!words || !tip->isShown() || words->getString().empty()) return 0;
        return layoutText(words->getString(), words->inkStyles().front(), words->getContentSize().width).lines.size();
    }

    // The step's finger as it stands now; none where the step has no finger.
    std::optional<FingerMoment> fingerMoment(const GuideStep& step) const {
        const auto* finger = frame() ? frame()->getChildByName<Sprite>("guide_pointer") : nullptr;
        const auto* pointed = dynamic_cast<const Widget*>(pointedAt(step));
        if (!finger || step.icon_type != "finger" || !pointed) return std::nullopt;
        const std::vector<Rect> parts = fingerParts(*finger);
        const std::vector<Vec2> drawn = audit::Pressed(*pointed).drawnPoints(40);
        const auto hidden = std::ranges::count_if(drawn, [&parts](Vec2 point) {
            return std::ranges::any_of(parts, [point](const Rect& part) { return part.contains(point); });
        });
        return FingerMoment{fingertipOf(*finger), drawn.empty() ? 0 : static_cast<double>(hidden) / drawn.size(),
                            pointed->worldBox().center()};
    }

    // Plays the status that is on until it ends, and any battle that it starts; `atEachSize` looks further at each step
    // that points, at each judged size.
    void playStatus(const std::function<void(GuidePosition, Size)>& atEachSize = {}) {
        const int status = guideManager().getGuide().status;
        for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide().status == status; ++steps) {
            if (confirmARise()) continue;
            if (auto step = guideManager().getCurrentStepData(); step && guideManager().isNowInGuide()) {
                lookIfPictured();
                game.wait(0.2);
                waitForTheTip();
                const GuidePosition at = guideManager().getGuide();
                game.look(
                    fmt::format("{}/step_{:02}_{:02}", picturesFolder(), at.status, at.step));  // at each judged size
                const bool points = step->type == 1 || step->type == 3 || step->type == 8;
                for (const Size size : game.lookedSizes) {
                    if (points) {
                        expectWordsInView(*step, at, size);
                        expectCampaignBubbleClearOfTheTip(*step, size);
                        if (atEachSize) atEachSize(at, size);
                    } else {
                        game.resize(size);
                        shoot(at, size);
                    }
                }
                game.resize(game.lookedSizes.front());
                if (points) expectNamedAsShown(*step, at);
                playStep(*step);
                if (step->type == 6) expectNoLockMessage(at);
            } else {
                game.wait(1);
            }
        }
        ASSERT_EQ(guideManager().getGuide(), (GuidePosition{status + 1, 0})) << "status " << status;
        game.wait(1);  // where the status leaves the player, judged and pictured as step 99
        game.look(fmt::format("{}/step_{:02}_99", picturesFolder(), status));
        for (const Size size : game.lookedSizes) {
            game.resize(size);
            shoot({status, 99}, size);
        }
        game.resize(game.lookedSizes.front());
        EXPECT_THAT(logLines, Not(Contains(HasSubstr("Error " + std::to_string(status) + "-"))))
            << "a step of status " << status << " found no button or failed its check";
        EXPECT_THAT(logLines, Not(Contains(HasSubstr("svrRsp"))))
            << "the server refused what a lesson of status " << status << " asked";
        const std::vector<Value> reports = server.sent(REPORT_GUILD_STEP);
        for (int step = 1; step <= ui_guide_length(status); ++step) {
            EXPECT_THAT(reports, Contains(json(fmt::format("[{}]", status * 10000 + step * 100))))
                << "step " << step << " of status " << status << " was never shown";
        }
    }

    // A rise of the team's level that a lesson's reply brought holds the lesson, its frame gone, until it is confirmed.
    bool confirmARise() {
        if (!game.find<TeamUpgrade>()) return false;
        EXPECT_EQ(frame(), nullptr) << "the lesson covers the rise of the team's level";
        game.look(fmt::format("{}/step_{:02}_{:02}_rise", picturesFolder(), guideManager().getGuide().status,
                              guideManager().getGuide().step));
        game.tap("TeamUpgrade.btn_close");
        game.wait(0.5);
        return true;
    }

    // A jump leads to its screen: no feature it passes on the way refuses the player as still locked.
    void expectNoLockMessage(GuidePosition at) {
        game.wait(0.5);
        for (const auto& [id, row] : guidanceTables().function_unlock_xml.function_data) {
            EXPECT_FALSE(!row.unlock_desc.empty() && game.shows(row.unlock_desc))
                << "the jump of step " << at.status << "," << at.step << " meets: " << row.unlock_desc;
        }
    }

    // Skips the stories and confirms a new level, up to the stage map again.
    void finishBattle() {
        for (int second = 0; second < 60 && !game.sees("button_exit"); ++second) {
            if (game.canTap("btn_pass")) game.tap("btn_pass");
            game.wait(1);
        }
        game.wait(6);
        if (game.find<TeamUpgrade>()) game.tap("btn_close");
        game.tap("button_exit");
        game.wait(2);
    }

    // From the city, as a player goes: the campaign's button, the stage, its battle-ready panel and the team editor;
    // then the battle to its end and back to the map.
    void fightStage(int stage) {
        game.tap("stage_mask");  // the city's stage button, under its swords
        game.wait(2);
        const std::string button = "button_level_" + std::to_string(stage);
        if (!game.sees(button)) game.tap("next_bt");  // the map opens at the chapter last fought
        game.scrollTo(button);
        game.tap(button);
        game.tap("button_fight_ready");
        game.tap("button_fight");
        finishBattle();
    }

    void expectOpen(int status, bool open) {
        for (const int id : featuresOpenedBy(status)) EXPECT_EQ(isFunctionOpen(id), open) << status << " " << id;
    }

private:
    // Of each run of `ONE_SIZE_RUNS` by its status, at each window's width: its first card's size and its portrait's.
    std::map<std::pair<int, int>, std::pair<double, double>> runsFirstSizes_;
};

class TutorialScriptRows : public WithTables {};

// The statuses played below are those that open a feature after the first chapter.
TEST_F(TutorialScriptRows, ThePlayedStatusesAreThoseThatOpenAFeature) {
    for (int status = 6; status <= LAST_STATUS; ++status) {
        const bool named = status <= 9 || !featuresOpenedBy(status).empty();
        EXPECT_EQ(named, std::ranges::count(LATER_STATUSES, status) == 1) << status;
    }
}

// The rest of the first chapter: a hero recruited into the team of stage 3, the lead hero's colour raised before
// stage 4 with the materials that the stages before dropped, then the star chest and the lead hero's star, back in the
// city. Each battle's end starts the next status.
TEST_F(TutorialStatuses, TheFirstChapterRecruitsThenRaisesAColourAndAStar) {
    standBefore(3, 2);
    ASSERT_TRUE(guideManager().isNowInGuide());
    game.wait(1);
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{3, 2}));
    game.look("guide/jump_step");
    Node* dim = frame()->getChildByName("center")->children().front();  // the banner's dim panel goes in first
    EXPECT_NEAR(lightLetThrough(*dim), 1 - 127 / 255.0, 0.03);
    expectBannerOverWholeIconsOrNone();
    playStep(*guideManager().getCurrentStepData());
    EXPECT_TRUE(isFunctionOpen(FUNCTION_SUMMON));
    game.look("guide/pointer_step");
    EXPECT_NEAR(lightLetThrough(*frame()->getChildByName("cover")), 1 - 110 / 255.0, 0.03);  // the step's opacity
    playStatus();
    EXPECT_THAT(qxdata::Teams().getLand(), Contains(testing::Ne(qxdata::Heros().getMainID())));

    finishBattle();
    EXPECT_TRUE(qxdata::Stage().getStage(3).isPassed());
    ASSERT_EQ(guideManager().getGuide().status, 4);
    game.wait(1);
    game.look("guide/jump_after_a_stage");
    // Over the map it hides none of the stages where the window has room beside them, as the wide one has at the
    // map's right; where none has, it stands where it stands over the city, over them dimmed.
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        const Rect banner = game.find("Guide_UnLock.banner")->worldBox(), window = director::visibleRect();
        const std::vector<Rect> under = readableUnder(*director::runningScene(), *frame());
        const bool hides = std::ranges::any_of(under, [&banner](const Rect& read) { return banner.intersects(read); });
        if (size.width == 2400) {
            EXPECT_FALSE(hides);
        }
        if (hides) {
            EXPECT_NEAR(banner.center().x, window.center().x, 1) << size.width;
        }
        expectBossBubbleWhole(size);
    }
    game.resize(game.lookedSizes.front());
    HeroInfo& lead = *qxdata::Heros().getHero(qxdata::Heros().getMainID());
    const int color = lead.getColor();
    playStatus([this](GuidePosition at, Size size) {
        if (at == GuidePosition{4, 16}) expectBossBubbleClearOfTheTip(size);
    });
    EXPECT_EQ(lead.getColor(), color + 1);

    finishBattle();
    ASSERT_EQ(guideManager().getGuide().status, 5);
    const int star = lead.getStar();
    game.wait(1);
    game.look("guide/jump_to_the_map");
    playStep(*guideManager().getCurrentStepData());
    game.wait(1);  // the map comes to the chapter's end
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{5, 3}));
    const Rect tip = frame()->findDescendant("guide_tip")->worldBox().inset(2);
    // The star chest's bar leaves what the map shows under it in view.
    for (const Rect& read : readableUnder(*director::runningScene(), *frame())) EXPECT_FALSE(tip.intersects(read));
    playStatus();
    EXPECT_EQ(lead.getStar(), star + 1);
    EXPECT_NE(helper::UIManager::getLayer("MAIN_CITY"), nullptr);
    EXPECT_FALSE(guideManager().isNowInGuide());
}

// A player who left during the third stage's battle plays the team lesson again with the new hero fielded: its tap on
// him keeps him in the team, and the team goes to the battle whole.
TEST_F(TutorialStatuses, TheTeamLessonAfterAResumedLoginKeepsTheHeroFieldedBefore) {
    standBefore(4, 2);
    const auto fielded = [this] {
        return std::ranges::count_if(game.find<CommonEditLayer>()->storedTeam(), [](int id) { return id != 0; });
    };
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide() != GuidePosition{3, 12}; ++steps) {
        const auto step = guideManager().getCurrentStepData();
        step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
    }
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{3, 12}));
    ASSERT_EQ(fielded(), 2);
    playStep(*guideManager().getCurrentStepData());
    game.wait(1);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{3, 13}));
    EXPECT_EQ(fielded(), 2);
}

// The colour lesson's tip on the growth screen lies across no box of words at any size, and keeps off the scene that
// the hero walks across: it stands beside the button that it points at, under the materials it fills.
TEST_F(TutorialStatuses, TheColourLessonsTipLiesAcrossNoBoxOfWordsAndLeavesTheHeroInView) {
    standBefore(4, 3);
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide() != GuidePosition{4, 3}; ++steps) {
        const auto step = guideManager().getCurrentStepData();
        step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
    }
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{4, 3}));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        waitForTheTip();
        const Rect tip = frame()->findDescendant("guide_tip")->worldBox();
        const Figure* hero = game.find<Figure>("walk.armature");
        for (double second = 0; second < 4; second += 0.5, game.wait(0.5))
            EXPECT_FALSE(tip.intersects(hero->toWorld().apply(hero->drawnBox()))) << size.width << " " << second;
        EXPECT_FALSE(tip.intersects(game.find("color.slots")->worldBox())) << size.width;
        EXPECT_THAT(framesCrossedByTheTip(), testing::IsEmpty()) << size.width;
    }
    game.resize(game.lookedSizes.front());
    game.look("guide/tip_beside_the_hero");
}

TEST_F(TutorialStatuses, SummoningOpensWithTheFirstStepOfStatusThree) {
    for (const auto& [status, step, open] : {std::tuple(2, 6, false), {3, 0, false}, {3, 1, true}, {4, 0, true}}) {
        guideManager().setIsInGuide(false);
        guideManager().setGuide(status, step);
        EXPECT_EQ(isFunctionOpen(FUNCTION_SUMMON), open) << status << "," << step;
    }
}

// A driver's script leads a new role up to a later status as the lessons before it leave a player, with the team that
// the first lessons give: the summoned hero beside the lead, who is a colour and a star up, has drunk up to the team's
// level and raised its first skill. The win of the stage that starts the status begins it; a status that no stage's
// win starts is refused.
TEST_F(TutorialStatuses, AScriptLeadsANewRoleUpToAStatus) {
    const auto run = [&](const std::string& lines) {
        std::istringstream script(lines);
        std::ostringstream out;
        runScript(game, script, out, &server);
    };
    const int stage = startingStage(12);
    run("lead 12");
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{12, 0}));
    EXPECT_FALSE(guideManager().isNowInGuide());
    EXPECT_TRUE(qxdata::Stage().getStage(stage - 1).isPassed());
    EXPECT_FALSE(qxdata::Stage().getStage(stage).isPassed());
    const int needed = get_level_xml_data(getChapterIDByLevel(stage), stage)->player_rank;
    EXPECT_GE(qxdata::Base().getLevel(), needed);

    const int leadId = qxdata::Heros().getMainID();
    const HeroInfo& lead = *qxdata::Heros().getHero(leadId);
    ASSERT_THAT(qxdata::Teams().getLand(), testing::ElementsAre(leadId, testing::Ne(0), 0, 0, 0));
    const HeroInfo& summoned = *qxdata::Heros().getHero(qxdata::Teams().getLand()[1]);
    EXPECT_EQ(std::pair(lead.getColor(), lead.getStar()), std::pair(2, 2));
    EXPECT_EQ(std::pair(lead.getBasicSkillLevel(1), lead.getBasicSkillLevel(2)), std::pair(2, 1));
    EXPECT_GT(lead.getLevel(), summoned.getLevel());
    EXPECT_GT(summoned.getLevel(), 1) << "the summoned hero fights from the first chapter's third stage on";
    fightStage(stage);
    EXPECT_TRUE(guideManager().isNowInGuide());
    EXPECT_THAT(errorOf([&] { run("lead 1"); }), HasSubstr("status 1"));
}

// The lessons that name a mode of the challenge hub end with its card in view, found by words that only that card
// shows: the hub opens on its first cards, and these lie further along.
TEST_F(TutorialStatuses, TheLessonsOfTheHubsModesEndWithTheirCardInView) {
    for (const auto& [status, words] : {std::pair(41, "Lượt thắng h.nay:"), {43, "Chỉ nhân vật tham chiến"}}) {
        standBefore(status, startingStage(status) - 1);
        fightStage(startingStage(status));
        for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide().status == status; ++steps) {
            const auto step = guideManager().getCurrentStepData();
            step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
        }
        game.wait(1);
        const Rect modes = game.find("m_SbChallenge")->worldBox();
        const Rect card = game.find(fmt::format("\"{}\"", words))->worldBox();
        EXPECT_TRUE(director::visibleRect().contains(card) && card.x >= modes.x && card.right() <= modes.right())
            << "status " << status << " ends with its card out of view";
    }
}

// A card once shown stays where it is while nothing that the player sees changes, as over the peak duel's screen,
// whose drifting clouds of the city beneath it once moved it to and fro.
TEST_F(TutorialStatuses, TheDuelLessonsCardStaysWhereItFirstShows) {
    constexpr GuidePosition SEARCH{45, 6};
    standBefore(SEARCH.status, startingStage(SEARCH.status) - 1);
    fightStage(startingStage(SEARCH.status));
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide() != SEARCH; ++steps) {
        const auto step = guideManager().getCurrentStepData();
        step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
    }
    ASSERT_EQ(guideManager().getGuide(), SEARCH);
    waitForTheTip();
    const Node* tip = frame()->findDescendant("guide_tip");
    const Rect first = tip->worldBox();
    for (int tenth = 0; tenth < 40; ++tenth) {
        game.wait(0.1);
        EXPECT_EQ(tip->worldBox(), first) << "the card moved " << tenth + 1 << " tenths of a second after it showed";
        if (tip->worldBox() != first) break;
    }
}

// A card beside the finger, placed again as something far off on the screen comes and goes, stands where it stood at
// whatever moment of the finger's swing it is placed: it keeps clear of the whole swing, not of where the hand is now.
// The line-up's card had jumped from under the first hero's card to the middle of the list.
TEST_F(TutorialStatuses, TheLineUpsCardStandsWhereItStoodAtEveryMomentOfTheFingersSwing) {
    constexpr GuidePosition LINE_UP{3, 12};
    standBefore(LINE_UP.status, 2);
    playUntil([&](GuidePosition at) { return at == LINE_UP; });
    ASSERT_EQ(guideManager().getGuide(), LINE_UP);
    auto* speck = make<Widget>();  // in the window's corner, where the card has nothing to keep clear of
    speck->setContentSize({1, 1});
    director::runningScene()->addChild(speck, NEW_GUIDE_LAYER_ORDER - 1);
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(1);
        const Node* tip = frame()->findDescendant("guide_tip");
        const Rect placed = tip->worldBox();
        for (int moment = 0; moment < 8; ++moment) {
            speck->setVisible(!speck->isVisible());
            game.wait(0.4 + moment * 0.13);  // placed again a quarter of a second on, each time further into the swing
            EXPECT_EQ(tip->worldBox(), placed) << size.width << ", placed again at moment " << moment;
        }
    }
    game.resize(game.lookedSizes.front());
}

// A lesson's card about one place stands beside it at every size, within `tipReach`, at a readable size: the
// homestead's garden card not in small print in the window's corner or over the heroes before the hall, across the
// screen from the garden; the pass-and-kill card on the first stage not past the sky's far side, 136 points off the
// stage. The step, the place and words of the card that name it.
using CardAboutOnePlace = std::tuple<GuidePosition, const char*, const char*>;
class CardBesideItsPlace : public TutorialStatuses, public testing::WithParamInterface<CardAboutOnePlace> {};

TEST_P(CardBesideItsPlace, StandsBesideItLarge) {
    const auto& [at, place, named] = GetParam();
    standBefore(at.status, startingStage(at.status) - 1);
    fightStage(startingStage(at.status));
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide() != at; ++steps) {
        const auto step = guideManager().getCurrentStepData();
        step&& guideManager().isNowInGuide() ? playStep(*step) : game.wait(1);
    }
    ASSERT_EQ(guideManager().getGuide(), at);
    ASSERT_THAT(guideManager().getCurrentStepData()->word, HasSubstr(named));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        waitForTheTip();
        const Node* tip = frame()->findDescendant("guide_tip");
        EXPECT_LE(gapBetween(tip->worldBox(), game.find(place)->worldBox()) / audit::designScale(), tipReach)
            << size.width;
        EXPECT_GE(tip->getScale(), tipLargeScale - 0.01) << size.width;
    }
    game.resize(game.lookedSizes.front());
}

INSTANTIATE_TEST_SUITE_P(TutorialStatuses, CardBesideItsPlace,
                         testing::Values(CardAboutOnePlace{{35, 4}, "center.farm", "Ngự Viên"},
                                         CardAboutOnePlace{{32, 5}, "stage_1.m_PlPass", "ải đầu tiên"}));

// A role led up to a later status has the team that a player has by then, as the stages ahead expect it: it wins the
// battle that starts the status on its own strength, with every place that the stage assumes filled.
class KeptUpStatus : public TutorialStatuses, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(KeptUpStatus, WinsTheBattleThatStartsItWithTheHeroesItsStageAssumes) {
    const auto [status, heroes] = GetParam();
    desktopBattle().forcedWin = std::nullopt;
    standBefore(status, startingStage(status) - 1);
    EXPECT_EQ(std::ranges::count_if(qxdata::Teams().getLand(), [](int id) { return id != 0; }), heroes);
    fightStage(startingStage(status));
    EXPECT_TRUE(qxdata::Stage().getStage(startingStage(status)).isPassed());
    EXPECT_TRUE(guideManager().isNowInGuide()) << "status " << status << " did not begin after its battle";
}

INSTANTIATE_TEST_SUITE_P(TutorialStatuses, KeptUpStatus,
                         testing::Values(std::pair(16, 3), std::pair(21, 3), std::pair(31, 4), std::pair(40, 5),
                                         std::pair(47, 5)),
                         [](const auto& row) { return fmt::format("status{}", row.param.first); });

// The amulet lesson opens, from the bag, the chest that the win of its stage gave; the chest's amulet is stored, and a
// finger held on it in the result shows its tip.
TEST_F(TutorialStatuses, TheAmuletLessonOpensTheChestThatItsStageGave) {
    constexpr int AMULET_LESSON = 46;
    constexpr ItemTriple CHEST{ITEM_EXCHANGE, 8311, 1};
    standBefore(AMULET_LESSON, startingStage(AMULET_LESSON) - 1);
    ASSERT_EQ(getPropNumber(CHEST), 0);
    fightStage(startingStage(AMULET_LESSON));
    EXPECT_EQ(getPropNumber(CHEST), 1) << "the stage's first win gives the chest";
    const auto amulets = std::ssize(qxdata::Amulet().getAllAmulets());
    playStatus();
    EXPECT_EQ(getPropNumber(CHEST), 0);
    EXPECT_EQ(std::ssize(qxdata::Amulet().getAllAmulets()), amulets + 1);
    ASSERT_FALSE(guideManager().isNowInGuide());
    const Vec2 amulet = game.find("item1")->worldBox().center();
    input::touchBegan(amulet);
    game.wait(0.8);
    EXPECT_TRUE(game.sees("AmuletTipLayer"));
    input::touchEnded(amulet);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("AmuletTipLayer"));
}

// Where a card of the growth lesson lies across all the walk of the hero in the hero screen's scene, as "Nâng nhanh
// dùng rượu tự động." in the narrow window, he comes to stand whole beside it, within the scene: at each step, at each
// size that the window takes in turn.
class GrowthLesson : public TutorialStatuses {
protected:
    // The hero who walks in the scene of the hero screen, where it shows.
    const Figure* sceneWalker() const {
        const std::vector<Figure*> figures = game.findAll<Figure>();
        const auto hero = std::ranges::find_if(figures, [](const Figure* figure) {
            return figure->isShown() && figure->getParent()->getName() == "walk";
        });
        return hero == figures.end() ? nullptr : *hero;
    }

    // Whether the step's card shows with the hero's scene, where he stands beside it once he has walked there.
    bool judgeTheHeroBesideTheCard(GuidePosition at, Size size) {
        game.resize(size);
        waitForTheTip();
        game.wait(2.5);  // his walk to the place that the card leaves him
        const Figure* hero = sceneWalker();
        const Node* tip = frame()->findDescendant("guide_tip");
        if (!hero || !tip || !tip->isShown()) return false;
        const Rect drawn = hero->toWorld().apply(hero->drawnBox());
        const Rect scene = hero->getParent()->getParent()->getChildByName("garden")->worldBox();
        const std::string where = fmt::format("step {},{} at {}", at.status, at.step, size.width);
        EXPECT_FALSE(drawn.intersects(tip->worldBox())) << where;
        EXPECT_TRUE(scene.inset(-1).contains(drawn)) << where;
        return true;
    }
};

TEST_F(GrowthLesson, ItsHeroStandsWholeBesideItsCardWithinHisScene) {
    constexpr int GROWTH_LESSON = 6;
    standBefore(GROWTH_LESSON, startingStage(GROWTH_LESSON) - 1);
    fightStage(startingStage(GROWTH_LESSON));
    int judged = 0;
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide().status == GROWTH_LESSON; ++steps) {
        const auto step = guideManager().getCurrentStepData();
        if (confirmARise() || !step || !guideManager().isNowInGuide()) {
            game.wait(1);
            continue;
        }
        const GuidePosition at = guideManager().getGuide();
        for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}, Size{960, 640}})
            judged += judgeTheHeroBesideTheCard(at, size);
        playStep(*step);
    }
    EXPECT_GT(judged, 0);
}

// A role led past the pet and amulet lessons holds what they leave it: the egg that the first stage gave has hatched
// into its pet, and the chest that the second gave has become an amulet; neither lies in the bag any more.
TEST_F(TutorialStatuses, ARoleLedPastThePetAndAmuletLessonsHoldsWhatTheyLeft) {
    constexpr ItemTriple EGG{ITEM_PET_ITEM, 14107, 1}, CHEST{ITEM_EXCHANGE, 8311, 1};
    constexpr int PET_LESSON = 42, AMULET_LESSON = 46;
    standBefore(PET_LESSON + 1, startingStage(PET_LESSON + 1) - 1);
    EXPECT_EQ(getPropNumber(EGG), 0);
    EXPECT_THAT(qxdata::Pet().getOwnPetsID(), testing::Contains(get_pet_item(EGG.id)->pet_id));
    standBefore(AMULET_LESSON + 1, startingStage(AMULET_LESSON + 1) - 1);
    EXPECT_EQ(getPropNumber(CHEST), 0);
    EXPECT_THAT(qxdata::Amulet().getAllAmulets(), testing::SizeIs(1));
}

// Each later status, as a player meets it: the battle of its stage is won and its result left, and the status begins
// where that leaves the player, plays through and opens its features.
class LaterStatus : public TutorialStatuses, public testing::WithParamInterface<int> {};

TEST_P(LaterStatus, BeginsAfterItsBattleThenPlaysThroughAndOpensWhatItNames) {
    const int status = GetParam();
    standBefore(status, startingStage(status) - 1);
    ASSERT_FALSE(guideManager().isNowInGuide());
    expectOpen(status, false);
    fightStage(startingStage(status));
    ASSERT_TRUE(guideManager().isNowInGuide()) << "status " << status << " did not begin after its battle";
    expectOpen(status, true);
    playStatus();
    expectOpen(status, true);
    if (std::ranges::count(ENDS_IN_A_BATTLE, status)) {
        finishBattle();
        ASSERT_TRUE(game.shows("Kỷ lục mới")) << "status " << status;
        game.tap("btn_close");
    }
    for (const auto& [ending, title] : ENDS_ON) {
        if (ending != status) continue;
        EXPECT_TRUE(game.shows(title)) << "status " << status << " does not end on " << title;
        EXPECT_LE(topmostCoveredAtTheEnd(), screenShowing(title)) << "status " << status << " ends under a popup";
    }
    if (std::ranges::count(ENDS_IN_THE_CITY, status)) {
        EXPECT_TRUE(BackManager().empty()) << "status " << status << " leaves the player a screen away from the city";
        EXPECT_NE(helper::UIManager::getLayer("MAIN_CITY"), nullptr) << status;
        EXPECT_LE(topmostCoveredAtTheEnd(), screenOf(helper::UIManager::getLayer("MAIN_CITY")))
            << "status " << status << " ends under a popup";
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialStatuses, LaterStatus, testing::ValuesIn(LATER_STATUSES));

// A new player with the tutorial on, from the first login.
class FirstLogin : public TutorialStatuses {
protected:
    FirstLogin() : TutorialStatuses(firstLogin()) {}

    static LaunchOptions firstLogin() {
        LaunchOptions options = optionsFor("new");
        options.tutorial = true;
        options.pastTutorial = false;
        return options;
    }
};

// The whole first chapter as the tutorial leads it, each battle's end starting the next status; then the next
// chapter's first stage, after which the lead hero drinks up to the team's level.
TEST_F(FirstLogin, TheTutorialLeadsThroughTheFirstChapterToTheFirstDrink) {
    for (int status = 1; status <= 5; ++status) {
        ASSERT_EQ(guideManager().getGuide().status, status);
        playStatus();
        if (status < 5) finishBattle();
        EXPECT_TRUE(qxdata::Stage().getStage(status).isPassed() || status == 5) << status;
    }
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{6, 0}));

    fightStage(startingStage(6));
    ASSERT_EQ(guideManager().getGuide().status, 6);
    const HeroInfo& lead = *qxdata::Heros().getHero(qxdata::Heros().getMainID());
    const int level = lead.getLevel(), teamLevel = qxdata::Base().getLevel();
    EXPECT_LT(level, teamLevel) << "the lead hero has nothing to drink for";
    playStatus();
    EXPECT_EQ(lead.getLevel(), teamLevel) << "from " << level;
}

// A new player who, while a lesson plays, touches only where its finger points, the tip it asks to touch, its jump's
// button, a story and a new hero's close; and between lessons fights on through the campaign, leaving each battle's
// result. Over the first ten minutes at each judged size, every lesson offered is played to its end.
class FingerLed : public FirstLogin {
protected:
    static constexpr double MINUTES = 10;
    static constexpr double STILL_SECONDS = 90;  // with nothing to touch, a dead end

    // The point that the step asks to be touched, or none where it asks for nothing but a wait.
    std::optional<Vec2> whereToTouch(const GuideStep& step) {
        switch (step.type) {
            case 1:
            case 8: return fingertip(step);
            case 2:
            case 3: return frame()->findDescendant("guide_tip")->worldBox().center();
            case 5: return centreOf("Button_6");
            case 6: return centreOf("bt_ok");
            case 9: return centreOf("btn_pass");
            default: return std::nullopt;
        }
    }

    std::optional<Vec2> centreOf(const std::string& target) const {
        if (!game.canTap(target)) return std::nullopt;
        return game.find(target)->worldBox().center();
    }

    // Where the finger's tip presses the widget that it points at deepest as it swings, as a player taps where it
    // points; none when it never reaches it.
    std::optional<Vec2> fingertip(const GuideStep& step) {
        std::optional<Vec2> deepest;
        for (int phase = 0; phase < 8; ++phase, game.wait(0.125)) {
            const auto* finger = frame() ? frame()->getChildByName<Sprite>("guide_pointer") : nullptr;
            if (!finger || !finger->isShown()) continue;
            const Vec2 tip = step.icon_type == "finger" ? fingertipOf(*finger) : onFinger(*finger, 0.5, 1);
            const Rect box = pointedAt(step)->worldBox().inset(1);  // a touch is broader than the fingertip
            if (!box.inset(-0.05 * finger->worldBox().width).contains(tip)) continue;
            const Vec2 touch{std::clamp(tip.x, box.x, box.right()), std::clamp(tip.y, box.y, box.top())};
            if (!deepest || (touch - box.center()).length() < (*deepest - box.center()).length()) deepest = touch;
        }
        return deepest;
    }

    // The first stage of the main line not won yet.
    static int nextStage() {
        int next = 1;
        while (getChapterIDByLevel(next) == 0 || qxdata::Stage().getStage(next).isPassed()) ++next;
        return next;
    }

    // Between lessons: the battle is watched, its result, a new level and a notice left, and the next stage fought,
    // from the city that the back button leads to.
    bool playTheCampaign() {
        for (const char* way :
             {"btn_pass", "btn_close", "button_exit", "btn_go", "button_fight", "button_fight_ready"}) {
            if (game.canTap(way)) return game.tap(way), true;
        }
        const std::string stage = "button_level_" + std::to_string(nextStage());
        if (game.sees(stage) && game.scrollTo(game.find(stage)) && game.canTap(stage)) return game.tap(stage), true;
        for (const char* way : {"next_bt", "stage_mask", "Button_27"}) {  // the next chapter, the campaign, back
            if (game.canTap(way)) return game.tap(way), true;
        }
        return false;
    }
};

class FingerFollower : public FingerLed, public testing::WithParamInterface<Size> {};

TEST_P(FingerFollower, EveryLessonOfferedInTheFirstTenMinutesIsPlayedToItsEnd) {
    game.resize(GetParam());
    const double end = now + MINUTES * 60;
    double stillSince = now;
    std::set<int> begun;
    while (now < end) {
        const auto step = guideManager().getCurrentStepData();
        const bool inLesson = guideManager().isNowInGuide() && step && frame();
        if (inLesson) begun.insert(guideManager().getGuide().status);
        game.wait(0.3);
        std::optional<Vec2> touch;
        if (inLesson && guideManager().isNowInGuide() && frame()) touch = whereToTouch(*step);
        if (touch) {
            const std::vector<Node*> hits = input::touchablesAt(*touch);
            ASSERT_FALSE(hits.empty()) << "nothing to touch at step " << guideManager().getGuide().status << ","
                                       << guideManager().getGuide().step;
            game.tapAt(*touch);
            stillSince = now;
        } else if (!inLesson && playTheCampaign()) {
            stillSince = now;
        } else {
            game.wait(1);
        }
        ASSERT_LT(now - stillSince, STILL_SECONDS)
            << "a dead end at " << guideManager().getGuide().status << "," << guideManager().getGuide().step
            << "; the screen shows: " << testing::PrintToString(game.texts());
    }
    EXPECT_THAT(logLines, Not(Contains(HasSubstr("button not exist"))));
    EXPECT_THAT(logLines, Not(Contains(HasSubstr("not fit the check"))));
    const GuidePosition at = guideManager().getGuide();
    for (const int status : begun) {
        EXPECT_TRUE(status < at.status || (status == at.status && guideManager().isNowInGuide()))
            << "status " << status << " was left unfinished at " << at.status << "," << at.step;
    }
    EXPECT_GE(at.status, 6) << "the first chapter's lessons take less than ten minutes";
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, FingerFollower, testing::Values(Size{960, 640}, Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.width, size.param.height); });

// A new player who stands where the lessons before leave him, wins the battle that begins a lesson, and then touches
// only where its finger presses, the tip that asks for a tap, its jump's button, a new hero's close and a story's pass,
// confirming a rise of his level as it comes: each step of the script shows its finger on the widget that it names and
// its tip, and the position saved at the end is the next status's start.
class LessonFollowedByTheFinger : public FingerLed, public testing::WithParamInterface<int> {
protected:
    struct Shown {
        std::set<int> fingers, tips, banners;
    };

    // Plays the status from its first step, each step as it comes, until it ends or nothing moves for a while.
    Shown followTheStatus(int status) {
        Shown shown;
        for (double still = now + STILL_SECONDS; guideManager().getGuide().status == status && now < still;) {
            game.wait(0.3);
            if (!frame()) {
                if (game.find<TeamUpgrade>()) game.tap("TeamUpgrade.btn_close");
                if (game.canTap("btn_pass")) game.tap("btn_pass");
                continue;
            }
            const auto step = guideManager().getCurrentStepData();
            if (!step || !guideManager().isNowInGuide()) continue;
            const int at = guideManager().getGuide().step;
            noteShown(at, shown);
            const bool points = step->type == 1 || step->type == 8;
            if (points && !pointedAt(*step)) continue;  // the step has just given way to the next
            const auto touch = whereToTouch(*step);
            if (!touch || guideManager().getGuide() != GuidePosition{status, at}) continue;
            game.tapAt(*touch);
            still = now + STILL_SECONDS;
        }
        return shown;
    }

    void noteShown(int step, Shown& shown) const {
        const auto* finger = frame()->getChildByName("guide_pointer");
        if (finger && finger->isShown()) shown.fingers.insert(step);
        if (guideManager().shownTip()) shown.tips.insert(step);
        if (guideManager().shownBanner()) shown.banners.insert(step);
    }
};

TEST_P(LessonFollowedByTheFinger, ShowsEachStepOfItsScriptAndSavesTheNextStatus) {
    const int status = GetParam();
    standBefore(status, startingStage(status) - 1);
    fightStage(startingStage(status));
    ASSERT_TRUE(guideManager().isNowInGuide()) << "status " << status << " did not begin after its battle";
    const Shown shown = followTheStatus(status);
    for (int number = 1; number <= ui_guide_length(status); ++number) {
        const GuideStep& step = *ui_guide_step(status, number);
        const std::string where = fmt::format("step {},{}", status, number);
        const bool points = step.type == 1 || step.type == 8;
        const bool drawsTip = step.type == 2 || step.type == 3 || (points && step.tip_pos);
        EXPECT_TRUE(!points || shown.fingers.contains(number)) << where << " showed no finger";
        EXPECT_TRUE(!drawsTip || step.word.empty() || shown.tips.contains(number)) << where << " showed no tip";
        EXPECT_TRUE(step.type != 6 || shown.banners.contains(number)) << where << " showed no banner";
    }
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{status + 1, 0}));
    const std::vector<Value> saved = server.sent(RECORD_USER_GUIDE);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), json(fmt::format("[{},0]", status + 1))) << "the position saved at the end";
    EXPECT_THAT(logLines, Not(Contains(HasSubstr("Error " + std::to_string(status) + "-"))));
}

INSTANTIATE_TEST_SUITE_P(TutorialStatuses, LessonFollowedByTheFinger, testing::ValuesIn(LATER_STATUSES));

// Played at random: the frame always leaves a way on.
TEST_F(FirstLogin, AMonkeyIsNeverStuckBehindTheFrame) {
    for (const MonkeyMode mode : {MonkeyMode::Plain, MonkeyMode::Rough}) {
        std::set<std::string> screens;
        runMonkey(game, server, {.steps = 150, .mode = mode}, screens);
        EXPECT_GT(screens.size(), 3);
        EXPECT_GT(guideManager().getGuide().status, 1);
    }
}

// A new player who follows the lessons as they lead and fights the battles as they fall. After a defeat he takes one
// of its screen's ways and tries again, in turn: the summon screen, while a draw is in reach, where he spends what he
// holds and then recruits each hero whose souls suffice; and the heroes' growth, where they drink up to the team's
// level, raise a star where their souls suffice and rise a colour, sweeping the stages that drop the materials they
// lack. He fields each hero he gets, and once every place is filled, the strongest hero on the bench in place of the
// weakest fielded one where he is the stronger; he opens the chapter map's boxes as they glow, buys energy with
// diamonds when it runs out, and fights the first elite stage as soon as its lesson opens it. When the next stage asks
// for a team level not reached, he takes his tasks' rewards, then wins the stars that stages won lack, fights the elite
// stages open to him and plays the last stage won again for its experience. Beaten at the next stage four times in a
// day, he tries each elite stage open to him once and comes back the next day; out of energy and of the day's
// purchases, he comes back when his energy is full. So he wins the main line in order: the team that the tutorial and
// his means give him is strong enough for the stages that they lead to, and a close match is not lost on every try.
//
// The chapters of the main line that one run of the follower wins, from the first after the tutorial's or from where
// a player who kept up stands at their start, and the game days that they take him at most.
struct Chapters {
    int first = 0, last = 0;
    double days = 0;

    friend std::ostream& operator<<(std::ostream& out, const Chapters& run) {
        return out << "chapters " << run.first << " to " << run.last << " in " << run.days << " days";
    }
};

class LessonFollower : public FingerLed, public testing::WithParamInterface<Chapters> {
protected:
    LessonFollower() { desktopBattle().forcedWin = std::nullopt; }

    // Plays until the stage is won or the time is up, each step as the lessons lead or as the player above would; fails
    // where he goes on for a while and nothing comes of it.
    void playUntilPassed(int stage, double seconds) {
        const double end = now + seconds;
        auto reached = progress();
        for (double since = now; now < end && !qxdata::Stage().getStage(stage).isPassed();) {
            if (const auto at = progress(); at != reached) reached = at, since = now;
            ASSERT_LT(now - since, STALL_SECONDS) << "nothing comes of his play before stage " << nextStage()
                                                  << "; the screen shows: " << testing::PrintToString(game.texts());
            const auto step = guideManager().getCurrentStepData();
            const bool inLesson = guideManager().isNowInGuide() && step && frame();
            game.wait(0.3);
            if (inLesson) waitForTheStep();
            std::optional<Vec2> touch;
            if (inLesson && guideManager().isNowInGuide() && frame()) touch = whereToTouch(*step);
            if (touch) {
                game.tapAt(*touch);
            } else if (!inLesson && (afterADefeat() || fieldNewHeroes() || fieldAStrongerHero() || claimAGlowingBox() ||
                                     buyEnergy() || fightTheFirstElite() || claimTasksForALockedStage() ||
                                     sweepForExperience() || playForMore() || backToTheMainLine())) {
                continue;
            } else if (inLesson || !playTheCampaign()) {
                game.wait(1);
            }
        }
    }

    // What his play brings: a stage won, a lesson's step, experience or a level, a draw, a task, a defeat, a return.
    // Experience counts, since where a stage asks for a level not reached he grinds for it, win after win.
    using Progress = std::tuple<int, int, int, int, std::int64_t, int, int, std::size_t, int>;
    Progress progress() const {
        const GuidePosition guide = guideManager().getGuide();
        return {
            nextStage(),  guide.status,      guide.step, qxdata::Base().getLevel(), qxdata::Base().getExp(), drawsMade,
            tasksClaimed, lostToday_.size(), returns};
    }

    // The defeat screen's ways, in turn: the summon screen while a draw is in reach, and the heroes' growth. Beaten at
    // one stage of the main line again and again with no draw in reach, he tries the elite stages open to him for
    // their souls, each once, and then comes back the next day, when the day's free draw is.
    bool afterADefeat() {
        if (!game.canTap("growth.botton2")) return false;
        const int lost = g_stageData().level;
        lostToday_.insert(lost);
        if (lost == nextStage()) beatenAt_ = {lost, beatenAt_.first == lost ? beatenAt_.second + 1 : 1};
        if (beatenOut() && !aDrawIsInReach()) {
            openEliteStage() ? game.tap("button_exit") : comeBackTomorrow();
            return true;
        }
        drewLast_ = !drewLast_ && aDrawIsInReach();
        drewLast_ ? drawWithWhatIsHeld() : growAfterADefeat();
        return true;
    }

    // What the bottom menu's badge tells of a free draw, or a draw's price held.
    static bool aDrawIsInReach() {
        return routes::summon::hasDrawWithoutCost() || priceIsHeld(SUMMON_DIAMOND_ONE) || priceIsHeld(SUMMON_GOLD_ONE);
    }

    static bool priceIsHeld(int commodity) {
        const ItemTriple price = tables::_mall(commodity)->cost();
        return getPropNumber(price.type, price.id) >= price.amount;
    }

    // Single draws on each tab while the button shows a free draw, the tokens held ("2/1") or a price held; then the
    // hero list, where each hero whose souls suffice is recruited.
    void drawWithWhatIsHeld() {
        game.tap("growth.botton1");
        for (const auto& [tab, commodity] :
             {std::pair{"m_PlMoney", SUMMON_DIAMOND_ONE}, {"m_PlCoin", SUMMON_GOLD_ONE}}) {
            const std::string button = fmt::format("{}.m_BtnOnce", tab), price = fmt::format("{}.m_TextOnce", tab);
            for (int draw = 0; draw < MOST_DRAWS && game.canTap(button); ++draw) {
                const std::string shown = game.textOf(price);
                const bool paid = shown.find('/') == std::string::npos && shown != textByKey("call_tips_3");
                if (paid && !priceIsHeld(commodity)) break;
                tapWhenReady(button);
                leaveTheResults();
                ++drawsMade;
            }
        }
        leaveTheScreen();
        recruitFromSouls();
    }

    // Past each new hero's presentation, then the result screen is closed.
    void leaveTheResults() {
        for (int second = 0; second < 60 && !game.canTap("Button_9"); ++second) {
            game.wait(1);
            if (getDialog<GainHeroLayer>() && game.canTap("Button_6")) game.tap("Button_6");
        }
        game.tap("Button_9");
    }

    // A glowing card on the hero list is a hero whose souls suffice: its tap recruits him.
    void recruitFromSouls() {
        if (!game.canTap("hero")) return;
        game.tap("hero");
        game.wait(1);  // the list lays out its cards a few at a time
        for (const int heroId : qxdata::Heros().getAllID()) {
            if (!qxdata::Heros().getHero(heroId)->isCanRecruited()) continue;
            const std::string card = fmt::format("hero_{}_gray", heroId);
            if (!game.scrollTo(game.find(card)) || !game.canTap(card)) continue;
            tapWhenReady(card);
            game.wait(2);
            if (game.canTap("Button_6")) game.tap("Button_6");
        }
        leaveTheScreen();
    }

    // In the team editor, a held hero who stays behind takes a place while the team level has one open.
    bool fieldNewHeroes() {
        auto* editor = game.find<CommonEditLayer>();
        if (!editor || !game.canTap("button_fight")) return false;
        const LineUp team = editor->storedTeam();
        if (std::ranges::count_if(team, [](int id) { return id != 0; }) >= openPlaces()) return false;
        for (const int heroId : qxdata::Heros().getAllRealHeroID()) {
            const std::string cell = fmt::format("hero_{}", heroId);
            if (std::ranges::find(team, heroId) != team.end() || !game.scrollTo(game.find(cell))) continue;
            game.tap(cell);
            return true;
        }
        return false;
    }

    // In the team editor with every open place filled, the held hero of most power on the bench takes the place of the
    // weakest fielded hero but the lead, where he is the stronger: he taps the one out and the other in.
    bool fieldAStrongerHero() {
        auto* editor = game.find<CommonEditLayer>();
        if (!editor || !game.canTap("button_fight")) return false;
        const LineUp team = editor->storedTeam();
        if (std::ranges::count_if(team, [](int id) { return id != 0; }) < openPlaces()) return false;
        const auto power = [](int heroId) { return qxdata::Heros().getHero(heroId)->getFight(); };
        std::optional<int> weakest, strongest;
        for (const int heroId : team) {
            if (heroId == 0 || heroId == qxdata::Heros().getMainID()) continue;
            if (!weakest || power(heroId) < power(*weakest)) weakest = heroId;
        }
        for (const int heroId : qxdata::Heros().getAllRealHeroID()) {
            if (std::ranges::find(team, heroId) != team.end()) continue;
            if (!strongest || power(heroId) > power(*strongest)) strongest = heroId;
        }
        if (!weakest || !strongest || power(*strongest) <= power(*weakest)) return false;
        for (const int heroId : {*weakest, *strongest}) {
            const std::string cell = fmt::format("hero_{}", heroId);
            if (!game.scrollTo(game.find(cell))) return false;
            game.tap(cell);
            game.wait(1);  // he flies to his place or back to the list
        }
        return editor->storedTeam() != team;
    }

    // The line-up's places that the team level has opened.
    static int openPlaces() {
        const int level = qxdata::Base().getLevel();
        return 3 + (level >= 12) + (level >= 25);
    }

    // Taps the target once the replies that hold the screen are in, past what one of them brought over it.
    void tapWhenReady(const std::string& target) {
        for (int tenth = 0; tenth < 10 * DEFAULT_WAIT_SECONDS && !game.canTap(target); ++tenth) {
            if (!waitPanelShows()) leaveWhatARepliesBrought();
            game.wait(0.1);
        }
        game.tap(target);
    }

    // Waits, up to the wait panel's time, until the requests sent are answered, and leaves the team level-up that an
    // answer brought.
    void waitForTheReplies() {
        for (int tenth = 0; tenth < 10 * DEFAULT_WAIT_SECONDS && waitPanelShows(); ++tenth) game.wait(0.1);
        game.frame();
        leaveWhatARepliesBrought();
    }

    static bool waitPanelShows() {
        const Scene* scene = director::runningScene();
        return scene && scene->getChildByTag(WAIT_PANEL_LAYER_TAG);
    }

    // Leaves what a reply brought over the screen: a team level-up, a new hero's presentation.
    void leaveWhatARepliesBrought() {
        if (game.find<TeamUpgrade>() && game.canTap("TeamUpgrade.btn_close")) game.tap("TeamUpgrade.btn_close");
        if (getDialog<GainHeroLayer>() && game.canTap("Button_6")) game.tap("Button_6");
    }

    // The back button, once the screen's replies are in and what they brought is left.
    void leaveTheScreen() { tapWhenReady("Button_27"); }

    // Waits, up to a lesson's patience, until the step shows what it asks for: its pointer or its tip, once the
    // screen under it has stopped scrolling and the cover of a request is gone; a step that asks for nothing shows
    // at once.
    void waitForTheStep() {
        for (int tenth = 0; tenth < 10 * STEP_PATIENCE_SECONDS && !stepShows(); ++tenth) game.wait(0.1);
    }

    bool stepShows() const {
        const auto step = guideManager().getCurrentStepData();
        if (waitPanelShows()) return false;
        if (!guideManager().isNowInGuide() || !step || !frame()) return true;
        const auto shown = [this](const char* mark) {
            const Node* node = frame()->findDescendant(mark);
            return node && node->isShown();
        };
        switch (step->type) {
            case 1:
            case 8: return shown("guide_pointer");
            case 2:
            case 3: return shown("guide_tip");
            default: return true;
        }
    }

    // The defeat screen's way to the heroes' growth. On its page each hero in turn drinks up to the team's level with
    // the quick level-up that the lessons taught and rises a star where his souls suffice; then each wears the colour
    // materials held and rises a colour when all four are worn.
    void growAfterADefeat() {
        game.tap("growth.botton2");
        const std::size_t heroes = qxdata::Heros().getAllRealHeroID().size();
        for (std::size_t hero = 0; hero < heroes; ++hero) {  // a round of the page's heroes, back to the first
            if (game.canTap("btn_quick_levelup")) game.tap("btn_quick_levelup");
            raiseAStar();
            tapWhenReady("btn_right");
        }
        for (std::size_t hero = 0; hero < heroes; ++hero) {
            if (!fetchMissingMaterials()) return;
            if (game.canTap("btn_inlay")) game.tap("btn_inlay");
            if (game.canTap("btn_ascand")) riseAColour();
            tapWhenReady("btn_right");  // the rise's request may still hold the screen
        }
        leaveTheScreen();
    }

    // A colour material that the shown hero lacks leads, from its slot, to the stages that drop it; one that he has
    // won with three stars is swept. Says whether the growth page is still shown: a stage not swept yet leads to its
    // chapter's map.
    bool fetchMissingMaterials() {
        const auto shown = routes::hero::getCardID();
        if (!shown) return true;
        for (const MaterialSlot& slot : materialSlotsOf(*qxdata::Heros().getHero(*shown))) {
            if (slot.isInlaid() || slot.m_iNowCount >= slot.m_iNeedCount) continue;
            tapWhenReady(fmt::format("material[{}]", slot.position - 1));
            if (!game.canTap("m_BtnGet")) {
                game.tap("m_BtnClose");
                continue;
            }
            game.tap("m_BtnGet");
            const auto sources = game.findAll<ItemSourceComponent>();
            const auto open =
                std::ranges::find_if(sources, [](auto* row) { return row->at("Button_17.label_go")->isShown(); });
            if (open != sources.end() && game.scrollTo((*open)->at("Button_17"))) game.tap((*open)->at("Button_17"));
            if (game.find<SweepLayer>()) sweepFor(slot);
            if (!game.find<UpgradeMainLayer>()) return false;
            if (game.find<ItemSourceLayer>()) game.tap("center.Button_5");
        }
        return true;
    }

    // Once at a time, while the material falls short, then the sweep is closed.
    void sweepFor(const MaterialSlot& slot) {
        for (int sweep = 0; sweep < MOST_SWEEPS && canSweep() &&
                            getPropNumber(ITEM_COLOR_MATERIAL, slot.m_iItemID) < slot.m_iNeedCount;
             ++sweep) {
            tapWhenReady("btn_sweep_1");
            game.wait(1);
            waitForTheReplies();
        }
        tapWhenReady("SweepLayer.btn_close");
    }

    // A sweep takes a token and the stage's energy.
    static bool canSweep() {
        return getPropNumber(ITEM_SWEEP_TOKEN, 0) > 0 &&
               getPropNumber(ITEM_ENERGY, 0) >= level_xml_data(g_stageData().level)->consume;
    }

    // The picture tab's star button glows while the shown hero's souls suffice: he raises the star there with the coins
    // that it costs, and comes back to the level-up tab.
    void raiseAStar() {
        const auto shown = routes::hero::getCardID();
        if (!shown || !isHeroCanUpgrateStar(*shown)) return;
        const HeroInfo& hero = *qxdata::Heros().getHero(*shown);
        if (getPropNumber(ITEM_GOLD, 0) < card_soul_xml_data(hero.getStar())->star_up_consume_gold) return;
        tapWhenReady("btn_picture");
        tapWhenReady("m_BtnStarUp");
        tapWhenReady("btn_upgrade");
        game.wait(2);
        tapWhenReady("btn_ok");
        tapWhenReady("btn_levelup");
    }

    // The question names the coins that the rise costs; without them it is left.
    void riseAColour() {
        const HeroInfo& hero = *qxdata::Heros().getHero(*routes::hero::getCardID());
        game.tap("btn_ascand");
        if (getPropNumber(ITEM_GOLD, 0) < evolution_xml_data(hero.getType(), hero.getColor())->consume_item_num)
            return game.tap("ColorUpNode.btn_close");
        tapWhenReady("btn_upgrade");
        game.wait(2);
        tapWhenReady("btn_ok");
    }

    // Out of energy, the fight's button offers to buy more: he buys it with the diamonds that it costs, while he holds
    // them and the day's purchases last, and otherwise leaves the offer and comes back later.
    bool buyEnergy() {
        if (!game.find<CurrenyCommonLayer>()) return false;
        ++energyRunOut;
        if (game.canTap("Panel_5.Button_4") && getPropNumber(ITEM_DIAMOND, 0) >= std::stoll(game.textOf("price"))) {
            game.tap("Panel_5.Button_4");
            return true;
        }
        for (const char* cancel : {"Panel_5.Button_3", "Panel_6.Button_5_0", "Panel_7.Button_5_0"}) {
            if (game.canTap(cancel)) game.tap(cancel);
        }
        comeBackWithFullEnergy();
        return true;
    }

    // He leaves the game until his energy is full again, and then takes the tasks of the day afresh.
    void comeBackWithFullEnergy() {
        const auto& config = tables::_defaultconfig().config;
        comeBackAfter(std::max<double>(60, (config.energy - getPropNumber(ITEM_ENERGY, 0)) * config.energy_speed));
    }

    void comeBackTomorrow() {
        comeBackAfter(SECONDS_PER_DAY);
        beatenAt_ = {};
    }

    void comeBackAfter(double seconds) {
        passTime(seconds);
        tasksClaimedAt_ = 0;
        lostToday_.clear();
        ++returns;
    }

    // The next stage of the main line asks for a team level not reached; none is left once the line is won.
    static bool nextStageIsLocked() {
        const auto row = level_xml_data(nextStage());
        return row && row->player_rank > qxdata::Base().getLevel();
    }

    // Beaten at the next stage of the main line as often as he tries it in a day.
    bool beatenOut() const { return beatenAt_.first == nextStage() && beatenAt_.second >= MOST_DEFEATS; }

    // When the next stage asks for a team level not reached, he goes back to the city and takes the rewards of the
    // tasks done, once a level.
    bool claimTasksForALockedStage() {
        const int level = qxdata::Base().getLevel();
        if (tasksClaimedAt_ == level || !nextStageIsLocked()) return false;
        if (!game.canTap("task")) {
            if (!game.canTap("Button_27")) return false;
            leaveTheScreen();
            return true;
        }
        game.tap("task");
        for (const char* tab : {"Button_11", "Button_12"}) {
            tapWhenReady(tab);
            for (int task = 0; task < MOST_TASKS && claimATask(); ++task) continue;
        }
        leaveTheScreen();
        tasksClaimedAt_ = level;
        return true;
    }

    bool claimATask() {
        for (const auto* row : game.findAll<TaskRow>()) {
            if (!row->at("btn_get")->isShown()) continue;
            const std::string claim = row->getName() + ".btn_get";
            game.scrollTo(claim);
            tapWhenReady(claim);
            game.wait(1);
            waitForTheReplies();
            ++tasksClaimed;
            return true;
        }
        return false;
    }

    // A box on the chapter map glows while it can be opened: a star box of the chapter, or the box of a stage won.
    bool claimAGlowingBox() {
        if (!game.canTap("right_down.node_btn3.btn")) return false;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string box = fmt::format("right_down.node_btn{}", slot);
            if (game.sees(box) && game.find(box + ".node_eff")->getChildrenCount() > 0) return openABox(box + ".btn");
        }
        for (const auto* box : game.findAll<LevelBonusBox>()) {
            const int levelId = std::stoi(box->getName().substr(std::string_view("bonus_level_").size()));
            const StageInfo& stage = qxdata::Stage().getStage(levelId);
            if (stage.isPassed() && !stage.isHasGetBonus()) return openABox(box->getName());
        }
        return false;
    }

    bool openABox(const std::string& box) {
        game.tap(box);
        tapWhenReady("btn_get");
        if (game.canTap("btn_close")) game.tap("btn_close");
        return true;
    }

    // When the next stage asks for a team level not reached and the tasks done are taken, the maps give more, in turn:
    // the stars that a stage won lacks, with the boxes that they open; the elite stages open to his level, for their
    // first prizes and souls, while they have entries left today; and the experience of the last stage won, swept
    // while he holds tokens and fought again otherwise. He goes to the stage's map, by its tab and its chapter
    // arrows, and opens the stage; its screen's fight or sweep button does the rest.
    bool playForMore() {
        const auto stage = stageForMore();
        return stage && openTheStage(*stage);
    }

    // The lesson of the elite stages opens the first of them and leads him there: he fights it then, while it has
    // entries left today and he has the energy, before anything else that the maps offer.
    bool fightTheFirstElite() {
        const int first = getLevelsByChapter(chapterIDByMode(STAGE_MODE_ELITE) + 1)->begin()->first;
        const StageInfo& stage = qxdata::Stage().getStage(first);
        if (!checkFunctionOpen(FUNCTION_ELITE) || !stage.isOpen() || stage.isPassed() || stage.getRestTimes() == 0 ||
            getPropNumber(ITEM_ENERGY, 0) < level_xml_data(first)->consume || lostToday_.contains(first))
            return false;
        if (g_stageData().level == first) {  // on its screen and then the line-up's, he goes on to the fight
            for (const char* fight : {"button_fight", "button_fight_ready"}) {
                if (game.canTap(fight)) return game.tap(fight), true;
            }
        }
        return openTheStage(first);
    }

    // From the chapter map, a step towards the stage's screen: its mode's tab, a chapter arrow, or the stage itself.
    bool openTheStage(int stage) {
        if (!game.canTap("btn_zhuxian") || !game.canTap("right_down.node_btn3.btn")) return false;
        const StageContext& shown = g_stageData();
        const int chapter = getChapterIDByLevel(stage), mode = modeByChapter(chapter);
        if (mode != shown.mode) return game.tap(mode == STAGE_MODE_ELITE ? "btn_jingying" : "btn_zhuxian"), true;
        if (chapter != shown.chapter) return game.tap(chapter < shown.chapter ? "last_bt" : "next_bt"), true;
        const std::string button = fmt::format("button_level_{}", stage);
        if (!game.sees(button) || !game.scrollTo(game.find(button)) || !game.canTap(button)) return false;
        game.tap(button);
        return true;
    }

    std::optional<int> stageForMore() const {
        if (beatenOut()) return openEliteStage();
        const int level = qxdata::Base().getLevel();
        if (!nextStageIsLocked() || tasksClaimedAt_ != level) return std::nullopt;
        const auto won = wonMainStages();
        const auto lacking =
            std::ranges::find_if(won, [](int id) { return qxdata::Stage().getStage(id).getStar() < 3; });
        if (lacking != won.end()) return *lacking;
        if (const auto elite = openEliteStage()) return elite;
        return won.back();
    }

    static std::vector<int> wonMainStages() {
        std::vector<int> won;
        for (const auto& [chapter, stages] : stageTables().level_xml.level_list) {
            if (modeByChapter(chapter) != STAGE_MODE_NORMAL) break;
            for (const auto& [id, row] : stages) {
                if (qxdata::Stage().getStage(id).isPassed()) won.push_back(id);
            }
        }
        return won;
    }

    // The first elite stage open to him with an entry left today and the energy it costs, and not lost since he came:
    // a new one is fought for its first prize, a won one again for its souls.
    std::optional<int> openEliteStage() const {
        const auto& chapters = stageTables().level_xml.level_list;
        for (auto chapter = chapters.upper_bound(chapterIDByMode(STAGE_MODE_ELITE));
             chapter != chapters.end() && modeByChapter(chapter->first) == STAGE_MODE_ELITE; ++chapter) {
            for (const auto& [id, row] : chapter->second) {
                const StageInfo& stage = qxdata::Stage().getStage(id);
                if (!stage.isOpen()) return std::nullopt;
                if (stage.getRestTimes() > 0 && getPropNumber(ITEM_ENERGY, 0) >= row.consume &&
                    !lostToday_.contains(id))
                    return id;
            }
        }
        return std::nullopt;
    }

    // On the screen of a stage won with three stars, while he plays for experience and holds a sweep token, he sweeps
    // it once at a time while the energy lasts.
    bool sweepForExperience() {
        if (!game.canTap("button_bodyPower") || !stageForMore() || g_stageData().mode != STAGE_MODE_NORMAL ||
            qxdata::Stage().getStage(g_stageData().level).getStar() < 3 || getPropNumber(ITEM_SWEEP_TOKEN, 0) == 0)
            return false;
        game.tap("button_bodyPower");
        for (int sweep = 0; sweep < MOST_SWEEPS && canSweep(); ++sweep) {
            tapWhenReady("btn_sweep_1");
            game.wait(1);
            waitForTheReplies();
        }
        tapWhenReady("SweepLayer.btn_close");
        return true;
    }

    // The lesson of the elite stages leaves the map on them: he tries the first one, as the lesson shows it, while it
    // has entries left and he has the energy; the main line goes on from its own tab, as it does when the elite map
    // shows another chapter than that stage's.
    bool backToTheMainLine() {
        if (!game.canTap("btn_zhuxian") || game.find<Button>("btn_zhuxian")->isLight()) return false;
        const auto elite = openEliteStage();
        const std::string button = elite ? fmt::format("button_level_{}", *elite) : "";
        if (elite && !qxdata::Stage().getStage(*elite).isPassed() && game.sees(button) &&
            game.scrollTo(game.find(button)) && game.canTap(button))
            return game.tap(button), true;
        game.tap("btn_zhuxian");
        return true;
    }

    // Plays the main line's chapters, from the first stage not won, within the game days given; then each of their
    // stages is won, and every place of the line-up is filled.
    void winsTheChapters(int first, int last, double days) {
        game.resize({1280, 720});
        std::vector<int> stages;
        for (int chapter = first; chapter <= last; ++chapter) {
            for (const auto& [id, row] : *getLevelsByChapter(chapter)) stages.push_back(id);
        }
        playUntilPassed(stages.back(), days * SECONDS_PER_DAY);
        for (const int stage : stages) EXPECT_TRUE(qxdata::Stage().getStage(stage).isPassed()) << stage;
        EXPECT_GT(tasksClaimed, 0);
        EXPECT_EQ(std::ranges::count_if(qxdata::Teams().getLand(), [](int id) { return id != 0; }),
                  std::min<std::ptrdiff_t>(openPlaces(), std::ssize(qxdata::Heros().getAllRealHeroID())));
    }

    // Where a player who kept up stands at a chapter's start: every stage before it won, the team grown to its first
    // stage's level and to what that stage assumes, and the rewards of the tasks reached taken as they came.
    void standAtTheStartOf(int chapter) {
        standBefore(localserver::statusPastTheTutorial(), getLevelsByChapter(chapter)->begin()->first - 1, true);
    }

    static constexpr int MOST_DRAWS = 20;               // of a tab at one visit
    static constexpr int MOST_TASKS = 40;               // of a tab at one visit
    static constexpr int MOST_SWEEPS = 3;               // for a material at one visit
    static constexpr int MOST_DEFEATS = 4;              // at one stage in a row before he leaves for the day
    static constexpr double STEP_PATIENCE_SECONDS = 5;  // that a step takes to show its pointer or its tip
    static constexpr double STALL_SECONDS = 1800;       // of play that brings nothing
    int drawsMade = 0;
    int returns = 0;       // for energy, or the day after he was beaten out
    int energyRunOut = 0;  // the times a fight's button offered energy: he bought it or came back for it

    int tasksClaimed = 0;

private:
    bool drewLast_ = false;
    int tasksClaimedAt_ = 0;
    std::pair<int, int> beatenAt_;  // the stage and the defeats there in a row
    std::set<int> lostToday_;       // the stages lost since he last came back
};

constexpr int FIRST_AFTER_THE_TUTORIAL = 2;

std::string runName(const Chapters& run) {
    return run.first == run.last ? fmt::format("chapter{}", run.first)
                                 : fmt::format("chapters{}to{}", run.first, run.last);
}

// From the tutorial's end the follower's first run wins to the seventh chapter's end; and since the level that a stage
// asks for rises faster than a day's energy gives, the later chapters, to the last, take game days each, played one or
// two at a time from a kept-up start, so that each run is short.
TEST_P(LessonFollower, WinsTheMainLinesChaptersInOrder) {
    const auto [first, last, days] = GetParam();
    if (first != FIRST_AFTER_THE_TUTORIAL) standAtTheStartOf(first);
    winsTheChapters(first, last, days);
    if (first != FIRST_AFTER_THE_TUTORIAL) return;
    EXPECT_GT(drawsMade, 0);
    EXPECT_GT(energyRunOut, 0) << "he never ran out of energy, so neither buying it nor coming back for it was played";
    const int firstElite = getLevelsByChapter(chapterIDByMode(STAGE_MODE_ELITE) + 1)->begin()->first;
    EXPECT_TRUE(qxdata::Stage().getStage(firstElite).isPassed());
}

class GrowingFollower : public LessonFollower {};

// Where a hero's souls suffice for his next star, the growth walk raises it on the picture tab and comes back to the
// level-up tab, where it goes on.
TEST_F(GrowingFollower, RaisesAStarWhereTheSoulsSuffice) {
    standAtTheStartOf(8);
    const int lead = qxdata::Heros().getMainID();
    const int star = qxdata::Heros().getHero(lead)->getStar();
    server.edit([&](localserver::Session& s) {
        localserver::recruitedHero(s, lead).m_iHeroSoul = *qxdata::Heros().getHero(lead)->getUpgradeNeedSoul();
        s.grant(ItemTriple{ITEM_GOLD, 0, card_soul_xml_data(star)->star_up_consume_gold});
    });
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    routes::hero::openHeroGrowth(lead, HERO_PAGE_LEVEL);
    game.wait(1);
    raiseAStar();
    EXPECT_EQ(qxdata::Heros().getHero(lead)->getStar(), star + 1);
    EXPECT_TRUE(game.canTap("btn_quick_levelup")) << "back on the level-up tab";
}

// With every place of the line-up filled, a hero on the bench stronger than a fielded one takes his place, the
// weakest's but the lead's.
TEST_F(GrowingFollower, FieldsAStrongerBenchHeroInTheWeakestsPlace) {
    standAtTheStartOf(10);
    int strong = 0;  // a hero not held yet, recruited strong
    server.edit([&](localserver::Session& s) {
        for (strong = qxdata::Heros().getMainID() + 1; !card_xml_data(strong) || localserver::isRecruited(s, strong);)
            ++strong;
        s.grant(ItemTriple{ITEM_HERO, strong, 1});
        localserver::recruitedHero(s, strong).m_iLevel = qxdata::Base().getLevel();
        localserver::recruitedHero(s, strong).m_iColor = 8;
    });
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    const auto power = [](int heroId) { return qxdata::Heros().getHero(heroId)->getFight(); };
    const LineUp team = qxdata::Teams().getLand();
    ASSERT_EQ(std::ranges::count_if(team, [](int id) { return id != 0; }), openPlaces());
    std::vector<int> others;
    std::ranges::copy_if(team, std::back_inserter(others),
                         [](int id) { return id != 0 && id != qxdata::Heros().getMainID(); });
    const int weakest = *std::ranges::min_element(others, {}, power);
    ASSERT_GT(power(strong), power(weakest));
    game.tap("stage_mask");
    game.wait(2);
    const std::string stage = "button_level_" + std::to_string(nextStage());
    if (!game.sees(stage)) game.tap("next_bt");
    game.scrollTo(stage);
    game.tap(stage);
    game.tap("button_fight_ready");
    game.wait(1);
    ASSERT_TRUE(game.find<CommonEditLayer>());
    EXPECT_TRUE(fieldAStrongerHero());
    const LineUp fielded = game.find<CommonEditLayer>()->storedTeam();
    EXPECT_THAT(fielded, Contains(strong));
    EXPECT_THAT(fielded, Not(Contains(weakest)));
    EXPECT_THAT(fielded, Contains(qxdata::Heros().getMainID()));
}

INSTANTIATE_TEST_SUITE_P(InRuns, LessonFollower,
                         testing::Values(Chapters{2, 7, 10}, Chapters{8, 9, 4}, Chapters{10, 11, 8},
                                         Chapters{12, 12, 8}, Chapters{13, 13, 8}, Chapters{14, 14, 10},
                                         Chapters{15, 15, 10}, Chapters{16, 16, 10}, Chapters{17, 17, 14},
                                         Chapters{18, 18, 18}, Chapters{19, 19, 20}, Chapters{20, 20, 23},
                                         Chapters{21, 21, 25}),
                         [](const auto& run) { return runName(run.param); });

// A player who left during the third stage's fight comes back to the rank-up lesson's banner over the city, where it
// stands over whole icons or clear of them, as the first jump's does: never half over the wall's "Quỹ".
TEST_F(TutorialStatuses, TheRankUpBannerOnAReturnCutsNoIconOfTheCity) {
    standBefore(4, 3);
    game.wait(1);
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{4, 2}));
    ASSERT_NE(helper::UIManager::getLayer("MAIN_CITY"), nullptr);
    game.look("guide/rank_up_banner_on_a_return");
    expectBannerOverWholeIconsOrNone();
    // The red bag floats over the square, swelling, its caption on a plate of its own: the banner keeps a few points
    // off that plate at its fullest, or covers it.
    constexpr double room = 5;  // design points
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        const Rect banner = game.find("Guide_UnLock.banner")->worldBox();
        const Rect plate = grownBox(*game.find("btn_redbag.plate"));
        EXPECT_TRUE(!banner.inset(-room * audit::designScale()).intersects(plate) || banner.contains(plate))
            << size.width << ": " << banner.y << " " << plate.top();
    }
}

// Back in the city after the rank-up, the lead and the hero he recruited wait beside the card that points at the
// campaign, the red bag called away to the window's middle: where the ground past the bag holds them with their
// bodies clear of each other they wait so, at every size, standing or pacing stretches of their own, but for a moment
// as they turn. The one in front once hid half of the other the whole time the card waited.
TEST_F(TutorialStatuses, TheHeroesWaitingBesideTheCampaignsCardStandClearOfEachOther) {
    standBefore(5, startingStage(5) - 1);
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        game.wait(8);      // each to his place
        int together = 0;  // moments of 16
        for (int moment = 0; moment < 16; ++moment) {
            std::vector<Rect> bodies;
            for (const Figure* figure : game.findAll<Figure>()) {
                const Node& walker = *figure->getParent()->getParent();
                if (walker.getName() == "walker" && walker.getTag() > 0)
                    bodies.push_back(figure->toWorld().apply(figure->drawnBox()));
            }
            ASSERT_EQ(bodies.size(), 2) << "the lead and the recruit";
            const double narrower = std::min(bodies[0].width, bodies[1].width);
            together += bodies[0].intersection(bodies[1]).width > narrower / 3 ? 1 : 0;  // weapons aside
            game.wait(0.25);
        }
        EXPECT_LE(together, 2) << size.width;
    }
}

// A player who left the rank-up lesson once every material was inlaid comes back to its banner, which leads to the
// rank-up itself: the inlay, with nothing left to take, is passed over rather than refused.
TEST_F(TutorialStatuses, ARankUpLessonLeftAfterTheInlayGoesOnAtTheRise) {
    standBefore(4, 3);
    playUntil([](GuidePosition at) { return at.status != 4 || at.step > 3; });
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{4, 4}));
    const int colour = qxdata::Heros().getLeadHero()->getColor();
    server.forgetRequests();
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    game.wait(1);
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{4, 2}));
    playUntil([](GuidePosition at) { return at.status != 4 || at.step > 3; });
    game.wait(0.2);
    EXPECT_EQ(guideManager().getGuide(), (GuidePosition{4, 5}));
    EXPECT_TRUE(guideManager().isNowInGuide());
    EXPECT_TRUE(game.sees("NewGuide.btn_ascand"));
    playUntil([](GuidePosition at) { return at.status != 4 || at.step > 7; });
    EXPECT_EQ(server.sent(UPGRADE_CARD_COLOR_MATERIAL).size(), 0u);
    EXPECT_EQ(qxdata::Heros().getLeadHero()->getColor(), colour + 1);
    EXPECT_TRUE(guideManager().isNowInGuide());
}

// The star chest that the first chapter's end opens floats what it gave over the map as the claim is answered, above
// the lesson's frame. The next lesson's banner opens over the lines once they have been read: they go, rather than
// stand aside over the map that its cover dims, its stages' discs and names.
TEST_F(TutorialStatuses, TheStarChestsClaimFloatsWhatItGave) {
    standBefore(4, 3);
    playUntil([](GuidePosition at) { return at.status != 4; });
    finishBattle();
    ASSERT_EQ(guideManager().getGuide().status, 5);
    playUntil([](GuidePosition at) { return at == GuidePosition{5, 4}; });
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{5, 4}));
    playStep(*guideManager().getCurrentStepData());
    game.wait(0.5);
    EXPECT_EQ(server.sent(GET_CHAPTER_THREE_STAR_GIFT).size(), 1u);
    const Node* lines = director::runningScene()->getChildByTag(COMMON_TIP_TAG);
    ASSERT_NE(lines, nullptr);
    const auto shown = game.findAll<Text>();
    EXPECT_TRUE(std::ranges::any_of(shown, [lines](const Text* text) {
        return text->isShown() && text->isWithin(lines) && !text->getString().empty();
    }));
    // The lines keep off the chapter's title plate, not only its words; a line's dark ground is its tip's first child.
    const Rect plate = game.find("up.plate")->worldBox();
    for (const Text* text : shown) {
        if (text->isShown() && text->isWithin(lines)) {
            EXPECT_FALSE(text->getParent()->children().front()->worldBox().intersects(plate)) << text->getString();
        }
    }
    game.look("guide/star_chest_gains");
    shoot({5, 4}, game.lookedSizes.front());

    game.resize(game.lookedSizes.front());
    bool bannerUp = false;
    for (double waited = 0; waited < 2 && !bannerUp; waited += 0.05) {
        game.wait(0.05);
        bannerUp = game.sees("Guide_UnLock");
    }
    ASSERT_TRUE(bannerUp);
    EXPECT_FALSE(std::ranges::any_of(game.findAll<Text>(), [lines](const Text* text) {
        return text->isShown() && text->isWithin(lines) && !text->getString().empty();
    })) << "a gain line stands under the banner's cover";
}

// The star chest's "Nhận thưởng!" card stands inside the "Rương Sao" window beside its claim button at every size, at a
// readable size, clear of what the window shows: it had stood outside on the dimmed map, the window leaving it no room.
TEST_F(TutorialStatuses, TheStarChestsCardStandsInItsDialogBesideTheClaim) {
    constexpr GuidePosition CLAIM{5, 4};
    standBefore(4, 3);
    playUntil([](GuidePosition at) { return at.status != 4; });
    finishBattle();
    playUntil([&](GuidePosition at) { return at == CLAIM; });
    ASSERT_EQ(guideManager().getGuide(), CLAIM);
    const GuideStep step = *guideManager().getCurrentStepData();
    ASSERT_EQ(step.word, "Nhận thưởng!");
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        waitForTheTip();
        const Node* tip = frame()->findDescendant("guide_tip");
        const Node* claim = pointedAt(step);
        const Rect box = tip->worldBox(), dialog = dialogFrameAbout(*claim);
        EXPECT_TRUE(dialog.contains(box))
            << size.width << ": " << testing::PrintToString(box) << " outside " << testing::PrintToString(dialog);
        EXPECT_GE(tip->getScale(), tipReadableScale - 0.01) << size.width;
        EXPECT_LE(gapBetween(box, claim->worldBox()) / audit::designScale(), tipReach) << size.width;
        for (const char* rule : {"tip-over", "tip-in-dialog"})
            EXPECT_THAT(audit::runRule(rule, *director::runningScene()), testing::IsEmpty())
                << rule << " at " << size.width;
        shoot(CLAIM, size);
    }
    game.resize(game.lookedSizes.front());
}

// The card that ends the first chapter back in the city lies over no hero's body as he walks or waits beside it. With a
// heroine for the lead it had stood across her walk at its full size, leaving her no ground beside it to wait on, and
// she walked behind it, in view from the waist up, for as long as it showed.
TEST_F(TutorialStatuses, TheFirstChaptersLastCardInTheCityLiesOverNoHerosBody) {
    server.edit([](localserver::Session& s) {
        localserver::leadUpTo(s, 3, 2);
        s.role().isMale = false;
    });
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    game.wait(1);
    playStep(*guideManager().getCurrentStepData());
    for (int status = 3; status < 5; ++status) {
        playStatus();
        finishBattle();
        game.wait(1);
    }
    playStep(*guideManager().getCurrentStepData());
    game.wait(1);
    for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide() != GuidePosition{5, 16}; ++steps) {
        if (confirmARise()) continue;
        if (const auto step = guideManager().getCurrentStepData(); step && guideManager().isNowInGuide()) {
            playStep(*step);
        } else {
            game.wait(1);
        }
    }
    ASSERT_EQ(guideManager().getGuide(), (GuidePosition{5, 16}));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        waitForTheTip();
        const Rect card = frame()->findDescendant("guide_tip")->worldBox();
        int under = 0;  // moments of 24 with a hero's body under the card
        for (int moment = 0; moment < 24; ++moment) {
            for (const Figure* figure : game.findAll<Figure>()) {
                const Node& walker = *figure->getParent()->getParent();
                if (walker.getName() == "walker" && card.intersects(figure->toWorld().apply(figure->drawnBox())))
                    ++under;
            }
            game.wait(0.5);
        }
        EXPECT_EQ(under, 0) << size.width;
    }
}

// A jump's banner that shows over the campaign's map after the battle that starts a lesson stands still from the
// moment it shows, at each size: it had been placed again on every frame of its first two seconds, keeping clear of
// the current stage's icon where it stood at that frame as it bobbed, and hopped up to 264 points and back.
class BannerOverTheMap : public TutorialStatuses, public testing::WithParamInterface<Size> {};

TEST_P(BannerOverTheMap, StandsStillOnceShown) {
    constexpr double watchedSeconds = 4, stillPoints = 0.5;
    game.resize(GetParam());
    for (const int status : {16, 24}) {
        standBefore(status, startingStage(status) - 1);
        std::optional<Rect> first;
        double farthest = 0, shownAt = 0;
        game.afterEachFrame = [&] {
            const Node* lesson = frame();
            const Node* jump = lesson ? lesson->findDescendant("Guide_UnLock") : nullptr;
            const Node* banner = jump ? jump->findDescendant("banner") : nullptr;
            if (!banner || !banner->isShown() || (first && now - shownAt > watchedSeconds)) return;
            const Rect box = banner->worldBox();
            if (!first) first = box, shownAt = now;
            farthest = std::max(
                {farthest, std::abs(box.x - first->x), std::abs(box.y - first->y), std::abs(box.width - first->width)});
        };
        fightStage(startingStage(status));
        game.wait(watchedSeconds);
        game.afterEachFrame = nullptr;
        EXPECT_TRUE(first) << status << ": no banner";
        EXPECT_LE(farthest, stillPoints) << status;
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, BannerOverTheMap,
                         testing::Values(Size{960, 640}, Size{1280, 720}, Size{2400, 1080}),
                         [](const testing::TestParamInfo<Size>& size) {
                             return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

// Each lesson's steps played in a window of a size at a clock of the day, each card read for eight seconds after it
// shows, counting how often and how far it moves or wraps its words anew once it has first stood still: a card that
// strays from where it first stood, or wraps anew, while the player reads it is refused. docs/driver.md tells how the
// moves are printed.
constexpr double READ_SECONDS = 8;
constexpr double STILL_PIXELS = 0.5;  // a card's box changed by less stands still
constexpr double STRAY_PIXELS = 4;    // a card that strays farther from where it first stood is seen to move

// The steps whose cards still move while read, each with why: a step leaves the list once its card stands still.
struct KnownMove {
    GuidePosition step;
    const char* why;
};
constexpr std::array<KnownMove, 0> STILL_MOVING{};  // every card stands still

bool isStillMoving(const GuidePosition& step) {
    return std::ranges::any_of(STILL_MOVING, [&](const KnownMove& known) { return known.step == step; });
}

// A clock of the day: the hours after the tests' noon, as ten for the city's night sky before midnight.
struct DayClock {
    const char* name;
    int hours;
};
constexpr std::array DAY_CLOCKS{DayClock{"day", 0}, DayClock{"night", 10}};

// One step's card as it is read: where it last stood, how its words wrapped, and what it did once it first stood
// still.
struct CardWatch {
    double shownAt = -1;
    std::optional<Rect> last, stoodAt;
    Vec2 words;
    int moves = 0, rewraps = 0;
    double farthest = 0;  // of a move from one frame to the next
    double strayed = 0;   // from where it first stood
    std::string said;

    bool moved() const { return strayed > STRAY_PIXELS || rewraps > 0; }
};

double farApart(const Rect& one, const Rect& other) {
    return std::max({std::abs(one.x - other.x), std::abs(one.y - other.y), std::abs(one.right() - other.right()),
                     std::abs(one.top() - other.top())});
}

// A step's card: its tip, or the banner of a jump with its button.
const Node* cardOf(const Node& lesson) {
    if (const Node* tip = lesson.findDescendant("guide_tip"); tip && tip->getContentSize().width > 0) return tip;
    const Node* jump = lesson.findDescendant("Guide_UnLock");
    return jump ? jump->findDescendant("banner") : nullptr;
}

// A run: the window, the clock of the day, and what it plays: the first chapter (part 0), a part of the later
// lessons, which the suite runs side by side, or those that cards were seen to move in in a busy window
// (`BUSY_WINDOW_PART`), each frame as long as such a window's.
struct CardCountRun {
    Size size;
    DayClock clock;
    int part;
};
constexpr int LATER_PARTS = 4;
constexpr int BUSY_WINDOW_PART = LATER_PARTS + 1;
// A device under load draws a frame in a tenth of a second: a reply, which comes a frame after the one before it,
// or a walker, who takes a step a frame, comes later in the lesson's seconds than at the full rate.
constexpr double BUSY_FRAME_SECONDS = 0.1;
// Where a card moved under its reader's eyes in a busy window: the pass-and-kill map's card as its passes came in
// after it, the garden's as a walker came to wait at its corner and his bubble rose there.
constexpr std::array BUSY_WINDOW_STATUSES{32, 35};

// At each size, the first chapter by day and by night, as its city shows the night sky; the later lessons, whose
// cards read alike by night, by day, at the full rate and in a busy window.
std::vector<CardCountRun> cardCountRuns() {
    std::vector<CardCountRun> runs;
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        for (const DayClock& clock : DAY_CLOCKS) runs.push_back({size, clock, 0});
        for (int part = 1; part <= BUSY_WINDOW_PART; ++part) runs.push_back({size, DAY_CLOCKS[0], part});
    }
    return runs;
}

std::string cardCountRunName(const testing::TestParamInfo<CardCountRun>& run) {
    const auto& [size, clock, part] = run.param;
    const std::string played = part == 0                  ? "first_chapter"
                               : part == BUSY_WINDOW_PART ? "busy_window"
                                                          : fmt::format("later_lessons_{}", part);
    return fmt::format("{}x{}_{}_{}", size.width, size.height, clock.name, played);
}

// The later statuses that a run plays.
std::span<const int> laterStatusesOf(int part) {
    if (part == BUSY_WINDOW_PART) return BUSY_WINDOW_STATUSES;
    const std::size_t share = (LATER_STATUSES.size() + LATER_PARTS - 1) / LATER_PARTS;
    const std::size_t from = share * (part - 1);
    return std::span(LATER_STATUSES).subspan(from, std::min(share, LATER_STATUSES.size() - from));
}

class LessonCardCounts : public FirstLogin, public testing::WithParamInterface<CardCountRun> {
protected:
    LessonCardCounts() {
        game.resize(GetParam().size);
        now += GetParam().clock.hours * SECONDS_PER_HOUR;
        game.afterEachFrame = [this] { watchTheCard(); };
        if (GetParam().part == BUSY_WINDOW_PART) game.frameSeconds = BUSY_FRAME_SECONDS;
    }
    ~LessonCardCounts() override { game.afterEachFrame = nullptr; }

    // Plays a status as a player who reads each card before doing what it asks.
    void readTheStatus() {
        const int status = guideManager().getGuide().status;
        for (int steps = 0; steps < MOST_STEPS && guideManager().getGuide().status == status; ++steps) {
            if (game.find<TeamUpgrade>()) {
                game.tap("TeamUpgrade.btn_close");
                game.wait(0.5);
                continue;
            }
            const auto step = guideManager().getCurrentStepData();
            if (!step || !guideManager().isNowInGuide()) {
                game.wait(1);
                continue;
            }
            const GuidePosition at = guideManager().getGuide();
            for (double read = 0; read < READ_SECONDS + 2 && guideManager().getGuide() == at; read += 0.1) {
                game.wait(0.1);
                const CardWatch& watch = watches_[at];
                if (watch.shownAt >= 0 && now - watch.shownAt > READ_SECONDS) break;
            }
            if (guideManager().getGuide() == at) playStep(*step);
        }
    }

    // With `LESSON_COUNTS_VERBOSE`, prints the steps whose cards moved at all, the worst first.
    void printTheMoves() const {
        if (!std::getenv("LESSON_COUNTS_VERBOSE")) return;
        const auto& [size, clock, part] = GetParam();
        std::vector<std::pair<GuidePosition, CardWatch>> moved;
        for (const auto& [at, watch] : watches_) {
            if (watch.moves || watch.rewraps) moved.emplace_back(at, watch);
        }
        std::ranges::sort(moved, std::greater{}, [](const auto& one) {
            return std::pair(one.second.moves + one.second.rewraps, one.second.farthest);
        });
        fmt::print("{}x{} {} part {}: {} cards, {} moved\n", size.width, size.height, clock.name, part, cardsRead(),
                   moved.size());
        for (const auto& [at, watch] : moved) {
            fmt::print("  ({},{}) moves {} rewraps {} farthest {:.0f} px strayed {:.0f} px  \"{}\"\n", at.status,
                       at.step, watch.moves, watch.rewraps, watch.farthest, watch.strayed, watch.said);
        }
    }

    int cardsRead() const {
        return static_cast<int>(
            std::ranges::count_if(watches_, [](const auto& one) { return one.second.shownAt >= 0; }));
    }

    // Every card read stands still where it first stood, its words as they first wrapped, but those still listed.
    void expectTheCardsStill() const {
        printTheMoves();
        for (const auto& [at, watch] : watches_) {
            if (!watch.moved() || isStillMoving(at)) continue;
            ADD_FAILURE() << fmt::format(
                "the card of step ({},{}) \"{}\" strays {:.0f} px from where it first stood "
                "and wraps its words anew {} times while read",
                at.status, at.step, watch.said, watch.strayed, watch.rewraps);
        }
    }

private:
    void watchTheCard() {
        const Node* lesson = frame();
        const Node* tip = lesson ? cardOf(*lesson) : nullptr;
        if (!tip || !tip->isShown() || !guideManager().isNowInGuide()) return;
        CardWatch& watch = watches_[guideManager().getGuide()];
        if (watch.shownAt < 0) watch.shownAt = now;
        if (now - watch.shownAt > READ_SECONDS) return;
        const Rect box = tip->worldBox();
        const Node* said = tip->findDescendant("guide_word");
        const auto* words = dynamic_cast<const Text*>(said ? said : tip->findDescendant("label_word"));
        const Vec2 wrap = words ? Vec2{words->getContentSize().width, words->getContentSize().height} : Vec2{};
        if (watch.said.empty() && words) watch.said = words->getString();
        if (std::getenv("LESSON_COUNTS_VERBOSE") && (!watch.last || farApart(box, *watch.last) > STILL_PIXELS)) {
            fmt::print("  ({},{}) at {:.2f} s: ({:.0f},{:.0f}) {:.0f}x{:.0f}\n", guideManager().getGuide().status,
                       guideManager().getGuide().step, now - watch.shownAt, box.x, box.y, box.width, box.height);
        }
        if (watch.last && watch.stoodAt) {
            const double apart = farApart(box, *watch.last);
            if (apart > STILL_PIXELS) ++watch.moves, watch.farthest = std::max(watch.farthest, apart);
            if ((wrap - watch.words).length() > STILL_PIXELS) ++watch.rewraps;
            watch.strayed = std::max(watch.strayed, farApart(box, *watch.stoodAt));
        }
        if (watch.last && !watch.stoodAt && farApart(box, *watch.last) <= STILL_PIXELS) watch.stoodAt = box;
        watch.last = box;
        watch.words = wrap;
    }

    std::map<GuidePosition, CardWatch> watches_;
};

TEST_P(LessonCardCounts, CardsStandStillWhileRead) {
    if (GetParam().part == 0) {
        for (int status = 1; status <= 5; ++status) {
            ASSERT_EQ(guideManager().getGuide().status, status);
            readTheStatus();
            if (status < 5) finishBattle();
        }
        EXPECT_EQ(guideManager().getGuide(), (GuidePosition{6, 0}));
    } else {
        for (const int status : laterStatusesOf(GetParam().part)) {
            standBefore(status, startingStage(status) - 1);
            fightStage(startingStage(status));
            readTheStatus();
            EXPECT_NE(guideManager().getGuide().status, status) << "the lesson was not played to its end";
        }
    }
    expectTheCardsStill();
}

INSTANTIATE_TEST_SUITE_P(AtEachSizeAndClock, LessonCardCounts, testing::ValuesIn(cardCountRuns()), cardCountRunName);

}  // namespace
