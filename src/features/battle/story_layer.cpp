/*
 * Types a story on screen, one character at a time. A repeating timer started in the constructor
 * drives three states: characters appearing, a finished line waiting, and nothing once the layer
 * closes. Time, or a tap on the skip button, moves it from one line to the next, and the end of
 * the list closes it. The route functions at the end open the layer and connect its closing to the
 * native battle or to a caller's callback.
 */
#include "features/battle/story_layer.h"

#include "base/color_markup.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "host/battle.h"
#include "net/login_state.h"
#include "player/base.h"
#include "routes/battle.h"
#include "ui/anchoring.h"
#include "ui/key_controller.h"

namespace {

// Both gaps count timer ticks of 0.02 s: 3 ticks put 0.06 s between characters, and 200 ticks
// leave a finished line up for 4 s.
constexpr int GAP_PER_CHAR = 3;
constexpr int GAP_PER_DIALOG = 200;
constexpr double TICK_SECONDS = 0.02;
constexpr double IMG_ENTER_TIME = 0.2;
constexpr double ENTRY_DISTANCE = 400;
constexpr std::string_view LEAD_HERO = "zhujue";
constexpr double BOX_MARGIN = 6, BOX_HEIGHT = 133;  // the text box spans the window, less this margin
constexpr double TEXT_INSET = 36, ARROW_INSET = 30;
constexpr double TEXT_ROOM_RIGHT = 72;  // beside the continue arrow

std::vector<TextRun> convertData(std::string_view dialog) {
    std::vector<TextRun> characters;
    for (const MarkupRun& run : parseColorText(dialog)) {
        for (const char byte : run.text) {
            // In UTF-8 each byte after a character's first has the form 10xxxxxx, so it joins the
            // run before it: the three bytes of "ủ" make one run, and typing never shows half a
            // letter. The empty check keeps back() valid if the text opens with such a byte.
            const bool continues = (byte & 0xC0) == 0x80 && !characters.empty();
            if (!continues) characters.push_back({.color = Color(run.color->r, run.color->g, run.color->b)});
            characters.back().text += byte;
        }
    }
    return characters;
}

// Before the role exists, the choices of the new-role screen stand in for it.
bool hasRole() { return !qxdata::Base().getNick().empty(); }

std::string portraitOf(const StoryUnit& unit) {
    const bool male = hasRole() ? qxdata::Base().getIsMale() : loginState().g_select_lead_card == 1;
    // Only the lead hero has two pictures, "_1" for male and "_2" for female; any other speaker's
    // picture name is used unchanged.
    return "images/StoryDialog/" + unit.mPic + (unit.mPic != LEAD_HERO ? "" : male ? "_1" : "_2") + ".png";
}

std::string nameOf(const StoryUnit& unit) {
    // The player's name replaces the written one only when the lead hero speaks from the left. On
    // the right, the same picture keeps the story's name.
    if (unit.mPic != LEAD_HERO || !unit.mLeft) return unit.mName;
    return hasRole() ? qxdata::Base().getNick() : loginState().g_user_name_1;
}

StoryLayer* showStory(StoryItem story) {
    auto* layer = make<StoryLayer>(std::move(story));
    layer->show(director::runningScene());
    return layer;
}

}  // namespace

StoryLayer::StoryLayer(StoryItem story)
    : Screen("ui_main/StoryLayer/StoryLayer.csb", {.order = NEW_GUIDE_LAYER_ORDER}), mStoryItem(std::move(story)) {
    at("btn_skip")->setTag(ZQKeyController::MASK_CLICK_LAYER_TAG);
    onTap(
        "btn_skip", [this] { skip(); }, feedback::none);
    onTap("btn_pass", [this] { close(); });
    safeTimer(this, TICK_SECONDS, [this] { _updatePerFrame(); });
    fitBox();
    director::onVisibleSizeChanged(this, [this] { fitBox(); });
    // An empty story is closed by a scheduled call, not directly: the callbacks are set only after
    // construction, and a direct close() would find the second one still empty.
    mStoryItem.mUnits.empty() ? void(excuteFunction(this, 0, [this] { close(); })) : showNextDialog();
}

// The text box spans the visible width, however wide the window, and its words run across it, from its left edge to
// the continue arrow at its right.
void StoryLayer::fitBox() {
    Widget& box = *at("down.box");
    const double width = director::visibleSize().width / getPlatformScale() - BOX_MARGIN;
    box.setContentSize({width, BOX_HEIGHT});
    // Centres the box on its parent. With a parent 800 wide and a box of 960, x becomes -80, so
    // the box sticks out equally on both sides.
    box.setPositionX((at("down")->getContentSize().width - width) / 2);
    text_->setPositionX(TEXT_INSET);
    text_->setTextAreaSize({width - TEXT_INSET - TEXT_ROOM_RIGHT, text_->getContentSize().height});
    arrow_->setPositionX(width - ARROW_INSET - arrow_->getContentSize().width);
}

void StoryLayer::enterState(State state) {
    mState = state;
    // The tick count starts over with each state. Otherwise ticks spent typing would shorten the
    // wait, or carry the count past the exact value that ends it.
    _mUpdateIndex = 0;
    arrow_->setVisible(state == STATE_DIALOG_WAITING);
}

void StoryLayer::_updatePerFrame() {
    ++_mUpdateIndex;
    // The gap is 0 until the first line is set up, but the state is tested first and
    // showNextDialog() sets the gap before it enters this state, so the remainder never divides by
    // zero.
    if (mState == STATE_CHAR_SHOWING && _mUpdateIndex % mGapPerChar == 0) return showNextChar();
    if (mState == STATE_DIALOG_WAITING && _mUpdateIndex == GAP_PER_DIALOG) showNextDialog();
}

void StoryLayer::showNextDialog() {
    if (mStoryItemIndex == mStoryItem.mUnits.size()) return close();
    const StoryUnit& unit = mStoryItem.mUnits[mStoryItemIndex++];
    showSpeaker(unit);
    line_ = convertData(unit.mDialog);
    text_->setRuns({});
    mStoryCharIndex = 0;
    // Set again for each line, because skip() may have lowered it to 1 during the last one.
    mGapPerChar = GAP_PER_CHAR;
    enterState(STATE_CHAR_SHOWING);
    showNextChar();  // the box never stands empty, however long the frame that brings it in
}

void StoryLayer::showSpeaker(const StoryUnit& unit) {
    at("left_down.speaker")->setVisible(unit.mLeft);
    at("right_down.speaker")->setVisible(!unit.mLeft);
    Widget* speaker = at(unit.mLeft ? "left_down.speaker" : "right_down.speaker");
    speaker->imageAt("portrait")->setImage(portraitOf(unit));
    speaker->textAt("board.name")->setString(nameOf(unit));
    // A slide still running from this side's previous line would otherwise go on moving the
    // portrait along with the new one.
    speaker->stopAllActions();
    speaker->setPosition(unit.mLeft ? -ENTRY_DISTANCE : ENTRY_DISTANCE, 0);
    speaker->runAction(act::moveTo(IMG_ENTER_TIME, {0, 0}));
    auditAsSlidingTo(*speaker, {0, 0});
}

void StoryLayer::showNextChar() {
    if (mStoryCharIndex < line_.size()) {
        std::vector<TextRun> typed = text_->getRuns();
        const TextRun& next = line_[mStoryCharIndex++];
        // Neighbouring characters of one colour are joined into one run, so a line in a single
        // colour stays one run however long it grows.
        !typed.empty() && typed.back().color == next.color ? void(typed.back().text += next.text)
                                                           : typed.push_back(next);
        text_->setRuns(std::move(typed));
    }
    // Reached with the last character, or at once for a line without text, which then still shows
    // its arrow and waits like the others.
    if (mStoryCharIndex == line_.size()) enterState(STATE_DIALOG_WAITING);
}

// The first tap speeds typing up to one character per tick, 50 a second; a tap on a finished line
// goes on without the rest of the wait.
void StoryLayer::skip() {
    if (mState == STATE_DIALOG_WAITING) return showNextDialog();
    mGapPerChar = 1;
}

void StoryLayer::close() {
    // A hidden box means that closing has begun. A second call, from a tap or the timer, ends
    // here, so neither callback runs twice.
    if (!at("down")->isVisible()) return;
    // With no state active the timer still ticks but does nothing, so no new line starts during
    // the last 0.3 s.
    enterState(STATE_CHAR_NONE);
    // The pass button goes with the box: until the screen goes, its cover alone takes a tap, and does nothing with it.
    for (const char* panel : {"down", "left_down", "right_down", "right_up"}) at(panel)->setVisible(false);
    excuteFunction(this, 0.3, [this] {
        removeFromParent();
        if (mFinishCallback) mFinishCallback();
        sound::playEffect("sound_ui_return");
    });
    if (mFinishCallback2) mFinishCallback2();
}

namespace routes::battle {

void showStoryLayer() {
    sound::playEffect("sound_ui_guide_tip");
    showStory(NativeBattleConfig().getCurDialogItem())->setFinishCallback([] { NativeBattleConfig().continueStory(); });
}

void showStoryLayerById(int storyId) {
    sound::playEffect("sound_ui_guide_tip");
    // Told before the layer opens, and matched by onEndStory() once it has gone.
    NativeBattleConfig().onStartStory();
    showStory(StoryDialogTable::getItem(storyId))->setFinishCallback([] { NativeBattleConfig().onEndStory(); });
}

// Uses the callback that runs as soon as the story closes, and sends no start or end call to the
// native battle.
void playStory(int storyId, std::function<void()> onClosed) {
    showStory(StoryDialogTable::getItem(storyId))->setFinishCallback2(std::move(onClosed));
}

}  // namespace routes::battle
