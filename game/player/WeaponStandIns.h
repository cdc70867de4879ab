#pragma once
// Where the ship hands over to its weapons, screens and effect holders: the
// missiles, the beam saber, the buster rifle, and the effect holders it
// leaves (shock-wave rings, glow anchors). Each function is the one place
// its class is created; the weapons' live beside their classes
// (PlayerMissile.cpp, BeamSaber.cpp, BusterRifle.cpp, HomingLaser.cpp), the
// holders' in WeaponStandIns.cpp. The continue screen and the game-over
// caption belong to the front end: the ship reaches them through its play
// hooks (PlayHooks.h).
#include <cstdint>

#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;
class CEnemyPlayer;

// A homing laser (ORIGINAL fighter) or a missile (APPENDIX armer) at a
// point, heading in half-turns. True when it was launched.
bool LaunchHomingLaser(CEnemyPlayer& ship, plat::Vector3 at, float heading, float speed);
bool LaunchMissile(CEnemyPlayer& ship, plat::Vector3 at, float heading, float speed);

// The beam saber of a swing (combo 0 to 2) and one of its five hit boxes at
// an offset from the ship.
void SwingBeamSaber(CEnemyPlayer& ship, int32_t combo);
void MakeSaberHitCheck(CEnemyPlayer& ship, plat::Vector3 offset);

// One frame of the buster rifle at its level (1 to 8); powered 0 while the
// gauge is too low to charge. True when it was made.
bool FireBusterRifle(CEnemyPlayer& ship, int32_t level, int32_t powered);

// The effect holders the ship leaves: a dim shock-wave ring (ring size,
// segment cell) and an engine-glow anchor on a part (local position, glow
// direction, size, cell).
void MakeDimRingHolder(plat::Vector3 at, float size, int32_t cell);
void MakeGlowAnchorHolder(CEnemyGlobal* part, plat::Vector3 local, plat::Vector3 direction, float size, int32_t cell);
