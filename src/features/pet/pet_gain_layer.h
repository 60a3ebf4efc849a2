#pragma once

#include "ui/screen.h"

// An egg rocks and breaks, and the new pet is revealed. It needs only the pet's table row.
class PetGainLayer : public Screen {
public:
    explicit PetGainLayer(int petId);

    void close() override;

private:
    void rockEgg();
    void breakEgg();
    void showGet();
    void showLights();

    int petId_;
    Weak<ImageView> egg_ = widget("center.status_egg.egg");
    Weak<Panel> reveal_ = widget("center.status_get");
};
