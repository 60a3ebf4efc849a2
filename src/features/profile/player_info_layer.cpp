/*
 * Runs the player's profile, its rename dialog and the service notice. The profile writes its text
 * fields once, from the player's record, when it is constructed; update_ui redraws just the
 * portrait and may be called again, as the avatar pickers do after a change. A rename goes out as
 * a request, and its answer updates the record, closes the dialog and the profile, and announces
 * the new nick. The mute setting lives in AudioMgr, with muted_ as the profile's copy of it.
 */
#include "features/profile/player_info_layer.h"

#include "base/item_type.h"
#include "base/text.h"
#include "features/profile/avatar_pickers.h"
#include "host/audio_mgr.h"
#include "host/game_procedure.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/profile.h"
#include "routes/login.h"
#include "routes/profile.h"
#include "rules/entire_war.h"
#include "tables/heroes.h"
#include "tables/settings.h"
#include "ui/app_type.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/player_icon.h"

namespace {

constexpr const char* NONE = "Không";
// The upper end of the length range that the name box's placeholder states.
constexpr std::size_t LONGEST_TYPED_NICK = 13;

// Shows experience against the level's table value, as in 350/1000. A level without a row shows 0
// after the slash.
std::string expLine() {
    const auto row = tables::_userExp(qxdata::Base().getLevel());
    return std::to_string(qxdata::Base().getExp()) + "/" + std::to_string(row ? row->exp_value : 0);
}

// A guild id of 0 means no guild; the name is not read then.
std::string guildLine() { return qxdata::Base().getGuildID() != 0 ? qxdata::Base().getGuildName() : NONE; }

std::string rankLine() {
    const int rank = qxdata::Currency().getMilitaryRank();
    return rank != 0 ? getMilkLevelName(rank, MilitaryNameStyle::WithStep) : NONE;
}

int leadCardId() {
    auto lead = qxdata::Heros().getLeadHero();
    return lead ? lead->getID() : LEAD_MALE_CARD;
}

}  // namespace

// The name given here is the one find looks up, so the two must stay the same.
PlayerInfoLayer::PlayerInfoLayer()
    : Screen(common::res::playerinfo_layer_csb,
             {.name = "player_info_layer", .order = TIP_MSG_LAYER_ORDER, .tag = PLAYER_INFO_LAYER_TAG}) {
    init();
    init_audio_btn();
}

PlayerInfoLayer* PlayerInfoLayer::find() { return getDialog<PlayerInfoLayer>("player_info_layer"); }

void PlayerInfoLayer::init() {
    buttonAt("btn_kuang")->setKey("activity_text_31");
    applyServiceRules();
    bindControls();
    fillFields();
}

void PlayerInfoLayer::applyServiceRules() {
    Button* service = buttonAt("btn_service");
    if (sdk::GetIOSDebug() || sdk::GetAndroidDebug()) service->setVisible(false);
    // This check comes last and settles the button's visibility on TV-type apps, replacing what
    // the debug check above set.
    if (isTVTypeApp()) {
        service->setString("Quà");
        service->setVisible(qxdata::Base().getH5Bussiness() == 1);
    }
}

void PlayerInfoLayer::bindControls() {
    onTap("btn_icon", ifOpen([this] { openScreen<PlayerInfoIconChangeLayer>()->init_parent_layer(this); }));
    onTap("btn_kuang", ifOpen([this] { openScreen<PlayerInfoKuangChangeLayer>()->init_parent_layer(this); }));
    audio_->setCallback([this] { switchAudio(); }, feedback::effectOnly);
    onTap("btn_change_account", routes::login::gameLogout);
    onTap("btn_change_server", routes::login::gameChangeServer);
    onTap("btn_bulletin", [this] { showBulletin(); });
    onTap("btn_service", [this] { openService(); });
    onTap("btn_rename", [] { openScreen<PlayerInfoRenameLayer>(); });
    closeOnTap("btn_close");
}

// Each value's text sits in a row named after it: "level" becomes the path "row_level.level".
// Renaming a widget in the layout means changing the name passed here.
Text* PlayerInfoLayer::field(std::string_view name) const {
    return textAt("row_" + std::string(name) + "." + std::string(name));
}

void PlayerInfoLayer::fillFields() {
    BaseData& base = qxdata::Base();
    textAt("nick")->setString(base.getNick());
    field("level")->setString(base.getLevel());
    field("exp")->setString(expLine());
    field("level_max")->setString(base.getLevelMax());
    field("guild")->setString(guildLine());
    field("rank")->setString(rankLine());
    field("charm")->setString(base.getCharm());
    field("uin")->setString(std::to_string(base.getUin()));
    portrait_ = showPlayerIcon(at("avatar"), 0, 0, base.getLevel());
    // The lead hero's picture goes in first as the default. update_ui then replaces it if an
    // avatar icon has been chosen, and it needs portrait_ to be set already.
    portrait_->setHead(GameItem::getIcon(ITEM_HERO, leadCardId()));
    update_ui();
}

void PlayerInfoLayer::update_ui() {
    portrait_->update_border(qxdata::Base().getAvatarBorder());
    // An icon id of 0 means none was chosen, so the portrait keeps the picture it has.
    if (const int icon = qxdata::Base().getAvatarIcon(); icon != 0) portrait_->update_icon(icon);
    // Also sent while the profile opens, because fillFields ends with this method.
    helper::EventDispatcher().dispatchEvent<TopMenuIconChanged>();
}

void PlayerInfoLayer::init_audio_btn() {
    muted_ = AudioMgr::getMuteFlag();
    update_audio_btn();
}

// The box is ticked when sound is on, the opposite of muted_.
void PlayerInfoLayer::update_audio_btn() { audio_->setSelected(!muted_); }

void PlayerInfoLayer::switchAudio() {
    // Reads the box back with the same inversion: ticked gives muted_ false. The flag is passed on
    // before the button sound plays, so the sound falls under the new setting.
    muted_ = !audio_->isSelected();
    AudioMgr::setMuteFlag(muted_);
    GameSound::PlaySound("sound_ui_button01");
}

void PlayerInfoLayer::showBulletin() {
    // showBulletin reports whether there was something to show; if not, the player gets a notice.
    if (!GameProcedure().showBulletin()) GameNotice::ShowTextNotice("Hiện không có thông báo");
}

void PlayerInfoLayer::openService() {
    if (!isTVTypeApp()) openScreen<ServiceLayer>();
}

PlayerInfoRenameLayer::PlayerInfoRenameLayer()
    : Screen(common::res::playerinfo_rename_csb, {.order = TIP_MSG_LAYER_ORDER}) {
    init();
}

void PlayerInfoRenameLayer::init() {
    onTap(
        "btn_cancel", [this] { close(); }, feedback::effectOnly);
    onTap("btn_confirm", [this] { confirmRename(); });
    // The count of past renames decides the price: 0 is free. One of the two blocks is visible,
    // and the diamond price is filled in just when it applies.
    const bool free = qxdata::Base().getChangeNickCount() == 0;
    at("free")->setVisible(free);
    at("cost")->setVisible(!free);
    if (!free) showCost(at("cost.price"), {ITEM_DIAMOND, 0, tables::_defaultconfig().config.change_nick_yuanbao});
    initEditBox();
}

void PlayerInfoRenameLayer::initEditBox() {
    nameBox_ = at("field")->add<EditBox>(Size{420, 50});
    nameBox_->setPosition(at("field")->getContentSize().center());
    nameBox_->setName("name");
    nameBox_->setFontSize(22);
    nameBox_->setPlaceHolder("Tên 6-13 ký tự");
    nameBox_->setMaxLength(LONGEST_TYPED_NICK);
    nameBox_->setCapitalizesWords(true);
}

void PlayerInfoRenameLayer::confirmRename() {
    // An empty name and the current nick are turned away here, before a request is sent. The
    // dialog stays open so the player can type again.
    const std::string name = nameBox_->getText();
    if (name.empty()) return GameNotice::ShowTextNotice(textByKey("createrole_name_empty"));
    if (name == qxdata::Base().getNick()) return GameNotice::ShowTextNotice("Mời nhập tên mới");
    // The new name is the player's even when the dialog was closed before the answer came.
    sendMessage(ChangeNick{name},
                [self = weak(this)](const ChangeNick::Reply& reply) {
                    GameNotice::ShowTextNotice("Đổi tên thành công");
                    // The record takes the name from the reply, not the text that was typed.
                    qxdata::Base().setNick(reply.name);
                    // Raises the local count along with the nick. After a first rename it goes
                    // from 0 to 1, so the next dialog shows the price.
                    qxdata::Base().setChangeNickCount(qxdata::Base().getChangeNickCount() + 1);
                    if (auto dialog = self.lock()) dialog->close();
                    // The profile's nick is written just once, when it opens, and update_ui does
                    // not touch it. Closing the profile keeps the old name from staying on show.
                    if (PlayerInfoLayer* profile = PlayerInfoLayer::find()) profile->close();
                    // Sent after the record is updated, so a listener that reads the nick finds
                    // the new one.
                    helper::EventDispatcher().dispatchEvent<PlayerNickChanged>();
                },
                {.ownAnswer = true});
}

// The override gives each way of closing the return sound, including the close after a successful
// rename.
void PlayerInfoRenameLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

ServiceLayer::ServiceLayer() : Screen(common::res::service_layer, {.order = TIP_LAYER_ORDER}) {
    // A tap on the cover closes the notice just as the button does, but without tap feedback.
    closeOnTap("cover", feedback::none);
    onTap("btn_sure", [this] { close(); });
}
