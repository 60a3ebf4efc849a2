#include "features/activity/reward_strip.h"

#include "engine/widgets/widget.h"
#include "widgets/head_icon.h"

namespace {

constexpr int HERO_CARD_TYPE = 5, HERO_FRAME_COLOR = 7;

}  // namespace

void fillRewardStrip(Widget& strip, const ItemTriples& rewards, const StripLook& look) {
    strip.setContentSize({look.edge + look.slot * std::ssize(rewards), look.height});
    for (int slot = 0; slot < std::ssize(rewards); ++slot) {
        const ItemTriple& reward = rewards[slot];
        auto* icon = strip.add<HeadIcon>(true);
        icon->init_custom2();
        icon->setCardId(reward.type, reward.id);
        icon->setNumber(reward.amount);
        icon->setScale(look.scale);
        icon->setAnchorPoint({0.5, 0.5});
        icon->setPosition(look.edge + look.slot * (slot + 0.5), look.height / 2);
        icon->showClickTip();
        if (look.firstGlows && slot == 0) icon->showMaskEffect();
        if (look.heroFrame && reward.type == HERO_CARD_TYPE) icon->setIconColor(HERO_FRAME_COLOR);
    }
}
