/*
 * Runs the pass-and-kill map: it builds the stage and box lists inside a scroll view, opens their
 * dialogs, and handles resets, the sweep and the store. The constructor builds everything and
 * requests the stages; UpdatePassKillLayer then draws the state held in the player's models.
 * Replies that may arrive after the screen is gone either look it up again or do not touch it.
 * Much of the geometry keeps beaten tags and the help tip from cutting drawings in half, working
 * in world coordinates.
 */
#include "features/pass_kill/pass_kill_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/item_type.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/modes/pvp.h"
#include "protocol/jump_ids.h"
#include "protocol/pass_kill.h"
#include "routes/city.h"
#include "routes/market.h"
#include "tables/arena.h"
#include "tables/pay.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "widgets/gain_hero.h"
#include "widgets/reward_box.h"

namespace {

constexpr int FREE_RESETS = 1;
constexpr int SWEEP_SHOWN_BELOW_LEVEL = 5;  // levels before the sweep opens, from which its button shows
constexpr double SWEEP_LOCK_SECONDS = 2;
constexpr int STAGES_LEFT_OF_CURRENT = 3;
constexpr const char* SEEN_MARK = "PassKillLayer";

// With no reset used this gives 1, with one used 0.
int resetsLeft() { return FREE_RESETS - qxdata::Base().getPassKillResetNum(); }

// Without a table row for the VIP level the limit is 0, so no further reset can be had.
int purchaseLimit() {
    const auto vip = vip_config_xml_data_level(qxdata::Base().getVipLevel());
    return vip ? vip->refresh_corss_fight_times : 0;
}

void fetchStages() { sendMessage(GetCrossFightChallenger{}); }

// Hero cards one after the other, each waiting for the player; then the whole list.
void presentFrom(std::shared_ptr<const ItemTriples> rewards, std::size_t next, bool hadHero) {
    while (next < rewards->size() && (*rewards)[next].type != ITEM_HERO) ++next;
    // The loop has skipped to the next hero. For item, hero, item, hero the hero screens open for
    // indexes 1 and 3, and then the box lists all four; an empty list shows nothing.
    if (next == rewards->size()) {
        if (!rewards->empty()) showRewardBox(*rewards);
        return;
    }
    // The step runs after this call has returned, so it holds the shared pointer, which keeps the
    // rewards alive between screens.
    const auto goOn = [rewards, next, hadHero] { presentFrom(rewards, next + 1, hadHero); };
    openScreen<GainHeroLayer>((*rewards)[next].id, goOn, hadHero);
    GameSound::PlaySound("sound_ui_end_levelup");
}

// What a cell of the map draws: its own box and those of its shown parts, as a stage's badge, tag and arrow.
Rect drawnBox(const Node& cell) {
    // Hidden parts are left out, since a box grown by an unseen arrow would stretch the tip for
    // nothing.
    Rect box = cell.worldBox();
    for (const Node* part : cell.children())
        if (part->isVisible()) box = box.united(part->worldBox());
    return box;
}

// `tip` grown over each cell of `panel` that it cuts, as far as the cell shows in `window`.
Rect pastCutDrawings(const Node& panel, Rect tip, const Rect& window) {
    for (const Node* cell : panel.children()) {
        // Clipped to the window first, so a cell half scrolled out does not pull the tip beyond
        // the map.
        const Rect shown = drawnBox(*cell).intersection(window);
        // With a tip from x 100 to 300, a cell from 280 to 360 at the same height moves the edge
        // to 360; one from 310 to 400 is not touched and changes nothing. A cell already inside
        // needs no growth.
        if (cell->isVisible() && shown.intersects(tip) && !tip.contains(shown)) tip = tip.united(shown);
    }
    return tip;
}

// Moves the edges of `panel` out by `reach` of its points, keeping what it holds at its height and in its middle.
void reachOut(Node& panel, const Insets& reach) {
    const Size size = panel.getContentSize();
    const Size grown{reach.left + reach.right, reach.bottom + reach.top};
    const Vec2 anchor = panel.getAnchorPoint();
    panel.setContentSize(size.width + grown.width, size.height + grown.height);
    // The position is that of the anchor, so it moves with the anchor's share of the growth. With
    // width 200, anchor 0.5, x 100 and a reach of 10 left and 30 right, x becomes 110 and the
    // edges go from 0 and 200 to -10 and 230.
    panel.setPosition(panel.getPositionX() - reach.left + anchor.x * grown.width,
                      panel.getPositionY() - reach.bottom + anchor.y * grown.height);
    // Children are placed from the panel's lower left corner, which has just moved; half the added
    // width keeps them centred, and the bottom reach keeps their height.
    for (Node* child : panel.children())
        child->setPosition(child->getPositionX() + grown.width / 2, child->getPositionY() + reach.bottom);
}

// Passing the negated reach to reachOut takes an earlier growth back, since each of its changes is
// proportional to the reach.
Insets opposite(const Insets& reach) { return {-reach.left, -reach.top, -reach.right, -reach.bottom}; }

}  // namespace

PassKillLayer::PassKillLayer()
    : ZEKDialogBase("ui_main/PassKill/PassKillLayer",
                    {.name = "PassKill_Layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    // The widget members are set by their initialisers before this body runs, so the setup can
    // already use map_, help_ and helpTip_.
    OnComponentCompelete();
    GameEffect::ShowUnseenHelp(help_, SEEN_MARK);
}

PassKillLayer* PassKillLayer::find() { return getDialog<PassKillLayer>("PassKill_Layer"); }

void PassKillLayer::OnComponentCompelete() {
    // The three dialogs are built once and start closed; later taps fill and show the same objects
    // again.
    boxLayer_ = add<PassBoxLayer>();
    boxMoveLayer_ = add<BoxMoveLayer>();
    defenseTeam_ = add<PassDefenseTeam>();
    boxLayer_->Close();
    boxMoveLayer_->Close();
    defenseTeam_->Close();

    stages_ = std::make_unique<PassKillList>(at("center.m_SbPassKillList.m_PlPassKillList"),
                                             [this](const PassKillPass& row) { OnPassListItemActivate(row); });
    boxes_ = std::make_unique<PassBoxList>(at("center.m_SbPassKillList.m_PlPassBoxList"),
                                           [this](const PassKillPass& row) { OnPassBoxListItemActivate(row); });
    // Needs stages_ to exist, as the width comes from the number of its rows.
    map_->setInnerContainerSize(stages_->extent());
    map_->onScroll([this](ScrollEvent) { showWholeTags(); });
    // A new screen size moves the map's window. The tip is measured again only while it shows,
    // because each press measures it anyway.
    director::onVisibleSizeChanged(this, [this] {
        showWholeTags();
        if (helpTip_->isVisible()) reachPastCutDrawings();
    });

    imageAt("center.m_PlZhanJiang.coin_icon")->setImage(GameItem::getIcon(ITEM_ZHANJIANG_COIN, 0));
    bindTips();
    onTap("center.m_BtnReSet", [this] { reset(); });
    onTap("center.m_BtnStore", [this] { openStore(); });
    onTap("center.m_BtnSweep", [this] { sweep(); });
    // With an opening level of 60 the button shows from level 55, while sweep() still refuses
    // until 60. The level is read once, when the screen is built.
    at("center.m_BtnSweep")
        ->setVisible(qxdata::Base().getLevel() >= get_cross_fight_info().auto_fight_level - SWEEP_SHOWN_BELOW_LEVEL);
    fetchStages();
}

void PassKillLayer::bindTips() {
    at("center.m_PlTips")->setVisible(false);
    at("center.m_PlTxtTips")->setVisible(false);
    // One wiring serves both tips: the first callback passes true and the last two pass false, so
    // the tip hides by either of them.
    const auto whileHeld = [this](const char* holder, void (PassKillLayer::*handler)(bool)) {
        at(std::string("center.") + holder)
            ->setCallbackTotal([this, handler] { (this->*handler)(true); }, nullptr,
                               [this, handler] { (this->*handler)(false); },
                               [this, handler] { (this->*handler)(false); });
    };
    whileHeld("m_BtnHelp", &PassKillLayer::HelpBtnClick);
    whileHeld("m_PlZhanJiang", &PassKillLayer::touchCallBack);
    auditAsRulesOver(*at("center.m_PlTips"), *at("center.m_BtnHelp"));
    auditAsRulesOver(*at("center.m_PlTxtTips"), *at("center.m_PlZhanJiang"));
}

void PassKillLayer::HelpBtnClick(bool held) {
    // Measured on every press, since the map may have scrolled since the last one, and before the
    // tip shows, so that it appears at its final size.
    if (held) reachPastCutDrawings();
    helpTip_->setVisible(held);
    if (held) GameEffect::MarkHelpSeen(help_, SEEN_MARK);
}

void PassKillLayer::touchCallBack(bool held) { at("center.m_PlTxtTips")->setVisible(held); }

void PassKillLayer::UpdatePassKillLayer(bool keepScroll) {
    stages_->UpdatePassKillList();
    boxes_->UpdatePassBoxList();
    UpdateZhanJiang();
    textAt("center.m_TxtResetNum")->setString(resetsLeft());
    boxLayer_->UpdateBoxLayer();
    // Tags are checked after any scrolling: updating a cell shows the tag of every beaten stage,
    // wherever it lies, and the scroll decides which of them fit.
    if (!keepScroll) scrollToCurrentStage();
    showWholeTags();
}

// Within the rim that the map's frame draws over its edge.
Rect PassKillLayer::mapWindow() const {
    // The rim is given in the map's own points and the box in world points, so it is scaled: a rim
    // of 10 at scale 0.5 takes off 5. abs keeps it positive if the map is mirrored.
    return map_->worldBox().inset(map_->rimBreadth() * std::abs(map_->toWorld().a));
}

void PassKillLayer::showWholeTags() { stages_->showWholeTags(mapWindow()); }

// The help tip, held over the map, reaches past each stage or box that its edges would cut, so that each shows whole
// or not at all; no further than the map's window, whose own edge cuts what scrolls out.
void PassKillLayer::reachPastCutDrawings() {
    // Takes back the last reach first; otherwise the tip would grow further with each press.
    reachOut(*helpTip_, opposite(std::exchange(helpTipReach_, {})));
    const Rect laidOut = helpTip_->worldBox(), window = mapWindow();
    const Node& stages = *at("center.m_SbPassKillList.m_PlPassKillList");
    const Node& boxes = *at("center.m_SbPassKillList.m_PlPassBoxList");
    // Growing over one cell can make the tip cut another, so both panels are gone through again
    // until a round changes nothing. It ends because each growth takes in the whole shown part of
    // one more cell.
    for (Rect tip = laidOut;;) {
        const Rect grown = pastCutDrawings(boxes, pastCutDrawings(stages, tip, window), window);
        if (grown == tip) {
            // World units per point of the tip, taken from the height and used for both axes. At
            // 300 world units for 200 points the scale is 1.5, so 30 units past the left edge
            // become a reach of 20.
            const double scale = laidOut.height / helpTip_->getContentSize().height;
            helpTipReach_ = {(laidOut.x - tip.x) / scale, (tip.top() - laidOut.top()) / scale,
                             (tip.right() - laidOut.right()) / scale, (laidOut.y - tip.y) / scale};
            return reachOut(*helpTip_, helpTipReach_);
        }
        tip = grown;
    }
}

void PassKillLayer::scrollToCurrentStage() {
    const double cells = static_cast<double>(passKillRows().size());
    // An empty table would make the next line divide by zero.
    if (cells == 0) return;
    // Leaves some beaten stages in view on the left: for stage 8 of 20 this is (8 - 3) * 100 / 20
    // = 25 percent. Stage 2 gives -5, which the clamp turns into 0.
    const double percent = (qxdata::PassKill().GetArrowIndex() - STAGES_LEFT_OF_CURRENT) * 100 / cells;
    map_->jumpToPercentHorizontal(std::clamp(percent, 0.0, 100.0));
}

void PassKillLayer::UpdateBoxMoveLayer(const ItemTriples& rewards, bool hadHero) {
    boxLayer_->Close();
    // Keeps the scroll position, so the map does not jump away from the box just claimed.
    UpdatePassKillLayer(true);
    presentFrom(std::make_shared<const ItemTriples>(rewards), 0, hadHero);
}

void PassKillLayer::UpdateZhanJiang() {
    textAt("center.m_PlZhanJiang.m_TxtCoin")->setString(qxdata::Currency().GetZhanjiangCoin());
}

void PassKillLayer::OnPassListItemActivate(const PassKillPass& row) { defenseTeam_->ShowTeam(row); }

void PassKillLayer::OnPassBoxListItemActivate(const PassKillPass& row) {
    boxLayer_->SetData(row);
    boxLayer_->Show();
}

void PassKillLayer::ShowResetEffect() { stages_->ShowResetEffect(); }

void PassKillLayer::reset() {
    const auto send = [] {
        sendMessage(ResetCrossFightChallenger{}, [] {
            // The screen may have closed before the reply, so it is looked up and not captured.
            // The stage and hero progress is reset either way, and then the stages are requested
            // again.
            if (PassKillLayer* screen = find()) screen->ShowResetEffect();
            qxdata::PassKill().ResetPassKill();
            qxdata::Heros().ResetPassKill();
            fetchStages();
        });
    };
    const int bought = qxdata::Base().getCrossFightRefreshResetTimesTimes();
    // A reset still left asks for confirmation, with a text that depends on whether any were
    // bought. After that the request goes out directly while purchases remain: with a limit of 3,
    // two bought leave one, and three bought lead to the warning.
    if (resetsLeft() > 0) {
        return GameNotice::ShowDialogSure(bought > 0 ? "Có thể cài lại tiến độ Trảm Tướng, \nxác nhận?"
                                                     : "Mỗi ngày có 1 lượt cài lại miễn phí, \nxác nhận?",
                                          send);
    }
    if (purchaseLimit() - bought > 0) return send();
    GameNotice::ShowTextWarn("Không đủ lượt làm mới");
}

void PassKillLayer::sweep() {
    Button* button = buttonAt("center.m_BtnSweep");
    // Locks the button for two seconds so that quick taps do not send several sweeps. The lock
    // comes before the checks, so it also spaces out the warnings.
    button->setTouchEnabled(false);
    excuteFunction(button, SWEEP_LOCK_SECONDS, [button] { button->setTouchEnabled(true); });
    const CrossFightSettings& settings = get_cross_fight_info();
    // The limit itself still passes: with a count of 50, stage 50 can be swept and stage 51 is
    // refused.
    if (qxdata::PassKill().GetArrowIndex() > settings.auto_fight_team_count)
        return GameNotice::ShowTextWarn("Khiêu chiến thủ công ải sau");
    if (qxdata::Base().getLevel() < settings.auto_fight_level) return GameNotice::ShowTextWarn("Lv60 mở quét nhanh");
    // Captures nothing of the screen, so the reply can still show its rewards after the map has
    // closed.
    sendMessage(CrossFightAutoFight{}, [](const CrossFightAutoFight::Reply& reply) {
        showRewardBox(reply.rewards);
        fetchStages();
    });
}

void PassKillLayer::openStore() {
    // If the store does not open, the back steps stay as they were. Otherwise they are cleared
    // first, so that going back leads straight to this map.
    if (!routes::market::openMarket(MarketStore::PassKill)) return;
    routes::city::clearBackSteps();
    routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_PASSKILL); });
}
