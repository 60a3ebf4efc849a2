/*
 * Draws the map of a run: the cities in order, a chest for each stage and the texts that depend on
 * the kind of fight. Progress comes from the stored record behind run(), where m_iCurrentMapIndex
 * is the number of stages passed; the next city and the chests that may be opened both follow from
 * it. Tapping the next city opens TeamWarAdjustLayer, and tapping a chest goes through openChest
 * to the card screen. UpdataBoxRed takes old badges off before it sets new ones, so it can be run
 * again.
 */
#include "features/team_war/stage_map.h"

#include "base/game_constants.h"
#include "features/team_war/fight_order.h"
#include "features/team_war/rewards.h"
#include "features/team_war/screens.h"
#include "features/team_war/team_chat.h"
#include "player/modes/team_war.h"
#include "player/stage_context.h"
#include "routes/city.h"
#include "routes/team_war.h"
#include "rules/team_war.h"
#include "tables/items.h"
#include "tables/team_war.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/treasure_preview.h"

namespace {

enum FightType { NO_REWARD = 0, MAIN_FIGHT = 1, HELP_FIGHT = 2 };

const TeamWarOwnRecord& run() { return qxdata::TeamWar().getTeamData(); }

// The last stage's chest is the big one.
const char* chestPicture(int chest, bool opened) {
    if (chest == TEAM_WAR_LEVELS)
        return opened ? "ui_main/common_item/box_open_max.png" : "ui_main/common_item/box_closed_max.png";
    return opened ? "ui_main/common_item/box_opened.png" : "ui_main/common_item/box_closed.png";
}

}  // namespace

TeamWarSelectLevelLayer::TeamWarSelectLevelLayer()
    : Screen(common::res::team_war_select_level_layer,
             {.name = "team_war_select_level_layer", .order = COMMON_LAYER_ORDER}) {
    fillWindow(*at("bg"));
    onTap("btn_quitTeam", [] { routes::team_war::quitTeamWarWithoutBackStep(); });
    // Opens the preview only if both the chapter and its bag are in the tables.
    onTap("fangdajing", [] {
        const auto chapter = getTeamWarLevelInfo(run().m_iCurrentChapter);
        const auto bag = chapter ? tables::_cardbag(chapter->chapter_info.show_bag_major) : Record<BagRows>{};
        if (bag) openScreen<TreasurePreview>(*bag);
    });
    onTap("chatBtn", [this] { openTeamChat(*chatButton()); });
    onTap("startfight", [] { openScreen<TeamWarAdjustLayer>(); });
}

TeamWarSelectLevelLayer* TeamWarSelectLevelLayer::find() { return getDialog<TeamWarSelectLevelLayer>(); }

void TeamWarSelectLevelLayer::show() {
    // In the game's scene, which waits behind a battle when a late answer opens it.
    Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu(TEAM_WAR_TITLE);
    showCities();
    placeChests();
    UpdataBoxRed();
    // Both are hidden before showTexts, which brings the tip back for a completed run.
    at("startfight")->setVisible(false);
    at("tip")->setVisible(false);
    showTexts();
    badgeWhenUnread(*chatButton());
    routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_CHALLENGE, {.number = 2}); });
    // Overwrites the shared stage data, so the values of an earlier stage do not stay behind.
    g_stageData().chapter = chapter_guild_boss_id;
    g_stageData().mode = chapter_guild_boss_type;
}

void TeamWarSelectLevelLayer::showCities() {
    const auto chapter = getTeamWarLevelInfo(run().m_iCurrentChapter);
    if (!chapter) return;
    // With 2 passed, cities 1 and 2 are stamped, city 3 has the effect and can be tapped, and
    // later ones have neither. With all passed there is no next city.
    const int passed = run().m_iCurrentMapIndex;
    for (int i = 1; i <= TEAM_WAR_LEVELS; ++i) {
        const auto city = atPosition(chapter->cities, i);
        Widget* node = at("city_" + std::to_string(i));
        if (!city) continue;
        node->imageAt("picture")->setImage("images/TeamWar/" + city->city_img + ".png");
        node->textAt("city_name")->setString(city->city_name);
        node->setPosition(city->city_pos_x, city->city_pos_y);
        // Taken off before the next city is picked out, or a redraw would leave the effect on the
        // one just passed.
        node->removeChildByName("effect_baoji");
        node->at("stamp")->setVisible(i <= passed);
        node->setTouchEnabled(i == passed + 1);
        if (i != passed + 1) continue;
        node->setCallback([] { openScreen<TeamWarAdjustLayer>(); }, feedback::click);
        GameEffect::SetEffect("effect_baoji", node, 0.3);
    }
}

void TeamWarSelectLevelLayer::placeChests() {
    const auto chapter = getTeamWarLevelInfo(run().m_iCurrentChapter);
    for (int i = 1; i <= TEAM_WAR_LEVELS; ++i) {
        Widget* chest = at("boxpanel.reward_" + std::to_string(i));
        chest->setTag(i);
        chest->setCallback([this, i] { openChest(i); }, feedback::click);
        // A missing chapter or city only leaves the chest where the layout put it; its tap is set
        // already.
        const auto city = chapter ? atPosition(chapter->cities, i) : Record<TeamWarCity>{};
        if (city) chest->setPosition(city->reward_pos_x, city->reward_pos_y);
    }
}

// Chest numbers match stage numbers, so with 2 passed, chests 1 and 2 open and chest 3 gives the
// notice.
void TeamWarSelectLevelLayer::openChest(int chest) {
    if (chest > run().m_iCurrentMapIndex) return GameNotice::ShowTextNotice("Ải tương ứng chưa vượt qua để mở rương");
    openScreen<OpenRewardCardLayer>(chest);
}

void TeamWarSelectLevelLayer::UpdataBoxRed() {
    // Until some chest contents are stored, only the old badges are removed and the pictures stay
    // as they are.
    const bool known = !run().m_stBoxItem.empty();
    for (int i = 1; i <= TEAM_WAR_LEVELS; ++i) {
        Widget* chest = at("boxpanel.reward_" + std::to_string(i));
        safeRemoveRedPoint(chest);
        if (!known) continue;
        const ItemTriples cards = qxdata::TeamWar().chestCards(i);
        // True for an empty list as well, hence the separate check for empty below. On a passed
        // stage, types 0, 0, 0 give the badge, 7, 0, 0 give neither the badge nor the opened
        // picture, and 7, 3, 5 give the opened picture.
        const bool untouched = std::ranges::all_of(cards, [](const ItemTriple& card) { return card.type == 0; });
        const bool opened =
            !cards.empty() && std::ranges::none_of(cards, [](const ItemTriple& c) { return c.type == 0; });
        if (i <= run().m_iCurrentMapIndex && !cards.empty() && untouched) {
            Node* badge = createRedPoint(0.8);
            badge->setPosition(63, 53);
            chest->addChild(badge, 1, RED_POINT_NAME);
        }
        chest->imageAt("picture")->setImage(chestPicture(i, opened));
    }
}

void TeamWarSelectLevelLayer::showTexts() {
    const int type = run().m_iTeamFightType;
    const bool complete = run().m_iCurrentMapIndex == TEAM_WAR_LEVELS;
    const bool main = type != NO_REWARD && type != HELP_FIGHT;
    at("boxpanel")->setVisible(type == MAIN_FIGHT);
    at("title")->setVisible(!main);
    at("Image_2")->setVisible(!main);
    if (type == HELP_FIGHT) textAt("title")->setString("Trợ chiến chỉ được nhận thưởng điểm tình bạn");
    if (type == NO_REWARD) textAt("title")->setString("Hiện không thể nhận thưởng nào");
    if (complete && type != NO_REWARD) {
        at("tip")->setVisible(true);
        textAt("tip")->setString(main ? "Hoàn thành khiêu chiến, nhận hết thưởng về sảnh mới được khiêu chiến lại"
                                      : "Hoàn thành khiêu chiến, về sảnh khiêu chiến lại");
    }
    if (complete) buttonAt("btn_quitTeam")->setString("Trở vềSảnh");
    // With a fight_count of 3, a count of 3 still shows the button and 4 hides it.
    at("fangdajing")->setVisible(run().m_iHadFightCount <= getTeamWarBaseInfo().fight_count);
    const auto chapter = getTeamWarLevelInfo(run().m_iCurrentChapter);
    // The texts above do not need the chapter and so are set before this return.
    if (!chapter) return;
    textAt("tuijianfight")->setString(std::to_string(chapter->chapter_info.recommend_power));
    textAt("myfight")->setString(std::to_string(qxdata::TeamWar().getMyTeamTotalPower()));
    textAt("level_name")->setString(chapter->chapter_info.name);
    imageAt("bg")->setImage("ui_main/TeamWar/" + chapter->chapter_info.chapter_img + ".png");
}
