/*
 * Lets two heroes exchange their trained attributes. TrainInheritLayer shows the hero it was
 * opened for on the left; InheritSelectLayer lists the others and hands the chosen one back, which
 * fills the right side and sets the id that the request needs. After a confirmation the request
 * goes out, and exchanged swaps the values in the player data, closes the screen and refreshes the
 * growth view. The two screens find each other by type and hold no pointers.
 */
#include "features/hero_extras/train_inherit_layer.h"

#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "protocol/inheritance.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "rules/seen_marks.h"
#include "tables/hero_training.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/one_way_out.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"

namespace {

constexpr std::array<int, 4> ATTRIBUTES{g_attr_atk, g_attr_def, g_attr_hp, g_attr_cri};
constexpr const char* RULE_MARK = "TrainInheritLayer";
const Color NORMAL_LABEL = Color::rgb(0x512f1e);
const Color OVER_CAP_LABEL = Color::rgb(0xff1b1b);

struct Training {
    int current = 0;
    int cap = 0;
};

// The cap depends on the hero's type, level and star and is rounded down: 249.8 becomes 249.
// Current values are not cut to it.
Training trainingOf(HeroInfo& hero, int code) {
    const double cap = get_hero_train_data().of(hero.getType()).cap(code, hero.getLevel(), hero.getStar());
    return {hero.getTrainAttr(code), floorToInt(cap)};
}

void showHead(IconSpot spot, int cardId) {
    auto* icon = addFitted<HeadIcon>(spot);
    icon->init_custom5();
    icon->setHeroId(cardId);
}

// The reply carries only the two cards, so the swap is repeated here on the kept data. It is a
// free function that looks its screen up by type, so the data changes even if that screen has been
// closed.
void exchanged(const HeroCardTransfer::Reply& reply) {
    HeroInfo& first = *qxdata::Heros().getHero(reply.firstCardId);
    HeroInfo& second = *qxdata::Heros().getHero(reply.secondCardId);
    // Read before the loop, since the swap changes what getFight bases its result on. The rise is
    // that of the first hero alone, the one the screen was opened for, and a loss is not
    // announced.
    const std::int64_t before = first.getFight();
    for (const int code : ATTRIBUTES) {
        // Kept aside because the next line overwrites it; without it both heroes would end up with
        // the second one's value.
        const int kept = first.getTrainAttr(code);
        first.setTrainAttr(code, second.getTrainAttr(code));
        second.setTrainAttr(code, kept);
    }
    const std::int64_t rise = first.getFight() - before;
    GameNotice::ShowTextNotice("Kế thừa thành công");
    if (rise > 0) GameNotice::ShowTextGet(formatText("Chiến lực%d", rise));
    closeScreen<TrainInheritLayer>();
    routes::hero::refreshGrowth();
}

}  // namespace

TrainInheritLayer::TrainInheritLayer(int cardId)
    : Screen(common::res::trainInherit_layer, {.name = "trainInherit_layer", .order = ASKING_LAYER_ORDER}),
      current_id(cardId) {
    closeOnTap("btn_close");
    onTap(
        "btn_rule", [this] { showRule(); }, feedback::soundOnly);
    onTap("btn_inherit", [this] { inherit(); });
    onTap("btn_choose", [this] { openScreen<InheritSelectLayer>(current_id); });
    showCost(at("price"), get_hero_train_data().hero_transfer.cost);
    showHead(at("left.head"), current_id);
    initHeroProView(current_id);
    // Stays hidden until a partner is chosen; initHeroProView shows it again.
    at("right")->setVisible(false);
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULE_MARK);
}

// Any card other than the screen's own goes to the right, so choosing another partner simply
// refills that side.
Widget& TrainInheritLayer::side(int cardId) const { return *at(cardId == current_id ? "left" : "right"); }

void TrainInheritLayer::closeTip() { at("tip")->setVisible(false); }

void TrainInheritLayer::initHeroProView(int cardId) {
    HeroInfo& hero = *qxdata::Heros().getHero(cardId);
    Widget& panel = side(cardId);
    panel.setVisible(true);
    panel.textAt("name")->setString(hero.getName());
    GameColor::FormatCardQuality(cardId, panel.textAt("name"));
    for (const int code : ATTRIBUTES) {
        const Training training = trainingOf(hero, code);
        Widget& row = *panel.at(formatText("attr_%d", code));
        row.textAt("bar.up")->setString(training.cap);
        row.textAt("bar.down")->setString(training.current);
        // The factor 100.0 makes this a floating-point division: 150 of 200 gives 75 percent.
        row.at<LoadingBar>("bar")->setPercent(safeDivide(training.current * 100.0, training.cap));
    }
}

// The left head is set once in the constructor; only a partner needs a new one here.
void TrainInheritLayer::addHead(int cardId) {
    if (cardId != current_id) showHead(at("right.head"), cardId);
}

void TrainInheritLayer::resetcolor() {
    for (const char* name : {"left", "right"}) {
        for (const int code : ATTRIBUTES)
            at(name)->textAt(formatText("attr_%d.label", code))->setTextColor(NORMAL_LABEL);
    }
}

// Compares each hero's value with the other's cap, as the values change sides. If the left hero
// has 500 and the right one's cap is 400, the right label turns red; a value equal to the cap does
// not. The color is only a hint and does not stop the exchange.
void TrainInheritLayer::checkTextColor(int leftId, int rightId) {
    HeroInfo& left = *qxdata::Heros().getHero(leftId);
    HeroInfo& right = *qxdata::Heros().getHero(rightId);
    // Colors from an earlier partner would otherwise stay, as the loop below only ever sets the
    // warning color.
    resetcolor();
    for (const int code : ATTRIBUTES) {
        const Training mine = trainingOf(left, code), theirs = trainingOf(right, code);
        const std::string label = formatText("attr_%d.label", code);
        if (mine.current > theirs.cap) at("right")->textAt(label)->setTextColor(OVER_CAP_LABEL);
        if (theirs.current > mine.cap) at("left")->textAt(label)->setTextColor(OVER_CAP_LABEL);
    }
}

void TrainInheritLayer::showRule() {
    CardInfoTip::showText(textByKey("rule_text7"), *at("btn_rule"));
    setActivityNew(RULE_MARK, getServerTime());
    // Asked again after the mark is stored, so that the help hint follows the new state.
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULE_MARK);
}

void TrainInheritLayer::inherit() {
    // Without a partner there is nothing to send. This is also the check that lets send() read
    // select_id directly, so send() should be reached only through here.
    if (!select_id) return GameNotice::ShowTextNotice(textByKey("inherit_text2"));
    helper::Dialog::ShowDouble(textByKey("inherit_text1"), ifOpen([this] { send(); }));
}

void TrainInheritLayer::send() {
    sendMessage(HeroCardTransfer{current_id, *select_id}, exchanged, {.ownAnswer = true});
}

InheritSelectLayer::InheritSelectLayer(int cardId)
    : Screen(common::res::inheritSelect_layer, {.name = "inheritSelect_layer"}), current_id(cardId) {
    closeOnTap("btn_close");
    // Hides the exchange screen while this list is open; the list can also open without it.
    if (auto* screen = getDialog<TrainInheritLayer>()) hideWhileOpen(*this, *screen->at("btn_close"));
    updateHeroList();
}

void InheritSelectLayer::updateHeroList() {
    HeroList heroes = qxdata::Heros().getGetHeroListWithouid(current_id);
    // Compares the tuple from left to right in descending order: mycheck first, then quality, star
    // and fight, each deciding only between equals. Complete ties keep the order of the source
    // list.
    std::ranges::stable_sort(heroes, std::greater{}, [](HeroInfo* hero) {
        return std::tuple{hero->mycheck(), hero->getQuality(), hero->getStar(), hero->getFight(true)};
    });
    at<ListView>("list")->setItems(heroes, [this](Widget& cell, HeroInfo* hero) {
        const int cardId = hero->getID();
        showHead(cell.at("head"), cardId);
        cell.at("in_team")->setVisible(hero->isInTeam());
        cell.textAt("quality")->setKey("card_info_tips3", hero->getQuality());
        cell.textAt("name")->setString(hero->getName());
        cell.setName(formatText("hero_%d", cardId));
        cell.setCallback([this, cardId] { selectHero(cardId); });
    });
}

void InheritSelectLayer::selectHero(int cardId) {
    // The steps fill the right side and record the partner before the colors are checked. If the
    // exchange screen is gone, the choice has no effect beyond the sound and closing the list.
    if (auto* screen = getDialog<TrainInheritLayer>()) {
        screen->closeTip();
        screen->initHeroProView(cardId);
        screen->addHead(cardId);
        screen->setID(cardId);
        screen->checkTextColor(current_id, cardId);
    }
    GameSound::PlaySound("sound_ui_button01");
    close();
}

void routes::hero_extras::openTrainInherit(int heroId) { openScreen<TrainInheritLayer>(heroId); }
