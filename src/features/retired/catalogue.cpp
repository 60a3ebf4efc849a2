/*
 * Keeps one table of retired screens and widgets and opens each entry on a stage of its own. The
 * buttons of the list layer and the lookup by name both end in openOnStage, which closes an
 * earlier stage, makes a new one, runs the entry's opener on it and hands the result to the stage.
 * That result decides how the stage ends: a screen takes the stage with it when it goes, while
 * null leaves the stage's own title and close button in use.
 */
#include "features/retired/catalogue.h"
#include "engine/audit.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "features/retired/openers.h"
#include "routes/retired.h"

namespace {

constexpr std::string_view REGISTRY_NAME = "retired_catalogue";
constexpr std::string_view STAGE_NAME = "retired_stage";
constexpr std::string_view CATALOGUE_NAME = "catalogue";

const std::vector<CatalogueEntry> ENTRIES{
    {"hufu_store", "Tiệm Huy Hiệu cũ", openHufuStore},
    {"hero_cards", "Thẻ tướng của đội hình cũ", openHeroCards},
    {"soul_box", "Hộp Hồn Tướng", openSoulBox},
    {"gift_box", "Xem trước túi quà", openGiftBox},
    {"gift_box_result", "Vật phẩm nhận được", openGiftBoxResult},
    {"three_star_box", "Thưởng ba sao", openThreeStarBox},
    {"war_god_unlock", "Mở khóa nhanh Võ Thần", openWarGodUnlock},
    {"level_race_rank", "Bảng xếp hạng Đua Cấp Đội", openLevelRaceRank},
    {"talent_list", "Danh sách thiên phú", openTalentList},
    {"talent_ring", "Vòng thiên phú", openTalentRing},
    {"team_formation", "Hàng tướng ra trận", openTeamFormation},
    {"money_node", "Số xu", openMoneyNode},
    {"templates", "Mẫu màn hình", openTemplates},
    {"sub_package", "Tải gói tài nguyên", openSubPackage},
    {"retired_level_gifts", "Quà cấp độ (bản cũ)", openRetiredLevelGifts},
    {"second_login_days", "Đăng nhập đợt hai", openSecondLoginDays},
    {"stage_page", "Hoạt động vượt ải", openStagePage},
    {"redeem_page", "Đổi mã quà", openRedeemPage},
};

// Gives null for an unknown name. The pointer leads into a const vector that is never resized, so
// it may be kept.
const CatalogueEntry* entryNamed(std::string_view name) {
    const auto entry = std::ranges::find(ENTRIES, name, &CatalogueEntry::name);
    return entry == ENTRIES.end() ? nullptr : &*entry;
}

void openOnStage(const CatalogueEntry& entry) {
    // Closing comes before opening because the old stage is found by its type alone, which the new
    // one shares.
    closeScreen<RetiredStage>();
    auto* stage = openScreen<RetiredStage>(entry.label);
    Node* screen = entry.open(*stage);
    if (screen) auditAsFixedWidth(*screen);  // shown as it was made, on the design's width
    stage->follow(screen);
}

}  // namespace

CatalogueLayer::CatalogueLayer()
    : Screen("ui_main/Retired/CatalogueLayer", {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER}) {
    closeOnTap("center.btn_close");
    // The rows are pointers into ENTRIES, not to the loop's copies, so a button's callback can
    // still use its entry after this constructor has returned.
    std::vector<const CatalogueEntry*> rows;
    for (const CatalogueEntry& entry : ENTRIES) rows.push_back(&entry);
    at<ListView>("center.list")->setItems(rows, [](Widget& row, const CatalogueEntry* entry) {
        row.textAt("label")->setString(std::string(entry->label));
        row.onTap("btn_open", [entry] { openOnStage(*entry); });
    });
}

RetiredStage::RetiredStage(std::string_view label)
    : Screen("ui_main/Retired/RetiredStage", {.name = STAGE_NAME, .order = LOWER_THAN_BACK_LAYER_ORDER}) {
    textAt("up.title")->setString(std::string(label));
    closeOnTap("right_up.btn_close");
    auditAsFixedWidth(*this);
}

Node& RetiredStage::spot() const { return *at("center.floor"); }

void RetiredStage::follow(Node* screen) {
    if (!screen) return;
    at("up")->setVisible(false);
    at("right_up")->setVisible(false);
    // Polls instead of waiting for a call from the screen. The screen has to be a direct child of
    // the stage: a different parent counts as gone, just as an expired weak handle does.
    safeTimer(this, 0, [this, screen = weak(screen)] {
        if (!screen || screen->getParent() != this) close();
    });
}

RetiredStage& RetiredStage::of(const Node& node) {
    // The search starts at the parent, so a node must already be attached below a stage; passing
    // the stage itself does not find it.
    for (Node* up = node.getParent(); up; up = up->getParent()) {
        if (auto* stage = dynamic_cast<RetiredStage*>(up)) return *stage;
    }
    fail("{} stands on no stage of the retired screens", node.getName());
}

namespace routes::retired {

void showCatalogue() { findOrOpenScreen<CatalogueLayer>(); }

bool openEntry(std::string_view name) {
    // The list's own name is accepted here but is not among the names that entryNames returns.
    if (name == CATALOGUE_NAME) {
        showCatalogue();
        return true;
    }
    const CatalogueEntry* entry = entryNamed(name);
    // An unknown name leaves the current stage open, since closing happens in openOnStage.
    if (!entry) return false;
    openOnStage(*entry);
    return true;
}

std::vector<std::string_view> entryNames() {
    std::vector<std::string_view> names;
    for (const CatalogueEntry& entry : ENTRIES) names.push_back(entry.name);
    return names;
}

}  // namespace routes::retired
