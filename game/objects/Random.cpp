/*
 * Defines the two generators; both start from state 1 each run.
 */
#include "game/objects/Random.h"

LcgRandom gGameRandom;
LcgRandom gCosmeticRandom;
