/*
 * Lists the daily gifts of the VIP levels and lets the player claim those within reach.
 * initGoodsItem builds the rows from the config, the player's level and the bits of claimed gifts,
 * and then refreshes the pay layer if it is open. A successful claim runs it again, so the list is
 * always rebuilt as a whole.
 */
#include "features/pay/pay_everyday_layer.h"

#include <algorithm>

#include "base/bitmap.h"
#include "features/pay/pay_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/jump_ids.h"
#include "protocol/pay.h"
#include "routes/city.h"
#include "tables/pay.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"
#include "widgets/icon_spots.h"

namespace {

// The award value is a set of bits, one for each VIP level.
bool isClaimed(int level) { return isBitSet(qxdata::Base().getVipDailyAward(), level); }

// Unclaimed levels first, each group in ascending order; only levels with a gift.
std::vector<int> rowOrder() {
    std::vector<int> levels;
    for (const auto& [level, row] : vip_config_xml_data()) {
        if (!row.dayRewards.empty()) levels.push_back(level);
    }
    // False sorts before true, and the stable sort keeps the order within each group: of levels 1
    // to 4 with 1 and 3 claimed, the result is 2, 4, 1, 3.
    std::ranges::stable_sort(levels, {}, isClaimed);
    return levels;
}

}  // namespace

PayEverydayLayer::PayEverydayLayer() : Screen(common::res::pay_everyday_layer, {.name = "pay_everyday_layer"}) {
    closeOnTap("center.btn_close");
    initGoodsItem();
}

void PayEverydayLayer::initGoodsItem() {
    const int vipLevel = qxdata::Base().getVipLevel();
    list_->setItems(rowOrder(), [this, vipLevel](Widget& row, int level) {
        row.setName("item" + std::to_string(level));
        row.textAt("vip_grade")->setString("VIP" + std::to_string(level));
        showItemRow(row.at("ListView_2"), vip_config_xml_data_level(level)->dayRewards, {.gap = 8});
        Button* get = row.buttonAt("button_get");
        // Removes the earlier glow, which a claimed level must lose and an open one would
        // otherwise get twice.
        get->removeAllChildren();
        // A row shows one button: go for levels above the player's, get for the others. A claimed
        // gift keeps its get button, but disabled.
        row.at("button_go")->setVisible(level > vipLevel);
        get->setVisible(level <= vipLevel);
        get->setEnabled(!isClaimed(level));
        if (level <= vipLevel && !isClaimed(level)) addEffectToBtn(get, "effect_359", 0.75);
        row.onTap(
            "button_go", [] { routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER); }, feedback::effectOnly);
        row.onTap(
            "button_get",
            [this, level] {
                // The notice appears even if the popup was closed before the reply; only the
                // rebuild needs it.
                sendMessage(GetVipDailyAward{level}, [self = weak(this)] {
                    GameNotice::ShowTextGet("Nhận thành công");
                    if (self) self->initGoodsItem();
                });
            },
            feedback::effectOnly);
    });
    // Runs on the first build as well as after each claim.
    if (auto* pay = PayLayer::find()) pay->UpdataSpecial();
}
