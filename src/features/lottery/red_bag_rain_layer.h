#pragma once

#include <functional>

#include "base/events.h"
#include "base/random.h"
#include "ui/screen.h"

// Another player caught a critical envelope; the text is in `Base`.
struct UpdateRedBagRainBarrage : helper::NamedEvent<"update_redBagRainBarrage"> {};

// The catching game of one rain: eight waves of five envelopes blink among ten places, and each tapped one counts.
class RedBagRainLayer : public Screen {
public:
    static constexpr int WAVES = 8;
    static constexpr int PER_WAVE = 5;
    static constexpr double FIRST_WAVE_SECONDS = 0.1;
    static constexpr double WAVE_SECONDS = 2;
    static constexpr double END_SECONDS = 3;  // after the last wave

    RedBagRainLayer();

    void updateUiInfo();
    void updateBarrage();
    std::int64_t total() const { return total_; }

private:
    void go_startRedBagRain();
    void updateUiData(int wave);
    void redBagRainClick(Button* envelope);
    void showCatch(Button* envelope, std::int64_t amount, int critical);
    void endRain();
    void close() override;
    double laneFor(double drawn, double height) const;
    void clearBarrageOffEndPanel();

    std::vector<Weak<Button>> envelopes_;
    std::int64_t total_ = 0;
    bool raining_ = false;  // the mask then takes touches without closing the screen
    Random random_;         // its own, reseeded from the clock each wave
    Weak<Panel> envelopePanel_ = widget("envelopes");
    Weak<Panel> endPanel_ = widget("end_panel");
    Weak<Panel> barragePanel_ = widget("barrage");
    Weak<Widget> mask_ = widget("mask");
};

// One line of the barrage, scrolling across its parent from the right; a duration of 0 holds it still for 3 s.
class barrageItem : public Node {
public:
    struct Arguments {
        Node* parent = nullptr;
        std::string content;
        double size = 64;
        double duration = 3;
        // Given the lane drawn and the line's height, the lane it runs on; the drawn one when not given.
        std::function<double(double, double)> choosesLane;
    };

    barrageItem(const Arguments& arguments, Random& random);

    double lane() const { return getPositionY(); }
    double height() const { return height_; }
    double rightEdge() const { return getPositionX() + width_ / 2; }  // in its parent

private:
    double width_ = 0;
    double height_ = 0;
};
