#pragma once

// Energy, skill points and vitality come back a point at a time. Each step runs once a second.
void autoAddEnergyListener();
void updateSkillPoints();
void autoAddVitalityListener();

// Starts the timer service afresh with those three steps; the login calls it.
void startRegainTimers();

// Seconds for each skill point.
int getSkillPointCd();
