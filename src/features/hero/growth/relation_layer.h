#pragma once

#include "tables/attributes.h"
#include "ui/screen.h"

// A hero's bonds, each with its condition and the button that activates it.
class GeneralRelationLayer : public Screen {
public:
    explicit GeneralRelationLayer(int heroId);

    int getCardID() const { return m_iCardID; }
    // `before` is what the hero had without that bond.
    void showActivated(int position, const MainAttrs& before);
    void close() override;

private:
    void UpdateRelationLayer();

    int m_iCardID;
    Weak<ListView> m_RelationList = widget("m_SbRelationList");
};
