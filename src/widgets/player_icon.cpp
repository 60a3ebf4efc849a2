/*
 * Draws a player's avatar, frame and level, and opens the player's tip or details on a tap.
 * Pictures are set straight from ids, while the tap handlers read the model stored by setModel at
 * the time of the tap, so the model may be set or replaced after the handler.
 */
#include "widgets/player_icon.h"

#include "base/item_type.h"
#include "base/log.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "player/hero_looks.h"
#include "player/modes/opponent.h"
#include "routes/arena.h"
#include "routes/player_card.h"
#include "tables/avatars.h"

PlayerIcon::PlayerIcon()
    : head_(addImage("head", {}, 92)),
      frame_(addImage("kuang", "images/PlayerKuang/1001.png")),
      level_(addFigures("level_node", {0, 0}, {11, 6})) {}

void PlayerIcon::setPlayerData(const PlayerIconData& player) {
    // The hero's picture goes first as the fallback; an avatar id other than 0 then replaces it.
    setHead(GameItem::getIcon(ITEM_HERO, player.id));
    setLevel(player.level);
    if (player.avatar_icon_id != 0) update_icon(player.avatar_icon_id);
    if (player.avatar_border_id != 0) update_border(player.avatar_border_id);
}

void PlayerIcon::update_icon(int iconId) {
    const bool known = avatar_icon_data_all().contains(iconId);
    if (!known) format_log("warning: player icon error, player icon id is %d", iconId);
    // An unknown id is replaced by the default, and getAvatarIconId then reports the default, not
    // the id asked for.
    iconId_ = known ? iconId : DEFAULT_AVATAR_ICON;
    setHead(get_player_avatar_icon_res(iconId_));
}

void PlayerIcon::update_border(int borderId) {
    borderId_ = borderId;
    const auto border = lookup(avatar_border_data_all(), borderId);
    // An unknown border leaves the present frame picture in place, though its id is already
    // stored.
    if (!border) return format_log("warning: player border error, player border id is %d", borderId);
    frame_->setImage(border->border_img);
}

void PlayerIcon::setHead(std::string_view path) { head_->setImage(path); }
void PlayerIcon::setLevel(int level) { level_->setString(level); }
void PlayerIcon::showLevel(bool shown) { level_->setVisible(shown); }
void PlayerIcon::setModel(const OpponentRecord& model) { model_ = std::make_shared<OpponentRecord>(model); }

bool PlayerIcon::hasModel() const {
    if (!model_) debug_log("warning: player icon model is nil");
    return model_ != nullptr;
}

void PlayerIcon::showPlayerTip() {
    // The weak reference makes a callback that outlives the icon do nothing;
    // showPlayerTipWithWidget hands this same callback to another widget.
    setClickFunc([self = weak(this)] {
        if (self && self->hasModel()) routes::arena::showEnemyTip(*self->model_, self->worldBox().center());
    });
}

void PlayerIcon::showPlayerTipWithWidget(const Weak<Widget>& widget) {
    showPlayerTip();
    widget->setCallback(callback(), feedback::none);
}

void PlayerIcon::showPlayerinfo() {
    setClickFunc([this] {
        if (hasModel()) routes::player_card::show(model_->key(), "pvp_day");
    });
}
