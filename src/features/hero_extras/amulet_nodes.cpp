/*
 * Draws amulets and their skills as icons for the screens that list them. An amulet node must get
 * its data first: updateByData stores the unique id by which the tip, the wearer and the lock mark
 * are then looked up. The marks start hidden and are switched one by one by the owner. Both ways
 * of wiring a tap end in the same stored callback, which takes an id.
 */
#include "features/hero_extras/amulet_nodes.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/action.h"
#include "player/collections.h"
#include "player/heros.h"
#include "tables/amulets.h"
#include "ui/game_color.h"
#include "ui/layout_paths.h"
#include "widgets/amulet_icon.h"
#include "widgets/amulet_tip.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double GLOW_SECONDS = 1.2;
const Color LOCKED_SKILL = Color::rgb(0x5a3a1e);

}  // namespace

// Expects a real id: empty slots hold 0, so 0 would match the first hero with a free slot.
int wearerOf(std::int64_t uniqueId) {
    for (HeroInfo* hero : qxdata::Heros().getAllRealHeroList()) {
        for (const std::int64_t worn : hero->getEquipAmulets()) {
            if (worn == uniqueId) return hero->getID();
        }
    }
    return 0;
}

AmuletNode::AmuletNode() : View(common::res::amulet_node) {
    for (const char* mark : {"equipped", "lock", "tick", "glow"}) at(mark)->setVisible(false);
}

void AmuletNode::updateByData(const OwnedAmulet& amulet) {
    uniqueId_ = amulet.m_iUniqueID;
    imageAt("frame")->setImage(amuletFrame(amulet.m_iGradeID));
    // Touches pass on to the list around the node, which can then scroll.
    frame_->setSwallowTouches(false);
    drawAmulet(*imageAt("icon"), *frame_, amulet, onTap_);
    textAt("level")->setString(formatText("Lv.%d", amulet.m_iLevel));
}

namespace {

// A tap that travels less than a few points calls back, without a press effect or a sound.
void wireScrollableTap(Widget& frame, std::function<void(Widget*)> callback, int tag) {
    frame.setSwallowTouches(false);
    frame.setTag(tag);
    frame.setCallbackScroll([&frame, callback = std::move(callback)] { callback(&frame); }, feedback::none);
}

}  // namespace

void AmuletNode::setCallback(std::function<void(Widget*)> callback, int tag) {
    frame_->setTag(tag);
    // The stored callback takes an id, but this caller wants the frame, whose tag tells it which
    // node was tapped. The id is therefore ignored.
    onTap_ = [frame = frame_, callback = std::move(callback)](std::int64_t) { callback(frame.get()); };
    showAmuletTip(frame_.get(), uniqueId_, onTap_);
}

void AmuletNode::showPressTip(std::int64_t uniqueId, std::function<void(std::int64_t)> onClick) {
    // The tag is cut down to an int; the callback gets the id in full.
    frame_->setTag(static_cast<int>(uniqueId));
    onTap_ = std::move(onClick);
    showAmuletTip(frame_.get(), uniqueId, onTap_);
}

void AmuletNode::showHero(std::optional<int> heroId) {
    at("equipped")->setVisible(false);
    // No value means search all heroes, while 0 means the caller already knows that nobody wears
    // it. Grids pass the wearer and so save a search for each node.
    heroId_ = heroId ? *heroId : wearerOf(uniqueId_);
    if (heroId_ == 0) return;
    // The head is built once and then just given another hero.
    if (!head_) {
        head_ = addFitted<HeadIcon>(at("equipped"), true);
        head_->hideJob();
    }
    head_->setHeroId(heroId_);
    at("equipped")->setVisible(true);
}

void AmuletNode::showChoose(bool shown) { at("tick")->setVisible(shown); }

void AmuletNode::showLock(bool shown) {
    // The lock is read from the store, not from the data last drawn, so calling this again after a
    // change is enough to update the mark.
    const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId_);
    at("lock")->setVisible(shown && amulet && amulet->m_bIsLock);
}

void AmuletNode::showEffect(bool on) {
    // Stops the running pulse first, so that repeated calls don't pile up. One cycle takes 2.4
    // seconds, half rising and half fading.
    glow_->stopAllActions();
    glow_->setVisible(on);
    if (!on) return;
    glow_->setOpacity(0);
    glow_->runAction(act::repeatForever(act::sequence(
        {act::easeSineOut(act::fadeTo(GLOW_SECONDS, 255)), act::easeSineIn(act::fadeTo(GLOW_SECONDS, 0))})));
}

AmuletSkillNode::AmuletSkillNode() : View("ui_main/Amulet/AmuletSkillNode") { at("count")->setVisible(false); }

void AmuletSkillNode::updateByID(int skillId, int slotNumber) {
    skillId_ = skillId;
    Text* name = textAt("name");
    const auto skill = lookup(getAmuletData().amulet_skill, skillId);
    if (skillId == 0 || !skill) {
        imageAt("icon")->setImage("ui_main/Amulet/lockedskill.png");
        // The slot opens at five levels per number: slot 3 names level 15.
        name->setKey("amulet_text11", slotNumber * 5);
        name->setTextColor(LOCKED_SKILL);
        return;
    }
    imageAt("icon")->setImage("images/skill/" + skill->img);
    name->setString(skill->name);
    GameColor::FormatPetQuality(name, skill->grade);
}

void AmuletSkillNode::showPressTip() {
    Weak<Widget> frame = at("frame");
    CardInfoTip::showWhileHeld(frame, [this](TipMode mode, Vec2 point) {
        // The skill is looked up when held, so a later updateByID changes the tip without new
        // wiring.
        const auto skill = lookup(getAmuletData().amulet_skill, skillId_);
        if (skillId_ == 0 || !skill) return;
        CardInfoTip::showCustomSkill(mode, point,
                                     {.title = skill->name,
                                      .description = skill->desc,
                                      .extra = textByKey("amulet_text12"),
                                      .extraColor = GameColor::Red});
    });
}

void AmuletSkillNode::showCount(int count) {
    // A single skill needs no number; two show x2.
    at("count")->setVisible(count > 1);
    textAt("count")->setString(formatText("x%d", count));
}

void AmuletSkillNode::setCallback(std::function<void(Widget*)> callback, int tag) {
    wireScrollableTap(*at("frame"), std::move(callback), tag);
}
