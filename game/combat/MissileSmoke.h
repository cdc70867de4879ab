#pragma once
// The smoke a missile trails: a chain of puffs that re-trace the missile's
// path one frame apart, like the laser segments, each set further back by
// 1.25 times the missile's velocity, so the ribbon spreads, widens and fades
// toward its tail. Puff 0 only carries the path and is never drawn. Each
// puff is owned by the object ahead of it (update mode 1): the chain dies
// from the missile backwards in the frame the missile goes.
//
// Any flying object may lead a chain (the enemy missiles, the ship's
// missiles): MakeMissileSmoke(missile, n) with the head keeping the path
// record of TrailPath.h up to date every frame.
#include <cstdint>

#include "game/objects/ClassPool.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"

// Puffs of a missile's chain, before its six fading ones.
inline constexpr int32_t kMissileSmokeLength = 16;

class CEneyMissileSmoke01 final : public CEnemyRenderBB, public PooledClass<CEneyMissileSmoke01> {
 public:
  // Puff `index` behind `ahead` in a chain of `length` + 6, and the rest of
  // the chain behind it. A puff that cannot be allocated ends the chain.
  CEneyMissileSmoke01(CEnemyGlobal* ahead, int32_t index, int32_t length);

  void Move() override;

  static float HalfWidth(int32_t index);
  // 0 to 255.
  static int32_t Alpha(int32_t index);
  // The first texture cell of the puff's four-frame loop; -1 for puff 0.
  static int32_t BaseCell(int32_t index, int32_t length);

  ObjectRef<> head;  // the missile at the front
};

// Puff 0 of a chain behind the head; nothing when the pool is out of memory.
void MakeMissileSmoke(CEnemyGlobal* head, int32_t length);
