/*
 * Draws composite icons by making an existing image the ground and stacking pictures on it as
 * children. The skill, monster and card setters go through startAfresh, which drops the old
 * layers, so one image can be redrawn for another subject. The layers take their size from the
 * image, so the ground and the clearing come before them. Tips are attached last, through
 * CardInfoTip, and change nothing in the drawing.
 */
#include "widgets/image_icons.h"

#include "base/item_type.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/heros.h"
#include "rules/stage_preview.h"
#include "tables/heroes.h"
#include "tables/stages.h"
#include "widgets/skill_icon.h"

namespace {

// The picture takes 96 points of a cell ICON_SIDE wide. Kept as a share, it leaves the same rim of
// frame whatever size the image has.
constexpr double PICTURE_SHARE = 96 / ICON_SIDE;

void startAfresh(IconImage image, std::string_view ground, double scale) {
    image->removeAllChildren();
    image->setImage(ground);
    image->setScale(scale);
}

ImageView* addLayer(IconImage image, std::string_view path, double share = 1) {
    auto* layer = image->add<ImageView>(path);
    // Without this the widget would take the picture's own size, and the size set next would not
    // hold.
    layer->ignoreContentAdaptWithSize(false);
    layer->setContentSize(image->getContentSize() * share);
    layer->setPosition(image->getContentSize().center());
    return layer;
}

void drawFramed(IconImage image, std::string_view picture, int color, double scale) {
    startAfresh(image, ICON_COVER, scale);
    addLayer(image, frameOfColor(color));
    addLayer(image, picture, PICTURE_SHARE);
}

// Picture and frame are greyed apart: setSkillIcon passes one flag for both, setSkillIcon2 leaves
// the picture in colour.
void drawSkill(IconImage image, int skillId, double scale, bool greyPicture, bool greyFrame) {
    startAfresh(image, "ui_main/ui_skill_cover2.png", scale);
    addLayer(image, skillPicture(skillId), PICTURE_SHARE)->setGrey(greyPicture);
    addLayer(image, "ui_main/common_item/hero_50.png")->setGrey(greyFrame);
}

}  // namespace

// Bosses and monsters are looked up in different tables, so the flag must go with the id. The
// record may be empty; setMonsterIcon then draws the unknown-item picture.
Record<EnemyRecord> enemyRecordOf(const PreviewEnemy& enemy) {
    return enemy.isBoss ? boss_xml_data(enemy.id) : monster_xml_data(enemy.id);
}

void setMonsterIcon(IconImage image, const PreviewEnemy& enemy, double scale) {
    const auto record = enemyRecordOf(enemy);
    const std::string picture = record ? "images/ChapterIcon/" + record->image + ".png" : UNKNOWN_ITEM_ICON;
    drawFramed(image, picture, enemy.color, enemy.isBoss ? scale * 1.2 : scale);
    if (!enemy.isBoss) return;
    const Size size = image->getContentSize();
    auto* mark = image->add<ImageView>("ui_main/chapter_2.png");
    // The mark is a child and would be scaled with the image; the inverse cancels that. With a
    // scale of 0.6 a boss stands at 0.72, and the mark gets 1 / 0.72, about 1.39, which shows it
    // at its own size. The image's scale must not be zero.
    mark->setScale(1 / image->getScale());
    mark->setPosition(size.width * 0.33, size.height * 0.91);
    mark->setReadPicture(true);  // the boss's tag reads as part of his icon: a lesson card keeps its room from it
}

void setMonsterIconWithTip(IconImage image, const PreviewEnemy& enemy, double scale) {
    setMonsterIcon(image, enemy, scale);
    // The enemy is captured by value, because the callback runs when the icon is held, long after
    // the caller's reference may have ended.
    CardInfoTip::showWhileHeld(image,
                               [enemy](TipMode mode, Vec2 point) { CardInfoTip::showMonster(enemy, mode, point); });
}

void setStakePicture(IconImage image) { drawFramed(image, "ui_main/chapter_enemy_15.png", 1, 1); }

void setHorseIcon(IconImage image, double scale) {
    setStakePicture(image);
    // Set after the drawing, which puts the scale back to 1.
    image->setScale(scale);
    CardInfoTip::showWhileHeld(image, [](TipMode, Vec2 point) { CardInfoTip::showHorse(point); });
}

void setSkillIcon(IconImage image, int skillId, double scale, bool grey) {
    drawSkill(image, skillId, scale, grey, grey);
}

void setSkillIcon2(IconImage image, int skillId, double scale, bool grey) {
    drawSkill(image, skillId, scale, false, grey);
}

void setBodyIcon(IconImage image, int cardId, double scale, HeroState source) {
    const auto card = card_xml_data(cardId);
    if (!card) return drawFramed(image, UNKNOWN_ITEM_ICON, 1, scale);
    // No hero is found for a card the player lacks, and none is looked for with Initial. Colour,
    // star and level then come from the card's initial values.
    const auto hero = source == HeroState::Owned ? qxdata::Heros().getHero(cardId) : nullptr;
    const int color = hero ? hero->getColor() : card->init_color;
    const int look = card_star_data(cardId, hero ? hero->getStar() : card->init_star)->bone_style_number;
    startAfresh(image, "ui_main/" + card_frame_xml_data(color)->card_frame + ".png", scale);
    // The image itself is the card's frame. A negative order draws this child behind its parent,
    // so the frame's edge covers the picture's. The look has two digits: 3 ends in "_03.png".
    addLayer(image, formatText("hero/card_%s_%02d.png", card->card_res, look), 0.93)->setLocalZOrder(-1);

    const Size size = image->getContentSize();
    image->add<ImageView>(formatText("ui_main/ui-card-0%s.png", card->card_job))
        ->setPosition(size.width - 24, size.height - 24);
    auto* level = image->add<DigitLabel>(std::to_string(hero ? hero->getLevel() : card->init_level),
                                         "ui_main/main_number_card.png", Size(26, 32));
    // Anchored at its lower left corner, so a level with more digits grows to the right and stays
    // on the card.
    level->setAnchorPoint(0, 0);
    level->setPosition(14, 8);
}

void addBigIconTouch(const Weak<Widget>& image, int id, int type, Vec2 point) {
    // The tip goes to the point given here; the one the callback receives is ignored. The bounce
    // takes 0.6 seconds and ends at scale 1, whatever the scale was before.
    CardInfoTip::showWhileHeld(image, [=](TipMode mode, Vec2) {
        type == ITEM_HERO ? CardInfoTip::showHero(id, mode, point) : CardInfoTip::showItem(type, id, mode, point);
        image->runAction(act::sequence(
            {act::scaleTo(0.1, 0.9), act::scaleTo(0.1, 1.1), act::scaleTo(0.2, 0.9), act::scaleTo(0.2, 1)}));
    });
}

Widget* PropInterface::GetHeadIcon(int type, int id) {
    auto* icon = make<Widget>();
    // This relies on the order of the type numbers: a new type below ITEM_GOLD gets a frame by
    // itself, one above it must be named here.
    if (type < ITEM_GOLD || type == ITEM_WAR_GOD_PILL) {
        icon->add<ImageView>(ICON_COVER);
        icon->add<ImageView>(frameOfColor(GameItem::getColor(type, id)));
    }
    icon->add<ImageView>(GameItem::getIcon(type, id));
    return icon;
}
