#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

// The popup of items gained, which also previews a gift pack.
class RanBoxLayer : public ZEKDialogBase {
public:
    explicit RanBoxLayer(int order = BOX_REWARD_LAYER_ORDER);

    // Takes the diamond gift packs out of the caller's list.
    void UpdateRanBoxList(ItemTriples& rewards);
    void ShowRanBoxLayer();
    void ShowRewardDouble();
    void setMingYun(std::string_view fate);

    void UpdateGiftBoxList(int packId);
    void ShowGiftBoxLayer();

private:
    void showMode(bool isPreview);
    void showItems(const ItemTriples& items);
    void GiftBoxCondition();
    void showLevelCondition(int level);
    void showCountdown();
    void showCondition(bool isMet, std::string_view text);
    void confirm();
    void openPack();

    int packId_ = 0;
    Weak<Panel> m_PlContent = widget("m_PlContent");
    Weak<ListView> m_SbRanBoxList = widget("m_PlContent.m_SbRanBoxList");
    Weak<Button> m_BtnGet = widget("m_PlContent.m_BtnGet");
    Weak<Text> m_TxtCondition = widget("m_PlContent.m_TxtCondition");
    Weak<Text> m_TxtBg = widget("m_PlContent.m_TxtBg");
    Weak<ImageView> m_ImgGetBg = widget("m_PlContent.m_ImgGetBg");
};

// Only shows them: the caller adds the items. The mark "rewardDouble" says that they were doubled.
void showRewardBox(ItemTriples& rewards, std::string_view mark = {});
void showRewardBox(const ItemTriples& rewards, std::string_view mark = {});
