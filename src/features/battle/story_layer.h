#pragma once

#include "host/story.h"
#include "ui/screen.h"

// Types a story line by line, under the portrait of whoever speaks.
class StoryLayer : public Screen {
public:
    explicit StoryLayer(StoryItem story);

    // The first runs 0.3 s after the story closes, once the screen is gone; the second at that very moment.
    void setFinishCallback(std::function<void()> call) { mFinishCallback = std::move(call); }
    void setFinishCallback2(std::function<void()> call) { mFinishCallback2 = std::move(call); }

    void skip();
    void close() override;

private:
    enum State { STATE_CHAR_NONE, STATE_CHAR_SHOWING, STATE_DIALOG_WAITING };

    void _updatePerFrame();
    void showNextDialog();
    void showSpeaker(const StoryUnit& unit);
    void showNextChar();
    void enterState(State state);
    void fitBox();

    StoryItem mStoryItem;
    std::vector<TextRun> line_;  // one run a character
    std::size_t mStoryItemIndex = 0, mStoryCharIndex = 0;
    int _mUpdateIndex = 0;
    int mGapPerChar = 0;
    State mState = STATE_CHAR_NONE;
    std::function<void()> mFinishCallback, mFinishCallback2;
    Weak<RichText> text_ = widget("down.box.text");
    Weak<Widget> arrow_ = widget("down.box.arrow");
};
