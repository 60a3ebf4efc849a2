/*
 * Builds small celebratory effects and text helpers for prizes. The star tables feed one builder,
 * which gives each star its own endless animation after a short wait. The fireworks are added to a
 * node of the caller's and remove themselves, whereas the star layers and the turning light are
 * returned as new nodes for the caller to place. The prize helpers join a name to its amount and
 * keep a dark panel fitted behind the words.
 */
#include "widgets/celebrations.h"

#include <array>
#include <span>

#include "base/item_type.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"

namespace {

// One star of a field: its place in design points, the seconds before it starts to shine, its
// effect and its scale.
struct Twinkle {
    Vec2 position;
    double delay;
    const char* effect;
    double scale;
};

constexpr const char* WARM = "effect_311";
constexpr const char* COLD = "effect_312";

constexpr Twinkle GAIN_STARS[]{{{747, 313}, 1, COLD, 0.6},   {{102, 492}, 0.5, COLD, 0.9}, {{813, 236}, 0, COLD, 1.2},
                               {{295, 265}, 0.5, WARM, 0.5}, {{148, 135}, 0, WARM, 0.8},   {{705, 100}, 1, WARM, 0.5},
                               {{533, 298}, 1, WARM, 1.2},   {{250, 490}, 0, WARM, 1},     {{290, 477}, 0.5, WARM, 0.5},
                               {{812, 506}, 0, WARM, 0.8}};

constexpr Twinkle SKY_STARS[]{{{313, 549}, 1, COLD, 0.3},  {{432, 650}, 0, WARM, 0.4},    {{548, 603}, 0.5, COLD, 0.5},
                              {{691, 635}, 1, WARM, 0.4},  {{725, 596}, 0, COLD, 0.3},    {{925, 640}, 1, COLD, 0.4},
                              {{1013, 544}, 0, WARM, 0.4}, {{1047, 619}, 0.5, COLD, 0.5}, {{1099, 586}, 1, COLD, 0.3},
                              {{437, 533}, 0, WARM, 0.3}};

// The field takes the full design size, so the table's positions are design points wherever the
// layer is added.
Node* createStarField(std::span<const Twinkle> stars) {
    auto* field = make<Node>();
    field->setContentSize(director::designSize);
    for (const Twinkle& twinkle : stars) {
        auto* star = field->add<FrameEffect>(twinkle.effect);
        star->setPosition(twinkle.position);
        star->setScale(twinkle.scale);
        const Action shine = act::repeatForever(createAnimateByAttr(twinkle.effect, 19, 10));
        // The endless shine starts from a call after the delay, so the wait happens once and is
        // not part of the loop. Stars with different delays stay out of step.
        star->runAction(
            act::sequence({act::delay(twinkle.delay), act::call([star, shine] { star->runAction(shine); })}));
    }
    return field;
}

}  // namespace

// The offsets grow with the scale: at 1.5 the corner (50, 50) becomes (75, 75).
void addCommonLihuaEffect(const Weak<Node>& node, double scale) {
    constexpr const char* effect = "effect_126";
    constexpr int order = 100;
    double delay = 0;
    for (const Vec2 corner : {Vec2(50, 50), Vec2(-50, -50), Vec2(-50, 50), Vec2(50, -50)}) {
        auto* firework = make<FrameEffect>(effect);
        firework->setPosition(corner * scale);
        firework->setScale(scale);
        node->addChild(firework, order);
        // The delay grows before it is used, so the four fireworks start after 0.5, 1, 1.5 and 2
        // seconds.
        delay += 0.5;
        firework->runAction(act::sequence({act::delay(delay), createAnimateByAttr(effect, 8, 15), act::removeSelf()}));
    }
    sound::playEffect("sound_fight_get_fly");
}

Node* createRotateEffect() {
    auto* light = make<Sprite>("images/manual/light_1.png");
    // One full turn takes 8 seconds and repeats for as long as the sprite lives.
    light->runAction(act::repeatForever(act::rotateBy(8, 360)));
    return light;
}

Node* create_bg_star_effect() { return createStarField(GAIN_STARS); }
Node* create_hlbg_star_effect() { return createStarField(SKY_STARS); }

std::optional<GiftShow> GetEffecBySendItem(int type, int id) {
    if (type != ITEM_EXCHANGE) return {};
    switch (id) {
        case 8054: return GiftShow{"qcmg", 6, 15};
        case 8069: return GiftShow{"www", 2, 7};
        case 8070: return GiftShow{"lsyj", 3, 9};
        case 8071: return GiftShow{"qcmg", 6, 12};
        default: return {};
    }
}

std::string prizeLine(std::string_view name, std::string_view amount) {
    // A no-break space: a line may not end between the name and its amount.
    return std::string(name) + "\u00a0x" + std::string(amount);
}

// The ground is a child of the text, found again by its name, so repeated calls refit one panel
// instead of stacking several.
void groundPrizeName(Text& name, bool shown) {
    constexpr Vec2 padding{6, 1};  // design points around the words
    constexpr const char* groundName = "name_ground";
    auto* ground = name.getChildByName<Panel>(groundName);
    // Hiding keeps an existing ground for later and creates none.
    if (!shown) {
        if (ground) ground->setVisible(false);
        return;
    }
    if (!ground) {
        ground = make<Panel>();
        ground->setStyle("shade");
        name.addChild(ground, -1, groundName);
    }
    // The box is that of the drawn words, not of the text's whole area. Words of 100 by 20 get a
    // ground of 112 by 22, and empty words hide it.
    const Rect ink = name.inkBox();
    ground->setVisible(!ink.isEmpty());
    ground->setPosition(ink.x - padding.x, ink.y - padding.y);
    ground->setContentSize({ink.width + 2 * padding.x, ink.height + 2 * padding.y});
}
