#pragma once
// Scenery and lights: the background billboards, the fog presets, the scene
// lights and the lens flare. What kind of each an area wants it passes as
// the object's kind or parameter; nothing below the areas asks which area
// is running.
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
