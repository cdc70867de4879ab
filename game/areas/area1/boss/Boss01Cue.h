#pragma once
// The boss cue of area 1's stage: at counter 2800 of phase 4 the stage
// controller makes the boss's controller (GSBoss01 kind 0) and hands it
// itself. The boss's controller adds 1 to the stage's sub-state at four
// moments of the fight (31 -> 32 -> 33 -> 34 -> 35), which the stage's
// phase 5 follows to its end.
class CEnemyGlobal;

// Makes the boss's controller for this stage controller.
CEnemyGlobal* MakeArea1Boss(CEnemyGlobal* stage);
