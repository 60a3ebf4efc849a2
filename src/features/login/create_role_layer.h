#pragma once

#include "ui/screen.h"

// Plays the opening story, and then hands the accepted name to the host.
class CreateRoleLayer : public Screen {
public:
    CreateRoleLayer();

    static void storyOver();
};
