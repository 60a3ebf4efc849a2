#include "desktop/battle/battle_view.h"

#include "base/number.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "tables/stages.h"

namespace {

constexpr double ENTRY_SECONDS = 0.9;
constexpr double LUNGE_SECONDS = 0.18;
constexpr std::size_t CELEBRATION_STEPS = 2;

// Of the own side, the foremost first; the enemy's are mirrored.
constexpr Vec2 PLACES[] = {{370, 215}, {290, 325}, {265, 110}, {180, 225},
                           {130, 335}, {110, 110}, {60, 225},  {385, 80}};

Vec2 mirrored(Vec2 place, BattleSide side) { return {side == OWN_SIDE ? place.x : 960 - place.x, place.y}; }

Figure* addFigure(Node* parent, const std::string& name, double scale, BattleSide side) {
    auto* figure = parent->add<Figure>(name);
    figure->setScale(side == OWN_SIDE ? scale : -scale, scale);
    return figure;
}

}  // namespace

class FighterView : public Node {
public:
    FighterView(const Fighter& fighter, BattleSide side, Vec2 place)
        : hp_(fighter.hp), maxHp_(fighter.maxHp), place_(place) {
        const double scale = fighter.role == FighterRole::Boss ? 0.78 : 0.56;
        figure_ = addFigure(this, fighter.figure, scale, side);
        figure_->setLook(fighter.look);
        height_ = figure_->figureSize().height * scale;
        bar_ = add<LoadingBar>(side == OWN_SIDE ? "green" : "red");
        bar_->setContentSize(76, 12);
        bar_->setAnchorPoint(0.5, 0.5);
        bar_->setPosition(0, height_ + 4);
        setStacked(true);
        setLocalZOrder(-floorToInt(place.y));
        setPosition(place + Vec2(side == OWN_SIDE ? -420 : 420, 0));
        figure_->play("walk");
        runAction(act::sequence({act::moveTo(ENTRY_SECONDS, place), act::call([this] { showHealth("idle"); })}));
        bar_->setPercent(100 * safeDivide(hp_, maxHp_));
    }

    void lungeAt(const FighterView& target) {
        const Vec2 near = target.place_ + Vec2(place_.x < target.place_.x ? -90 : 90, 0);
        figure_->playThenIdle("attack");
        runAction(act::sequence(
            {act::easeSineIn(act::moveTo(LUNGE_SECONDS, near)), act::delay(0.1), act::moveTo(LUNGE_SECONDS, place_)}));
    }

    void takeHit(double damage) {
        hp_ -= damage;
        runAction(act::sequence({act::delay(LUNGE_SECONDS), act::call([this, damage] {
                                     showHealth("hit");
                                     showDamage(damage);
                                 })}));
    }

    void cheer() { showHealth("win"); }

private:
    void showHealth(std::string_view movement) {
        bar_->setPercent(100 * safeDivide(hp_, maxHp_));
        bar_->setVisible(hp_ > 0);
        if (hp_ > 0) return movement == "hit" ? figure_->playThenIdle(movement) : figure_->play(movement);
        if (figure_->movement() == "die") return;
        figure_->play("die");
        figure_->runAction(act::sequence({act::delay(1), act::fadeOut(0.5)}));
    }

    void showDamage(double damage) {
        auto* slash = add<FrameEffect>("battle_slash");
        slash->setPositionY(height_ / 2);
        slash->playOnceAndRemove();
        auto* number = add<DigitLabel>("-" + std::to_string(std::max<std::int64_t>(floorToInteger(damage), 1)));
        number->setAnchorPoint(0.5, 0);
        number->setPositionY(height_);
        number->runAction(
            act::sequence({act::easeSineOut(act::moveBy(0.5, {0, 46})), act::fadeOut(0.25), act::removeSelf()}));
    }

    double hp_, maxHp_, height_ = 0;
    Vec2 place_;
    Weak<Figure> figure_;
    Weak<LoadingBar> bar_;
};

BattleView::BattleView(const BattleSetUp& setUp, BattlePlan plan, Listeners listeners)
    : Screen("host/Battle", {.order = 0}), plan_(std::move(plan)), listeners_(std::move(listeners)) {
    setName("battle");
    if (!setUp.base.mapBgFile.empty())
        at<Cover>("background")->setBackGroundImage("images/battle/" + setUp.base.mapBgFile + ".png");
    pause_->setVisible(static_cast<bool>(listeners_.pauseTapped));
    pause_->setCallback(listeners_.pauseTapped);
    showHeading(setUp);
    addFighters(OWN_SIDE);
    addFighters(ENEMY_SIDE);
    addCompanions(setUp);
    setFramesEnabled(true);
}

void BattleView::showHeading(const BattleSetUp& setUp) {
    const QXPVPInfo& banner = setUp.banner;
    const auto stage = stageOfBattle(setUp.base);
    textAt("up.heading.title")
        ->setString(stage                               ? stage->level_name
                    : isAgainstCards(setUp.base.modeid) ? "Quyết đấu"
                                                        : "Vô tận");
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

void BattleView::addFighters(BattleSide side) {
    for (const Fighter& fighter : plan_.sides[side]) {
        const Vec2 place =
            fighter.role == FighterRole::Boss ? Vec2(130, 200) : PLACES[fighters_[side].size() % std::size(PLACES)];
        fighters_[side].push_back(field_->add<FighterView>(fighter, side, mirrored(place, side)));
    }
}

// The war god and the pets watch from behind the lines, the war god between the heads of the back row.
void BattleView::addCompanions(const BattleSetUp& setUp) {
    const auto addCompanion = [&](const std::string& name, BattleSide side, Vec2 place, int order) {
        if (name.empty()) return;
        Figure* figure = addFigure(field_.get(), name, 0.45, side);
        figure->setPosition(mirrored(place, side));
        figure->setLocalZOrder(order);
    };
    addCompanion(setUp.base.myPet.petname, OWN_SIDE, {60, 40}, 0);
    addCompanion(setUp.base.enemyPet.petname, ENEMY_SIDE, {60, 40}, 0);
    if (setUp.warGod.mWuShenId != 0)
        addCompanion("wushen" + std::to_string(setUp.warGod.mWuShenId), OWN_SIDE, {205, 430}, -1000);
}

void BattleView::onFrame(double seconds) {
    Screen::onFrame(seconds);
    if (held_) return;
    clock_ += seconds;
    if (clock_ < ENTRY_SECONDS + 0.2 + step_ * BattlePlan::SECONDS_PER_BLOW) return;
    const std::size_t step = step_++, blows = plan_.blows.size();
    if (step < blows) strike(plan_.blows[step]);
    if (step == blows) celebrate();
    if (step == blows + CELEBRATION_STEPS) listeners_.ended();
}

void BattleView::strike(const Blow& blow) {
    const auto& targets = fighters_[1 - blow.side];
    if (blow.hits.empty()) return;
    fighters_[blow.side][blow.attacker]->lungeAt(*targets[blow.hits.front().target]);
    for (const Hit& hit : blow.hits) targets[hit.target]->takeHit(hit.damage);
}

void BattleView::celebrate() {
    pause_->setVisible(false);
    // The result screen takes the top of the window: the heading and the sides make way.
    for (const char* path : {"up.heading", "left_up.side", "right_up.side"}) at(path)->runAction(act::fadeOut(0.3));
    for (const auto& winner : fighters_[plan_.won ? OWN_SIDE : ENEMY_SIDE]) winner->cheer();
}
