/*
 * Builds hero cards from the player's data and lays out a selection of them in a list. The
 * constructor fills data_ and picks the state; initLayer then loads the layout and runs upStage,
 * downStage or recruit, each of which replaces the content of the same state area. These three use
 * layer_, so initLayer has to come first. A button sends a message or shows a notice and leaves
 * the card's own data as it is, so the card goes on showing the state it was built with.
 */
#include "features/retired/hero_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/item_type.h"
#include "base/lists.h"
#include "engine/action.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/hero_roster.h"
#include "protocol/teams.h"
#include "tables/heroes.h"
#include "ui/dialog.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"
#include "ui/view.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int HEAD_TAG = 2212, STATE_TAG = 1010;
constexpr double HEAD_SCALE = 0.7;
constexpr std::array JOB_IMAGES{"team_10.png", "team_13.png", "team_11.png", "team_14.png", "team_12.png"};
constexpr Color GOLD_TITLE{255, 199, 74};
constexpr double POWER_DELAY = 0.1, BADGE_SECONDS = 0.3, BADGE_SCALE = 1.2;

// Gives the slot counted from 1. Id 0 marks an empty slot in a line-up, so it is refused here;
// otherwise it would match the first empty slot. With a line-up of 12, 0, 7, card 7 gives 3 and
// card 9 gives none.
std::optional<int> slotHolding(int cardId) {
    const LineUp land = qxdata::Teams().getLand();
    const auto found = std::ranges::find(land, cardId);
    if (cardId == 0 || found == land.end()) return std::nullopt;
    return static_cast<int>(found - land.begin()) + 1;
}

// The message carries the whole line-up, not just the slot that changed, so callers pass a full
// copy of the current team with their edit in it.
void sendLandTeam(const LineUp& team) {
    sendMessage(ChangeLandTeamMember{team, qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID});
}

void addNewBadge(Button& button) {
    auto* badge = button.add<ImageView>("ui_main/common_item/new.png");
    badge->setName("circle");
    badge->setPosition(button.getContentSize().width - 6, button.getContentSize().height + 2);
    // One pulse takes 0.6 seconds, 0.3 to grow to 1.2 and 0.3 to return, and repeats for as long
    // as the badge exists.
    badge->runAction(act::repeatForever(
        act::sequence({act::scaleTo(BADGE_SECONDS, BADGE_SCALE), act::scaleTo(BADGE_SECONDS, 1.0)})));
}

}  // namespace

// Level 0 is tested first and outweighs the slot: level 0 in slot 2 is "recruit", level 5 in slot
// 2 is "up", and level 5 with no slot is "down".
std::string heroCardState(int level, std::optional<int> teamPos) {
    if (level == 0) return "recruit";
    return teamPos ? "up" : "down";
}

// Takes a snapshot: later changes to the hero or the team do not reach data_. The id has to be
// known both to the player's heroes and to the card table, as both results are read directly. The
// fighting power stays 0 here and is filled in by addPowerLabel.
HeroCard::HeroCard(int cardId) {
    const auto hero = qxdata::Heros().getHero(cardId);
    const auto card = card_xml_data(cardId);
    isLead_ = qxdata::Heros().getMainID() == cardId;
    data_ = {.id = cardId,
             .name = hero->getName(),
             .star = hero->getStar(),
             .soul = hero->getSoul(),
             .level = hero->getLevel(),
             .armaName = card->card_res,
             .job = card->card_job,
             .teamPos = slotHolding(cardId)};
    data_.state = heroCardState(data_.level, data_.teamPos);
    data_.gray = data_.state == "recruit" ? 1 : 0;
    if (data_.state == "recruit") {
        data_.needSoul = soulsToRecruit(card->init_star);
        // The flag reads backwards: 0 means that the hero can be recruited. With 30 souls needed,
        // holding 30 gives 0 and holding 29 gives 1.
        data_.isRecruit = data_.soul >= data_.needSoul ? 0 : 1;
    }
}

void HeroCard::initLayer() {
    if (layer_) return;
    Panel* layer = readLayoutFile("ui_main/Retired/HeroCard");
    addChild(layer);
    setContentSize(layer->getContentSize());
    layer_ = static_cast<Widget*>(layer);
    // The background is found by its layout name and then renamed, which gives each hero's card a
    // name of its own to be found by.
    layer->at("bg")->setName(isLead_ ? "hero_bg_leader" : fmt::format("hero_bg_{}", data_.id));
    HeadIcon* head = getHeadIcon();
    fitIntoSpot(layer->at("head"), head);
    head->setTag(HEAD_TAG);
    layer->textAt("name")->setString(data_.name);
    // When the table has no image for the job, the one from the layout stays.
    if (const auto image = atPosition(JOB_IMAGES, data_.job))
        layer->imageAt("job")->setImage(std::string("ui_main/") + *image);
    layer->at("state")->setTag(STATE_TAG);
    if (data_.state == "up") upStage();
    if (data_.state == "down") downStage();
    if (data_.state == "recruit") recruit();
}

HeadIcon* HeroCard::getHeadIcon() const {
    auto* icon = make<HeadIcon>();
    icon->setCardId(ITEM_HERO, data_.id);
    icon->setLevel(std::max(data_.level, 1));
    icon->setScale(HEAD_SCALE);
    return icon;
}

// Clears the area before loading, so changing the state does not stack one layout on another. Each
// load also brings a fresh "btn", which the callers look up before they rename it.
Widget* HeroCard::newStateArea(std::string_view layout) {
    Widget* area = layer_->at("state");
    area->removeAllChildren();
    Panel* content = readLayoutFile(layout);
    area->addChild(content);
    return static_cast<Widget*>(content);
}

void HeroCard::addPowerLabel(Widget& area) {
    Text* label = area.textAt("power");
    label->setString(textByKey("team_tips_4") + std::to_string(data_.fighting));
    // A new card first shows 0 and gets its real power 0.1 seconds later. The result is kept in
    // data_, so a state area built afterwards shows it at once. As 0 also means "not computed", a
    // power that comes out as 0 is computed again next time.
    excuteFunction(label, POWER_DELAY, [this, label = weak(label)] {
        if (data_.fighting == 0) data_.fighting = CalcCardFightPower(data_.id);
        label->setString(textByKey("team_tips_4") + std::to_string(data_.fighting));
    });
}

void HeroCard::recruit() {
    Widget* area = newStateArea("ui_main/Retired/HeroCardRecruit");
    auto* button = area->buttonAt("btn");
    button->setName(fmt::format("hero_recruit_{}", data_.id));
    button->setKey("team_tips_3");
    // Both branches set a callback: with too few souls the button still answers, with a notice in
    // place of the message.
    const bool enough = data_.isRecruit == 0;
    if (enough) {
        button->setImages("ui_main/team_16.png");
        button->setTitleColor(GOLD_TITLE);
        addNewBadge(*button);
        button->setCallback([id = data_.id] { sendMessage(CombineCardSoul{id}); });
    } else {
        button->setImages("ui_main/team_22.png", "ui_main/team_22.png");
        button->setCallback([] { helper::Dialog::ShowQuick(textByKey("team_tips_5")); });
    }
    // The cast keeps the fraction that integer division would drop: 15 of 60 souls fill 25
    // percent. More souls than needed stop at 100, and a need of 0 counts as full, which also
    // avoids dividing by zero.
    const double filled = data_.needSoul > 0 ? std::min(1.0, static_cast<double>(data_.soul) / data_.needSoul) : 1;
    area->at<LoadingBar>("bar")->setPercent(filled * 100);
    area->textAt("souls")->setString(fmt::format("{}/{}", data_.soul, data_.needSoul));
    // Applied last, so that the state area just added is grayed with the rest of the card. The
    // other two states pass false to undo it.
    helper::GrayManager::setGray(layer_.get(), !enough);
}

void HeroCard::downStage() {
    Widget* area = newStateArea("ui_main/Retired/HeroCardTeam");
    auto* button = area->buttonAt("btn");
    button->setName(fmt::format("hero_down_{}", data_.id));
    button->setKey("team_tips_2");
    button->setTitleColor(GOLD_TITLE);
    button->setImages("ui_main/team_15.png");
    button->setCallback([this] { join(); });
    addPowerLabel(*area);
    area->at("in_team")->setVisible(false);
    helper::GrayManager::setGray(layer_.get(), false);
}

void HeroCard::upStage() {
    Widget* area = newStateArea("ui_main/Retired/HeroCardTeam");
    auto* button = area->buttonAt("btn");
    button->setName(fmt::format("hero_up_{}", data_.id));
    button->setKey("team_tips_1");
    // The lead hero's button gets the same images as a recruit button without enough souls,
    // because leave refuses to take the lead out.
    if (isLead_) {
        button->setImages("ui_main/team_22.png", "ui_main/team_22.png");
    } else {
        button->setImages("ui_main/team_16.png");
    }
    button->setCallback([this] { leave(); });
    addPowerLabel(*area);
    area->at("in_team")->setVisible(true);
    helper::GrayManager::setGray(layer_.get(), false);
}

// Puts the hero into the first empty slot of a copy of the team and sends that: hero 9 turns 12,
// 0, 7, 0 into 12, 9, 7, 0. With no empty slot, a notice is shown and nothing is sent.
void HeroCard::join() {
    GameSound::PlaySound("sound_ui_hero_up");
    LineUp team = qxdata::Teams().getLand();
    const auto empty = std::ranges::find(team, 0);
    if (empty == team.end()) return helper::Dialog::ShowQuick(textByKey("team_tips_7"));
    *empty = data_.id;
    sendLandTeam(team);
}

void HeroCard::leave() {
    GameSound::PlaySound("sound_ui_hero_down");
    if (isLead_) return helper::Dialog::ShowQuick(textByKey("team_tips_6"));
    LineUp team = qxdata::Teams().getLand();
    // teamPos counts from 1 and the line-up from 0, hence the minus one: position 2 in 12, 9, 7
    // gives 12, 0, 7. The slot is emptied, not closed up, so the others keep their places.
    if (data_.teamPos) team[*data_.teamPos - 1] = 0;
    sendLandTeam(team);
}

void HeroCard::setGray(Node* root) { helper::GrayManager::setGray(root, true); }
void HeroCard::cancleGray(Node* root) { helper::GrayManager::setGray(root, false); }

// The land team in slot order, then other recruited heroes, then heroes known only by their souls.
Node* openHeroCards(RetiredStage& stage) {
    constexpr int OTHERS = 2, SOULS_ONLY = 3;
    std::vector<int> shown;
    for (const int id : qxdata::Teams().getLand()) {
        if (id != 0) shown.push_back(id);
    }
    int others = 0, soulsOnly = 0;
    for (const HeroInfo* hero : qxdata::Heros().getHeroList()) {
        const int id = hero->getID();
        // Tested before the counters, so heroes already taken from the team do not use up the
        // places for the others.
        if (contains(shown, id)) continue;
        // Each hero raises only the counter of its own kind, even when it is turned down. Of four
        // further recruited heroes the first two pass, as 0 and 1 are below 2, and a hero known by
        // souls can still follow them.
        if (hero->isRecruited() ? others++ < OTHERS : soulsOnly++ < SOULS_ONLY) shown.push_back(id);
    }
    auto* row = stage.spot().add<ListView>(Size{920, 490}, ScrollDirection::Horizontal);
    row->setPosition(-460, -276);
    row->setColumns(2);
    row->setItemsMargin(10);
    row->setCentersFewItems(true);
    for (const int id : shown) {
        auto* card = make<HeroCard>(id);
        // initLayer gives the card its content size, so it runs before the card goes into the
        // list.
        card->initLayer();
        row->pushBackCustomItem(card);
    }
    // The cards are widgets, not a screen, so null keeps the stage's title and close button in
    // view.
    return nullptr;
}
