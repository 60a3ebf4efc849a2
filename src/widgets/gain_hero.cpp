/*
 * Presents gained heroes in a fixed chain: a card back drops and narrows to its edge, the card
 * widens from that edge, stays, fades, and the hero's figure takes the stage. HeroPresentation
 * owns the chain, and its subclasses supply the card, how long it stays and what leaving does. The
 * buttons are hidden from the start of a drop until the hero stands. GainHeroLayer goes through a
 * list by restarting the chain, while the tutorial layer shows one hero and counts the stars onto
 * its card.
 */
#include "widgets/gain_hero.h"

#include <fmt/format.h>

#include "base/random.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "player/heros.h"
#include "routes/widgets.h"
#include "tables/heroes.h"
#include "tables/skills.h"
#include "ui/layout_paths.h"
#include "ui/turning_light.h"
#include "widgets/celebrations.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/large_card.h"
#include "widgets/skill_icon.h"

namespace {

constexpr Vec2 MIDDLE{480, 320};
// The width at which the back vanishes and the card appears. Both use it, so the change of
// pictures looks like one turning card.
constexpr double EDGE_ON = 0.07;
constexpr int STAR_PLACES = 5;
constexpr double CARD_NAME_TOP = 196;

// Places are numbered from 1 and stand 30 apart with number 3 in the middle, so the five lie at x
// -60, -30, 0, 30 and 60.
Vec2 starPlace(int number) { return {30.0 * (number - 3), -200}; }

}  // namespace

std::string randomSummonBackground() { return fmt::format("ui_main/summon_{}.png", gameRandom().between(18, 20)); }

HeroPresentation::HeroPresentation(ScreenOptions options) : Screen(common::res::gain_hero_json_res, options) {}

void HeroPresentation::showControls(bool visible) {
    for (const char* name : {"Button_6", "Image_8"}) at(name)->setVisible(visible);
}

// Clears both the stage and the effects, so whatever a caller wants to add to them must come after
// this call.
void HeroPresentation::dropCard(double scale, double height, std::function<void()> onTurned) {
    showControls(false);
    at("description")->setVisible(false);
    effects_->removeAllChildren();
    stage_->removeAllChildren();
    stage_->addChild(create_bg_star_effect());
    Node* back = stage_->add<Sprite>("ui_main/common_item/large_card_back.png");
    back->setPosition(MIDDLE.x, height);
    // The back starts at twice its size, shrinks a little too far and settles: for a scale of 0.8
    // it goes 1.6, 0.6, 0.8. `onTurned` runs after 0.9 seconds, just before the back is removed.
    back->setScale(scale * 2);
    back->runAction(
        act::sequence({act::scaleTo(0.1, scale - 0.2), act::scaleTo(0.1, scale), act::delay(0.4),
                       act::scaleTo(0.3, EDGE_ON, scale), act::call(std::move(onTurned)), act::removeSelf()}));
}

void HeroPresentation::turnUp(Node* card, int cardId, Action stay) {
    stage_->addChild(card);
    card->setPosition(MIDDLE);
    card->setScaleX(EDGE_ON);
    // Only the width was narrowed, so scaling to 1 opens the card sideways. The hero is shown
    // through the virtual method, so a subclass can add to it, and the faded card is removed after
    // that.
    card->runAction(act::sequence({act::scaleTo(0.3, 1), std::move(stay), act::fadeOut(0.7),
                                   act::call([this, cardId] { showHero(cardId); }), act::removeSelf()}));
}

void HeroPresentation::showHero(int cardId) {
    showControls(true);
    // The id must have a row in the card table.
    const CardMain& card = *card_xml_data(cardId);
    textAt("Image_8.Label_5")->setString(card.card_name);
    auto* figure = stage_->add<Figure>(card.card_res);
    figure->setPosition(MIDDLE.x, 256);
    // Figures differ in size, so each is brought to a height of 270: one that is 540 high gets a
    // scale of 0.5.
    figure->setScale(270 / figure->figureSize().height);
    figure->setSpeedScale(0.4);
}

GainHeroLayer::GainHeroLayer(int cardId, std::function<void()> onLeft, bool isOwned)
    : HeroPresentation({.name = "GAIN_HERO"}), gains_{{cardId, isOwned}}, onLeft_(std::move(onLeft)) {
    onTap("Button_6", [this] { leave(); });
    present();
}

GainHeroLayer::GainHeroLayer(const std::vector<int>& cardIds, std::function<void()> onLeft)
    : HeroPresentation({.name = "GAIN_HERO"}), onLeft_(std::move(onLeft)) {
    // Ownership is recorded now, for every hero of the list, and not when its card is shown.
    for (const int id : cardIds) gains_.push_back({id, qxdata::Heros().isHeroGet(id)});
    onTap(
        "Button_6", [this] { leave(); }, feedback::effectOnly);
    present();
    sound::playEffect("sound_ui_end_levelup");
}

void GainHeroLayer::present() {
    // This comes first because it empties `effects_`, which the burst and the two lights then
    // fill.
    dropCard(0.8, MIDDLE.y - 30, [this] { showCard(); });
    Node* burst = effects_->add<Node>();
    burst->setPosition(MIDDLE);
    burst->setScale(3);
    burst->runAction(act::sequence({act::delay(0.1), createAnimateByAttr("effect_225", 10, 30), act::removeSelf()}));
    addTurningLight(effects_.get(), "ui_main/gain_hero_bg1.png", MIDDLE, 1.5);
    addTurningLight(effects_.get(), "ui_main/gain_hero_bg2.png", MIDDLE, 1.5, -1);
}

void GainHeroLayer::showCard() {
    // Takes the last entry, which `leave` removes afterwards, so the list must not be empty here.
    const Gain gain = gains_.back();
    auto* card = make<SummonGeneralView>(gain.cardId);
    card->ShowName();
    // The label about owning appears once the card has turned face-on, not while it is still
    // turning.
    const auto tellOfOwning = [this, gain] { at("label")->setVisible(gain.isOwned); };
    turnUp(card, gain.cardId, act::sequence({act::call(tellOfOwning), act::delay(3)}));
}

void GainHeroLayer::showHero(int cardId) {
    HeroPresentation::showHero(cardId);
    Widget* description = at("description");
    description->setVisible(true);
    description->textAt("Text_2")->setString(card_xml_data(cardId)->card_des);
    // The panel is used again for the next hero, so the former skill's icon has to go first.
    description->at("Panel_7")->removeAllChildren();
    // A hero without a first skill gets empty texts and no icon.
    const auto first = card_skill_data(cardId, 1);
    description->textAt("Text_3")->setString(first ? skill_xml_data(first->skill_id)->skill_name : "");
    description->textAt("Text_4")->setString(first ? skill_xml_data(first->skill_id)->desc : "");
    if (first) addFitted<SkillIcon>(description->at("Panel_7"))->setSkillData({.id = first->skill_id});
}

// Drops the hero just seen. With none left the layer closes and then reports to its opener;
// otherwise the next card drops on the same screen.
void GainHeroLayer::leave() {
    gains_.pop_back();
    if (gains_.empty()) {
        close();
        if (onLeft_) onLeft_();
        return;
    }
    at("label")->setVisible(false);
    present();
    sound::playEffect("sound_ui_end_levelup");
}

TutorialGainHeroLayer::TutorialGainHeroLayer(int cardId, std::function<void()> onLeft, std::string_view background)
    : HeroPresentation({.order = COMMON_LAYER_ORDER, .tag = GAIN_HERO_TAG}) {
    at<Panel>("Image_11")->setBackGroundImage(background.empty() ? randomSummonBackground() : std::string(background));
    onTap("Button_6", [this, onLeft] {
        close();
        if (onLeft) onLeft();
    });
    dropCard(1, MIDDLE.y, [this, cardId] { showCard(cardId); });
}

void TutorialGainHeroLayer::close() {
    // Closes only when the layer stands directly in the running scene. Elsewhere the button's
    // handler still goes on to `onLeft`, but the layer remains.
    if (getParent() == director::runningScene()) Screen::close();
}

void TutorialGainHeroLayer::showCard(int cardId) {
    const CardMain& hero = *card_xml_data(cardId);
    Node* card = make<Node>();
    card->add<Sprite>(get_large_card_file_path(cardId))->setScale(0.82);
    card->add<Sprite>("ui_main/common_item/" + card_frame_xml_data(hero.init_color)->big_card_border + ".png");
    addCardName(card, hero.card_name, CARD_NAME_TOP);
    const auto addEmptyStars = [card] {
        for (int number = 1; number <= STAR_PLACES; ++number)
            card->add<Sprite>("ui_main/common_card_17.png")->setPosition(starPlace(number));
    };
    std::vector<Action> steps{act::call(addEmptyStars)};
    // Each star adds 0.3 seconds to the card's stay, and 0.5 follow the last: a hero of three
    // stars stays 1.4 seconds.
    for (int number = 1; number <= hero.init_star; ++number) {
        steps.push_back(act::call([card, number] {
            // The full star is added over the empty one at the same place. It starts at four times
            // its size, shrinks to 0.7 and settles at 1.
            Node* star = card->add<Sprite>("ui_main/common_card_16.png");
            star->setPosition(starPlace(number));
            star->setScale(4);
            star->runAction(act::sequence({act::scaleTo(0.1, 0.7), act::scaleTo(0.1, 1)}));
        }));
        steps.push_back(act::delay(0.3));
    }
    steps.push_back(act::delay(0.5));
    turnUp(card, cardId, act::sequence(steps));
}

void routes::widgets::showGainedHeroes(const std::vector<int>& cardIds, std::function<void()> onFinished) {
    // The list needs at least one id, since the layer starts with its last entry.
    openScreen<GainHeroLayer>(cardIds, std::move(onFinished));
}
