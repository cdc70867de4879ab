/*
 * Runs a mid-boss as one class whose variant selects the role: a timed controller, the body it
 * makes, and the two pods the body makes. The body eases up to its post, spins, settles and then
 * rewrites its own variant, after which Move sends it to the fighting code, a schedule of
 * missiles, bullets and sideways swings read off one frame counter. The pods act on requests that
 * the body writes into their work slots. The fight ends in a staged blow-up or a retreat, and the
 * controller's timer closes the extra wave that the blow-up opens.
 */
#include "game/areas/area1/midboss/GEnemyBM01.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area1/Area1Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kTutorialPlay = 3;  // gGameMode

// Hit boxes: the offset in the piece's frame and the half size.
constexpr HitBoxRow kBodyBoxes[] = {{{0.0f, 0.0f, -0.5f}, Cube(0.25f)}};
constexpr HitBoxRow kPodBoxes[] = {
    {{0.0f, 0.0f, -0.5f}, Cube(0.25f)}, {{0.0f, 0.0f, -0.75f}, Cube(0.25f)}, {{0.0f, 0.0f, 0.5f}, Cube(0.5f)}};

// The body starts untouchable and is given its fighting figures when it
// starts to fight; the pods ride on it, absorb shots and never die.
using K = GEnemyBM01;
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kLives = kDestroyLivesOn;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .half = {}},
    {.kind = K::kBody, .model = kModelA1MidBossBody, .scale = 2.5f, .life = 6000, .points = 15000, .hit = kDamage,
     .destruction = kLives, .half = Cube(1.0f), .homingTarget = 1, .saberTarget = 1, .bladeStop = 1,
     .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kLeftPod, .model = kModelA1MidBossLeftPod, .hit = kDamage, .destruction = kLives, .half = Cube(0.8f),
     .link = RowLink::kParentAndOwner, .boxes = BoxList(kPodBoxes)},
    {.kind = K::kRightPod, .model = kModelA1MidBossRightPod, .hit = kDamage, .destruction = kLives, .half = Cube(0.8f),
     .link = RowLink::kParentAndOwner, .boxes = BoxList(kPodBoxes)},
};
// clang-format on

// The entrance.
constexpr plat::Vector3 kRiseFrom{-6.0f, -10.0f, -15.0f};
constexpr plat::Vector3 kPost{0.0f, 0.0f, 7.0f};
constexpr float kEase = 32.0f;  // the rise closes a 32nd of the way a frame
// Limits on a step of one 32nd of the remaining roll. From four pi the raw step would be about
// 0.39, so the roll unwinds at the 0.1 cap until less than 3.2 is left.
constexpr float kMaxUnwind = -0.1f, kMinUnwind = -0.002f;
constexpr int32_t kRiseFrames = 120;  // counted two a frame
constexpr int32_t kSpinFrom = 0, kSettle = 30, kRelease = 70;
// Over the 30 frames up to kSettle these give one full roll and half a turn of pitch. The pitch
// starts at pi and so arrives at two pi, which is why writing zero there does not make it jump.
constexpr float kSpinRoll = kPi / 15.0f, kSpinPitch = kPi / 30.0f;
constexpr float kSpinLift = 0.2f;
constexpr int32_t kFightingLife = 6000;
constexpr int32_t kFightingPoints = 25000;

// The fight, by the counter.
constexpr int32_t kSalvoFrames[] = {2, 22, 42};
constexpr int32_t kSpreadFrames[] = {50, 60, 70, 80};
constexpr int32_t kSteerRightFrames[] = {160, 240, 320, 400};
constexpr int32_t kSteerLeftFrames[] = {200, 280, 360, 440};
constexpr int32_t kSteerEnd = 480;
constexpr int32_t kPodsClose = 500, kPodsClank = 510, kPodsOpen = 520;
constexpr int32_t kPodFireFrom = 200;  // pod fire between these, exclusive
constexpr int32_t kPodFireTo = 480;
constexpr int32_t kPodFirePeriod = 72;
constexpr float kSteerOffset = 4.0f;  // either side of the ship
constexpr float kDepthStep = 0.001f;  // the bob about its post
constexpr float kPostDepth = 7.01f;

// Missiles and spreads by difficulty (easy, normal, hard).
constexpr int32_t kMissileKind[3] = {kMissileStraight, kMissileStraight, kMissileHoming};
constexpr int32_t kSpreadSecondKind[3] = {11, 1, 1};
constexpr int32_t kSpreadFirstKind = 1;
constexpr int32_t kMissilePairs = 5;
constexpr float kMissileOffset = 2.0f, kMissileFan = 0.075f, kSalvoSpeed = 0.175f, kMissileTurn = 0.01f;
constexpr int32_t kSpreadPairs = 4;
constexpr float kSpreadAngle = 0.135f, kSpreadHalfAngle = 0.0625f;

// The destruction, by the counter after its advance.
constexpr int32_t kBlastEvery = 4;
constexpr int32_t kLeftBurst = 60, kRightBurst = 80, kFinalBlast = 100;
constexpr int32_t kBurstCount = 8;
constexpr float kBurstSpeed = 0.3f;
constexpr int32_t kRetreatFrames = 180;

// The pods: they close to 0.25 out and open to 0.75 at 0.05 a frame.
constexpr float kPodNear = 0.25f, kPodFar = 0.75f, kPodSlide = 0.05f;
constexpr float kPodFlameZ = 0.9f;
constexpr float kPodMuzzleZ = 2.0f;  // in front of the pod, down the field
constexpr float kFireballSpeed = -0.2f;
constexpr int32_t kFireOnce = 1, kHide = 2;

template <size_t N>
bool Among(int32_t value, const int32_t (&values)[N]) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

// An offset of (r mod range - range/2) / 10 from one draw.

}  // namespace

CEnemyGlobal* MakeGEnemyBM01(int32_t variant, int32_t /*column*/) { return new GEnemyBM01(variant, nullptr); }

// The extents are zeroed first, so a variant without a table row keeps them at zero and gets no
// figures, links or boxes. kBodyFighting has no row because the body reaches it by rewriting its
// variant and keeps what it was built with.
GEnemyBM01::GEnemyBM01(int32_t kind, CEnemyGlobal* maker) : CEnemyRender3D(0), variant(kind) {
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  const ConstructionRow* row = FindRow(kRows, variant);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  if (variant == kBody) creator = maker;
  LinkToCreator(*this, maker, row->link);
  if (variant == kLeftPod || variant == kRightPod) workInt[kPodSide] = variant == kLeftPod ? 0 : 1;
  MakeHitBoxes(this, row->boxes);
}

void GEnemyBM01::Move() {
  switch (variant) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveEntrance();
      break;
    case kLeftPod:
    case kRightPod:
      MovePod();
      break;
    case kBodyFighting:
      MoveFighting();
      break;
    default:
      break;
  }
}

// Lives 1501 frames after its first; the extra wave ends with it.
void GEnemyBM01::MoveController() {
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      new GEnemyBM01(kBody, this);
      PlaySoundEffect(kSeAlert, 0);
      state = kCounting;
      break;
    case kCounting:
      if (++workInt[kCounter] > kLifeFrames) state = kEnding;
      break;
    case kEnding:
      KillObject(this);
      // BlowUp sets this to 1. The controller's timer is fixed, so the sooner the body is
      // destroyed, the longer the extra wave stays open.
      gExtraWave = 0;
      SetPlayerSequenceHold(0);
      break;
    default:
      break;
  }
}

void GEnemyBM01::MoveEntrance() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kSetUp: {
      leftPod = new GEnemyBM01(kLeftPod, this);
      rightPod = new GEnemyBM01(kRightPod, this);
      hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
      hitFlags.playerHarm = kHarmBody;
      // The tutorial keeps its own view and the ship's own rules.
      if (gGameMode != kTutorialPlay) {
        const plat::Vector3 eye = CurrentCameraView().eye;
        new CEnemyCamera(kCameraScript, this, 102, eye.x, eye.y, eye.z);
        SetPlayerSequenceHold(1);
        if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
        gCameraScriptRunning = 1;
      }
      state = kRising;
      m.x = kRiseFrom.x;
      m.y = kRiseFrom.y;
      m.z = kRiseFrom.z;
      m.roll = 4.0f * kPi;
      m.pitch = kPi;
      return;
    }
    case kRising:
      // The roll unwinds from two turns while it rises to its post.
      rollVelocity = Clamp(-m.roll / kEase, kMaxUnwind, kMinUnwind);
      if (m.roll < 0.0f) {
        m.roll = 0.0f;
        rollVelocity = 0.0f;
      }
      // One of two advances a frame; EntranceStep makes the other. During the rise that method
      // therefore sees 1, 3, 5 and so on, and its even cues 0, 30 and 70 cannot match. On the 61st
      // rising frame the count is 121, goes back to 0, and the spin cue matches in the same call.
      ++counter;
      // The ease ends short of the post: after 60 steps (31/32)^60, about 0.15 of the way, is
      // left, some 1.5 of the 10 units of height. The lift in EntranceStep covers that, while x
      // and z keep their last eased speed until kSettle stops them.
      velocityX = (kPost.x - m.x) / kEase;
      velocityY = (kPost.y - m.y) / kEase;
      velocityZ = (kPost.z - m.z) / kEase;
      if (counter > kRiseFrames) {
        counter = 0;
        state = kSpinning;
      }
      EntranceStep();
      return;
    case kSpinning:
      EntranceStep();
      return;
    default:
      return;
  }
}

// The step the rise and the spin share: a spin while the pods open, the
// stop, and the release into the fight.
void GEnemyBM01::EntranceStep() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  if (counter == kSpinFrom) {
    rollVelocity = kSpinRoll;
    pitchVelocity = kSpinPitch;
    SetPodsOpen(1);
    velocityY = kSpinLift;
  } else if (counter == kSettle) {
    m.roll = m.pitch = 0.0f;
    rollVelocity = pitchVelocity = 0.0f;
    velocityX = velocityY = velocityZ = 0.0f;
    Sound(kSeMachine1);
    const plat::Vector3 at = GetPosition();
    new CEnemyEffectCommon(this, kEffectSparkSource, at.x - 2.0f, at.y, at.z, -0.5f, 0.1f, 0.5f, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectSparkSource, at.x - 2.0f, at.y, at.z, -0.5f, 0.0f, -0.5f, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectSparkSource, at.x + 2.0f, at.y, at.z, 0.5f, 0.1f, 0.5f, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectSparkSource, at.x + 2.0f, at.y, at.z, 0.5f, 0.0f, -0.5f, 0, 0.0f);
  } else if (counter == kRelease) {
    // The state has to go back to kSetUp together with the variant. The two variants number their
    // states separately, and MoveFighting does nothing for kSpinning, so the body would hang
    // there.
    variant = kBodyFighting;
    workInt[kState] = kSetUp;
    // The advance at the end of this method brings this to 0, where the fight's schedule begins.
    counter = -1;
    // Also in the tutorial, which made no camera of its own.
    SetCameraMode(kCameraPlay, 2);
    SetPlayerSequenceHold(0);
    gCameraScriptRunning = 0;
    ShowLifeGauge(this);
    new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  }
  // The lift stays on until kSettle, so this clamp is what holds the body at y 0 once it gets
  // there.
  if (m.y >= 0.0f) m.y = 0.0f;
  ++counter;
}

void GEnemyBM01::MoveFighting() {
  switch (workInt[kState]) {
    case kSetUp:
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      life = kFightingLife;
      points = kFightingPoints;
      workInt[kState] = kFighting;
      break;
    case kFighting:
      Fight();
      break;
    case kBlowingUp:
      BlowUp();
      break;
    case kRetreating:
      Retreat();
      break;
    default:
      break;
  }
}

// The cues test c, a copy taken before the wrap at kCycleFrames can change the counter. Life and
// cycles are checked last, so the cues of the frame on which the body is beaten still run.
void GEnemyBM01::Fight() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& steering = workInt[kSteering];
  const int32_t c = counter;
  velocityZ += m.z <= kPostDepth ? kDepthStep : -kDepthStep;

  if (c == 0) steering = 0;
  // The wrap below sets the counter to 0 and the advance then makes it 1, so the second cycle
  // begins here and skips the test for 0. Without this reset its spreads would carry on from the
  // speeds the first cycle ended with.
  if (c == 1) workFloat[kSpreadStep] = workFloat[kSpreadTurn] = 0.0f;
  if (Among(c, kSalvoFrames)) MissileSalvo();
  if (Among(c, kSpreadFrames)) BulletSpread();
  if (Among(c, kSteerRightFrames)) steering = 1;
  if (Among(c, kSteerLeftFrames)) steering = 2;
  if (c == kSteerEnd) {
    velocityX = 0.0f;
    steering = 0;
  }
  if (c == kPodsClose) SetPodsOpen(0);
  if (c == kPodsClank) Sound(kSeMachine1);
  if (c == kPodsOpen) SetPodsOpen(1);
  if (c == kCycleFrames) {
    Sound(kSeMachine1);
    ++workInt[kCycles];
    counter = 0;
  }

  if (steering != 0) {
    plat::Vector3 player{m.x, 0.0f, 0.0f};
    GetPlayerPosition(player);
    const float side = steering == 1 ? kSteerOffset : -kSteerOffset;
    // Worked out again each frame from the ship's present place. With the ship level with the body
    // this is 4 / 32, or 0.125 a frame, and it shrinks as the body nears its place beside the
    // ship.
    velocityX = (player.x + side - m.x) / kEase;
  }
  if (c > kPodFireFrom && c < kPodFireTo) {
    // The multiples of 72 that matter are 216, 288, 360 and 432. After 216 the left pod fires at
    // 232 and 248 and the right at 240 and 256, which makes eight shots from each pod in a cycle.
    const int32_t phase = c % kPodFirePeriod;
    if (phase == 16 || phase == 32) {
      if (GEnemyBM01* pod = leftPod.Get()) pod->workInt[kPodFire] = kFireOnce;
    }
    if (phase == 24 || phase == 40) {
      if (GEnemyBM01* pod = rightPod.Get()) pod->workInt[kPodFire] = kFireOnce;
    }
  }
  ++counter;

  // Tested before the cycle limit, so a body beaten on the last frame of its second cycle blows up
  // instead of retreating. Both ways out restart the counter, since BlowUp and Retreat count from
  // 0.
  if (life <= 0) {
    workInt[kState] = kBlowingUp;
    counter = 0;
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
    velocityX = velocityY = velocityZ = 0.0f;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  } else if (workInt[kCycles] == kMaxCycles) {
    workInt[kState] = kRetreating;
    velocityX = velocityY = velocityZ = 0.0f;
    counter = 0;
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
  }
}

// Ten missiles fanning out from both sides, down the field.
void GEnemyBM01::MissileSalvo() {
  const plat::Vector3 at = GetPosition();
  const int32_t kind = kMissileKind[CurrentDifficulty()];
  for (int32_t i = 0; i < kMissilePairs; ++i) {
    // Headings are in half-turns with 1.0 straight down the field. The left side's five run from
    // 1.0 to 1.3 and the right side's from 1.0 to 0.7, so the two groups spread apart.
    const float fan = kMissileFan * static_cast<float>(i);
    new CEneyMissile(kind, at.x - kMissileOffset, at.y, at.z, 1.0f + fan, kSalvoSpeed, kMissileTurn);
    new CEneyMissile(kind, at.x + kMissileOffset, at.y, at.z, 1.0f - fan, kSalvoSpeed, kMissileTurn);
  }
  Sound(kSeMissile);
}

// Pairs of bullets either side of the ship's bearing; each spread of a
// cycle is faster and turns a little further out.
void GEnemyBM01::BulletSpread() {
  const plat::Vector3 at = GetPosition();
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float a = zet::GetDirectionAngle(at, player);
  float& s = workFloat[kSpreadStep];
  float& t = workFloat[kSpreadTurn];
  const int32_t second = kSpreadSecondKind[CurrentDifficulty()];
  new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  Sound(kSeEnemyBulletLarge);
  // The step s grows by 0.08 after each spread, so over the four spreads of a cycle the slow
  // bullets go at 0.08, 0.1, 0.12 and 0.14 and the fast ones at 0.1, 0.14, 0.18 and 0.22.
  const float slow = 0.08f + 0.25f * s, fast = 0.1f + 0.5f * s;
  for (int32_t j = 0; j < kSpreadPairs; ++j) {
    const float out = kSpreadAngle * static_cast<float>(j) + t;
    FireBullet(kSpreadFirstKind, {at.x, 0.0f, at.z}, a + out, slow);
    FireBullet(second, {at.x, 0.0f, at.z}, a + kSpreadHalfAngle + out, fast);
  }
  for (int32_t j = 0; j < kSpreadPairs; ++j) {
    const float out = kSpreadAngle * static_cast<float>(j) + t;
    FireBullet(kSpreadFirstKind, {at.x, 0.0f, at.z}, a - out, slow);
    FireBullet(second, {at.x, 0.0f, at.z}, a - kSpreadHalfAngle - out, fast);
  }
  s += 0.08f;
  t += 0.0025f;
}

// 100 frames of blasts; the pods go at 60 and 80, the body at 100 in its
// ring of items, and the extra wave opens.
void GEnemyBM01::BlowUp() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t c = ++workInt[kCounter];
  velocityZ -= kDepthStep;
  if (c % kBlastEvery == 0) {
    // Four draws, in this order.
    const float dx = GameJitter(20);
    // The draws have statements of their own because C++ does not fix the order in which function
    // arguments are evaluated, and drawing inside the call could hand the values out differently.
    const float dy = GameJitter(10);
    const float dz = GameJitter(10);
    const float vz = velocityZ + GameJitter(100, 800.0f) - 0.4f;
    Explode(kExplosionMedium, {m.x + dx, m.y + dy, m.z + dz}, {0.0f, 0.0f, vz});
    pitchVelocity = 0.0f;
    m.pitch = 4.0f * kPi;
    Sound(kSeExplode2);
  }
  if (c == kLeftBurst || c == kRightBurst) {
    // In half-turns, eight blasts a sixteenth apart. From 1.25 to 1.6875 the sine is negative and
    // they fly towards -x; from 0.25 to 0.6875 it is positive and they fly towards +x, the side of
    // the pod that goes.
    const float first = c == kLeftBurst ? 1.25f : 0.25f;
    for (int32_t k = 0; k < kBurstCount; ++k) {
      const float h = (first + 0.0625f * static_cast<float>(k)) * kPi;
      Explode(kExplosionBlast, {m.x, m.y, m.z}, {kBurstSpeed * SinF(h), 0.0f, kBurstSpeed * CosF(h)});
    }
    Sound(kSeExplode4);
    // This also overwrites a fire request not yet acted on. The pod only changes to the
    // placeholder model; it lives until it finds the body dead.
    if (GEnemyBM01* pod = (c == kLeftBurst ? leftPod : rightPod).Get()) pod->workInt[kPodFire] = kHide;
  }
  if (c == kFinalBlast) {
    Explode(kExplosionLarge, {m.x - 1.0f, m.y, m.z + 1.0f}, {0.0f, 0.0f, 0.0f});
    Explode(kExplosionBig, {m.x, m.y, m.z}, {0.0f, 0.0f, 0.0f});
    Explode(kExplosionLarge, {m.x + 1.0f, m.y, m.z + 1.0f}, {0.0f, 0.0f, 0.0f});
    Sound(kSeExplode5);
    // The death check of this pass spawns the last blast and its ring.
    destructionClass = kDestroyWithItemRing;
    KillObject(this);
    Sound(kSeExplode3);
    gExtraWave = 1;
  }
}

// Replaces the kHitNone that Fight left with blocking, so shots are stopped again on the way out.
// It leaves gExtraWave alone, and the pods follow the body's death through the check at the top of
// MovePod.
void GEnemyBM01::Retreat() {
  modelBlock.roll -= 0.02f;
  const int32_t c = ++workInt[kCounter];
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  velocityX += 0.002f;
  velocityY += 0.002f;
  velocityZ -= 0.002f;
  if (c > kRetreatFrames) {
    SetPlayerSequenceHold(0);
    KillObject(this);
  }
}

// The sideways offset lives in kPodX, and the local place and angles are rebuilt from it on each
// call before the parent's transform is applied. An open request holds until the body changes it,
// while a fire request is cleared by the shot it causes.
void GEnemyBM01::MovePod() {
  CEnemyGlobal* body = GetParent(this);
  if (body == nullptr || body->IsDead()) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  if (state == 0) {
    glowLevel = 1;
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, kPodFlameZ, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f,
                                 0.0f);
    state = 1;
  } else if (body->life <= 0) {
    glowLevel = 0;
  }
  // The left pod opens towards -x, the right towards +x.
  const float s = workInt[kPodSide] == 0 ? 1.0f : -1.0f;
  float& x = workFloat[kPodX];
  // The pod is pushed one way or the other on each call and the clamp stops it. A full slide is
  // 0.5 / 0.05, ten frames, the same as the gap between kPodsClose and kPodsClank.
  x += workInt[kPodOpen] == 0 ? kPodSlide * s : -kPodSlide * s;
  x = workInt[kPodSide] == 0 ? Clamp(x, -kPodFar, -kPodNear) : Clamp(x, kPodNear, kPodFar);
  if (workInt[kPodFire] == kHide) SetModel(this, kModelPlaceholder);
  m.x = x;
  m.y = m.z = 0.0f;
  m.yaw = m.pitch = m.roll = 0.0f;
  ApplyParentTransform();
  if (workInt[kPodFire] == kFireOnce) {
    Sound(kSeEnemyLaser1);
    new CEnemyEffectCommon(this, kEffectPop, m.x, m.y, m.z - kPodMuzzleZ, 0.0f, 0.0f, 0.0f, 1, 0.0f);
    new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z - kPodMuzzleZ, 0.0f, 0.0f, 0.0f, 0.3f, 1, 0.0f,
                                 0.0f, 0.0f);
    new CESpecialAttack(kSpecialFireball, m.x, m.y, m.z - kPodMuzzleZ, 0.0f, 0.0f, kFireballSpeed);
    workInt[kPodFire] = 0;
  }
}

void GEnemyBM01::SetPodsOpen(int32_t open) {
  if (GEnemyBM01* pod = leftPod.Get()) pod->workInt[kPodOpen] = open;
  if (GEnemyBM01* pod = rightPod.Get()) pod->workInt[kPodOpen] = open;
}
