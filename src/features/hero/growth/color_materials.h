#pragma once

#include <functional>

#include "tables/attributes.h"
#include "ui/screen.h"

class HeroInfo;

// One of the four materials that a hero's next colour takes.
struct MaterialSlot {
    int position = 0;  // from 1
    int m_iItemID = 0;
    std::int64_t m_iNeedCount = 0;
    std::int64_t m_iNowCount = 0;
    int m_iPosID = 0;  // above 0 once inlaid
    AttrBonus gain;

    bool isInlaid() const { return m_iPosID > 0; }
    bool isShort() const { return m_iNowCount < m_iNeedCount; }
    bool isReady() const { return !isInlaid() && !isShort(); }
};

// None at the top colour.
std::vector<MaterialSlot> materialSlotsOf(const HeroInfo& hero);

// The row of slots.
class AscandPropList : public View {
public:
    AscandPropList();

    // A tapped slot goes to `onTap`.
    void UpdatePropList(const std::vector<MaterialSlot>& slots, std::function<void(const MaterialSlot&)> onTap);
    void ShowEffect(const std::vector<int>& positions);

private:
    Weak<ListView> list_ = widget("list");
};

// One slot's material with its counts and gain; it offers to inlay it or to find more.
class AscandPropInfo : public Screen {
public:
    AscandPropInfo(int heroId, const MaterialSlot& slot);

private:
    void UpdatePropInfo();
    void OnGetProp();
    void OnInlay();

    int heroId_;
    MaterialSlot slot_;
};
