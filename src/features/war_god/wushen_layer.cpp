/*
 * Draws the war god screen from the store and sends the player's requests. Nothing here changes a
 * god: train() and unlock() only send, and the reply handlers update the store and call
 * update_layer_for_god(), which redraws the parts from the store. Between replies a one-second
 * timer keeps a local count of tries and their countdown, which the next sync overwrites. Choosing
 * another god takes the same redraw, so select_god_index must always name a god in the table and
 * in icons_.
 */
#include "features/war_god/wushen_layer.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/node_timers.h"
#include "features/war_god/wushen_recycle_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/pay_state.h"
#include "player/stats/logic_formula.h"
#include "protocol/war_gods.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "rules/badges/strengthen.h"
#include "rules/seen_marks.h"
#include "tables/war_gods.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/skill_icon.h"
#include "widgets/war_god_icon.h"

namespace {

// At this count the regain stops and the countdown gives way to a fixed text.
constexpr int wushen_upgrade_times_limit = 20;
constexpr int REGAIN_SECONDS = 300;
constexpr int REGAIN_SECONDS_WITH_CARD = 60;
constexpr int RECYCLE_PLAYER_LEVEL = 30;
constexpr int SKILL_SLOTS = 4;
constexpr double ICON_PITCH = 90;
constexpr double ICON_SHOWN_SIDE = 80;
// The unlock condition stands beside the seal that it asks for, or alone across the row.
constexpr Size CONDITION_BESIDE_SEAL{288, 80}, CONDITION_ALONE{384, 80};
// The same key must serve for showing the unseen help and for marking it seen, or the hint would
// never be settled.
constexpr const char* HELP_MARK = "WuShenLayer";

const GetAllWuShenRsp& summary() { return qxdata::DataMgr().WuShenAllInfo; }
bool hasGoldCard() { return getMonthlyCardLevel() == monthly_card_gold; }

std::string util_get_rest_time_str(std::int64_t seconds) {
    return "(" + dateFormate(seconds, ClockStyle::MinutesSeconds) + ")";
}

// The sort is stable, so gods with equal god_order keep the order in which the table lists them.
std::vector<int> godsInOrder() {
    std::vector<int> ids;
    for (const auto& [id, god] : getAllGodData()) ids.push_back(id);
    std::ranges::stable_sort(ids, {}, [](int id) { return getGodData(id)->god_order; });
    return ids;
}

// The effect removes itself after its last frame, so repeated plays leave no nodes behind on the
// parent.
void playOnce(Node* parent, std::string_view effect, int frames) {
    auto* node = parent->add<FrameEffect>(effect);
    node->setPosition(parent->getContentSize().center());
    node->runAction(act::sequence({createAnimateByAttr(effect, frames, 15), act::removeSelf()}));
}

void showSkill(Widget* spot, const WarGodSkill& skill, bool open) {
    auto* icon = addFitted<SkillIcon>(spot);
    icon->setSkillData({.id = skill.id, .level = 1, .isWushen = true});
    icon->showPressTip();
    icon->HideCover();
    icon->imageAt("head")->setGrey(!open);
    if (!open) icon->showLimitLevel(skill.unlock_level);
}

// Only a refused offer needs a message here; other outcomes are left to the purchase itself.
void offerTries() {
    if (routes::buy_resource::createBuyResource(BUY_RESOURCE_WUSHEN_UPGRADE_TIMES) == PurchaseOffer::Refused) {
        helper::Dialog::ShowSingle(ErrorMsg(NOT_ENOUGH_WUSHEN_UPGRADE_TIMES));
    }
}

}  // namespace

// The icons must exist before the first redraw, which looks up the chosen one with at(). The god
// in battle is preselected; when the table has no such id, the default of 1 stays.
WuShenLayer::WuShenLayer()
    : Screen(common::res::wushen_layer_csb, {.name = "WuShen_Layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    if (getAllGodData().contains(summary().m_iInFightWushenID)) select_god_index = summary().m_iInFightWushenID;
    init_scrollview();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_wushen.png");
    initButtons();
    safeTimer(this, 1, [this] { regainTry(); });

    // Created once and kept closed; offerRecycle() fills and shows this same dialog for whichever
    // god is chosen.
    recycle_ = add<WuShenRecycleLayer>();
    recycle_->Close();
    update_layer_for_god();
    GameEffect::ShowUnseenHelp(help_, HELP_MARK);
}

void WuShenLayer::init_scrollview() {
    Widget* list = at("gods");
    for (const int id : godsInOrder()) {
        auto* icon = list->add<WuShenIcon>();
        icon->setName(formatText("god_%d", id));
        icon->setHeroId(id);
        icon->showStar(false);
        icon->setScale(ICON_SHOWN_SIDE / ICON_SIDE);
        // The id is captured by value, because the loop variable is gone by the time an icon is
        // pressed.
        icon->setPressFunc([this, id] { select(id); });
        icons_[id] = icon;
    }
    placeGods();
    // The icons move first, since update_scrollview() puts the selection mark at the chosen icon's
    // new position.
    director::onVisibleSizeChanged(this, [this] {
        placeGods();
        update_scrollview();
    });
}

// At their pitch in the design's strip; a wider strip spreads them evenly.
void WuShenLayer::placeGods() {
    const Size strip = at("gods")->getContentSize();
    const std::vector<int> order = godsInOrder();
    // With 8 gods in a strip 900 wide the pitch is 112.5; with 12 it would be 75, so 90 is kept
    // and the row grows to 1080. The inner max avoids dividing by zero when there are no gods.
    const double pitch = std::max(ICON_PITCH, strip.width / std::max<double>(1, std::ssize(order)));
    // Half of the spare room goes before the icon: a pitch of 112.5 leaves 32.5, so the first one
    // starts at 16.25.
    Vec2 corner = Vec2(pitch - ICON_SHOWN_SIDE, strip.height - ICON_SHOWN_SIDE) / 2;
    for (const int id : order) {
        if (const auto icon = icons_.find(id); icon != icons_.end()) icon->second->setPosition(corner);
        corner.x += pitch;
    }
}

void WuShenLayer::initButtons() {
    // This button asks for the effect only, because train() plays a different sound for a sent
    // request and for a refused one.
    onTap(
        "right1.btn_right1_peiyang", [this] { train(); }, feedback::effectOnly);
    onTap("right2.btn_right2_unlock", [this] { unlock(); });
    onTap("right1.btn_right1_help", [this] { showHelp(); });
    onTap("btn_recycle", [this] { offerRecycle(); });
}

void WuShenLayer::select(int godId) {
    select_god_index = godId;
    // The snapshot belongs to the god shown before. Kept, it would make skills that the new god
    // has long had open look newly opened.
    old_wushen_server_data.reset();
    update_layer_for_god();
    GameSound::PlaySound("sound_ui_button01");
}

// Dereferences without a check, so the chosen id must be in the god table.
const WarGodRow& WuShenLayer::row() const { return *getGodData(select_god_index); }
Found<WuShenModel> WuShenLayer::record() const { return lookup(qxdata::DataMgr().WuShenModels, select_god_index); }

// Replaces the local count, including tries that regainTry() has added since the last sync, and
// restarts the countdown from the stored time.
void WuShenLayer::sync_local_client_data() {
    local_client_peiyang_cishu = summary().m_iRestUpgradeTimes;
    set_rest_last_time(summary().m_iLastAddRestUpgradeTimesTime);
}

// A record means the god is unlocked and picks the training panel; otherwise the unlock panel
// shows. The tries are synced before the panels that print them.
void WuShenLayer::update_layer_for_god() {
    at("right1")->setVisible(static_cast<bool>(record()));
    at("right2")->setVisible(!record());
    updateValues();
    sync_local_client_data();
    update_skill_ui();
    update_left_panel();
    update_progress_bar();
    update_scrollview();
    // At the limit there is nothing to count down to, and update_right1_panel() writes the fixed
    // text instead.
    if (local_client_peiyang_cishu < wushen_upgrade_times_limit) update_peiyang_num();
    update_right1_panel();
    update_right2_panel();
    update_levelup_anim();
    update_peiyang_red();
}

void WuShenLayer::updateValues() {
    // A locked god has no record, so a default model fills the texts.
    const WuShenModel god = record() ? *record() : WuShenModel{};
    textAt("name")->setString(row().god_name);
    textAt("description")->setString(row().god_des);
    textAt("level")->setKey("wushen_text_1", god.m_iLevel, row().max_level);
    textAt("bar_attack.attack")->setString(god.m_iAttack);
    textAt("bar_blood.blood")->setString(god.m_iBlood);
    textAt("bar_charge.charge")->setString(god.m_iCollectPower);
    at("power")->setVisible(static_cast<bool>(record()));
    // What follows concerns power and training, which only an unlocked god has.
    if (!record()) return;

    textAt("power.value")->setString(numberText(CalcWushenFightPower(select_god_index)));
    const auto training = god_consume_xml_data(god.m_iLevel);
    // There is no training row once the god can rise no further, and the cost then reads 0.
    textAt("right1.cost")->setKey("wushen_text_11", training ? training->consume_amount_per_time : 0);
    showItemIcon(at("right1.pill"), {ITEM_WAR_GOD_PILL, 0, 0})->setStock(summary().m_iWushenXianDanNum);
}

void WuShenLayer::update_skill_ui() {
    const auto god = record();
    for (int slot = 0; slot < SKILL_SLOTS; ++slot) {
        Widget* spot = at(formatText("skill_%d", slot + 1));
        // Skill positions count from 1 and the flags in m_bIsSkillOpen from 0, so slot 0 pairs
        // skill_1 with flag 0. The spot is emptied first, or each redraw would stack another icon
        // on it.
        spot->removeAllChildren();
        const auto skill = atPosition(row().skills, slot + 1);
        if (!skill || skill->id == 0) continue;

        const bool open = god && god->m_bIsSkillOpen[slot];
        showSkill(spot, *skill, open);
        // A skill is announced only if the last snapshot of the same god had it closed. Without a
        // snapshot, as on opening the screen or after select(), open skills are drawn silently.
        if (open && old_wushen_server_data && !old_wushen_server_data->m_bIsSkillOpen[slot]) {
            GameNotice::ShowTextNotice("Kích hoạt kĩ năng Tinh Hồn mới");
            playOnce(spot, "effect_239", 11);
        }
    }
    // Saved only after the comparison above, so that the next redraw does not announce the same
    // skill again.
    if (god) old_wushen_server_data = *god;
}

void WuShenLayer::update_left_panel() {
    ImageView* picture = imageAt("picture");
    picture->setImage(formatText("images/WuShenImg/10000%d.png", select_god_index));
    picture->setGrey(!record());
}

void WuShenLayer::update_progress_bar() {
    const WuShenModel god = record() ? *record() : WuShenModel{};
    const auto fill = [this](std::string_view bar, std::int64_t value, std::int64_t full) {
        // Multiplying by 100.0 first keeps the fraction: 45 of 120 gives 37.5, where whole-number
        // division would give 0.
        at<LoadingBar>(bar)->setPercent(safeDivide(value * 100.0, full));
    };
    // The three stat bars measure against the god's values at its top level, while the level bar
    // measures pills eaten against the need of the current level.
    const int top = row().max_level;
    fill("bar_attack", god.m_iAttack, row().atkAt(top));
    fill("bar_blood", god.m_iBlood, row().hpAt(top));
    fill("bar_charge", god.m_iCollectPower, row().chargeSpeedAt(top));

    const auto training = record() ? god_consume_xml_data(god.m_iLevel) : nullptr;
    // A locked god and one without a further training row both get 0 here, and the eaten text is
    // hidden for them.
    const int needed = training ? training->lv_up_consume_amount : 0;
    fill("bar_level", god.m_iXianDanNum, needed);
    textAt("bar_level.eaten")->setString(formatText("%d/%d", god.m_iXianDanNum, needed));
    at("bar_level.eaten")->setVisible(static_cast<bool>(training));
}

void WuShenLayer::update_scrollview() {
    for (const auto& [id, icon] : icons_) {
        const auto god = lookup(qxdata::DataMgr().WuShenModels, id);
        icon->showLock(!god);
        icon->setGrey(!god);
        icon->setLevel(god ? god->m_iLevel : 1);
        // This marks the god in battle; the separate selection node below marks the god being
        // viewed, and the two may differ.
        icon->showSelected(god && id == summary().m_iInFightWushenID);
        GameEffect::ShowCircle(icon, isWushenUnlockRed(id), Vec2(10, ICON_SIDE - 10));  // clear of the level
    }
    // Throws if the chosen god has no icon, so init_scrollview() must have run.
    const auto& chosen = icons_.at(select_god_index);
    selection_->setPosition(chosen->getPosition() + chosen->getSize().center());
}

void WuShenLayer::update_peiyang_num() {
    countdown_->setString(util_get_rest_time_str(rest_end_time - getServerTime()));
}

void WuShenLayer::update_right1_panel() {
    Text* tries = textAt("right1.tries");
    countdown_->setVisible(!hasGoldCard());
    // With the gold card tries are unlimited, so neither a count nor a countdown is shown.
    if (hasGoldCard()) return tries->setString("Không giới hạn số lượt");
    tries->setKey("wushen_text_4", local_client_peiyang_cishu, wushen_upgrade_times_limit);
    if (local_client_peiyang_cishu >= wushen_upgrade_times_limit) countdown_->setKey("wushen_text_5");
}

void WuShenLayer::update_right2_panel() {
    textAt("right2.condition")->setString(row().fast_unlock_tip);
    // Without a fast unlock the seal and the held count are hidden, and the condition takes their
    // room.
    textAt("right2.condition")->setTextAreaSize(row().hasFastUnlock() ? CONDITION_BESIDE_SEAL : CONDITION_ALONE);
    for (const char* name : {"right2.seal", "right2.held"}) at(name)->setVisible(row().hasFastUnlock());
    if (!row().hasFastUnlock()) return;

    const ItemTriple& cost = row().fast_unlock_consume;
    showItemIcon(at("right2.seal"), {cost.type, cost.id, 0})->showMaskEffect();
    const std::int64_t held = getPropNumber(cost);
    textAt("right2.held")->setString(formatText("%d/%d", held, cost.amount));
    textAt("right2.held")->setTextColor(held < cost.amount ? Color{255, 0, 0} : colors::white);
}

void WuShenLayer::update_levelup_anim() {
    // Reading the flag also clears it, so the redraws that follow a level rise do not replay the
    // effect.
    if (std::exchange(qxdata::DataMgr().PlayLevelUpFlag, false)) playOnce(at("picture"), "effect_238", 8);
}

void WuShenLayer::update_peiyang_red() {
    // The training dot is kept for the god in battle; viewing another god hides it even when
    // training is possible.
    const bool inBattle = select_god_index == summary().m_iInFightWushenID;
    GameEffect::ShowCircle(at("right1.btn_right1_peiyang"), inBattle && isWushenPeiyangRed());
    GameEffect::ShowCircle(at("right2.btn_right2_unlock"), isWushenUnlockRed(select_god_index));
}

void WuShenLayer::set_rest_last_time(Timestamp start) {
    // Any monthly card shortens the wait: from a start of 1000 the next try is due at 1060,
    // otherwise at 1300.
    rest_end_time = start + (getMonthlyCardLevel() != 0 ? REGAIN_SECONDS_WITH_CARD : REGAIN_SECONDS);
}

// Runs once a second and changes only the local count; no request is sent.
void WuShenLayer::regainTry() {
    if (local_client_peiyang_cishu >= wushen_upgrade_times_limit) return update_right1_panel();
    // The comparison is strict: a try due at 1300 is added on the first tick after 1300, one per
    // tick. The next wait then starts from the current server time.
    if (rest_end_time < getServerTime()) {
        ++local_client_peiyang_cishu;
        update_right1_panel();
        set_rest_last_time(getServerTime());
    }
    update_peiyang_num();
}

void WuShenLayer::train() {
    // Needs an unlocked god, as record() is dereferenced; the button sits on the panel that is
    // hidden while the god is locked.
    const auto training = god_consume_xml_data(record()->m_iLevel);
    if (!training) return GameNotice::ShowTextNotice(ErrorMsg(MAX_LEVEL_REACHED));

    // Pills are checked before tries, so a player short of both hears about the pills and is not
    // offered more tries.
    if (training->consume_amount_per_time > summary().m_iWushenXianDanNum) {
        helper::Dialog::ShowQuick(textByKey("wushen_text_3"));
    } else if (!hasGoldCard() && local_client_peiyang_cishu <= 0) {
        offerTries();
    } else {
        sendMessage(UpgradeWushenLevel{select_god_index});
        // Leaves here so that the return sound below plays only for the two refusals.
        return GameSound::PlaySound("sound_ui_button01");
    }
    GameSound::PlaySound("sound_ui_return");
}

void WuShenLayer::unlock() {
    const ItemTriple& cost = row().fast_unlock_consume;
    // Only a god with a fast unlock has a price to compare: holding 3 of 5 seals shows the notice
    // and sends nothing. The seals are deducted when the reply arrives.
    if (row().hasFastUnlock() && getPropNumber(cost) < cost.amount) {
        return GameNotice::ShowTextNotice(textByKey("wushen_text_14"));
    }
    sendMessage(FastOpenWushen{select_god_index});
}

void WuShenLayer::showHelp() {
    const auto line = [](std::string text, bool active) { return active ? text + " (Đã k.hoạt)" : text; };
    // Either of these cards marks the faster regain line as active; the gold card has a line of
    // its own.
    const bool fasterRegain = getVIPCardActive(monthly_card_ordinary) || getVIPCardActive(monthly_card_silver);
    CardInfoTip::showText(line("Sau khi mở thẻ tháng, lượt luyện hồi cực nhanh, 1 phút hồi 1 điểm", fasterRegain) +
                              "\n" + line("Sau khi mở Thẻ Vàng không giới hạn lượt luyện", hasGoldCard()),
                          *help_);
    GameEffect::MarkHelpSeen(help_, HELP_MARK);
}

void WuShenLayer::offerRecycle() {
    // The checks go from player to god, and the record must be tested before its level is read. A
    // god at level 1 has nothing to give back, so level 2 is the lowest accepted.
    if (qxdata::Base().getLevel() < RECYCLE_PLAYER_LEVEL) return GameNotice::ShowTextNotice("Lv30 mở Tái sinh");
    if (!record()) return GameNotice::ShowTextNotice("Chưa mở Võ Thần");
    if (record()->m_iLevel < 2) return GameNotice::ShowTextNotice("Võ Thần ở trạng thái ban đầu");
    // The dialog must know the god before it is shown, since its name, cost and request all come
    // from this id.
    recycle_->UpdateWuShenRecycle(select_god_index);
    recycle_->Show();
}
