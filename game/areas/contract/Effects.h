#pragma once
// Explosions (Explode, or a destruction class the object pass acts on at
// death), splinters, and the effect family: billboards, glows, flames and
// the 3D effect holders that follow an object.
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/effects/EnemySplinter.h"
