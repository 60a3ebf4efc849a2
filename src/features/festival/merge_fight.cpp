/*
 * Lists the event's boss battles as cards and leads from a tapped card to the team editor. The
 * attempts left today are worked out once, when the page is built, and decide for all cards alike
 * whether the start button works.
 */
#include <fmt/format.h>

#include "features/festival/event_team_editor.h"
#include "features/festival/merge_pages.h"
#include "player/base.h"
#include "player/stage_context.h"
#include "tables/items.h"
#include "tables/stage_ids.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/treasure_preview.h"

namespace {

constexpr int BOSS_CHAPTER = 10001;
constexpr int BOSS_CHAPTER_MODE = 10;

class MergeFight : public MergeActivityPage {
public:
    explicit MergeFight(int index) : MergeActivityPage(common::res::merge_fight_layer, "merge_fight_layer", index) {
        redrawMergeHubBadges();
        // Kept from going below zero: a daily count of 3 with 5 fights made gives 0.
        const int left = std::max(series().info.daily_level_count - qxdata::Base().getMergeFightCount(), 0);
        textAt("time")->setString(left);
        const std::vector<Row> list = rows();
        for (std::size_t i = 0; i < list.size(); ++i)
            at<ListView>("ListView_1")->pushBackCustomItem(card(list[i], i + 1, left));
    }

private:
    static View* card(const Row& row, std::size_t position, int left) {
        auto* card = make<View>("ui_main/Festival/MergeFightItem");
        card->setName(fmt::format("fight{}", position));
        // Pictures go by the card's place in the list, counted from 1, not by task id or stage.
        card->imageAt("picture")->setImage(fmt::format("ui_main/MergeActivity/fightimg_{}.png", position));
        card->textAt("name")->setString(row.row->desc);
        card->textAt("Text_2")->setString(fmt::format("Cần:{}", row.row->need_vip));
        card->at("Text_2")->setVisible(qxdata::Base().getVipLevel() < row.row->need_vip);
        Button& start = *card->buttonAt("start");
        helper::GrayManager::setGray(&start, left == 0);
        start.setEnabled(left != 0);
        card->onTap("preview", [bag = row.row->show_bag] {
            if (const auto rows = tables::_cardbag(bag)) openScreen<TreasurePreview>(*rows);
        });
        card->onTap("start",
                    [needVip = row.row->need_vip, levelId = row.row->level_id] { startFight(needVip, levelId); });
        return card;
    }

    static void startFight(int needVip, int levelId) {
        // The VIP level plays no part in enabling the start button, so it is checked at the tap,
        // before the stage data is changed.
        if (qxdata::Base().getVipLevel() < needVip) return GameNotice::ShowTextNotice("Không đủ VIP!");
        // Chapter and mode are set before the editor opens, so that code reading the stage data
        // from then on finds this battle's values.
        g_stageData().chapter = BOSS_CHAPTER;
        g_stageData().mode = BOSS_CHAPTER_MODE;
        openEventTeamEditor(EventFight::MergeBoss, levelId);
    }
};

}  // namespace

MergeActivityPage* makeMergeFight(int index) { return make<MergeFight>(index); }
