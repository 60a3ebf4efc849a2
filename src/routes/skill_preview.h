#pragma once

namespace routes::skill_preview {

// Plays a hero's attacks and skills on a small battlefield.
void openBattleShow(int heroId);

}  // namespace routes::skill_preview
