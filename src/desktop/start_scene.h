#pragma once

// The host's own first scene, from which the player enters the game.
void showStartScene();
