/*
 * Builds the guild hub, a wide panorama whose buildings open the guild's other screens. The
 * constructor asks the server for guild data, binds the taps, chooses the opening scroll offset
 * and paints what the player's base data already tells; the notice bubble stays hidden until
 * updateNotice runs. Three buildings are gated by guild level, and the same level constants decide
 * their tap, their gray look and their effects. updateMainInfo is the general refresh and ends in
 * showAnimation, so the looping actions are stopped and started afresh each time.
 */
#include <algorithm>
#include <array>

#include "base/text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/social/chat.h"
#include "player/social/guild.h"
#include "protocol/guild.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "routes/guild_war.h"
#include "routes/market.h"
#include "routes/ranking.h"
#include "rules/badges/guild.h"
#include "tables/guild.h"
#include "ui/bubble_style.h"
#include "ui/bubble_words.h"
#include "ui/dialog.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/markers.h"
#include "ui/ui_manager.h"

namespace {

// cloudMove puts the cloud at CLOUD_START at the beginning of each pass and moves it to CLOUD_END,
// 2199 units to the left at the same height.
constexpr Vec2 CLOUD_START{364, 610};
constexpr Vec2 CLOUD_END{-1835, 610};
// Child name of the red point on a plate; setBuildingBadge finds the old one by it.
constexpr const char* BADGE = "guild_badge";

struct Turn {
    // degrees is the absolute angle to reach, not an amount to add, because swing passes it to
    // rotateTo.
    double degrees, seconds;
};

// Turns away from 0 ease out, turns back to it ease in.
Action swing(const std::vector<Turn>& turns, double pause) {
    // The pause is the first step, so each round begins at rest. A list should end on 0 degrees,
    // or the node would wait out the next pause tilted.
    std::vector<Action> steps{act::delay(pause)};
    for (const Turn& turn : turns) {
        Action step = act::rotateTo(turn.seconds, turn.degrees);
        steps.push_back(turn.degrees == 0 ? act::easeSineIn(step) : act::easeSineOut(step));
    }
    return act::repeatForever(act::sequence(steps));
}

Action boardSwing() {
    // The swings shrink from 10 degrees to 0.2 and take 6.15 seconds together; with the pause of
    // 8, one round lasts 14.15.
    return swing({{10, 0.8},
                  {0, 0.75},
                  {-7, 0.7},
                  {0, 0.65},
                  {4, 0.6},
                  {0, 0.5},
                  {-1, 0.4},
                  {0, 0.35},
                  {0.5, 0.35},
                  {0, 0.35},
                  {-0.2, 0.35},
                  {0, 0.35}},
                 8);
}

Action ornamentTurn() {
    // One round takes four seconds through 20, 10, 0 and 10 degrees, so the ornament leans to one
    // side only and slows down at both ends.
    return act::repeatForever(
        act::sequence({act::easeSineOut(act::rotateTo(1, 20)), act::easeSineIn(act::rotateTo(1, 10)),
                       act::easeSineOut(act::rotateTo(1, 0)), act::easeSineIn(act::rotateTo(1, 10))}));
}

Action floatForever() {
    // The two moves cancel out only when both finish. An action stopped halfway leaves the node
    // displaced, so the caller must put it back before starting again.
    return act::repeatForever(act::sequence({act::moveBy(g_stage_float_time, {0, g_stage_float_gap}),
                                             act::moveBy(g_stage_float_time, {0, -g_stage_float_gap})}));
}

Action bubbleRhythm() {
    // A round lasts 15 seconds: 1 waiting, 0.7 growing (the shorter fade runs inside it), 11
    // readable, 0.3 shrinking, 2 hidden. It expects to start from scale 0.01 and opacity 0, the
    // state in which it also ends.
    return act::repeatForever(act::sequence({
        act::delay(1.0),
        act::spawn({act::easeElasticOut(act::scaleTo(0.7, 1)), act::fadeIn(0.3)}),
        act::delay(11.0),
        act::spawn({act::easeBackIn(act::scaleTo(0.3, 0.01)), act::fadeOut(0.3)}),
        act::delay(2.0),
    }));
}

void setBuildingBadge(Node* building, bool on) {
    Node* plate = building->getChildByName("plate");
    // The old badge goes first in either case, so repeated refreshes never stack badges and a
    // false condition clears the one shown. The building must have a child named "plate".
    plate->removeChildByName(BADGE);
    if (!on) return;
    Node* badge = createRedPoint();
    // At the plate's corner, out past the end of its name.
    badge->setPosition(plate->getContentSize().width + 6, plate->getContentSize().height - 2);
    plate->addChild(badge, 1, BADGE);
}

// What stands on the grounds and must not stand across an edge of the window.
constexpr std::array SIGHTS{"hall", "donate_spot", "wish",  "skill", "task",  "boss",
                            "rank", "shop",        "fight", "board", "bubble"};

// The offset nearest the middle of the grounds at which no sight stands across either edge of the window.
double openingOffset(ScrollView& panorama) {
    const double view = panorama.getContentSize().width;
    // How far the panorama can scroll; 0 when the grounds are no wider than the window, and then
    // the only offset tried is 0.
    const double room = std::max(0.0, panorama.getInnerContainerSize().width - view);
    std::vector<Rect> boxes;
    for (const char* sight : SIGHTS) boxes.push_back(panorama.getChildByName(sight)->getBoundingBox());
    const auto cuts = [&](double edge) {
        // Strict comparisons: a sight that merely touches the edge does not count as cut.
        return std::ranges::any_of(boxes, [edge](const Rect& box) { return box.x < edge && edge < box.right(); });
    };
    // Searches outward from the middle one unit at a time, left before right. With a view of 1000
    // and grounds of 1600 the middle is 300; a sight from 280 to 330 rules out 281 to 329, so 280
    // wins at step 20, provided nothing crosses 1280.
    for (double step = 0; step <= room / 2; ++step) {
        for (const double offset : {room / 2 - step, room / 2 + step})
            if (!cuts(offset) && !cuts(offset + view)) return offset;
    }
    // No offset leaves every sight whole, so the middle is taken.
    return room / 2;
}

bool isOfficer() {
    const int post = qxdata::Base().getGuildPost();
    return post == post_chief || post == post_admin;
}

}  // namespace

GuildMainLayer::GuildMainLayer()
    : GuildFullScreen(common::res::guild_main_layer, {.name = screen_names::guildHub, .order = COMMON_LAYER_ORDER}) {
    // The reply reaches updateNotice through onGuildInfo, which is what first shows the bubble
    // hidden below.
    sendMessage(GetGuildInfo{});
    routes::city::showBackOnlyTopMenu();
    bindBuildings();
    fillWindow(*panorama_.lock());
    // Reads the panorama's width, so it follows fillWindow; it runs again on each change of the
    // visible size because the right edge then falls elsewhere.
    openAtWholeSights();
    director::onVisibleSizeChanged(this, [this] { openAtWholeSights(); });
    bubble_->setVisible(false);
    updateMainInfo();
    routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
    checkChatRedPoint();
}

void GuildMainLayer::openAtWholeSights() {
    // The container moves left to show what lies further right, hence the minus sign. The vertical
    // position is kept.
    panorama_->setInnerContainerPosition({-openingOffset(*panorama_.lock()), panorama_->getInnerContainerPosition().y});
}

void GuildMainLayer::bindBuildings() {
    onTap("panorama.hall", [] { showMember(); });
    onTap("panorama.donate_spot.donate", [] { showDonate(); });
    onTap("panorama.wish", [] { showWish(); });
    onTap("panorama.skill", [] { showSkill(); });
    onTap("panorama.task", [this] { showTask(); });
    onTap("panorama.boss", [this] { showBoss(); });
    onTap("panorama.rank", [] { showRank(); });
    onTap("panorama.shop", [] { showShop(); });
    onTap("panorama.fight", [] { showFight(); });
    onTap("panorama.board", [] { editNotice(); });
    // The bubble leads to the same editor as the board, with sound as its only tap feedback.
    onTap(
        "panorama.bubble", [] { editNotice(); }, feedback::soundOnly);
    onTap("btn_chat", [] { clickChat(); });
}

void GuildMainLayer::showMember() { openGuildScreen<GuildMemberLayer>(); }
void GuildMainLayer::showDonate() { openScreen<GuildDonateLayer>(); }
void GuildMainLayer::showWish() {
    openGated(WISH_GUILD_LEVEL, "guild_text17", [] { openScreen<GuildWishLayer>(); });
}
void GuildMainLayer::showSkill() { openGuildScreen<GuildSkillLayer>(); }

void GuildMainLayer::showRank() {
    // The back step is pushed only when the ranking did open; otherwise the next press of back
    // would go to closing something that is not there.
    if (routes::ranking::openRanks("guild_now")) routes::city::pushBackStep(routes::ranking::closeRanks);
}

void GuildMainLayer::showFight() {
    openGated(WAR_GUILD_LEVEL, "guild_text24", [] { routes::guild_war::openSelect(); });
}

void GuildMainLayer::clickChat() { routes::chat::gotoChannel(ChatChannel::World); }

// A guild at exactly the required level gets in; below it the player sees the text of lockedKey.
// open is a plain function pointer, so the lambdas passed here cannot capture anything.
void GuildMainLayer::openGated(int level, const char* lockedKey, void (*open)()) {
    if (qxdata::Base().getGuildLevel() < level) return helper::Dialog::ShowQuick(textByKey(lockedKey));
    open();
}

void GuildMainLayer::showTask() { openGuildScreen<GuildTaskLayer>(); }

void GuildMainLayer::showBoss() {
    openGated(BOSS_GUILD_LEVEL, "guild_text18", [] { openGuildScreen<GuildBossLayer>(); });
}

void GuildMainLayer::showShop() {
    if (!routes::market::openMarket(MarketStore::Guild)) return;
    // Going back from the shop returns to the hub, so the step also restores the hub's top menu
    // after closing the shop.
    routes::city::pushBackStep([] {
        helper::UIManager::closeLayer("Shop_Layer");
        routes::city::showBackOnlyTopMenu();
    });
}

void GuildMainLayer::editNotice() {
    // Post is checked before level, so an ordinary member reads about the missing right and not
    // about a level that would not help.
    if (!isOfficer()) return GameNotice::ShowTextNotice("Bạn không có quyền sửa thông báo");
    const int needed = getguilddata().info.update_bulletin_level;
    if (qxdata::Base().getLevel() < needed)
        return GameNotice::ShowTextNotice(formatText("Đội đạt cấp %d được sửa thông báo", needed));
    openScreen<GuildNoticeLayer>();
}

// Works from the locally stored base data and needs no reply. It can be called again at any time,
// since grays, badges and actions are all set anew.
void GuildMainLayer::updateMainInfo() {
    textAt("panorama.hall.plate.guild_name")->setString(qxdata::Base().getGuildName());
    const int level = qxdata::Base().getGuildLevel();
    helper::GrayManager::setGray(at("panorama.wish"), level < WISH_GUILD_LEVEL);
    helper::GrayManager::setGray(at("panorama.boss"), level < BOSS_GUILD_LEVEL);
    helper::GrayManager::setGray(at("panorama.fight"), level < WAR_GUILD_LEVEL);
    setBuildingBadge(at("panorama.donate_spot.donate"), checkGuildDonate());
    setBuildingBadge(at("panorama.wish"), checkGuildWish());
    setBuildingBadge(at("panorama.task"), checkGuildTaskReward() || checkGuildTaskCanAccept());
    setBuildingBadge(at("panorama.boss"), checkGuildBossReward() || checkGuildBossCount());
    setBuildingBadge(at("panorama.skill"), checkGuildSkillCanUpgrade());
    setBuildingBadge(at("panorama.fight"), checkGuildWar());
    showAnimation();
}

void GuildMainLayer::showAnimation() {
    const int level = qxdata::Base().getGuildLevel();
    Node* boss = at("panorama.boss");
    // floatForever moves relative to the current place, so without the stop and the return to
    // bossHome_ the boss would drift with every refresh.
    boss->stopAllActions();
    boss->setPosition(bossHome_);
    if (level >= BOSS_GUILD_LEVEL) {
        boss->runAction(floatForever());
        GameEffect::SetEffect("guildbosspao", boss, 0.5);
        GameEffect::SetEffect("guildbossye", boss);
    }
    // The still picture stands in for the fight effect while the guild war is locked.
    at("panorama.fight.still")->setVisible(level < WAR_GUILD_LEVEL);
    if (level >= WAR_GUILD_LEVEL) GameEffect::SetEffect("guildfight", at("panorama.fight"));
    if (level >= WISH_GUILD_LEVEL) GameEffect::SetEffect("guildwish", at("panorama.wish"), 0.76);
    GameEffect::SetEffect("maotouying", at("panorama.board"));
    GameEffect::SetEffect("guildskill", at("panorama.skill"));
    GameEffect::SetEffect("guilddonatemao", at("panorama.donate_spot.donate"));
    GameEffect::SetEffect("guild_yinghua", at("panorama.foreground"), 1.5);
    for (int i = 1; i <= 7; ++i) GameEffect::SetEffect("guildtask_denglong" + std::to_string(i), at("panorama.task"));
    for (int i = 1; i <= 3; ++i) GameEffect::SetEffect("guildshopdenglong" + std::to_string(i), at("panorama.shop"));
    for (int i = 1; i <= 4; ++i) GameEffect::SetEffect("guildshopxiao" + std::to_string(i), at("panorama.shop"));
    // These nodes get endless actions below. Without the stop, each refresh would add another loop
    // turning or moving the same node.
    for (Node* moving :
         {at("panorama.board"), at("panorama.rank"), at("panorama.donate_spot.ornament"), at("panorama.cloud")})
        moving->stopAllActions();
    at("panorama.board")->runAction(boardSwing());
    at("panorama.rank")->runAction(boardSwing());
    at("panorama.donate_spot.ornament")->runAction(ornamentTurn());
    cloudMove();
}

void GuildMainLayer::cloudMove() {
    Node* cloud = at("panorama.cloud");
    // Two loops run side by side and both last 100 seconds: this one resets and moves the cloud,
    // the other fades it in over 10 and waits 90. If one length changes, the other must follow, or
    // the reset to opacity 0 would fall in the middle of a pass.
    cloud->runAction(act::repeatForever(act::sequence({act::call([cloud] {
                                                           cloud->setPosition(CLOUD_START);
                                                           cloud->setOpacity(0);
                                                       }),
                                                       act::moveTo(100, CLOUD_END)})));
    cloud->runAction(act::repeatForever(act::sequence({act::fadeIn(10), act::delay(90)})));
}

void GuildMainLayer::updateNotice() {
    bubble_->setVisible(true);
    const std::string& notice = qxdata::Guild().getGuildNotice();
    Text* words = textAt("panorama.bubble.notice");
    // An empty notice shows a placeholder. The words are set before balanceBubbleWords, which
    // works on the text in place.
    words->setString(notice.empty() ? "Hiện không có thông báo Bang..." : notice);
    balanceBubbleWords(*words, noticeRoom_, true);
    // Back to the hidden start state that bubbleRhythm expects; a rhythm left running would fight
    // with the new one over scale and opacity.
    bubble_->stopAllActions();
    bubble_->setScale(0.01);
    bubble_->setOpacity(0);
    bubble_->runAction(bubbleRhythm());
}

void GuildMainLayer::checkChatRedPoint() {
    // Both branches act, so a later call also takes the mark away once the chat has been read.
    if (qxdata::Chat().getBoolUnReadPoint()) {
        GameEffect::SetCircle(at("btn_chat"), 76, 80, 1.2);
    } else {
        GameEffect::RemoveCircle(at("btn_chat"));
    }
}
