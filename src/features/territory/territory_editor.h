#pragma once

// "PVP_TERRITORY_EDIT": the land line-up against the defenders of a camp, with a back step that closes it.
void openTerritoryEditor(int camp);
