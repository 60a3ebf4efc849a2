#pragma once

#include "base/item_triple.h"
#include "player/heroes/hero_info.h"
#include "ui/screen.h"

class PackageItem;

// Trades a universal item for a particular one. `onExchanged` runs after every trade, even once this has closed.
class UniversalExchange : public Screen {
protected:
    UniversalExchange(std::string_view layout, double arrowSeconds, std::function<void()> onExchanged);

    Weak<PackageItem> m_UniversalItem, m_HeroItem;
    std::function<void()> onExchanged_;
};

// Universal fragments into a hero's souls.
class UniversalLayer : public UniversalExchange {
public:
    // Made hidden inside the screen whose button shows it, for `SetHeroID` and `Show`; its close button hides it.
    explicit UniversalLayer(std::function<void()> onExchanged);
    // Shown at once, and gone when closed.
    UniversalLayer(int heroId, std::function<void()> onExchanged);

    void SetHeroID(int heroId);
    // Over a dialog whose close button stands near its own, it lies so that its own covers that one.
    void Show();
    void close() override;

private:
    void layCloseOnTheOneUnder();

    void UpdateUniversalLayer();
    void OnUniversal(int count);

    int m_iHeroID = 0;
    int m_iType = 0;
    bool kept_ = true;
    Vec2 lifted_;  // of its content, to lay its close button on the one under it
};

// The universal equipment item into what a piece's next star takes. Made hidden by the awakening table, for
// `SetHeroID` and `Show`; its close button hides it.
class UniversalEquipLayer : public UniversalExchange {
public:
    explicit UniversalEquipLayer(std::function<void()> onExchanged);

    void SetHeroID(int heroId, const EquipInfo& piece);
    void Show() { setVisible(true); }
    void close() override { setVisible(false); }

private:
    void UpdateUniversalLayer();
    void OnUniversal(int count);
    void celebrate();

    int m_iHeroID = 0;
    EquipInfo m_oData;
    ItemTriple starItem_;  // what the piece's star takes first, from its star record
};
