#pragma once

#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "ui/view.h"

// A voice message in a chat row: a speaker that moves while it plays, the length and the recognised words.
class ChatSpeechItem : public Widget {
public:
    // `maxLen` is the widest that the length's pill may grow, `wordWidth` the widest line of the words.
    void init(int milliseconds, const std::string& word, double maxLen, double wordWidth = 550);
    // Called when a playback runs to its end by itself.
    void SetParent(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
    void playSpeech(int milliseconds);
    void stopSpeech();  // without the end call
    void showFrame(int frame);
    int shownFrame() const { return frame_; }

    std::string_view kind() const override { return "ChatSpeechItem"; }

private:
    void step(int frame);

    std::array<Weak<ImageView>, 3> frames_;
    int stepsLeft_ = -1, frame_ = 3;
    std::function<void()> onEnd_;
};

// The loudness of the player's voice while a recording runs: one to three levels.
class ChatVolume : public View {
public:
    ChatVolume();
    void onVolumeChange(double volume);
    int shownLevels() const;

private:
    Weak<ImageView> m_MidSP = widget("m_MidSP"), m_TopSP = widget("m_TopSP");
};
