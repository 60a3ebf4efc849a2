/*
 * Plays the reveal of a pet as a chain of timed steps: the egg rocks, then breaks, a white mask
 * covers the change of panels, and the pet appears with its skill and specialty. Each step starts
 * the next from a callback in its own action sequence, so the timing lives in those sequences and
 * not in any state.
 */
#include "features/pet/pet_gain_layer.h"

#include "engine/effect.h"
#include "features/pet/pet_list_layer.h"
#include "features/pet/pet_views.h"
#include "player/function_open.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/celebrations.h"

namespace {

// One call takes 0.1 + 0.2 + 0.2 + 0.1 + 0.7 = 1.3 seconds, so the two calls in rockEgg put the
// break 2.6 seconds after the start.
Action rock(double degrees) {
    return act::sequence({act::rotateTo(0.1, -degrees), act::rotateTo(0.2, degrees), act::rotateTo(0.2, -degrees),
                          act::rotateTo(0.1, 0), act::delay(0.7)});
}

// Only these qualities name an effect, effect_getpet2 to effect_getpet4; with others the egg goes
// straight to the mask.
bool hasBreakEffect(int quality) { return quality >= 2 && quality <= 4; }

}  // namespace

PetGainLayer::PetGainLayer(int petId) : Screen(common::res::pet_gain_layer, {.name = "pet_gain_layer"}), petId_(petId) {
    closeOnTap("status_get.sure", feedback::click);
    egg_->setImage(formatText("ui_main/SummonLayer/pet_egg%d.png", petMain(petId).quality));
    // During the guide the egg waits for the player's tap; otherwise it starts rocking by itself.
    if (isNowInGuide()) {
        egg_->setCallback([this] { rockEgg(); }, feedback::soundOnly);
    } else {
        rockEgg();
    }
}

void PetGainLayer::close() {
    Screen::close();
    if (auto* list = getDialog<PetListLayer>()) list->updatePetList();
}

void PetGainLayer::rockEgg() {
    // Stops further taps, which would start a second chain over the first.
    egg_->setTouchEnabled(false);
    egg_->runAction(act::sequence({rock(5), rock(10), act::call([this] { breakEgg(); })}));
}

void PetGainLayer::breakEgg() {
    const int quality = petMain(petId_).quality;
    if (hasBreakEffect(quality)) GameEffect::SetEffect(formatText("effect_getpet%d", quality), egg_);
    Widget* mask = at("whitemask");
    // Made transparent before it is shown, or it would flash white at once.
    mask->setOpacity(0);
    mask->setVisible(true);
    // showGet runs at 1.9 seconds, when the mask is fully opaque, so the swap from egg to pet is
    // not seen.
    mask->runAction(act::sequence(
        {act::delay(1.4), act::fadeIn(0.5), act::call([this] { showGet(); }), act::fadeOut(0.5), act::removeSelf()}));
}

void PetGainLayer::showGet() {
    at("status_egg")->setVisible(false);
    reveal_->setVisible(true);
    showPetFigure(reveal_->at("figure"), petId_);
    showInPetColor(reveal_->textAt("name"), petMain(petId_).default_name, petId_);

    const auto show = [this](const Widget* card, PetIconKind kind, const std::string& label, std::string_view text) {
        showAbilityIcon(card->at("iconpos"), petId_, kind);
        card->textAt("name")->setString(label + abilityName(petId_, kind));
        card->textAt("desc")->setString(text);
    };
    // The skill row may be absent, and the description is then left empty.
    const auto skill = skill_xml_data(petMain(petId_).skill_id);
    show(reveal_->at("skill"), PetIconKind::Skill, "Kĩ năng", skill ? skill->desc : "");
    show(reveal_->at("special"), PetIconKind::Specialty, "Sở trường:", petSpecialtyDescription(petId_, 1, true));

    GameSound::PlaySound("sound_ui_end_levelup");
    showLights();
}

void PetGainLayer::showLights() {
    constexpr double SECONDS_A_TURN = 10;
    Widget* effects = reveal_->at("effect");
    // The two lights turn in opposite directions, one full turn every 10 seconds.
    effects->at("lower")->runAction(act::repeatForever(act::rotateBy(SECONDS_A_TURN, -360)));
    effects->at("upper")->runAction(act::repeatForever(act::rotateBy(SECONDS_A_TURN, 360)));
    effects->addChild(create_bg_star_effect());
    reveal_->add<Particles>("xing")->setPosition(effects->at("upper")->getPosition());
}
