/*
 * Drives a serpent as a chain of objects of one class, each holding the piece in front as its
 * predecessor. The controller makes the head, the head makes segment 0, and each segment makes the
 * next on its first Move. Only the head steers: every piece records its pose in a history, and the
 * piece behind takes the oldest entry, so the path travels down the chain. When the controller
 * reaches state 2 the head starts to crumble, and its flag and front index pass from piece to
 * piece until the tail, then the rest, then the head are gone.
 */
#include "game/areas/area2/fortress/GEnemyBM02_02.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using S = GEnemyBM02_02;

// The history's quantities.
enum Quantity : int { kX = 0, kY = 1, kZ = 2, kYaw = 3, kRoll = 4, kPitch = 5 };
constexpr int kOldest = S::kHistoryDepth - 1;

// What a body segment takes and gives.
constexpr int32_t kBodyLife = 2000, kBodyPoints = 8000;
constexpr float kHalf = 0.5f;
constexpr float kHeadScale = 1.2f;

// The head rises at up to 0.175 a frame from 2 above the core, pitched up,
// and levels out on the play plane.
constexpr float kRiseStart = 2.0f;
constexpr float kRiseSpeed = 0.175f;
constexpr float kRiseSlow = 0.025f, kRiseFloor = 0.05f;
// About 1 / 0.175, so a speed of 0 to kRiseSpeed scales to 0 to 1 in the pitch formula.
constexpr float kPitchPerSpeed = 5.7142f;
constexpr float kHuntSpeed = 0.075f;
constexpr float kFlameX = 0.4f, kFlameZ = 0.4f, kFlameSize = 1.3f;

// The hunt: 128 frames speeding up and turning hard, 128 slowing down.
constexpr float kHardTurn = 0.0075f;
constexpr float kSoftTurn[3] = {0.003f, 0.003f, 0.005f};  // easy, normal, hard
// Over 128 frames normal gains 128 * 0.0004 = 0.0512 on the base 0.075, and the next 128 frames
// take it off again.
constexpr float kSpeedChange[3] = {0.0003f, 0.0004f, 0.0005f};
constexpr float kTurnFlat = 0.001f;
constexpr float kRollStep = 0.05f;
// Masks on the frame counter: a shot every 32, 16 or 8 frames. They must stay one less than a
// power of two.
constexpr int32_t kHeadFireMask[3] = {31, 15, 7};
constexpr float kHeadShotSpeed = 0.175f;

// The bodies' side volleys in a 128-frame cycle: glints before, the volley
// at frame 96, 64 or 32.
constexpr int32_t kGlintFrom = 31, kGlintUntil = 63;
constexpr int32_t kVolleyFrame[3] = {96, 64, 32};
constexpr float kVolleySpeed = 0.075f;
constexpr float kVolleySides[2] = {0.5f, -0.5f};
constexpr float kHardVolleySides[4] = {0.25f, -0.25f, 0.75f, -0.75f};

constexpr int32_t kControllerLingers = 600;
constexpr int32_t kHard = 2;

}  // namespace

// Every piece starts as a blocking placeholder without extent; the switch then overrides what its
// kind needs. The controller keeps these defaults.
GEnemyBM02_02::GEnemyBM02_02(int32_t pieceKind, int32_t index, CEnemyGlobal* front)
    : CEnemyRender3D(0), kind(pieceKind) {
  predecessor = front;
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  destructionClass = kDestroyLivesOn;
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  zet::ModelDrawBlock& m = modelBlock;
  SetModel(this, kModelPlaceholder);
  switch (kind) {
    case kHead:
      m.scale = kHeadScale;
      SetModel(this, kModelA2SerpentHead);
      life = 1;
      halfExtentX = halfExtentY = halfExtentZ = kHalf;
      break;
    case kSegment:
    case kLastSegment:
      workInt[kIndex] = index;
      // The remainder picks the look: 5 is a body that can be shot, 2 a joint that blocks. Other
      // segments stay placeholders but still carry the history onward.
      if (index % kBodyEvery == 5) {
        SetModel(this, kModelA2SerpentBody);
        halfExtentX = halfExtentY = halfExtentZ = kHalf;
        workInt[kBody] = 1;
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        homingTarget = saberTarget = 1;
        life = kBodyLife;
        points = kBodyPoints;
      } else if (index % kBodyEvery == 2) {
        SetModel(this, kModelA2SerpentJoint);
        halfExtentX = halfExtentY = halfExtentZ = kHalf;
        life = 1;
      }
      // Must follow the choice by index, so that the last piece blocks shots even where its index
      // makes it a body.
      if (kind == kLastSegment) {
        hitFlags.shotHit = kHitBlocks;
        hitFlags.blastHit = kHitBlocks;
        hitFlags.playerHarm = kHarmBody;
      }
      m.scale = 1.0f;
      break;
    default:
      break;
  }
}

// A kind changes in one case only: the head becomes a crumbling head in place, so segment 0 keeps
// the same predecessor.
void GEnemyBM02_02::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kHead:
      MoveHead();
      break;
    case kSegment:
    case kLastSegment:
      MoveSegment();
      break;
    case kCrumblingHead:
      MoveCrumblingHead();
      break;
    default:
      break;
  }
}

void GEnemyBM02_02::MoveController() {
  int32_t& state = workInt[kState];
  switch (state) {
    case 0: {
      // The position is taken once, before the head is made, because the head places itself from
      // the controller on its own first Move.
      if (CEnemyGlobal* core = predecessor.Live()) {
        const plat::Vector3 at = core->GetPosition();
        modelBlock.x = at.x;
        modelBlock.y = at.y;
        modelBlock.z = at.z;
      }
      new GEnemyBM02_02(kHead, 0, this);
      PlaySoundEffect(kSeAlert, 0);
      state = 1;
      break;
    }
    case 1: {
      // The core bottom closes for good once the bottom ring is gone.
      const CEnemyGlobal* core = predecessor.Live();
      // Reads the core's state through this class's slot number, so the core has to keep its state
      // in the same work word.
      if (core != nullptr && core->workInt[kState] == 3) state = 2;
      break;
    }
    case 2:
      // State 2 has to last long enough for the head to see it on a live controller; the
      // controller goes on the 601st frame of it.
      if (++workInt[kFrame] > kControllerLingers) KillObject(this);
      break;
    default:
      break;
  }
}

void GEnemyBM02_02::MoveHead() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0: {
      if (const CEnemyGlobal* controller = predecessor.Live()) {
        const plat::Vector3 at = controller->GetPosition();
        m.x = at.x;
        m.y = at.y + kRiseStart;
        m.z = at.z;
      }
      m.pitch = -kQuarterTurn;
      workFloat[kSpeed] = 0.0f;
      velocityY = kRiseSpeed;
      workFloat[kHeading] = 1.0f;
      // Comes after the pose is set and before segment 0 exists: the history is filled with the
      // starting pose, which the segment copies on its first Move.
      FillHistoryFrom(*this);
      new GEnemyBM02_02(kSegment, 0, this);
      for (const float side : {-kFlameX, kFlameX})
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, side, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameSize, 0,
                                     0.0f, 0.0f, 0.0f);
      state = 1;
      break;
    }
    case 1:
      HeadRise();
      break;
    case 2:
      HeadHunt();
      break;
    default:
      break;
  }
  PushHistory();
  const auto* controller = dynamic_cast<const GEnemyBM02_02*>(predecessor.Live());
  // The state and frame words are reused by the crumbling routine, so both are cleared here.
  // Segments pick up the flag and the front index from their predecessors.
  if (controller != nullptr && controller->workInt[kState] == 2) {
    velocityX = velocityY = velocityZ = 0.0f;
    kind = kCrumblingHead;
    workFloat[kSpeed] = 0.0f;
    workInt[kCrumbling] = 1;
    workInt[kState] = 0;
    workInt[kFrame] = 0;
    workInt[kFront] = kCrumbleFrom;
  }
}

void GEnemyBM02_02::HeadRise() {
  zet::ModelDrawBlock& m = modelBlock;
  float& speed = workFloat[kSpeed];
  const float heading = workFloat[kHeading];
  // Climbs at full speed until about 11.2 below the plane, then slows in proportion. Aiming at
  // 0.001 rather than 0 keeps the climb positive right up to the plane.
  velocityY = Min((0.001f - m.y) / 64.0f, kRiseSpeed);
  // What the climb loses, the forward speed gains. At y = -6.4 the climb is 0.1, the speed 0.075
  // and the pitch about -0.29 pi; at full climb the pitch is -0.5 pi.
  speed = kRiseSpeed - velocityY;
  m.pitch = (1.0f - speed * kPitchPerSpeed) * -0.5f * kPi;
  // Applied after the speed is worked out, so the levelling stays smooth. Without the floor the
  // last 1.6 units would drag on; at 0.05 they take about 32 frames.
  if (velocityY < kRiseSlow) velocityY = kRiseFloor;
  m.yaw = heading * kPi;
  velocityX = speed * SinF(heading * kPi);
  velocityZ = speed * CosF(heading * kPi);
  if (m.y >= 0.0f) {
    m.y = 0.0f;
    velocityY = 0.0f;
    m.pitch = 0.0f;
    speed = kHuntSpeed;
    workInt[kState] = 2;
  }
}

void GEnemyBM02_02::HeadHunt() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t d = CurrentDifficulty();
  int32_t& frame = workInt[kFrame];
  float& speed = workFloat[kSpeed];
  float& heading = workFloat[kHeading];
  float limit = kHardTurn;
  if ((frame & 255) < 128) {
    speed += kSpeedChange[d];
  } else {
    limit = kSoftTurn[d];
    speed -= kSpeedChange[d];
  }
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  // Angles are in half-turns, 2 being a full circle. The loops bring the target within 1 of the
  // heading so the head turns the short way: heading 1.9 and target 0.1 give 2.1, a difference of
  // 0.2 instead of -1.8.
  float target = zet::GetDirectionAngle(GetPosition(), player);
  while (target > heading + 1.0f) target -= 2.0f;
  while (target < heading - 1.0f) target += 2.0f;
  // Half the difference, limited: 0.2 gives 0.1, cut to 0.0075 in the fast half of the cycle.
  const float turn = Clamp((target - heading) / 2.0f, -limit, limit);
  heading += turn;
  velocityX = speed * SinF(heading * kPi);
  velocityZ = speed * CosF(heading * kPi);
  while (heading >= 2.0f) heading -= 2.0f;
  while (heading < 0.0f) heading += 2.0f;
  m.yaw = heading * kPi;
  // The sum is kept unwrapped, so a roll built up over 40 turning frames takes about 40 straight
  // ones to unwind. Only the copy in the model is wrapped.
  float& roll = workFloat[kRollSum];
  if (turn >= kTurnFlat) {
    roll -= kRollStep;
  } else if (turn <= -kTurnFlat) {
    roll += kRollStep;
  } else if (roll > 0.0f) {
    roll -= kRollStep;
  } else if (roll < 0.0f) {
    roll += kRollStep;
  }
  m.roll = roll;
  if (m.roll >= kFullTurn) m.roll -= kFullTurn;
  if (m.roll < 0.0f) m.roll += kFullTurn;
  if ((frame & kHeadFireMask[d]) == 0) {
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    FireBullet(2, GetPosition(), heading, kHeadShotSpeed);
  }
  // 1024 is a multiple of both the 256-frame speed cycle and the longest firing interval, so
  // neither jumps at the wrap.
  frame = (frame + 1) & 1023;
}

// Two indices a frame go from the tail; the head goes last.
void GEnemyBM02_02::MoveCrumblingHead() {
  // The first call only changes state. After that a front of 4 gives 2, then 0, which takes in
  // segment 0, then -2, when the head itself goes.
  int32_t& state = workInt[kState];
  if (state == 0) {
    state = 1;
    return;
  }
  workInt[kFront] -= 2;
  if (workInt[kFront] >= 0) return;
  const plat::Vector3 at = GetPosition();
  Explode(14, *this);
  new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
  PlaySoundEffect(kSeExplode5, 0);
  KillObject(this);
}

void GEnemyBM02_02::MoveSegment() {
  zet::ModelDrawBlock& m = modelBlock;
  // A piece in front that went this frame still tells the front.
  auto* front = dynamic_cast<GEnemyBM02_02*>(predecessor.Get());
  // Read before the flag is copied, so a piece takes one last pose in the frame the flag arrives
  // and holds still from then on.
  const bool crumbling = workInt[kCrumbling] != 0;
  if (front != nullptr) {
    if (!crumbling) {
      m.x = front->History(kX, kOldest);
      m.y = front->History(kY, kOldest);
      m.z = front->History(kZ, kOldest);
      m.yaw = front->History(kYaw, kOldest);
      m.roll = front->History(kRoll, kOldest);
      m.pitch = front->History(kPitch, kOldest);
    }
    workInt[kCrumbling] = front->workInt[kCrumbling];
    workInt[kFront] = front->workInt[kFront];
  }
  const int32_t index = workInt[kIndex];
  int32_t& state = workInt[kState];
  if (state == 0) {
    // Without this the piece behind would read entries that were never set.
    if (front != nullptr) FillHistoryFrom(*front);
    // Growth ends by itself: the segment after kTailHead is the last kind, and its index matches
    // neither branch.
    if (index < kTailHead) {
      new GEnemyBM02_02(kSegment, index + 1, this);
    } else if (index == kTailHead) {
      new GEnemyBM02_02(kLastSegment, index + 1, this);
    }
    state = 1;
  }
  if (workInt[kCrumbling] == 0) {
    BodyVolley();
    // Recorded before the tail head is turned round below, so the last segment inherits the path's
    // own yaw and roll.
    PushHistory();
  } else if (index >= workInt[kFront]) {
    if (workInt[kBody] != 0) Explode(12, *this);
    KillObject(this);
    return;
  }
  // While the chain follows, the pose is read afresh from the front each frame, so this half-turn
  // does not add up.
  if (index == kTailHead) {
    SetModel(this, kModelA2SerpentHead);
    hitFlags.shotHit = kHitBlocks;
    hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
    m.yaw += kPi;
    m.roll = -m.roll;
    m.scale = kHeadScale;
  }
  // kWrecked makes this happen once. The object must not be removed, since the segment behind
  // reads its history.
  if (workInt[kBody] != 0 && life <= 0 && workInt[kWrecked] == 0) {
    // A wreck keeps its place in the chain, untouchable and silent.
    workInt[kWrecked] = 1;
    life = 1;
    hitFlags.shotHit = kHitBlocks;
    hitFlags.blastHit = kHitBlocks;
    destructionClass = kDestroyLivesOn;
    hitFlags.playerHarm = kHarmBody;
    Explode(12, {m.x, m.y + 0.5f, m.z}, {0.0f, 0.0f, 0.0f});
    SetModel(this, kModelA2SerpentBodyWreck);
  }
}

// The side volleys of a live body on the play plane. Its yaw (radians) is
// added to the half-turn offsets as it stands, as the bodies have always
// aimed.
void GEnemyBM02_02::BodyVolley() {
  if (workInt[kBody] == 0 || workInt[kWrecked] != 0 || kind != kSegment || workInt[kIndex] == kTailHead) return;
  const zet::ModelDrawBlock& m = modelBlock;
  // Returns before the counter advances, so each body begins its cycle when it reaches the plane,
  // and the volleys run staggered down the chain.
  if (m.y < -0.01f) return;
  const int32_t d = CurrentDifficulty();
  int32_t& counter = workInt[kFrame];
  const plat::Vector3 at = GetPosition();
  // The multiples of 4 in this range give eight glints, at frames 32 to 60.
  if (counter >= kGlintFrom && counter <= kGlintUntil && counter % 4 == 0)
    new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 2, 0.0f);
  if (counter == kVolleyFrame[d]) {
    new CEnemyEffectCommon(nullptr, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    for (const float side : kVolleySides) FireBullet(1, at, m.yaw + side, kVolleySpeed);
    PlaySoundAt(kSeEnemyBulletSmall, at);
    if (d == kHard)
      for (const float side : kHardVolleySides) FireBullet(1, at, m.yaw + side, kVolleySpeed);
  }
  counter = (counter + 1) & 127;
}

void GEnemyBM02_02::FillHistoryFrom(const CEnemyGlobal& from) {
  const auto* piece = dynamic_cast<const GEnemyBM02_02*>(&from);
  for (int age = 0; age < kHistoryDepth; ++age) {
    // Another piece's history is copied age for age, keeping the path unbroken; otherwise the
    // current pose fills every age. The floats lie in one run of kHistoryDepth per quantity.
    if (piece != nullptr && piece != this) {
      for (int q = 0; q < 6; ++q) History(q, age) = piece->workFloat[kHistory + q * kHistoryDepth + age];
    } else {
      History(kX, age) = modelBlock.x;
      History(kY, age) = modelBlock.y;
      History(kZ, age) = modelBlock.z;
      History(kYaw, age) = modelBlock.yaw;
      History(kRoll, age) = modelBlock.roll;
      History(kPitch, age) = modelBlock.pitch;
    }
  }
}

void GEnemyBM02_02::PushHistory() {
  const zet::ModelDrawBlock& m = modelBlock;
  // The order must match Quantity.
  const float now[6] = {m.x, m.y, m.z, m.yaw, m.roll, m.pitch};
  for (int q = 0; q < 6; ++q) {
    // Shifts from the oldest end, so each entry is copied before it is overwritten.
    for (int age = kOldest; age > 0; --age) History(q, age) = History(q, age - 1);
    History(q, 0) = now[q];
  }
}

// Makes only the controller; the head appears on its first Move.
GEnemyBM02_02* MakeSerpent(CEnemyGlobal* coreBottom) {
  auto* controller = new GEnemyBM02_02(GEnemyBM02_02::kController, 0, coreBottom);
  if (coreBottom != nullptr) SetParent(controller, coreBottom);
  return controller;
}
