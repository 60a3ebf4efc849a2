#pragma once

#include "base/item_triple.h"
#include "engine/widgets/panel.h"

struct PreviewEnemy;

struct StripOptions {
    Size cell{106, 94};
    double scale = 1;  // of what stands in a cell
    double gap = 0;
    bool vertical = false;
};

// Equal cells in one row or column. It is as large as they are, so alone in a scroll view it can be scrolled.
class IconStrip : public Panel {
public:
    void SetParam(const StripOptions& options) { options_ = options; }
    double GetListW() const { return getContentSize().width; }
    double GetListH() const { return getContentSize().height; }
    void CenterItem(double offsetX = 0);  // in its parent

protected:
    explicit IconStrip(const StripOptions& options) : options_(options) {}

    void resizeFor(int count);
    void placeInSlot(Node& cell, int slot);  // and names it "item_" and its slot, from 0

    StripOptions options_;
};

// Items as `PackageItem` cells: `at("rewards")->add<PropList>()->UpdatePropList(items)`.
class PropList : public IconStrip {
public:
    using Compare = std::function<bool(const ItemTriple&, const ItemTriple&)>;

    explicit PropList(const StripOptions& options = {}) : IconStrip(options) {}

    // These two count from the next update on.
    void SetShowPress(bool tips) { m_bShowPress = tips; }
    void ShowEffect() { m_bShowEffect = true; }
    void UpdatePropList(ItemTriples entries, bool keepDuplicates = false, const Compare& compare = {});
    void setCardIconColorByQuality();

private:
    bool m_bShowPress = true, m_bShowEffect = false;
};

// The enemies of a stage, each with its tip.
class EnemyList : public IconStrip {
public:
    explicit EnemyList(const StripOptions& options = {.scale = 0.6}) : IconStrip(options) {}

    void UpdateEnemyList(const std::vector<PreviewEnemy>& enemies);
};
