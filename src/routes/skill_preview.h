#pragma once

namespace routes::skill_preview {

// Plays a hero's attacks and skills on a small battlefield.
void openBattleShow(int heroId);
// What awakening changes: the weapon's projectiles now and next, and the four looks.
void openBulletShow(int heroId);
void openClothShow(int heroId);

}  // namespace routes::skill_preview
