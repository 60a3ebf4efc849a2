#pragma once

#include "ui/screen.h"

// Asks before a war god goes back to its first level.
class WuShenRecycleLayer : public ZEKDialogBase {
public:
    WuShenRecycleLayer();

    void UpdateWuShenRecycle(int warGodId);

private:
    void restore();

    int m_iWuShenID = 0;
};
