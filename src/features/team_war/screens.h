#pragma once

// Each makes its screen anew.
void openTeamWarLobby();
void openTeamWarReadyRoom();
void openTeamWarLevelChoice();

// Does nothing while it is closed.
void closeTeamWarPasswordEntry();
