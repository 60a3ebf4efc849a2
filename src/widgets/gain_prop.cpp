/*
 * Shows a summon's purchase and reveals its prizes one by one. The constructor only prepares the
 * layer with its buttons hidden, and `startReveal` sets the number of prizes and begins. From
 * there `showProps` takes the next index and `reveal` adds a prize, whose landing, or the leaving
 * of its hero's own screen, calls `showProps` again. The buttons return when the prizes run out or
 * one cannot be shown.
 */
#include "widgets/gain_prop.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/error.h"
#include "base/game_constants.h"
#include "base/globals.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/pay_state.h"
#include "player/stats/hero_bonuses.h"
#include "tables/heroes.h"
#include "tables/summons.h"
#include "ui/layout_paths.h"
#include "ui/turning_light.h"
#include "widgets/celebrations.h"
#include "widgets/gain_hero.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"

namespace {

constexpr Vec2 TITLE{480, 565};
constexpr double SPACING = 140;
constexpr double LONE_NAME_WIDTH = 3 * SPACING;  // a prize shown alone has the room of three for its name
constexpr double WIDEST_NAME = SPACING - 2;      // a long name may take the room up to its neighbours' places
constexpr double NAME_WIDTH_STEP = 2;
constexpr int LAST_DIAMOND_COMMODITY = 2;

// Also when a damaged hero list has left the lead out of the collection.
int leadId() { return qxdata::Heros().getMainID(); }

// A price given as text is returned unchanged, and only a number can be discounted.
std::string priceText(const SummonResult& result) {
    const auto* price = std::get_if<std::int64_t>(&result.price);
    if (!price) return std::get<std::string>(result.price);
    const bool isDiscounted = result.id <= LAST_DIAMOND_COMMODITY && getVIPCardActive(monthly_card_supreme);
    // Multiplying before dividing keeps the loss of whole-number division below one: 95 gives 85,
    // where dividing first would give 81.
    return std::to_string(isDiscounted ? *price * 9 / 10 : *price);
}

// A hero who was already owned is named as souls. Their number is the sum of the rows for stars
// below the hero's initial star, times the factor: for an initial star of 3, the rows under 3
// count and row 3 does not.
std::string nameLine(const ItemTriple& item, bool wasOwned) {
    const std::string name = GameItem::getName(item.type, item.id);
    if (!wasOwned) return prizeLine(name, std::to_string(item.amount));
    int souls = 0;
    for (const auto& [star, row] : tables::_card_soul())
        souls += star < card_xml_data(item.id)->init_star ? row.card_soul : 0;
    return prizeLine(textByKey("card_name_hun2", name), numberText(souls * g_card_soul_factor));
}

// Tells from the drawn words whether the text had to use a smaller size than its font's. Empty
// words never count as shrunk.
bool isShrunk(const Text& name) {
    const std::vector<TextStyle> styles = name.inkStyles();
    return !styles.empty() && styles.front().size < name.getFontSize();
}

// The lead is tested before ownership, so the lead's icon is the same whether or not `wasOwned` is
// set.
int iconType(const ItemTriple& item, bool wasOwned) {
    if (item.type != ITEM_HERO) return item.type;
    return item.id == leadId() ? ITEM_LEAD_SOUL : wasOwned ? ITEM_HERO_SOUL : ITEM_HERO;
}

// One prize on the layer: its icon in a spot, and its name fitted below the neighbours' limit of
// 138 points.
class PrizeView : public View {
public:
    PrizeView(const ItemTriple& item, bool wasOwned) : View("ui_main/SummonLayer/GainPropItem") {
        setAnchorPoint({0.5, 0.5});
        showItemIcon(spot_, {iconType(item, wasOwned), item.id, 0});
        // The words have to be in place before `fitName`, which measures them as drawn.
        textAt("name")->setString(nameLine(item, wasOwned));
        GameColor::FormatItemName(item.type, item.id, textAt("name"));
        fitName();
    }

    // A name too long for its two lines takes more of the room between its neighbours before its words would shrink.
    void fitName() {
        Text* name = textAt("name");
        // Widens in steps of 2 and stops as soon as the words keep their full size, so a name
        // takes no more room than it needs. The last step is cut to end exactly at the limit.
        for (double width = name->getContentSize().width; isShrunk(*name) && width < WIDEST_NAME;)
            widenName(width = std::min(width + NAME_WIDTH_STEP, WIDEST_NAME));
        // Needed for a name that already fits, since then the loop never runs and `widenName` lays
        // no ground.
        groundPrizeName(*name);
    }

    // The name keeps its middle and its height.
    void widenName(double width) {
        Text* name = textAt("name");
        const double grow = width - name->getContentSize().width;
        name->setTextAreaSize({width, name->getContentSize().height});
        // The shift depends on the anchor. For 20 more points, an anchor of 0 moves the name 10 to
        // the left, 0.5 leaves it, and 1 moves it 10 to the right.
        name->setPositionX(name->getPositionX() - grow * (0.5 - name->getAnchorPoint().x));
        groundPrizeName(*name);
    }

    // The icon falls from 3.3 times its size, bursts at its smallest and settles. `onLanded` runs
    // after 0.33 seconds, and the reveal continues from there.
    void land(std::function<void()> onLanded) {
        const auto burst = [this] { at("burst")->runAction(createAnimateByAttr("effect_231", 10, 30)); };
        spot_->setScale(3.3);
        spot_->runAction(act::sequence({act::scaleTo(0.13, 0.83), act::call(burst), act::scaleTo(0.1, 1),
                                        act::delay(0.1), act::call(std::move(onLanded))}));
    }

    // Brings back a hero's prize that `reveal` had hidden, with a turning light behind it.
    void glow() {
        setVisible(true);
        addTurningLight(this, "ui_main/gain_hero_bg3.png", spot_->getPosition(), 1.9)->setLocalZOrder(-1);
    }

private:
    Weak<Panel> spot_ = widget("spot");
};

}  // namespace

GainPropLayer::GainPropLayer(SummonResult result)
    : Screen(common::res::gain_prop_json_res,
             {.name = "GAIN_PROP", .order = SPECIAL_LAYER_ORDER, .tag = CURRENCY_COMMON_LAYER_TAG}),
      result_(std::move(result)) {
    // Gives each prize a flag, false where none came, because `showProps` reads both lists with
    // one index.
    result_.owned.resize(result_.props.size());
    showPurchase();
    showButtons(false);
    closeOnTap("Button_9", feedback::click);
    onTap(
        "Button_8",
        [this] {
            // The callback is taken out before it runs, so a second tap finds it empty and cannot
            // buy twice.
            if (const auto buyAgain = std::exchange(result_.callback, {})) buyAgain();
            close();
        },
        feedback::effectOnly);
}

void GainPropLayer::showPurchase() {
    imageAt("Image_17.currency")->setImage(result_.icon);
    textAt("Image_17.Label_5")->setString(priceText(result_));
    // The result's id must have a row in the mall table, which names the item that comes with the
    // purchase.
    const ItemTriple& bonus = tables::_mall(result_.id)->buy_item;
    textAt("Label_4")->setString(fmt::format("[{}x{}]", GameItem::getName(bonus.type, bonus.id), bonus.amount));
    GameColor::FormatItemName(bonus.type, bonus.id, textAt("Label_4"));
    groundPrizeName(*textAt("Label_4"));  // its quality's colour reads on the lights of every backdrop
}

void GainPropLayer::showButtons(bool visible) {
    for (const char* name : {"Button_8", "Button_9", "Image_17"}) at(name)->setVisible(visible);
}

void GainPropLayer::startReveal(int total) {
    // A single summon shows one prize, whatever total the caller passes.
    total_ = result_.type == "one" ? 1 : total;
    Widget* effects = at("Panel_1");
    effects->addChild(create_bg_star_effect());
    addVictoryLights(effects, TITLE);
    effects->add<Particles>("xing")->setPosition(TITLE);
    showProps();
}

void GainPropLayer::showProps() {
    // The index moves on before anything is shown, so each call deals with a new prize. The
    // shorter of the total and the list ends the reveal.
    const int index = revealed_++;
    if (index >= total_ || index >= std::ssize(result_.props)) return showButtons(true);
    // A prize that cannot be shown ends the reveal as a missing one does, so the layer can still be left.
    if (!guarded([&] { reveal(result_.props[index], result_.owned[index], placeOf(index)); })) showButtons(true);
}

Vec2 GainPropLayer::placeOf(int index) const {
    // A lone prize has its own place, and this return also keeps `columns` from being 0 below.
    if (total_ == 1) return {480, 340};
    const int columns = total_ / 2;
    // Two rows, the first on top. With ten prizes there are five columns at x 200 to 760, and
    // index 7 falls in column 2 of the second row, at (480, 258). The whole-number division must
    // come before the multiplication to give the row.
    return {480 + (index % columns - columns / 2) * SPACING, 398 - index / columns * SPACING};
}

void GainPropLayer::reveal(const ItemTriple& item, bool wasOwned, Vec2 place) {
    auto* prize = center_->add<PrizeView>(item, wasOwned);
    prize->setPosition(place);
    // The wider area replaces the fitted one, as no neighbour needs the room.
    if (total_ == 1) prize->widenName(LONE_NAME_WIDTH);
    sound::playEffect("sound_ui_end_levelup");
    sound::playEffect("sound_ui_card");
    if (item.type != ITEM_HERO) return prize->land([this] { showProps(); });

    // The prize stays hidden while the hero has a screen of its own, and appears with its light
    // when the player leaves that.
    prize->setVisible(false);
    const auto goOn = [this, prize] {
        prize->glow();
        showProps();
    };
    openScreen<GainHeroLayer>(item.id, ifOpen(goOn), wasOwned);
    TalentBuffConfig::updateTalentBuff();
}
