#pragma once
// The armer's beam saber. One swing is three kinds of objects made together:
// the blade, which follows the ship for eight frames and sweeps its swing
// path, leaving four after-images a frame that fill the swept area and fade;
// and five hit boxes in a fan in front of the ship, which do the damage for
// thirteen frames. The blade and the after-images only look; the boxes only
// hit, each enemy once a frame over all five.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyPlayer;

// Yaw and pitch at the start and end of the swing, in half-turns, by the
// ship's swing kind; kind 0 has no path (the blade keeps its angles).
struct SaberSwing {
  float yawStart, yawEnd, pitchStart, pitchEnd;
};
extern const SaberSwing SaberSwingTable[4];

class CEnemyBeamSaber001 : public CEnemyRender3D {
 public:
  static constexpr int32_t kFrames = 8;
  static constexpr float kBaseReach = 1.0f;
  static constexpr float kTipReach = 3.5f;

  CEnemyBeamSaber001(CEnemyPlayer* player, int32_t combo);

  void Move() override;

  int32_t Frame() const { return workInt[0]; }

  ObjectRef<CEnemyPlayer> player;
  int32_t comboStep;
  float swingYaw = 0.0f, swingPitch = 0.0f;  // radians, kept when the swing kind is 0
};

class CEnemyBeamSaberShadow : public CEnemyClipBySecBB {
 public:
  static constexpr int32_t kLifeFrames = 40;
  static constexpr int32_t kFadedCell = 494;

  // The quad the blade swept in one sub-step: base, tip, previous tip,
  // previous base.
  CEnemyBeamSaberShadow(const plat::Vector3 corners[4], int32_t bladeFrame, int32_t subStep);

  void Move() override;

  // The cell at an age n for a blade frame f and sub-step code q.
  static int32_t Cell(int32_t age, int32_t bladeFrame, int32_t code);
};

class CEnemyBeamSaberHitCheck : public CEnemyClipBySecBB {
 public:
  static constexpr int32_t kAttack = 70;
  static constexpr int32_t kLastFrame = 12;
  static constexpr int32_t kHitStopFrames = 10;

  CEnemyBeamSaberHitCheck(CEnemyPlayer* player, float x, float y, float z);

  void Move() override;
  // Every living target that takes or blocks blasts; the root's blade-hit
  // flag keeps it to one hit a frame over all the boxes.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root);

  plat::Vector3 offset;
};
