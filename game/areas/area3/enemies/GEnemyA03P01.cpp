/*
 * Builds and steps enemies that are launched by another enemy, with one class serving every kind.
 * The constructor takes its figures from the row for its kind and stores the loose arguments in
 * work slots whose meaning depends on that kind. Each step, Move() first refreshes the leader's
 * last known position and then hands over to the routine for the kind. The fighter and the gunship
 * share Follow() and Climb(), which advance State() and reset Frame() themselves, so their states
 * 1 to 3 must keep those numbers. A unit out of life is not replaced: it changes its kind to a
 * wreck and restarts at state 0.
 */
#include "game/areas/area3/enemies/GEnemyA03P01.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA03P01;

// Where the arguments a3 to a5 put it: at a point, or at an offset in its
// leader's frame (placed there at once, or by its own routine).
enum class Place { kAt, kOnLeaderNow, kOnLeader };
// What this file adds to the common construction row. A row that leaves it out stands at a plain
// point with no roll.
struct Own {
  Place place = Place::kAt;
  float roll = 0.0f;  // radians
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kDamage = kHitTakesDamage;

constexpr HitBoxRow kGunshipBoxes[] = {
    {{0.0f, 0.0f, 0.3f}, Cube(0.5f)},   {{0.0f, 0.0f, -0.3f}, Cube(0.3f)}, {{0.4f, 0.0f, 0.0f}, Cube(0.7f)},
    {{0.75f, 0.0f, -0.1f}, Cube(0.7f)}, {{-0.4f, 0.0f, 0.0f}, Cube(0.7f)}, {{-0.75f, 0.0f, -0.1f}, Cube(0.7f)},
};
constexpr HitBoxRow kStationBoxes[] = {
    {{-0.5f, 0.0f, 0.0f}, Cube(1.0f)},
    {{0.5f, 0.0f, 0.0f}, Cube(1.0f)},
    {{-1.0f, 0.0f, 0.0f}, Cube(0.5f)},
    {{1.0f, 0.0f, 0.0f}, Cube(0.5f)},
};

// Everything the ship can hurt harms it as an attack and may be picked by
// its homing weapons; the batteries have no box of their own to be hit by,
// and the debris harms the ship as a body.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kFighter, .model = kModelA3Fighter, .life = 20, .points = 300, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyLivesOn, .half = Cube(0.7f), .homingTarget = 1},
    {.kind = K::kGunship, .model = kModelA3Gunship, .scale = 3.5f, .life = 2000, .points = 6000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kGunshipBoxes)},
    {.kind = K::kCraftLeft, .model = kModelA3Fighter, .scale = 0.125f, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .own = {.place = Place::kOnLeaderNow, .roll = -kQuarterTurn}},
    {.kind = K::kCraftRight, .model = kModelA3Fighter, .scale = 0.125f, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(0.7f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .own = {.place = Place::kOnLeaderNow, .roll = kQuarterTurn}},
    {.kind = K::kDiver, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(1.0f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kStationBoxes)},
    {.kind = K::kClimber, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(1.0f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kStationBoxes)},
    {.kind = K::kCrosser, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(1.0f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kStationBoxes)},
    {.kind = K::kCircler, .model = kModelA3StationGunship, .scale = 2.0f, .life = 750, .points = 3000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = Cube(1.0f), .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .boxes = BoxList(kStationBoxes)},
    {.kind = K::kBattery, .model = kModelA3BattleshipBattery, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyLivesOn, .half = {}, .homingTarget = 1, .own = {.place = Place::kOnLeader}},
    {.kind = K::kDebris, .model = kModelA3Debris, .points = 200, .hit = kDamage, .harm = kHarmBody,
     .destruction = kDestroyExplosion15, .half = Cube(1.0f), .homingTarget = 1},
};
// clang-format on

constexpr int32_t kSmallBullet = 1;
// Cruise is set at the start, flare for the single step that ends the attack, and burn on each
// step of the departure after it.
constexpr int32_t kGlowCruise = 1, kGlowBurn = 2, kGlowFlare = 3;
constexpr float kFollowShare = 32.0f;  // a follower closes a 32nd of the way a frame
constexpr float kRollStep = 0.01f, kRollLimit = 0.05f;

// The fighter: one run at the ship, its five shots in the first windows.
constexpr float kFighterGlowZ = -0.7f, kFighterGlowSize = 1.2f;
constexpr float kFighterFlameX = 0.5f, kFighterFlameZ = -1.0f;
constexpr float kClimbAhead = 0.0005f;
constexpr float kClimbStep = 0.005f;
constexpr float kClimbDrift = 0.001f;
constexpr float kRunDrift = 0.002f, kRunBack = 0.001f;
constexpr int32_t kFighterRun = 180;
// Turning away takes 0.05 off the forward speed at once, and the departure gives back 0.005 a
// frame, so the kick is made good after ten frames. The drift factor multiplies the sideways
// speed, which is as good as gone after one step: 0.1 becomes 0.00001.
constexpr float kTurnAway = -0.05f, kDepart = 0.005f, kDepartDrift = 0.0001f;

// The gunship: mirrored spirals from its two guns, then two homing lasers
// twice, drifting to the middle.
constexpr float kGunshipGlowZ = -0.5f, kGunshipGlowSize = 4.7f;
constexpr float kGunshipFlames[4][2] = {{-0.58f, -0.4f}, {0.58f, -0.4f}, {-0.3f, -0.25f}, {0.3f, -0.25f}};
constexpr float kGunshipFlameScale = 0.4f;
// This is a share of the distance from the middle: at x 10 the gunship moves -0.01 a frame, and it
// slows as it nears 0.
constexpr float kToMiddle = -0.001f, kGunshipBack = 0.00015f;
constexpr int32_t kSpiralUntil = 120;
// Indexed by difficulty, so that must lie in 0 to 2. Over the 120 frames the masks give 15, 30 or
// 60 volleys of four bullets. Each entry has to be one less than a power of two for the bit test
// to work.
constexpr int32_t kSpiralMask[3] = {7, 3, 1};  // every 8th, 4th or 2nd frame
constexpr float kSpiralGunX = 2.0f, kSpiralGunZ = 1.0f;
// Headings count 2 as a full turn. At 0.12 a volley, the 15 volleys of the slowest setting sweep
// 1.8, not quite one turn, and the 60 of the fastest sweep 7.2.
constexpr float kSpiralSpeed = 0.13f, kSpiralSpeedStep = 0.02f, kSpiralTurn = 0.12f;
constexpr int32_t kLaserFrames[2] = {200, 220};
constexpr float kLaserGunX = 0.5f, kLaserGunZ = 1.0f;
// The two headings mirror each other, since 2 - 0.25 = 1.75.
constexpr float kLaserHeadings[2] = {1.75f, 0.25f};
constexpr int32_t kLaserColour = 0, kLaserMode = 0, kLaserSegments = 6;
constexpr float kHomingSpeed = 0.2f, kLaserTurn = 0.01f;
constexpr int32_t kGunshipAttack = 300;

// The wrecks.
constexpr int32_t kWreckBlastEvery = 4;
// Blasts come on frames 4, 8, 12 and 16. Frame 20 is left out because the wreck is handed over for
// removal there.
constexpr int32_t kFighterWreckFrames = 20;
constexpr float kFighterWreckFall = 0.001f, kFighterWreckDrag = 0.003f;

}  // namespace

// a3 to a5 are a position, or an offset from the launcher for the kinds placed on it. The rest
// depend on the kind: a6 and a8 are a station for the station gunships, a6 to a8 a velocity for
// debris, a9 a place in the ring or a mirror flag, a10 the fighter's sideways distance from its
// leader, and a11 the frames to follow it. The launcher may be null, and then no parent is set.
GEnemyA03P01::GEnemyA03P01(CEnemyGlobal* launcher, int32_t enemyKind, float a3, float a4, float a5, float a6, float a7,
                           float a8, int32_t a9, int32_t a10, int32_t a11)
    : CEnemyClipBySec3D(0), kind(enemyKind), leader(launcher) {
  // These stand for a kind without a row, which returns before any figures are applied.
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = a3;
  m.y = a4;
  m.z = a5;
  // Taken now so that a follower has somewhere to head for even if its leader is gone before the
  // first step.
  if (launcher != nullptr) leaderSeen_ = launcher->GetPosition();
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wrecks: reached only by a living enemy turning into one
  ApplyFigures(*this, *row);
  m.roll = row->own.roll;
  switch (kind) {
    case kFighter:
      workFloat[kLateral] = static_cast<float>(a10);
      workInt[kFollowFrames] = a11;
      break;
    case kGunship:
      workInt[kFollowFrames] = a11;
      break;
    case kDiver:
    case kClimber:
    case kCrosser:
    case kCircler:
      workFloat[kStation] = a6;
      workFloat[kStation + 2] = a8;
      // a9 is the place in the ring: number 3 starts three spacings round from number 0.
      if (kind == kCircler) workFloat[kPhaseOffset] = static_cast<float>(a9) * kRingSpacing;
      break;
    case kCraftLeft:
    case kCraftRight:
      // The arguments are kept as the offset in the leader's frame, apart from the model's own
      // position.
      workFloat[kStation] = a3;
      workFloat[kStation + 1] = a4;
      workFloat[kStation + 2] = a5;
      break;
    case kBattery:
      workFloat[kStation] = a3;
      workFloat[kStation + 1] = a4;
      workFloat[kStation + 2] = a5;
      workInt[kMirror] = a9;
      break;
    case kDebris:
      velocityX = a6;
      velocityY = a7;
      velocityZ = a8;
      break;
    default:
      break;
  }
  if (row->own.place != Place::kAt && launcher != nullptr) {
    SetParent(this, launcher);
    // Only the launched craft are set in place at once. A battery keeps its plain offset here and
    // is left to its own routine.
    if (row->own.place == Place::kOnLeaderNow) ApplyParentTransform();
  }
  MakeHitBoxes(this, row->boxes);
}

void GEnemyA03P01::Move() {
  // Refreshed only while the leader lives. After that the followers keep steering for the spot
  // where it was last seen.
  if (const CEnemyGlobal* l = leader.Live()) leaderSeen_ = l->GetPosition();
  switch (kind) {
    case kFighter:
      MoveFighter();
      break;
    case kGunship:
      MoveGunship();
      break;
    case kFighterWreck:
      MoveFighterWreck();
      break;
    case kGunshipWreck:
      MoveGunshipWreck();
      break;
    case kDiver:
      MoveDiver();
      break;
    case kClimber:
      MoveClimber();
      break;
    case kCrosser:
      MoveCrosser();
      break;
    case kCircler:
      MoveCircler();
      break;
    case kBattery:
      MoveBattery();
      break;
    case kDebris:
      MoveDebris();
      break;
    case kCraftLeft:
    case kCraftRight:
      MoveLaunchedCraft();
      break;
    case kCraftWreck:
      MoveLaunchedWreck();
      break;
    default:
      break;
  }
}

void GEnemyA03P01::MuzzleFlash(int32_t flashKind, float x, float y, float z) {
  new CEnemyEffectCommon(this, flashKind, x, y, z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
}

// Here x and z are offsets from this enemy, whereas MuzzleFlash is given positions with the
// model's own already added.
void GEnemyA03P01::ExhaustFlame(float x, float z, float scale) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, z, 0.0f, 0.0f, 0.0f, scale, 0, 0.0f, 0.0f, 0.0f);
}

// Steers to a point beside the leader, with a speed in proportion to the gap: 16 away gives 0.5 a
// frame, 8 away gives 0.25. It therefore eases in and trails a moving leader. It returns true on
// the one step that ends the following.
bool GEnemyA03P01::Follow(float lateral) {
  zet::ModelDrawBlock& m = modelBlock;
  ++Frame();
  velocityY = (leaderSeen_.y - m.y) / kFollowShare;
  velocityX = (leaderSeen_.x + lateral - m.x) / kFollowShare;
  // The count is raised before this exact test, so the frames to follow must be at least 1 for the
  // climb ever to start.
  if (Frame() != workInt[kFollowFrames]) return false;
  State() = 2;
  Frame() = 0;
  // The slot is reused: from here on it holds the x where the climb began, and the sideways
  // distance is gone. Climb() needs the height stored next to it.
  workFloat[kLateral] = m.x;
  workFloat[kClimbFrom] = m.y;
  workFloat[kClimbFrom + 1] = m.z;
  return true;
}

// Rises from below the field to height 0, speeding up over the lower half and slowing by the same
// step over the upper. From -8 the change comes at -4. The starting height must be negative for
// the halves to make sense. upperHalf is written on every call, also when the climb goes on.
bool GEnemyA03P01::Climb(bool* upperHalf) {
  zet::ModelDrawBlock& m = modelBlock;
  *upperHalf = m.y > workFloat[kClimbFrom] / 2.0f;
  if (!*upperHalf) {
    velocityY += kClimbStep;
    return false;
  }
  velocityY -= kClimbStep;
  if (m.y < 0.0f) return false;
  // The last step can pass 0, so height and speed are set exactly. The attack states leave
  // velocityY alone and count on starting level.
  m.y = 0.0f;
  velocityY = 0.0f;
  State() = 3;
  Frame() = 0;
  return true;
}

// Follows its leader, climbs to the field, makes one run at the ship and
// leaves.
void GEnemyA03P01::MoveFighter() {
  zet::ModelDrawBlock& m = modelBlock;
  plat::Vector3 player{};
  GetPlayerPositionOrZero(player);
  switch (State()) {
    case 0:
      new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, kFighterGlowZ, 0.0f, 0.0f, 0.0f, 0, kFighterGlowSize);
      glowLevel = kGlowCruise;
      ExhaustFlame(-kFighterFlameX, kFighterFlameZ, 1.0f);
      ExhaustFlame(kFighterFlameX, kFighterFlameZ, 1.0f);
      State() = 1;
      break;
    case 1:
      Follow(workFloat[kLateral]);
      break;
    case 2: {
      velocityZ += kClimbAhead;
      bool upperHalf = false;
      Climb(&upperHalf);
      // It starts to drift toward the player only in the upper half, so the lower half keeps the
      // sideways speed it had.
      if (upperHalf) velocityX += m.x <= player.x ? kClimbDrift : -kClimbDrift;
      break;
    }
    case 3: {
      velocityZ -= kRunBack;
      // This changes speed, not position, so the fighter swings past the player's x and is then
      // pulled back.
      velocityX += m.x <= player.x ? kRunDrift : -kRunDrift;
      // The frame is passed before it is raised, so the shots see 0 to 179.
      FighterRunShot(*this, Frame());
      if (++Frame() == kFighterRun) {
        State() = 4;
        velocityZ += kTurnAway;
        glowLevel = kGlowFlare;
      }
      break;
    }
    default:
      glowLevel = kGlowBurn;
      velocityZ += kDepart;
      velocityX *= kDepartDrift;
      break;
  }
  // Banks against the sideways movement once it has stopped following. From level, five steps of
  // 0.01 reach the limit of 0.05.
  if (State() >= 2) rollVelocity += velocityX > 0.0f ? -kRollStep : kRollStep;
  rollVelocity = Clamp(rollVelocity, -kRollLimit, kRollLimit);
  // Its score went with the weapon that brought it down.
  if (life <= 0) {
    kind = kFighterWreck;
    // MoveFighterWreck takes over on the next step and needs state 0 to restart the frame count.
    State() = 0;
  }
}

// Follows its leader, climbs to the field and drifts to the middle, firing
// mirrored spirals and then two pairs of homing lasers, and leaves.
void GEnemyA03P01::MoveGunship() {
  zet::ModelDrawBlock& m = modelBlock;
  switch (State()) {
    case 0:
      new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, kGunshipGlowZ, 0.0f, 0.0f, 0.0f, 0, kGunshipGlowSize);
      glowLevel = kGlowCruise;
      for (const auto& flame : kGunshipFlames) ExhaustFlame(flame[0], flame[1], kGunshipFlameScale);
      State() = 1;
      break;
    case 1:
      Follow(0.0f);
      break;
    case 2: {
      // Climb() requires somewhere to write this; the gunship has no use for it, as it does not
      // steer while climbing.
      bool upperHalf = false;
      Climb(&upperHalf);
      break;
    }
    case 3: {
      velocityX = kToMiddle * m.x;
      velocityZ -= kGunshipBack;
      const int32_t frame = Frame();
      // A reference into the work slots, because the heading has to carry on from volley to
      // volley.
      float& spiral = workFloat[kHeading];
      if (frame < kSpiralUntil && (frame & kSpiralMask[CurrentDifficulty()]) == 0) {
        const float z = m.z + kSpiralGunZ;
        MuzzleFlash(kEffectHitFlash, m.x - kSpiralGunX, m.y, z);
        MuzzleFlash(kEffectHitFlash, m.x + kSpiralGunX, m.y, z);
        Sound(kSeEnemyBulletSmall);
        for (int a = 0; a < 2; ++a) {
          const float speed = kSpiralSpeed + kSpiralSpeedStep * static_cast<float>(a);
          FireBullet(kSmallBullet, {m.x - kSpiralGunX, 0.0f, z}, spiral, speed);
          // The right gun fires at 2 minus the left gun's heading, its mirror image: 0.12 on the
          // left goes with 1.88 on the right.
          FireBullet(kSmallBullet, {m.x + kSpiralGunX, 0.0f, z}, 2.0f - spiral, speed);
        }
        spiral += kSpiralTurn;
      }
      for (int32_t volley : kLaserFrames) {
        if (frame != volley) continue;
        const float z = m.z + kLaserGunZ;
        MuzzleFlash(kEffectPop, m.x - kLaserGunX, m.y, z);
        MuzzleFlash(kEffectPop, m.x + kLaserGunX, m.y, z);
        new CEHomingLaser001(kLaserColour, kLaserMode, m.x - kLaserGunX, 0.0f, z, kLaserHeadings[0], kHomingSpeed,
                             kLaserSegments, kLaserTurn);
        new CEHomingLaser001(kLaserColour, kLaserMode, m.x + kLaserGunX, 0.0f, z, kLaserHeadings[1], kHomingSpeed,
                             kLaserSegments, kLaserTurn);
        Sound(kSeEnemyLaser2);
      }
      if (++Frame() == kGunshipAttack) {
        State() = 4;
        velocityZ += kTurnAway;
        glowLevel = kGlowFlare;
      }
      break;
    }
    default:
      glowLevel = kGlowBurn;
      velocityZ += kDepart;
      // Leaves a thousandth of the sideways speed with its sign turned, so the gunship departs
      // almost straight.
      velocityX = kToMiddle * velocityX;
      break;
  }
  if (life <= 0) {
    kind = kGunshipWreck;
    State() = 0;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

// Falls behind in small explosions for 20 frames, then the pass gives it
// its explosion and removes it.
void GEnemyA03P01::MoveFighterWreck() {
  if (State() == 0) {
    // Frame() still holds the count from the fighter's last state and would throw off the 20
    // frames.
    Frame() = 0;
    State() = 1;
  } else {
    const int32_t frame = ++Frame();
    if (frame % kWreckBlastEvery == 0 && frame < kFighterWreckFrames) {
      FallingExplosion(*this, 10, 10, 10);
      FallingExplosion(*this, 10, 10, 10);
      Sound(kSeExplode2);
    }
    if (frame == kFighterWreckFrames) destructionClass = kDestroyWithItem;
  }
  // These add to the speed the fighter had when it was hit, so it carries on along its path while
  // it drops and falls back. The sideways part loses a 32nd each step.
  velocityY -= kFighterWreckFall;
  velocityZ -= kFighterWreckDrag;
  velocityX -= velocityX / kFollowShare;
}

void GEnemyA03P01::MoveGunshipWreck() { GunshipWreckStep(*this, WreckSounds::kFormation); }
