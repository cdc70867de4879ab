#pragma once
// The ordinary enemy bullet, the most numerous object of the game. A bullet
// is two objects: CENormalAttack flies straight on the play plane, sits in
// the target list and carries the hit words the ship, its weapons and the
// clearing spheres read; CEDispNormalAttack is its look, a billboard owned
// by and placed with the bullet, which fades out once the bullet has turned
// harmless. Both come from pools of their own (ClassPool.h): their
// operator new is noexcept and yields null when memory runs out, so
// `new CENormalAttack(...)` may be null and the bullet is then simply not
// made. The creator never deletes a bullet; the object pass does.
#include <cstdint>

#include "game/objects/ClassPool.h"
#include "game/objects/EnemyClipBySec.h"

// Kinds 0 to 17. Kinds 10 to 17 are the shootable twins of 0 to 7; 8 is
// the heavy bullet (accelerates, trails flashes, resists the small clearing
// spheres and the player's shots) and 9 is invisible and inert.
inline constexpr int32_t kNormalAttackKinds = 18;
inline constexpr int32_t kHeavyBullet = 8;
inline constexpr int32_t kInvisibleBullet = 9;

class CENormalAttack final : public CEnemyClipBySec3D, public PooledClass<CENormalAttack> {
 public:
  // At (x, 0, z), heading in half-turns (0 toward +z, 0.5 toward +x), speed
  // in units per frame; makes the look as well.
  CENormalAttack(int32_t kind, float x, float z, float angle, float speed);

  void Move() override;

  bool Harmless() const;

  int32_t kind;
  float initialSpeed;  // after the difficulty bonus and the lower bound

 private:
  void SetVelocity(float speed);

  float directionX_ = 0.0f, directionZ_ = 0.0f;  // of the heading, kept for SetVelocity
};

// The one way to fire an ordinary enemy bullet: at the point on the play
// plane (its y is not used), heading in half-turns, speed in units per
// frame. Null when the bullet pool is out of memory; that bullet is then
// not fired.
CENormalAttack* FireBullet(int32_t kind, plat::Vector3 at, float heading, float speed);

class CEDispNormalAttack final : public CEnemyClipBySecBB, public PooledClass<CEDispNormalAttack> {
 public:
  // Only the bullet's constructor makes one.
  explicit CEDispNormalAttack(CENormalAttack* bullet);

  void Move() override;

  int32_t kind;
  int32_t alpha = 255;

 private:
  float forwardX_ = 0.0f, forwardZ_ = 0.0f;  // a needle's heading, kept for its quad
};
