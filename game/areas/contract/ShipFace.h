#pragma once
// The ship's face: what an area may know of the player's ship (its state,
// form, gauge, hits, multiplier, the hold flags). Its position comes
// through GetPlayerPosition (Objects.h); nothing of an area reaches the
// ship's class.
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/objects/ShipFace.h"
