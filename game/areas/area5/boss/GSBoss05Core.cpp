// The pieces that hang on area 5's boss: the core below the main body (the
// second phase's target), the four head shields (which soak up shots in the
// first phase and block them afterwards unless they were broken), and the
// scenery pipe the main body carries.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/Area5Script.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr float kCoreScale = 2.0f;
constexpr float kCoreDrop = -0.3142857f;  // below the main body, in its frame
constexpr plat::Vector3 kCoreLamp{0.0f, -0.25f, 0.0f};
constexpr float kCoreLampScale = 0.04f;
constexpr int32_t kBlastFrame = 1;  // the state's second frame, before the count moves on
constexpr int32_t kBlastDirections = 32;
constexpr float kBlastStep = 0.0625f;  // half-turns between directions
constexpr float kBlastRingSpeed = 0.8f;
constexpr float kBlastGlowScale = 0.75f;

constexpr plat::Vector3 kShieldLamp{0.0f, 0.0f, 0.2f};
constexpr float kShieldLampScale = 0.01f;
constexpr float kShieldBurstReach = 1.7f;

constexpr float kPipeRise = 0.1875f;

}  // namespace

void GSBoss05::MoveCore() {
  if (LostParent()) return;
  modelBlock.scale = kCoreScale;
  workFloat[kOffsetY] = kCoreDrop;
  Place();
  const GSBoss05* body = Parent();
  const int32_t bodyState = body != nullptr ? body->workInt[kState] : -1;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      if (bodyState != state) {
        frame = 0;
        ++state;
      }
      break;
    case 5:
      if (bodyState == 5) break;
      frame = 0;
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      ShowLifeGauge(this, 0);
      new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      new BackGroundBbObject001(this, kBgPulseLamp, kCoreLamp.x, kCoreLamp.y, kCoreLamp.z, 2, kCoreLampScale);
      state = 6;
      break;
    case 6: {
      const GSBoss05* group = Group();
      // The time limit: the core is spent all the same, only its score is not earned.
      if (group != nullptr && group->workInt[kTurns] == kTimeLimitTurns) life = 0;
      if (life <= 0) EndCore();
      break;
    }
    case 7:
      if (frame == kBlastFrame) CoreBlast();
      ++frame;
      break;
    default:
      break;
  }
}

void GSBoss05::EndCore() {
  workInt[kFrame] = 0;
  workInt[kState] = 7;
  if (GSBoss05* group = Group()) ++group->workInt[kState];
  const plat::Vector3 at = GetPosition();
  Explode(kExplosionBigRings, at, {0.0f, 0.0f, 0.0f});
  new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
}

// A glow and four expanding rings of 32 explosions.
void GSBoss05::CoreBlast() {
  const plat::Vector3 at = GetPosition();
  new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, 0.0f, at.z, 0.0f, 0.0f, 0.0f, kBlastGlowScale, 3, 0.0f,
                               0.0f, 0.0f);
  for (int32_t k = 0; k < kBlastDirections; ++k) {
    const float a = static_cast<float>(k) * kBlastStep * kPi;
    const float s = SinF(a);
    const float c = CosF(a);
    for (int32_t m = 0; m < 4; ++m) {
      if (m == 1) {
        Explode(kExplosionBlast, at, {kBlastRingSpeed * s, 0.0f, kBlastRingSpeed * c});
      } else {
        const float speed = 1.0f - 0.2f * static_cast<float>(m);
        Explode(kExplosionMedium, at, {speed * s, 0.0f, speed * c});
      }
    }
  }
}

void GSBoss05::MoveShield() {
  if (LostParent()) return;
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  const GSBoss05* head = Parent();
  const int32_t headState = head != nullptr ? head->workInt[kState] : -1;
  int32_t& state = workInt[kState];
  const bool intact = workInt[kBroken] == 0;
  switch (state) {
    case 0:
      new BackGroundBbObject001(this, kBgPulseLamp, kShieldLamp.x, kShieldLamp.y, kShieldLamp.z, 1, kShieldLampScale);
      state = 1;
      break;
    case 1:
      if (headState == kHeadFirstPhase) {
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        destructionClass = kDestroyLivesOn;
        hitFlags.playerHarm = kHarmAttack;
        state = 2;
      }
      break;
    case 2:
      if (headState == kHeadFolding) {
        // An intact shield becomes a plate that only blocks.
        if (intact) {
          hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
          destructionClass = kDestroyLivesOn;
          hitFlags.playerHarm = kHarmBody;
        }
        state = 3;
      }
      break;
    default:
      break;
  }
  // Every frame, after the step: a shield spent in the frame the phase ends
  // breaks all the same.
  if (workInt[kBroken] != 0 || life > 0) return;
  hitFlags.shotHit = hitFlags.blastHit = kHitNone;
  hitFlags.playerHarm = kHarmNone;
  workInt[kBroken] = 1;
  const zet::ModelDrawBlock& m = modelBlock;
  Explode(kExplosionBig, {m.x + kShieldBurstReach * SinF(m.yaw), m.y, m.z + kShieldBurstReach * CosF(m.yaw)},
          {0.0f, 0.0f, 0.0f});
  SetModel(this, kModelA5BossShieldBroken);
}

void GSBoss05::MovePipe() {
  if (LostParent()) return;
  workFloat[kOffsetY] = kPipeRise;
  Place();
  if (gStagePhase >= area5::kShaft) KillObject(this);
}
