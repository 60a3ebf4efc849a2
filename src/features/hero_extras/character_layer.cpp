/*
 * Draws a hero's traits on a grid of all kinds, lets the player lock some of them and wishes the
 * rest anew. The slots stored with the hero are the truth, and updateItem() brings the whole
 * screen back to them. A wish first saves the old slots; once the reply has replaced the hero's,
 * wishSuccess() compares the two sets, plays three timed blinks that end on the gained kind, and
 * finishes with updateItem(). Locking has no animation and is redrawn when its reply arrives.
 */
#include "features/hero_extras/character_layer.h"

#include <fmt/format.h>

#include "base/game_text.h"
#include "base/number.h"
#include "base/random.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/character.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "tables/hero_character.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int NOT_OWNED = 0;
// Indexed by grade, with NOT_OWNED at 0. The six entries reach grade 5, and at() throws beyond
// that, so a higher CHARACTER_GRADES needs more colours.
constexpr std::array GRADE_OUTLINES{Color::rgb(0x3a3a3a), Color{0, 64, 21}, Color{0, 24, 64},
                                    Color{64, 30, 0},     Color{64, 0, 59}, Color{64, 5, 0}};
// Seconds from the start of the draw, not gaps between blinks, so they must rise. blink() takes
// the size of this array to know which blink is the last.
constexpr std::array BLINK_TIMES{0.2, 0.45, 0.8};
constexpr double NOTICE_AFTER_LAST_BLINK = 1.5;
constexpr Color SHORT{255, 27, 27};
constexpr int PERCENT_CODES_FROM = 5;

bool samePair(const CharacterSlot& a, const CharacterSlot& b) { return a.id == b.id && a.color == b.color; }

std::optional<CharacterSlot> lastMissing(const CharacterSlots& slots, const CharacterSlots& others) {
    std::optional<CharacterSlot> found;
    for (const CharacterSlot& slot : slots) {
        const bool kept =
            std::ranges::any_of(others, [&](const CharacterSlot& other) { return samePair(slot, other); });
        // Later finds overwrite earlier ones, so when several slots differ the last one is
        // returned.
        if (!kept) found = slot;
    }
    return found;
}

std::string bonusText(const CharacterEffect& effect, int times) {
    const GameText::AttrName name = GameText::GetAttrName(effect.attr_type);
    // With times = 2, a value of 1.5 on code 5 gives "+3%" after the label. Zero and negative
    // values get no plus sign.
    const double value = effect.attr_value * times;
    return textByKey("character_target" + std::to_string(effect.attr_target)) + name.label + (value > 0 ? "+" : "") +
           numberText(value) + (effect.attr_type >= PERCENT_CODES_FROM ? "%" : "");
}

std::string gradeLine(const CharacterRow& row, int times) {
    std::string line =
        textByKey("character_color" + std::to_string(row.character_color)) + textByKey("character_text2");
    for (bool first = true; const CharacterEffect& effect : row.effects) {
        // Type 0 is an unused effect. The comma depends on what has been written rather than on
        // the index, so a skipped first effect leaves no stray comma.
        if (effect.attr_type == 0) continue;
        if (!first) line += ", ";
        line += bonusText(effect, times);
        first = false;
    }
    return line;
}

}  // namespace

CharacterChange checkChangeID(const CharacterSlots& before, const CharacterSlots& after) {
    // A kind that only changes grade counts on both sides: from kind 7 grade 2 to kind 7 grade 4,
    // the first pair is lost and the second gained.
    return {lastMissing(after, before), lastMissing(before, after)};
}

CharacterLayer::CharacterLayer(int heroId)
    : Screen(common::res::character_layer, {.name = "character_layer"}), heroId_(heroId) {
    qxdata::Base().addSystemVisited("character");
    closeOnTap("btn_close");
    onTap("btn_rule", [](Widget* button) { CardInfoTip::showText(textByKey("rule_character1"), *button); });
    onTap("btn_wish", [this] { wish(); });
    onTap(
        "detail_mask", [this] { hideDetail(); }, feedback::none);
    // createItem() runs once and must come first, because updateItem() writes to the price icon it
    // makes.
    createItem();
    updateItem();
}

void CharacterLayer::close() {
    sound::playEffect("sound_ui_return");
    Screen::close();
    // The growth screen below shows the hero too, so its looks are refreshed after this one
    // closes.
    routes::hero::refreshGrowthLooks();
}

Widget& CharacterLayer::tile(int kind) const { return *at("tile_" + std::to_string(kind)); }

Widget* CharacterLayer::specialSlot(int kind) const {
    const CardMain& card = *card_xml_data(heroId_);
    if (kind == card.special_character_1) return at("special_1");
    if (kind == card.special_character_2) return at("special_2");
    return nullptr;
}

void CharacterLayer::createItem() {
    for (int kind = 1; kind <= CHARACTER_KINDS; ++kind) {
        Widget& place = tile(kind);
        place.textAt("title")->setString(*getCharacterName(kind));
        place.setCallback([this, kind] { showDetail(kind); }, feedback::click);
        if (Widget* special = specialSlot(kind)) {
            // A special kind appears twice, in the grid and in its own slot, so both need the
            // title.
            special->textAt("title")->setString(*getCharacterName(kind));
            showGrade(*special, NOT_OWNED);
        }
    }
    Figure* figure = createHeroArmature(*qxdata::Heros().getHero(heroId_));
    showFigure(at("figure"), figure)->setScale(0.8);
    const CharacterWishPrice& price = getCharacterData().info;
    HeadIcon* icon = addFitted<HeadIcon>(at("price"), true);
    icon->init_custom2();
    icon->setCardId(price.cost_item_type, price.cost_item_id);
    icon->getJumptoTip();
    price_ = icon;
}

void CharacterLayer::showGrade(Widget& place, int grade) const {
    place.imageAt("bg")->setImage(formatText("ui_main/Character/color%d.png", grade));
    place.textAt("title")->enableOutline(GRADE_OUTLINES.at(grade), 1);
    // Hides the lock every time. A caller that wants it shown must set it afterwards, as
    // updateItem() does.
    place.at("lock")->setVisible(false);
}

std::vector<int> CharacterLayer::lockedKinds() const {
    std::vector<int> kinds;
    for (const CharacterSlot& slot : qxdata::Heros().getHero(heroId_)->getCharacterInfo()) {
        if (slot.id != 0 && slot.locked == 1) kinds.push_back(slot.id);
    }
    return kinds;
}

void CharacterLayer::updateItem() {
    HeroInfo& hero = *qxdata::Heros().getHero(heroId_);
    textAt("power")->setString(textByKey("character_power", hero.getFight()));
    hideDetail();
    at("draw_mask")->setVisible(false);
    for (int kind = 1; kind <= CHARACTER_KINDS; ++kind) {
        // Everything returns to the unowned look first, so a trait the hero has lost leaves
        // nothing behind. The opacity is reset as well, since fadeOutLost() changes it.
        showGrade(tile(kind), NOT_OWNED);
        tile(kind).setOpacity(255);
    }
    for (const char* special : {"special_1", "special_2"}) showGrade(*at(special), NOT_OWNED);
    for (const CharacterSlot& slot : hero.getCharacterInfo()) {
        // Skips empty slots, whose id is 0, and kinds that have no tile.
        if (slot.id < 1 || slot.id > CHARACTER_KINDS) continue;
        for (Widget* place : {&tile(slot.id), specialSlot(slot.id)}) {
            if (!place) continue;
            // Keeps an owned trait off grade 0, which would draw it as not owned.
            showGrade(*place, std::clamp(slot.color, 1, CHARACTER_GRADES));
            place->at("lock")->setVisible(slot.locked == 1);
        }
    }
    // The price depends on how many traits are locked, so it is worked out again on each redraw.
    // Holding exactly the needed amount is enough and stays white.
    const ItemTriple need = *getCharacterData().info.withLocked(static_cast<int>(lockedKinds().size()));
    const std::int64_t held = getPropNumber(need);
    price_->setCustomNumber(fmt::format("{}/{}", held, need.amount), held < need.amount ? SHORT : colors::white);
}

void CharacterLayer::hideDetail() {
    at("detail")->setVisible(false);
    at("detail_mask")->setVisible(false);
}

void CharacterLayer::showDetail(int kind) {
    const CharacterSlots& slots = qxdata::Heros().getHero(heroId_)->getCharacterInfo();
    const auto owned = std::ranges::find(slots, kind, &CharacterSlot::id);
    const bool special = specialSlot(kind) != nullptr;
    Widget& detail = *at("detail");
    detail.at("double")->setVisible(special);
    detail.at("red_frame")->setVisible(special);
    for (int grade = 1; grade <= CHARACTER_GRADES; ++grade) {
        Widget& line = *detail.at(formatText("line%d", grade));
        const Record<CharacterRow> row = getCharacterDataByIDandColor(kind, grade);
        // On one of the hero's special kinds the bonuses count double, so the lines show the
        // doubled values.
        line.textAt("text")->setString(row ? gradeLine(*row, special ? 2 : 1) : "");
        const bool isOwnGrade = owned != slots.end() && owned->color == grade;
        line.imageAt("bg")->setImage(isOwnGrade ? "ui_main/Character/itembg2.png" : "ui_main/Character/itembg1.png");
    }
    detail.textAt("title")->setString(*getCharacterName(kind));
    // Locking is offered only when no slot is empty, and only for a kind the hero has.
    const bool full = std::ranges::none_of(slots, [](const CharacterSlot& slot) { return slot.id == 0; });
    Button& lock = *detail.buttonAt("btn_lock");
    lock.setVisible(full && owned != slots.end());
    lock.setImages(owned != slots.end() && owned->locked == 1 ? "ui_main/common_btn/unlock-l.png"
                                                              : "ui_main/common_btn/lock-l.png");
    lock.setCallback([this, kind] { setLock(kind); }, feedback::click);
    at("detail_mask")->setVisible(true);
    detail.setVisible(true);
}

void CharacterLayer::setLock(int kind) {
    std::vector<int> locked = lockedKinds();
    const auto found = std::ranges::find(locked, kind);
    // Toggles the kind in a copy of the locked list. The message carries the complete list, so the
    // traits locked before must stay in it.
    found != locked.end() ? void(locked.erase(found)) : locked.push_back(kind);
    // Checked after the toggle, so releasing a lock from a full list still passes.
    if (std::ssize(locked) > MOST_LOCKED_CHARACTERS) return GameNotice::ShowTextNotice(textByKey("character_text1"));
    sendMessage(LockHeroCharacter{heroId_, locked});
}

void CharacterLayer::wish() {
    // Saved before sending, because the reply handler overwrites the hero's slots before it calls
    // wishSuccess(), which would then have nothing to compare.
    saved_ = qxdata::Heros().getHero(heroId_)->getCharacterInfo();
    sendMessage(WishHeroCharacter{heroId_});
}

int CharacterLayer::savedGrade(int kind) const {
    const auto slot = std::ranges::find(saved_, kind, &CharacterSlot::id);
    return slot == saved_.end() ? NOT_OWNED : std::clamp(slot->color, 1, CHARACTER_GRADES);
}

// A wish that gained nothing has nothing to land on: it is drawn at once.
void CharacterLayer::wishSuccess(const CharacterSlots&) {
    const CharacterChange change = checkChangeID(saved_, qxdata::Heros().getHero(heroId_)->getCharacterInfo());
    if (!change.gained || change.gained->id < 1 || change.gained->id > CHARACTER_KINDS) return updateItem();
    // The mask stays up during the draw; the closing updateItem() takes it away again.
    at("draw_mask")->setVisible(true);
    previousKind_ = 0;
    std::vector<Action> steps;
    double elapsed = 0;
    for (int number = 1; const double time : BLINK_TIMES) {
        // Turns times from the start into gaps: 0.2, 0.45 and 0.8 give delays of 0.2, 0.25 and
        // 0.35.
        steps.push_back(act::delay(time - elapsed));
        // The steps run after this method has returned, so each holds its own copy of the change
        // and its own number, 1 to 3.
        steps.push_back(act::call([this, number = number++, change] { blink(number, change); }));
        elapsed = time;
    }
    steps.push_back(act::delay(NOTICE_AFTER_LAST_BLINK));
    steps.push_back(act::call([this, gained = *change.gained] {
        const Record<CharacterRow> row = getCharacterDataByIDandColor(gained.id, gained.color);
        if (row) GameNotice::ShowTextNotice(textByKey("character_text3", row->character_full_name));
        // Runs even when the table has no row for a notice; otherwise the mask would stay up.
        updateItem();
    }));
    runAction(act::sequence(std::move(steps)));
}

void CharacterLayer::blink(int number, const CharacterChange& change) {
    // Restores the look from the saved slots. The hero already holds the new ones, which would
    // show the result too early.
    if (previousKind_ != 0) showGrade(tile(previousKind_), savedGrade(previousKind_));
    const bool last = number == std::ssize(BLINK_TIMES);
    int kind = change.gained->id, grade = std::clamp(change.gained->color, 1, CHARACTER_GRADES);
    if (!last) {
        std::vector<int> candidates;
        for (int other = 1; other <= CHARACTER_KINDS; ++other) {
            const auto slot = std::ranges::find(saved_, other, &CharacterSlot::id);
            // Locked kinds are left out because a wish is not drawn on them, and the previous kind
            // so that a passing blink always moves to another tile.
            if ((slot == saved_.end() || slot->locked != 1) && other != previousKind_) candidates.push_back(other);
        }
        kind = gameRandom().pick(candidates);
        grade = gameRandom().between(1, CHARACTER_GRADES);
    }
    previousKind_ = kind;
    sound::playEffect("sound_character_choose");
    Widget& place = tile(kind);
    place.imageAt("bg")->setImage(formatText("ui_main/Character/color%d.png", grade));
    ImageView& effect = *place.imageAt("effect");
    effect.setImage(formatText("ui_main/Character/effect%d.png", grade));
    effect.setOpacity(0);
    effect.setRotation(0);
    if (!last) {
        effect.runAction(act::sequence({act::fadeIn(0.1), act::delay(0.1), act::fadeOut(0.1)}));
        return;
    }
    sound::playEffect("sound_character_get");
    std::vector<Action> flicker;
    for (const int opacity : {100, 50, 150, 100, 200, 150, 255}) flicker.push_back(act::fadeTo(0.1, opacity));
    flicker.push_back(act::fadeTo(0.2, 0));
    effect.runAction(act::spawn({act::sequence(std::move(flicker)), act::rotateBy(0.4, 60)}));
    // If the same kind came back with another grade, its tile has just been lit and must not fade.
    // An id of 0 was an empty slot, so nothing was lost.
    if (change.lost && change.lost->id != 0 && change.lost->id != kind) fadeOutLost(change.lost->id);
}

void CharacterLayer::fadeOutLost(int kind) {
    if (kind < 1 || kind > CHARACTER_KINDS) return;
    Widget& place = tile(kind);
    // Takes 1.0 + 0.3 + 0.2 = 1.5 seconds, the same as NOTICE_AFTER_LAST_BLINK; a longer fade
    // would run into the final redraw. The tile turns to the unowned look while its opacity is 0,
    // so the switch is not seen.
    place.runAction(act::sequence({act::delay(1.0), act::fadeTo(0.1, 100), act::fadeTo(0.1, 150), act::fadeTo(0.1, 0),
                                   act::call([this, kind] {
                                       showGrade(tile(kind), NOT_OWNED);
                                       sound::playEffect("sound_character_lost");
                                   }),
                                   act::fadeIn(0.2)}));
}

namespace routes::hero_extras {

void openCharacter(int heroId) { openScreen<CharacterLayer>(heroId); }

}  // namespace routes::hero_extras
