/*
 * Lets the player pick spare amulets, previews what they return and sends them off to be refined.
 * updateInfo takes a sorted copy of the store and fills the grid; taps and the quick choice by
 * grade then add ids to one shared choice, and updateReward recounts it. Confirming only sends the
 * ids. The amulets leave the screen when the reply calls refinerySuccess, which clears the choice
 * before the grid is rebuilt.
 */
#include "features/hero_extras/amulet_refinery_layer.h"

#include "base/item_type.h"
#include "base/text.h"
#include "features/hero_extras/amulet_nodes.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "protocol/amulets.h"
#include "tables/amulets.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int MOST_CHOSEN = 99;
constexpr int QUICK_GRADES = 3;
constexpr int GOLD_GRADE = 4;

}  // namespace

AmuletRefineryLayer::AmuletRefineryLayer()
    : Screen(common::res::amulet_refinery_layer, {.name = "amulet_refinery_layer"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    onTap("btn_refine", [this] { confirmRefinery(); });
    onTap("btn_quick", [this] { showQuickChoose(); });
    onTap("quick.btn_quick_cancel", [this] { closeQuickChoose(); });
    onTap("quick.btn_quick_ok", [this] { confirmQuickChoose(); });
    imageAt("gold_icon")->setImage(GameItem::getIcon(ITEM_GOLD, 0));
    closeQuickChoose();
    updateInfo();
    updateReward();
}

void AmuletRefineryLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

void AmuletRefineryLayer::sortAmuletList(std::vector<ShownAmulet>& amulets) {
    // Ascending, with false before true: unlocked and unworn amulets of low level lead, and locked
    // ones come last whatever their level.
    std::ranges::stable_sort(amulets, {}, [](const ShownAmulet& shown) {
        return std::tuple{shown.amulet.m_bIsLock, shown.wearer != 0, shown.amulet.m_iLevel, shown.amulet.m_iGradeID};
    });
}

// New widgets carry no tick and the choice isn't touched here, so a caller that rebuilds the grid
// should empty the choice first.
void AmuletRefineryLayer::updateInfo() {
    shown_ = amuletsWithWearers();
    sortAmuletList(shown_);
    for (AmuletNode* node : fillAmuletGrid(*grid_, shown_)) {
        node->showPressTip(node->uniqueId(), [this](std::int64_t uniqueId) { clickNode(uniqueId); });
    }
}

AmuletNode* AmuletRefineryLayer::nodeOf(std::int64_t uniqueId) const {
    for (Node* child : grid_->getChildren()) {
        auto* node = dynamic_cast<AmuletNode*>(child);
        if (node && node->uniqueId() == uniqueId) return node;
    }
    return nullptr;
}

bool AmuletRefineryLayer::isChosen(std::int64_t uniqueId) const { return std::ranges::count(choice_, uniqueId) > 0; }

// Checks nothing itself: callers first rule out duplicates, locked or worn amulets and a full
// choice.
void AmuletRefineryLayer::choose(std::int64_t uniqueId) {
    choice_.push_back(uniqueId);
    if (AmuletNode* node = nodeOf(uniqueId)) node->showChoose(true);
}

void AmuletRefineryLayer::clickNode(std::int64_t uniqueId) {
    const auto shown =
        std::ranges::find(shown_, uniqueId, [](const ShownAmulet& each) { return each.amulet.m_iUniqueID; });
    // Tested before the limits, so a chosen amulet can be taken back even when 99 are chosen.
    if (isChosen(uniqueId)) {
        std::erase(choice_, uniqueId);
        if (AmuletNode* node = nodeOf(uniqueId)) node->showChoose(false);
    } else if (shown == shown_.end()) {
        return;
    } else if (shown->amulet.m_bIsLock) {
        GameNotice::ShowTextNotice(textByKey("amulet_text15"));
    } else if (shown->wearer != 0) {
        GameNotice::ShowTextNotice(textByKey("amulet_text9"));
    } else if (std::ssize(choice_) >= MOST_CHOSEN) {
        GameNotice::ShowTextNotice(textByKey("amulet_text10"));
    } else {
        choose(uniqueId);
    }
    updateReward();
}

void AmuletRefineryLayer::showQuickChoose() { at("quick")->setVisible(true); }
void AmuletRefineryLayer::closeQuickChoose() { at("quick")->setVisible(false); }

void AmuletRefineryLayer::confirmQuickChoose() {
    closeQuickChoose();
    // One entry more than there are grades, so that a grade is its own index; entry 0 stays
    // unused.
    std::array<bool, QUICK_GRADES + 1> ticked{};
    for (int grade = 1; grade <= QUICK_GRADES; ++grade) {
        ticked[grade] = at<CheckBox>(formatText("quick.grade_%d", grade))->isSelected();
    }
    // Adds to what is already chosen, in grid order: with 95 chosen, the first 4 that fit are
    // taken and the loop ends.
    for (const ShownAmulet& shown : shown_) {
        const OwnedAmulet& amulet = shown.amulet;
        const bool ofTickedGrade =
            amulet.m_iGradeID >= 1 && amulet.m_iGradeID <= QUICK_GRADES && ticked[amulet.m_iGradeID];
        if (std::ssize(choice_) >= MOST_CHOSEN) break;
        if (ofTickedGrade && !isChosen(amulet.m_iUniqueID) && !amulet.m_bIsLock && shown.wearer == 0) {
            choose(amulet.m_iUniqueID);
        }
    }
    updateReward();
}

void AmuletRefineryLayer::updateReward() {
    textAt("count")->setString(formatText("%d/%d", static_cast<int>(choice_.size()), MOST_CHOSEN));
    // Summed anew each time, so taking an amulet back needs no subtraction.
    AmuletReturn total;
    for (const std::int64_t uniqueId : choice_) {
        const auto shown =
            std::ranges::find(shown_, uniqueId, [](const ShownAmulet& each) { return each.amulet.m_iUniqueID; });
        // The return depends on kind, grade and level, which come from the copy in shown_; an id
        // missing there adds nothing.
        if (shown != shown_.end()) {
            addRefineryReturn(total, shown->amulet.m_iAmuletID, shown->amulet.m_iGradeID, shown->amulet.m_iLevel);
        }
    }
    textAt("gold")->setString(total.gold);
    showItemRow(at("rewards"), total.items, {.align = TextAlign::Center, .gap = 16});
}

void AmuletRefineryLayer::confirmRefinery() {
    // One amulet of grade 4 or more is enough to ask first; a choice of grades 1 to 3 is sent at
    // once.
    const bool precious = std::ranges::any_of(choice_, [this](std::int64_t uniqueId) {
        const auto shown =
            std::ranges::find(shown_, uniqueId, [](const ShownAmulet& each) { return each.amulet.m_iUniqueID; });
        return shown != shown_.end() && shown->amulet.m_iGradeID >= GOLD_GRADE;
    });
    // The ids are copied, so the dialog sends the choice as it stood when confirmed.
    const auto send = [ids = choice_] { sendMessage(RefineryAmulet{ids}); };
    if (!precious) return send();
    helper::Dialog::ShowDouble(textByKey("amulet_text19"), send);
}

// The reply handler has already removed the refined amulets from the store, so the rebuilt grid no
// longer shows them.
void AmuletRefineryLayer::refinerySuccess() {
    choice_.clear();
    updateInfo();
    updateReward();
}
