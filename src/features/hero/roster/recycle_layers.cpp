/*
 * Lets the player pay stones to bring one side of a hero's growth back to its start, and shows
 * what came back. ROWS ties each kind of restore to its widgets and to the test for having nothing
 * to restore. A tap goes through RecycleBtnClick, which checks and asks for confirmation, then
 * sends the request; hero and items change only when the reply is handled, after which
 * UpdateRecycleItem redraws the counts.
 */
#include "features/hero/roster/recycle_layers.h"

#include <fmt/format.h>

#include "base/game_text.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/hero_roster.h"
#include "routes/hero.h"
#include "tables/heroes.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

namespace {

struct RestoreRow {
    HeroRestoreKind kind;
    std::string_view widgets;  // the end of their names
    bool (HeroInfo::*isInitial)() const;
};

// RecycleBtnClick finds a row as ROWS[kind - 1], so the rows must stand in the order of the kinds'
// numbers, starting from 1 without gaps.
constexpr RestoreRow ROWS[] = {{RESTORE_COLOR, "Color", &HeroInfo::IsInitialStateColor},
                               {RESTORE_LEVEL, "Level", &HeroInfo::IsInitialStateLevel},
                               {RESTORE_SKILLS, "Skill", &HeroInfo::IsInitialStateSkill},
                               {RESTORE_EQUIPMENT, "Equip", &HeroInfo::IsInitialStateEquip}};

}  // namespace

HeroRecycleLayer::HeroRecycleLayer(int heroId)
    : Screen("ui_main/HeroRecycle/HeroRecycleLayer.csb", {.name = "HERO_RECYCLE"}), m_iHeroID(heroId) {
    closeOnTap("m_BtnClose");
    for (const RestoreRow& row : ROWS) {
        const ItemTriple& stone = get_card_restore(row.kind)->cost;
        // Drawn with an amount of 0 because UpdateRecycleItem writes the owned and needed counts
        // in a text of its own, such as "3/10".
        showItemIcon(at(fmt::format("stone{}", row.widgets)), {stone.type, stone.id, 0});
        onTap(fmt::format("m_Btn{}", row.widgets), [this, kind = row.kind] { RecycleBtnClick(kind); });
    }
    UpdateRecycleItem();
}

void HeroRecycleLayer::UpdateRecycleItem() {
    showHeroIcon(at("m_PlHero"), m_iHeroID);
    for (const RestoreRow& row : ROWS) {
        const ItemTriple& stone = get_card_restore(row.kind)->cost;
        textAt(fmt::format("m_Text{}", row.widgets))
            ->setString(fmt::format("{}/{}", getPropNumber(stone), stone.amount));
    }
}

void HeroRecycleLayer::RecycleBtnClick(int kind) {
    const ItemTriple& stone = get_card_restore(kind)->cost;
    const HeroInfo& hero = *qxdata::Heros().getHero(m_iHeroID);
    const std::string name = GameText::GetRecycleName(kind);
    // Stones are checked first, so a player who lacks them is told that even when the hero has
    // nothing to restore. Owning exactly the needed amount is enough.
    if (getPropNumber(stone) < stone.amount)
        return GameNotice::ShowTextWarn("Không đủ " + GetPropName(stone.type, stone.id));
    if ((hero.*ROWS[kind - 1].isInitial)())
        return GameNotice::ShowTextNotice(name + "Đã là trạng thái khởi đầu, không thể khôi phục");
    helper::Dialog::ShowDouble(
        fmt::format("Xác nhận khôi phục[{0}]{1}?\n{1}Khôi phục sẽ hoàn 100% nguyên liệu tiêu hao", hero.getName(),
                    name),
        [request = RestoreHeroCard{m_iHeroID, kind}] { sendMessage(request); });
}

RecyclePropLayer::RecyclePropLayer(int heroId, int kind, const ItemTriples& returned)
    : Screen("ui_main/HeroRecycle/RecyclePropLayer.csb") {
    textAt("m_TextName")->setString(qxdata::Heros().getHero(heroId)->getName());
    textAt("m_TextType")->setString(GameText::GetRecycleName(kind));
    showItemRow(at("m_SbRecycleList"), RemoveItemRepeat(returned), {.align = TextAlign::Center});
    closeOnTap("m_BtnSure", feedback::click);
}

void routes::hero::openRecycle(int heroId) { openScreen<HeroRecycleLayer>(heroId); }
