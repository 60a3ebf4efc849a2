#pragma once

#include "base/item_triple.h"
#include "ui/screen.h"

class PackageItem;
struct EquipInfo;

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
    void Show() { setVisible(true); }
    void close() override;

private:
    void UpdateUniversalLayer();
    void OnUniversal(int count);

    int m_iHeroID = 0;
    int m_iType = 0;
    bool kept_ = true;
};

// The universal equipment item into what a piece's next star takes.
class UniversalEquipLayer : public UniversalExchange {
public:
    UniversalEquipLayer(int heroId, const EquipInfo& piece, std::function<void()> onExchanged);

private:
    void UpdateUniversalLayer();
    void OnUniversal(int count);
    void celebrate();

    ItemTriple starItem_;
};
