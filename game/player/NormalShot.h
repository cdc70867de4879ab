#pragma once
// The fighter's normal shot: a fast streak that flies straight from its way's
// muzzle and is spent on the first enemy it damages or that blocks it. The
// ship counts its live shots against a limit; the shot gives its place back
// when it is deleted.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"
#include "game/objects/ObjectRef.h"

class CEnemyPlayer;

// The base of the player's shots; it adds nothing of its own.
class CEnemyPlayerShotGlobal : public CEnemyClipBySecBB {
 public:
  CEnemyPlayerShotGlobal() : CEnemyClipBySecBB(0) {}
};

class CEnemyMyNormalShot : public CEnemyPlayerShotGlobal {
 public:
  // Way 0 to 4 at the ship's power level and wave row, with its muzzle flash.
  CEnemyMyNormalShot(CEnemyPlayer* player, int32_t way);
  ~CEnemyMyNormalShot() override;

  void Move() override;
  // Every living target that takes or blocks shots, in list order, until the
  // shot is spent.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  // A touch of the part; the root is the enemy that loses life. An enemy
  // already at life 0 lets the shot through.
  void HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root);

  int32_t spare0 = 0, spare1 = 0;
  ObjectRef<CEnemyPlayer> ownerPlayer;  // not an owner link
};

// The shot tables, by power level (8 rows) and way.
extern const float NormalShotOffsetXTable[8][8];
extern const float NormalShotOffsetZTable[8][8];
extern const int32_t NormalShotCellTable[8][8];
extern const int32_t NormalShotPowerTable[8][8];
extern const float NormalShotSpeedTable[8];
// By the ship's wave row (16) and way: the outer ways sweep in and out.
extern const float NormalShotAngleTable[16][8];
