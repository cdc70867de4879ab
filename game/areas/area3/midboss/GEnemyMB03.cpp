/*
 * Runs a mid-boss built from several pieces of one class, where the kind of a piece selects its
 * figures, its hit boxes and its routine. A controller stops the map scroll and makes the body;
 * the body makes the shields, wings and arms and then drives the fight as a state machine: alert,
 * rise, wings, turn-over, arms, turn to face, and its own phase. The wings' and arms' phases end
 * when two parts are counted lost or their cycles run out, and the body's phase ends in a wreck or
 * a departure. State, counter, cycle count and parts lost live in shared work slots, so a phase
 * has to leave them cleared for the next one.
 */
#include "game/areas/area3/midboss/GEnemyMB03.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB03;

// clang-format off
constexpr HitBoxRow kBodyBoxes[] = {
    {{0.3f, 0.0f, 0.4f}, Cube(0.5f)},  {{0.0f, 0.0f, 0.5f}, Cube(0.5f)},   {{-0.3f, 0.0f, 0.4f}, Cube(0.5f)},
    {{0.4f, 0.0f, 0.0f}, Cube(0.7f)},  {{-0.4f, 0.0f, 0.0f}, Cube(0.7f)},  {{0.3f, 0.0f, -0.3f}, Cube(0.5f)},
    {{0.0f, 0.0f, -0.4f}, Cube(0.5f)}, {{-0.3f, 0.0f, -0.3f}, Cube(0.5f)},
};
constexpr HitBoxRow kShieldBoxes[] = {
    {{0.0f, 0.0f, 0.0f}, Cube(0.5f)}, {{0.0f, 0.0f, 0.2f}, Cube(0.7f)}, {{0.0f, 0.0f, -0.2f}, Cube(0.7f)},
};
// The boxes sit 0.3 apart along z, closer than their 0.6 size, so they overlap and leave no gap
// along the arm.
constexpr HitBoxRow kArmBoxes[] = {
    {{0.0f, 0.16f, -0.2f}, Cube(0.6f)}, {{0.0f, 0.16f, -0.5f}, Cube(0.6f)}, {{0.0f, 0.16f, -0.8f}, Cube(0.6f)},
};

// Every piece blocks the ship's weapons and harms it by contact until its
// phase exposes it, and ends itself at life 0. The wings' twelve boxes are
// made by the constructor (a loop over the span, mirrored); the claws'
// roll is theirs.
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
// The controller and the body read "at" as a place in the field, the other pieces as an offset
// from their parent. The wreck kinds have no row, and the constructor relies on that. Designated
// initializers have to stay in the order of the members, as C++ requires.
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = {},
     .at = {0.0f, 0.0f, 15.0f}},
    {.kind = K::kBody, .model = kModelA3MidBossBody, .scale = 3.3f, .life = 9000, .points = 15000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1, .bladeStop = 1,
     .at = {0.0f, -40.0f, 4.0f}, .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kLeftShield, .model = kModelA3MidBossShieldLeft, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.7f), .at = {-0.6f, 0.0f, 0.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kShieldBoxes)},
    {.kind = K::kRightShield, .model = kModelA3MidBossShieldRight, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.7f), .at = {0.6f, 0.0f, 0.0f}, .link = RowLink::kParentAndOwner,
     .boxes = BoxList(kShieldBoxes)},
    {.kind = K::kLeftWing, .model = kModelA3MidBossWingLeft, .life = 3000, .points = 8000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {-0.76f, 0.0f, 0.02f}, .link = RowLink::kParent},
    {.kind = K::kRightWing, .model = kModelA3MidBossWingRight, .life = 3000, .points = 8000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.76f, 0.0f, 0.02f}, .link = RowLink::kParent},
    {.kind = K::kLeftArm, .model = kModelA3MidBossArmLeft, .life = 6000, .points = 10000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .bladeStop = 1,
     .at = {-0.6f, -0.16f, -0.49f}, .link = RowLink::kParent, .boxes = BoxList(kArmBoxes)},
    {.kind = K::kRightArm, .model = kModelA3MidBossArmRight, .life = 6000, .points = 10000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .bladeStop = 1,
     .at = {0.6f, -0.16f, -0.49f}, .link = RowLink::kParent, .boxes = BoxList(kArmBoxes)},
    {.kind = K::kLeftClaw, .model = kModelA3MidBossClaw, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.4f), .at = {0.0f, 0.16f, -1.1f}, .link = RowLink::kParentAndOwner},
    {.kind = K::kRightClaw, .model = kModelA3MidBossClaw, .hit = kBlock, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.4f), .at = {0.0f, 0.16f, -1.1f}, .link = RowLink::kParentAndOwner},
};
// clang-format on

// A wing's boxes: pairs along its span, while the span is under 0.7.
constexpr float kWingSpanFrom = 0.15f, kWingSpanStep = 0.1f, kWingSpanEnd = 0.7f;
constexpr float kWingBoxHalf = 0.3f;
constexpr float kArmFolded = kPi;  // the arms start folded over
constexpr float kClawRoll = kQuarterTurn;

constexpr int32_t kAlertFrames = 60;

// The rise from below the field.
constexpr float kRiseDeep = -20.0f, kRiseAccel = 0.002f, kRiseShare = 0.0625f, kRiseMax = 0.2f, kRisen = -0.01f;

// The wings' phase: a weave round z 4.5 toward the ship's x, a dip below
// the field mid-cycle, missiles, and two rings turning against each other.
constexpr float kHoverZ = 4.5f, kHoverPull = 0.0001f;
constexpr int32_t kTargetEvery = 180;
constexpr float kWeave = 0.001f, kWeaveMax = 0.02f;
constexpr int32_t kDipFrom = 281, kDipTo = 759;
constexpr float kDip = 0.02f, kDipDepth = -1.0f;
constexpr int32_t kMissilesFrom = 361, kMissilesTo = 679, kMissileEvery = 10;
constexpr float kMissileSway = 0.1f, kSwoopSpeed = 0.25f, kMissileTurn = 0.04f, kMissileDrop = 1.0f;
constexpr float kSwayStep = 0.1f, kSpinStep = 0.002f;
constexpr int32_t kRingsFrom = 501, kRingsTo = 759, kRingEvery = 15;
constexpr float kGunX = 1.2f, kRingStep = 0.2f, kLeftRingBack = 0.2f;
constexpr float kLeftRingSpeed = 0.33f, kRightRingSpeed = 0.30f;
constexpr int32_t kRingBullet = 6;

// The turn-over: a roll of one full turn while it settles at (0, 0, 6).
constexpr int32_t kRollAt = 40, kTurnOverFrames = 180;
constexpr plat::Vector3 kCentre{0.0f, 0.0f, 6.0f};
constexpr float kSettleShare = 0.03125f, kUnrollShare = 0.0625f, kUnrollMax = -0.1f;

// The arms' phase: three dashes of 59 frames, fans from both guns, and an
// aimed ring after the charge.
constexpr int32_t kFirstDashStep = 1536, kDashStep = 1024;
constexpr float kFirstDashZ = -3.0f, kSecondDashZ = 9.0f, kThirdDashZ = 6.0f;
constexpr int32_t kSecondDash = 60, kDashesStop = 120, kThirdDash = 360, kAimedRings[2] = {420, 440};
constexpr int32_t kChargeFrom = 390, kChargeTo = 420, kChargeEvery = 4, kChargeColour = 2;
constexpr float kChargeBack = 0.3f;
// Indexed by the difficulty, as is kAimedRingStep, so both tables need an entry for each value
// that CurrentDifficulty returns: 0 to 2 as they stand.
constexpr int32_t kFanLayers[3] = {4, 5, 6};
constexpr float kFanStep = 0.1f, kFanEnd = 0.5f, kFanHeading = 0.25f, kFanSpeed = 0.16f, kLayerSpeed = 0.0625f;
constexpr float kFanBack = 0.2f;
constexpr int32_t kFanBullet = 5;
constexpr float kAimedRingStep[3] = {0.4f, 0.2f, 0.1f};
constexpr int32_t kAimedRingLayers = 5;
constexpr float kAimedRingSpeed = 0.12f, kAimedRingSkew = 0.001f;

// The turn to face the ship.
constexpr int32_t kTurnFrames = 60;

// The body's own phase.
constexpr int32_t kBodyTargetEvery = 130;
constexpr float kBodyWeaveMax = 0.05f;
constexpr float kSpin = 0.052359867f;  // a full turn in 120 frames
constexpr int32_t kChargeAt = 100, kSpinEnds = 120, kBeamsFrom = 160, kBeamsTo = 399, kHomingAt = 240;
constexpr int32_t kGlowFrom = 211, kGlowTo = 239, kWidenFrom = 220, kNarrowFrom = 340;
constexpr int32_t kBrightChargeFrom = 31;
constexpr float kBeamWidthFrom = 0.5f, kWiden = 0.03f, kNarrow = 0.06f;
constexpr float kMuzzleX = 2.0f, kMuzzleZ = -2.2f;
constexpr float kPodX = 2.5f, kPodZ = 0.2f;
constexpr float kChargeDrift = 0.75f, kHolderScale = 0.75f;
constexpr float kBeamLength = 1.0f;
// The side is a sign that picks the pod through kPodX, and the heading counts in half turns.
struct HomingShot {
  float side, heading, speed, turn;
};
// The two sides mirror each other about heading 1: 0.5 pairs with 1.5, 0.65 with 1.35 and 0.8 with
// 1.2. The speeds match in those pairs, and the outermost shots are the fastest.
constexpr HomingShot kHomingShots[6] = {
    {1.0f, 0.5f, 0.35f, 0.025f},  {1.0f, 0.65f, 0.3f, 0.025f},  {1.0f, 0.8f, 0.25f, 0.025f},
    {-1.0f, 1.2f, 0.25f, 0.022f}, {-1.0f, 1.35f, 0.3f, 0.025f}, {-1.0f, 1.5f, 0.35f, 0.025f},
};
constexpr int32_t kHomingSegments = 6;

// The departure: up, back and rolling.
constexpr float kLeave = 0.002f;
constexpr int32_t kLeaveFrames = 120;

// The body's wreck: it sinks pitching, bursting faster after frame 90,
// and goes in a giant blast with a flash.
constexpr float kSink = 0.001f, kWreckPitch = 0.025f, kWreckYaw = -0.01f;
constexpr int32_t kSlowBurstsUntil = 90, kSlowBurstEvery = 8, kFastBurstEvery = 4, kWreckFrames = 180;
constexpr plat::Vector3 kWreckBlastDrift{0.0f, 0.02f, -0.3f};
constexpr float kWreckFlash = 3.0f;
constexpr int32_t kVanishedFrames = 180;

// The mid-boss is the map's and hangs below nothing: it tells the running
// stage how its fight goes.
void SignalRunningStage(StageSignal signal) {
  // With no stage running the signal is dropped, and the fight goes on without it.
  if (CStageController* stage = RunningStage()) stage->Signal(signal);
}

}  // namespace

// The fight starts from the controller alone; the body follows on the controller's first Move, and
// the other pieces on the body's.
CEnemyGlobal* MakeGEnemyMB03(int32_t /*variant*/, int32_t /*column*/) {
  return new GEnemyMB03(nullptr, K::kController);
}

// The blocking defaults go in first and the row's figures are laid over them, so a kind without a
// row still ends up with valid flags. The controller and the body are made with a null parent,
// which is why they take their position directly and stay out of LinkToCreator.
GEnemyMB03::GEnemyMB03(CEnemyGlobal* parent, int32_t pieceKind) : CBossPart(0), kind(pieceKind) {
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  destructionClass = kDestroyLivesOn;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wrecks: reached only by a living piece breaking
  ApplyFigures(*this, *row);
  zet::ModelDrawBlock& m = modelBlock;
  switch (kind) {
    case kController:
    case kBody:
      m.x = row->at.x;
      m.y = row->at.y;
      m.z = row->at.z;
      if (kind == kController) StopMapScroll();
      break;
    default:
      workFloat[kOffsetX] = row->at.x;
      workFloat[kOffsetY] = row->at.y;
      workFloat[kOffsetZ] = row->at.z;
      LinkToCreator(*this, parent, row->link);
      break;
  }
  MakeHitBoxes(this, row->boxes);
  switch (kind) {
    case kLeftWing:
    case kRightWing: {
      const float s = kind == kLeftWing ? -1.0f : 1.0f;
      // Six steps fit, x running from 0.15 to 0.65, with two boxes at each. Both rows slide back
      // towards the tip while the distance between them shrinks from 0.15 to 0.05, following a
      // swept, tapering wing. Working x out from the index keeps rounding from building up.
      for (int32_t i = 0; kWingSpanFrom + kWingSpanStep * static_cast<float>(i) < kWingSpanEnd; ++i) {
        const float x = s * (kWingSpanFrom + kWingSpanStep * static_cast<float>(i));
        const float fi = static_cast<float>(i);
        new CEnemyDamageObject(this, x, 0.0f, -0.05f - 0.085f * fi, kWingBoxHalf, kWingBoxHalf, kWingBoxHalf);
        new CEnemyDamageObject(this, x, 0.0f, -0.2f - 0.065f * fi, kWingBoxHalf, kWingBoxHalf, kWingBoxHalf);
      }
      break;
    }
    case kLeftArm:
    case kRightArm:
      m.pitch = kArmFolded;
      break;
    case kLeftClaw:
      m.roll = kClawRoll;
      break;
    case kRightClaw:
      m.roll = -kClawRoll;
      break;
    default:
      break;
  }
}

// The kind is read afresh on each call, so a piece changed by BreakInto runs its wreck routine
// from its next Move on.
void GEnemyMB03::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kLeftShield:
    case kRightShield:
      MoveShield();
      break;
    case kLeftWing:
    case kRightWing:
      MoveWing();
      break;
    case kLeftArm:
    case kRightArm:
      MoveArm();
      break;
    case kLeftClaw:
    case kRightClaw:
      MoveClaw();
      break;
    case kWingWreck:
      MoveWingWreck();
      break;
    case kArmWreck:
      MoveArmWreck();
      break;
    case kBodyWreck:
      MoveBodyWreck();
      break;
    default:
      break;
  }
}

void GEnemyMB03::Effect(int32_t effectKind, plat::Vector3 at, int32_t intParameter) {
  new CEnemyEffectCommon(this, effectKind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, intParameter, 0.0f);
}

// The piece turns into its wreck, harmless and out of the weapons' way,
// from its wreck's first state.
void GEnemyMB03::BreakInto(int32_t wreckKind) {
  kind = wreckKind;
  hitFlags.shotHit = hitFlags.blastHit = kHitNone;
  hitFlags.playerHarm = kHarmNone;
  // Living pieces and wrecks number their states separately in the same slot. A leftover phase
  // number would be taken for a wreck state, and a leftover counter would shift the wreck's
  // timing.
  workInt[kState] = 0;
  workInt[kCounter] = 0;
}

// Its phase's piece can now be hurt: gauge and lock-on marker.
void GEnemyMB03::Expose(int32_t gaugeRow) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmAttack;
  ShowLifeGauge(this, gaugeRow);
  Effect(kEffectLockOnMarker, {0.0f, 0.0f, 0.0f});
}

// Makes the body on its first frame and stays, unseen, until the scene ends.
void GEnemyMB03::MoveController() {
  // The state serves as a latch: without it a new body would be made on every frame.
  if (workInt[kState] != 0) return;
  new GEnemyMB03(nullptr, kBody);
  workInt[kState] = 1;
}

void GEnemyMB03::MoveBody() {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kSetUp:
      // The loop needs the kinds from kLeftShield to kRightArm to be consecutive in the enum,
      // since each number in the range becomes a piece.
      for (int32_t piece = kLeftShield; piece <= kRightArm; ++piece) new GEnemyMB03(this, piece);
      state = kAlert;
      break;
    case kAlert:
      if (++counter == kAlertFrames) {
        state = kRise;
        counter = 0;
        PlaySoundEffect(kSeAlert, 0);
      }
      break;
    case kRise:
      Rise();
      break;
    case kWingsPhase:
      WingsPhase(player);
      break;
    case kTurnOver:
      TurnOver();
      break;
    case kArmsPhase:
      ArmsPhase(player);
      break;
    case kTurnToFace:
      TurnToFace();
      break;
    case kBodyPhase:
      BodyPhase(player);
      break;
    case kDeparture:
      Departure();
      break;
    default:
      break;
  }
}

void GEnemyMB03::Rise() {
  zet::ModelDrawBlock& m = modelBlock;
  // From y -40 the body gains 0.002 a frame until the cap of 0.2. Above -20 the speed is 1/16 of
  // the depth left, which stays capped until about y -3.2 and then eases off.
  if (m.y < kRiseDeep) {
    velocityY += kRiseAccel;
  } else {
    velocityY = -m.y * kRiseShare;
  }
  velocityY = Min(velocityY, kRiseMax);
  // The easing alone gets closer without arriving, so the last hundredth is snapped to 0 and the
  // wings' phase starts from an exact height.
  if (m.y >= kRisen) {
    m.y = 0.0f;
    velocityY = 0.0f;
    workInt[kState] = kWingsPhase;
    workInt[kCounter] = 0;
  }
}

void GEnemyMB03::WingsPhase(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  const int32_t c = counter;
  // The pull has a fixed size and no damping, so the body swings slowly to and fro across z 4.5
  // instead of settling there.
  velocityZ += m.z < kHoverZ ? kHoverPull : -kHoverPull;
  if (c % kTargetEvery == 0) workFloat[kTargetX] = player.x;
  // The target x is refreshed once in 180 frames while the speed changes by 0.001 a frame. Going
  // from full speed one way to full speed the other takes 40 frames, so the body overshoots the
  // target, and that makes the weave.
  velocityX = Clamp(velocityX + (m.x <= workFloat[kTargetX] ? kWeave : -kWeave), -kWeaveMax, kWeaveMax);
  velocityY = c >= kDipFrom && c <= kDipTo ? -kDip : kDip;
  // The vertical speed is not zeroed at the ends of the dip; this clamp is what holds the height
  // between -1 and 0. The way down takes about 50 frames at 0.02.
  m.y = Clamp(m.y, kDipDepth, 0.0f);
  // Multiples of ten inside the window run from 370 to 670, which makes 31 missiles. The sway
  // phase moves on by 1.0 between two of them, so their headings swing within 0.1 to both sides.
  if (c >= kMissilesFrom && c <= kMissilesTo && c % kMissileEvery == 0) {
    new CEneyMissile(kMissileSwoop, m.x, m.y - kMissileDrop, m.z, SinF(workFloat[kSwayPhase]) * kMissileSway,
                     kSwoopSpeed, kMissileTurn);
    Sound(kSeMissile);
  }
  workFloat[kSwayPhase] += kSwayStep;
  float& spin = workFloat[kRingSpin];
  spin += kSpinStep;
  // Volleys fall on frames 510 to 750, 17 in a cycle. The spin grows on the other frames too, so
  // two volleys in a row are turned by 0.03.
  if (c >= kRingsFrom && c <= kRingsTo && c % kRingEvery == 0) {
    Effect(kEffectHitFlashSmall, {m.x - kGunX, m.y, m.z});
    Effect(kEffectHitFlashSmall, {m.x + kGunX, m.y, m.z});
    Sound(kSeEnemyBulletLarge);
    // A full turn is 2.0 here, so a step of 0.2 gives ten directions. The spin is subtracted for
    // one gun and added for the other, which turns the rings in opposite ways.
    for (float a = 0.0f; a < 2.0f; a += kRingStep) {
      FireBullet(kRingBullet, {m.x - kGunX, 0.0f, m.z - kLeftRingBack}, a - spin, kLeftRingSpeed);
      FireBullet(kRingBullet, {m.x + kGunX, 0.0f, m.z}, a + spin, kRightRingSpeed);
    }
  }
  if (c == 0) workFloat[kAimHeading] = zet::GetDirectionAngle(GetPosition(), player);
  if (c == kWingsCycle - 1) ++workInt[kCycles];
  // The routine works on the copy c, so the counter can wrap here. The phase's end below clears it
  // again and has to come after this line.
  counter = (c + 1) % kWingsCycle;
  if (workInt[kPartsLost] == 2 || workInt[kCycles] == kWingsCycles) {
    workInt[kState] = kTurnOver;
    velocityX = velocityY = velocityZ = 0.0f;
    counter = 0;
    workInt[kCycles] = 0;
    SignalRunningStage(StageSignal::kMidBossPhase);
  }
}

void GEnemyMB03::TurnOver() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  // A roll of one full turn looks the same as none, but it gives the unroll below something to
  // work off. Before this frame the roll is 0 and the unroll does nothing.
  if (++counter == kRollAt) m.roll = kFullTurn;
  velocityX = (kCentre.x - m.x) * kSettleShare;
  velocityY = (kCentre.y - m.y) * kSettleShare;
  velocityZ = (kCentre.z - m.z) * kSettleShare;
  // Both figures are negative, so Max limits the speed. At a full turn the share would give about
  // -0.39 and is held at -0.1; below a roll of 1.6 the share takes over and eases the turn out.
  rollVelocity = Max(-m.roll * kUnrollShare, kUnrollMax);
  if (counter > kTurnOverFrames) {
    m.roll = 0.0f;
    rollVelocity = 0.0f;
    velocityX = velocityY = 0.0f;
    // A count of 2 left over from the wings would end the arms' phase on its first frame.
    workInt[kPartsLost] = 0;
    workInt[kState] = kArmsPhase;
    counter = 0;
  }
}

void GEnemyMB03::ArmsPhase(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  const int32_t c = counter;
  float& stepX = workFloat[kStepX];
  float& stepZ = workFloat[kStepZ];
  // Sets an acceleration, not a velocity, and reads the ship's x once at the start, so a dash does
  // not follow the ship while it runs.
  const auto dash = [&](int32_t steps, float toZ) {
    stepX = (player.x - m.x) / static_cast<float>(steps);
    stepZ = (toZ - m.z) / static_cast<float>(steps);
  };
  if (c == 0 || c == kSecondDash) {
    dash(c == 0 ? kFirstDashStep : kDashStep, c == 0 ? kFirstDashZ : kSecondDashZ);
    Effect(kEffectHitFlashSmall, {m.x + kGunX, m.y, m.z});
    FanVolley();
  }
  // Taking the steps off again can leave a rounding residue in the velocity. Clearing it keeps the
  // body from drifting through the wait until frame 360.
  if (c == kDashesStop) velocityX = velocityZ = 0.0f;
  if (c == kThirdDash) dash(kDashStep, kThirdDashZ);
  if (c == kAimedRings[0] || c == kAimedRings[1]) AimedRingVolley(player);
  if (c == kArmsCycle - 1) ++workInt[kCycles];
  // Each dash speeds up for 29 frames, coasts one and brakes for 29.
  const auto within = [c](int32_t from, int32_t to) { return c > from && c < to; };
  if (within(0, 30) || within(60, 90) || within(360, 390)) {
    velocityX += stepX;
    velocityZ += stepZ;
  }
  if (within(30, 60) || within(90, 120) || within(390, 420)) {
    velocityX -= stepX;
    velocityZ -= stepZ;
  }
  // Seven pairs of pops, on frames 392 to 416, lead up to the first aimed ring at 420.
  if (within(kChargeFrom, kChargeTo) && c % kChargeEvery == 0) {
    Effect(kEffectPop, {m.x - kGunX, m.y, m.z - kChargeBack}, kChargeColour);
    Effect(kEffectPop, {m.x + kGunX, m.y, m.z - kChargeBack}, kChargeColour);
  }
  counter = (c + 1) % kArmsCycle;
  if (workInt[kPartsLost] == 2 || workInt[kCycles] == kArmsCycles) {
    workInt[kState] = kTurnToFace;
    velocityX = velocityZ = 0.0f;
    counter = 0;
    workInt[kPartsLost] = 0;
    workInt[kCycles] = 0;
  }
}

// Two fans opening backwards and outwards from the side guns, in four to
// six speed layers by difficulty.
void GEnemyMB03::FanVolley() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t layers = kFanLayers[CurrentDifficulty()];
  // The sum reaches 0.5 and the test includes it, which gives six directions from 0.25 to 0.75 on
  // each side. With both guns and 4, 5 or 6 layers a volley has 48, 60 or 72 bullets.
  for (float a = 0.0f; a <= kFanEnd; a += kFanStep) {
    for (int32_t i = 0; i < layers; ++i) {
      const float speed = kFanSpeed + static_cast<float>(i) * kLayerSpeed;
      FireBullet(kFanBullet, {m.x - kGunX, 0.0f, m.z - kFanBack}, -kFanHeading - a, speed);
      FireBullet(kFanBullet, {m.x + kGunX, 0.0f, m.z - kFanBack}, kFanHeading + a, speed);
    }
    Sound(kSeEnemyBulletLarge);
  }
}

// A full ring aimed at the ship in five speed layers, its directions
// closer together the harder the game.
void GEnemyMB03::AimedRingVolley(plat::Vector3 player) {
  const zet::ModelDrawBlock& m = modelBlock;
  // The aim is taken from the body's centre, not from the guns, so the shots meant for the ship
  // leave the two guns almost parallel, 2.4 apart.
  const float d = zet::GetDirectionAngle(GetPosition(), player);
  const float step = kAimedRingStep[CurrentDifficulty()];
  // Steps of 0.4, 0.2 and 0.1 give 5, 10 and 20 directions. With five layers and two guns that
  // makes 50, 100 or 200 bullets a volley, at speeds from 0.12 to 0.37.
  for (float a = 0.0f; a < 2.0f; a += step) {
    for (int32_t i = 0; i < kAimedRingLayers; ++i) {
      const float speed = kAimedRingSpeed + static_cast<float>(i) * kLayerSpeed;
      FireBullet(kRingBullet, {m.x - kGunX, 0.0f, m.z - kChargeBack}, a + d + kAimedRingSkew, speed);
      FireBullet(kRingBullet, {m.x + kGunX, 0.0f, m.z - kChargeBack}, a + d - kAimedRingSkew, speed);
    }
    Sound(kSeEnemyBulletLarge);
  }
}

void GEnemyMB03::TurnToFace() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  ++counter;
  rollVelocity = -m.roll * kUnrollShare;
  yawVelocity = (kPi - m.yaw) * kUnrollShare;
  velocityZ = (kCentre.z - m.z) * kSettleShare;
  // Closing 1/16 of the gap a frame leaves about 2 percent of it after 60 frames. Roll and yaw are
  // therefore set to their exact ends here, before the body is opened to damage and its own phase
  // begins.
  if (counter == kTurnFrames) {
    velocityX = velocityY = velocityZ = 0.0f;
    yawVelocity = rollVelocity = 0.0f;
    m.roll = 0.0f;
    m.yaw = kPi;
    Expose(0);
    workInt[kState] = kBodyPhase;
    counter = 0;
  }
}

void GEnemyMB03::BodyPhase(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& beamFrames = workInt[kBeamFrames];
  float& width = workFloat[kBeamWidth];
  const int32_t c = counter;
  velocityZ += m.z < kHoverZ ? kHoverPull : -kHoverPull;
  if (c % kBodyTargetEvery == 0) workFloat[kTargetX] = player.x;
  velocityX = Clamp(velocityX + (m.x <= workFloat[kTargetX] ? kWeave : -kWeave), -kBodyWeaveMax, kBodyWeaveMax);
  // The body turns one way or the other by the half of the field it is in. 120 frames at this
  // speed make one full turn, so the yaw set at kSpinEnds only removes rounding.
  if (c == 0) yawVelocity = m.x > 0.0f ? kSpin : -kSpin;
  if (c == kChargeAt) {
    beamFrames = 0;
    width = kBeamWidthFrom;
    Sound(kSeCannon1);
  }
  if (c == kSpinEnds) {
    yawVelocity = 0.0f;
    m.yaw = kPi;
  }
  // The charge has counted beamFrames up to 60 by now, so the beams need their own start from 0.
  // The width is set again as well, so the beams open at 0.5.
  if (c == kBeamsFrom) {
    beamFrames = 0;
    width = kBeamWidthFrom;
  }
  if (c == kHomingAt) HomingVolley();
  if (c == kBodyCycle - 1) ++workInt[kCycles];
  if (c >= kGlowFrom && c <= kGlowTo) {
    Effect(kEffectSmallChargeGlow, {m.x - kPodX, m.y, m.z + kPodZ}, beamFrames);
    Effect(kEffectSmallChargeGlow, {m.x + kPodX, m.y, m.z + kPodZ}, beamFrames);
  }
  // TwinBeams reads the counter slot itself, so it has to run before the counter advances and
  // after the resets of frames 100 and 160 above.
  TwinBeams();
  counter = (c + 1) % kBodyCycle;
  // Destruction is tested before the cycle limit, so a body that falls on the last frame of its
  // last cycle becomes a wreck and does not depart.
  if (life <= 0) {
    velocityX = velocityY = velocityZ = 0.0f;
    workInt[kCycles] = kFinished;
    BreakInto(kBodyWreck);
    SignalRunningStage(StageSignal::kMidBossDone);
  } else if (workInt[kCycles] == kBodyCycles) {
    workInt[kState] = kDeparture;
    velocityX = velocityY = velocityZ = 0.0f;
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    destructionClass = kDestroyLivesOn;
    hitFlags.playerHarm = kHarmBody;
    counter = 0;
    workInt[kCycles] = kFinished;
    SignalRunningStage(StageSignal::kMidBossDone);
  }
}

// The charge at both muzzles (frames 100 to 159 of the cycle), then the
// twin beams (160 to 399), widening to full strength and narrowing away.
void GEnemyMB03::TwinBeams() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t c = workInt[kCounter];
  int32_t& beamFrames = workInt[kBeamFrames];
  float& width = workFloat[kBeamWidth];
  // The half turn cancels the yaw of kPi that the body holds while it faces the ship. The angle is
  // then a full turn, and the muzzles lie at x -2 and +2 and z -2.2 from the centre. During the
  // spin they go round with the body.
  const float th = m.yaw + kPi;
  const float s = SinF(th), co = CosF(th);
  const auto muzzle = [&](float lx, float lz) -> plat::Vector3 {
    return {m.x + lx * co + lz * s, m.y, m.z - lx * s + lz * co};
  };
  const plat::Vector3 muzzles[2] = {muzzle(-kMuzzleX, kMuzzleZ), muzzle(kMuzzleX, kMuzzleZ)};
  if (c >= kChargeAt && c < kBeamsFrom) {
    for (const plat::Vector3& at : muzzles) {
      // beamFrames runs from 0 to 59 over the charge: the first 31 frames use one glow and the
      // remaining 29 the plain one.
      new CEnemyEffectCommon(this, beamFrames < kBrightChargeFrom ? kEffectChargeGlow : kEffectChargeGlowPlain, at.x,
                             at.y, at.z, kChargeDrift, 0.0f, 0.0f, beamFrames, 0.0f);
    }
    ++beamFrames;
  }
  if (c < kBeamsFrom || c > kBeamsTo) return;
  // The holder rings are made once, two at each muzzle, while the beam objects below are made anew
  // on each frame of the window.
  if (c == kBeamsFrom) {
    for (const plat::Vector3& at : muzzles) {
      new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kHolderScale, 0, 0.0f,
                                   m.yaw, 0.0f);
      new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kHolderScale, 0, 0.0f, 0.0f,
                                   0.0f);
    }
    Sound(kSeCannon2);
    beamFrames = 0;
  } else if (c % 4 == 0) {
    Sound(kSeCannon3);
  }
  ++beamFrames;
  // From 0.5 the width reaches 1.0 after 17 frames, at frame 237, and Min holds it there.
  if (c > kWidenFrom) width = Min(width + kWiden, 1.0f);
  // The yaw is in radians and the beam's heading in half turns, hence the division: a yaw of kPi
  // becomes 1.
  for (const plat::Vector3& at : muzzles)
    new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, m.yaw / kPi, 0, beamFrames, kBeamLength, width);
  // The widening above goes on during these frames, so the net loss is 0.03 a frame, not 0.06. The
  // beams are drawn at 1.0, 0.97, 0.94 and so on, and stay at 0.03 once the stored width has
  // reached 0.
  if (c > kNarrowFrom) width = Max(width - kNarrow, 0.0f);
}

// Six homing lasers from the side pods, three each side.
void GEnemyMB03::HomingVolley() {
  const zet::ModelDrawBlock& m = modelBlock;
  Effect(kEffectPop, {m.x - kPodX, m.y, m.z + kPodZ});
  Effect(kEffectPop, {m.x + kPodX, m.y, m.z + kPodZ});
  for (const HomingShot& h : kHomingShots) {
    new CEHomingLaser001(0, kHomingBend, m.x + h.side * kPodX, 0.0f, m.z + kPodZ, h.heading, h.speed, kHomingSegments,
                         h.turn);
  }
  Sound(kSeEnemyLaser2);
}

void GEnemyMB03::Departure() {
  int32_t& counter = workInt[kCounter];
  // The speeds were cleared on entry, so they build up from 0 to 0.24 along each axis by frame
  // 120, when the body is removed.
  ++counter;
  velocityX -= kLeave;
  velocityY += kLeave;
  velocityZ -= kLeave;
  rollVelocity += kLeave;
  if (counter == kLeaveFrames) KillObject(this);
}

// The destroyed body: it clears the field, sinks burning for 180 frames,
// goes in a giant blast with a flash, and leaves 180 frames later with its
// shields.
void GEnemyMB03::MoveBodyWreck() {
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case 0:
      // The hook is optional: when none is set, the wreck starts without clearing the field.
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      state = 1;
      break;
    case 1: {
      velocityY -= kSink;
      velocityZ -= kSink;
      pitchVelocity = kWreckPitch;
      yawVelocity = kWreckYaw;
      const int32_t c = counter;
      // Bursts come on frames 0 to 88 by eights and 92 to 176 by fours. That is 12 and then 22
      // bursts of two explosions.
      if ((c % kSlowBurstEvery == 0 && c < kSlowBurstsUntil) ||
          (c % kFastBurstEvery == 0 && c >= kSlowBurstsUntil && c < kWreckFrames)) {
        const plat::Vector3 at = GetPosition();
        for (int32_t n = 0; n < 2; ++n) {
          const float dx = GameJitter(30);
          const float dy = GameJitter(30);
          const float dz = GameJitter(30);
          Explode(kExplosionMedium, {at.x + dx, at.y + dy, at.z + dz}, kWreckBlastDrift);
        }
        Sound(kSeExplode2);
      }
      if (++counter == kWreckFrames) {
        Explode(kExplosionGiant, GetPosition(), {0.0f, 0.0f, 0.0f});
        ScreenEffects().zoomBlur = kWreckFlash;
        new CEnemyLight(kLightDip, this);
        // The object stays alive behind the placeholder model, and the cleared counter times the
        // next 180 frames before it is removed.
        SetModel(this, kModelPlaceholder);
        counter = 0;
        state = kWreckVanished;
      }
      break;
    }
    case kWreckVanished:
      if (++counter == kVanishedFrames) state = kWreckDone;
      break;
    default:
      // Reached on the frame after kWreckDone is set; any unexpected state also ends here, so a
      // wreck cannot linger.
      KillObject(this);
      break;
  }
}
