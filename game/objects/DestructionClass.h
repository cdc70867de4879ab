#pragma once
// What a dying 3D object leaves behind (CEnemyRender3D::CheckDeath reads
// its destructionClass). Most classes name the explosion they make; the
// numbers missing here leave nothing.
#include <cstdint>

enum DestructionClass : int32_t {
  kDestroyQuietly = 0,
  kDestroyExplosion1 = 1,  // explosions 1 to 3, the class's own number
  kDestroyExplosion2 = 2,
  kDestroyExplosion3 = 3,
  kDestroyExplosion6 = 5,
  kDestroyExplosion11 = 11,
  kDestroyWithItem = 12,      // explosion 12, a gauge item, two return bullets
  kDestroyWithItemRing = 13,  // explosion 13, a ring of eight items and of return bullets
  kDestroyExplosion14 = 14,
  kDestroyExplosion15 = 15,
  kDestroyExplosion16 = 16,  // 16 and 17 also sound explosion 5 at the centre
  kDestroyExplosion17 = 17,
  kDestroyExplosion11Alt = 21,
  kDestroyExplosion12 = 22,
  kDestroyExplosion13 = 23,
  kDestroyLivesOn = 24,       // hit-box children stay alive at life 0
  kDestroyBullet = 25,        // a bullet shot down: the common effect, parameter 2
  kDestroyLargeBullet = 26,   // parameter 3 and the large-explosion sound
  kDestroyHomingLaser0 = 27,  // 27 + colour: the homing lasers, parameter = colour
  kDestroyHomingLaser1 = 28,
  kDestroyHomingLaser2 = 29,
  kDestroyHomingLaser3 = 30,
};
