/*
 * Shows one owned pet at a time on three tabbed pages, with the buttons that act on it. `pid` is
 * the pet on show: browsing changes it and calls updateCommon, which redraws everything from the
 * stored records. The follow and unequip replies redraw through updatePetDetail, which looks the
 * layer up again and so needs no pointer to it. updateCommon also notes the pet's power in
 * temp_power, the base for telling a gain, so a gain has to be told before the next full redraw.
 */
#include "features/pet/pet_main_layer.h"

#include <algorithm>

#include "base/item_type.h"
#include "base/number.h"
#include "engine/node_timers.h"
#include "features/pet/pet_choose_layer.h"
#include "features/pet/pet_dialogs.h"
#include "features/pet/pet_level_page.h"
#include "features/pet/pet_views.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/stats/carried_bonuses.h"
#include "protocol/pet.h"
#include "routes/city.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"

namespace {

// Each name stands for a pair of widgets, such as "tabinfo" and "pageinfo". The first is the page
// shown on opening.
constexpr std::array<std::string_view, 3> PAGES{"info", "level", "star"};

// Up to 5 stars are copper, 6 to 10 silver, and 11 or more gold.
const char* starPicture(int stars) {
    if (stars <= 5) return "ui_main/common_item/star_copper.png";
    return stars <= 10 ? "ui_main/common_item/star_silver.png" : "ui_main/common_item/star_gold.png";
}

// The text is kept as a bare pointer until the reply, so callers must pass a string literal or
// something that lives as long.
template <class Request>
void sendAndTell(const Request& request, const char* success) {
    sendMessage(request, [success](const typename Request::Reply&) {
        GameNotice::ShowTextNotice(success);
        updatePetDetail();
    });
}

void setFollow(int petId) { sendAndTell(PetFollow{petId}, "Cài đi theo thành công"); }
// A pet id of 0 means that no pet follows.
void setUnFollow() { sendAndTell(PetFollow{0}, "Hủy đi theo thành công"); }
// Hero 0 and place 0 take the pet out of its slot.
void unequipPet(int petId) { sendAndTell(PetProtectHero{petId, 0, 0}, "Tháo Linh Sủng thành công"); }

}  // namespace

PetMainLayer::PetMainLayer(int petId)
    : Screen(common::res::pet_main_layer,
             {.name = "pet_main_layer", .order = COMMON_LAYER_ORDER, .insetOnWideWindows = true}),
      pid(petId),
      levelPage_(at("pagelevel")->add<PetLevelPage>([this] { updatePageBasic(); })) {
    routes::city::showSmallTopMenu(PET_TITLE);
    commonFadeInOut(at("left.Button_1"));
    commonFadeInOut(at("right.Button_2"));
    wireButtons();
    updateCommon();
    showPage(PAGES.front());
}

void PetMainLayer::wireButtons() {
    // `page` can be captured as a view because it points into string literals, which outlive the
    // layer.
    for (const std::string_view page : PAGES) {
        onTap(
            formatText("tab%s", page), [this, page] { showPage(page); }, feedback::soundOnly);
    }
    onTap("left.Button_1", [this] { browse(-1); });
    onTap("right.Button_2", [this] { browse(1); });
    onTap("follow", [this] { setFollow(pid); });
    onTap("unfollow", setUnFollow);
    onTap("unpickpet", [this] { unequipPet(pid); });
    onTap("changepet", [this] { showChoose(); });
    onTap("changename", [this] { openScreen<PetRenameLayer>(pid); });
    onTap("recycle", [this] { showRecycle(); });
    onTap("pagestar.upgrade.starup", [this] { sendMessage(UpgradePetStar{pid}); });
}

// Hides both browsing arrows, so the layer stays on the pet it was opened with. PetEquipLayer
// calls this for a pet opened from a slot.
void PetMainLayer::showBtn() {
    for (const char* arrow : {"left.Button_1", "right.Button_2"}) at(arrow)->setVisible(false);
}

void PetMainLayer::showPage(std::string_view page) {
    for (const std::string_view other : PAGES) {
        at(formatText("tab%s", other))->setHighlighted(other == page);
        at(formatText("page%s", other))->setVisible(other == page);
    }
}

void PetMainLayer::updateCommon() {
    const PetRow& pet = ownedPet(pid);
    temp_power = PetConfig::calculatePower(pid);
    showPetFigure(at("figure"), pid);
    textAt("power")->setKey("pet_text7", temp_power);
    textAt("name")->setString(pet.m_sName);
    showPetStars(at("stars"), pet.m_iStar, 50);
    // Changing and taking out make sense only for a pet in a hero's slot; a hero id of 0 means
    // that it is free.
    for (const char* button : {"changepet", "unpickpet"}) at(button)->setVisible(pet.m_iHeroid != 0);
    const bool follows = qxdata::Pet().getFollowPet() == pid;
    at("follow")->setVisible(!follows);
    at("unfollow")->setVisible(follows);

    updatePageBasic();
    showPetAbilities(*at("pageinfo"), pid, true);
    levelPage_->updatePageLevel(pid);
    updatePageStar();
}

// Also runs alone after each item fed on the level page. It leaves temp_power untouched, so a gain
// told afterwards still counts from before the feeding.
void PetMainLayer::updatePageBasic() {
    const PetRow& pet = ownedPet(pid);
    const auto next = atPosition(getPetDataByID(pid)->leveldata, pet.m_iLevel + 1);
    textAt("level")->setString(petLevelText(pet.m_iLevel));
    showPetQuality(textAt("quality"), pid);
    // With 1200 experience and 2000 needed for the next level the bar stands at 60%. At the last
    // level there is no next row, and the experience is set against itself to fill the bar.
    at<LoadingBar>("exp")->setProgress(pet.m_iExp, next ? next->exp_value : pet.m_iExp);
    showPetAttributes(*this, PetConfig::calculateAttribute(pid));
}

void PetMainLayer::updatePageStar() {
    const int star = ownedPet(pid).m_iStar;
    const auto& rows = getPetDataByID(pid)->stardata;
    // The highest star is the one with no row after it.
    const bool isHighest = !rows.contains(star + 1);
    Widget* upgrade = at("pagestar.upgrade");
    upgrade->setVisible(!isHighest);
    at("pagestar.maxstar")->setVisible(isHighest);
    if (isHighest) return;

    upgrade->textAt("nowstar")->setString(star);
    upgrade->textAt("nextstar")->setString(star + 1);
    upgrade->imageAt("nowimage")->setImage(starPicture(star));
    upgrade->imageAt("nextimage")->setImage(starPicture(star + 1));
    // The cost of a rise stands in the row of the star it starts from: going from 3 to 4 is paid
    // by row 3.
    showPetCostItem(upgrade->at("item"), rows.at(star).cost);
    showCost(upgrade->at("coin"), {ITEM_GOLD, 1001, rows.at(star).cost_coin});
}

void PetMainLayer::showAddLevelPower(double newpower) const {
    showPowerGain("Nâng cấp Linh Sủng thành công", newpower);
}

void PetMainLayer::showAddStarPower(double newpower) const { showPowerGain("Nâng sao Linh Sủng thành công", newpower); }

void PetMainLayer::showPowerGain(std::string_view headline, double newpower) const {
    // An unchanged power shows neither the headline nor the gain.
    if (newpower == temp_power) return;
    GameNotice::ShowTextNotice(headline);
    GameNotice::ShowTextNotice(textByKey("pet_text9", newpower - temp_power));
}

void PetMainLayer::browse(int step) {
    // Sorted afresh at each step, so the neighbours follow the pets' present power.
    const std::vector<int> order = sortedByPower(qxdata::Pet().getOwnPetsID());
    const auto place = std::ranges::find(order, pid) - order.begin();
    // Wraps round at both ends: with 5 pets, a step back from place 0 gives 4 and a step on from
    // place 4 gives 0. A plain % would leave -1, on which at() throws.
    pid = order.at(floorModulo(place + step, std::ssize(order)));
    updateCommon();
}

void PetMainLayer::showRecycle() {
    const PetRow& pet = ownedPet(pid);
    // A pet never fed and still at star 0 has nothing to give back, so the dialog is not opened.
    if (pet.m_iExp == 0 && pet.m_iStar == 0) return GameNotice::ShowTextNotice(textByKey("pet_text11"));
    // Under the top bar the back button stays in reach: the dialog goes with the pet that it recycles.
    make<PetRecycleLayer>(pid)->show(this);
}

void PetMainLayer::showChoose() const {
    const PetRow& pet = ownedPet(pid);
    if (pet.m_iHeroid == 0) return;  // a free pet has no hero's slot to fill
    openScreen<PetChooseLayer>(pet.m_iHeroid, pet.m_iHeropos, PetChooseLayer::BackMode::Main);
}

// Hides the opener instead of closing it, and registers a back step that closes the detail, shows
// the opener again and then redraws it. Both are held weakly, as either may be gone by then.
// `redraw` runs only while the opener exists, so it may capture the opener.
PetMainLayer* openPetDetailOver(Screen& opener, int petId, std::function<void()> redraw) {
    auto* detail = openScreen<PetMainLayer>(petId);
    opener.setVisible(false);
    routes::city::pushBackStep([opener = weak(&opener), detail = weak(detail), redraw = std::move(redraw)] {
        if (detail) detail->close();
        if (!opener) return;
        opener->setVisible(true);
        redraw();
    });
    return detail;
}

// Does nothing when no detail is open, so a late reply can call it at any time.
void updatePetDetail() {
    if (auto* detail = getDialog<PetMainLayer>()) detail->updateCommon();
}
