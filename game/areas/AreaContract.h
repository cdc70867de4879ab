#pragma once
// What an area's code may use, in one include. Every stage controller, enemy
// and boss file under game/areas/ includes this header, its own neighbours
// in game/areas/ and the engine, and nothing else of the game
// (tests/game/LayersTest.cpp holds it to that). A need that is not met here
// is a change to this header, made where everyone sees it.
//
// The three ways of making things:
// - Spawn: each enemy and boss file offers one make function that `new`s its
//   object (which enters the object lists itself; the object pass deletes it
//   once KillObject has marked it; nobody else deletes it). The area's
//   EnemyFactory (EnemyMap.h) calls the make functions for the enemy map's
//   ids; the stage controller calls them at its frames.
// - Fire: FireBullet for one ordinary bullet; shot emitters
//   (CEneyShotPutEnemy) for the patterns an enemy fires while its fire word
//   is up; homing lasers, beams, missiles and weapon pods by their classes.
// - Explode: Explode at a point or an object, or a destruction class that
//   the object pass acts on when the object dies.
// Score goes through AddScore, progress into the save data through
// Progress.h, and the ship is seen only through its face (ShipFace.h).

// The object model: the bases, links and weak references, the pass's
// checks, random numbers, sound and resource slots, destruction classes.
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/EnemyClipBySec.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"

// The player's public face: state, form, gauge, hits, multiplier, the hold
// flags; its position through GetPlayerPosition (Helpers.h).
#include "game/objects/ShipFace.h"

// What a lower room hands up through a hook: the whole-field bullet clear.
#include "game/objects/PlayHooks.h"

// Spawning: scenes and the enemy map with its factory.
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"

// Bullets, lasers, beams, missiles, shot emitters, weapon pods, items, hit
// boxes, and the paths that lasers and flights follow.
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/combat/SpAttack.h"
#include "game/combat/TrailPath.h"

// Explosions, splinters and the common effects.
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/effects/EnemySplinter.h"

// Scenery, fog and lights.
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"

// The camera, its scripts and the screen effects.
#include "game/camera/Camera.h"
#include "game/camera/CameraScripts.h"
#include "game/camera/ScreenEffects.h"

// Boss life gauges, the area title and the boss warning.
#include "game/screen/EnemyLifeGauge.h"
#include "game/screen/System2dDrawObject.h"

// The game's globals and record, the score, the stage phase, the shared
// constants, the pad word; the settings, progress into the save data.
#include "game/save/EffectSettings.h"
#include "game/save/Progress.h"
#include "game/save/Settings.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

// The stage view: the two poses and the weight every stage controller turns
// its backdrop by (gStageViewBlend, gStagePhase, ResetStagePhase above) and
// their maths: the blended world matrix, the eased blends, the decays.
#include "game/areas/common/StageView.h"
