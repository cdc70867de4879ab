// Area 4's convoy (GEnemyA04P01.h): the carriers that fly high over the
// field, each bringing a heavy tank that drops to the surface, attacks for
// up to three cycles and leaves, and the tank's burning wreck.
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using namespace area4;

// A new tank is expected to find 0 in its state slot. The 0 written at its destruction is read by
// MoveWreck as the wreck's own first state, not as kSetUp.
enum TankState : int32_t { kSetUp = 0, kRiding = 1, kDropping = 2, kApproach = 3, kAttack = 4, kLeaving = 5 };

// The carriers: 0.5 a frame up the field; the first brings the camera in.
constexpr float kCarrierSpeed = 0.5f;
constexpr int32_t kConvoyFraming = 16;
constexpr float kCarrierGlow = 4.75f;
constexpr plat::Vector3 kCarrierFlames[4] = {
    {-0.4f, 0.0f, -0.2f}, {-0.7f, 0.0f, -0.3f}, {0.4f, 0.0f, -0.2f}, {0.7f, 0.0f, -0.3f}};
constexpr float kCarrierFlameScale = 0.4f;
constexpr float kPassOverZ = -5.0f;

// The heavy tank rides 0.2 under its carrier until the carrier is past
// z -25, then drops, braking its climb, and lands in the upper field.
constexpr int32_t kTankCamera = 402;
constexpr float kHangBelow = -0.2f;
constexpr float kReleaseZ = -25.0f;
constexpr float kTankScale = 3.5f;
constexpr float kReleaseSpeed = 0.5f;
constexpr float kFall = 0.01f, kDropBraking = 0.002f;
constexpr float kGaugeLeftOf = -5.0f, kGaugeRightOf = 5.0f;
// It closes to z 8 for 120 frames, then attacks in cycles of 512 frames:
// pairs of fans from its two guns in the first 288 (every period P, easy,
// normal, hard), missiles from both sides after 383 (every Q), hovering
// about z 6; after three cycles it leaves up the field.
constexpr float kApproachTo = 8.0f, kApproachShare = 16.0f, kApproachFastest = 0.5f;
constexpr int32_t kApproachFrames = 120;
constexpr int32_t kCycle = 512, kCycleCounted = 500;
constexpr int32_t kFansUntil = 288, kMissilesFrom = 383;
// Both period tables are indexed by CurrentDifficulty, so they need an entry for each level.
constexpr int32_t kFanPeriod[3] = {128, 96, 64};
constexpr int32_t kMissilePeriod[3] = {32, 16, 16};
constexpr int32_t kFanWindow = 32, kFanEvery = 16, kGlowLead = 30, kGlowEvery = 4;
constexpr float kGunSide = 1.0f, kGunAhead = 1.0f;
constexpr int32_t kFanBullet = 6;
constexpr int32_t kFanShots = 5;
constexpr float kFanSpeed = 0.2f, kFanSpeedStep = 0.0125f;
constexpr int32_t kTankMissile = 0;
constexpr float kTankMissileSpeed = 0.25f;
constexpr float kHoverZ = 6.0f, kHover = 0.001f;
constexpr float kLeaveClimb = 0.005f, kGoneZ = 20.0f;
constexpr float kTankShake = 0.001f, kWreckShake = 0.005f;

// The wreck burns for 60 frames, a pair of blasts every 8th, then blows up.
constexpr float kWreckSink = 0.001f;
constexpr int32_t kBurnEvery = 8, kWreckFrames = 60;
constexpr float kWreckDrift = -0.8f, kFinalDrift = -0.4f;

}  // namespace

// Until a convoy member has once been within 20 in x and 14 in z, the base check is held back. The
// flag is never cleared, and a wreck inherits it because it is the same object as its tank.
void GEnemyA04P01::CheckOffScreen() {
  const bool convoy =
      variant == kCarrier || variant == kCarrierQuiet || variant == kHeavyTank || variant == kHeavyTankWreck;
  if (convoy && !beenInField_) {
    const zet::ModelDrawBlock& m = modelBlock;
    if (m.x < -20.0f || m.x > 20.0f || m.z < -14.0f || m.z > 14.0f) return;
    beenInField_ = true;
  }
  CEnemyClipBySec3D::CheckOffScreen();
}

void GEnemyA04P01::MoveCarrier() {
  velocityZ = kCarrierSpeed;
  int32_t& state = workInt[kState];
  if (state == 0) {
    int32_t n = 1;
    if (variant == kCarrier) {
      SetCameraMode(kCameraPlay, kConvoyFraming);
      // The constructor stores n as the tank's camera flag, where 0 asks for the camera script, so
      // only the kCarrier variant's tank starts it.
      n = 0;
    }
    new GEnemyA04P01(kHeavyTank, this, 0.0f, 0.0f, 0.0f, 0.0f, n);
    new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, kCarrierGlow);
    glowLevel = 1;
    for (const plat::Vector3& at : kCarrierFlames) {
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kCarrierFlameScale, 0,
                                   0.0f, 0.0f, 0.0f);
    }
    state = 1;
  } else if (state == 1 && modelBlock.z > kPassOverZ) {
    Sound(kSePassOver);
    state = 2;
  }
}

// Both ends of a tank come here, and the flag keeps the caller's count from rising twice. If the
// caller no longer exists, nothing is counted.
void GEnemyA04P01::Report() {
  if (reported_) return;
  reported_ = true;
  if (CEnemyGlobal* caller = reporter.Live()) ++caller->workInt[kFinishedTanksSlot];
}

void GEnemyA04P01::MoveHeavyTank() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  CEnemyGlobal* carrier = GetParent(this);
  // Only the first two states need a carrier; a released tank has none and must get past this
  // test.
  if ((state == kSetUp || state == kRiding) && carrier == nullptr) {
    KillObject(this);
    return;
  }
  switch (state) {
    case kSetUp:
      workFloat[kOffsetY] = kHangBelow;
      // Taken now, while the carrier is at hand: the tank's end comes after it has let go, when
      // the carrier can no longer be asked for its owner.
      reporter = GetOwner(carrier);
      if (workInt[kCameraFlag] == 0) {
        const zet::CameraView& view = CurrentCameraView();
        new CEnemyCamera(kCameraScript, this, kTankCamera, view.eye.x, view.eye.y, view.eye.z);
      }
      state = kRiding;
      break;
    case kRiding:
      if (carrier->GetZ() > kReleaseZ) {
        PlaySoundEffect(kSeMachine1, 0);
        DetachFromParent(this);
        // Clearing the local pointer stops the Place call below from pulling the tank back to its
        // carrier's frame on the release frame.
        carrier = nullptr;
        state = kDropping;
        m.scale = kTankScale;
        velocityZ = kReleaseSpeed;
      }
      break;
    case kDropping:
      velocityY -= kFall;
      velocityZ -= kDropBraking;
      // Height is snapped to 0 and the fall speed cleared, or the tank would go on sinking through
      // the later states.
      if (m.y <= 0.0f) {
        PlaySoundEffect(kSeMachine2, 0);
        m.y = 0.0f;
        state = kApproach;
        velocityY = 0.0f;
        f = 0;
        ShowLifeGauge(this, m.x < kGaugeLeftOf ? 1 : m.x > kGaugeRightOf ? 2 : 0);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    case kApproach:
      // The speed shrinks with the distance left: 0.5 up to z 0, 0.25 at z 4, and 0 at z 8. Past z
      // 8 it turns negative and brings the tank back.
      velocityZ = Min((kApproachTo - m.z) / kApproachShare, kApproachFastest);
      if (++f > kApproachFrames) {
        f = 0;
        state = kAttack;
      }
      break;
    case kAttack:
      TankAttack(f);
      // A small pull towards z 6 from either side, with no damping, so the tank swings about that
      // line instead of stopping on it.
      velocityZ += m.z > kHoverZ ? -kHover : kHover;
      // A cycle counts at frame 500, not at its end. The third count makes the tank leave on that
      // same frame, after 512 + 512 + 501 attack frames.
      if (f == kCycleCounted) ++workInt[kLegPhase];
      f = (f + 1) % kCycle;
      if (workInt[kLegPhase] == kTankCycles) state = kLeaving;
      break;
    case kLeaving:
      // Adds to whatever speed the hover left, so the tank may start out drifting the other way.
      velocityZ += kLeaveClimb;
      if (m.z > kGoneZ) {
        Report();
        KillObject(this);
      }
      break;
    default:
      break;
  }
  if (carrier != nullptr) Place();
  Vibrate(*this, workInt[kCharge], kTankShake);
  // The tank's destruction setting leaves the object alive at zero life, so its end is handled
  // here. State and counter are reset because MoveWreck uses the same slots, and the new variant
  // keeps this block from running again.
  if (life <= 0 && !IsDead()) {
    velocityZ = 0.0f;
    f = 0;
    state = 0;
    variant = kHeavyTankWreck;
    Report();
    // The hook may be unset, hence the test before the call.
    if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

void GEnemyA04P01::TankAttack(int32_t f) {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t difficulty = CurrentDifficulty();
  const plat::Vector3 guns[2] = {{m.x + kGunSide, m.y, m.z + kGunAhead}, {m.x - kGunSide, m.y, m.z + kGunAhead}};
  if (f < kFansUntil) {
    const int32_t p = kFanPeriod[difficulty];
    // On easy, volleys leave at 0, 16 and 32, again at 128, 144 and 160, then at 256 and 272; 288
    // is already outside the fan stage.
    if (f % p <= kFanWindow && f % kFanEvery == 0) {
      // One aim, taken from the tank's middle, serves both guns, so their lines of fire run
      // parallel.
      const float aim = AimAtShip(GetPosition());
      for (const plat::Vector3& at : guns) Effect(this, kEffectHitFlash, at);
      for (int shot = 0; shot < kFanShots; ++shot) {
        // The five shots share a direction and differ only in speed, 0.2 to 0.25, so each gun's
        // volley stretches into a line as it flies.
        const float speed = kFanSpeed + kFanSpeedStep * static_cast<float>(shot);
        for (const plat::Vector3& at : guns) FireBullet(kFanBullet, at, aim, speed);
      }
      Sound(kSeEnemyBulletLarge);
    }
    if (f % p > p - kGlowLead && f % kGlowEvery == 0) {
      for (const plat::Vector3& at : guns) Effect(this, kEffectPop, at, 2);
    }
  }
  if (f > kMissilesFrom) {
    const int32_t q = kMissilePeriod[difficulty];
    // The sides alternate half a period apart: on easy frame 384 fires from the left and 400 from
    // the right. Zero means no missile this frame.
    const float side = f % q == 0 ? -kGunSide : f % q == q / 2 ? kGunSide : 0.0f;
    if (side != 0.0f) {
      const plat::Vector3 at{m.x + side, 0.0f, m.z};
      new CEneyMissile(kTankMissile, at.x, at.y, at.z, AimAtShip(at), kTankMissileSpeed, 0.0f);
      Sound(kSeMissile);
    }
  }
}

// The first call only leaves state 0. Blasts then come at counts 0, 8 and so on to 56, and the big
// explosion at 60.
void GEnemyA04P01::MoveWreck() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  int32_t& phase = workInt[kCharge];
  if (state == 0) {
    state = 1;
  } else {
    velocityZ -= kWreckSink;
    if (f % kBurnEvery == 0) {
      for (int i = 0; i < 2; ++i) {
        WreckBlast(*this, phase != 0 ? kExplosionMedium : kExplosionBlast, kWreckDrift);
        // Flips between 0 and 1, since (0 - 1) & 1 is 1, so a pair mixes the two explosion kinds.
        // The same slot feeds the shake below.
        phase = (phase - 1) & 1;
      }
      Sound(kSeExplode2);
    }
    if (f == kWreckFrames) {
      new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, kFinalDrift);
      KillObject(this);
    } else {
      ++f;
    }
  }
  Vibrate(*this, phase, kWreckShake);
}
