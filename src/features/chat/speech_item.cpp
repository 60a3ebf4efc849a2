/*
 * Builds a voice message's bubble and steps its speaker through three pictures while it plays.
 * init must come first, because it creates the pictures that showFrame switches. Playback is a
 * chain of delayed actions under one tag, and stepsLeft_ tells its end apart: 0 is a natural end,
 * -1 means idle or stopped.
 */
#include "features/chat/speech_item.h"

#include "engine/action.h"

namespace {

constexpr double STEP_SECONDS = 0.33, PILL_PER_SECOND = 15, SHORTEST_PILL = 60;
constexpr int STEP_TAG = 7301;

}  // namespace

void ChatSpeechItem::init(int milliseconds, const std::string& word, double maxLen, double wordWidth) {
    const int seconds = std::max(0, milliseconds / 1000);
    auto* background = add<ImageView>("chat/yy_di.png");
    background->setAnchorPoint(0, 0);
    for (int i = 0; i < 3; ++i) {
        frames_[i] = add<ImageView>("chat/yy_" + std::to_string(i + 1) + ".png");
        frames_[i]->setAnchorPoint(0, 0.5);
    }
    auto* pill = add<ImageView>("chat/di.png");
    pill->setName("pill");
    pill->setAnchorPoint(0, 1);
    // The upper bound is raised to the shortest pill because clamp needs low <= high. With maxLen
    // 120, 2 s gives 30 and is raised to 60, 6 s gives 90, and 10 s gives 150 and is cut to 120.
    const double pillWidth = std::clamp(seconds * PILL_PER_SECOND, SHORTEST_PILL, std::max(SHORTEST_PILL, maxLen));
    pill->setContentSize(pillWidth, pill->getPicture().size().height);
    auto* length = pill->add<Text>(std::to_string(seconds) + "giây", "small");
    length->setFontSize(12);
    length->setPosition(pill->getContentSize().center());
    auto* words = add<Text>(word, "small");
    words->setFontSize(12);
    words->setAnchorPoint(0, 0);
    // Only words that are too wide get wrapped. This must precede the measuring below, which sets
    // the bubble's height.
    if (words->getTextSize().width > wordWidth) words->setTextAreaSize({wordWidth, 0});

    const Size wordSize = words->getTextSize();
    const Size size(std::max(30 + pillWidth + 10, 35 + wordSize.width + 10),
                    5 + pill->getContentSize().height + wordSize.height + 5);
    setContentSize(size);
    background->setContentSize(size);
    pill->setPosition(30, size.height - 5);
    words->setPosition(35, 5);
    for (const auto& frame : frames_) frame->setPosition(10 - 4, size.height / 2);
    setTouchEnabled(true);
    showFrame(3);
}

void ChatSpeechItem::showFrame(int frame) {
    frame_ = frame;
    for (int i = 0; i < 3; ++i) frames_[i]->setVisible(i + 1 == frame);
}

void ChatSpeechItem::playSpeech(int milliseconds) {
    // Ends a running chain first; otherwise two chains would count down the same stepsLeft_.
    stopActionByTag(STEP_TAG);
    // Three steps for each whole second: 4500 ms gives 12. Under a second gives 0, so step ends
    // the playback at once and makes the end call.
    stepsLeft_ = std::max(0, milliseconds / 1000) * 3;
    step(1);
}

void ChatSpeechItem::stopSpeech() {
    stepsLeft_ = -1;
    stopActionByTag(STEP_TAG);
    showFrame(3);
}

void ChatSpeechItem::step(int frame) {
    if (stepsLeft_ <= 0) {
        showFrame(3);
        if (stepsLeft_ == 0 && onEnd_) onEnd_();
        stepsLeft_ = -1;
        return;
    }
    --stepsLeft_;
    showFrame(frame);
    // The frames go 1, 2, 3 and back to 1; the tag lets stopSpeech cancel the pending step.
    runAction(
        act::sequence({act::delay(STEP_SECONDS), act::call([this, frame] { step(frame % 3 + 1); })}).withTag(STEP_TAG));
}

ChatVolume::ChatVolume() : View("ui_main/NewChat/speak_volume") { onVolumeChange(0); }

// The lowest level stays on: 5 shows one level, 15 two and 20 three.
void ChatVolume::onVolumeChange(double volume) {
    m_MidSP->setVisible(volume >= 10);
    m_TopSP->setVisible(volume >= 20);
}

int ChatVolume::shownLevels() const { return 1 + int(m_MidSP->isVisible()) + int(m_TopSP->isVisible()); }
