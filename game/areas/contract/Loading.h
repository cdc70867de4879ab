#pragma once
// What an area's descriptor (game/areas/common/AreaDescriptor.h) is made
// of: the makers the scene switch calls for its scene (its stage
// controller and its enemy factory) and the rows of the scene's load
// tables (models, pattern textures, sprite textures, music) that fill the
// slots its code names, and its scene's looks (SceneLooks.h) that the
// rooms below the areas read instead of asking which scene runs.
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/scenes/SceneLooks.h"
#include "game/scenes/SceneTables.h"
#include "game/scenes/Scenes.h"
