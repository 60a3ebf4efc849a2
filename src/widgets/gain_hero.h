#pragma once

#include "ui/screen.h"

// A card turns over, and then its hero stands on the stage until the player leaves.
class HeroPresentation : public Screen {
protected:
    explicit HeroPresentation(ScreenOptions options);

    // Clears the stage, drops a card back onto it and turns that edge-on.
    void dropCard(double scale, double height, std::function<void()> onTurned);
    // Turns a card face-on, and goes on to the hero once `stay` is over and the card has faded.
    void turnUp(Node* card, int cardId, Action stay);
    virtual void showHero(int cardId);

    Weak<Panel> stage_ = widget("center.stage");
    Weak<Panel> effects_ = widget("center.Panel_3");

private:
    void showControls(bool visible);
};

class GainHeroLayer : public HeroPresentation {
public:
    // One hero; the opener plays the fanfare.
    GainHeroLayer(int cardId, std::function<void()> onLeft, bool isOwned);
    // Several, the last first. Whoever the player has at this moment counts as owned.
    GainHeroLayer(const std::vector<int>& cardIds, std::function<void()> onLeft);

private:
    struct Gain {
        int cardId;
        bool isOwned;
    };

    void present();
    void showCard();
    void showHero(int cardId) override;
    void leave();

    std::vector<Gain> gains_;
    std::function<void()> onLeft_;
};

// The tutorial's form, which counts the stars onto the card. Inside another panel it stays until that panel goes.
class TutorialGainHeroLayer : public HeroPresentation {
public:
    TutorialGainHeroLayer(int cardId, std::function<void()> onLeft, std::string_view background = {});

    void close() override;

private:
    void showCard(int cardId);
};

// One of the summon's backdrops.
std::string randomSummonBackground();
