/*
 * Runs three guild screens: donating gold or diamonds, the list of members' wishes for hero souls,
 * and the choice of a hero to wish for. Buttons send a message and leave the held data alone; the
 * update methods redraw from `qxdata` and the tables. Closing the donation screen or the wish list
 * goes back to the guild, while the hero choice goes back to a newly opened wish list. The wish
 * list remembers the row last given to, so that a redraw can scroll back near it.
 */
#include <algorithm>

#include "base/item_type.h"
#include "base/text.h"
#include "engine/widgets/bars.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/modes/mode_rules.h"
#include "player/social/guild.h"
#include "rules/schedules.h"
#include "rules/seen_marks.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int GIFTS_PER_DAY = 5;
constexpr double WISH_ROW_HEIGHT = 94;
constexpr double WISH_LIST_HEIGHT = 368;
constexpr const char* WISH_RULES_SEEN = "GuildWishLayer";

// User id and group id must both match; the same user id under another group is someone else's
// wish. `GiveWishItem` carries the same pair.
bool isOwnWish(const GuildWish& wish) {
    return wish.m_iUid == qxdata::Base().getUin() && wish.m_iGroupID == qxdata::Base().getGroupID();
}

// A hero the player doesn't have counts as 0 souls, which makes `drawGiftControl` show the gift as
// impossible.
std::int64_t ownSouls(int cardId) {
    const auto hero = qxdata::Heros().getHero(cardId);
    return hero ? hero->getSoul() : 0;
}

std::string heroName(int cardId) {
    const auto hero = qxdata::Heros().getHero(cardId);
    // Wishes may be for heroes this player lacks, so the name then comes from the soul item.
    return hero ? hero->getName() : GameItem::getName(ITEM_HERO_SOUL, cardId);
}

void drawGiftControl(Button& gift, const GuildWish& wish) {
    const int size = getOnceWishNum(wish.m_stWish.id);
    gift.setVisible(!isOwnWish(wish) && wish.m_iGiftCount < size);
    // The button starts disabled and each early return below leaves it so; just the last line
    // enables it. The order decides which picture wins: already given, then no souls, then the
    // daily limit.
    gift.setEnabled(false);
    gift.setBright(true);
    if (wish.m_bIsGifted) return gift.setImages("ui_main/common_btn/hasgift.png");
    if (ownSouls(wish.m_stWish.id) == 0) return gift.setImages("ui_main/common_btn/countfailed.png");
    gift.setImages("ui_main/common_btn/gift.png");
    // After 4 gifts the button still works; from the fifth on it keeps the gift picture but turns
    // gray.
    if (qxdata::Base().getGuildGiftCount() >= GIFTS_PER_DAY) return helper::GrayManager::setGray(&gift, true);
    gift.setEnabled(true);
}

}  // namespace

GuildDonateLayer::GuildDonateLayer() : Screen(common::res::guild_donate_layer, {.name = "guild_donate_layer"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("gold.btn_donate", [] { sendMessage(GuildDonate{DonationKind::Gold}); });
    onTap("diamonds.btn_donate", [] { sendMessage(GuildDonate{DonationKind::Diamonds}); });
    updateGuildDonateInfo();
}

void GuildDonateLayer::close() { helper::UIManager::cleanToGuild(); }

void GuildDonateLayer::updateGuildDonateInfo() {
    const int limit = getguilddata().info.daily_donate_count;
    const int left = limit - qxdata::Base().getGuildDonateCount();
    textAt("count")->setString(formatText("%d/%d lần", left, limit));
    // A result of 0 means no bonus is running, so it must not be used as a factor. Any other value
    // multiplies the price.
    const double buff = checkDailyBuff(daily_buff_guilddonate);
    const std::array<std::int64_t, 2> held{qxdata::Currency().getGold(), qxdata::Currency().getYuanBao()};
    for (int kind = 0; kind < 2; ++kind) {
        // Kind 0 is gold and kind 1 diamonds, in the same order as `held`. Table positions count
        // from 1, hence the added 1.
        const auto row = atPosition(getguilddata().donate, kind + 1);
        Widget* panel = at<Widget>(kind == 0 ? "gold" : "diamonds");
        Button* button = panel->buttonAt("btn_donate");
        // Set before the row is tested, so the daily limit still governs the button when the table
        // has no row for this kind.
        button->setBright(left > 0);
        button->setEnabled(left > 0);
        panel->at("bonus_mark")->setVisible(buff != 0);
        if (!row) continue;
        panel->textAt("exp")->setString(row->guild_exp);
        panel->textAt("coin")->setString(row->guild_coin);
        Text* price = panel->textAt("price");
        // The cast drops the fraction: an amount of 25 at a factor of 0.5 shows 12.
        price->setString(buff != 0 ? static_cast<std::int64_t>(row->consume_item_amount * buff)
                                   : row->consume_item_amount);
        held[kind] < row->consume_item_amount ? GameColor::FormatWarn(price) : GameColor::FormatDefault(price);
    }
}

GuildWishLayer::GuildWishLayer() : Screen(common::res::guild_wish_layer, {.name = "guild_wish_layer"}) {
    sendMessage(GetGuildWishList{});
    at("bonus_mark")->setVisible(checkDailyBuff(daily_buff_guildwish) != 0);
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("btn_send", [this] {
        // `close()` is overridden to return to the guild, so the screen takes itself out directly
        // instead. Nothing after the removal uses `this`.
        removeFromParent();
        openScreen<GuildSendWishLayer>();
    });
    onTap("btn_rule", [this] {
        CardInfoTip::showText(textByKey("rule_text2"), *at("btn_rule"));
        GameEffect::MarkHelpSeen(at("btn_rule"), WISH_RULES_SEEN);
    });
    GameEffect::ShowUnseenHelp(at("btn_rule"), WISH_RULES_SEEN);
    // Draws the list already held, without waiting for the answer to the request above.
    updateWishList();
}

void GuildWishLayer::close() { helper::UIManager::cleanToGuild(); }

void GuildWishLayer::updateWishList() {
    // A count of 1 means the wish has been used, which disables the button and takes away its
    // circle.
    const bool wished = qxdata::Base().getGuildWishCount() == 1;
    Button* send = buttonAt("btn_send");
    send->setBright(!wished);
    send->setEnabled(!wished);
    GameEffect::ShowCircle(send, !wished, {}, 0.9);
    const auto& wishes = qxdata::Guild().getGuildWishList();
    list_->setItems(wishes, [this](Widget& row, const GuildWish& wish, int index) {
        const int cardId = wish.m_stWish.id;
        const int size = getOnceWishNum(cardId);
        row.setName("wish_" + std::to_string(wish.m_iUid));
        showPlayerIcon(row.at("icon"), wish.m_iAvatarID, wish.m_iAvatarBorder);
        row.textAt("nick")->setString(wish.m_strNick);
        row.textAt("post")->setString(guildPostName(wish.m_iPost));
        showItemIcon(row.at("soul"), {ITEM_HERO_SOUL, cardId, 0});
        row.textAt("hero")->setString(heroName(cardId));
        // A wish size of 0 would divide by zero, so the bar is left empty; 3 of 5 gives 60.
        row.at<LoadingBar>("bar")->setPercent(size == 0 ? 0 : 100.0 * wish.m_iGiftCount / size);
        row.textAt("progress")->setString(formatText("%d/%d", wish.m_iGiftCount, size));
        row.textAt("owned")->setString(ownSouls(cardId));
        Button* gift = row.buttonAt("btn_gift");
        drawGiftControl(*gift, wish);
        // The ids are copied, since the tap comes after this function has returned and `wish` is
        // just a reference. The index is kept for the scroll on the next redraw.
        gift->setCallback(
            [this, index, uid = wish.m_iUid, group = wish.m_iGroupID] {
                lastGiven_ = index;
                sendMessage(GiveWishItem{uid, group});
            },
            feedback::effectOnly);
    });
    if (!lastGiven_) return;
    const double rows = static_cast<double>(wishes.size());
    // Puts the row above the last one given to at the top, as a share of the scrollable length.
    // With 10 rows and index 5: 94 * 4 / (940 - 368) is about 65.7%. Three rows or fewer make the
    // divisor negative, and the clamp then gives 0; no whole number of rows makes it exactly zero.
    const double percent =
        WISH_ROW_HEIGHT * std::max(*lastGiven_ - 1, 0) / (WISH_ROW_HEIGHT * rows - WISH_LIST_HEIGHT) * 100;
    list_->jumpToPercentVertical(std::clamp(percent, 0.0, 100.0));
}

GuildSendWishLayer::GuildSendWishLayer()
    : Screen(common::res::guild_send_wish_layer, {.name = "guild_send_wish_layer"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    HeroList heroes = qxdata::Heros().getGetHeroListWithoutLeader();
    // Highest `getFight(true)` first; heroes with equal values keep the order they came in.
    std::ranges::stable_sort(heroes, std::greater(), [](HeroInfo* hero) { return hero->getFight(true); });
    at<ListView>("grid")->setItems(heroes, [](Widget& cell, HeroInfo* hero) {
        const int cardId = hero->getID();
        cell.setName("hero_" + std::to_string(cardId));
        showHeroIcon(cell.at("icon"), cardId);
        cell.textAt("quality")->setString(textByKey("card_info_tips3", hero->getQuality()));
        cell.textAt("name")->setString(hero->getName());
        cell.textAt("souls")->setString(textByKey("guild_text8", hero->getSoul()));
        // Keeps the id and name by value rather than the hero pointer, because the tap and the
        // confirmation come later. The wish is sent only from the dialog's confirm action.
        cell.setCallback(
            [cardId, name = hero->getName()] {
                helper::Dialog::ShowDouble(textByKey("guild_text9", name, getOnceWishNum(cardId)),
                                           [cardId] { sendMessage(SendGuildWish{cardId}); });
            },
            feedback::soundOnly);
    });
}

void GuildSendWishLayer::close() {
    Screen::close();
    // The new wish list asks for the wishes again in its constructor, so it can pick up one just
    // sent.
    openScreen<GuildWishLayer>();
}
