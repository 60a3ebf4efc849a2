#pragma once

#include "widgets/card_info_tip.h"
#include "widgets/framed_icon.h"

// A war god. It starts with its lock and its "selected" mark shown.
class WuShenIcon : public FramedIcon {
public:
    WuShenIcon();

    void setCardId(int type, int warGodId);
    void setHeroId(int warGodId);  // and hides the count, the bar, the mark and the lock
    void setIconColor(int color);
    void showLock(bool shown);
    void setGrey(bool grey);  // the picture and the cover only
    void showPressTip();
    void showClickTip();

private:
    void openTip(TipMode mode, CardInfoTip::Point point) const;

    Weak<ImageView> lock_;
    int type_ = 0, id_ = 0;
};

// The large picture of a war god, from its origin up and to the right.
class WuShenNode : public Node {
public:
    void set_wushen_id(int warGodId);
    void setGray(bool grey) { setGreyTree(grey); }
};
