/*
 * Lets a new player choose one of two leads and a name, and hands the choice to the host. On a
 * phone a movie comes first, and stop_movie opens the choice. Both leads stay on screen, and
 * isMale_ decides which of them chosen() gives, so it matters whether code runs before or after
 * that flag changes. Confirming asks the server about the name; its acceptance locks the choice
 * through accepted_ and starts the chain from the attack through strike to handOff.
 */
#include "features/login/select_lead_card_layer.h"

#include "base/text.h"
#include "base/utf8.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/sound.h"
#include "engine/widgets/image_view.h"
#include "features/login/mivo_sdk.h"
#include "host/account_status.h"
#include "host/common_sdk.h"
#include "host/game_procedure.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "net/login_state.h"
#include "net/send_message.h"
#include "protocol/account.h"
#include "protocol/user_info.h"
#include "routes/ui.h"
#include "ui/layout_paths.h"

namespace {

constexpr int MALE_BUTTON_TAG = 1661;
constexpr int FAINT = 102;
constexpr double CHOSEN_SCALE = 1.15;
// Relative to the chosen size: 0.8 * 1.15 gives 0.92.
constexpr double WAITING_SCALE = 0.8 * CHOSEN_SCALE;
constexpr double NAME_CHECK_SECONDS = 10;
constexpr int NAME_DRAWS = 20;
// The intro is cut to cover the window, so its hint stands in the corner of what is seen of it, above the sky, clear
// of the titles that run along the picture's foot.
constexpr std::string_view SKIP_HINT = "art/caption?text=Chạm để bỏ qua";
constexpr Vec2 SKIP_HINT_INSET = {28, 24};

// The lists also give names that the server would refuse for their length.
std::string drawName(bool male) {
    std::string name;
    // Stops at the first name of a fitting length. If all twenty draws miss, the last one is
    // returned as it is.
    for (int draw = 0; draw < NAME_DRAWS; ++draw) {
        name = get_random_name(male);
        if (const int length = getUTFStringCount(name); length >= SHORTEST_NICK && length <= LONGEST_NICK) break;
    }
    return name;
}

void getReady(Figure& figure) {
    figure.setScale(CHOSEN_SCALE);
    // standStill leaves the speed at 0, so it has to be restored or the movement would not run.
    figure.setSpeedScale(Figure::normalSpeed);
    figure.playThenIdle("win");
}

void standStill(Figure& figure) {
    figure.setScale(WAITING_SCALE);
    figure.play("idle");
    figure.setSpeedScale(0);
}

Action arriveAt(Vec2 place) { return act::spawn({act::fadeIn(0.3), act::moveTo(0.3, place)}); }

void slideIn(Node& panel, double fromAbove) {
    // The panel is first put off its place and then moved back by the same amount: from y 500 with
    // 112 it starts at 612 and lands on 500. A negative value brings it in from below. Starting
    // this again during the half second would take the wrong place as home.
    panel.setPositionY(panel.getPositionY() + fromAbove);
    panel.setOpacity(0);
    panel.runAction(act::spawn({act::moveBy(0.5, {0, -fromAbove}), act::fadeIn(0.5)}));
}

}  // namespace

Figure* SelectLeadCardLayer::Lead::figure() const { return hero->child<Figure>("figure"); }

SelectLeadCardLayer::SelectLeadCardLayer() : Screen(common::res::select_lead_card_res, {.name = NAME, .order = 0}) {
    // Each lead gets a name of its own at the start, so switching between them has one to show.
    male_.randomName = drawName(true);
    female_.randomName = drawName(false);
    for (const Lead* lead : {&male_, &female_}) {
        lead->button->at("effect")->runAction(act::repeatForever(act::rotateBy(1.5, 720)));
    }
    bindTaps();
    updateButtons();
    if (NativeFunctions().isPhone() && !sdk::GetIOSDebug()) {
        playMovie();
    } else {
        openChoice();
    }
}

void SelectLeadCardLayer::bindTaps() {
    for (const Lead* lead : {&male_, &female_}) {
        lead->button->setCallback([this](Widget* button) { choose(button->getTag() == MALE_BUTTON_TAG); },
                                  feedback::click);
    }
    onTap(
        "center.Image_21", [this] { choose(true); }, feedback::none);
    onTap(
        "center.Image_22", [this] { choose(false); }, feedback::none);
    onTap("down.Button_31", [this] { drawNewName(); });
    onTap("down.Panel_22.btn_ok", [this] { confirm(); });
    nameBox_->onEdit([this](EditEvent event) {
        if (event == EditEvent::Ended) takeTypedName();
    });
}

void SelectLeadCardLayer::playMovie() {
    // Hides the parts that exist now. The video is added afterwards, and so stays visible.
    showChoice(false);
    video_ = add<VideoPlayer>("ui_main/common_bg/story.mp4");
    video_->setName("intro");
    auto* hint = video_->add<ImageView>(SKIP_HINT);
    hint->setName("skip_hint");
    hint->setAnchorPoint(1, 1);
    const auto fill = [this, hint] {
        video_->setContentSize(director::visibleSize());
        video_->setAnchorPoint(0.5, 0.5);
        video_->setPosition(director::visibleRect().center());
        const Size seen = director::visibleSize();
        hint->setPosition(seen.width - SKIP_HINT_INSET.x, seen.height - SKIP_HINT_INSET.y);
    };
    // Placed once now; the listener runs the same code again when the visible size changes.
    fill();
    director::onVisibleSizeChanged(video_.get(), fill);
    // Raised before the movie plays, because stop_movie does nothing while the flag is down.
    loginState().g_play_movie = true;
    video_->play([this] { stop_movie(); });
    sound::stopMusic();
}

void SelectLeadCardLayer::stop_movie() {
    // Taking the flag down as it is read lets only one call through. The movie's end and the
    // return to the foreground can both call this, and the second must not touch a video already
    // removed.
    if (!std::exchange(loginState().g_play_movie, false)) return;
    sound::playMusic("music_bg_title");
    video_->stop();
    video_->removeFromParent();
    openChoice();
}

void SelectLeadCardLayer::showChoice(bool shown) {
    for (Node* part : children()) part->setVisible(shown);
}

void SelectLeadCardLayer::openChoice() {
    showChoice(true);
    bringInHeroes();
    nameBox_->setText(currentName());
    slideIn(*at("up"), 112);
    slideIn(*at("down"), -96);
}

void SelectLeadCardLayer::bringInHeroes() {
    for (const Lead* lead : {&male_, &female_}) {
        lead->hero->setPosition(lead->start);
        lead->hero->setOpacity(FAINT);
    }
    male_.figure()->play("walk");
    // During the walk the player may have switched to the other lead or had the name accepted; the
    // figure then keeps the movement it was given.
    const auto land = [this] {
        if (isMale_ && !accepted_) getReady(*male_.figure());
    };
    male_.hero->runAction(act::sequence({arriveAt(male_.place), act::call(land)}));
    standStill(*female_.figure());
    female_.hero->runAction(act::sequence({act::delay(0.2), arriveAt(female_.place)}));
}

void SelectLeadCardLayer::choose(bool male) {
    if (male == isMale_ || accepted_) return;
    // The order matters: until isMale_ changes, chosen() is the lead being left, and after it the
    // new one. The new lead is also raised to 3, above the other at 2.
    standStill(*chosen().figure());
    chosen().hero->setLocalZOrder(2);
    isMale_ = male;
    getReady(*chosen().figure());
    chosen().hero->setLocalZOrder(3);
    updateButtons();
    nameBox_->setText(currentName());
}

void SelectLeadCardLayer::updateButtons() {
    male_.button->at("effect")->setVisible(isMale_);
    female_.button->at("effect")->setVisible(!isMale_);
    male_.button->setImages(isMale_ ? "ui_main/select_6.png" : "ui_main/select_8.png");
    female_.button->setImages(isMale_ ? "ui_main/select_7.png" : "ui_main/select_5.png");
}

void SelectLeadCardLayer::drawNewName() {
    // The new name replaces only the chosen lead's. The typed name is dropped before the box is
    // filled again.
    chosen().randomName = drawName(isMale_);
    typedName_.reset();
    nameBox_->setText(currentName());
}

void SelectLeadCardLayer::takeTypedName() {
    // Cut to the longest length allowed and written back, so the box shows the name that is kept.
    typedName_ = utf8_sub_string(nameBox_->getText(), LONGEST_NICK);
    nameBox_->setText(currentName());
}

void SelectLeadCardLayer::confirm() {
    const std::string name = currentName();
    if (name.empty()) return routes::ui::showTip(textByKey("createrole_name_empty"));
    // Stored before the request goes out, since onNameAccepted goes back to this lead when the
    // answer comes.
    loginState().g_select_lead_card = isMale_ ? LEAD_MALE : LEAD_FEMALE;
    // The screen may be gone when the answer arrives, so it is held weakly. The name is copied,
    // because the box may have changed by then.
    const auto accepted = [self = weak(this), name] {
        if (self) self->onNameAccepted(name);
    };
    sendMessage(CheckNickCorrect{name}, accepted, {.time = NAME_CHECK_SECONDS});
}

void SelectLeadCardLayer::onNameAccepted(const std::string& name) {
    // Confirming twice can bring two answers; only the first one starts the attack.
    if (accepted_) return;
    // The wait panel may have closed before a slow reply, and let the player choose otherwise.
    choose(loginState().g_select_lead_card == LEAD_MALE);
    // Set only after the call to choose, which returns at once when the choice is locked.
    accepted_ = true;
    at("down.Panel_22.btn_ok")->setVisible(false);
    AccountStatusMgr().setStatus(EStatus_SelectCard);
    loginState().g_user_name_1 = name;
    // Set before the attack is played, so that its event finds the listener. Other movements are
    // passed over by name.
    chosen().figure()->setMovementListener([this](const std::string& movement) {
        if (movement == "attack") strike();
    });
    chosen().figure()->playThenIdle("attack");
}

void SelectLeadCardLayer::strike() {
    Widget* mark = at("right_up.Image_23");
    const Vec2 target = mark->worldBox().center();
    auto* missile = add<FrameEffect>("effect_208");
    // The lead's place is measured inside the center node, while the missile belongs to the
    // screen, so the point is converted first.
    missile->setPosition(at("center")->toWorld().apply(chosen().place));
    missile->setRotation(-30);
    missile->loop();
    const auto burst = [this, mark, target] {
        mark->setVisible(false);
        Node* blast = add<FrameEffect>("effect_192");
        blast->setPosition(target);
        blast->runAction(act::sequence({createAnimateByAttr("effect_192", 9, 15), act::removeSelf()}));
    };
    missile->runAction(act::sequence({act::moveTo(0.2, target), act::call(burst), act::removeSelf()}));
    // The fall takes 0.4 seconds and the missile 0.2, so the burst has begun before handOff runs.
    chosen().hero->runAction(act::sequence({act::moveBy(0.4, {0, -450}), act::call([this] { handOff(); })}));
}

void SelectLeadCardLayer::handOff() {
    // In this mode the host is told that the guide level is finished, and the screen is neither
    // hidden nor its choice reported here.
    if (sdk::GetIOSDebug()) return GameProcedure().finishGuideLevel();
    setVisible(false);
    NativeFunctions().returnFromSelectLeadCard(isMale_);
    sound::playMusic("music_bg_level01");
}

// Static, and takes the name from the login state, so it needs no open select screen. The callback
// is empty because the reply has its own registered handler, GameInit::initAll.
void SelectLeadCardLayer::create_role_success_callback() {
    CommonSDK().createRoleEvent(loginState().g_user_name_1);
    // Its place in the queue keeps a first answer that fails from taking the city's call, which waits behind it.
    sendMessage(GetUserInfo{sdk::MivoSDK().GetUserInfo()}, [] {});
}
