/*
 * Turns presses on the food icons into local feeding and one request per press. Each item fed
 * changes the stored pet record at once, and the release sends the count for the whole press.
 * pressCount links the steps: while it is above zero there is feeding that the server has not been
 * told of, which endPress sends or onExit undoes. The quick level-up feeds nothing locally and
 * sends a computed set of foods.
 */
#include "features/pet/pet_level_page.h"

#include <algorithm>

#include "base/item_type.h"
#include "features/pet/pet_main_layer.h"
#include "features/pet/pet_views.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/pet.h"
#include "ui/game_notice.h"

namespace {

constexpr double ICON_SCALE = 0.65;
constexpr double HOLD_SECONDS = 0.5;
// Separate tags let a release stop the hold and the repeat, while the pop may play to its end.
enum ActionTag { POP_TAG = 1, HOLD_TAG, REPEAT_TAG };

Action swell(double secondsEachWay) {
    return act::sequence({act::scaleTo(secondsEachWay, ICON_SCALE * 1.12), act::scaleTo(secondsEachWay, ICON_SCALE)});
}

// 25000 becomes 2.5W, while 9999 is written out in full.
std::string valueLabel(int value) {
    return value >= 10000 ? formatText("%sW", value / 10000.0) : std::to_string(value);
}

}  // namespace

PetLevelPage::PetLevelPage(std::function<void()> onFed) : View("ui_main/Pet/PetLevelPage"), onFed_(std::move(onFed)) {
    setAnchorPoint(0, 0);
    for (std::size_t i = 0; i < foods_.size(); ++i) createExpItem(foods_[i], PET_FOODS[i]);
    onTap("levelup", [this] { quickLevelUp(); });
}

void PetLevelPage::createExpItem(Food& food, int id) {
    const Widget* spot = at(formatText("food%d", id));
    spot->textAt("value")->setKey("upgrade_layer_text_1", valueLabel(petFoodValue(id)));
    food.id = id;
    food.icon = addFitted<HeadIcon>(spot->at("iconpos"), true);
    food.icon->init_custom2();
    food.icon->setCardId(ITEM_EXP_DRINK, id);
    food.icon->setScale(ICON_SCALE);
    // The handlers keep a reference to the food, which stays valid because foods_ is a fixed array
    // inside the page.
    const auto release = [this, &food] { endPress(food); };
    food.icon->setCallbackTotal([this, &food] { beginPress(food); }, nullptr, release, release);
}

void PetLevelPage::updatePageLevel(int petId) {
    petId_ = petId;
    for (Food& food : foods_) {
        food.left = getPropNumber(ITEM_EXP_DRINK, food.id);
        food.icon->setStock(food.left);
        if (food.left <= 0) food.icon->getJumptoTip();
    }
}

// A press that the screen does not outlive is never sent.
void PetLevelPage::onExit() {
    View::onExit();
    for (Food& food : foods_) {
        // Setting the count to zero also means that a release arriving later finds nothing to
        // send.
        if (std::exchange(food.pressCount, 0) > 0) undoLocalFeeding(petId_);
    }
}

void PetLevelPage::beginPress(Food& food) {
    const int value = petFoodValue(food.id);
    if (food.left <= 0) return;
    if (util_exp_is_full(petId_, value)) return helper::CommonTip::show(textByKey("pet_text5"));
    // The limit is set once, before the first item narrows the gap: with 8 held, a gap of 250 and
    // items of 100, this press may feed 3.
    food.pressMost = util_get_max_drink_cnt(petId_, value, food.left);
    feedOne(food);
    // A tap during the previous tap's pop still feeds its one item, but starts neither another pop
    // nor a hold.
    if (food.icon->getActionByTag(POP_TAG)) return;
    food.icon->runAction(swell(0.1).withTag(POP_TAG));
    const Action hold = act::sequence({act::delay(HOLD_SECONDS), act::call([this, &food] { startHold(food); })});
    food.icon->runAction(hold.withTag(HOLD_TAG));
}

void PetLevelPage::startHold(Food& food) {
    // A round lasts 0.06 + 0.06 + 0.05 = 0.17 seconds, about six items a second. The first
    // repeated item comes 0.62 seconds into the press.
    const Action round =
        act::sequence({swell(0.06), act::call([this, &food] { feedWhileHeld(food); }), act::delay(0.05)});
    food.icon->runAction(act::repeatForever(round).withTag(REPEAT_TAG));
}

void PetLevelPage::feedWhileHeld(Food& food) {
    if (food.left <= 0) return GameNotice::ShowTextNotice("Không đủ đạo cụ");
    // At the limit the rounds go on without feeding until the release.
    if (food.pressCount < food.pressMost) feedOne(food);
}

void PetLevelPage::feedOne(Food& food) {
    ++food.pressCount;
    food.icon->setStock(--food.left);
    // Must come before onFed_, whose redraw reads the record changed here.
    local_eat_exp_item(petId_, petFoodValue(food.id));
    onFed_();
}

void PetLevelPage::endPress(Food& food) {
    food.icon->stopActionByTag(HOLD_TAG);
    food.icon->stopActionByTag(REPEAT_TAG);
    food.icon->setScale(ICON_SCALE);
    const std::int64_t count = std::exchange(food.pressCount, 0);
    // Zero when beginPress refused the press, so no empty request goes out.
    if (count == 0) return;
    // Takes the pet's id by value and not the page, since an error may arrive after the page has
    // moved to another pet or closed.
    const auto undo = [petId = petId_] {
        undoLocalFeeding(petId);
        updatePetDetail();
    };
    sendMessage(UpgradePetLevel{petId_, {{ITEM_EXP_DRINK, food.id, count}}}, {.onError = undo});
}

void PetLevelPage::quickLevelUp() const {
    PetFoodCounts held{};
    // foods_ was filled in the order of PET_FOODS, so the places in `held` match those that
    // util_compute_exp_tbl expects.
    std::ranges::transform(foods_, held.begin(), &Food::left);
    if (held == PetFoodCounts{}) return helper::CommonTip::show(textByKey("upgrade_layer_text_2"));
    if (ownedPet(petId_).m_iLevel >= qxdata::Base().getLevel()) return helper::CommonTip::show(textByKey("pet_text8"));
    const ItemTriples food = util_compute_exp_tbl(held, util_get_total_exp(petId_));
    // Empty when the pet has no gap left to fill.
    if (!food.empty()) sendMessage(UpgradePetLevel{petId_, food});
}
