#pragma once

#include <optional>
#include <string>

#include "engine/widgets/panel.h"

class HeadIcon;
class Widget;

// What a card of the earlier team screen shows, taken from the player's data when the card is made.
struct HeroCardData {
    int id = 0;
    std::string name;
    int star = 0;
    std::int64_t soul = 0;
    int level = 0;
    std::int64_t fighting = 0;  // 0 until computed
    int armaLevel = 1;
    std::string armaName;
    int job = 0;
    std::optional<int> teamPos;  // the slot of the land team, from 1, that holds the card; none when no slot does
    std::string state;           // "recruit", "up" (in the land team) or "down"
    int gray = 0;
    std::int64_t needSoul = 0;  // to recruit; "recruit" only
    int isRecruit = 1;          // 0 when the souls suffice; "recruit" only
};

// The state that a card of this level and slot is in.
std::string heroCardState(int level, std::optional<int> teamPos);

// A hero card of an earlier team screen: head, name and job, over an area to recruit it, put it into the land team or
// take it out.
class HeroCard : public Panel {
public:
    explicit HeroCard(int cardId);

    // Builds the widgets, once.
    void initLayer();
    Widget* getLayer() const { return layer_.get(); }
    const HeroCardData& getData() const { return data_; }
    // A new icon of the hero with its level, 1 for a hero not recruited yet.
    HeadIcon* getHeadIcon() const;

    void recruit();
    void upStage();
    void downStage();

    static void setGray(Node* root);
    static void cancleGray(Node* root);

private:
    Widget* newStateArea(std::string_view layout);
    void addPowerLabel(Widget& area);
    void join();
    void leave();

    HeroCardData data_;
    bool isLead_ = false;
    Weak<Widget> layer_;
};
