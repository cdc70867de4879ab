// The ground unit's mounted parts: the hatches that launch craft, the small
// batteries, the large battery (base, turret, muzzle marker), the gun mounts
// and guns, the missile hatches, the tracks, the shadow, and the wrecks the
// destroyed parts turn into. They take their phases from the body's state.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss03;

// Difficulty also indexes the three-entry tables below, so this is their last index.
constexpr int32_t kHard = 2;

// The lids: a hundredth a frame, a quarter turn outward when open.
enum Lid : int32_t { kShut = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
constexpr float kLidStep = 0.01f;

// The outer hatches: open 100 frames after the body's entrance ends, then
// a craft every 200 frames while they stand above z 2 and the ground unit
// still fights.
constexpr int32_t kHatchOpenFrame = 100, kHatchCycle = 200, kLaunchFrame = 100;
constexpr float kLaunchAbove = 2.0f;
constexpr float kCraftX = 0.15f, kCraftY = -0.5f;
constexpr int32_t kInnerOpenFrame = 200, kInnerDone = 300;

// The small batteries: four aimed bursts of four, then a turning spray.
constexpr int32_t kSpraySubStep = 12;
// Shots leave on frames 4, 8, 12 and 16 of a burst; the rest of the 40 is a pause.
constexpr int32_t kBurstEnd = 40;
constexpr int32_t kSprayEnd = 800;
// Frames between spray shots, by difficulty: the 800 frames give 40, 50 or 66 shots.
constexpr int32_t kSprayEvery[3] = {20, 16, 12};
constexpr float kSprayTurn = 0.03f;
constexpr float kBurstSpeed = 0.35f, kSpraySpeed = 0.1f;
constexpr int32_t kBurstBullet = 7, kSprayBullet = 11;
constexpr float kAimedWithin = 0.001f;

// The large battery: tracks in the first 60 frames of its 200-frame cycle,
// turns in the first 140.
constexpr int32_t kTrackUntil = 60, kTurnUntil = 140;
constexpr int32_t kChargeFrom = 30, kBeamFrom = 90, kBeamUntil = 180;
constexpr int32_t kChargeGlowUntil = 30;
constexpr int32_t kBeamFadeAfter = 40;
constexpr float kBeamFade = 0.03f;
constexpr float kBeamReach = 2.0f;
constexpr float kMuzzleFlare = 0.65f, kMuzzleFlicker = 0.5f;
constexpr float kWreckBlastX = 2.0f;

// The guns: a pair of lasers every 80 frames, from the field's upper part
// unless on hard.
constexpr int32_t kGunCycle = 80;
constexpr float kGunFiresFromZ = 3.0f;

// The missile hatches: a salvo of six in each 480-frame cycle, then pods
// from the first pair in the windows of every 200 frames.
constexpr int32_t kSalvoOpen = 100, kSalvoClose = 250, kSalvoCycle = 480;
constexpr int32_t kSalvoFrames[6] = {150, 165, 180, 195, 210, 225};
constexpr float kSalvoHeading = 1.0f, kSalvoSpeed = 0.175f, kSalvoTurn = 0.01f;
constexpr int32_t kPodWindow = 200, kPodQuietFrom = 40, kPodQuietTo = 120;
constexpr int32_t kPodEvery[3] = {64, 32, 16};
constexpr float kPodSpread = 0.3f, kPodSpeed = -0.1f;
constexpr float kPodSweep[2] = {0.31f, 0.24f};

// The tracks' dust and marks.
constexpr int32_t kTrackFrames = 3, kTrackSteps = 6;
constexpr float kTrackX = 0.5f, kDustY = -0.5f, kDustFront = 1.75f, kDustBack = -0.35f;
constexpr float kMarkY = -0.53f, kMarkZ = 0.75f;

// The trembling shadow.
constexpr float kShadowAlpha = 0.8784314f;
constexpr float kShadowJitter = 1600.0f;

// Headings count in half turns: 0.5 is a quarter turn, 2 a full one, and times kPi gives radians.
// StageYaw() and the model block's angles are in radians, so convert before mixing the two.
float AimAt(const CEnemyGlobal& from) { return zet::GetDirectionAngle(from.GetPosition(), PlayerOrOrigin()); }

float Wrap(float heading) {
  if (heading < 0.0f) heading += 2.0f;
  if (heading >= 2.0f) heading -= 2.0f;
  return heading;
}

}  // namespace

// Moves the lid one step and turns it into a roll, left lids positive and right ones negative:
// half open is a quarter of kPi, fully open half of kPi. Callers set kLid to kOpening or kClosing
// and call this each frame; the end states are reached here.
void GSBoss03::AnimateLid() {
  int32_t& lid = workInt[kLid];
  float& open = workFloat[kOpen];
  switch (lid) {
    case kShut:
      open = 0.0f;
      break;
    case kOpening:
      open += kLidStep;
      // The sum of hundredths need not land on 1 exactly, so the test is for passing it and the
      // clamp takes up the excess. The sound plays once per opening because the lid leaves
      // kOpening here.
      if (open > 1.0f) {
        open = 1.0f;
        lid = kOpen;
        PlaySoundEffect(kSeHatch, 0);
      }
      break;
    case kOpen:
      open = 1.0f;
      break;
    case kClosing:
      open -= kLidStep;
      if (open < 0.0f) {
        open = 0.0f;
        lid = kShut;
      }
      break;
    default:
      break;
  }
  const bool left = kind == kOuterHatchLeft || kind == kInnerHatchLeft || kind == kMissileHatchLeft;
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw = m.pitch = 0.0f;
  m.roll = (left ? 1.0f : -1.0f) * open * 0.5f * kPi;
}

// Moves the part to state `next` when the body is in exactly `bodyState`, and restarts the frame
// count so the new phase times itself from 0. A part has to poll while the body is in that state,
// as a later body state does not match.
bool GSBoss03::Follow(int32_t bodyState, int32_t next) {
  if (BodyState() != bodyState) return false;
  workInt[kState] = next;
  workInt[kFrame] = 0;
  return true;
}

void GSBoss03::OpenToDamage(bool open) {
  hitFlags.shotHit = hitFlags.blastHit = open ? kHitTakesDamage : kHitBlocks;
  hitFlags.playerHarm = open ? kHarmAttack : kHarmBody;
  homingTarget = open ? 1 : 0;
}

// The wreck is this same object under another kind, so its parent and mounting offsets carry over.
// State 0 matters: the wreck's move takes it as the sign that its explosion is still to come.
void GSBoss03::BecomeWreck(int32_t wreckKind) {
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  SetModel(this, kModelPlaceholder);
  kind = wreckKind;
  workInt[kFrame] = 0;
  workInt[kState] = 0;
}

// The heading is kept relative to the field while the model is drawn in the turning stage's frame,
// so the stage's yaw is taken off. With heading 1 and the stage a quarter turn round, the yaw is
// kPi less half of kPi.
void GSBoss03::TurnTurret() {
  workFloat[kHeading] = TurretStep(workFloat[kHeading], workFloat[kAim]);
  modelBlock.yaw = workFloat[kHeading] * kPi - StageYaw();
}

void GSBoss03::MoveOuterHatch() {
  if (LostParent()) return;
  Place();
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      new GSBoss03(this, kind == kOuterHatchLeft ? kInnerHatchLeft : kInnerHatchRight);
      state = 1;
      break;
    case 1:
      Follow(kAwaitTurn, 2);
      break;
    case 2:
      // The lid needs about a hundred frames, so it is open by the time the launch cycle starts at
      // 200. The first craft can then come on frame 100 of that cycle, 300 frames after this state
      // began.
      if (++frame == kHatchOpenFrame) workInt[kLid] = kOpening;
      if (frame == kHatchCycle) {
        frame = 0;
        state = 3;
      }
      break;
    case 3: {
      if (++frame == kLaunchFrame) {
        // The conditions are looked at on the launch frame alone. A launch they refuse is not made
        // up later; the next chance comes 200 frames on.
        const int32_t b = BodyState();
        if (GetZ() > kLaunchAbove && (b == kAwaitTurn || b == kRiding)) {
          const bool left = kind == kOuterHatchLeft;
          new GEnemyA03P01(this, left ? GEnemyA03P01::kCraftLeft : GEnemyA03P01::kCraftRight, left ? kCraftX : -kCraftX,
                           kCraftY, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0);
        }
      }
      if (frame == kHatchCycle) frame = 0;
      break;
    }
    default:
      break;
  }
  AnimateLid();
}

void GSBoss03::MoveInnerHatch() {
  if (LostParent()) return;
  Place();
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      // The outer hatch stays in state 2 for 200 frames, so this polling cannot miss it, and the
      // two counts run nearly in step.
      if (const CEnemyGlobal* outer = GetParent(this); outer->workInt[kState] == 2) {
        state = 2;
        frame = 0;
      }
      break;
    case 2:
      // The outer lid starts at 100 and takes about a hundred frames, so this one begins to move
      // as the outer one finishes.
      if (++frame == kInnerOpenFrame) workInt[kLid] = kOpening;
      if (frame == kInnerDone) {
        frame = kInnerDone + 1;
        state = 3;
      }
      break;
    default:
      break;
  }
  AnimateLid();
}

// Takes damage while the body rides the turning stage, then is shut off for the last stand and
// destroyed with the body. State 3 forces life to 0 rather than wrecking the battery itself, so
// that a kill by the player and the body's defeat share the one exit at the end.
void GSBoss03::MoveSmallBattery() {
  if (LostParent()) return;
  Place();
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (Follow(kRiding, 2)) OpenToDamage(true);
      break;
    case 2:
      SmallBatteryCycle();
      if (BodyState() == kLastStand) {
        state = 3;
        OpenToDamage(false);
      }
      break;
    case 3:
      // At least, not equal: the body leaves kDefeat in the same call that handles it, so a part
      // moving after the body would never see that value.
      if (BodyState() >= kDefeat) life = 0;
      break;
    default:
      break;
  }
  TurnTurret();
  if (life <= 0) BecomeWreck(kBatteryWreck);
}

// Aim, turn until aimed, a burst of four, three times more; then the spray.
void GSBoss03::SmallBatteryCycle() {
  // Steps 0 to 11 are four rounds of three: aim, turn, burst. Step 7, for example, is 7 % 3 = 1,
  // the turning of the third round. Step 12 is the spray, which sets the count back to 0.
  int32_t& step = workInt[kSubStep];
  int32_t& frame = workInt[kFrame];
  float& aim = workFloat[kAim];
  const zet::ModelDrawBlock& m = modelBlock;
  const auto shot = [&](int32_t bullet, float speed, int32_t flash) {
    // The bullet starts at height 0 whatever the battery's own height, while the flash shows at
    // the battery itself. It flies along the aim, not along the turret's present heading.
    FireBullet(bullet, {m.x, 0.0f, m.z}, aim, speed);
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, flash, 0.0f);
    Sound(kSeEnemyBulletSmall);
  };
  if (step == kSpraySubStep) {
    ++frame;
    if (frame % kSprayEvery[CurrentDifficulty()] == 0) shot(kSprayBullet, kSpraySpeed, 1);
    // The aim turns each frame, fired or not, so the gap between shots depends on difficulty: 20
    // frames make 0.6, or 108 degrees, and 12 make 0.36, about 65 degrees. It is left unwrapped
    // and reaches 24 past its start, until step 0 sets it afresh.
    aim += kSprayTurn;
    if (frame == kSprayEnd) {
      step = 0;
      frame = 0;
    }
    return;
  }
  switch (step % 3) {
    case 0:
      aim = AimAt(*this);
      ++step;
      frame = 0;
      break;
    case 1:
      // The aim is held still while the turret catches up with it. It is then taken once more, and
      // all four shots of the burst use that value even if the player moves.
      if (Abs(workFloat[kHeading] - aim) < kAimedWithin) {
        aim = AimAt(*this);
        ++step;
      }
      break;
    default:
      ++frame;
      if (frame % 4 == 0 && frame <= 16) shot(kBurstBullet, kBurstSpeed, 0);
      if (frame == kBurstEnd) {
        ++step;
        frame = 0;
      }
      break;
  }
}

void GSBoss03::MoveLargeBatteryBase() {
  if (LostParent()) return;
  Place();
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  int32_t& tracking = workInt[kTracking];
  const auto cycle = [&] {
    if (frame == 0) tracking = 1;
    if (frame == kTrackUntil) tracking = 0;
    bool last = false;
    if (frame == kBeamCycle) {
      // The increment below turns -1 into 0, so the next call sees frame 0 and switches tracking
      // on again.
      frame = -1;
      last = state == 4 && ++workInt[kCycles] == kLastStandCycles;
    }
    ++frame;
    return last;
  };
  switch (state) {
    case 0:
      new GSBoss03(this, kLargeBatteryTurret);
      workFloat[kHeading] = 1.0f;
      state = 1;
      break;
    case 1:
      Follow(kAwaitTurn, 2);
      break;
    case 2:
      cycle();
      // Follow comes after the cycle because the cycle may have just switched tracking on. The
      // battery then holds its heading through state 3 with the frame at 0, ready for the last
      // stand's cycle to start from its first mark.
      if (Follow(kRiding, 3)) tracking = 0;
      break;
    case 3:
      if (BodyState() == kLastStand) {
        OpenToDamage(true);
        state = 4;
      }
      break;
    case 4:
      // Its time is up after ten cycles: it wrecks itself next frame.
      if (cycle()) {
        life = 0;
        return;
      }
      break;
    default:
      break;
  }
  // Turning sits inside the tracking test, so within a cycle it ends when tracking does, at frame
  // 60.
  if (tracking != 0) {
    workFloat[kAim] = AimAt(*this);
    if (frame < kTurnUntil) workFloat[kHeading] = TurretStep(workFloat[kHeading], workFloat[kAim]);
  }
  workFloat[kHeading] = Wrap(workFloat[kHeading]);
  modelBlock.yaw = workFloat[kHeading] * kPi - StageYaw();
  if (life <= 0) BecomeWreck(kLargeBatteryWreck);
}

// The large battery's hit box, owned by the base (hits go to it), which
// shows its life: it charges and fires the beam in the entrance's wake and
// again in the last stand.
void GSBoss03::MoveLargeBatteryTurret() {
  if (LostParent()) return;
  Place();
  // The parent is used without a check from here on, so the LostParent() return has to stay ahead
  // of it.
  const CEnemyGlobal* base = GetParent(this);
  const int32_t baseState = base->workInt[kState];
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      new GSBoss03(this, kMuzzleMarker);
      state = 1;
      break;
    case 1:
      Follow(kAwaitTurn, 2);
      break;
    case 2:
    case 4:
      BeamCycle();
      // The rest begins only on the beam's last frame, so a beam under way is finished even when
      // the base has already gone to state 3.
      if (workInt[kFrame] == kBeamUntil && baseState == 3) {
        state = 3;
        workInt[kFrame] = 0;
        workInt[kTracking] = 0;
      }
      break;
    case 3:
      if (baseState == 4) {
        state = 4;
        // A count of 0 makes BeamCycle begin with its first mark, which switches tracking on.
        workInt[kFrame] = 0;
        OpenToDamage(true);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        ShowLifeGauge(this, 0);
      }
      break;
    default:
      break;
  }
  if (workInt[kTracking] != 0) {
    // Aims up and down only; the sideways turn belongs to the base. The player's distance over the
    // ground serves as the forward axis, which reduces the aim to one angle in a plane of height
    // against distance.
    plat::Vector3 player = PlayerOrOrigin();
    const plat::Vector3 at = GetPosition();
    const float d = zet::GetDistance({at.x, 0.0f, at.z}, {player.x, 0.0f, player.z});
    workFloat[kAim] = -zet::GetDirectionAngleYZ({0.0f, at.y, 0.0f}, {0.0f, player.y, d});
    workFloat[kHeading] = TurretStep(workFloat[kHeading], workFloat[kAim]);
    modelBlock.pitch = workFloat[kHeading] * kPi;
  }
  // The copy goes one way: anything written to the turret's own life is overwritten here each
  // frame.
  life = base->life;
}

// The charge from frame 30, the beam from 90 to 179 (fading after its 40th
// frame), the cycle again at 200. Marks on the frame before it counts on.
void GSBoss03::BeamCycle() {
  // The switch tests the count before it moves on and the ranges below test it after. The call
  // that finds 90 sets full width, steps to 91 and already draws the first beam. The charge
  // therefore lasts 60 calls and the beam 90, with `counter` numbering the frames of each from 0.
  int32_t& frame = workInt[kFrame];
  int32_t& counter = workInt[kBeamCounter];
  float& width = workFloat[kBeamWidth];
  // Three slots in a row, filled by MoveMuzzleMarker with the marker's position.
  const plat::Vector3 muzzle{workFloat[kMuzzle], workFloat[kMuzzle + 1], workFloat[kMuzzle + 2]};
  const zet::ModelDrawBlock& m = modelBlock;
  const CEnemyRender3D* base = dynamic_cast<const CEnemyRender3D*>(GetParent(this));
  // The base's yaw has the stage's taken off, so adding it back gives the beam's direction on the
  // field.
  const float beamYaw = (base != nullptr ? base->modelBlock.yaw : 0.0f) + StageYaw();
  switch (frame) {
    case 0:
      workInt[kTracking] = 1;
      break;
    case kChargeFrom:
      width = 0.0f;
      counter = 0;
      // Below hard the up-and-down aim freezes as the charge starts; on hard it follows the player
      // for 30 frames more.
      if (CurrentDifficulty() != kHard) workInt[kTracking] = 0;
      break;
    case kTrackUntil:
      workInt[kTracking] = 0;
      break;
    case kBeamFrom:
      counter = 0;
      width = 1.0f;
      break;
    case kBeamCycle:
      frame = 0;
      break;
    default:
      break;
  }
  ++frame;
  if (frame > kChargeFrom && frame <= kBeamFrom) {
    const int32_t glow = counter < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain;
    new CEnemyEffectCommon(this, glow, muzzle.x, muzzle.y, muzzle.z, 1.0f, 0.0f, 0.0f, counter, 0.0f);
    if (counter == 0) PlaySoundEffect(kSeCannon1, 0);
    ++counter;
  } else if (frame > kBeamFrom && frame <= kBeamUntil) {
    // The beam takes its angles in half turns, hence the division by kPi.
    new CEneyBeam(this, nullptr, kBeamHeadRotated, muzzle.x, muzzle.y, muzzle.z, m.pitch / kPi, beamYaw / kPi, 0.0f, 0,
                  counter, kBeamReach, width);
    velocityX = 0.0f;
    ++counter;
    const int32_t beamFrame = frame - 1;
    if (beamFrame == kBeamFrom) {
      new CEnemyEffectCommonParent(this, kHolderRingTilted, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f,
                                   kMuzzleFlare, 0, m.pitch, beamYaw, m.roll);
      new CEnemyEffectCommonParent(this, kHolderRing, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, kMuzzleFlare, 0,
                                   0.0f, 0.0f, 0.0f);
      PlaySoundEffect(kSeCannon4, 0);
    } else {
      if (beamFrame % 4 == 0) PlaySoundEffect(kSeCannon5, 0);
      if (beamFrame % 8 == 0)
        new CEnemyEffectCommonParent(this, kHolderRingTilted, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f,
                                     kMuzzleFlicker, 0, m.pitch, beamYaw, m.roll);
      // The width falls from 1 to 0 in 34 steps, the last of them a partial one that Max stops at
      // 0. The fade starts when the counter reaches 41, so the final 16 beams are made with no
      // width.
      if (counter > kBeamFadeAfter) width = Max(width - kBeamFade, 0.0f);
    }
  }
}

// Sits at the turret's muzzle as its child and hands its placed position up to it each frame. The
// slots kMuzzle to kMuzzle + 2 must stay together, as BeamCycle reads them the same way.
void GSBoss03::MoveMuzzleMarker() {
  if (LostParent()) return;
  Place();
  CEnemyGlobal* turret = GetParent(this);
  const plat::Vector3 at = GetPosition();
  turret->workFloat[kMuzzle] = at.x;
  turret->workFloat[kMuzzle + 1] = at.y;
  turret->workFloat[kMuzzle + 2] = at.z;
}

void GSBoss03::MoveGunMount() {
  if (LostParent()) return;
  Place();
  if (workInt[kState] == 0) {
    new GSBoss03(this, kGun);
    workInt[kState] = 1;
  }
  // Here kHeading is the stage's yaw in radians, not half turns as in the other parts; MoveGun
  // subtracts it directly from an angle already in radians.
  workFloat[kHeading] = StageYaw();
}

void GSBoss03::MoveGun() {
  if (LostParent()) return;
  Place();
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      if (Follow(kRiding, 2)) OpenToDamage(true);
      break;
    case 2: {
      workFloat[kAim] = AimAt(*this);
      if (frame < kTurnUntil) workFloat[kHeading] = TurretStep(workFloat[kHeading], workFloat[kAim]);
      workFloat[kHeading] = Wrap(workFloat[kHeading]);
      m.yaw = workFloat[kHeading] * kPi - GetParent(this)->workFloat[kHeading];
      workFloat[kFireHeading] = workFloat[kHeading];
      // Fires on the 80th frame of each cycle: lasers from its emitters for
      // that frame.
      if (frame == kGunCycle) {
        // The flag raised at the end of one call is dropped on the next, and the count goes on
        // from 1, so the cycle is 80 calls long.
        workInt[kFireFlag] = 0;
        frame = 0;
      }
      if (++frame == kGunCycle && (CurrentDifficulty() == kHard || GetZ() >= kGunFiresFromZ)) workInt[kFireFlag] = 1;
      if (BodyState() == kLastStand) {
        state = 3;
        workInt[kFireFlag] = 0;
        // OpenToDamage(false) would leave kHitBlocks here; the gun's shot and blast flags go to 0
        // instead, as a wreck's do.
        hitFlags.shotHit = hitFlags.blastHit = 0;
        hitFlags.playerHarm = kHarmBody;
        homingTarget = 0;
      }
      break;
    }
    case 3:
      if (BodyState() >= kDefeat) life = 0;
      break;
    default:
      break;
  }
  // Reached both by a gun shot down while riding and by one whose life state 3 set to 0, so either
  // way the item is dropped. BecomeWreck does not touch the fire flag, which is why it is cleared
  // here.
  if (life <= 0) {
    BecomeWreck(kGunWreck);
    workInt[kFireFlag] = 0;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

void GSBoss03::MoveMissileHatch() {
  if (LostParent()) return;
  Place();
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  const zet::ModelDrawBlock& m = modelBlock;
  switch (state) {
    case 0:
      state = 1;
      break;
    case 1:
      Follow(kAwaitTurn, 2);
      break;
    case 2:
      ++frame;
      if (frame == kSalvoOpen) workInt[kLid] = kOpening;
      // The lid starts at 100 and gains a hundredth a frame, so the first missile at 150 leaves
      // with it about half open and the fourth, at 195, with it nearly upright.
      for (int32_t at : kSalvoFrames) {
        if (frame != at) continue;
        new CEneyMissile(kMissileFromGround, m.x, m.y, m.z, kSalvoHeading, kSalvoSpeed, kSalvoTurn);
        PlaySoundEffect(kSeMissile, 0);
      }
      if (frame == kSalvoClose) workInt[kLid] = kClosing;
      if (frame == kSalvoCycle) frame = 0;
      // The body may start riding at any point of the salvo cycle. A lid that is already shut
      // drops below 0 on its first closing step and is shut again at once.
      if (Follow(kRiding, 3)) workInt[kLid] = kClosing;
      break;
    case 3:
      if (Follow(kLastStand, 4)) workInt[kLid] = kOpening;
      break;
    case 4: {
      const int32_t index = workInt[kIndex];
      const int32_t t = frame % kPodWindow;
      // Indices 0 and 1 are the left and right hatch of the first pair mounted; the others open
      // but drop nothing. Pods fall while t is 0 to 39 or 121 to 199, which join across the wrap
      // into one run of 119 frames, followed by 81 quiet ones.
      if (index < 2 && (t < kPodQuietFrom || t > kPodQuietTo)) {
        float& sweep = workFloat[kSweep];
        if (frame % kPodEvery[CurrentDifficulty()] == 0) {
          new CEnemyWeapons(this, kWeaponBomb, m.x, m.y, m.z, kPodSpread * SinF(sweep), 0.0f, kPodSpeed);
          PlaySoundEffect(kSeMissile, 0);
        }
        // The sweep advances on each frame of the window, not just when a pod drops, and stands
        // still in the quiet part. Its sine keeps the sideways speed within 0.3 either way, and
        // the differing rates stop the two hatches from dropping in step.
        sweep += kPodSweep[index];
      }
      ++frame;
      if (BodyState() >= kDefeat) {
        state = 5;
        frame = 0;
      }
      break;
    }
    default:
      break;
  }
  AnimateLid();
}

// A small battery's or a gun's wreck: one explosion, then a dummy that
// rides on until the body goes.
void GSBoss03::MoveWreck() {
  if (LostParent()) return;
  Place();
  if (workInt[kState] != 0) return;
  const plat::Vector3 at = GetPosition();
  new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  PlaySoundAt(kSeExplode3, at);
  workInt[kState] = 1;
}

// The large battery's wreck: its explosion beats the ground unit.
void GSBoss03::MoveLargeBatteryWreck() {
  if (LostParent()) return;
  Place();
  if (workInt[kState] != 0) return;
  const plat::Vector3 at{GetX() - kWreckBlastX, GetY(), GetZ()};
  new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  PlaySoundAt(kSeExplode3, at);
  // Takes the body from its last stand to its defeat. State 1 below keeps this to a single step; a
  // second would carry the body past the state that sets up the defeat.
  if (GSBoss03* b = body.Live()) ++b->workInt[kState];
  workInt[kState] = 1;
}

// Dust off both tracks every frame, marks every sixth, three texture frames
// in turn.
void GSBoss03::MoveCaterpillar() {
  if (LostParent()) return;
  Place();
  if (workInt[kState] == 0) {
    workInt[kState] = 1;
    return;
  }
  // One jitter for each side: the front and back puffs of a track shift together, and the two
  // tracks independently.
  const float c = GameJitter(10);
  const float e = GameJitter(10);
  for (const plat::Vector3& at : {plat::Vector3{c + kTrackX, kDustY, kDustFront},
                                  {e - kTrackX, kDustY, kDustFront},
                                  {c + kTrackX, kDustY, kDustBack},
                                  {e - kTrackX, kDustY, kDustBack}})
    new CEnemyEffectCommon(this, kEffectTrailingPuff, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  int32_t& step = workInt[kFrame];
  if (step == 0) {
    for (float x : {kTrackX, -kTrackX})
      new CEnemyEffectCommonParent(this, kHolderTrackMark, x, kMarkY, kMarkZ, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f,
                                   0.0f);
  }
  // The track models must have consecutive numbers. Six steps are twice three frames, so the
  // textures run 0, 1, 2, 0, 1, 2 and do not jump when the count wraps.
  SetModel(this, kModelA3Caterpillar + step % kTrackFrames);
  step = (step + 1) % kTrackSteps;
}

void GSBoss03::MoveShadow() {
  if (LostParent()) return;
  // Both kinds write their offset afresh before the parent's transform is applied to it, so
  // nothing builds up from frame to frame. The trembling one gets a new random shift along x and z
  // each time; the other stays at its parent's origin.
  zet::ModelDrawBlock& m = modelBlock;
  if (kind == kTremblingShadow) {
    m.blendMode = zet::kBlendAlpha;
    m.scale = 1.0f;
    m.red = m.green = m.blue = 1.0f;
    m.alpha = kShadowAlpha;
    m.x = GameJitter(16, kShadowJitter);
    m.y = 0.0f;
    m.z = GameJitter(16, kShadowJitter);
  } else {
    m.x = m.y = m.z = 0.0f;
  }
  ApplyParentTransform();
}
