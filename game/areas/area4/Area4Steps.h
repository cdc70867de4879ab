#pragma once
// The steps area 4's ordinary and launched enemies share (GEnemyA04S01,
// GEnemyA04P01): flying along a heading, steering it toward the ship,
// banking into the turn, the exhaust flame, aimed shots, and their effects
// and sounds. Headings are half-turns (0 up the field, 0.5 to +x, 1 down);
// the ship's place is the field's origin when there is no ship. The
// satellite's homing strike flies by them too: they sit beside the area's
// folders.
#include <cstdint>

#include "game/areas/contract/Objects.h"

namespace area4 {

// Velocity `speed` along the heading; then the heading wrapped into [0, 2]
// (2 itself stays: WrapHeading, Spawning.h) and the yaw turned to it.
void FlyFromHeading(CEnemyRender3D& enemy, float& heading, float speed);

// Turns the heading toward the ship the shorter way, half the difference a
// frame and at most `limit`; returns the turn.
float SteerTowardShip(const CEnemyRender3D& enemy, float& heading, float limit);

// The bank after a frame's turn: into the turn by 0.05 while it turns,
// else back toward level by 0.05, stopping at level.
float Bank(float bank, float turn);

// The heading from a point to the ship.
float AimAtShip(plat::Vector3 from);

// The exhaust flame that follows the enemy at (0, 0, z), burning as its
// glow level says.
void AttachExhaust(CEnemyGlobal* enemy, float z, float scale);

// The shake of a vehicle on the ground: its phase a quarter turn on a
// frame (C's remainder: it runs 0, -64, -128, -192), its roll and pitch
// `amplitude` times its sine and cosine.
void Vibrate(CEnemyRender3D& vehicle, int32_t& phase, float amplitude);

// A burning wreck's blast of `kind` up to half a unit from its middle each
// way, drifting down the field with it (its z velocity, jittered by up to
// 1/16, plus `drift`). Draws four numbers from the game's generator.
void WreckBlast(const CEnemyRender3D& wreck, int32_t kind, float drift);

// An effect on the enemy at a point of the field.
void Effect(CEnemyGlobal* enemy, int32_t kind, plat::Vector3 at, int32_t parameter = 0, float size = 0.0f);

// Easy 0, normal 1, hard 2.
inline constexpr int32_t kEasy = 0, kNormal = 1, kHard = 2;

}  // namespace area4
