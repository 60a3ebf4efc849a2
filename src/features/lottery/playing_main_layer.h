#pragma once

#include "player/events/play_hub.h"
#include "ui/screen.h"

// The play hub: the bank, always open, and the lanterns and the card flip in their cycles, one shown at a time
// beside the list of games. "PLAYING" while open; the back bar leaves it.
class PlayingMainLayer : public Screen {
public:
    PlayingMainLayer();

    static PlayingMainLayer* find();

    void show();
    // The new marks and dots of the lanterns and the card flip.
    void updataCircle();
    // Shows the game at that position, from 1, or tells when it opens.
    void gotoPlaying(int position);

private:
    struct Game {
        std::string name;
        bool open = false;
        std::int64_t nextStart = 0;
    };

    void init();
    void addButton(const Game& game);
    void choosePlaying(const std::string& name);
    void nilRegisterLayer();
    void markGame(const std::string& name, int cycle, const char* cycleKey, bool hasBadge);

    std::vector<Game> games_;
    CycleState joyful_;
    LanternCycleState lantern_;
    int shown_ = 0;
    Weak<ListView> playinglist = widget("playinglist");
};
