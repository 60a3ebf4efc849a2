#pragma once

#include "protocol/dice_board.h"
#include "tables/activity/catalogue.h"
#include "ui/screen.h"

// The dice board of the treasure hunt: the figure walks a ring of 24 squares by the server's throws.
class MonopolyLayer : public Screen {
public:
    static constexpr int SQUARES = 24;

    MonopolyLayer();

    static MonopolyLayer* find();

    // Plays one throw reply; the stores have it already.
    void diceAction(const XunBaoDraw::Reply& data);
    void updatauibyluckycoin(std::int64_t n);
    void updataluckycoinred();
    void updatauibydice();
    // False, with a notice, while a throw plays.
    bool checkClick() const;

    int heroIndex() const { return heroindex; }
    int laps() const { return turnnum; }
    bool isPlaying() const { return isplaying; }

    // The middle of square k (from 1) on the board.
    static Vec2 squarePoint(int k);
    static Vec2 figurePoint(int k);

private:
    const DiceBoard& board() const;
    void init_sever(const XunBaoGetInfo::Reply& info);
    void showTime();
    void buildTiers();
    void buildSquares();
    void placeHero();
    void faceFigure();
    void throwDice(int throws);
    void offerDice(int count);
    void claimTier(int tier);
    void openLottery();
    std::vector<Action> walk(const std::vector<int>& steps);
    void hop(bool endsThrow);
    void endThrow(const ItemTriples& gained);
    void showTier(Widget& row, int tier);
    void scrollTiers();
    void showDiceCount();

    int AcitvityId = 0;
    int heroindex = 1;
    std::int64_t luckycoinnum = 0;
    std::int64_t turnnum = 0;
    std::string receivebitmap, completebitmap;
    bool isplaying = false;
    bool ready_ = false;  // the opening reply has come
    bool mirrored_ = false;
    Weak<Panel> squares_ = widget("board.squares");
    Weak<ImageView> hero_;
    Weak<ListView> tiers_ = widget("side.tiers");
};
