// What joins the boss's body from its arming on: the anchor claws and their
// chains, the holders that slide the two escort ships in from the sides (and
// drift away with them when the body rolls over), the escort ships and their
// wrecks, and the second form's zol arms on their holders with their pieces.
#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss02;

// The anchor tips' camera scripts (the first pair's only).
constexpr int32_t kCameraFirstTip = 205;
constexpr int32_t kCameraSecondTip = 206;
// Counted in the tip's own frames, which start at 0 when the claw makes it. The first claw's tip
// starts its script on its very first frame, the second claw's tip 90 frames into its life.
constexpr int32_t kSecondTipCameraFrame = 90;

// Claws throw their chain out over 50 frames, hold it 20, wind it in over
// 50 and go 120 frames later.
constexpr int32_t kChainPieces = 20;
constexpr float kChainStep = 0.02f;
constexpr int32_t kChainHoldFrames = 20;
constexpr int32_t kClawLingers = 120;
// Comes to 0.4 a piece. At extension 1 the last link, index 18, lies 18 * 0.4 = 7.2 out and the
// tip 0.1 beyond it at 7.3.
constexpr float kChainReach = 8.0f / 20.0f;  // along the chain per piece at full extension

// Holders slide in from 7.3 out, 0.02 of the way a frame after 70 frames.
constexpr int32_t kSlideDelay = 70;
constexpr float kSlideStep = 0.02f;
constexpr float kSlideReach = 7.2f;
// Added to the slide for ship holders but not for arm holders. A ship holder therefore starts at 1
// * 7.2 + 0.1 = 7.3 and reaches 0.1 when its slide is used up.
constexpr float kShipHolderInset = 0.1f;
// Arm holders end their slide early, nominally 0.08 * 7.2 = 0.576 from the middle, and have no
// settling step.
constexpr float kArmHolderStop = 0.08f;
constexpr int32_t kSettleDelay = 20;
constexpr float kSettleStep = 0.01f;
// After docking, a ship holder eases back out to this slide: 0.05 * 7.2 + 0.1 = 0.46 from the
// middle.
constexpr float kSettleSlide = 0.05f;
// Ship holders turn out 0.3 of a half-turn at most, from body frame 550 to 900.
constexpr float kHolderTurnOut = 0.002f, kHolderTurnBack = 0.01f;
constexpr float kHolderTurn = 0.3f;
constexpr int32_t kHolderTurnOutFrame = 550, kHolderTurnBackFrame = 900;

// Escort ships. Intact: every third frame from 66 to 279 of the body's
// cycle, four shells from their bow 9 down the field. Wrecked: a second claw
// every 96 frames of the same span, and fans every 32 from 461 to 899.
constexpr float kBowZ = -9.0f;
// Headings are in half-turns, 1.0 being straight down the field. The two tables mirror each other
// about 1.0, so 0.9 on the left answers to 1.1 on the right.
constexpr float kLeftHeadings[4] = {0.9f, 0.95f, 1.0f, 1.05f};
constexpr float kRightHeadings[4] = {0.95f, 1.0f, 1.05f, 1.1f};
constexpr float kShellSpeed = 0.5f;
// Each step shifts both the heading and the speed of one shell, so a fan spreads out as it flies
// instead of travelling as an even arc.
constexpr float kFanSteps[6] = {0.0f, 0.05f, 0.10f, 0.15f, 0.20f, 0.25f};
constexpr int32_t kWreckBurnFrames = 60;

// Released holders burst at these frames of their drift.
constexpr int32_t kLeftHolderEnds = 120, kRightHolderEnds = 140;

// Zol arms retract over 60 (left) or 90 (right) frames.
constexpr int32_t kLeftArmHides = 60, kRightArmHides = 90;
constexpr float kArmRetract = 0.02f;
constexpr float kArmRoll = 0.002f;
constexpr float kPieceReach = 2.6f;
// Where one piece of a zol arm sits. The angle places it on a circle of radius kPieceReach, and
// the yaw is that angle less a quarter-turn, which lays the piece along the circle. On the left,
// 0.5 pi puts the middle piece at x -2.6, z 0.
struct PieceRow {
  float yaw, angle;
  // 0 for the two end pieces, 1 or 2 for the left or right middle piece. MoveArmPiece uses it to
  // decide on the glow and which way that glow tilts.
  int32_t index;
};
constexpr PieceRow kLeftPieces[3] = {
    {1.75f * kPi, 0.25f * kPi, 0}, {0.0f, 0.5f * kPi, 1}, {0.25f * kPi, 0.75f * kPi, 0}};
constexpr PieceRow kRightPieces[3] = {
    {0.75f * kPi, 1.25f * kPi, 0}, {kPi, 1.5f * kPi, 2}, {1.25f * kPi, 1.75f * kPi, 0}};

constexpr float kQuarterPi = 0.25f * kPi;

void Effect(int32_t kind, plat::Vector3 at, int32_t parameter = 0) {
  new CEnemyEffectCommon(nullptr, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

// Gives -1 when there is no body, so callers can compare phases without a null check of their own.
int32_t PhaseOf(const GSBoss02* body) { return body != nullptr ? body->workInt[K::kPhase] : -1; }

// The kind is tested with the phase because all kinds keep their phase in the same slot, and a
// number means something only together with the kind that set it.
bool BodyBurning(const GSBoss02* body) {
  return body != nullptr && body->kind == K::kDestruction && body->workInt[K::kPhase] == K::kBurning;
}

}  // namespace

// Runs one claw through throw, hold, wind-in and linger. It moves no piece itself: it changes only
// its extension, from 0 to 1 and back, and each piece reads that in MoveAnchorPiece to find its
// own place.
void GSBoss02::MoveClaw() {
  if (LostParent()) return;
  float& extension = workFloat[kExtension];
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  switch (phase) {
    case 0: {
      const bool left = kind == kClawLeft || kind == kSecondClawLeft;
      // Numbers the claws 0 to 3 across both pairs. The tips compare this with 0 and 1, which
      // keeps the second pair from starting camera scripts.
      const int32_t number = kind == kClawLeft ? 0 : kind == kClawRight ? 1 : kind == kSecondClawLeft ? 2 : 3;
      modelBlock.yaw = (left ? 1.5f : 0.5f) * kPi;
      extension = 0.0f;
      // Makes 19 links, indexes 0 to 18, and the tip as index 19. MoveAnchorPiece relies on the
      // tip having the highest index.
      for (int32_t i = 0; i < kChainPieces; ++i) {
        auto* piece = new GSBoss02(this, i < kChainPieces - 1 ? kAnchorLink : kAnchorTip);
        piece->workInt[kIndex] = i;
        piece->workInt[kClawNumber] = number;
      }
      phase = 1;
      break;
    }
    case 1:
      extension += kChainStep;
      if (extension >= 1.0f) {
        phase = 2;
        frame = 0;
      }
      break;
    case 2:
      // The wind-in begins on the 21st frame of this phase, and the frame count simply runs on
      // while the extension falls.
      if (++frame > kChainHoldFrames) {
        extension -= kChainStep;
        if (extension <= 0.0f) {
          phase = 3;
          frame = 0;
          // Only the model goes here. The claw object stays for kClawLingers more frames before it
          // is killed.
          SetModel(this, kModelPlaceholder);
        }
      }
      break;
    case 3:
      if (++frame >= kClawLingers) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  Place();
}

// Spaces the piece along the chain from the claw's current extension. At extension 0.5, link 10
// lies at 10 * 0.5 * 0.4 = 2.0 and the tip at 18 * 0.5 * 0.4 + 0.1 = 3.7. With no extension the
// links fold onto the claw.
void GSBoss02::MoveAnchorPiece() {
  if (LostParent()) return;
  const CEnemyGlobal* claw = GetParent(this);
  const float i = static_cast<float>(workInt[kIndex]);
  const float extension = claw->workFloat[kExtension];
  workFloat[kOffsetZ] = kind == kAnchorLink ? i * extension * kChainReach : (i - 1.0f) * extension * kChainReach + 0.1f;
  int32_t& frame = workInt[kFrame];
  if (kind == kAnchorTip) {
    const int32_t number = workInt[kClawNumber];
    int32_t script = 0;
    if (number == 0 && frame == 0) script = kCameraFirstTip;
    if (number == 1 && frame == kSecondTipCameraFrame) script = kCameraSecondTip;
    if (script != 0) {
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, script, eye.x, eye.y, eye.z);
    }
  }
  ++frame;
  Place();
}

// Brings one escort ship in: wait, slide, dock, ease back, then hold until the body's first
// attack. From there it follows the body's frame for its turn, until the roll-over changes it into
// a released holder.
void GSBoss02::MoveShipHolder() {
  if (LostParent()) return;
  const GSBoss02* b = Body();
  const bool left = kind == kShipHolderLeft;
  const float n = left ? -1.0f : 1.0f;
  float& slide = workFloat[kSlide];
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  switch (phase) {
    case 0:
      slide = 1.0f;
      new GSBoss02(this, left ? kEscortLeft : kEscortRight);
      workFloat[kOffsetX] = n * (slide * kSlideReach + kShipHolderInset);
      phase = 1;
      break;
    case 1:
      if (++frame >= kSlideDelay) {
        phase = 2;
        frame = 0;
      }
      break;
    case 2:
      slide -= kSlideStep;
      workFloat[kOffsetX] = n * (slide * kSlideReach + kShipHolderInset);
      if (slide <= 0.0f) {
        Sound(kSeMachine2);
        phase = 3;
        frame = 0;
        StreakRing(nullptr, GetPosition(), gGameRandom);
        SetModel(this, left ? kModelA2BossSidePartLeft : kModelA2BossSidePartRight);
      }
      break;
    case 3:
      if (++frame > kSettleDelay) {
        slide += kSettleStep;
        if (slide >= kSettleSlide) {
          slide = kSettleSlide;
          phase = 4;
          frame = 0;
        }
        workFloat[kOffsetX] = n * (slide * kSlideReach + kShipHolderInset);
      }
      break;
    case 4:
      if (PhaseOf(b) == kFirstAttack) {
        phase = 5;
        frame = 0;
      }
      break;
    case 5: {
      // From here the frame is the body's, not a count of its own, so the two turn frames are
      // points in the body's cycle. They are matched exactly and take effect on that one frame.
      const int32_t f = frame = b != nullptr ? b->workInt[kFrame] : 0;
      if (f == kHolderTurnOutFrame) workInt[kAnimation] = 1;
      if (f == kHolderTurnBackFrame) workInt[kAnimation] = 3;
      // Fully open this is 0.3 * 180 = 54 degrees, negative for the left holder and positive for
      // the right.
      modelBlock.yaw = n * kHolderTurn * workFloat[kOpen] * kPi;
      modelBlock.pitch = modelBlock.roll = 0.0f;
      if (PhaseOf(b) == kRollOver) {
        // MoveReleasedHolder uses the same phase and frame slots, so both must be back at 0 before
        // the kind changes, or its opening step would be skipped.
        phase = 0;
        frame = 0;
        kind = left ? kReleasedHolderLeft : kReleasedHolderRight;
      }
      break;
    }
    default:
      break;
  }
  Animate(kHolderTurnOut, kHolderTurnBack);
  Place();
}

// Waits unarmed until the body's first attack, then fires on the body's frame until the roll-over.
// EscortWreck runs after the switch in every phase, so a ship can be wrecked at any point and its
// wreck keeps burning after the firing has stopped.
void GSBoss02::MoveEscort() {
  if (LostParent()) return;
  const GSBoss02* b = Body();
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      new GSBoss02(this, kHull);
      phase = 1;
      break;
    case 1:
      if (b != nullptr && b->kind == kBody && PhaseOf(b) == kFirstAttack) {
        phase = 2;
        workInt[kFrame] = 0;
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
      }
      break;
    case 2:
      workInt[kFrame] = b != nullptr ? b->workInt[kFrame] : 0;
      EscortFire();
      if (PhaseOf(b) == kRollOver) {
        // Left behind as the body rolls over: a ship still intact is wrecked now.
        life = 0;
        // Cuts the ship's tie to its owner, if it has one, before the holder drifts off.
        if (ownerLink.target != nullptr) RemoveChildLink(&ownerLink, ownerLink.target);
        // Ends the firing. The life set to 0 above is picked up by EscortWreck later in this same
        // call, while a ship wrecked earlier is past state 0 and is not wrecked twice.
        phase = 3;
      }
      break;
    default:
      break;
  }
  EscortWreck();
  Place();
}

// Fires from where it was placed last frame.
void GSBoss02::EscortFire() {
  const GSBoss02* b = Body();
  const CEnemyGlobal* holder = GetParent(this);
  if (b == nullptr || holder == nullptr) return;
  const int32_t f = workInt[kFrame];
  const bool left = kind == kEscortLeft;
  const plat::Vector3 at = GetPosition();
  if (workInt[kWreckState] == 0) {
    // Leaves frames 66, 69 and so on to 279, which makes 72 volleys of four shells. The return
    // below keeps an intact ship from reaching the wreck's patterns.
    if (f < 66 || f >= 280 || f % 3 != 0) return;
    const plat::Vector3 bow{at.x + (left ? 0.3f : -0.3f), at.y, at.z + kBowZ};
    Effect(kEffectHitFlash, bow);
    for (float heading : left ? kLeftHeadings : kRightHeadings) FireBullet(3, bow, heading, kShellSpeed);
    Sound(kSeEnemyBulletSmall);
    return;
  }
  // Within this span only frames 96 and 192 divide by 96, so a wreck sends out two claws a cycle.
  if (f >= 66 && f < 280 && f % 96 == 0)
    new GEnemyA02P01(GEnemyA02P01::kSecondClaw, nullptr, at.x, at.y, at.z + 2.0f, 0);
  // The fans fall on frames 480, 512 and so on to 896, fourteen in all.
  if (f <= 460 || f >= 900 || f % 32 != 0) return;
  // The ship, its holder and the body each add their yaw, and dividing by pi gives half-turns. The
  // fans therefore swing with the holder: one turned by -0.3 pi shifts them by -0.3.
  const float t = (GetYaw() + holder->GetYaw() + b->GetYaw()) / kPi;
  const plat::Vector3 from{at.x, at.y, at.z + 2.0f};
  if (left) Effect(kEffectHitFlash, from);
  for (float e : kFanSteps) {
    if (left) {
      // The left fan opens the other way from the right one, wider but slower. Its last shell
      // leaves at t - 0.3125 with speed 0.181, the right one's at t + 0.25 with speed 0.2125.
      FireBullet(1, from, t - 1.25f * e, 0.15f + 0.125f * e);
    } else {
      FireBullet(1, from, t + e, 0.15f + 0.25f * e);
    }
  }
}

// A ship whose life has run out turns into its wreck: an item burst, the
// wrecked hull, a minute of bursts; from the next frame it is owned by its
// holder, so hits on it go to the body.
void GSBoss02::EscortWreck() {
  int32_t& state = workInt[kWreckState];
  const plat::Vector3 at = GetPosition();
  // Stands before the wrecking test so that it waits for the call after the one that set state 1.
  // Life goes back to 1 here, and from state 2 on a life of 0 no longer sets anything off.
  if (state == 1) {
    life = 1;
    workFloat[0] = 0.0f;
    state = 2;
    if (CEnemyGlobal* holder = GetParent(this)) SetOwner(holder, this, 1);
  }
  if (life <= 0 && state == 0) {
    state = 1;
    workInt[kWreckFrames] = 1;
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    homingTarget = 0;
    hitFlags.playerHarm = kHarmAttack;
    SetModel(this, kModelA2BossEscortWreck);
    // Counted once for each ship, since state 0 is left for good, and also when the roll-over is
    // what wrecked it.
    if (CEnemyGlobal* b = body.Get()) ++b->workInt[kWrecks];
    new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
    Explode(kExplosionBig, {at.x, at.y, at.z - 5.0f}, {0.0f, 0.0f, 0.0f});
    new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.75f, 0, kQuarterPi,
                                 0.0625f, 0.0f);
  }
  int32_t& burning = workInt[kWreckFrames];
  // The count starts at 1 and stops at 60, so bursts come at 8, 16 and so on to 56, seven in all.
  // At 0 the ship has not been wrecked and nothing happens.
  if (burning > 0 && burning < kWreckBurnFrames) {
    if (++burning % 8 == 0) {
      const int32_t r1 = GameRand(), r2 = GameRand(), r3 = GameRand();
      Explode(kExplosionBig,
              {at.x + static_cast<float>(r1 % 50 - 25) / 10.0f, at.y + static_cast<float>(r2 % 100 - 50) / 10.0f,
               at.z + static_cast<float>(r3 % 100 - 50) / 10.0f - 5.0f},
              {0.0f, 0.0f, 0.0f});
    }
  }
}

// Let go as the body rolls over: thrown out to its side with its ship, and
// blown up two seconds later.
void GSBoss02::MoveReleasedHolder() {
  zet::ModelDrawBlock& m = modelBlock;
  const bool left = kind == kReleasedHolderLeft;
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  switch (phase) {
    case 0: {
      velocityX = left ? 1.0f : -1.0f;
      rollVelocity = left ? 0.003f : -0.003f;
      for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) Explode(kExplosionBlast, GetPosition(), {0.0f, 0.0f, -t});
      // The body's scale, which the holder no longer inherits once it is detached. The body's
      // angles are added below for the same reason, and must be read before DetachFromParent while
      // the parent can still be found.
      m.scale *= 3.0f;
      if (const CEnemyGlobal* b = GetParent(this)) {
        m.yaw += b->GetYaw();
        m.pitch += b->GetPitch();
        m.roll += b->GetRoll();
      }
      DetachFromParent(this);
      phase = 1;
      break;
    }
    case 1:
      // Loses an eighth of its sideways speed each frame: 1.0, 0.875, 0.766 and so on. Most of the
      // throw is over early, while the downward speed keeps growing.
      velocityX *= 7.0f / 8.0f;
      velocityY -= 0.001f;
      if (frame == (left ? kLeftHolderEnds : kRightHolderEnds)) {
        for (int i = 0; i < 6; ++i) {
          const int32_t rx = GameRand(), ry = GameRand(), rz = GameRand();
          // Keeps the low six bits, 0 to 63, which gives an offset from -3.2 to 3.1.
          const auto jitter = [](int32_t r) { return static_cast<float>((r & 63) - 32) / 10.0f; };
          Explode(kExplosionLarge, {m.x + jitter(rx), m.y + jitter(ry), m.z + 3.0f + jitter(rz)}, {0.0f, 0.0f, 0.0f});
        }
        Sound(kSeExplode3);
        Explode(kExplosionBigRings, GetPosition(), {0.0f, 0.0f, 0.0f});
        new CEnemyEffectCommonParent(nullptr, kHolderRing, m.x, m.y, m.z + 3.0f, 0.0f, 0.0f, 0.0f, 2.0f, 3, 0.0f, 0.0f,
                                     0.0f);
        PlaySoundEffect(kSeExplode5, 0);
        phase = 2;
        SetModel(this, kModelPlaceholder);
        KillObject(this);
      }
      break;
    default:
      break;
  }
  ++frame;
}

// The second form's simpler holder: it makes its zol arm, waits, slides in and stays. It neither
// turns nor gets released.
void GSBoss02::MoveArmHolder() {
  if (LostParent()) return;
  const bool left = kind == kArmHolderLeft;
  const float n = left ? -1.0f : 1.0f;
  float& slide = workFloat[kSlide];
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  switch (phase) {
    case 0:
      slide = 1.0f;
      new GSBoss02(this, left ? kZolArmLeft : kZolArmRight);
      workFloat[kOffsetX] = n * slide * kSlideReach;
      phase = 1;
      break;
    case 1:
      if (++frame >= kSlideDelay) phase = 2;
      break;
    case 2:
      slide -= kSlideStep;
      workFloat[kOffsetX] = n * slide * kSlideReach;
      if (slide <= kArmHolderStop) {
        Sound(kSeMachine2);
        phase = 3;
        slide = kArmHolderStop;
        frame = 0;
        StreakRing(nullptr, GetPosition(), gGameRandom);
        SetModel(this, left ? kModelA2BossSidePartLeft : kModelA2BossSidePartRight);
      }
      break;
    case 3:
      // Hides the holder but keeps the object, because its arm is still retracting beneath it.
      if (BodyBurning(Body())) SetModel(this, kModelPlaceholder);
      break;
    default:
      break;
  }
  Place();
}

// Sets out its three pieces, waits for the body to burn, then sinks and draws sideways while
// rolling. The pieces watch its phase and hidden flag to know when to blow up.
void GSBoss02::MoveZolArm() {
  if (LostParent()) return;
  const bool left = kind == kZolArmLeft;
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  switch (phase) {
    case 0:
      workFloat[kOffsetX] = left ? 1.0f : -1.0f;
      // The left rows give x offsets of -1.84, -2.6 and -1.84, the right rows the same with a plus
      // sign, so the pieces of each arm form an arc on its own side.
      for (const PieceRow& row : left ? kLeftPieces : kRightPieces) {
        auto* piece = new GSBoss02(this, kArmPiece);
        piece->modelBlock.yaw = row.yaw;
        piece->workFloat[kOffsetX] = -kPieceReach * SinF(row.angle);
        piece->workFloat[kOffsetZ] = -kPieceReach * CosF(row.angle);
        piece->workInt[kIndex] = row.index;
      }
      phase = 1;
      break;
    case 1:
      if (BodyBurning(Body())) {
        phase = 2;
        frame = 0;
      }
      break;
    case 2:
      ++frame;
      workFloat[kOffsetY] -= kArmRetract;
      // The left arm goes from x 1.0 to -0.2 over its 60 frames and drops 1.2; the right one goes
      // from -1.0 to 0.8 over 90 and drops 1.8.
      workFloat[kOffsetX] += left ? -kArmRetract : kArmRetract;
      modelBlock.roll += left ? kArmRoll : -kArmRoll;
      if (frame == (left ? kLeftArmHides : kRightArmHides)) {
        SetModel(this, kModelPlaceholder);
        // Stays set, with the phase still 2, so each piece sees it whether it moves before or
        // after the arm in a frame.
        workInt[kHidden] = 1;
      }
      break;
    default:
      break;
  }
  Place();
}

// Blows up in three bursts along itself once its arm has retracted; the
// middle pieces leave a glow.
void GSBoss02::MoveArmPiece() {
  if (LostParent()) return;
  const auto* arm = dynamic_cast<const GSBoss02*>(GetParent(this));
  if (arm != nullptr && arm->workInt[kPhase] == 2 && arm->workInt[kHidden] == 1) {
    const GSBoss02* b = Body();
    const float u = modelBlock.yaw + (b != nullptr ? b->GetYaw() : 0.0f);
    const plat::Vector3 at = GetPosition();
    // Two units along the piece's own length, turned with the body. A middle piece on the left,
    // with yaw 0 and the body unturned, bursts at z +2, 0 and -2 from its centre.
    const plat::Vector3 along{2.0f * SinF(u), 0.0f, 2.0f * CosF(u)};
    const plat::Vector3 still{0.0f, 0.0f, 0.0f};
    Explode(kExplosionBig, {at.x + along.x, at.y, at.z + along.z}, still);
    Explode(kExplosionBig, at, still);
    Explode(kExplosionBig, {at.x - along.x, at.y, at.z - along.z}, still);
    const int32_t index = workInt[kIndex];
    if (index == 1 || index == 2) {
      new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 1.75f, 3, kQuarterPi,
                                   index == 1 ? kQuarterPi : -kQuarterPi, kQuarterPi);
    }
    KillObject(this);
    return;
  }
  Place();
}
