#include "features/hero/growth/mystery_panel.h"

#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "protocol/hero_growth.h"
#include "rules/badges/heroes.h"
#include "tables/hero_training.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"

namespace {

constexpr int LAST_NORMAL_MYSTERY = FINAL_MYSTERY_BIT - 1;
constexpr int MARK_LOWEST_OPACITY = 50;
constexpr double SCROLL_SECONDS = 0.2;
constexpr double FLASH_STEP_SECONDS = 0.5;
constexpr double STRIP_MARGIN = 10, LINK_WIDTH = 16, STRIP_PITCH = 92 + LINK_WIDTH;  // a mystery and its arrow
constexpr double MORE_SIGN_ROOM = 16;  // beside a strip that scrolls, for the sign that more lies that way
constexpr double ICON_MIDDLE = 41;     // from the strip's top
constexpr double END_PERCENT = 99;
constexpr double EMBLEM_ROOM = 220;  // in a lesson, at the lock view's left beside the skills' buttons, for its card

std::string conditionText(int line, int needed, int reached) {
    const std::string key = formatText("mystery_condition%d_%s", line, reached >= needed ? "green" : "red");
    return textByKey(key, needed, std::min(reached, needed), needed);
}

void unlockMysteryAnimation(const UnlockMystery::Reply& reply) {
    sound::playEffect("sound_ui_end_levelup");
    auto* screen = getDialog<UpgradeMainLayer>();
    if (!screen || screen->getCardID() != reply.cardId) return;
    screen->showMysteryOnSkill(atPosition(getHeroMysteryData(reply.cardId)->normal, reply.index)->new_skill_pos);
}

}  // namespace

bool hasMysteryToRaise(int heroId) { return isHeroCanActiveMystery(heroId) || isHeroCanUpgradeMystery(heroId); }

MysteryPanel::MysteryPanel(UpgradeMainLayer& screen)
    : GrowthPage("ui_main/UpgradeMain/MysteryPanel", screen), lesson_(isNowInGuide()) {
    for (int index = 1; index <= FINAL_MYSTERY_BIT; ++index) {
        stripItem(index).setCallback([this, index] { showMysteryDetail(index); }, feedback::soundOnly);
        pulseOpacity(*stripItem(index).at("mark"), MARK_LOWEST_OPACITY);
    }
    onTap("open.normal.btn_active", [this] { activeMystery(); });
    onTap("open.final.btn_final", [this] { enterFinalMystery(hero()); });
    setFramesEnabled(true);
}

void MysteryPanel::onFrame(double /*seconds*/) {
    fitStrip();
    showMoreSigns();
    placeEmblem();
}

// The final one at the end; and the one selected in view where the panel holds fewer than all.
bool MysteryPanel::stripAtEnd() const { return firstInactive_ == FINAL_MYSTERY_BIT || firstInactive_ > shownInStrip(); }

int MysteryPanel::shownInStrip() const {
    const auto fitting = [this](double margin) {
        const double room = at("open")->getContentSize().width - 2 * margin;
        return std::clamp(static_cast<int>((room + LINK_WIDTH) / STRIP_PITCH), 1, FINAL_MYSTERY_BIT);
    };
    const int shown = fitting(STRIP_MARGIN);
    return shown == FINAL_MYSTERY_BIT ? shown : fitting(std::max(STRIP_MARGIN, MORE_SIGN_ROOM));
}

// A strip that holds fewer than all the mysteries shows a pulsing arrow at each end beyond which more lie.
void MysteryPanel::showMoreSigns() {
    const auto* strip = at<ScrollView>("open.strip");
    const Rect box = strip->getBoundingBox();
    const bool scrolls = shownInStrip() < FINAL_MYSTERY_BIT;
    const double percent = strip->getScrolledPercent().x;
    const auto show = [this, y = box.top() - ICON_MIDDLE](const char* name, bool shown, double x) {
        Widget* sign = at(name);
        if (shown && !sign->isVisible()) commonFadeInOut(sign);
        if (!shown) sign->stopAllActions();
        sign->setVisible(shown);
        sign->setPosition(x, y);
    };
    show("open.more_left", scrolls && percent > 100 - END_PERCENT, box.x - MORE_SIGN_ROOM / 2);
    show("open.more_right", scrolls && percent < END_PERCENT, box.right() + MORE_SIGN_ROOM / 2);
}

// The locked emblem stands in the lock view's middle, over its bar; in a lesson, where that leaves less than
// `EMBLEM_ROOM` clear at its left, as far right of it as that room asks, for the lesson's card. It is placed from the
// panel alone, as the strip is. It is placed as the
// lock view is filled in, once the panel has its width, so that it stands in its place from the first frame that shows
// it and what is laid beside it, as a lesson's card, is placed beside it there; on later frames only a layout laid out
// again, as the window changes, moves it back.
void MysteryPanel::placeEmblem() {
    Widget* emblem = at("lock.emblem");
    const double width = emblem->getContentSize().width;
    const double left = std::max(at("lock")->getContentSize().width / 2 - width / 2, lesson_ ? EMBLEM_ROOM : 0);
    const double x = left + width * emblem->getAnchorPoint().x;
    if (std::abs(emblem->getPositionX() - x) >= 0.5) emblem->setPositionX(x);
}

// The strip is as wide as a whole number of mysteries, as many as the panel holds, so that none shows cut at its ends
// however wide the window has made the panel; and it stands in the panel's middle, placed from the panel alone, so that
// it comes back to the same place whatever the layout did to it as the window changed.
void MysteryPanel::fitStrip() {
    auto* strip = at<ScrollView>("open.strip");
    strip->setShowsMoreSigns(false);  // the panel shows its own, beside the strip
    const double width = shownInStrip() * STRIP_PITCH - LINK_WIDTH;
    const double x = (at("open")->getContentSize().width - width) / 2 + width * strip->getAnchorPoint().x;
    if (std::abs(strip->getPositionX() - x) >= 0.5) strip->setPositionX(x);
    const Size size = strip->getContentSize();
    if (std::abs(size.width - width) < 0.5) return;
    strip->setContentSize(width, size.height);
    strip->jumpToPercentHorizontal(stripAtEnd() ? 100 : 0);
}

Widget& MysteryPanel::stripItem(int index) const { return *at("open.strip.mystery_" + std::to_string(index)); }

const NormalMystery& MysteryPanel::selected() const {
    return *atPosition(getHeroMysteryData(getCardID())->normal, current_mystery_index);
}

bool MysteryPanel::meetsConditions() const {
    return hero().getStar() >= selected().need_star && hero().getTotalSkillLevel() >= selected().need_skill_level;
}

void MysteryPanel::updateMystery() {
    const Record<HeroMystery> mysteries = getHeroMysteryData(getCardID());
    const bool isOpen = mysteries && hero().getTotalSkillLevel() >= mysteries->main.open_skill_level;
    at("open")->setVisible(isOpen);
    at("lock")->setVisible(mysteries && !isOpen);
    if (mysteries) isOpen ? showStrip(*mysteries) : showLock(mysteries->main.open_skill_level);
    screen_.setTabBadge(UpgradeMainLayer::Tab::Skill, hasMysteryToRaise(getCardID()));
}

void MysteryPanel::showLock(int threshold) {
    placeEmblem();
    at<LoadingBar>("lock.bar")->setProgress(hero().getTotalSkillLevel(), threshold);
    textAt("lock.hint")->setKey("mystery_text9", threshold);
}

void MysteryPanel::showStrip(const HeroMystery& mysteries) {
    int highest = 0;
    for (int index = 1; index <= LAST_NORMAL_MYSTERY; ++index) {
        const NormalMystery& mystery = *atPosition(mysteries.normal, index);
        const bool active = isMysteryActive(hero(), index);
        if (active) highest = index;
        helper::GrayManager::setGray(at("open.strip.link_" + std::to_string(index)), !active);
        stripItem(index).textAt("name")->setString(mystery.name);
        stripItem(index).imageAt("image")->setImage(mysteryImage(mystery));
    }
    stripItem(FINAL_MYSTERY_BIT)
        .imageAt("image")
        ->setImage(formatText("ui_main/Mystery/final_icon%d.png", hero().getMysteryFinalType()));
    firstInactive_ = highest + 1;
    showMysteryDetail(firstInactive_);
    fitStrip();
    at<ScrollView>("open.strip")->scrollToPercentHorizontal(stripAtEnd() ? 100 : 0, SCROLL_SECONDS);
}

void MysteryPanel::showMysteryDetail(int index) {
    current_mystery_index = index;
    for (int other = 1; other <= FINAL_MYSTERY_BIT; ++other) stripItem(other).at("mark")->setVisible(other == index);
    const bool isFinal = index == FINAL_MYSTERY_BIT;
    at("open.final")->setVisible(isFinal);
    at("open.normal")->setVisible(!isFinal);
    isFinal ? showFinalDetail() : showNormalDetail();
}

void MysteryPanel::showNormalDetail() {
    Widget& detail = *at("open.normal");
    const NormalMystery& mystery = selected();
    const bool active = isMysteryActive(hero(), current_mystery_index);
    detail.textAt("title")->setKey("mystery_text1", mystery.name);
    detail.textAt("desc")->setString(mystery.desc);
    detail.textAt("condition1")
        ->setString(active ? textByKey("mystery_text2") : conditionText(1, mystery.need_star, hero().getStar()));
    detail.textAt("condition2")
        ->setString(active ? "" : conditionText(2, mystery.need_skill_level, hero().getTotalSkillLevel()));

    Button* button = detail.buttonAt("btn_active");
    button->setTouchEnabled(!active);
    button->setImages(active ? "ui_main/common_btn/btn_activemystery2.png"
                             : "ui_main/common_btn/btn_activemystery.png");
    GameEffect::ShowCircle(button, !active && meetsConditions());
}

void MysteryPanel::showFinalDetail() {
    const bool chosen = isMysteryActive(hero(), FINAL_MYSTERY_BIT);
    const bool canChoose = isMysteryActive(hero(), LAST_NORMAL_MYSTERY);
    textAt("open.final.state")
        ->setString(chosen      ? finalMysteryText("mystery_text6", hero())
                    : canChoose ? textByKey("mystery_text5")
                                : finalMysteryLockText(hero()));
    GameEffect::ShowCircle(at("open.final.btn_final"), chosen ? isHeroCanUpgradeMystery(getCardID()) : canChoose, {},
                           0.9);
}

void MysteryPanel::activeMystery() {
    const int index = current_mystery_index;
    if (isMysteryActive(hero(), index)) return GameNotice::ShowTextNotice(textByKey("mystery_text7"));
    if (!meetsConditions()) return GameNotice::ShowTextNotice(textByKey("mystery_text8"));
    if (index > 1 && !isMysteryActive(hero(), index - 1))
        return GameNotice::ShowTextNotice(textByKey("mystery_text10"));

    sendMessage(UnlockMystery{getCardID(), index}, [before = hero().getFight()](const UnlockMystery::Reply& reply) {
        GameNotice::ShowTextNotice(textByKey("mystery_text3"));
        unlockMysteryAnimation(reply);
        const std::int64_t gain = qxdata::Heros().getHero(reply.cardId)->getFight() - before;
        if (gain > 0) GameNotice::ShowTextGet(textByKey("guild_text21", gain));
    });
}

void MysteryPanel::skillUpMysteryAnimation() {
    const Record<HeroMystery> mysteries = getHeroMysteryData(getCardID());
    if (!mysteries || hero().getTotalSkillLevel() != mysteries->main.open_skill_level) return updateMystery();

    showLock(mysteries->main.open_skill_level);
    GameEffect::SetEffect("effect_mystery2", at("lock.emblem.frame"));
    Screen* flash = openScreen<Screen>("ui_main/UpgradeMain/WhiteFlash");
    flash->setOpacity(0);
    flash->runAction(act::sequence({act::delay(FLASH_STEP_SECONDS), act::fadeIn(FLASH_STEP_SECONDS),
                                    act::call(ifOpen([this] { updateMystery(); })), act::fadeOut(FLASH_STEP_SECONDS),
                                    act::removeSelf()}));
}
