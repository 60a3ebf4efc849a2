#pragma once

// "ClimbTower_Layer", over the hall. The hall sets the top bar and the back step.
void openClimbTower();
