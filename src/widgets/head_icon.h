#pragma once

#include "widgets/card_info_tip.h"
#include "widgets/framed_icon.h"

// A hero that is not, or not as, the player's own.
struct HeroIconData {
    int id = 0;
    int star = 1;
    int level = 1;
    int color = 1;
};

// The icon of any item, hero or soul. widgets/icon_spots.h has its common uses in one line each.
class HeadIcon : public FramedIcon {
public:
    // A custom icon is only the picture in its frame, until a preset or a part builder adds to it.
    explicit HeadIcon(bool custom = false);

    void init_default();                      // experience bar (hidden), stars, level, count
    void init_custom1();                      // brown name, "selected" mark (hidden)
    void init_custom2();                      // count
    void init_custom3();                      // stars, count
    void init_custom4();                      // name, count
    void init_custom5(bool hideJob = false);  // level, stars, job
    void init_custom6();                      // job
    void _init_name_label(double x = 55, double y = -30, double size = 30, std::optional<Color> color = {});
    void _init_selected_img();
    void _init_ui_star();
    void _init_ui_card_type();

    // A hero has the look, colour, stars and level of the player's own; `ignoreAwake` takes its first look.
    void setCardId(int type, int id, bool ignoreAwake = false);
    void setHeroId(int id, bool followEvents = false, bool ignoreAwake = false, std::optional<int> clothStar = {});
    void setHeroData(const HeroIconData& hero);
    void showCustomHero(int clothStar);
    void openHeroEvent();  // follows the hero's colour, level and stars
    void setFakeItem(FakeItem item);
    int getItemType() const { return type_; }
    int getItemId() const { return id_; }

    void set_name(std::string_view name);
    void set_name_label_info(double x = 55, double y = -30, double size = 30);
    void set_name_label_color(std::string_view color);  // "#4e1f0b"
    void setIconColor(int color);
    void setCardIconColorByQuality();  // for a hero card that the player does not own yet
    void _update_ui_card_type();       // shows the job
    void showMaskEffect(bool shown = true);
    void showHun(bool shown);  // the soul mark
    void hideJob();            // a small head, whose job mark would read as a badge
    void showFurniture();      // its kind, in place of the count
    void setHomePro(FurnitureAttributes attributes) { furniture_ = std::move(attributes); }
    void setGrey(bool grey);
    void setStock(std::int64_t left);  // what is left to spend of it: "x0", greyed, when none
    void setReverse();                 // keeps the level and job readable on a mirrored icon

    // Each replaces the others. The tips let the touch go on to the icon's own callback and to what lies behind it.
    void showPressTip();
    void showClickTip();
    void showFakeItemTip();
    void getJumptoTip(std::string_view param = {});  // where to get it; "mystery" from a hero's mystery screen
    void setCallback(WidgetCallback callback, TapFeedback feedback = feedback::none);
    void setHeadIconSwallowTouches();

private:
    void openTip(TipMode mode, Vec2 point) const;
    void openSources(bool forMystery, Vec2 point) const;

    Weak<ImageView> soulMark_, job_;
    Weak<Text> name_;
    int type_ = 0, id_ = 0, jobId_ = 0;
    bool jobHidden_ = false, followsHero_ = false;
    FurnitureAttributes furniture_;
    FakeItem fake_;
};

// The mark of a furniture piece's kind; nothing for any other item.
std::optional<std::string> furnitureKindPicture(int type, int id);
