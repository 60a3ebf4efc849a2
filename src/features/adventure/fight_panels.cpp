/*
 * Panels for events that can lead to a battle. The constructors show the enemy, its strength or
 * the rewards from the tables that the node's numbers and texts point to. A start button goes
 * through `goToBattle`, which closes the panel and opens the team editor for the same node. The
 * bandit event can also be settled by payment, which goes straight to the server through `finish`.
 */
#include <fmt/format.h>

#include "base/game_constants.h"
#include "engine/figure.h"
#include "features/adventure/event_panel.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/modes/mode_rules.h"
#include "player/stage_context.h"
#include "routes/city.h"
#include "routes/team.h"
#include "rules/stage_preview.h"
#include "tables/adventure.h"
#include "tables/items.h"
#include "tables/stages.h"
#include "ui/ui_manager.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"

namespace {

using enum AdventureEventKind;

constexpr double REWARD_STEP = 90;

// The editor's back step brings the player back to the board as it was.
void openEditor(int mapId, int nodeId) {
    // The callback captures nothing, since the panel that led to the editor has been closed by the
    // time the player steps back.
    routes::team::openAdventureEditor(mapId, nodeId, [] {
        routes::city::showBackOnlyTopMenu();
        routes::city::setBackVisible(false);
    });
}

class FightPanel : public EventPanel {
public:
    using EventPanel::EventPanel;

protected:
    // With `setsBossStage` the shared stage context is set to the guild boss chapter and mode
    // before the editor opens; otherwise it is left as it stands.
    void goToBattle(bool setsBossStage) {
        if (setsBossStage) {
            g_stageData().chapter = chapter_guild_boss_id;
            g_stageData().mode = chapter_guild_boss_type;
        }
        // Copied before `close()`, so that nothing after it reads the panel's members.
        const int mapId = mapId_, nodeId = nodeId_;
        close();
        openEditor(mapId, nodeId);
        // Shows the back button for the editor; the editor's back step hides it again on the
        // board.
        routes::city::setBackVisible(true);
    }

    // The picture comes from the target named by the node's first number, the level, star and
    // colour from the stage. Without a target the picture id is empty.
    void showEnemy(std::string_view path, const StageRecord& stage, bool isBoss) {
        const auto target = getQiYuLevelTarget(static_cast<int>(number(1)));
        const PreviewEnemy enemy{target ? target->picId : std::string(), isBoss, stage.monster_level,
                                 stage.monster_star, stage.monster_color};
        setMonsterIconWithTip(imageAt(path), enemy);
    }
};

class QiYu_QiangZheTiaoZhan : public FightPanel {
public:
    explicit QiYu_QiangZheTiaoZhan(const EventOpening& opening)
        : FightPanel(common::res::qianzhetiaozhan_layer, "qianzhetiaozhan_layer", opening) {
        onTap("center.start", [this] { goToBattle(false); });
        onRule("center.ruleBtn", "qiyu_qiangzhetiaozhan");
        const int botId = static_cast<int>(number(1));
        if (const auto content = get_tiaozhan_content(static_cast<int>(number(3))))
            textAt("center.des")->setString(content->str);
        showRewards();
        if (const auto target = getQiYuLevelTarget(botId)) {
            auto* figure = make<Figure>(target->picId);
            showFigure(at("center.figure"), figure);
        }
        if (const auto bot = getQiYuPVPBot(botId))
            textAt("center.tuijianPower")->setString(std::to_string(CovertBotConfigToData(*bot).fight));
    }

private:
    // Each text of the node names a reward group, of which only the first reward is shown.
    void showRewards() {
        Widget* area = at<Widget>("center.awardPanel");
        int shown = 0;
        const auto found = node();
        for (const std::string& group : found ? found->event.texts : std::vector<std::string>{}) {
            const auto rewards = get_baseaward(group);
            if (!rewards || rewards->rewards.empty()) continue;
            auto* spot = area->add<Widget>();
            spot->setContentSize(80, 80);
            // `shown` grows only for groups that are drawn, so a skipped one leaves no gap: spots
            // stand at 0, 90 and 180, each 80 wide.
            spot->setPosition(REWARD_STEP * shown++, 0);
            showItemIcon(spot, rewards->rewards.front());
        }
    }
};

class QiYu_BaoZangShouWei : public FightPanel {
public:
    explicit QiYu_BaoZangShouWei(const EventOpening& opening)
        : FightPanel(common::res::baozangshouwei_layer, "baozangshouwei_layer", opening) {
        onTap("center.startBtn", [this] { goToBattle(true); });
        onRule("center.ruleBtn", "qiyu_shouwei");
        // The event id held by the store comes first; the notice's id serves when the store has
        // none.
        const auto guard = get_baozangshouwei_info(qxdata::QiYu().getCurEventId().value_or(opening.notice.id));
        if (guard) {
            textAt("center.startBtn.cost")->setString(std::to_string(guard->consume_item_num_1));
            showRewards(guard->showBagFor(qxdata::Base().getLevel()));
        }
        if (const auto stage = get_guildboss_level_data(static_cast<int>(number(1)))) {
            showEnemy("center.boss", *stage, true);
            showHp(*stage);
        }
    }

private:
    // A level in no band has no bag to show, and says so.
    void showRewards(std::string_view bagName) {
        auto* list = at<ListView>("center.awardList");
        // An empty name is not looked up and counts as no bag, which brings up the `noAward`
        // widget instead of the list.
        const auto bag = bagName.empty() ? nullptr : tables::_cardbag(bagName);
        at("center.noAward")->setVisible(!bag);
        if (!bag) return;
        for (const BagRow& row : *bag) showItemIcon(list->addItem(), row.item());
    }

    // The node's third number is the damage already done, and the bar shows what is left: 1000
    // full with 250 lost gives 75.00%.
    void showHp(const StageRecord& stage) {
        const auto target = getQiYuLevelTarget(static_cast<int>(number(1)));
        const std::int64_t full = target ? calculateBossHp(target->picId, stage) : 0;
        std::int64_t lost = number(3);
        if (lost > full) {
            lost = full;
            // The capped loss is written back into the store's own row, so later readers of the
            // node see it too. Index 2 is position 3, hence the size check.
            if (const auto found = node(); found && std::ssize(found->event.numbers) >= 3)
                found->event.numbers[2] = full;
        }
        // A boss without hit points shows 0% instead of dividing by zero.
        const double percent = full > 0 ? static_cast<double>(full - lost) / static_cast<double>(full) * 100 : 0;
        textAt("center.progress")->setString(fmt::format("{:.2f}%", percent));
        at<LoadingBar>("center.bar")->setPercent(percent);
    }
};

class QiYu_LanLuMaoZei : public FightPanel {
public:
    explicit QiYu_LanLuMaoZei(const EventOpening& opening)
        : FightPanel(common::res::lanlumaozei_layer, "lanlumaozei_layer", opening) {
        onTap("center.optionABtn", [this] {
            // Type 1 stands for fighting and type 2 for paying. It is stored before the panel
            // closes or the request is sent.
            qxdata::QiYu().setMaoZeiType(1);
            goToBattle(true);
        });
        onTap("center.optionBBtn", [this] {
            qxdata::QiYu().setMaoZeiType(2);
            finish({2});
        });
        if (const auto content = get_maozei_content(static_cast<int>(number(4))))
            textAt("center.des")->setString(content->str);
        // The node's third number picks the price, its fourth the story text and its first the
        // stage; a row that is not found leaves that part of the layout untouched.
        if (const auto price = get_maozei_consume(static_cast<int>(number(3)))) {
            const ItemTriple& cost = price->cost;
            textAt("center.optionBBtn.cost")
                ->setString("(Tiêu" + std::to_string(cost.amount) + GameItem::getName(cost.type, cost.id) + ")");
        }
        if (const auto stage = get_guildboss_level_data(static_cast<int>(number(1)))) {
            textAt("center.tuijianPower")->setString(std::to_string(stage->zhandouli));
            showEnemy("center.enemy", *stage, false);
        }
    }
};

}  // namespace

// Entries are assigned by event type, so a family added later with the same type would replace the
// panel set here.
void addFightPanels(std::map<int, PanelOpener>& openers) {
    openers[static_cast<int>(StrongChallenge)] = openPanel<QiYu_QiangZheTiaoZhan>;
    openers[static_cast<int>(TreasureGuard)] = openPanel<QiYu_BaoZangShouWei>;
    openers[static_cast<int>(Bandit)] = openPanel<QiYu_LanLuMaoZei>;
}
