/*
 * Hangs animated effects, red points, arrows and a turning light on nodes as named children, and
 * runs looping motions on nodes themselves. `SetEffect` looks the name up in a table, builds the
 * child, places it and runs the action that the row's playback describes. The child's name is the
 * only record of what is shown: the same name serves to find it, to keep a second one from being
 * added and to remove it. The motions (bob, fade, bounce) leave no such child, so they are ended
 * by stopping the node's actions.
 */
#include "ui/game_effect.h"

#include "base/lists.h"
#include "base/server_time.h"
#include "base/strings.h"
#include "engine/effect.h"
#include "engine/sprite.h"
#include "rules/seen_marks.h"
#include "ui/bubble_style.h"
#include "ui/markers.h"
#include "ui/small_effects.h"

namespace GameEffect {
namespace {

// The circle's order is the higher, so that a red point draws over an arrow on the same node.
constexpr int CIRCLE_ORDER = 101, ARROW_ORDER = 10;
constexpr const char* BOX_EFFECT_NAME = "__box_effect_";
constexpr const char* HELP_EFFECT = "effect_wenhao";
constexpr double HELP_EFFECT_SCALE = 0.3;

// `Rest` repeats too, but keeps its first frame up during the pause, as an owl or a book must.
enum class Ending { Repeat, Rest, Remove, FadeEarly };

// How a row's frames are played. `plays` counts the passes made before the ending applies;
// `pauseAfter` is read for Repeat and Rest, `waitBefore` for Remove alone. `resting(2, 2)` thus
// makes two passes, then holds the first frame for 2 seconds, and starts over.
struct Playback {
    Ending ending;
    int plays = 1;
    double pauseAfter = 0;
    double waitBefore = 0;
};

constexpr Playback LOOP{Ending::Repeat};
constexpr Playback ONCE{Ending::Remove};
constexpr Playback pausing(double seconds) { return {Ending::Repeat, 1, seconds}; }
constexpr Playback resting(double seconds, int plays = 1) { return {Ending::Rest, plays, seconds}; }
constexpr Playback onceAfter(double seconds) { return {.ending = Ending::Remove, .waitBefore = seconds}; }

// One pass lasts `frames / rate` seconds, as `rate` is in frames per second: 30 frames at 15 take
// 2 seconds.
struct EffectRow {
    std::string_view names;  // between blanks
    int frames;
    double rate;
    Playback playback;
};

// An effect that has no row here still gets a child from `SetEffect`, but an empty one that draws
// nothing.
constexpr EffectRow EFFECTS[] = {
    {"effect_283 hongse effect_451", 10, 10, LOOP},
    {"effect_284", 3, 10, LOOP},
    {"effect_359 effect_433", 13, 10, LOOP},
    {"effect_463", 30, 15, LOOP},
    {"effect_464 effect_465 effect_466 effect_467", 10, 8, LOOP},
    {"effect_441 effect_jinkuang", 20, 15, LOOP},
    {"effect_vsfire", 15, 15, LOOP},
    {"effect_baoji effect_qiyu_select qiyu_rongludaiji qiyu_getsuipian", 20, 12, LOOP},
    {"jinse zise", 10, 12, LOOP},
    {"effect_rule", 20, 10, LOOP},
    {"effect_jinshen effect_hulusaoguang effect_hulucanget", 15, 12, LOOP},
    {"effect_fire_big effect_fire_mid effect_fire_small", 16, 10, LOOP},
    {"guildwish", 7, 18, LOOP},
    {"guildhuoyan guildskill guildbossye", 20, 18, LOOP},
    {"guildfight", 29, 12, LOOP},
    {"guild_yinghua", 40, 12, LOOP},
    {"guildtask_denglong1 guildtask_denglong2 guildtask_denglong3 guildtask_denglong4 guildtask_denglong5 "
     "guildtask_denglong6 guildtask_denglong7 guildshopdenglong1 guildshopdenglong2 guildshopdenglong3 "
     "guildshopxiao1 guildshopxiao2 guildshopxiao3 guildshopxiao4 effect_451 effect_dog effect_zhuzi effect_marktop "
     "effect_lianwutai_left effect_lianwutai_right effect_farm_qipao1 effect_farm_qipao2 effect_farm_qipao3 "
     "effect_farm_qipao4 effect_explore_shuijin1 effect_explore_shuijin2 effect_explore_xuanwo effect_homebox "
     "effect_xuyuanshu_1 effect_xuyuanshu_2",
     30, 18, LOOP},
    {"maotouying", 20, 18, resting(2)},
    {"guilddonatemao", 20, 18, resting(8)},
    {"guildbosspao", 20, 18, pausing(8)},
    {"effect_453", 15, 15, pausing(5)},
    {"shaoguang", 10, 20, pausing(1)},
    {"effect_redbag1", 10, 8, resting(0.5)},
    {"effect_search", 9, 10, resting(1)},
    {"effect_saoguang", 18, 15, pausing(2)},
    {"effect_fanshu", 10, 15, resting(2, 2)},
    {"effect_wenhao", 30, 15, resting(2, 2)},
    {"effect_239 effect_252", 10, 15, ONCE},
    {"effect_243 effect_444 effect_449 effect_452", 11, 15, ONCE},
    {"effect_456", 11, 15, onceAfter(1)},
    {"effect_454", 10, 18, ONCE},
    {"effect_455", 14, 18, onceAfter(0.2)},
    {"effect_462", 8, 15, ONCE},
    {"effect_461", 6, 15, {Ending::Remove, 2}},
    {"effect_shaizi", 12, 12, {Ending::Remove, 5}},
    {"effect_mystery1 effect_mystery2 effect_baoxiang redbagRainBig", 16, 15, ONCE},
    {"effect_getpet2 effect_getpet3 effect_getpet4", 25, 18, ONCE},
    {"effect_luckycat", 20, 15, ONCE},
    {"qiyu_zhiyuzhiquan qiyu_tuteng qiyu_suipianjiqi qiyu_ronglu", 16, 12, ONCE},
    {"effect_redbag2", 10, 8, ONCE},
    {"redbagrainNor", 10, 30, ONCE},
    {"redbagRainSmall luckPot", 15, 15, ONCE},
    {"effect_bluerose", 35, 10, {Ending::FadeEarly, 10}},
};

// Rows are tried from the top, and the first that lists the name wins.
const EffectRow* findEffect(std::string_view name) {
    for (const EffectRow& row : EFFECTS) {
        // The substring search cheaply rules out most rows; the split then asks for a whole name,
        // since "effect_45" is also found within "effect_451".
        if (row.names.find(name) != row.names.npos && contains(splitString(row.names, ' '), name)) return &row;
    }
    return nullptr;
}

std::string childName(std::string_view effect) { return "SetEffect_" + std::string(effect); }

// The order of the checks matters: "effect_243" keeps its fixed place even when the caller gives a
// point, while the other special places give way to one.
Vec2 placeOf(std::string_view effect, Size parent, std::optional<Vec2> point) {
    if (effect == "effect_243") return {68, 68};
    if (point) return *point;
    if (effect == "effect_239" || effect == "effect_252") return parent.center() - Vec2(3, 2);
    if (effect == "luckPot") return {parent.width + 15, parent.height - 20};
    return parent.center();
}

// Sets frame 0 again on each step of the tween, so the picture stays up for the whole pause. The
// cast is unchecked: run this on a `FrameEffect` only.
Action restOnFirstFrame(double seconds) {
    return act::tween(seconds, [](Node& effect, double) { static_cast<FrameEffect&>(effect).GotoAndStop(0); });
}

Action actionOf(std::string_view effect, const EffectRow& row) {
    const Playback& how = row.playback;
    const Action plays = act::repeat(createAnimateByAttr(effect, row.frames, row.rate), how.plays);
    if (how.ending == Ending::Repeat) return act::repeatForever(act::sequence({plays, act::delay(how.pauseAfter)}));
    if (how.ending == Ending::Rest) return act::repeatForever(act::sequence({plays, restOnFirstFrame(how.pauseAfter)}));
    if (how.ending == Ending::Remove) return act::sequence({act::delay(how.waitBefore), plays, act::removeSelf()});
    // FadeEarly: the fade runs beside the plays and removes the node after 2.7 + 0.8 = 3.5
    // seconds, however many passes are left. For "effect_bluerose", 35 frames at 10 a second, that
    // is the end of the first pass.
    return act::spawn({plays, act::sequence({act::delay(2.7), act::fadeOut(0.8), act::removeSelf()})});
}

void attach(Target parent, Node* child, Vec2 position, double scale, int zOrder) {
    child->setPosition(position);
    child->setScale(scale);
    parent->addChild(child, zOrder);
}

void runForever(Target node, std::vector<Action> steps) {
    node->runAction(act::repeatForever(act::sequence(std::move(steps))));
}

}  // namespace

// While a child of this name is there, a further call does nothing, even with another scale or
// point. An effect that has removed itself at its end can be set again.
void SetEffect(std::string_view name, Target parent, double scale, std::optional<Vec2> point) {
    if (FindEffect(name, parent)) return;
    const EffectRow* row = findEffect(name);
    // What is drawn may differ from the name asked for. The child's name, its place and its row go
    // by `name`, so that `FindEffect` and `RemoveEffect` match it, and only the frames go by
    // `drawn`; these therefore play with the frame count and rate of the row for `name`.
    const std::string drawn = effectFor(name, *parent, scale);
    Node* effect = row ? make<FrameEffect>(drawn) : make<Node>();
    effect->setName(childName(name));
    attach(parent, effect, placeOf(name, parent->getContentSize(), point), scale, name == "guildbossye" ? -1 : 0);
    if (row) effect->runAction(actionOf(drawn, *row));
}

void RemoveEffect(std::string_view name, Target parent) { parent->removeChildByName(childName(name)); }

Node* FindEffect(std::string_view name, Target parent) { return parent->getChildByName(childName(name)); }

void ShowEffect(std::string_view name, Target parent, bool on, double scale, std::optional<Vec2> point) {
    on ? SetEffect(name, parent, scale, point) : RemoveEffect(name, parent);
}

// Can be called on every refresh: it adds the help effect while `checkActivityNew` gives 0 for the
// mark, and removes it otherwise.
void ShowUnseenHelp(Target button, const std::string& seenMark) {
    ShowEffect(HELP_EFFECT, button, checkActivityNew(seenMark) == 0, HELP_EFFECT_SCALE);
}

// Stores the server's time under the mark, then takes the effect off at once rather than at the
// next `ShowUnseenHelp`.
void MarkHelpSeen(Target button, const std::string& seenMark) {
    setActivityNew(seenMark, getServerTime());
    RemoveEffect(HELP_EFFECT, button);
}

// In table order; a name that two rows list comes twice.
std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const EffectRow& row : EFFECTS) std::ranges::move(splitString(row.names, ' '), std::back_inserter(names));
    return names;
}

// The node is not named here, so `createRedPoint` must name it `RED_POINT_NAME` for `HaveCircle`
// and `RemoveCircle` to find it.
void SetCircle(Target node, double x, double y, double scale) {
    if (!HaveCircle(node)) attach(node, createRedPoint(scale), {x, y}, scale, CIRCLE_ORDER);
}

bool HaveCircle(Target node) { return node->getChildByName(RED_POINT_NAME) != nullptr; }
void RemoveCircle(Target node) { node->removeChildByName(RED_POINT_NAME); }

// Without a point, the circle sits 8 in from the top right corner: at (92, 52) on a node of 100 by
// 60. One already shown stays where it is, whatever point is given.
void ShowCircle(Target node, bool on, std::optional<Vec2> point, double scale) {
    constexpr double inset = 8;
    const Size size = node->getContentSize();
    const Vec2 place = point.value_or(Vec2(size.width - inset, size.height - inset));
    on ? SetCircle(node, place.x, place.y, scale) : RemoveCircle(node);
}

void SetArrow(Target node, double x, double y, double scale) {
    if (!node->getChildByName(GREEN_ARROW_NAME)) attach(node, createGreenArrow(), {x, y}, scale, ARROW_ORDER);
}

void SetNewArrow(Target node, double x, double y, double scale) {
    if (!node->getChildByName(NEW_GREEN_ARROW_NAME)) attach(node, createNewGreenArrow(), {x, y}, scale, ARROW_ORDER);
}

void RemoveNewArrow(Target node) { node->removeChildByName(NEW_GREEN_ARROW_NAME); }

// The light makes a full turn in 8 seconds, so each repeat starts at the angle where the last one
// ended.
void SetBoxEffect(Target node, double scale, int zOrder) {
    if (node->getChildByName(BOX_EFFECT_NAME)) return;
    auto* light = make<Sprite>("images/manual/light_1.png");
    light->setName(BOX_EFFECT_NAME);
    attach(node, light, node->getContentSize().center() - Vec2(0, 5), scale, zOrder);
    runForever(light, {act::rotateBy(8, 360)});
}

void RemoveBoxEffect(Target node) { node->removeChildByName(BOX_EFFECT_NAME); }

// The two moves cancel out, so the node does not drift over the repeats. There is no check for a
// bob already running: a second call adds another on top.
void SetMoveEffect(Target node) {
    constexpr Vec2 bob{0, g_stage_float_gap};
    runForever(node, {act::moveBy(0.5, bob), act::moveBy(0.5, -bob)});
}

void SetLightShadeEffect(Target node) { runForever(node, {act::fadeTo(1, 88), act::fadeTo(1, 255)}); }

// Two bounces of 0.2 seconds each, then 2 seconds of rest; each ends at scale 1, whatever scale
// the node had before.
void SetEffectElastic(Target node) {
    const Action bounce = act::sequence({act::scaleTo(0.1, 1.2), act::scaleTo(0.1, 1)});
    runForever(node, {bounce, bounce, act::delay(2)});
}

// This and the two below stop all the node's actions, also those started elsewhere, and leave it
// at the position, opacity or scale it had reached.
void RemoveMoveEffect(Target node) { node->stopAllActions(); }
void RemoveLightShadeEffect(Target node) { node->stopAllActions(); }
void RemoveEffectElastic(Target node) { node->stopAllActions(); }

// Goes round the table and `SetEffect`: 20 frames of 0.08 seconds make a pass of 1.6, then the
// first frame holds for 1.5. Each call adds a new child, with no lookup by name first.
void addButtonFightEffect(Target button, double scale, Vec2 position) {
    constexpr std::string_view effect = "effect_maoxian";
    constexpr int frames = 20;
    constexpr double frameSeconds = 0.08;
    auto* swords = make<FrameEffect>(effect);
    swords->setName("fight_btn_effect");
    attach(button, swords, position, scale, 0);
    runForever(swords, {createAnimateByAttr(effect, frames, 1 / frameSeconds), restOnFirstFrame(1.5)});
}

}  // namespace GameEffect
