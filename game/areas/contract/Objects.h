#pragma once
// What every area file is built on: the object model (the drawable bases,
// owner and parent links, weak references, the pass's checks), the game's
// generators, sound slots and shared resource slots, destruction classes,
// the scene ids,
// the small helpers (SinF, SetModel, PlaySoundEffect, PlaySoundAt and an
// object's own Sound; Min, Max, Clamp and Abs in place of <algorithm> and
// <cmath>), the game's globals and the running game's record (the score
// through AddScore, the difficulty through CurrentDifficulty, progress into
// the save data through Progress.h), the pad word and the settings.
//
// One of the area contract's topic headers (game/areas/contract/): an area
// file includes of the rest of the game only these, its own area's files
// and game/areas/common/ (tests/game/LayersTest.cpp holds it to that). A
// need that is not met here is a change to a topic header, made where
// everyone sees it.
// Range-for over a braced list of values, as area scripts write it.
#include <initializer_list>

#include "engine/math/MinMax.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/EnemyClipBySec.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/PlayArea.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/save/EffectSettings.h"
#include "game/save/Progress.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "game/system/PadBits.h"

using zet::Abs;
using zet::Clamp;
using zet::Max;
using zet::Min;
