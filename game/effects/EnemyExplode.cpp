/*
 * Plays the explosions, each a single object whose kind decides everything about it. Picture kinds
 * animate one billboard through cells, scale and brightness; composite kinds show nothing
 * themselves and, over a few frames, make picture kinds, shards, sparks, rings and lights around
 * their position. The constructor sets the look and starts the sound, and Move runs the kind's
 * routine and then steps the frame counter that times it. Random numbers come through Random,
 * which picks one of two generators by a flag that MakeExplosion hands on to the explosions it
 * makes. Positions and velocities are scattered by helpers whose argument is a divisor, so a
 * larger one scatters less.
 */
#include "game/effects/EnemyExplode.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "game/camera/Camera.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemySplinter.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenery/LensFlare.h"
#include "game/system/GameConstants.h"

namespace {

constexpr float kQuarterPi = 0.785398f;

// Work data.
constexpr int kFrame = 0;
constexpr int kSpawnInterval = 2;  // kind 16
constexpr int kVariant = 29;       // kind 6
constexpr int kBright = 30;
constexpr int kKind = 31;
constexpr int kSpinStep = 2;       // float: half-turns a frame
constexpr int kCellSpeed = 3;      // float: cells a frame
constexpr int kCellPhase = 4;      // float: the shown cell is its integer part
constexpr int kSpreadRadius = 10;  // float, kind 16
constexpr int kVelocityCopy = 11;  // floats 11 to 13
// Shares float slot 11 with the copied x velocity, which a giant blast therefore overwrites on its
// first move.
constexpr int kFlareLevel = 11;    // float, kind 16

constexpr int32_t kLastCell = 15;

float Over(int32_t n, float d) { return static_cast<float>(n) / d; }

// Kind 6: the scale by frame, and the cells of its two variants by frame.
float RockBlastScale(int32_t frame) {
  if (frame == 0) return 1.5f;
  if (frame == 1) return 1.0f;
  if (frame <= 23) return 1.5f;
  if (frame <= 31) return 1.6f;
  if (frame <= 39) return 1.7f;
  return 1.8f;
}
constexpr int32_t kRockCells0[] = {0,  1,  2,  3,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12,
                                   12, 13, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15};
constexpr int32_t kRockCells1[] = {0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  7,  7,  8,  8,  9,  9,
                                   10, 11, 11, 12, 12, 13, 13, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15};
// MoveRockBlast uses 40 and 35 as the last index of these tables, so the lengths and those two
// numbers have to change together.
static_assert(std::size(kRockCells0) == 41 && std::size(kRockCells1) == 36);

struct ConstructionRow {
  int patternSlot;  // -1: no picture
  int32_t blendMode;
  int32_t cell;
  float scale;
};

// Gives the starting look of the picture kinds. The composites fall to the default, whose slot of
// -1 makes the constructor leave the pattern, blend mode, cell and scale alone.
ConstructionRow RowOf(int32_t kind) {
  switch (kind) {
    case kExplosionSmall:
      return {kPatternExplosion, zet::kBlendScreen, 0, 0.5f};
    case kExplosionMedium:
      return {kPatternExplosion, zet::kBlendScreen, 0, 1.0f};
    case kExplosionLarge:
      return {kPatternExplosion, zet::kBlendScreen, 0, 3.0f};
    case kExplosionSpark:
      return {kPatternExplosion, zet::kBlendScreen, 1, 0.2f};
    case kExplosionRock:
      return {kPatternRockExplosion, zet::kBlendScreen, 0, 1.0f};
    case kExplosionSmoke:
      return {kPatternExplosion, zet::kBlendSubtract, 0, 1.0f};
    case kExplosionSmallSmoke:
      return {kPatternExplosion, zet::kBlendSubtract, 0, 0.2f};
    case kExplosionGlow:
      return {kPatternParticles, zet::kBlendAdd, 4, 8.0f};
    case kExplosionGlowLarge:
      return {kPatternParticles, zet::kBlendAdd, 4, 16.0f};
    case kExplosionGlowSmall:
      return {kPatternParticles, zet::kBlendAdd, 4, 4.0f};
    case kExplosionGiantGlow:
      return {kPatternParticles, zet::kBlendAdd, 4, 96.0f};
    default:
      return {-1, zet::kBlendOpaque, 0, 1.0f};
  }
}

}  // namespace

CEnemyExplode* Explode(int32_t kind, plat::Vector3 at, plat::Vector3 velocity) {
  return new CEnemyExplode(kind, at.x, at.y, at.z, velocity.x, velocity.y, velocity.z);
}

// Starts the explosion at the object's position with the object's velocity. The result may be
// null, which callers have to allow for as the check below does.
CEnemyExplode* Explode(int32_t kind, const CEnemyRender3D& object) {
  CEnemyExplode* explosion =
      Explode(kind, object.GetPosition(), {object.velocityX, object.velocityY, object.velocityZ});
  // The big ones take over the object's turn as well.
  if (explosion != nullptr && kind >= kExplosionBig && kind <= kExplosionSoundOnly) {
    explosion->billboardBlock.rotationX = object.GetRotationX();
    explosion->billboardBlock.rotationY = object.GetRotationY();
    explosion->billboardBlock.rotationZ = object.GetRotationZ();
  }
  return explosion;
}

CEnemyExplode::CEnemyExplode(int32_t kind, float x, float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySecBB(1) {
  listChoice = 0;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = x;
  b.y = y;
  b.z = z;
  velocityX = workFloat[kVelocityCopy] = vx;
  velocityY = workFloat[kVelocityCopy + 1] = vy;
  velocityZ = workFloat[kVelocityCopy + 2] = vz;
  workInt[kKind] = kind;
  workInt[kBright] = 255;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  b.fog = 0;
  b.quadRoll = b.quadScale = 0.0f;
  billboardKind = 0;

  // The look is set before the switch below, which adds just the starting colours and the sounds.
  const ConstructionRow row = RowOf(kind);
  if (row.patternSlot >= 0) {
    pattern = zet::GetDrawSink().PatternSlot(row.patternSlot);
    b.blendMode = row.blendMode;
    b.patternCell = row.cell;
    b.scaleX = b.scaleY = row.scale;
  }
  switch (kind) {
    case kExplosionSmoke:
    case kExplosionSmallSmoke:
      // These two blend by subtraction, where black takes nothing from the screen. Starting at
      // brightness 0 and black keeps the puff unseen until MoveSmoke raises it.
      workInt[kBright] = 0;
      b.colour1[0] = b.colour1[1] = b.colour1[2] = 0.0f;
      b.colour1[3] = 1.0f;
      break;
    case kExplosionBurst:
      // Sounds belong to the constructor, not to Move. The silent blast has no case here, and that
      // is its one difference from the ordinary blast, as both run the same routine.
      Sound(kSeExplode1);
      break;
    case kExplosionBlast:
    case kExplosionRockBurst:
    case kExplosionBlastNoDebris:
      Sound(kSeExplode2);
      break;
    case kExplosionBig:
    case kExplosionBigRings:
      Sound(kSeExplode3);
      break;
    case kExplosionGiant:
    case kExplosionSoundOnly:
      PlaySoundEffect(kSeExplode5, 0);
      break;
    case kExplosionGlow:
    case kExplosionGlowLarge:
    case kExplosionGlowSmall:
    case kExplosionGiantGlow:
      std::fill(std::begin(b.colour1), std::end(b.colour1), 1.0f);
      break;
    default:
      break;
  }
}

void CEnemyExplode::Move() {
  switch (Kind()) {
    case kExplosionSmall:
      MoveFireball(0.02f, 0.025f, 16, 16);
      break;
    case kExplosionMedium:
      MoveFireball(0.03f, 0.05f, 24, 24);
      break;
    case kExplosionLarge:
      MoveLargeFireball();
      // Returning here skips the shared count below; without it the frame number would advance by
      // two a move and the fireball would fade and damp too early.
      return;  // counts and damps on its own
    case kExplosionSpark:
      MoveSpark();
      break;
    case kExplosionRock:
      MoveRockBlast();
      break;
    case kExplosionSmoke:
      MoveSmoke(15);
      break;
    case kExplosionSmallSmoke:
      MoveSmoke(5);
      break;
    case kExplosionBurst:
      MoveBurst();
      break;
    case kExplosionBlast:
    case kExplosionBlastSilent:
    case kExplosionBlastNoDebris:
      MoveBlast();
      break;
    case kExplosionBig:
    case kExplosionBigRings:
      MoveBig();
      break;
    case kExplosionRockBurst:
      MoveRockBurst();
      break;
    case kExplosionGiant:
      MoveGiant();
      break;
    case kExplosionGlow:
    case kExplosionGlowLarge:
    case kExplosionGlowSmall:
      MoveGlow();
      break;
    case kExplosionGiantGlow:
      MoveGiantGlow();
      break;
    default:
      break;
  }
  ++workInt[kFrame];
}

// What the renderer's effect budget counts a picture kind as.
zet::EffectLook EffectLookOf(int32_t kind) {
  switch (kind) {
    case kExplosionSmall:
    case kExplosionMedium:
    case kExplosionLarge:
    case kExplosionRock:
      return zet::EffectLook::kFireball;
    case kExplosionGlow:
    case kExplosionGlowLarge:
    case kExplosionGlowSmall:
    case kExplosionGiantGlow:
      return zet::EffectLook::kGlow;
    case kExplosionSmoke:
    case kExplosionSmallSmoke:
      return zet::EffectLook::kSmoke;
    // The spark ends up here together with the composites, so it is not counted under a look.
    default:
      return zet::EffectLook::kNone;
  }
}

void CEnemyExplode::Draw() { DrawAsEffect(EffectLookOf(Kind()), workInt[kFrame]); }

// ---- picture kinds ----

// Kinds 1 and 2: a cell animation that starts at about a cell a frame and
// slows, growing and turning; fades from frame 20.
void CEnemyExplode::MoveFireball(float speedStep, float scaleStep, int32_t fadeStep, int32_t fadesAbove) {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  float& speed = workFloat[kCellSpeed];
  float& phase = workFloat[kCellPhase];
  if (frame == 0) {
    workFloat[kSpinStep] = DrawSpinStep();
    speed = 1.0f - static_cast<float>(Random() % 10) / 100.0f;
    phase = 0.0f;
    if (Kind() == kExplosionMedium) {
      // A smoke puff left where the fireball was.
      const plat::Vector3 offset = Jitter(10.0f);
      const float vx = VelocityJitter(800.0f);
      const float vz = VelocityJitter(800.0f);
      // The puff starts from the fireball's position before any movement of its own, with a
      // sideways nudge on x and z; the y velocity is passed on unchanged.
      const plat::Vector3 at = Position();
      MakeExplosion(kExplosionSmoke, {at.x + offset.x, at.y + offset.y, at.z + offset.z},
                    {velocityX + vx, velocityY, velocityZ + vz});
    }
  }
  // The floor keeps the animation going forward. A medium fireball that starts at 0.91 and loses
  // 0.03 a move would otherwise reach a negative speed before cell 16 and never end.
  speed = std::max(speed - speedStep, 0.15f);
  phase += speed;
  b.patternCell = static_cast<int32_t>(phase);
  b.blendMode = zet::kBlendScreen;
  b.scaleX += scaleStep;
  b.scaleY += scaleStep;
  b.roll += workFloat[kSpinStep];
  int32_t& bright = workInt[kBright];
  // Callers pass the same number as step and threshold, so brightness cannot go below zero: from
  // 255, steps of 16 or of 24 both stop at 15.
  if (frame >= 20 && bright > fadesAbove) bright -= fadeStep;
  if (b.patternCell > kLastCell) KillObject(this);
  SetGreyColour();
  Damp(frame);
}

// A quarter cell a frame; before frame 40 every even frame shows the last
// cell again, so it flickers.
void CEnemyExplode::MoveLargeFireball() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  float& phase = workFloat[kCellPhase];
  if (frame == 0) {
    workFloat[kCellSpeed] = 0.25f;
    phase = 1.0f;
    MakeExplosion(kExplosionGlowLarge, Position(), Velocity());
  }
  phase += 0.25f;
  const int32_t cell = static_cast<int32_t>(phase);
  b.patternCell = frame < 40 && frame % 2 == 0 ? std::max(cell - 1, 0) : cell;
  b.blendMode = zet::kBlendScreen;
  b.scaleX += 0.002f;
  b.scaleY += 0.002f;
  // Twelve steps take 255 down to 63, where the test stops them. The fireball therefore stays
  // visible until its cells run out instead of fading to nothing.
  if (frame >= 40 && workInt[kBright] > 64) workInt[kBright] -= 16;
  if (cell >= 16) KillObject(this);
  SetGreyColour();
  ++workInt[kFrame];
  // Uses the count already stepped, so this kind damps one frame ahead of the others and slows
  // from its very first move.
  Damp(workInt[kFrame]);
}

void CEnemyExplode::MoveSpark() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  if (frame == 0) workFloat[kSpinStep] = DrawSpinStep();
  // From cell 1 in steps of two the spark shows 3, 5 and on to 15, then passes the last cell on
  // its eighth move, at frame 7. Brightness has dropped four times by then, to 159.
  b.patternCell += 2;
  b.scaleX += 0.02f;
  b.scaleY += 0.02f;
  b.roll += workFloat[kSpinStep];
  if (frame >= 4 && workInt[kBright] > 24) workInt[kBright] -= 24;
  if (b.patternCell > kLastCell) {
    b.patternCell = 16;
    KillObject(this);
  }
  SetGreyColour();
  Damp(frame);
}

void CEnemyExplode::MoveRockBlast() {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  // The variant is drawn once and kept, because it chooses both the cell table and the length of
  // the whole animation.
  if (frame == 0) workInt[kVariant] = Random() % 2;
  const bool first = workInt[kVariant] == 0;
  const int32_t lastFrame = first ? 40 : 35;
  // Keeps the index inside the shorter or longer table, whichever the variant uses.
  const int32_t shown = std::min(frame, lastFrame);
  b.scaleX = b.scaleY = RockBlastScale(shown);
  b.patternCell = first ? kRockCells0[shown] : kRockCells1[shown];
  b.blendMode = zet::kBlendScreen;
  if (frame >= 20 && workInt[kBright] > 16) workInt[kBright] -= 16;
  if (frame >= lastFrame) KillObject(this);
  SetAlphaColour();
  Damp(frame);
}

// A dark puff that darkens the screen: unseen until just after darkUntil,
// quickly at its darkest, then slowly gone.
void CEnemyExplode::MoveSmoke(int32_t darkUntil) {
  zet::BillboardDrawBlock& b = billboardBlock;
  const int32_t frame = workInt[kFrame];
  if (frame == 0) workFloat[kSpinStep] = DrawSpinStep();
  b.patternCell = 30;
  b.scaleX += 0.03f;
  b.scaleY += 0.03f;
  b.roll += workFloat[kSpinStep];
  int32_t& bright = workInt[kBright];
  // Kind 7 rises over frames 16 to 24, kind 8 over 6 to 9.
  const int32_t riseEnd = darkUntil == 15 ? 24 : 9;
  if (frame < darkUntil) {
    bright = 0;
  } else if (frame == darkUntil || frame > riseEnd) {
    // Subtracting at darkUntil itself has no visible effect, as the clamp returns it to 0. Kind 7
    // then climbs by 30 a frame, hits the ceiling of 192 at frame 22, holds it to frame 24 and is
    // back at 0 by frame 44. Kind 8 gets four rises, to 120, and is back at 0 by frame 21.
    bright -= 10;
  } else {
    bright += 30;
  }
  bright = std::clamp(bright, 0, 192);
  const int32_t lingers = darkUntil == 15 ? 70 : 30;
  // Brightness is also 0 before the puff appears, so the frame test is needed to keep it from
  // ending at once.
  if (frame > lingers && bright == 0) KillObject(this);
  SetGreyColour();
  Damp(frame);
}

// Kinds 21 to 23: widens as it fades, a little taller than wide.
void CEnemyExplode::MoveGlow() {
  zet::BillboardDrawBlock& b = billboardBlock;
  int32_t& bright = workInt[kBright];
  // Ten moves leave 15 and the eleventh is held at 0, which ends the glow on that same move.
  bright = std::max(bright - 24, 0);
  b.scaleX += 0.05f;
  b.scaleY = b.scaleX + 0.05f;
  SetGreyColour();
  if (bright == 0) KillObject(this);
}

// Holds for 30 frames, then fades slowly and more quickly.
void CEnemyExplode::MoveGiantGlow() {
  int32_t& count = workInt[kFrame];
  // Move steps the same counter again afterwards, so it rises by two a move: 1, 3, 5. The 31st
  // move sees 61 and begins the slow fade, and the 61st sees 121 and begins the faster one. Thirty
  // steps of 1 leave 225, then 113 steps of 2 finish it, 173 moves in all.
  ++count;
  int32_t& bright = workInt[kBright];
  if (count >= 120) {
    bright -= 2;
  } else if (count >= 60) {
    bright -= 1;
  }
  bright = std::max(bright, 0);
  SetGreyColour();
  if (bright == 0) KillObject(this);
}

// ---- composite kinds ----

void CEnemyExplode::MoveBurst() {
  const int32_t frame = workInt[kFrame];
  // Three fireballs, spaced two frames apart so that they overlap instead of showing as one. Each
  // is placed around the burst's position at that moment.
  if (frame == 0 || frame == 2 || frame == 4) MakeJitteredExplosion(kExplosionSmall, 10.0f, 800.0f);
  if (frame == 0) {
    MakeDebris(3, 400.0f);
    MakeExplosion(kExplosionGlowSmall, Position(), Velocity());
  }
  if (frame == 7) KillObject(this);
}

void CEnemyExplode::MoveBlast() {
  const int32_t frame = workInt[kFrame];
  if (frame == 0 || frame == 2 || frame == 4) MakeJitteredExplosion(kExplosionMedium, 10.0f, 800.0f);
  if (frame == 0) {
    // The kind without debris differs from the ordinary blast in this line alone; its sound,
    // sparks, glow and light are the same.
    if (Kind() != kExplosionBlastNoDebris) MakeDebris(8, 400.0f);
    MakeSparksAndStreaks(6, 20.0f, 175.0f, 1.5f);
    MakeExplosion(kExplosionGlow, Position(), Velocity());
    MakeLightFlash();
  }
  if (frame == 7) KillObject(this);
}

// Kind 13, and kind 14 with two tilted rings after it.
void CEnemyExplode::MoveBig() {
  const int32_t frame = workInt[kFrame];
  const bool rings = Kind() == kExplosionBigRings;
  const int32_t lastFrame = rings ? 12 : 7;
  // Runs on every move, including the last. With the three extra ones of frame 0, kind 13 makes 11
  // medium fireballs and kind 14 makes 16, each of which leaves its own smoke puff.
  MakeJitteredExplosion(kExplosionMedium, 5.0f, 400.0f);
  if (frame == 0) {
    MakeExplosion(kExplosionLarge, Position(), Velocity());
    MakeRingHolder(kHolderRing, 0.5f, 2, 0.0f, 0.0f, 0.0f);
    MakeDebris(16, 200.0f);
    for (int i = 0; i < 3; ++i) MakeJitteredExplosion(kExplosionMedium, 5.0f, 400.0f);
    MakeSparksAndStreaks(16, 5.0f, 75.0f, 1.1f);
    MakeLightFlash();
  }
  if (rings && frame == 6) MakeRingHolder(kHolderRingTilted, 1.25f, 2, kQuarterPi, kQuarterPi, kQuarterPi);
  if (rings && frame == 12) MakeRingHolder(kHolderRingTilted, 1.25f, 2, kQuarterPi, -kQuarterPi, kQuarterPi);
  // Has to stay after the ring lines: for kind 14 the last frame is also the one that makes the
  // second tilted ring.
  if (frame == lastFrame) KillObject(this);
}

void CEnemyExplode::MoveRockBurst() {
  const int32_t frame = workInt[kFrame];
  if (frame == 0 || frame == 2 || frame == 4) MakeJitteredExplosion(kExplosionRock, 10.0f, 800.0f);
  if (frame == 0) MakeDebris(3, 400.0f);
  if (frame == 7) KillObject(this);
}

// The giant blast: blasts spreading out for two seconds, a ring and two
// tilted ones, 160 shards, sparks and streaks, a flash, lens flares for
// three seconds and the camera shaken for one.
void CEnemyExplode::MoveGiant() {
  const int32_t frame = workInt[kFrame];
  const plat::Vector3 centre = Position();
  const auto around = [&](float dx, float dy, float dz) {
    return plat::Vector3{centre.x + dx, centre.y + dy, centre.z + dz};
  };

  // At frame 0, then every frame from 2 to 119, at a radius a quarter of the
  // frame number; silent between frames 31 and 59.
  int32_t& interval = workInt[kSpawnInterval];
  // The divisor grows by one with every hit and so keeps pace with the frame. Frame 0 passes with
  // divisor 1, frame 1 fails with 2, frame 2 passes with 2, frame 3 with 3, and from there every
  // frame passes.
  if (frame < 120 && frame % (interval + 1) == 0) {
    interval += 1;
    float& radius = workFloat[kSpreadRadius];
    radius += 0.25f;
    // Each factor runs from -1 to 0.9 in tenths. At frame 100 the radius is 25, so an offset lies
    // between -25 and 22.5 on each axis.
    const float px = Over(Random() % 20 - 10, 10.0f) * radius;
    const float py = Over(Random() % 20 - 10, 10.0f) * radius;
    const float pz = Over(Random() % 20 - 10, 10.0f) * radius;
    // The silent kind is a composite, so in those 29 frames each spawn brings three medium
    // fireballs, eight shards, sparks, streaks and a light flash instead of a single fireball.
    const int32_t blast = frame >= 31 && frame <= 59 ? kExplosionBlastSilent : kExplosionMedium;
    MakeExplosion(blast, around(px, py, pz), {0.0f, 0.0f, 0.0f});
    if (frame < 80) {
      // The y offset runs from -5 to 0 tenths, not centred like the others.
      const float dx = Over(Random() % 10 - 5, 10.0f);
      const float dy = Over(Random() % 6 - 5, 10.0f);
      const float dz = Over(Random() % 10 - 5, 10.0f);
      const float vx = VelocityJitter(200.0f);
      const float vy = VelocityJitter(200.0f);
      const float vz = VelocityJitter(200.0f);
      MakeExplosion(kExplosionLarge, around(dx, dy, dz), {vx, vy, vz});
    }
  }

  if (frame == 0) {
    // Set before the countdown at the end of this routine, which already takes its first step on
    // this same move.
    workFloat[kFlareLevel] = 1.0f;
    MakeRingHolder(kHolderRing, 2.0f, 2, 0.0f, 0.0f, 0.0f);
    MakeExplosion(kExplosionGiantGlow, centre, Velocity());
    plat::Vector3 last = centre;
    for (int i = 0; i < 128; ++i) {
      const float dx = Over(Random() % 10 - 5, 10.0f);
      const float dy = Over(Random() % 6 - 5, 10.0f);
      const float dz = Over(Random() % 10 - 5, 10.0f);
      const float vx = VelocityJitter(200.0f);
      const float vy = VelocityJitter(200.0f);
      const float vz = VelocityJitter(200.0f);
      last = around(dx, dy, dz);
      new CEnemySplinterBB(kSplinterExplosion, last.x, last.y, last.z, velocityX + vx, velocityY + vy, velocityZ + vz);
    }
    // A ring of full-size shards flying out level from the last one.
    for (int i = 0; i < 32; ++i) {
      plat::Vector3 out;
      // Thirty-two steps of a sixteenth of a half-turn make one full circle about the y axis, at a
      // speed of 0.3. The blast's own velocity is not added here, unlike for the shards above.
      zet::RotateVector({0.0f, static_cast<float>(i) / 16.0f * kPi, 0.0f}, &out, {0.0f, 0.0f, 0.3f});
      const float vx = VelocityJitter(400.0f);
      const float vy = VelocityJitter(400.0f);
      const float vz = VelocityJitter(400.0f);
      new CEnemySplinterBB(kSplinterRing, last.x, last.y, last.z, out.x + vx, out.y + vy, out.z + vz);
    }
    for (const int32_t blast : {kExplosionLarge, kExplosionBlastNoDebris}) {
      const int count = blast == kExplosionLarge ? 6 : 16;
      for (int i = 0; i < count; ++i) {
        // The velocity helper serves as a position offset here: divided by 10 it spreads the
        // blasts from -5 to 4.9 units, about ten times as wide as Jitter does with the same
        // number.
        const float dx = VelocityJitter(10.0f);
        const float dy = VelocityJitter(10.0f);
        const float dz = VelocityJitter(10.0f);
        MakeExplosion(blast, around(dx, dy, dz), {0.0f, 0.0f, 0.0f});
      }
    }
    MakeSparksAndStreaks(32, 5.0f, 75.0f, 1.1f);
    MakeLightFlash();
    gCameraShake = 60;
  }
  if (frame == 6) MakeRingHolder(kHolderRingTilted, 2.0f, 3, kQuarterPi, kQuarterPi, kQuarterPi);
  if (frame == 12) MakeRingHolder(kHolderRingTilted, 2.0f, 3, kQuarterPi, -kQuarterPi, kQuarterPi);
  if (frame == 180) KillObject(this);

  float& flare = workFloat[kFlareLevel];
  // After the 181 moves of the blast's life the level is still about 0.095, so a flare is made on
  // every one of them.
  flare -= 0.005f;
  if (flare > 0.0f) {
    int x = 0, y = 0;
    zet::ProjectToVirtualScreen(centre, &x, &y);
    new CLensFlare(0, nullptr, kFlareSpawner, x, y, 0, flare);
  }
}

// ---- what the composites make ----

plat::Vector3 CEnemyExplode::Jitter(float d) {
  const float x = static_cast<float>(Random() % 10 - 5) / d;
  const float y = static_cast<float>(Random() % 6 - 3) / d;
  const float z = static_cast<float>(Random() % 10 - 5) / d;
  return {x, y, z};
}

// Runs from -50/d to 49/d, so 400 gives at most 0.125 either way and 75 about 0.67.
float CEnemyExplode::VelocityJitter(float d) { return static_cast<float>(Random() % 100 - 50) / d; }

void CEnemyExplode::MakeExplosion(int32_t kind, plat::Vector3 at, plat::Vector3 velocity) {
  CEnemyExplode* e = Explode(kind, at, velocity);
  // Handing the flag on after construction is early enough, since the constructor draws no random
  // numbers. Composites should make their explosions through here: a direct call to Explode would
  // lose the flag.
  if (e != nullptr && cosmetic_) e->DrawFromCosmeticGenerator();
}

void CEnemyExplode::MakeJitteredExplosion(int32_t kind, float d, float velocityD) {
  const plat::Vector3 offset = Jitter(d);
  const float vx = VelocityJitter(velocityD);
  const float vz = VelocityJitter(velocityD);
  const plat::Vector3 at = Position();
  MakeExplosion(kind, {at.x + offset.x, at.y + offset.y, at.z + offset.z}, {velocityX + vx, velocityY, velocityZ + vz});
}

// Draws six numbers a shard, three for the place and three for the velocity, and adds the
// explosion's own velocity so the debris travels with whatever blew up.
void CEnemyExplode::MakeDebris(int32_t count, float velocityD) {
  const plat::Vector3 at = Position();
  for (int32_t i = 0; i < count; ++i) {
    const plat::Vector3 offset = Jitter(10.0f);
    const float vx = VelocityJitter(velocityD);
    const float vy = VelocityJitter(velocityD);
    const float vz = VelocityJitter(velocityD);
    new CEnemySplinterBB(kSplinterExplosion, at.x + offset.x, at.y + offset.y, at.z + offset.z, velocityX + vx,
                         velocityY + vy, velocityZ + vz);
  }
}

void CEnemyExplode::MakeSparksAndStreaks(int32_t count, float d, float velocityD, float streakSpeedUp) {
  const plat::Vector3 at = Position();
  // The count applies to each of the two effects, so a count of 16 makes 32 objects, all the
  // sparks before the first streak.
  for (const int32_t effect : {kEffectSpark, kEffectStreak}) {
    const float speedUp = effect == kEffectStreak ? streakSpeedUp : 1.0f;
    for (int32_t i = 0; i < count; ++i) {
      const plat::Vector3 offset = Jitter(d);
      const float vx = VelocityJitter(velocityD);
      const float vy = VelocityJitter(velocityD);
      const float vz = VelocityJitter(velocityD);
      // The speed-up multiplies the sum, so a streak also carries more of the explosion's own
      // velocity than a spark does.
      new CEnemyEffectCommon(this, effect, at.x + offset.x, at.y + offset.y, at.z + offset.z,
                             (velocityX + vx) * speedUp, (velocityY + vy) * speedUp, (velocityZ + vz) * speedUp, 4,
                             0.0f);
    }
  }
}

void CEnemyExplode::MakeRingHolder(int32_t holderKind, float scale, int32_t cell, float pitch, float yaw, float roll) {
  const plat::Vector3 at = Position();
  // Ring kinds do not link to the object passed as followed, so the ring stays at this spot and
  // outlives the explosion.
  new CEnemyEffectCommonParent(this, holderKind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, scale, cell, pitch, yaw, roll);
}

// A short flash of the second scene light.
void CEnemyExplode::MakeLightFlash() { new CEnemyLight(kLightFlash, this); }

// ---- shared steps ----

void CEnemyExplode::SetGreyColour() {
  const float grey = static_cast<float>(workInt[kBright]) / 255.0f;
  float* colour = billboardBlock.colour1;
  colour[0] = colour[1] = colour[2] = grey;
  colour[3] = 1.0f;
}

void CEnemyExplode::SetAlphaColour() {
  float* colour = billboardBlock.colour1;
  colour[0] = colour[1] = colour[2] = 1.0f;
  colour[3] = static_cast<float>(workInt[kBright]) / 255.0f;
}

// The share removed grows with the frame: nothing at 0, a twentieth at 20, a tenth at 40. Above
// 400 the velocity would change sign, so a kind that lives that long must not use this.
void CEnemyExplode::Damp(int32_t n) {
  const float k = 0.0025f * static_cast<float>(n);
  velocityX -= velocityX * k;
  velocityY -= velocityY * k;
  velocityZ -= velocityZ * k;
}

// The remainder less one is -1 or 0, so a picture either turns slowly one way or does not turn at
// all.
float CEnemyExplode::DrawSpinStep() { return static_cast<float>(Random() % 2 - 1) / 256.0f; }

// Draws made for cosmetic explosions leave the gameplay generator's sequence untouched. New random
// choices in this class should go through here for the same reason.
int32_t CEnemyExplode::Random() { return cosmetic_ ? CosmeticRand() : GameRand(); }
