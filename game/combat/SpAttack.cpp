/*
 * Builds and animates the special attacks from one table: the constructor copies the row of the
 * kind into the draw block, box and hit flags, and Move then hands each frame to the routine for
 * that kind. The routines keep their counters in the work data and change scale, colour, box or
 * velocity; none of them adds the velocity to the position. The constructor does not set the frame
 * and state counters, so the routines count on them starting at 0. The fireball and the launcher
 * create further objects and keep no pointer to them.
 */
#include "game/combat/SpAttack.h"

#include <algorithm>
#include <iterator>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/combat/HomingLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"

namespace {

// Starting values, applied once by the constructor; the Move routines may later replace the scale,
// box, cell or blend mode.
struct KindRow {
  bool moves;  // keeps the velocity it is given
  int32_t pattern;
  int32_t cell;
  float scale;
  int32_t blendMode;
  float halfExtent;  // 0: the object default, never a target
  int32_t shotAndBlastHit;
  int32_t playerHarm;
};

// Indexed by SpecialAttackKind, so the rows must stay in the order of the enum. The blast keeps
// the default box only until its first Move, which sizes the box from the scale and also replaces
// the cell and blend mode given here.
constexpr KindRow kKinds[] = {
    {true, kPatternParticles, 4, 2.0f, zet::kBlendOpaque, 0.5f, kHitNone, kHarmAttack},
    {true, kPatternParticles, 1, 2.0f, zet::kBlendAdd, 0.3f, kHitNone, kHarmAttack},
    {false, kPatternParticles, 1, 2.0f, zet::kBlendAdd, 0.0f, kHitNone, kHarmNone},
    {false, kPatternBeamEffect, 3, 1.2f, zet::kBlendAdd, 0.3f, kHitBlocks, kHarmBody},
    {true, kPatternExplosion, 40, 0.3f, zet::kBlendAdd, 0.0f, kHitNone, kHarmBody},
    {true, kPatternParticles, 0, 3.0f, zet::kBlendAdd, 0.5f, kHitNone, kHarmAttack},
    {true, kPatternBeamEffect, 3, 1.2f, zet::kBlendAdd, 0.3f, kHitBlocks, kHarmBody},
    {true, kPatternParticles, 0, 3.0f, zet::kBlendAdd, 0.5f, kHitNone, kHarmAttack},
};
// Taken from the table, so the range check in the constructor follows when a row is added.
constexpr int32_t kKindCount = static_cast<int32_t>(sizeof kKinds / sizeof kKinds[0]);

constexpr float kLargest = 3.0f;
constexpr int32_t kSparkFrames = 8;
constexpr int32_t kPillarGrowFrames = 60;    // grows while the count is below this ...
constexpr int32_t kPillarStandFrames = 120;  // ... and shrinks once it is above this
// Counts 0 to 3 grow the blast, count 4 holds it and later counts shrink it.
constexpr int32_t kBlastGrowFrames = 4;
constexpr int32_t kBlastFirstCell = 34;
constexpr float kBlastLastPhase = 15.0f;
constexpr int32_t kBarrierGrowFrames = 60;
constexpr float kLauncherRange = 8.0f;

// The three homing lasers a launcher lets go: a third of a turn apart.
constexpr float kLauncherHeadings[3] = {0.0f, 0.6666f, 1.3332f};
constexpr int32_t kLauncherLaserColour = 1;
constexpr float kLauncherLaserSpeed = 0.15f;
constexpr int32_t kLauncherLaserSegments = 6;
constexpr float kLauncherLaserTurn = 0.02f;

// Slowly back to 0 (past it and back when it gets there).
float EaseSideways(float v) { return v < 0.0f ? v + 0.0005f : v - 0.0005f; }

}  // namespace

CESpecialAttack::CESpecialAttack(int32_t attackKind, float x, float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySecBB(0), kind(attackKind) {
  outside = 0;
  outsideFrames = 0;
  billboardBlock.fog = 0;
  billboardBlock.x = x;
  billboardBlock.y = y;
  billboardBlock.z = z;
  billboardKind = 0;
  // Has to come before the table is indexed. Such a kind also falls to the default case in Move,
  // which does nothing.
  if (kind < 0 || kind >= kKindCount) return;

  const KindRow& row = kKinds[kind];
  if (row.moves) {
    velocityX = vx;
    velocityY = vy;
    velocityZ = vz;
  }
  pattern = zet::GetDrawSink().PatternSlot(row.pattern);
  billboardBlock.patternCell = row.cell;
  billboardBlock.scaleX = billboardBlock.scaleY = row.scale;
  billboardBlock.blendMode = row.blendMode;
  if (row.halfExtent > 0.0f) halfExtentX = halfExtentY = halfExtentZ = row.halfExtent;
  hitFlags.shotHit = hitFlags.blastHit = row.shotAndBlastHit;
  hitFlags.playerHarm = row.playerHarm;

  std::fill(std::begin(billboardBlock.colour1), std::end(billboardBlock.colour1), 1.0f);
  if (kind == kSpecialSpark) workInt[kSpecialSparkBright] = 255;
  // MovePillar works on this size and derives the drawn scale from it, so both must start equal.
  if (kind == kSpecialPillar) workFloat[kSpecialSize] = row.scale;
}

void CESpecialAttack::Move() {
  switch (kind) {
    case kSpecialOrb:
      billboardBlock.roll += 0.05f;
      break;
    case kSpecialFireball: {
      // Compounds to about twice the speed after 89 frames.
      constexpr float kSpeedUp = 1.0f + 1.0f / 128.0f;
      velocityX *= kSpeedUp;
      velocityY *= kSpeedUp;
      velocityZ *= kSpeedUp;
      const zet::BillboardDrawBlock& b = billboardBlock;
      // The spark is left with no velocity where the fireball is now, so one a frame makes the
      // trail.
      new CESpecialAttack(kSpecialSpark, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f);
      break;
    }
    case kSpecialSpark:
      MoveSpark();
      break;
    case kSpecialPillar:
      MovePillar();
      break;
    case kSpecialBlast:
      MoveBlast();
      break;
    case kSpecialBarrier:
      MoveBarrier();
      break;
    case kSpecialLauncher:
      MoveLauncher();
      break;
    default:
      break;
  }
}

// Eight steps take the scale from 2.0 to 1.2 and the brightness from 255 to 95. The frame count
// ends the spark, before either value gets to 0.
void CESpecialAttack::MoveSpark() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& bright = workInt[kSpecialSparkBright];
  bright -= 20;
  b.scaleX -= 0.1f;
  b.scaleY -= 0.1f;
  const float grey = static_cast<float>(bright) / 255.0f;
  // With additive blending a darker grey adds less light, so the spark fades although its fourth
  // component stays 1.
  b.colour1[0] = b.colour1[1] = b.colour1[2] = grey;
  b.colour1[3] = 1.0f;
  if (++workInt[kSpecialFrame] >= kSparkFrames) KillObject(this);
}

// From 1.2 the size gains 0.2 a frame and meets the cap of 3.0 at about frame 9. It stands there
// through frame 120, then loses 0.05 a frame and is gone some 60 frames later.
void CESpecialAttack::MovePillar() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = ++workInt[kSpecialFrame];
  float& size = workFloat[kSpecialSize];
  if (frame < kPillarGrowFrames) size += 0.2f;
  if (frame > kPillarStandFrames) size -= 0.05f;
  workInt[kSpecialBright] = 255;
  std::fill(std::begin(b.colour1), std::end(b.colour1), 1.0f);
  size = std::min(size, kLargest);
  if (size <= 0.0f) {
    b.scaleX = b.scaleY = 0.0f;
    KillObject(this);
    return;
  }
  // A slight throb.
  b.scaleX = b.scaleY = frame % 2 == 0 ? size + 0.1f : size;
  // The box follows the size without the throb, which can draw the pillar at 3.1, just over the
  // cap.
  BoxFromScale(size, frame);
}

// The scale runs from 0.3 to 2.3 over counts 0 to 3, holds for one frame, then drops by 0.3 a
// frame to 0.2 at count 11. Count 12 takes it below 0 and ends the blast.
void CESpecialAttack::MoveBlast() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kSpecialFrame];
  if (frame < kBlastGrowFrames) {
    b.scaleX += 0.5f;
    b.scaleY += 0.5f;
  } else if (frame > kBlastGrowFrames) {
    b.scaleX -= 0.3f;
    b.scaleY -= 0.3f;
  }
  Flicker(frame);
  b.scaleX = std::min(b.scaleX, kLargest);
  b.scaleY = std::min(b.scaleY, kLargest);
  if (b.scaleX < 0.0f || b.scaleY < 0.0f) {
    b.scaleX = b.scaleY = 0.0f;
    // The code below still uses the members, so it depends on the object outliving this call until
    // Move returns.
    KillObject(this);
  } else {
    BoxFromScale(b.scaleX, frame);
  }
  // Through the explosion's cells from 34, ever slower.
  float& step = workFloat[kSpecialCellStep];
  float& phase = workFloat[kSpecialCellPhase];
  if (frame == 0) {
    // A random start from 0.91 to 1.00 keeps blasts from all animating in step.
    step = 1.0f - static_cast<float>(GameRand() % 10) / 100.0f;
    phase = 0.0f;
  }
  // From a start of 1.00 the steps are 0.97, 0.94, 0.91 and the phase 0.97, 1.91, 2.82; the cast
  // drops the fraction, giving cells 34, 35, 36.
  step = std::max(step - 0.03f, 0.15f);
  phase = std::min(phase + step, kBlastLastPhase);
  b.patternCell = kBlastFirstCell + static_cast<int32_t>(phase);
  b.blendMode = zet::kBlendScreen;
  ++workInt[kSpecialFrame];
}

// Growing by 0.1 from 1.2, it meets the cap after about 18 frames. The pull along -z builds up by
// 0.002 a frame without a limit here, and this routine never kills the object.
void CESpecialAttack::MoveBarrier() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = ++workInt[kSpecialFrame];
  if (frame < kBarrierGrowFrames) {
    b.scaleX += 0.1f;
    b.scaleY += 0.1f;
  }
  Flicker(frame);
  b.scaleX = std::min(b.scaleX, kLargest);
  b.scaleY = std::min(b.scaleY, kLargest);
  BoxFromScale(b.scaleX, frame);
  velocityZ -= 0.002f;
  velocityX = EaseSideways(velocityX);
}

// State 0 lets one frame pass, state 1 drifts and watches the distance, and state 2 shrinks the
// orb from 3.0 to nothing in about 30 frames.
void CESpecialAttack::MoveLauncher() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& state = workInt[kSpecialState];
  if (state == 0) {
    state = 1;
  } else if (state == 1) {
    velocityZ -= 0.005f;
    velocityX = EaseSideways(velocityX);
    plat::Vector3 player{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(player);
    const plat::Vector3 at = GetPosition();
    if (zet::GetDistance(at, player) < kLauncherRange) {
      velocityX = velocityZ = 0.0f;
      new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
      PlaySoundAt(kSeEnemyLaser2, at);
      for (float heading : kLauncherHeadings) {
        // The lasers start at height 0 whatever the height of the launcher, heading 0, 120 and 240
        // degrees.
        new CEHomingLaser001(kLauncherLaserColour, kHomingChase, at.x, 0.0f, at.z, heading, kLauncherLaserSpeed,
                             kLauncherLaserSegments, kLauncherLaserTurn);
      }
      // Leaving state 1 limits the launcher to a single volley.
      state = 2;
    }
  } else if (state == 2) {
    b.scaleX -= 0.1f;
    b.scaleY -= 0.1f;
    if (b.scaleX <= 0.0f) {
      b.scaleX = b.scaleY = 0.0f;
      KillObject(this);
    }
  }
}

// For s = 3 the half extents are 1.5, 1.5, 0.9 on an even frame and 0.9, 1.5, 1.5 on an odd one,
// so two frames together cover a cross in the x-z plane, not its corners.
void CESpecialAttack::BoxFromScale(float s, int32_t frame) {
  if (frame % 2 == 0) {
    halfExtentX = 0.5f * s;
    halfExtentY = 0.5f * s;
    halfExtentZ = 0.3f * s;
  } else {
    halfExtentX = 0.3f * s;
    halfExtentY = 0.5f * s;
    halfExtentZ = 0.5f * s;
  }
}

// Fills every component, the fourth included; 223 comes out as about 0.87.
void CESpecialAttack::Flicker(int32_t frame) {
  const int32_t bright = frame % 2 == 0 ? 223 : 255;
  workInt[kSpecialBright] = bright;
  const float level = static_cast<float>(bright) / 255.0f;
  std::fill(std::begin(billboardBlock.colour1), std::end(billboardBlock.colour1), level);
}
