/*
 * Pairs stored amulets with the heroes that wear them, lays them out as a grid and shows one in a
 * detail panel for a given hero slot. The constructor runs updateInfo, which sorts, rebuilds the
 * grid and picks an amulet; a tap leads through touchNode to showDetail, which moves the glow and
 * refills the panel. The remembered id ties these steps together: a rebuild replaces the widgets,
 * so they are found again by id.
 */
#include "features/hero_extras/amulet_list_layer.h"

#include "base/text.h"
#include "features/hero_extras/amulet_detail.h"
#include "features/hero_extras/amulet_nodes.h"
#include "player/collections.h"
#include "player/heros.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"

namespace {

constexpr int COLUMNS = 4;
constexpr double CELL_WIDTH = 105, ROW_HEIGHT = 100, LEAST_HEIGHT = 490;

}  // namespace

std::vector<ShownAmulet> amuletsWithWearers() {
    // Keyed by unique id, so the result is in ascending id order, which stable sorts later keep
    // among equals.
    std::map<std::int64_t, ShownAmulet> copies;
    for (const auto& [id, amulet] : qxdata::Amulet().getAllAmulets()) copies[id] = {amulet};
    for (HeroInfo* hero : qxdata::Heros().getAllRealHeroList()) {
        for (const std::int64_t worn : hero->getEquipAmulets()) {
            // An empty slot holds 0, and a worn id without a stored amulet is passed over.
            if (const auto found = copies.find(worn); worn != 0 && found != copies.end())
                found->second.wearer = hero->getID();
        }
    }
    std::vector<ShownAmulet> shown;
    for (auto& [id, copy] : copies) shown.push_back(std::move(copy));
    return shown;
}

std::vector<AmuletNode*> fillAmuletGrid(ScrollView& grid, const std::vector<ShownAmulet>& amulets) {
    grid.removeAllChildren();
    // Rounds up: 9 amulets give (9 + 3) / 4 = 3 rows, and none give 0.
    const double rows = static_cast<double>((amulets.size() + COLUMNS - 1) / COLUMNS);
    // Cells are placed down from this height, so the minimum keeps a short grid at the top: 3 rows
    // need 300 but get 490.
    const double height = std::max(LEAST_HEIGHT, rows * ROW_HEIGHT);
    grid.setInnerContainerSize({grid.getContentSize().width, height});
    std::vector<AmuletNode*> nodes;
    for (const ShownAmulet& shown : amulets) {
        const int index = static_cast<int>(nodes.size());
        auto* node = grid.add<AmuletNode>();
        node->setName(formatText("amulet_%d", static_cast<int>(shown.amulet.m_iUniqueID)));
        node->updateByData(shown.amulet);
        node->showHero(shown.wearer);
        node->showLock(true);
        // Index 5 is column 1 of row 1: x is 105, and y is 290 when the height is 490.
        node->setPosition(index % COLUMNS * CELL_WIDTH, height - (index / COLUMNS + 1) * ROW_HEIGHT);
        nodes.push_back(node);
    }
    return nodes;
}

AmuletListLayer::AmuletListLayer(int heroId, int slot)
    : Screen(common::res::amulet_list_layer, {.name = "amulet_list_layer"}), heroId_(heroId), slot_(slot) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    updateInfo();
}

void AmuletListLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

void AmuletListLayer::sortAmuletList(std::vector<ShownAmulet>& amulets) const {
    const auto hero = qxdata::Heros().getHero(heroId_);
    // Slots count from 1, the vector from 0. Without a hero or slot this stays 0 and the first
    // sort key is false for all.
    const std::int64_t inSlot = hero && slot_ >= 1 ? hero->getEquipAmulets().at(slot_ - 1) : 0;
    // Descending: the amulet in this slot, then other worn ones, then by level, grade and skill
    // count. A worn level 1 comes before a spare level 20.
    std::ranges::stable_sort(amulets, std::greater{}, [inSlot](const ShownAmulet& shown) {
        const OwnedAmulet& amulet = shown.amulet;
        return std::tuple{inSlot != 0 && amulet.m_iUniqueID == inSlot, shown.wearer != 0, amulet.m_iLevel,
                          amulet.m_iGradeID, amulet.m_iMaxSkillCount};
    });
}

void AmuletListLayer::updateInfo() {
    std::vector<ShownAmulet> amulets = amuletsWithWearers();
    sortAmuletList(amulets);
    for (AmuletNode* node : fillAmuletGrid(*grid_, amulets)) {
        node->setCallback([this, uniqueId = node->uniqueId()](Widget*) { touchNode(uniqueId); },
                          static_cast<int>(node->uniqueId()));
    }
    // The choice outlives a rebuild, and showDetail lights its new widget.
    if (remembered_) {
        showDetail(*remembered_);
    } else if (!amulets.empty()) {
        showDetail(amulets.front().amulet.m_iUniqueID);
    }
}

AmuletNode* AmuletListLayer::nodeOf(std::int64_t uniqueId) const {
    for (Node* child : grid_->getChildren()) {
        auto* node = dynamic_cast<AmuletNode*>(child);
        if (node && node->uniqueId() == uniqueId) return node;
    }
    return nullptr;
}

void AmuletListLayer::touchNode(std::int64_t uniqueId) { showDetail(uniqueId); }

void AmuletListLayer::showDetail(std::int64_t uniqueId) {
    if (remembered_) {
        // The old glow goes out before the new one starts, so tapping the same amulet twice leaves
        // it lit.
        if (AmuletNode* before = nodeOf(*remembered_)) before->showEffect(false);
    }
    if (AmuletNode* node = nodeOf(uniqueId)) node->showEffect(true);
    remembered_ = uniqueId;
    if (!detail_) detail_ = at("detail")->add<AmuletDetailLayer>(false);
    detail_->updateInfo(heroId_, slot_, uniqueId, AmuletMode::List, true);
}

// The store must already hold the new lock state, since showLock reads it there. Locking is no
// sort key, so the grid keeps its order.
void AmuletListLayer::changeLockSuccess() {
    if (!remembered_ || !detail_) return;
    detail_->updateInfo(heroId_, slot_, *remembered_, AmuletMode::List, true);
    if (AmuletNode* node = nodeOf(*remembered_)) node->showLock(true);
}
