/*
 * Shows what a hero wears in four slots and sums up the attributes and skills of those amulets.
 * updateInfo reads the hero and the amulet store afresh, redraws each slot through showSlot and
 * then writes the sums. A tap on an empty open slot leads to the list screen, while a tap on a
 * worn amulet opens the detail panel in place of the sums. The chosen slot number is the state
 * that lasts: widgets are replaced on each redraw, and the panel is refilled from whatever that
 * slot holds.
 */
#include "features/hero_extras/amulet_main_layer.h"

#include "base/number.h"
#include "base/text.h"
#include "features/hero_extras/amulet_detail.h"
#include "features/hero_extras/amulet_list_layer.h"
#include "features/hero_extras/amulet_nodes.h"
#include "features/hero_extras/amulet_refinery_layer.h"
#include "features/hero_extras/amulet_swap_layer.h"
#include "player/collections.h"
#include "player/heros.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "tables/amulets.h"
#include "tables/heroes.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr int SLOTS = 4;
constexpr int ATTRIBUTE_CODES = 6;
constexpr double SKILL_SCALE = 0.9;

// Centres the node by its lower left corner: in a box at x 10 that is 100 wide, a node 80 wide
// goes to x 20.
void placeAt(Node& node, const Rect& box) {
    const Size size = node.getContentSize();
    node.setPosition(box.x + (box.width - size.width) / 2, box.y + (box.height - size.height) / 2);
}

bool ownsAnyAmulet() {
    if (!qxdata::Amulet().getAllAmulets().empty()) return true;
    GameNotice::ShowTextNotice(textByKey("amulet_text18"));
    return false;
}

// Level bonuses and destiny attributes share one set of codes, so 30 from the level row and 5 from
// destiny under the same code make 35. Code 0 marks an unused entry.
void addTotals(std::map<int, double>& totals, const OwnedAmulet& amulet) {
    if (const auto row = getAmuletData().levelRow(amulet.m_iAmuletID, amulet.m_iGradeID, amulet.m_iLevel)) {
        for (const AttrBonus& attr : row->attrs) {
            if (attr.type != 0) totals[attr.type] += attr.value;
        }
    }
    for (const AmuletAttribute& pair : amulet.m_aDestinyAttr) {
        if (pair.code != 0) totals[pair.code] += pair.value;
    }
}

}  // namespace

void sortSkillList(std::vector<AmuletSkillCount>& skills) {
    std::ranges::stable_sort(skills, std::greater{}, [](const AmuletSkillCount& skill) {
        const auto row = lookup(getAmuletData().amulet_skill, skill.first);
        // A skill without a table row counts as grade 0. Equal grades keep the order they came in.
        return row ? row->grade : 0;
    });
}

AmuletMainLayer::AmuletMainLayer(int heroId)
    : Screen(common::res::amulet_main_layer, {.name = "amulet_main_layer"}), heroId_(heroId) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    onTap("btn_exchange", [] { openScreen<AmuletSwapLayer>(); });
    onTap("btn_refinery", [this] { openRefinery(); });
    onTap(
        "btn_rule", [](Widget* button) { CardInfoTip::showText(textByKey("amulet_rule"), *button); },
        feedback::soundOnly);
    for (int slot = 1; slot <= SLOTS; ++slot) {
        Widget* image = at(formatText("slot_%d.image", slot));
        image->setTag(slot);
        // This image is visible only while the slot shows no amulet, so a worn one is never
        // covered by the tap that opens the list.
        image->setCallback([this, slot] { openList(slot); }, feedback::soundOnly);
    }
    updateInfo();
}

void AmuletMainLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
    routes::hero::refreshGrowth();
}

void AmuletMainLayer::updateInfo() {
    const auto hero = qxdata::Heros().getHero(heroId_);
    if (!hero) return;
    // showSlot removes the old widgets, so the pointer is dropped here and set again there if the
    // chosen slot is still filled.
    chosen_ = {};
    std::map<int, double> totals;
    std::map<int, int> skillCounts;
    const auto& slots = hero->getEquipAmulets();
    for (int slot = 1; slot <= SLOTS; ++slot) {
        // The hero's list may be shorter than four: with 2 entries, slots 3 and 4 read as 0 and
        // are drawn without an amulet.
        const std::int64_t uniqueId = slot <= std::ssize(slots) ? slots[slot - 1] : 0;
        showSlot(slot, uniqueId, hero->getColor());
        const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId);
        // An id the store doesn't know adds nothing, just as showSlot draws no amulet for it.
        if (uniqueId == 0 || !amulet) continue;
        addTotals(totals, *amulet);
        for (const int skillId : amulet->m_aSkillIDVec) {
            if (skillId != 0) ++skillCounts[skillId];
        }
    }
    for (int code = 1; code <= ATTRIBUTE_CODES; ++code) {
        // Indexing creates a missing code with 0, so all six lines are rewritten and no old sum
        // stays behind.
        const std::string value = numberText(totals[code]);
        // Codes 5 and 6 are percentages; the sign is added without scaling the value.
        textAt(formatText("attributes.attr_%d", code))->setString(code > 4 ? value + "%" : value);
    }
    showSkills(skillCounts);
}

void AmuletMainLayer::showSlot(int slot, std::int64_t uniqueId, int heroColor) {
    Widget* panel = at(formatText("slot_%d", slot));
    ImageView* image = panel->imageAt("image");
    // Without this, each redraw would stack another widget on the slot.
    if (nodes_[slot - 1]) nodes_[slot - 1]->removeFromParent();
    const auto amulet = qxdata::Amulet().getAmuletServerData(uniqueId);
    image->setVisible(uniqueId == 0 || !amulet);
    Text* caption = panel->textAt("caption");
    caption->setVisible(false);
    if (uniqueId != 0 && amulet) {
        auto* node = panel->add<AmuletNode>();
        node->setName("amulet");
        node->updateByData(*amulet);
        // The slot number travels as the frame's tag, which showDetail reads back.
        node->setCallback([this](Widget* frame) { showDetail(frame); }, slot);
        placeAt(*node, image->getBoundingBox());
        nodes_[slot - 1] = node;
        // A redraw while the panel is open, as after an upgrade, must carry the glow over to the
        // new widget.
        if (slot == chosenSlot_) {
            node->showEffect(true);
            chosen_ = node;
        }
        return;
    }
    const int opensAt = getAmuletData().amulet_info.open_slot_card_color.at(slot - 1);
    // The hero's colour has to reach the slot's threshold: with a threshold of 3, colour 2 sees
    // the lock and colour 3 can tap the slot.
    const bool open = heroColor >= opensAt;
    image->setImage(open ? "ui_main/Amulet/amulet_equip.png" : "ui_main/Pet/lock.png");
    image->setTouchEnabled(open);
    if (!open) {
        const auto color = card_frame_xml_data(opensAt);
        caption->setKey("amulet_text1", color ? color->color_name : "");
        caption->setVisible(true);
    }
}

void AmuletMainLayer::showSkills(const std::map<int, int>& counts) {
    std::vector<AmuletSkillCount> skills(counts.begin(), counts.end());
    sortSkillList(skills);
    at<ListView>("attributes.skills")->setItems(skills, [](Widget& cell, const AmuletSkillCount& skill) {
        auto* node = cell.add<AmuletSkillNode>();
        node->setName(formatText("skill_%d", skill.first));
        node->updateByID(skill.first, 0);
        node->showCount(skill.second);
        node->showPressTip();
        node->setScale(SKILL_SCALE);
        // The node's own width is unscaled, so it is scaled here to centre it: 100 wide in a cell
        // of 120 gives (120 - 90) / 2 = 15.
        node->setPosition((cell.getContentSize().width - node->getContentSize().width * SKILL_SCALE) / 2, 0);
    });
}

void AmuletMainLayer::showDetail(Widget* frame) {
    chosenSlot_ = frame->getTag();
    if (chosen_) chosen_->showEffect(false);
    chosen_ = nodes_.at(chosenSlot_ - 1);
    if (chosen_) chosen_->showEffect(true);
    // The panel is built on the first tap and refilled on later ones, for as long as it lives.
    if (!detail_) detail_ = at("detail")->add<AmuletDetailLayer>(true);
    // The panel's own close is the one way out while it shows, and it takes the place of the worn amulets' sums.
    at("btn_close")->setVisible(false);
    at("attributes")->setVisible(false);
    refillDetail();
}

void AmuletMainLayer::refillDetail() {
    // Replies can arrive with no panel open or no slot chosen; then there is nothing to refill.
    if (!detail_ || chosenSlot_ == 0) return;
    const auto hero = qxdata::Heros().getHero(heroId_);
    // The id is read from the hero again rather than kept, so the panel follows what the slot
    // holds now.
    const std::int64_t uniqueId = hero ? hero->getEquipAmulets().at(chosenSlot_ - 1) : 0;
    detail_->updateInfo(heroId_, chosenSlot_, uniqueId, AmuletMode::Main, false);
}

// Undoes what showDetail hid and forgets the panel, so the next tap builds a new one.
void AmuletMainLayer::closeDetail() {
    detail_ = {};
    at("btn_close")->setVisible(true);
    at("attributes")->setVisible(true);
    if (chosen_) chosen_->showEffect(false);
    chosen_ = {};
    chosenSlot_ = 0;
}

// The slot may now hold another amulet or none, so the panel is closed instead of refilled.
void AmuletMainLayer::equipSuccess() {
    if (detail_) detail_->close();
    updateInfo();
}

// A new level changes the sums as well as the panel, so both are drawn again.
void AmuletMainLayer::upgradeSuccess() {
    updateInfo();
    refillDetail();
}

// A lock changes no sum and the slots don't show it, so the panel alone needs new data.
void AmuletMainLayer::changeLockSuccess() { refillDetail(); }

void AmuletMainLayer::openRefinery() {
    if (ownsAnyAmulet()) openScreen<AmuletRefineryLayer>();
}

void AmuletMainLayer::openList(int slot) {
    if (ownsAnyAmulet()) openScreen<AmuletListLayer>(heroId_, slot);
}

void routes::hero_extras::openAmulets(int heroId) { openScreen<AmuletMainLayer>(heroId); }
