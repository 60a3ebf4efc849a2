/*
 * Trains a hero's four attributes in two steps. train() sends the request and keepResult stores
 * the new values beside the saved ones, with a flag on the hero that a result is pending. save()
 * or discard() then settles it: saveResult makes the new values the saved ones, dropResult throws
 * them away, and both clear the flag. The flag lives on the hero and not on the panel, so
 * _updatePeiyang can draw the right buttons whenever the panel is opened again. The reply
 * callbacks hold no panel and go through the growth screen, if one is open.
 */
#include "features/hero/growth/training_panel.h"

#include "base/number.h"
#include "engine/audit.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "routes/hero_extras.h"
#include "rules/badges/heroes.h"
#include "tables/hero_training.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

namespace {

constexpr std::array TRAINING_KINDS{TRAINING_NORMAL, TRAINING_ADVANCED};
constexpr std::array<int, 4> ATTRIBUTES{g_attr_atk, g_attr_def, g_attr_hp, g_attr_cri};
constexpr Color RISE_COLOR = Color::rgb(0x53f414);
constexpr Color FALL_COLOR = Color::rgb(0xe71818);

// Prices depend on the hero's type as well as on the kind of training. The reference points into
// the training table, so nothing is copied.
const ItemTriple& priceOf(const HeroInfo& hero, TrainingKind kind) {
    const HeroTrainDesc& rules = get_hero_train_data().of(hero.getType());
    return kind == TRAINING_NORMAL ? rules.normal_consume : rules.advanced_consume;
}

// A trained value over its cap; any tap closes it.
class TrainInfoLayer : public Screen {
public:
    TrainInfoLayer(int value, int cap, Vec2 worldPoint)
        : Screen("ui_main/TrainInfo/TrainInfoLayer", {.name = "TrainInfoLayer"}) {
        closeOnTap("cover", feedback::none);
        for (const auto& [path, number] : {std::pair{"bg.fenzi", value}, {"bg.fenmu", cap}}) {
            textAt(path)->setString(number);
            // Both numbers turn red once the value reaches the cap, and are green below it.
            textAt(path)->setTextColor(value >= cap ? GameColor::Red : GameColor::Green);
        }
        // The point arrives in world coordinates and the box is placed in those of `center`, hence
        // the conversion.
        at("bg")->setPosition(at("center")->convertToNodeSpace(worldPoint));
    }
};

void redrawTraining() {
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->_updatePeiyang();
}

void keepResult(const TrainHeroCard::Reply& result) {
    HeroInfo& hero = *qxdata::Heros().getHero(result.cardId);
    // Attribute codes start at 1 and the totals at 0, so code 1 reads totals[0].
    for (const int code : ATTRIBUTES) hero.setTrainNewAttr(code, result.totals[code - 1]);
    hero.setNeedSaveNewAttr(true);
    redrawTraining();
}

void saveResult(const SettleTraining::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.cardId);
    // Read before saveNewAttr, as the tip tells the difference: from 1000 to 1050 gives 50 with
    // the first text, and a fall takes the second. No change shows no tip.
    const std::int64_t before = hero.getFight();
    hero.saveNewAttr();
    hero.setNeedSaveNewAttr(false);
    const std::int64_t change = hero.getFight() - before;
    if (change != 0) helper::CommonTip::show(textByKey(change > 0 ? "peiyang_text1" : "peiyang_text2", change));
    // Saved values change the hero's fight, so the whole screen is redrawn; a dropped result needs
    // only the training page.
    if (auto* screen = getDialog<UpgradeMainLayer>()) screen->updateUI();
}

void dropResult(const SettleTraining::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.cardId);
    hero.diacardNewAttr();
    hero.setNeedSaveNewAttr(false);
    redrawTraining();
}

}  // namespace

TrainingPanel::TrainingPanel(UpgradeMainLayer& screen) : GrowthPage("ui_main/UpgradeMain/TrainingPanel", screen) {
    for (const TrainingKind kind : TRAINING_KINDS) initOption(kind);
    selectOption(TRAINING_NORMAL);
    for (const int code : ATTRIBUTES)
        attributeRow(code).setCallbackTotal([this, code] { showtraininfo(code); }, {}, {}, {});
    onTap("btn_train", [this] { train(); });
    onTap("btn_save", [this] { save(); });
    onTap("btn_discard", [this] { discard(); });
    onTap("btn_inherit", [this] { routes::hero_extras::openTrainInherit(getCardID()); });
}

Widget& TrainingPanel::option(TrainingKind kind) const { return *at("option_" + std::to_string(kind)); }
Widget& TrainingPanel::attributeRow(int code) const { return *at("attr_" + std::to_string(code)); }

// The cap follows type, level and star, so an attribute that is full now can have room again after
// the hero grows.
double TrainingPanel::capOf(int code) const {
    return get_hero_train_data().of(hero().getType()).cap(code, hero().getLevel(), hero().getStar());
}

// Trained values are whole, so the cap is rounded down: with a cap of 120.7, 120 is already full,
// where a comparison with the cap itself would never be met.
bool TrainingPanel::isFull(int code) const { return hero().getTrainAttr(code) >= floorToInt(capOf(code)); }

bool TrainingPanel::allPeiyangAttrFull() const {
    return std::ranges::all_of(ATTRIBUTES, [this](int code) { return isFull(code); });
}

void TrainingPanel::initOption(TrainingKind kind) {
    const ItemTriple& book = priceOf(hero(), kind);
    auto* icon = addFitted<HeadIcon>(option(kind).at("icon"), true);
    icon->setCardId(book.type, book.id);
    icon->showPressTip();
    option(kind).setCallback([this, kind] { selectOption(kind); }, feedback::soundOnly);
}

void TrainingPanel::selectOption(TrainingKind kind) {
    selected_ = kind;
    for (const TrainingKind other : TRAINING_KINDS) option(other).at("mark")->setVisible(other == kind);
}

void TrainingPanel::_updatePeiyang() {
    // A pending result swaps the train button for save and discard and blocks the inheritance, so
    // it has to be settled before another training.
    const bool pending = hero().getNeedSaveNewAttr();
    at("btn_save")->setVisible(pending);
    at("btn_discard")->setVisible(pending);
    at("btn_train")->setVisible(!pending);
    at("btn_inherit")->setEnabled(!pending);
    for (const TrainingKind kind : TRAINING_KINDS) {
        const ItemTriple& price = priceOf(hero(), kind);
        Text* count = option(kind).textAt("count");
        count->setString(formatText("%d/%d", getPropNumber(price), price.amount));
        // The price of a single training is the mark: 3 held against a price of 5 is drawn as a
        // warning.
        getPropNumber(price) < price.amount ? GameColor::FormatWarn(count) : GameColor::FormatDefault(count);
    }
    textAt("fight")->setString(hero().getFight());
    for (const int code : ATTRIBUTES) updateAttribute(code);
    _updatePeiyangArmature();
    // The badge needs both room in at least one attribute and a hero who can be trained.
    screen_.setTabBadge(UpgradeMainLayer::Tab::Training, !allPeiyangAttrFull() && isHeroCanPeiyang(getCardID()));
}

void TrainingPanel::updateAttribute(int code) {
    Widget& row = attributeRow(code);
    const int saved = hero().getTrainAttr(code);
    // Without a pending result the change is 0, which hides the arrow and leaves the number white.
    const int change = hero().getNeedSaveNewAttr() ? hero().getSubNewAttr(code) : 0;
    row.textAt("bar.total")->setString(saved);
    // The bar measures against the exact cap, so 120 of 120.7 fills about 99 percent even though
    // the attribute counts as full.
    row.at<LoadingBar>("bar")->setPercent(safeDivide(saved * 100.0, capOf(code)));
    row.at("arrow")->setVisible(change != 0);
    row.imageAt("arrow")->setImage(change < 0 ? "ui_main/common_item/new_down.png" : "ui_main/common_item/new_up.png");
    row.at("change_label")->setVisible(!isFull(code));
    // A full attribute shows the text for the maximum in place of the number, and the label beside
    // it is hidden. The number has no sign, as arrow and colour give the direction.
    row.textAt("change")->setString(isFull(code) ? "Đã đạt tối đa" : std::to_string(std::abs(change)));
    row.textAt("change")->setTextColor(change > 0 ? RISE_COLOR : change < 0 ? FALL_COLOR : GameColor::White);
    auditAsFixedColour(*row.textAt("change"));
}

void TrainingPanel::_updatePeiyangArmature() { standHeroOn(*at("figure"), hero(), 0.38); }

void TrainingPanel::showtraininfo(int code) {
    _updatePeiyang();
    const Widget& row = attributeRow(code);
    // The middle of the row's top edge, in world coordinates because the popup is a screen of its
    // own.
    const Vec2 top = row.convertToWorldSpace({row.getContentSize().width / 2, row.getContentSize().height});
    openScreen<TrainInfoLayer>(hero().getTrainAttr(code), floorToInt(capOf(code)), top);
}

void TrainingPanel::train() {
    if (allPeiyangAttrFull()) return GameNotice::ShowTextNotice("Thuộc tính đã tối đa");
    // Blocked from the moment of sending, since a result may be on its way. On success the pending
    // flag keeps it blocked; on an error redrawTraining opens it again.
    at("btn_inherit")->setEnabled(false);
    sendMessage(TrainHeroCard{getCardID(), selected_}, keepResult, {.onError = redrawTraining, .ownAnswer = true});
}

// Either settles the result, so the inheritance opens at once, before the answer.
void TrainingPanel::save() {
    at("btn_inherit")->setEnabled(true);
    sendMessage(SettleTraining{SAVE_TRAIN_HERO_CARD, getCardID()}, saveResult, {.ownAnswer = true});
}
void TrainingPanel::discard() {
    at("btn_inherit")->setEnabled(true);
    // Saving and discarding send the same message under different commands, and the callback given
    // here decides what becomes of the stored result.
    sendMessage(SettleTraining{CANCEL_TRAIN_HERO_CARD, getCardID()}, dropResult, {.ownAnswer = true});
}
