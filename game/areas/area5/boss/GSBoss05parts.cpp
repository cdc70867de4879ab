/*
 * Builds and drives the boss's satellite parts, one class serving them all by kind number. The
 * head makes a pivot, which makes its ring of bits as children on its first frame; each bit rides
 * the pivot's transform, goes out, shoots and comes back. Losses flow the other way: a bit shot
 * down adds to its pivot's count, and the pivot hands that count to the head when its life ends,
 * so the next ring of that kind is smaller. Legs and the lower pipe instead watch the group's
 * state two links up and fold when the first phase is over.
 */
#include "game/areas/area5/boss/GSBoss05parts.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss05parts;

struct Own {
  bool pivotLink = false;  // keeps its link as its pivot, not as its parent
};
using Row = ConstructionRowOf<Own>;

// Bits start at (0, 0, 2), turned round; their routines place them.
constexpr plat::Vector3 kBitStart{0.0f, 0.0f, 2.0f};
constexpr int32_t kBitDestruction = kDestroyWithItemRing;

// Each row stands for its run of kinds (FindPartRow): 0-4, 50-54, 100-104,
// 150-154.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kBulletRing, .model = kModelPlaceholder, .half = {}, .link = RowLink::kParent},
    {.kind = K::kFan, .model = kModelPlaceholder, .half = {}, .link = RowLink::kParent},
    {.kind = K::kLinkedBit, .model = kModelA5BossBit, .life = 1000, .points = 3000,
     .destruction = kBitDestruction, .half = Cube(0.4f), .at = kBitStart, .link = RowLink::kParent},
    {.kind = K::kFreeBit, .model = kModelA5BossBit, .life = 1000, .points = 3000,
     .destruction = kBitDestruction, .half = Cube(0.4f), .at = kBitStart, .own = {.pivotLink = true}},
    {.kind = K::kLeg, .model = kModelA5BossLeg, .link = RowLink::kParent},
    {.kind = K::kLowerPipe, .model = kModelA5BossPipe, .link = RowLink::kParent},
};
// clang-format on

const Row* FindPartRow(int32_t kind) {
  // A pivot or bit kind shares the row of the first kind in its run of five, so 103 finds the row
  // of 100. The leg and the pipe fall through to a lookup by their own number.
  for (int32_t first : {K::kBulletRing, K::kFan, K::kLinkedBit, K::kFreeBit}) {
    if (kind >= first && kind <= first + 4) return FindRow(kRows, first);
  }
  return FindRow(kRows, kind);
}

// The first phase's pivots: their spin a frame (half-turns), by kind.
constexpr float kSpin[5] = {0.005f, 0.005f, 0.0025f, -0.005f, -0.0025f};
constexpr float kRise = 0.05f;
constexpr float kLampScale = 0.1f;
// A pivot with fewer bits than this attacks by itself (easy, normal, hard),
// and with exactly this many fires its burst at frame 128.
constexpr int32_t kSoloBelow[3] = {2, 4, 6};
constexpr int32_t kBurstAt[3] = {0, 0, 2};
constexpr int32_t kSoloChargeFrom = 64, kSoloChargeUntil = 95;
constexpr int32_t kSoloFireFrom = 97, kSoloFireUntil = 127, kSoloFireEvery = 8;
constexpr int32_t kBurstFrame = 128;
constexpr int32_t kChargeGlowUntil = 31;

// Linked bits: out and in at 0.1 a frame; they shoot for 301 frames.
constexpr float kRadiusStep = 0.1f;
constexpr int32_t kShootFrames = 300;
// Bullet pairs: 16 frames of each 64, every n frames (easy, normal, hard).
constexpr int32_t kPairCycle = 64, kPairFrames = 16;
constexpr int32_t kPairEvery[3] = {8, 4, 2};
constexpr float kPairSpeed = 0.06f, kPairSpeedStep = 0.015f;
constexpr int32_t kPairBullet = 1;
constexpr int32_t kPairBulletBack = 11;  // can be shot down
constexpr int32_t kLaserEvery = 64;
// Beams: charge 60 frames, beam to 299, full from 138 to 241.
constexpr int32_t kBeamFrom = 60, kBeamUntil = 299;
// The value starts at 0.5 and gains 0.03 from frame 121, so 17 steps bring it to the cap of 1 for
// the beam of frame 138. Past 240 both steps run in one frame, a net loss of 0.03, and it reaches
// 0 at about frame 273.
constexpr int32_t kBeamWidenAfter = 120, kBeamNarrowAfter = 240;
constexpr float kBeamWiden = 0.03f, kBeamNarrow = 0.06f;

// Legs: out from the main body's centre, below it; they fold 120 frames
// after the first phase ends.
constexpr float kLegRadius = 0.225f;
constexpr float kLegDrop = -0.6f;
constexpr int32_t kLegFoldDelay = 120;
// About a hundred steps make a quarter turn, so a leg is down some 220 frames after its fold
// begins, the delay included.
constexpr float kLegFoldStep = 0.0157080f;
constexpr float kLegFolded = kQuarterTurn;
constexpr int32_t kPipeChangeFrame = 30;

// Headings are in half-turns from +z towards +x: 0 gives (0, 0, 1) and 0.5 gives (1, 0, 0).
plat::Vector3 Along(float heading) { return {SinF(heading * kPi), 0.0f, CosF(heading * kPi)}; }

}  // namespace

// A kind without a row returns early, with no figures, place or link set. A free bit's link goes
// into the weak pivot reference and it gets no parent here; other kinds are linked as their row
// says.
GSBoss05parts::GSBoss05parts(int32_t partKind, CEnemyGlobal* link, float angle) : CBossPart(0), kind(partKind) {
  chainByte = 0;
  const Row* row = FindPartRow(kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  zet::ModelDrawBlock& m = modelBlock;
  m.x = row->at.x;
  m.y = row->at.y;
  m.z = row->at.z;
  if (row->model == kModelA5BossBit) m.yaw = kPi;
  workFloat[kRingAngle] = angle;
  if (row->own.pivotLink) {
    pivot = dynamic_cast<GSBoss05parts*>(link);
  } else {
    LinkToCreator(*this, link, row->link);
  }
}

// With three losses a kind 0 ring has 16 - 3 = 13 bits. The loss slots run in the order of the
// pivot kinds, so a new first-phase pivot kind needs a slot of its own there.
int32_t GSBoss05parts::RingBits(int32_t pivotKind, const GSBoss05& head) {
  const int32_t budget = pivotKind == kBulletRing ? kBulletRingBits : kRingBits;
  return budget - head.workInt[GSBoss05::kBitLosses + pivotKind];
}

void GSBoss05parts::Move() {
  if (kind >= kBulletRing && kind <= kBeamRingBack) {
    MovePivot();
  } else if (kind >= kFan && kind <= kUpperLeft) {
    MoveFreePivot();
  } else if (kind >= kLinkedBit && kind <= kLinkedBit + 4) {
    MoveLinkedBit();
  } else if (kind >= kFreeBit && kind <= kFreeBit + 4) {
    MoveFreeBit();
  } else if (kind == kLeg) {
    MoveLeg();
  } else if (kind == kLowerPipe) {
    MoveLowerPipe();
  }
}

GSBoss05* GSBoss05parts::Head() const { return dynamic_cast<GSBoss05*>(GetParent(this)); }

int32_t GSBoss05parts::GroupState() const {
  const auto* body = dynamic_cast<const GSBoss05*>(GetParent(this));
  const GSBoss05* group = body != nullptr ? body->Parent() : nullptr;
  return group != nullptr ? group->workInt[GSBoss05::kState] : -1;
}

// The first two calls just count the state from 0 to 2, and the group is looked at from the third.
// Once a part sets the state past kFolding no branch matches, so its fold cannot start again.
bool GSBoss05parts::Folding() {
  int32_t& state = workInt[kState];
  if (state == kFolding) return true;
  if (state < kAwaitingFold) {
    ++state;
  } else if (state == kAwaitingFold && GroupState() == GSBoss05::kFirstPhaseOver) {
    state = kFolding;
  }
  return false;
}

// Place and yaw are written afresh each frame from the leg angle before the parent's transform.
// Pitch is left alone, because the fold builds up in it from frame to frame.
void GSBoss05parts::MoveLeg() {
  if (LostParent()) return;
  zet::ModelDrawBlock& m = modelBlock;
  const float legAngle = workFloat[kRingAngle];
  workFloat[kRadius] = kLegRadius;
  m.yaw = legAngle * kPi;
  m.x = kLegRadius * SinF(legAngle * kPi);
  m.y = kLegDrop;
  m.z = kLegRadius * CosF(legAngle * kPi);
  ApplyParentTransform();
  if (!Folding()) return;
  int32_t& frame = workInt[kFrame];
  if (++frame > kLegFoldDelay) m.pitch += kLegFoldStep;
  if (m.pitch <= kLegFolded) return;
  // Folded for good.
  PlaySoundEffect(kSeMachine2, 0);
  // Leaving kFolding makes Folding() return false from now on, so the sound and the sparks come
  // once.
  workInt[kState] = kFolding + 1;
  frame = 0;
  // The sparks fly off square to the leg, one to each side: a leg at angle 0 throws them along +x
  // and -x.
  for (float side : {0.5f, -0.5f}) {
    const float b = (legAngle + side) * kPi;
    new CEnemyEffectCommon(this, kEffectSparkSource, m.x, m.y + 0.2f, m.z, 0.5f * SinF(b), 0.1f, 0.5f * CosF(b), 0,
                           0.0f);
  }
}

void GSBoss05parts::MoveLowerPipe() {
  if (LostParent()) return;
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  if (!Folding()) return;
  // The count must match exactly, so the model changes once although the frame keeps running until
  // the group reaches kLift.
  if (++workInt[kFrame] == kPipeChangeFrame) SetModel(this, kModelA5BossPipeFolded);
  if (GroupState() == GSBoss05::kLift) workInt[kState] = kFolding + 1;
}

void GSBoss05parts::MovePivot() {
  GSBoss05* head = Head();
  // A pivot cut short by the end of the phase dies here without handing over its losses. Its bits
  // remove themselves once they find no pivot above them.
  if (head == nullptr || head->workInt[GSBoss05::kState] != GSBoss05::kHeadFirstPhase) {
    KillObject(this);
    return;
  }
  const GSBoss05* group = head->Group();
  const float s = group != nullptr ? group->modelBlock.scale : GSBoss05::kGroupScale;
  const int32_t n = RingBits(kind, *head);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  if (state == 0) {
    // The inverse of the group's scale, so that the two multiply to 1; it is set once, when the
    // pivot first moves.
    m.scale = 1.0f / s;
    // Bits are spread evenly over 2 half-turns: eight stand 0.25 apart. With no bits left the loop
    // does not run, so nothing is divided by zero.
    for (int32_t j = 0; j < n; ++j)
      new GSBoss05parts(kind + kLinkedBit, this, static_cast<float>(j) * 2.0f / static_cast<float>(n));
    new BackGroundBbObject001(this, kBgPulseLamp, 0.0f, 0.0f, 0.0f, 2, kLampScale);
    state = 1;
  } else {
    // At 0.005 half-turns a frame, 400 frames make one full turn; the kinds with 0.0025 make half
    // of one.
    workFloat[kRingAngle] += kSpin[kind];
    velocityY = kRise;
    if (m.y > 0.0f) {
      velocityY = 0.0f;
      m.y = 0.0f;
    }
    const int32_t difficulty = CurrentDifficulty();
    // The head's losses for this kind change when a pivot ends, and two pivots of one kind never
    // overlap on the head's timeline. So n holds for this pivot's whole life, and bits shot down
    // now count towards the next ring.
    if (n < kSoloBelow[difficulty]) SoloAttack(frame);
    if (n == kBurstAt[difficulty] && frame == kBurstFrame) PivotBurst();
    // The pivot must outlive its bits, which need about 40 frames out, 301 shooting and 40 back. A
    // shorter life would cut the ring off and miss its late losses.
    if (++frame > kPivotLife) {
      head->workInt[GSBoss05::kBitLosses + kind] += workInt[kDestroyed];
      KillObject(this);
    }
  }
  // The pivot's world heading is its ring angle, whatever the head's spin.
  m.yaw = workFloat[kRingAngle] * kPi - head->modelBlock.yaw;
  m.x = m.y = m.z = 0.0f;
  ApplyParentTransform();
}

// With too few bits the pivot charges and fires pairs of homing lasers itself.
void GSBoss05parts::SoloAttack(int32_t counter) {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& charge = workInt[kCharge];
  // The 32 charging frames count charge from 0 to 31, so just the last one, at 95, shows the plain
  // glow.
  if (counter >= kSoloChargeFrom && counter <= kSoloChargeUntil) {
    new CEnemyEffectCommon(this, charge < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain, m.x, 0.0f, m.z,
                           0.5f, 0.0f, 0.0f, charge, 1.0f);
    ++charge;
  }
  // Multiples of 8 inside the window are 104, 112 and 120: three pairs, all before the burst
  // frame.
  if (counter < kSoloFireFrom || counter > kSoloFireUntil || counter % kSoloFireEvery != 0) return;
  new CEnemyEffectCommon(nullptr, kEffectPop, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
  for (float heading : {-0.25f, 0.25f})
    new CEHomingLaser001(1, kHomingSnapTwice, m.x, m.y, m.z, heading, 0.2f, 12, 0.0075f);
  Sound(kSeEnemyLaser2);
}

// Eight lasers in a star, one aimed at the ship.
void GSBoss05parts::PivotBurst() {
  const plat::Vector3 at = GetPosition();
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  // Without a ship the aim falls on the origin.
  GetPlayerPositionOrZero(player);
  const float a = zet::GetDirectionAngle(at, player);
  new CEnemyEffectCommon(nullptr, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (int32_t i = 0; i < 8; ++i)
    new CENormalLaser001(0, kLaserStraight, at.x, at.z, a + 0.25f * static_cast<float>(i), 0.1f, 6);
  PlaySoundAt(kSeEnemyLaser2, at);
}

// States: 0 waits a frame, 1 moves out, 2 shoots, 3 comes back. The place is set after the switch
// and the attack follows it, so shots leave from this frame's position.
void GSBoss05parts::MoveLinkedBit() {
  auto* ringPivot = dynamic_cast<GSBoss05parts*>(GetParent(this));
  if (ringPivot == nullptr) {
    KillObject(this);
    return;
  }
  const GSBoss05* head = ringPivot->Head();
  const float s = head != nullptr ? head->modelBlock.scale : 1.0f;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& radius = workFloat[kRadius];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // Radius is kept in the head's scaled units, so step and limit are both divided by the
      // scale. At scale 2 the step is 0.05 and the limit 2, still 40 steps.
      radius += kRadiusStep / s;
      if (radius >= kRingRadius / s) {
        radius = kRingRadius / s;
        state = 2;
        frame = 0;
        // Out: it can be shot from now on, coming back in too.
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      }
      break;
    case 2:
      // The frame is advanced by LinkedBitAttack, not here: it fires on counts 0 to 300, and 301
      // sends the bit home.
      if (frame > kShootFrames) {
        frame = 0;
        state = 3;
      }
      break;
    case 3:
      radius -= kRadiusStep / s;
      if (radius <= 0.0f) {
        // Back in: not a loss.
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  const float ring = workFloat[kRingAngle];
  // Kind 101 faces inward, towards the pivot; the other rings face outward along their radius.
  m.yaw = (kind == kLinkedBit + kLaserRing ? ring + 1.0f : ring) * kPi;
  m.x = radius * SinF(ring * kPi);
  m.y = 0.0f;
  m.z = radius * CosF(ring * kPi);
  ApplyParentTransform();
  const GSBoss05* body = head != nullptr ? head->Parent() : nullptr;
  const float bodyYaw = body != nullptr ? body->modelBlock.yaw : 0.0f;
  const float headYaw = head != nullptr ? head->modelBlock.yaw : 0.0f;
  // Yaws add up down the chain of body, head, pivot and bit, then go from radians to half-turns
  // for the shots.
  const float heading = (bodyYaw + headYaw + ringPivot->modelBlock.yaw + m.yaw) / kPi;
  if (state == 2) LinkedBitAttack(GetPosition(), heading);
  if (life <= 0) {
    // Shot down: a loss for the pattern's budget, once (it is gone at once).
    ++ringPivot->workInt[kDestroyed];
    KillObject(this);
  }
}

// Leave a case by break, never by return: the frame count at the foot is what ends the shooting
// state.
void GSBoss05parts::LinkedBitAttack(plat::Vector3 at, float heading) {
  const int32_t f = workInt[kFrame];
  const plat::Vector3 dir = Along(heading);
  const plat::Vector3 muzzle{at.x + 0.5f * dir.x, at.y, at.z + 0.5f * dir.z};
  const int32_t pattern = kind - kLinkedBit;
  const int32_t difficulty = CurrentDifficulty();
  int32_t& charge = workInt[kCharge];
  switch (pattern) {
    case kBulletRing: {
      float& speed = workFloat[kSpeedOffset];
      const int32_t mm = f % kPairCycle;
      if (mm >= kPairFrames) break;
      if (mm == 0) speed = 0.0f;
      // Easy fires on frames 0 and 8 of each 64, hard on eight even frames from 0 to 14. Each pair
      // is 0.015 faster than the last, so hard goes from 0.06 to 0.165, and the next cycle starts
      // slow again.
      if (f % kPairEvery[difficulty] != 0) break;
      FireBullet(kPairBullet, muzzle, heading, speed + kPairSpeed);
      new CEnemyEffectCommon(this, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      PlaySoundAt(kSeEnemyBulletSmall, at);
      FireBullet(kPairBulletBack, muzzle, heading + 1.0f, speed + kPairSpeed);
      speed += kPairSpeedStep;
      break;
    }
    case kLaserRing:
    case kLaserRingBack:
      // Over the 301 frames this fires five times, at 0, 64, 128, 192 and 256.
      if (f % kLaserEvery != 0) break;
      new CEnemyEffectCommon(nullptr, kEffectPop, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      new CEHomingLaser001(0, kHomingChase, muzzle.x, 0.0f, muzzle.z, heading, 0.2f, 6, 0.03f);
      PlaySoundAt(kSeEnemyLaser2, at);
      break;
    case kBeamRing:
    case kBeamRingBack: {
      float& width = workFloat[kBeamWidth];
      if (f == 0) PlaySoundAt(kSeCannon1, at);
      // Charge serves twice, first as the glow's count and then as the beam's, so it goes back to
      // 0 when the beam starts.
      if (f == 0 || f == kBeamFrom) {
        charge = 0;
        width = 0.5f;
      }
      if (f < kBeamFrom) {
        new CEnemyEffectCommon(this, charge < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain, muzzle.x,
                               muzzle.y, muzzle.z, 0.75f, 0.0f, 0.0f, charge, 0.0f);
        ++charge;
      } else if (f <= kBeamUntil) {
        // Frame 60 is itself a multiple of four; the else keeps the repeating sound off the frame
        // that starts the beam.
        if (f == kBeamFrom) {
          PlaySoundEffect(kSeCannon2, 0);
        } else if (f % 4 == 0) {
          PlaySoundEffect(kSeCannon3, 0);
        }
        // A new beam piece is made each frame, with the width from before this frame's change.
        new CEneyBeam(this, nullptr, kBeamHead, at.x + dir.x, at.y, at.z + dir.z, heading, 0, charge, 1.0f, width);
        ++charge;
        if (f > kBeamWidenAfter) width = Min(width + kBeamWiden, 1.0f);
        if (f > kBeamNarrowAfter) width = Max(width - kBeamNarrow, 0.0f);
      }
      break;
    }
    default:
      break;
  }
  ++workInt[kFrame];
}
