// The fortress's cores: the core top with its covers, its ring of mini
// batteries, its regeneration and its giant beam, its destruction that
// moves the stage on; the core bottom that lets the serpent out.
#include "game/areas/area2/Area2Script.h"
#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kOpenFrame = 70;
// Long enough for the covers to clear the core: they need about 158 frames to turn and 44 to sink,
// some 202 in all, before the core can be hit.
constexpr int32_t kOpeningFrames = 240;
constexpr float kLampY = 0.4f, kLampScale = 2.0f;

// The core top's cycle once open.
constexpr int32_t kChargeStart = 60;
constexpr int32_t kRingFlash = 1200;
constexpr int32_t kBeamStart = 1261;
constexpr float kMuzzleBack = -2.0f;
constexpr float kChargeSpread = 2.9f;
// Growing by 0.02 over the 1199 frames of the beam, the width ends near 44, so the cap is not
// reached within one cycle.
constexpr float kBeamWidthStart = 20.0f, kBeamWidthGrowth = 0.02f, kBeamWidthMax = 64.0f;
constexpr float kFlashScale = 2.0f;

// The destruction: 180 frames of explosions, then the stage moves on.
constexpr int32_t kDestructionFrames = 180;
constexpr int32_t kDestructionCamera = 202;

// The core bottom lets the serpent out 60 frames after it opens.
constexpr int32_t kBottomOpenFrame = 60;
constexpr int32_t kSerpentFrame = 60;
constexpr int32_t kBottomOpenFor = 360;

// The covers.
constexpr float kCoverTurn = 0.01f, kCoverDrop = 0.02f, kCoverGone = -0.5f;

// The mini batteries' patterns, by their counter.
constexpr int32_t kPatternStarts[] = {1, 401, 901, 1001, 1101};
constexpr float kSpiralStep = 0.15f;
// Mini battery 0 fires its spiral at 0.25 and battery 7 at 0.425, so the ring's spirals spread
// apart.
constexpr float kSpiralSpeed = 0.25f, kSpiralSpeedPerIndex = 0.025f;
constexpr float kPairStep = 0.01f, kPairSpeedUp = 0.003f;
constexpr float kMiniLaserSpeed = 0.15f;
// Indexed by difficulty and used as a bit mask on the counter: 127 lets a laser through every 128
// frames, 63 every 64, and 0 stands for no lasers.
constexpr int32_t kMiniLaserMask[3] = {0, 127, 63};

// Both ends are included, so neighbouring ranges must not share a bound.
bool InRange(int32_t v, int32_t from, int32_t to) { return v >= from && v <= to; }

}  // namespace

// Runs the core from closed (state 0) through opening (1) to its attack cycle (2). The order at
// the end matters: the cycle may set the life to 0, then the destruction is tested, and the
// regeneration comes last.
void CEnemyZolBattery::MoveCoreTop() {
  Place(false);
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      // Until the cycle starts, kRunning is a flag that the ring of mini batteries has been made.
      // The cycle reuses it as a counter, which does not clash because the core does not return to
      // state 0.
      if (workInt[kRunning] == 0) {
        for (int32_t i = 0; i < 8; ++i) {
          const float a = 0.25f * static_cast<float>(i) * kPi;
          auto* mini = new CEnemyZolBattery(this, kMiniBattery, SinF(a), 0.0f, CosF(a));
          mini->workFloat[kRingAngle] = a;
          mini->workInt[kIndex] = i;
        }
        workInt[kRunning] = 1;
      }
      // Untouchable while closed: what it has now is all it can regain.
      workInt[kCeiling] = life;
      if (StageSubState() == area2::kCoreTopOpens && StageCounter() == kOpenFrame) {
        // This is what the covers watch for: they start to turn when they read 1 here.
        workInt[kIndex] = 1;
        state = 1;
        frame = 0;
        new BackGroundBbObject001(this, kBgPulseLamp, 0.0f, kLampY, 0.0f, 0, kLampScale);
        PlaySoundEffect(kSeAlert, 0);
      }
      break;
    case 1:
      if (++frame > kOpeningFrames) {
        state = 2;
        frame = 0;
        // Up to here the core has been closed to shots and blasts; the life gauge appears together
        // with the first chance to do damage.
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        ShowLifeGauge(this);
        const plat::Vector3 at = GetPosition();
        new CEnemyEffectCommon(this, kEffectLockOnMarker, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    case 2:
      CoreTopCycle();
      break;
    default:
      break;
  }
  // Destroyed when the damage leaves nothing, before the regeneration could
  // lift it back to 1.
  if (life < 1) {
    kind = kCoreDestroyed;
    workInt[kFrame] = workInt[kState] = 0;
    // Tells the mini batteries that their core is gone; each sets its own life to 0 when it reads
    // this.
    workInt[kCycles] = 1;
    return;
  }
  // Regains 1 a frame up to the ceiling: 7990 becomes 7991, and at a ceiling of 8000 a life of
  // 8000 stays. The outer Max keeps a life above the ceiling from being cut down to it.
  life = Max(life, Min(life + 1, workInt[kCeiling]));
}

// A timetable run by one frame count that starts at 0 when the core can first be hit: charge from
// 60, warning ring at 1200, last call at 1260, beam from 1261 to 2459, self-destruction at 2460.
// It does not repeat.
void CEnemyZolBattery::CoreTopCycle() {
  // The count is read before it is advanced, so the tests below see 0 on the first frame.
  const int32_t f = workInt[kFrame]++;
  const plat::Vector3 at = GetPosition();
  int32_t& running = workInt[kRunning];
  float& width = workFloat[kBeamWidth];
  float& intensity = workFloat[kIntensity];
  if (f == kChargeStart) {
    running = 0;
    PlaySoundAt(kSeCannon1, at);
  }
  // One glow a frame from 61 to 1259. The stronger kind comes every eighth frame before 600, every
  // fourth before 800 and on each frame before 1080; after that the plain kind runs alone until
  // the beam.
  if (InRange(f, kChargeStart + 1, kCoreLastCall - 1)) {
    int32_t glow = kEffectChargeGlowPlain;
    if (f < 600) {
      glow = f % 8 == 0 ? kEffectChargeGlow : kEffectChargeGlowPlain;
    } else if (f < 800) {
      glow = f % 4 == 0 ? kEffectChargeGlow : kEffectChargeGlowPlain;
    } else if (f < 1080) {
      glow = kEffectChargeGlow;
    }
    new CEnemyEffectCommon(this, glow, at.x, at.y, at.z + kMuzzleBack, kChargeSpread, 0.0f, 0.0f, running, 0.0f);
    // The glow is given a count that rises by one every eight frames, from 0 to 150 over the whole
    // charge.
    if (f % 8 == 0) ++running;
  }
  if (f == kRingFlash)
    new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z + kMuzzleBack, 0.0f, 0.0f, 0.0f, kFlashScale, 0,
                                 0.0f, 0.0f, 0.0f);
  if (f == kCoreLastCall) {
    // The giant beam: the core closes up, and the game is down to its last.
    hitFlags.shotHit = kHitBlocks;
    hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
    intensity = 1.0f;
    width = kBeamWidthStart;
    // The counter now starts over for the beam heads, which are numbered from 0.
    running = 0;
    if (gGameState != nullptr) {
      gGameState->ships = 1;
      gGameState->credits = 0;
    }
    // With the spare hits gone as well as the ships and credits, nothing is held in reserve. The
    // ship's face may be absent, hence the test.
    if (ShipFace* ship = GetShipFace()) ship->hitsLeft = 0;
    // Recorded as the last call begins, so it does not depend on whether the ship outlasts the
    // beam.
    if (gGameMode == 0) RecordUnlock(kUnlockFortress);
  }
  if (f == kBeamStart) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z + kMuzzleBack, 0.0f, 0.0f, 0.0f, kFlashScale,
                                 0, 0.0f, 0.0f, 0.0f);
    new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z + kMuzzleBack, 0.0f, 0.0f, 0.0f, kFlashScale, 0,
                                 0.0f, 0.0f, 0.0f);
    PlaySoundEffect(kSeCannon2, 0);
    PlaySoundEffect(kSeCannon4, 0);
    PlaySoundEffect(kSeCannonBlast, 0);
  }
  // A new beam head is made each frame, with its running number and the width at that moment; the
  // widening therefore shows from one head to the next.
  if (InRange(f, kBeamStart, kCoreBeamEnd - 1)) {
    new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, 1.0f, 0, running++, width, intensity);
    width = Min(width + kBeamWidthGrowth, kBeamWidthMax);
    if (f > kBeamStart && f % 4 == 0) {
      PlaySoundEffect(kSeCannon3, 0);
      PlaySoundEffect(kSeCannon5, 0);
      PlaySoundEffect(kSeCannonBlast, 0);
    }
  }
  // A ship that outlasts the beam: the core gives way by itself, unscored,
  // and the stage goes on as after its destruction.
  if (f == kSelfDestructFrame) {
    // Setting the life to 0 sends the core down the ordinary route: MoveCoreTop tests it right
    // after this call returns. The points must be cleared first so that the destruction brings no
    // score.
    points = 0;
    life = 0;
  }
}

// The core object stays in place, under its new kind, so that the parts hanging on it keep their
// parent. State 0 sets the scene once, state 1 plays the explosions, state 2 signals the stage a
// single time and state 3 does nothing more.
void CEnemyZolBattery::MoveCoreDestroyed() {
  Place(true);
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0: {
      StopTrack(kAreaTrack);
      Explode(14, *this);
      const plat::Vector3 at = GetPosition();
      new CEnemyCamera(kCameraScript, this, kDestructionCamera, at.x + 2.0f, at.y - 2.0f, at.z - 16.0f);
      SetPlayerSequenceHold(1);
      if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
      state = 1;
      gCameraScriptRunning = 1;
      StopMapScroll();
      break;
    }
    case 1:
      // The count is advanced before the test, so the bursts fall on frames 8 to 176, 22 in all,
      // and the signal follows after frame 180.
      if (++frame % 8 == 0) BurstAround(2, kSeExplode2);
      if (frame > kDestructionFrames) {
        frame = 0;
        state = 2;
      }
      break;
    case 2: {
      // The stage moves on to the sinking and turns its view for it.
      Stage()->Signal(StageSignal::kSetPieceDone);
      state = 3;
      break;
    }
    default:
      break;
  }
}

// Waits for the stage's release step, opens its covers, lets the serpent out and then rests until
// the stage has passed the bottom ring.
void CEnemyZolBattery::MoveCoreBottom() {
  Place(false);
  // Set after Place and anew each frame, so the core keeps hanging upside down whatever the
  // parent's transform did to its roll.
  modelBlock.roll = kPi;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      if (StageSubState() == area2::kSerpentRelease && StageCounter() == kBottomOpenFrame) {
        workInt[kIndex] = 1;
        state = 1;
        StopMapScroll();
        frame = 0;
      }
      break;
    case 1:
      // The count is advanced at the end of every Move, including the one that opened the core, so
      // it reads 60 exactly 60 frames after the opening. The test for equality makes one serpent.
      if (frame == kSerpentFrame) MakeSerpent(this);
      if (frame == kBottomOpenFor) {
        state = 2;
        frame = 0;
      }
      break;
    case 2:
      if (StageSubState() == area2::kBottomRing + 1) state = 3;
      break;
    default:
      break;
  }
  ++frame;
}

// Waits for the core to open, tips over by a quarter turn, then sinks and removes itself. It
// serves the core top and the core bottom alike, since both raise the same work int.
void CEnemyZolBattery::MoveCoreCover() {
  Place(true);
  int32_t& state = workInt[kState];
  const CEnemyZolBattery* core = ParentBattery();
  switch (state) {
    case 0:
      if (core != nullptr && core->workInt[kIndex] == 1) state = 1;
      break;
    case 1:
      modelBlock.pitch += kCoverTurn;
      if (modelBlock.pitch > kQuarterTurn) state = 2;
      break;
    case 2:
      // The base is lowered, not the model, because Place starts from the base. From 0.37 it takes
      // 44 steps to pass -0.5.
      workFloat[kBase + 1] -= kCoverDrop;
      if (workFloat[kBase + 1] < kCoverGone) KillObject(this);
      break;
    default:
      break;
  }
}

void CEnemyZolBattery::MoveMiniBattery() {
  const CEnemyZolBattery* core = ParentBattery();
  if (core == nullptr) {
    KillObject(this);
    return;
  }
  Place(true);
  // The ring does not outlive its core: the batteries left turn into wrecks in this same Move.
  if (core->workInt[kCycles] != 0) life = 0;
  if (life < 1) {
    kind = kMiniWreck;
    workInt[kFrame] = workInt[kState] = 0;
    return;
  }
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // The kind is tested too because a destroyed core counts its states from 0 again, and its
      // state 2 means something else.
      if (core->kind == kCoreTop && core->workInt[kState] == 2) {
        workInt[kFrame] = 0;
        state = 2;
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
      }
      break;
    case 2:
      MiniBatteryFire();
      break;
    default:
      break;
  }
}

// Plays a fixed programme on its own counter: a spiral out (1 to 299), a spiral back (401 to 699),
// then three bursts of aimed pairs, from 901, 1001 and 1101. Lasers run alongside on the higher
// difficulties. The angle is in half-turns and is wrapped into 0 to 2 at the end.
void CEnemyZolBattery::MiniBatteryFire() {
  const plat::Vector3 at = GetPosition();
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float aim = zet::GetDirectionAngle(at, player);
  float& spiral = workFloat[kSpiral];
  // This is the slot that Place reads as the yaw, so once firing starts the battery is turned by
  // this small bonus and no longer by its ring angle. Its position comes from the base and is not
  // affected.
  float& bonus = workFloat[kRingAngle];
  int32_t& counter = workInt[kFrame];
  const int32_t c = counter;
  const int32_t index = workInt[kIndex];
  const int32_t mask = kMiniLaserMask[CurrentDifficulty()];
  // The mask must be tested for 0 first: c & 0 is 0 on every frame and would fire a laser each
  // time.
  if (at.y > -1.5f && at.y < 1.5f && mask != 0 && (c & mask) == 0) {
    new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    new CENormalLaser001(1, 0, at.x, at.z, aim, kMiniLaserSpeed, 6);
    Sound(kSeEnemyLaser1);
  }
  for (const int32_t start : kPatternStarts) {
    if (c == start) spiral = bonus = 0.0f;
  }
  const bool spiralOut = InRange(c, 1, 299), spiralBack = InRange(c, 401, 699);
  // 401 leaves 1 on division by 8, as 1 does, so both spirals fire on their first frame, with the
  // angle just reset. Each has 38 shots.
  if ((spiralOut || spiralBack) && c % 8 == 1) {
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    Sound(kSeEnemyBulletLarge);
    // Odd batteries mirror the angle, so neighbours on the ring spin their spirals in opposite
    // directions.
    FireBullet(6, at, index % 2 == 0 ? spiral : -spiral,
               kSpiralSpeed + kSpiralSpeedPerIndex * static_cast<float>(index));
    spiral += spiralOut ? kSpiralStep : -kSpiralStep;
  }
  const bool pairs = InRange(c, 901, 929) || InRange(c, 1001, 1029) || InRange(c, 1101, 1129);
  if (pairs && c % 4 == 1) {
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    // Each burst has eight pairs. The first two bullets fly on the same line at the ship; by the
    // eighth pair they are 0.07 half-turns to either side of it and the speed has risen from 0.25
    // to 0.271.
    FireBullet(6, at, aim + spiral, kSpiralSpeed + bonus);
    FireBullet(6, at, aim - spiral, kSpiralSpeed + bonus);
    Sound(kSeEnemyBulletLarge);
    spiral += kPairStep;
    bonus += kPairSpeedUp;
  }
  while (spiral >= 2.0f) spiral -= 2.0f;
  while (spiral < 0.0f) spiral += 2.0f;
  // The counter does not wrap, so the patterns play once, and after 1129 just the lasers go on.
  ++counter;
}

// One large explosion on its first frame, then a small one every eight frames until the core it
// hangs on is gone.
void CEnemyZolBattery::MoveMiniWreck() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  Place(true);
  int32_t& state = workInt[kState];
  if (state == 0) {
    Explode(13, *this);
    state = 1;
    return;
  }
  if (workInt[kFrame]++ % 8 == 0) {
    const plat::Vector3 at = GetPosition();
    Explode(7, {at.x, at.y + 0.5f, at.z}, {0.0f, 0.0f, 0.0f});
  }
}
