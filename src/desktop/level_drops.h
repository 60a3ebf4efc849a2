#pragma once

#include "host/level_drop_info.h"

// The desktop host has no map files: a stage's own row names its enemies.
LevelDrop levelDropFromTables(int levelId, int difficulty);
