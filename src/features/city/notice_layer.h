#pragma once

#include <deque>

#include "ui/screen.h"

struct NoticeMessage {
    int priority = 0;  // the higher shows first
    std::string str;   // may carry colour runs
    std::int64_t time = 0;
};

// It outlives the marquee, so that one in the next scene goes on where the last stopped.
struct NoticeQueue {
    struct Scroll {
        std::string str;
        double x = 0;     // of the text's left edge
        double time = 0;  // the seconds and the distance that are left
        double dis = 0;
    };

    std::deque<NoticeMessage> noticeList;
    std::optional<Scroll> noticeMovingMsg;
    std::vector<Weak<const Node>> prompts;  // pop-ups within a hub that the strip waits for while they show

    void pushMsg(NoticeMessage message) { noticeList.push_back(std::move(message)); }
    void sortMsg();
    void holdWhile(const Node& prompt);
    bool promptShown();
};

NoticeQueue& noticeQueue();

// The strip on which the server's notices scroll by, one at a time. It stands over its hubs (the city, the stage map,
// the challenge hub) and their bars, and waits while any other screen, a hub's own prompt or a lesson of the tutorial
// is open, so that it never lies on a title, a tab, a close button, a prompt's frame or a lesson's card: the message on
// its way stops where it is and goes on when the screen closes.
class NoticeLayer : public Screen {
public:
    NoticeLayer();

    bool isWaiting() const { return waiting_; }

private:
    void onFrame(double seconds) override;
    bool screenOpenOverHub() const;
    void placeForHub();
    void wait();
    void goOn();
    void _update();  // the poll: the next message, when none is on its way
    void _showOneMsg();
    void _showLeftMsg(NoticeQueue::Scroll scroll);
    void beginMessage(const std::string& message, double x);
    Action _getMsgPosAction(double seconds, double distance);
    void _moveEndCallback();

    Weak<Panel> panel_bg = widget("up.bg");
    Weak<ImageView> image = widget("up.Image_1");
    Weak<RichText> text = widget("up.bg.text");
    bool isShowMsging = false;
    bool waiting_ = false;
    double loweredBy_ = 0;                   // under the hub's own top controls
    bool resumes_ = false;                   // a message stopped on its way when the strip began to wait
    std::optional<NoticeMessage> arriving_;  // the message that slides in, until it rests
};
