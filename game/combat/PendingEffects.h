#pragma once
// Makers for the explosions and effect holders, which are being built
// beside the weapons. They take the arguments of those classes'
// constructors, so switching over is one file. Until then an explosion
// leaves the object model's death marker where `at` is, and a holder
// (shock-wave rings, glow anchors, ground marks) shows nothing.
#include <cstdint>

#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;
class CEnemyRender3D;

// Effect holder kinds the weapons make.
namespace holder {
inline constexpr int32_t kRing = 0;
inline constexpr int32_t kRingTilted = 1;
inline constexpr int32_t kGlowAnchor = 3;
inline constexpr int32_t kBurnMark = 6;
inline constexpr int32_t kBurnFlash = 7;
}  // namespace holder

// An explosion of the kind at `at`'s position with the velocity.
void MakeExplosion(int32_t kind, const CEnemyRender3D& at, plat::Vector3 velocity);
// An effect holder; angles in radians.
void MakeEffectHolder(CEnemyGlobal* followed, int32_t kind, plat::Vector3 at, plat::Vector3 velocity, float scale,
                      int32_t intParameter, plat::Vector3 angles);
