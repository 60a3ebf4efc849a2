/*
 * Fills a strip with reward icons from left to right and sizes the strip to match, with all
 * measures taken from the look it is given. Icons are added to what the strip already holds, so a
 * strip should be filled once.
 */
#include "features/activity/reward_strip.h"

#include "engine/widgets/widget.h"
#include "widgets/head_icon.h"

namespace {

constexpr int HERO_CARD_TYPE = 5, HERO_FRAME_COLOR = 7;

}  // namespace

void fillRewardStrip(Widget& strip, const ItemTriples& rewards, const StripLook& look, std::span<const int> slots) {
    // Rewards beyond the end of `slots` fall back to their own position.
    const auto slotOf = [&](int k) { return k < std::ssize(slots) ? slots[k] : k; };
    // Only the last reward's slot sets the width, so slots must ascend. Slots 0 and 2 make three:
    // 5 + 82.5 * 3 = 252.5 with the default look.
    const int width = rewards.empty() ? 0 : slotOf(static_cast<int>(rewards.size()) - 1) + 1;
    strip.setContentSize({look.edge + look.slot * width, look.height});
    for (int k = 0; k < std::ssize(rewards); ++k) {
        const ItemTriple& reward = rewards[k];
        const int slot = slotOf(k);
        auto* icon = strip.add<HeadIcon>(true);
        icon->init_custom2();
        icon->setCardId(reward.type, reward.id);
        icon->setNumber(reward.amount);
        icon->setScale(look.scale);
        icon->setAnchorPoint({0.5, 0.5});
        // Half a slot is added to reach its middle: slot 0 is centred at 5 + 41.25 = 46.25 by
        // default.
        icon->setPosition(look.edge + look.slot * (slot + 0.5), look.height / 2);
        icon->showClickTip();
        if (look.firstGlows && k == 0) icon->showMaskEffect();
        if (look.heroFrame && reward.type == HERO_CARD_TYPE) icon->setIconColor(HERO_FRAME_COLOR);
    }
}
