/*
 * Runs the bar at the top of the screen: currencies, energy, the player's plate and the way to the
 * purchase screens. Construction registers the listeners, binds the buttons and writes the first
 * balances; findOrOpen() then shows the bar, makes room for the back button and draws the
 * remaining figures. After that, game events rewrite the labels, and the set...Mode() methods
 * choose which panels are visible. The modes have labels of their own for the same figure, so an
 * update writes to all of them and a change of mode needs no redraw.
 */
#include "features/city/top_menu.h"

#include <algorithm>

#include "base/error.h"
#include "base/game_constants.h"
#include "engine/sound.h"
#include "features/city/back_stack.h"
#include "features/city/main_city_layer.h"
#include "features/city/power_tip.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/heros.h"
#include "player/models/pay_model.h"
#include "player/modes/opponent.h"
#include "player/role_numbers.h"
#include "player/vip_bag.h"
#include "protocol/login_follow_ups.h"
#include "routes/buy_resource.h"
#include "routes/pay.h"
#include "routes/profile.h"
#include "rules/badges/pay.h"
#include "tables/heroes.h"
#include "tables/settings.h"
#include "ui/anchoring.h"
#include "ui/app_type.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/key_controller.h"
#include "ui/small_effects.h"
#include "widgets/player_icon.h"
#include "widgets/purchases.h"

namespace {

std::int64_t energyLimit() {
    // The configured limit plus the heroes' talent bonus. It is worked out on each call, so a
    // changed bonus shows at the next energy update.
    return tables::_defaultconfig().config.energy + qxdata::Heros().getExtraTalentBuffNum(talent_type_energyLimit);
}

PlayerIcon* placeAvatar(Node* holder) {
    // Emptying the holder first lets an update call this again without stacking heads.
    holder->removeAllChildren();
    auto* head = holder->add<PlayerIcon>();
    head->hide_level();
    head->setAnchorPoint(0, 0);
    // Fits the head to the holder's width alone: a holder 90 wide and a head 120 wide give a scale
    // of 0.75.
    head->setScale(holder->getContentSize().width / head->getContentSize().width);
    return head;
}

void showAvatar(Node* holder, int icon, std::optional<int> border) {
    PlayerIcon* head = placeAvatar(holder);
    head->update_icon(icon);
    // Without a border the head keeps the one it was made with.
    if (border) head->update_border(*border);
}

// The lead hero's head, until the player picks an avatar.
void showOwnAvatar(Node* holder) {
    const auto& base = qxdata::Base();
    auto lead = qxdata::Heros().getLeadHero();
    // A player without a lead hero gets the card LEAD_MALE_CARD in its place, so the head can be
    // drawn in that case too.
    placeAvatar(holder)->setPlayerData({.level = base.getLevel(),
                                        .id = lead ? lead->getID() : LEAD_MALE_CARD,
                                        .avatar_icon_id = base.getAvatarIcon(),
                                        .avatar_border_id = base.getAvatarBorder()});
}

void openPlayerInfo() {
    // The profile opens from the reply, after the icons and borders are synced, so that it does
    // not start from the old lists.
    sendMessage(GetAvatarInfo{}, [](const GetAvatarInfo::Reply& reply) {
        qxdata::Base().syncAvatarInfo(reply.icons, reply.borders);
        routes::profile::openPlayerInfo();
    });
}

void openPayScreen() {
    // Does nothing while a pay layer exists, so a second tap does not stack another one.
    if (!isLayerExist(PAY_LAYER_TAG)) routes::pay::openPayLayer();
}

void turnToRecharge(void (*backStep)()) {
    if (!isLayerExist(PAY_LAYER_TAG)) return routes::pay::openPayLayer();
    // An existing pay layer is shown again instead of being made anew. The step goes on the back
    // stack first, so that the back button can lead to where the player came from.
    BackManager().push(backStep);
    routes::pay::showPayLayer();
}

void leaveHomestead() {
    // The city comes back before the hub is hidden in the last step, so there is no moment with
    // neither of them visible.
    routes::city::showBigTopMenu();
    sound::playEffect(feedback::back.sound);
    routes::city::updateWhenShow();
    if (Node* hub = helper::UIManager::getLayer(screen_names::homeHub)) hub->setVisible(false);
}

void showCity(bool shown) {
    Node* city = helper::UIManager::getLayer(screen_names::mainCity);
    // The screen and its bottom menu are switched separately, and each is skipped when it does not
    // exist: the bar can change its mode without a city.
    if (city) city->setVisible(shown);
    if (auto* layer = MainCityLayer::find()) shown ? layer->ShowBottomMenu() : layer->HideBottomMenu();
}

}  // namespace

TopMenu::TopMenu()
    : CommonLayer("ui_main/TopMenu/MainUIUp", {.name = screen_names::topMenu,
                                               .order = TOP_MENU_LAYER_ORDER,
                                               .tag = TOP_MENU_TAG,
                                               .insetOnWideWindows = true}) {
    listen();
    bindHeader();
    bindPowerTip();
    bindPurchases();
    if (sdk::GetIOSDebug()) dressForReview();
    // Taken before anything can shift the row: makeRoomForBack() works out every placement from
    // this point, so repeated calls do not add up.
    currenciesAt_ = currencies_->getPosition();
    // A new window size moves the back button and the plate, so the last request is laid out
    // again.
    director::onVisibleSizeChanged(this, [this] { makeRoomForBack(roomForBack_); });
}

// The back button and the bar's own buttons come first, and its figures last: damaged data that keeps a figure from
// being worked out is reported, and leaves a bar that still leads back.
TopMenu& TopMenu::findOrOpen() {
    if (TopMenu* bar = find()) return *bar;
    Scene* scene = helper::UIManager::sceneForScreens();
    if (!BackLayer::find()) make<BackLayer>()->show(scene);
    auto* bar = make<TopMenu>();
    bar->show(scene);
    // Needs the back layer made above, whose button box sets the row's right end. Without one the
    // row would stay at its full size and first position.
    bar->makeRoomForBack(!BackManager().empty());
    guarded([bar] { bar->drawFigures(); });
    return *bar;
}

void TopMenu::drawFigures() {
    _updateEnergy();
    _updateYueNanBi();
    _updateName();
    _updateVipLevel();
    _updateVipRed2();
    _updatePlayerIcon();
    // The team's power is brought up to date before the label is written from it. Gold, yuanbao
    // and wood are absent from this list because follow() wrote them during construction.
    qxdata::Heros().updateTeamPower();
    updateFightPower();
}

// The bar's labels and buttons have names of their own, whichever of its panels they lie in.
template <class T>
T* TopMenu::part(std::string_view name) const {
    // A missing name and a part of another type both end as null here, so either one reaches
    // fail() with the name that was asked for.
    T* found = dynamic_cast<T*>(findDescendant(name));
    if (!found) fail("the top bar has no {}", name);
    return found;
}

void TopMenu::write(Names labels, const std::string& text) {
    for (const std::string_view label : labels) part<Text>(label)->setString(text);
}

void TopMenu::onTapAny(Names buttons, const WidgetCallback& callback, TapFeedback feedback) {
    for (const std::string_view button : buttons) part(button)->setCallback(callback, feedback);
}

void TopMenu::setMode(TopMenuMode mode) {
    mode_ = mode;
    // Every panel is set on every call, so the outcome does not depend on the mode before. Small,
    // for example, shows the beam and the two m_PlSystem panels and hides the other four; HomeBack
    // leaves only the right-hand home panel.
    at("left_up.m_PlMainCity")->setVisible(mode == TopMenuMode::Big);
    at("right_up.m_PlMainCity")->setVisible(mode == TopMenuMode::Big);
    at("up.beam")->setVisible(mode == TopMenuMode::Small);
    at("left_up.m_PlSystem")->setVisible(mode == TopMenuMode::Small);
    at("up.m_PlSystem")->setVisible(mode == TopMenuMode::Small);
    at("left_up.m_PlHome")->setVisible(mode == TopMenuMode::Home);
    at("right_up.m_PlHome")->setVisible(mode == TopMenuMode::Home || mode == TopMenuMode::HomeBack);
}

void TopMenu::setBigMode() {
    setMode(TopMenuMode::Big);
    showCity(true);
    // After the city shows: a power that damaged data keeps from being worked out is reported, and the city goes on.
    if (MainCityLayer::find()) guarded([this] { updateFightPower(); });
}

void TopMenu::setSmallMode() {
    // Only the panels and the city change here. The title is left alone, so a caller that wants
    // another one follows with AddTiTle().
    setMode(TopMenuMode::Small);
    showCity(false);
}

void TopMenu::setHomeMode(const HomeOwner& owner) {
    setMode(TopMenuMode::Home);
    write({"home_label_owner"}, "Nhà của " + owner.name);
    write({"home_label_environment"}, std::to_string(owner.environment));
    showAvatar(part("home_image_role"), owner.avatarIcon, owner.avatarBorder);
    // Must come after setMode(), which has just made this panel visible for the Home mode. In a
    // friend's home it goes, and the player's own currencies with it.
    if (owner.isFriend) at("right_up.m_PlHome")->setVisible(false);
}

// They end left of the button, and shrink where the player's plate leaves them too little room.
void TopMenu::makeRoomForBack(bool room) {
    constexpr double margin = 4;
    roomForBack_ = room;
    const BackLayer* back = BackLayer::find();
    const Size size = currencies_->getContentSize();
    double scale = 1;
    // Starting from scale 1 and the recorded place means that a call without room, or without a
    // back layer, puts the row back as it was.
    Vec2 at = currenciesAt_;
    if (room && back) {
        const Node& parent = *currencies_->getParent();
        const double right = back->buttonBox().x - margin;
        // The plate's right edge is brought into the row's parent space, in which the row is
        // placed.
        const double left = parent.convertToNodeSpace({part("bgname")->worldBox().right(), 0}).x + margin;
        // Take a row 400 wide and 50 high, with right at 696 and left at 400: the scale is 296 /
        // 400 = 0.74, x becomes 696 - 296 = 400, and y rises by 50 * 0.26 = 13, which keeps the
        // top edge level. Below 0.5 it shrinks no further: the right end still holds, and the row
        // reaches over the plate instead.
        scale = std::clamp((right - left) / size.width, 0.5, 1.0);
        at = {right - size.width * scale, currenciesAt_.y + size.height * (1 - scale)};
    }
    currencies_->setScale(scale);
    currencies_->setPosition(at);
}

// A currency's pill, icon, figure and button lie side by side in the bar, in the city's, the screens' and the home's
// rows: with a piece that the edge cuts go the pieces that begin before it ends, which takes the whole currency and
// none of the next.
std::vector<Rect> TopMenu::keepCurrenciesWholeBeside(std::optional<double> edge) {
    // The rows of all the modes go into one list, hidden ones included, so the answer does not
    // have to be asked again per row.
    std::vector<Node*> pieces;
    for (const Node* row :
         std::initializer_list<const Node*>{currencies_.get(), at("up.m_PlSystem"), at("right_up.m_PlHome")})
        std::ranges::copy(row->children(), std::back_inserter(pieces));
    return cutCurrencies_.keep(pieces, edge);
}

void TopMenu::AddTiTle(std::string_view image) {
    Widget* area = at("left_up.m_PlSystem.m_PlTitle");
    // The old title is removed first; otherwise the new image would lie over it.
    area->removeAllChildren();
    area->add<ImageView>(image)->setAnchorPoint(0, 0);
}

void TopMenu::runFirstMove() {
    const double rise = 85 * getPlatformScale();
    // Lifts the bar at once, then lets it wait 1.4 seconds and drop back in 0.2. Both moves are
    // relative and equal: at a platform scale of 1, a bar at 600 goes to 685 and returns to 600.
    setPositionY(getPositionY() + rise);
    runAction(act::sequence({act::delay(1.4), act::moveBy(0.2, {0, -rise})}));
}

void TopMenu::bindHeader() {
    onTapAny(
        {"image_vip"}, [] { routes::pay::openVipLayer(); }, feedback::soundOnly);
    onTapAny({"image_role"}, openPlayerInfo, feedback::soundOnly);
    onTapAny({"home_button_back"}, leaveHomestead, feedback::soundOnly);
}

void TopMenu::bindPowerTip() {
    onTapAny({"button_power"}, [this] {
        // The tip is filled only on the way to being shown, while it is still hidden, so it opens
        // with current powers and closing it costs no work.
        if (!powerTip_->isVisible()) ShowPowerTip(*powerTip_);
        powerTip_->setVisible(!powerTip_->isVisible());
    });
    const auto hide = [this] { powerTip_->setVisible(false); };
    onTapAny({"click_closs"}, hide, feedback::none);
    if (!isTVTypeApp()) return;
    // On a television the tags let the key controller find the mask and the item to click, and the
    // power label becomes a way to close the tip, as the mask is.
    part("click_closs")->setTag(ZQKeyController::MASK_LAYER_TAG);
    part("txt_power_team")->setTag(ZQKeyController::CLICK_ITEM_TAG);
    onTapAny({"txt_power_team"}, hide, feedback::none);
}

void TopMenu::bindPurchases() {
    bindEnergyButton("button_addPower");
    bindEnergyButton("small_button_addPower");
    onTapAny({"button_addGold", "small_button_addGold", "home_button_addGold"},
             [] { routes::buy_resource::createBuyResource(BUY_RESOURCE_GOLD); });
    onTapAny({"button_addYuanbao", "small_button_addYuanbao", "home_button_addYuanbao"}, sendYueNanBuy,
             feedback::effectOnly);
    onTapAny({"button_addYuenanbi"}, openPayScreen);
    // The recharge buttons differ in the way back: from a small bar it leads to the city, from the
    // homestead's bar to the homestead. The city's own button above needs no step.
    onTapAny({"small_button_addYuenanbi"}, [] { turnToRecharge(routes::city::jumpToMainCity); });
    onTapAny({"home_button_addYuenanbi"}, [] { turnToRecharge(helper::UIManager::cleanToHome); });
    onTapAny({"home_button_addWood"}, [] { GameNotice::ShowTextNotice("Xưởng Gia Dụng, Phúc lợi thăm đều nhận Gỗ"); });
}

// The tip shows while the button is held; the release buys.
void TopMenu::bindEnergyButton(std::string_view name) {
    const auto hideTip = [this] { energyTip_->setVisible(false); };
    // Both lambdas outlive this method inside the button. That holds because hideTip is copied and
    // captures nothing but this.
    const auto buy = [hideTip] {
        hideTip();
        routes::buy_resource::createBuyResource(BUY_RESOURCE_ENERGY);
    };
    // The last two handlers both take the tip down, but only the first of them goes on to the
    // purchase.
    part(name)->setCallbackTotal([this] { energyTip_->setVisible(true); }, nullptr, buy, hideTip);
}

void TopMenu::dressForReview() {
    const auto picture = [](std::string_view name) { return fmt::format("ui_main/iosonly/{}.png", name); };
    // Only the pictures change on these parts; the callbacks bound before stay as they are.
    part<ImageView>("image_vip")->setImage(picture("bgvip"));
    part<ImageView>("imgvip")->setImage(picture("imgvip"));
    part<ImageView>("bgname")->setImage(picture("bgname"));
    part<Button>("button_power")->setImages(picture("bgfight"), picture("bgfight"));
    part<Button>("button_addPower")->setImages(picture("top1"));
    part<Button>("button_addGold")->setImages(picture("top2"));
    part<Button>("button_addYuanbao")->setImages(picture("top3"));
    part("button_dollar")->setVisible(true);
    // This button gets its callback here and not in bindPurchases(), as it is made visible only in
    // this mode. It opens the same screen as button_addYuenanbi.
    onTapAny({"button_dollar"}, openPayScreen);
}

template <helper::GameEvent E>
void TopMenu::listenWhilePresent(std::function<void()> listener) {
    addEventListener<E>([this, listener = std::move(listener)] {
        // An event that comes while the bar is not running is dropped, not kept for later, unless
        // listensWhileAway_ is set. The test runs at each event, so a changed flag counts from the
        // next one.
        if (listensWhileAway_ || isRunning()) listener();
    });
}

// The labels show the balance now, and flash before they show each later one.
template <helper::GameEvent E>
void TopMenu::follow(Names labels, std::function<std::int64_t()> balance) {
    for (const std::string_view name : labels) {
        Text* label = part<Text>(name);
        // Captured by value, since it lives on in the listener after the loop. The balance is read
        // when the label is written, not when the event arrives, so a late write still shows the
        // current figure.
        const auto show = [label, balance] { label->setString(balance()); };
        show();
        listenWhilePresent<E>([label, show] { refreshBenifitAction(label, show); });
    }
}

void TopMenu::listen() {
    follow<GoldChanged>({"label_coinNum", "small_label_coinNum", "home_label_coinNum"},
                        [] { return qxdata::Currency().getGold(); });
    follow<YuanbaoChanged>({"label_rmbNum", "small_label_rmbNum", "home_label_rmbNum"},
                           [] { return qxdata::Currency().getYuanBao(); });
    follow<WoodChanged>({"home_label_woodNum"}, [] { return qxdata::Currency().getWood(); });
    // Energy does not use follow(), because its label joins the amount with a limit and the tip
    // has to change along with it.
    listenWhilePresent<EnergyChanged>([this] { _updateEnergy(); });
    listenWhilePresent<VipLevelChanged>([this] { _updateVipLevel(); });
    listenWhilePresent<VipLevelChanged>([this] { _updateVipRed2(); });
    listenWhilePresent<MaxBagDone>([this] { _updateVipRed2(); });
    // From here on the listeners are added directly, so they also run while the bar is away, and
    // its name, icon and this balance are right when it returns.
    addEventListener<YuenanbiChanged>([this] { _updateYueNanBi(); });
    addEventListener<TeamLevelChanged>([this] { _updatePlayerIcon(); });
    addEventListener<TopMenuIconChanged>([this] { _updatePlayerIcon(); });
    addEventListener<PlayerNickChanged>([this] { _updateName(); });
}

void TopMenu::_updateEnergy() {
    write({"label_powerNum", "small_label_powerNum"},
          fmt::format("{}/{}", qxdata::Currency().getEnergy(), energyLimit()));
    // The limit stands in the label and in the tip, so both are written together. The configured
    // pace is divided by 60 to give minutes: 360 reads as 6.
    write({"txt_thew_tip"}, fmt::format("Mỗi {} phút hồi 1 Thể lực\nGiới hạn hồi phục: {}",
                                        tables::_defaultconfig().config.energy_speed / 60, energyLimit()));
}

void TopMenu::_updateYueNanBi() {
    write({"label_yuenanbiNum", "small_label_knbNum", "home_label_knbNum"},
          std::to_string(qxdata::Currency().getYueNanBi()));
}

void TopMenu::_updateName() { write({"label_roleName"}, qxdata::Base().getNick()); }
void TopMenu::updateLevel() { write({"label_level"}, fmt::format("Lv{}", qxdata::Base().getLevel())); }
void TopMenu::_updateVipLevel() { write({"label_vip"}, std::to_string(qxdata::Base().getVipLevel())); }

void TopMenu::_updatePlayerIcon() {
    showOwnAvatar(part("image_role"));
    // A change of the team's level arrives through this method, and no listener set up in listen()
    // writes the level label by itself.
    updateLevel();
}

void TopMenu::_updateVipRed2() {
    // The circle stays while either source has something: a bag value other than NO_VIP_BAG, or a
    // VIP reward not yet collected. It clears only when both are done, which is why two events
    // lead here.
    const bool hasGift = PayState::getMaxBagDone() != PayState::NO_VIP_BAG || !isGetAllVipReward();
    GameEffect::ShowCircle(part("image_vip"), hasGift, Vec2{72, 34}, 0.8);
}

// Both paths to this call, drawFigures() and setBigMode(), run it inside guarded(). A new caller
// that has to go on after a failure needs the same.
void TopMenu::updateFightPower() { write({"txt_power"}, std::to_string(reportFightPower())); }
