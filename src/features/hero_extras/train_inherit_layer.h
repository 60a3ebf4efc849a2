#pragma once

#include <optional>

#include "ui/screen.h"

class HeroInfo;

// Two heroes exchange their saved training for a price in gold.
class TrainInheritLayer : public Screen {
public:
    explicit TrainInheritLayer(int cardId);

    // What the choice list calls once a hero is chosen.
    void closeTip();
    void initHeroProView(int cardId);
    void addHead(int cardId);
    void setID(int cardId) { select_id = cardId; }
    void checkTextColor(int leftId, int rightId);

private:
    void resetcolor();
    void showRule();
    void inherit();
    void send();

    Widget& side(int cardId) const;

    int current_id;
    std::optional<int> select_id;
};

// The heroes that the left one may exchange with.
class InheritSelectLayer : public Screen {
public:
    explicit InheritSelectLayer(int cardId);

private:
    void updateHeroList();
    void selectHero(int cardId);

    int current_id;
};
