#pragma once
// The camera, its scripts and the screen effects (cross fade, zoom blur,
// after-image); the screen furniture an area shows (the area title, the
// boss warning, the white flash, boss life gauges, the screen fades); and
// the hand-overs a lower room makes upward through PlayHooks (the
// whole-field bullet clear, the game-over caption, the ship let go by a
// launch).
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/camera/Camera.h"
#include "game/camera/CameraScripts.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/PlayHooks.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/screen/FadeMask.h"
#include "game/screen/System2dDrawObject.h"
