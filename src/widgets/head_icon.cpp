/*
 * Fills a framed icon with an item, hero or soul and answers its touches. The init presets build
 * the parts. setCardId then stores type, id and job and passes picture, stars, level and colour on
 * to the parts. What comes later, such as frame colours, hero events, the furniture mark and the
 * tips, reads those stored values, so it depends on a card having been set. A preset with a name
 * must run before setCardId, which fills only a label that exists.
 */
#include "widgets/head_icon.h"

#include <array>

#include "base/color_markup.h"
#include "base/events.h"
#include "base/item_type.h"
#include "base/log.h"
#include "engine/audit.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "player/heroes/hero_info.h"
#include "player/items/item_kinds.h"
#include "routes/bag.h"
#include "tables/heroes.h"
#include "tables/home_items.h"
#include "tables/soul_sources.h"
#include "ui/game_color.h"
#include "ui/gray_manager.h"
#include "ui/small_effects.h"
#include "widgets/item_source.h"

namespace {

constexpr const char* MASK_EFFECT = "effect_444";
constexpr const char* FURNITURE_MARK = "imageType";
constexpr int PURPLE = 9, ORANGE = 14;
constexpr int LEAST_ORANGE_QUALITY = 13;
constexpr std::array JOB_PICTURES{"ui_main/common_item/attack.png", "ui_main/common_item/defense.png",
                                  "ui_main/common_item/assist.png"};

// A card of quality 13 gives ORANGE (14), one of quality 12 gives PURPLE (9). A card that the
// table lacks gives colour 1.
int colorByQuality(int cardId) {
    const auto card = tables::_card(cardId);
    if (!card) return 1;
    return card->main.quality >= LEAST_ORANGE_QUALITY ? ORANGE : PURPLE;
}

// A negative x scale cancels the mirroring of the icon around the part. It is derived from the y
// scale, so a second call changes nothing: y 0.5 gives x -0.5 each time.
void unmirror(Node* part) {
    if (part) part->setScaleX(-part->getScaleY());
}

}  // namespace

// The recipe is looked up only for furniture, so other types end with no picture. An equip_type of
// 3 gives "ui_main/Home/HomePictures/equip_type_3.png".
std::optional<std::string> furnitureKindPicture(int type, int id) {
    const auto recipe = type == ITEM_FURNITURE ? getFurByTypeAndID(type, id) : nullptr;
    if (!recipe) return {};
    return formatText("ui_main/Home/HomePictures/equip_type_%d.png", recipe->equip_type);
}

// The soul mark is made for custom icons too, because showHun uses it without a check.
HeadIcon::HeadIcon(bool custom) : soulMark_(addImage("soul", "images/HeadIcon/common_item_23.png")) {
    if (!custom) init_default();
}

void HeadIcon::init_default() {
    _init_progress_bar();
    _init_ui_star();
    _init_ui_level();
    _init_ui_num();
}

void HeadIcon::init_custom1() {
    _init_name_label();
    name_->setTextColor(GameColor::BlackBrown);
    _init_selected_img();
}

void HeadIcon::init_custom2() { _init_ui_num(); }

void HeadIcon::init_custom3() {
    _init_ui_star();
    _init_ui_num();
}

void HeadIcon::init_custom4() {
    _init_name_label();
    _init_ui_num();
}

void HeadIcon::init_custom5(bool hideJob) {
    // Remembered as well as obeyed here: setHeroId would otherwise build and show the mark itself.
    jobHidden_ = hideJob;
    _init_ui_level();
    _init_ui_star();
    if (!hideJob) _init_ui_card_type();
}

void HeadIcon::hideJob() {
    jobHidden_ = true;
    if (job_) job_->setVisible(false);
}

void HeadIcon::init_custom6() {
    jobHidden_ = false;
    _init_ui_card_type();
}

void HeadIcon::_init_name_label(double x, double y, double size, std::optional<Color> color) {
    if (!name_) name_ = add<Text>();
    name_->setName("item_name");
    name_->setMaxWidth(ICON_SIDE * 1.4);
    if (color) name_->setTextColor(*color);
    set_name_label_info(x, y, size);
}

void HeadIcon::_init_selected_img() {
    addSelectedMark("player_info_text_11");
    showSelected(false);
}

void HeadIcon::_init_ui_star() { addStars(MAX_HERO_STAR, "ui_main/common_item/xingxing.png"); }

void HeadIcon::_init_ui_card_type() {
    // Presets and _update_ui_card_type may both ask for the mark, and the icon must have only one.
    if (job_) return;
    job_ = addImage("card_type", JOB_PICTURES[0], 38);
    job_->setPosition(16, ICON_SIDE - 16);
}

void HeadIcon::_update_ui_card_type() {
    // Builds the mark if no preset did, so that job_ can be used below.
    _init_ui_card_type();
    job_->setVisible(true);
    if (const auto picture = atPosition(JOB_PICTURES, jobId_)) job_->setImage(*picture);
}

void HeadIcon::setCardId(int type, int id, bool ignoreAwake) {
    // Stored before the colour is set, because setIconColor overrides the colour by type_ and id_.
    type_ = type;
    id_ = id;
    jobId_ = GameItem::getCardType(type, id);
    // The player's own look needs a hero type and data for that hero; otherwise the general icon
    // is taken.
    const bool followsOwnHero = !ignoreAwake && isHeroItemType(type) && GameItem::getData(type, id);
    setHead(followsOwnHero ? GameItem::getMyHeroIcon(type, id) : GameItem::getIcon(type, id));
    setStarNum(GameItem::getStar(type, id));
    setLevel(GameItem::getLevel(type, id));
    setIconColor(GameItem::getColor(type, id));
    showHun(isSoulItemType(type));
    if (name_) set_name(GameItem::getName(type, id));
}

void HeadIcon::setHeroId(int id, bool followEvents, bool ignoreAwake, std::optional<int> clothStar) {
    setCardId(ITEM_HERO, id, ignoreAwake);
    showNumber(false);
    showExpBar(false);
    if (!jobHidden_) _update_ui_card_type();
    if (followEvents) openHeroEvent();
    // Comes after setCardId, whose picture it replaces.
    if (clothStar) showCustomHero(*clothStar);
}

void HeadIcon::setHeroData(const HeroIconData& hero) {
    // Fills in the values from GameItem first; the calls below overwrite stars, level and colour.
    // Events stay off here, as their handlers would read GameItem again.
    setHeroId(hero.id);
    setStarNum(hero.star);
    setLevel(hero.level);
    setIconColor(hero.color);
}

void HeadIcon::showCustomHero(int clothStar) {
    if (tables::_card(id_)) setHead(GameItem::getCustomHeroIcon(id_, clothStar));
}

void HeadIcon::openHeroEvent() {
    // The exchange sets the flag and gives its old value, so repeated calls to setHeroId subscribe
    // once.
    if (std::exchange(followsHero_, true)) return;
    // The empty event passed in only tells the lambda which type E to listen for.
    const auto follow = [this]<class E>(E, std::function<void()> update) {
        helper::EventDispatcher().addEventListener<E>(this, [this, update](const E& event) {
            // id_ is read when the event arrives, so an icon given another hero follows the new
            // one.
            if (event.id == id_) update();
        });
    };
    follow(HeroColorChanged{}, [this] { setIconColor(GameItem::getColor(type_, id_)); });
    follow(HeroLevelChanged{}, [this] { setLevel(GameItem::getLevel(type_, id_)); });
    follow(HeroStarChanged{}, [this] { setStarNum(GameItem::getStar(type_, id_)); });
}

void HeadIcon::setFakeItem(FakeItem item) {
    fake_ = std::move(item);
    // Read from fake_, since the argument has been moved from. fake_ is kept for showFakeItemTip.
    setHead(fake_.picture);
    frame_->setImage(ORANGE_ICON_FRAME);
    // A count of 0 leaves the number as it is.
    if (fake_.count != 0) setNumber(fake_.count);
    showHun(false);
}

void HeadIcon::set_name(std::string_view name) {
    if (name_) name_->setString(name);
}

void HeadIcon::set_name_label_info(double x, double y, double size) {
    if (!name_) return;
    name_->setPosition(x, y);
    name_->setFontSize(size);
}

void HeadIcon::set_name_label_color(std::string_view color) {
    const auto [r, g, b] = colorToRgbType(color);
    if (name_) name_->setTextColor({r, g, b});
}

// A soul is framed by the hero's aptitude, whatever the hero's colour.
void HeadIcon::setIconColor(int color) {
    // The type outranks the colour passed in: a hero soul whose card has quality 12 is framed in
    // 9, even if 14 was asked for.
    if (type_ == ITEM_LEAD_SOUL) color = ORANGE;
    if (type_ == ITEM_HERO_SOUL) color = colorByQuality(id_);
    frame_->setImage(frameOfColor(color));
}

void HeadIcon::setCardIconColorByQuality() {
    // Call it after setCardId, which sets the ordinary colour. Souls need no such call, as
    // setIconColor already goes by quality for them.
    if (type_ == ITEM_HERO) setIconColor(colorByQuality(id_));
}

// Made on first use, since few icons ever show it.
void HeadIcon::showMaskEffect(bool shown) {
    Node* effect = getChildByName(MASK_EFFECT);
    // Hiding an effect that was never made creates nothing.
    if (!effect && shown) effect = addEffectToNodeWithGap(this, MASK_EFFECT, 2, 1.5);
    if (effect) effect->setVisible(shown);
}

void HeadIcon::showHun(bool shown) { soulMark_->setVisible(shown); }

void HeadIcon::showFurniture() {
    // Removed first, so that an icon used again neither stacks two marks nor keeps that of its
    // former item.
    removeChildByName(FURNITURE_MARK);
    const auto picture = furnitureKindPicture(type_, id_);
    showNumber(!picture);
    if (picture) addImage(FURNITURE_MARK, *picture, 42)->setPosition(86, 23);
}

void HeadIcon::setGrey(bool grey) { helper::GrayManager::setGray(this, grey); }

void HeadIcon::setStock(std::int64_t left) {
    setNumber(left);
    // Set both ways, so a refilled stock loses its grey: 0 greys the icon, 5 restores it.
    setGrey(left <= 0);
    if (count_) auditAsZeroCount(*count_);
}

void HeadIcon::setReverse() {
    // Only parts that exist by now are turned, so call this after the level and job have been
    // built. Either may be missing.
    Node* level = getChildByName("level_node");
    unmirror(level);
    if (level) level->setAnchorPoint(0, 1);
    unmirror(job_.lock());
}

void HeadIcon::showPressTip() {
    cover_->setSwallowTouches(false);
    // The tip reads type_ and id_ when the touch comes, so the icon may be given another item
    // without setting this again.
    CardInfoTip::showOnHold(cover_, [this](TipMode mode, Vec2 point) { openTip(mode, point); });
}

void HeadIcon::showClickTip() {
    cover_->setSwallowTouches(false);
    CardInfoTip::showOnTap(cover_, [this](TipMode mode, Vec2 point) { openTip(mode, point); });
}

void HeadIcon::showFakeItemTip() {
    cover_->setSwallowTouches(false);
    CardInfoTip::showWhileHeld(cover_, [this](TipMode, Vec2 point) { CardInfoTip::showFakeItem(fake_, point); });
}

void HeadIcon::getJumptoTip(std::string_view param) {
    cover_->setSwallowTouches(false);
    // The comparison is made now and only its result is kept, since the text behind the view may
    // be gone by the time of the touch.
    CardInfoTip::showWhileHeld(
        cover_, [this, forMystery = param == "mystery"](TipMode, Vec2 point) { openSources(forMystery, point); });
}

void HeadIcon::setCallback(WidgetCallback callback, TapFeedback feedback) {
    // With no callback given, a tap leaves a line in the log.
    if (!callback) callback = [] { vip_log("------callback is nil--------"); };
    cover_->setCallback(std::move(callback), {.pressEffect = false, .sound = feedback.sound});
}

void HeadIcon::setHeadIconSwallowTouches() { cover_->setSwallowTouches(true); }

void HeadIcon::openTip(TipMode mode, Vec2 point) const {
    // Heroes and fashions have tips of their own. Furniture goes past the next test to the last
    // call, which also takes the attributes from setHomePro.
    if (type_ == ITEM_HERO) return CardInfoTip::showHero(id_, mode, point);
    if (type_ == ITEM_FASHION) return CardInfoTip::showfashionItem(type_, id_, mode);
    if (type_ != ITEM_FURNITURE) return CardInfoTip::showItem(type_, id_, mode, point);
    CardInfoTip::showHomeItem(type_, id_, mode, point, furniture_);
}

void HeadIcon::openSources(bool forMystery, Vec2 point) const {
    if (type_ == ITEM_COLOR_MATERIAL) return void(openItemSource(type_, id_, forMystery));
    const auto source = get_soul_source_go(id_);
    // Going to the source takes a row with a non-zero soul_type and an item that is not itself a
    // soul. Everything else gets the ordinary tip at the touched point.
    if (source && source->soul_type != 0 && !isSoulItemType(type_)) return routes::bag::openJumpto(type_, id_);
    openTip(TipMode::Press, point);
}
