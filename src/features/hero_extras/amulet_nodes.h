#pragma once

#include <cstdint>
#include <functional>

#include "protocol/collection_blocks.h"
#include "ui/view.h"

class HeadIcon;

// One amulet as an icon: frame, picture, level, and the marks of its wearer, lock, choice and focus.
class AmuletNode : public View {
public:
    AmuletNode();

    void updateByData(const OwnedAmulet& amulet);
    // Holding it always shows the amulet's tip. A tap that has not travelled calls back; the list around it
    // still scrolls.
    void setCallback(std::function<void(Widget* frame)> callback, int tag);
    void showPressTip(std::int64_t uniqueId, std::function<void(std::int64_t)> onClick);
    // With no hero the wearer is looked for among all heroes.
    void showHero(std::optional<int> heroId = {});
    int getHeroID() const { return heroId_; }
    void showChoose(bool shown);
    void showLock(bool shown);
    void showEffect(bool on);

    std::int64_t uniqueId() const { return uniqueId_; }

private:
    std::int64_t uniqueId_ = 0;
    int heroId_ = 0;
    std::function<void(std::int64_t)> onTap_;
    Weak<Widget> frame_ = widget("frame");
    Weak<ImageView> glow_ = widget("glow");
    Weak<HeadIcon> head_;
};

// One destiny skill, or the level at which its slot opens.
class AmuletSkillNode : public View {
public:
    AmuletSkillNode();

    void updateByID(int skillId, int slotNumber);
    void showPressTip();
    void showCount(int count);
    void setCallback(std::function<void(Widget* frame)> callback, int tag);

private:
    int skillId_ = 0;
};

// The hero that wears it, or 0.
int wearerOf(std::int64_t uniqueId);
