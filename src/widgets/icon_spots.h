#pragma once

#include "base/item_triple.h"
#include "engine/widgets/caption.h"
#include "widgets/head_icon.h"
#include "widgets/player_icon.h"

// The common uses of icons, a line each. A spot is a node of a layout, such as `<Panel name="icon" size="72"/>`, as a
// pointer or a bound member. Every call replaces what an earlier one put there, so a row can be filled again.
using IconSpot = const Weak<Node>&;

// Centres the icon in the spot, as large as fits; 72 points in a spot without a size.
void fitIntoSpot(IconSpot spot, Node* icon);

// Any kind of icon: `addFitted<SkillIcon>(at("skill"))->setSkillData({.id = id, .level = 3})`.
template <class Icon, class... Args>
Icon* addFitted(IconSpot spot, Args&&... arguments) {
    Icon* icon = make<Icon>(std::forward<Args>(arguments)...);
    fitIntoSpot(spot, icon);
    return icon;
}

// A reward: with its count unless that is 0, and its tip while held. A hero card is framed by its aptitude.
HeadIcon* showItemIcon(IconSpot spot, const ItemTriple& item);
// What no table lists as an item, such as a random box of rewards: its picture, its count and its tip while held.
HeadIcon* showFakeItemIcon(IconSpot spot, const FakeItem& item);
// With level, stars and job: the player's own hero, or someone else's.
HeadIcon* showHeroIcon(IconSpot spot, int cardId);
HeadIcon* showHeroIcon(IconSpot spot, const HeroIconData& hero);
PlayerIcon* showPlayerIcon(IconSpot spot, int avatarIconId, int avatarBorderId, std::optional<int> level = {});

struct ItemRowOptions {
    TextAlign align = TextAlign::Left;
    double gap = 8;
    bool named = false;  // each has its name under it, within the spot
};

// Rewards side by side, as high as the spot; more than fit can be scrolled. They are named "item_1", "item_2", ...
std::vector<HeadIcon*> showItemRow(IconSpot spot, const ItemTriples& items, const ItemRowOptions& options = {});

enum class CostStyle {
    Plain,
    RedIfShort,
    OwnedOfNeeded,  // "3/10", red while short
};

// An item's small picture and an amount, as high as the spot. Gives the amount's label, which is named "amount".
Text* showCost(IconSpot spot, const ItemTriple& cost, CostStyle style = CostStyle::Plain,
               TextAlign align = TextAlign::Left);
