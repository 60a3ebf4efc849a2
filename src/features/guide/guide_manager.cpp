#include "features/guide/guide_manager.h"

#include "base/globals.h"
#include "base/log.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "features/guide/guide_frame.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/stage.h"
#include "protocol/guide.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/guide.h"
#include "routes/pay.h"
#include "tables/guidance.h"
#include "tables/stage_ids.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"
#include "widgets/team_upgrade.h"

namespace {

constexpr int LAST_OPENING_STATUS = 5;
constexpr int LED_FROM_THE_MAP = 2;  // the status that the first win begins, on the stage map it returns to
constexpr int LEFT_HALF_WAY = 99;    // the catch-up's mark, always replaced before a step shows
constexpr GuidePosition AFTER_THE_OPENING{LAST_OPENING_STATUS + 1, 0};
// The steps after which the summon's free draw and the rank-up are taken: a status left after them goes on from where
// it returns to the city, as one left later does, for the draw would cost diamonds and the rank-up has nothing to use.
constexpr int AFTER_THE_FREE_DRAW = 4;
constexpr int AFTER_THE_RANK_UP = 7;
constexpr double CONFIRM_POLL_SECONDS = 0.2;

GuidePosition& position() { return guideProgress().position; }

bool startRuleHolds(const GuideStatusRule& rule, int status) {
    switch (rule.start_type) {
        case GuideStart::StagePassed: return qxdata::Stage().getStage(rule.start_value).isPassed();
        case GuideStart::StatusAbove: return status > rule.start_value;
        case GuideStart::TeamLevel: return qxdata::Base().getLevel() >= rule.start_value;
    }
    return false;
}

// The highest normal stage passed; 0 when none is.
int highestPassedStage() {
    const StageProgressIndex highest = qxdata::Stage().getInitIndex(STAGE_MODE_NORMAL);
    return qxdata::Stage().getStage(highest.levelId).isPassed() ? highest.levelId : 0;
}

// The sub-package download that the opening's end would start: the desktop has every package already.
void DownSubs(bool /*inBackground*/ = false) {}

}  // namespace

bool GuideManager::isNowInGuide() const { return guideProgress().isInGuide; }
GuidePosition GuideManager::getGuide() const { return position(); }
void GuideManager::setIsInGuide(bool playing) { guideProgress().isInGuide = playing; }

void GuideManager::setGuide(int status, int step) {
    position() = {status, step};
    record();
}

void GuideManager::record() { sendMessage(RecordUserGuide{position().status, position().step}, {.isShowWait = false}); }

void GuideManager::checkGuide(Node* scene) {
    if (sdk::GetIOSDebug()) return;
    const auto rule = guide_xml_data(position().status);
    if (NativeFunctions().getEnableGuideFlag() && position().step == 0 && !isNowInGuide() && rule &&
        startRuleHolds(*rule, position().status)) {
        start(scene);
    }
    catchUpOpening(scene);
}

// A status without a script ends as it starts, so that the statuses after it still come. The posters that greet the
// login give way to it: the frame would leave them in front of the lesson with no way to close them. A player who left
// the game on the first win's result comes back to the city: the status that the win began leads from the stage map,
// so the map opens first, as it does for one who left that status half-way, or its buttons would be missing.
void GuideManager::start(Node* scene) {
    routes::pay::closePoster();
    if (position().status == LED_FROM_THE_MAP && !isLayerExist(GAME_LEVEL_LAYER_TAG)) {
        routes::city::jumpToUI(JUMP_TYPE_STAGE);
    }
    setIsInGuide(true);
    nextStep(scene);
}

void GuideManager::catchUpOpening(Node* scene) {
    if (position().status > LAST_OPENING_STATUS || isNowInGuide()) return;
    const int highest = highestPassedStage();
    if (highest != 0 && chapterIDByCounting(highest) != 1) return;
    if (position().status > highest + 1) position() = {highest + 1, LEFT_HALF_WAY};
    GuidePosition& at = position();
    switch (at.status) {
        case 1: at.step = 0; break;
        case LED_FROM_THE_MAP: at.step = 0; break;
        case 3: at.step = at.step < AFTER_THE_FREE_DRAW ? 0 : 8; break;
        case 4: at.step = at.step < AFTER_THE_RANK_UP ? 1 : 13; break;
        default: return DownSubs(true);
    }
    start(scene);
}

void GuideManager::checkNext() {
    if (isNowInGuide()) nextStep();
}

void GuideManager::nextStep(Node* scene) {
    if (!isNowInGuide()) return;
    GuidePosition& at = position();
    if (isStepEnd()) {
        setIsInGuide(false);
        at = {at.status + 1, 0};
        remove();
    } else {
        ++at.step;
        removeAllGuideUI();
        show(scene);
    }
    record();
    if (position() == AFTER_THE_OPENING) DownSubs();
    refreshTestPanel();
}

void GuideManager::refreshTestPanel() {
    if (common::config().guide_test) routes::guide::updateTestPanel();
}

// The rise of the team's level, which a reply that a step waits for may bring, asks to be seen and confirmed before
// the lesson goes on: the frame would cover it and take the tap that closes it.
void GuideManager::show(Node* scene) {
    remove();
    scene_ = scene ? scene : director::runningScene();
    if (!scene_) return;
    if (getDialog<TeamUpgrade>()) return showOnceConfirmed();
    auto* frame = make<GuideFrame>();
    frame->show(scene_.get());
    frame->giveWayToLaterDialogs();
    frame_ = frame;
    if (const auto step = getCurrentStepData()) showByType(step->type);
}

void GuideManager::showOnceConfirmed() {
    scheduler::after(CONFIRM_POLL_SECONDS, whileMade([this, at = getGuide()] {
                         if (isNowInGuide() && getGuide() == at) show(scene_ ? scene_.get() : nullptr);
                     }));
}

void GuideManager::showByType(int type) {
    sendMessage(ReportGuildStep::of(position().status, position().step));
    using Builder = void (GuideManager::*)();
    static constexpr Builder BUILDERS[] = {
        &GuideManager::typeOfCoverAndClick,  &GuideManager::typeOfTouchTip,    &GuideManager::typeOfDialogTouch,
        &GuideManager::typeOfDialogDelay,    &GuideManager::typeOfNewCrad,     &GuideManager::typeOfJumpTo,
        &GuideManager::typeOfUnLock,         &GuideManager::typeOfArrowAndTip, &GuideManager::typeOfStory,
        &GuideManager::typeOfOnlyCrossFight, &GuideManager::typeOfFirstPay,    &GuideManager::typeOfPoster,
    };
    if (type >= 1 && type <= static_cast<int>(std::size(BUILDERS))) (this->*BUILDERS[type - 1])();
}

Record<GuideStep> GuideManager::getCurrentStepData() const { return ui_guide_step(position().status, position().step); }

bool GuideManager::isStepEnd() const { return position().step == ui_guide_length(position().status); }

void GuideManager::removeAllGuideUI() {
    auto* scene = director::runningScene();
    if (scene && scene->getChildByTag(PLAYER_GUIDE_LAY_TAG) && frame_) frame_->clearStep();
}

void GuideManager::remove() {
    if (auto* scene = director::runningScene()) scene->removeChildByTag(PLAYER_GUIDE_LAY_TAG);
    if (frame_) frame_->removeFromParent();
    frame_ = nullptr;
}

void GuideManager::exit() {
    if (frame_) frame_->removeFromParent();
    frame_ = nullptr;
    setIsInGuide(false);
    position() = {position().status + 1, 0};
    record();
    refreshTestPanel();
}

std::optional<Rect> GuideManager::shownTip() const {
    const Node* tip = frame_ ? frame_->findDescendant("guide_tip") : nullptr;
    if (!tip || !tip->isShown()) return std::nullopt;
    return tip->worldBox();
}

void GuideManager::onTipPlaced(Node* owner, std::function<void()> listener) {
    std::erase_if(tipListeners_, [](const auto& old) { return !old.first; });
    tipListeners_.emplace_back(owner, std::move(listener));
}

void GuideManager::tellTipPlaced() {
    std::erase_if(tipListeners_, [](const auto& old) { return !old.first; });
    for (const auto& [owner, listener] : std::vector(tipListeners_)) {
        if (owner) listener();
    }
}

std::optional<Rect> GuideManager::shownBanner() const {
    const Node* unlock = frame_ ? frame_->findDescendant("Guide_UnLock") : nullptr;
    const Node* banner = unlock ? unlock->findDescendant("banner") : nullptr;
    if (!banner || !banner->isShown()) return std::nullopt;
    return banner->worldBox();
}
