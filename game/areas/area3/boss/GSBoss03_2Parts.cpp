// The flying unit's outer parts: the side bodies that separate from the
// main body in the take-off and burst in its crash, their folding wings
// (shot down, they burn on as wrecks), and the four batteries that fire in
// step with the attack script and are rebuilt a while after each
// destruction, dropping a fresh item burst each time.
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss03_2;

// The side bodies: each wing and two batteries (x across, index).
struct BatteryMount {
  float x;
  // Indices 0 to 3 are unique across the two side bodies, and kHomingShots has one row for each of
  // them.
  int32_t index;
};
constexpr BatteryMount kLeftBatteries[2] = {{-0.09f, 0}, {0.1f, 1}};
constexpr BatteryMount kRightBatteries[2] = {{0.09f, 2}, {-0.1f, 3}};
// The separation: a thousandth a frame inward and back from frame 61 to 71,
// then a ring of 32 streaks.
constexpr int32_t kSeparateFrom = 61;
// Both ends of the span count, so frames 61 to 71 make eleven steps and move the body 0.011 on
// each axis.
constexpr float kSeparateStep = 0.001f;
constexpr float kStreakAside = 1.0f, kStreakAhead = 1.0f;
// The crash: splashes every 4th frame while under y -3, the burst.
constexpr float kUnderSea = -3.0f;
constexpr int32_t kSplashEvery = 4, kSplashUntil = 300;
constexpr int32_t kBurstBlasts = 4;

// The wings: folded a quarter turn, unfold by 0.05 a frame.
constexpr float kFolded = kQuarterTurn, kUnfoldStep = 0.05f;
// The x part is multiplied by the wing's outward sign, so one table gives mirrored sparks on the
// two sides.
constexpr plat::Vector3 kWingSparks[2] = {{0.1f, 0.2f, -0.5f}, {0.1f, -0.2f, -0.5f}};
constexpr float kWingHalf = 0.6f;
constexpr int32_t kWreckBurnEvery = 2;
constexpr float kWreckSmokeAhead = 1.0f, kWreckSmokeSpeed = -0.2f;

// The batteries.
constexpr int32_t kBatteryLife = 3000;
// A rebuilt battery starts at -0.25 and has 0.16 to cover to -0.41, about 32 frames at this step.
constexpr float kSlideStep = 0.005f, kSlidOut = -0.41f, kRebuiltAt = -0.25f;
// A battery fires nothing until the main body's frame equals one of these. The cues at 130, 230
// and 990 have no shot of their own, but they zero the glow counter ahead of the windows that open
// at 150, 850 and 1060. A battery rebuilt after 1090 finds no cue left in that run of the script,
// so it stays silent through the homing shots too.
constexpr int32_t kFiringCues[] = {30, 130, 230, 890, 990, 1090};
constexpr int32_t kStraightLaserFrames[] = {30, 180, 890, 1090};
struct GlowWindow {
  // Both ends are excluded: {150, 180} glows on frames 151 to 179, and the laser leaves on 180.
  int32_t from, to;  // exclusive
};
constexpr GlowWindow kStraightGlows[] = {{0, 30}, {150, 180}, {850, 890}, {1060, 1090}};
constexpr float kMuzzleBack = 1.2f;
constexpr int32_t kLaserColour = 1, kLaserMode = 0, kLaserSegments = 6;
constexpr float kStraightLaserSpeed = 0.23f, kStraightDown = 1.0f;
// The homing lasers: each battery's frames, in two modes.
struct HomingShot {
  int32_t frame;
  int32_t mode;
  float speed;
};
constexpr int32_t kHomingColour = 0, kHomingSegments = 9;
constexpr float kHomingTurn = 0.025f;
constexpr int32_t kHomingGlowFrames = 30;
// The rows interleave so that the batteries take turns. The first chase shots come 30 frames apart
// in the order 0, 1, 3, 2 (1300, 1330, 1360, 1390), the second ones in the reverse order from
// 1510, and the swerving shots 20 frames apart from 1800 to 1940. Within a row, shots must stay at
// least 30 frames apart or their glow windows overlap and the counter advances twice a frame.
constexpr float kChaseSpeed = 0.21f, kSwerveSpeed = 0.23f;
// clang-format off
constexpr HomingShot kHomingShots[4][4] = {
    {{1300, kHomingChase, kChaseSpeed}, {1600, kHomingChase, kChaseSpeed}, {1800, kHomingSwerve, kSwerveSpeed}, {1880, kHomingSwerve, kSwerveSpeed}},
    {{1330, kHomingChase, kChaseSpeed}, {1570, kHomingChase, kChaseSpeed}, {1840, kHomingSwerve, kSwerveSpeed}, {1920, kHomingSwerve, kSwerveSpeed}},
    {{1390, kHomingChase, kChaseSpeed}, {1510, kHomingChase, kChaseSpeed}, {1860, kHomingSwerve, kSwerveSpeed}, {1940, kHomingSwerve, kSwerveSpeed}},
    {{1360, kHomingChase, kChaseSpeed}, {1540, kHomingChase, kChaseSpeed}, {1820, kHomingSwerve, kSwerveSpeed}, {1900, kHomingSwerve, kSwerveSpeed}},
};
// clang-format on

// A tenth in [-0.5, 0.4], from the game's generator.

// Every hit word and the harm group at once.
void SetHits(CEnemyGlobal& o, int32_t hit, int32_t harm) {
  o.hitFlags.shotHit = o.hitFlags.blastHit = hit;
  o.hitFlags.playerHarm = harm;
}

}  // namespace

// Steps one side body through its states, each change waiting on the main body's state or on its
// own frame count. Place() comes last, after this step's changes to the offsets.
void GSBoss03_2::MoveSideBody() {
  if (LostParent()) return;
  const bool left = kind == kSideBodyLeft;
  const float inward = left ? 1.0f : -1.0f;
  int32_t& state = workInt[kState];
  switch (state) {
    case kSideBuild:
      new GSBoss03_2(this, left ? kWingLeft : kWingRight);
      // Wing and batteries get this body as their parent. The wing reads its state through
      // CarrierState(), so the order and meaning of the kSide states matter there as well.
      for (const BatteryMount& b : left ? kLeftBatteries : kRightBatteries) ConstructBattery(this, b.x, b.index);
      state = kSideMounted;
      break;
    case kSideMounted:
      if (MainState() == kTakeOff) {
        state = kSideSeparating;
        workInt[kFrame] = 0;
      }
      break;
    case kSideSeparating: {
      const int32_t frame = ++workInt[kFrame];
      if (frame >= kSeparateFrom && frame <= kSeparateFrame) {
        workFloat[kOffsetX] += inward * kSeparateStep;
        workFloat[kOffsetZ] += kSeparateStep;
      }
      if (frame == kSeparateFrame) {
        PlaySoundEffect(kSeMachine2, 0);
        state = kSideAwaitAttack;
        workInt[kFrame] = 0;
        const zet::ModelDrawBlock& m = modelBlock;
        StreakRing(this, {m.x + inward * kStreakAside, m.y, m.z + kStreakAhead}, gGameRandom);
      }
      break;
    }
    case kSideAwaitAttack:
      if (MainState() == kAttack) {
        state = kSideFighting;
        workInt[kFrame] = 0;
      }
      break;
    case kSideFighting:
      // The main body stays in kShotDown for a single step, so this tests for that state or a
      // later one. It relies on the crash states being numbered above kShotDown, and kAttack below
      // it.
      if (MainState() >= kShotDown) {
        state = kSideFalling;
        workInt[kFrame] = 0;
      }
      break;
    case kSideFalling:
      SideBodyFalls();
      // The burst kills this object, so it must not go on to Place().
      if (IsDead()) return;
      break;
    default:
      break;
  }
  Place();
}

// Falls with the main body, splashing, and bursts on its own frame.
void GSBoss03_2::SideBodyFalls() {
  // The main body's crash frame replaces its own count, which keeps the splashes and the burst in
  // step with the crash.
  const int32_t frame = workInt[kFrame] = MainFrame();
  const zet::ModelDrawBlock& m = modelBlock;
  // A spray of 1 puts the smoke puff exactly where the splash is.
  if (m.y < kUnderSea && frame % kSplashEvery == 0 && frame < kSplashUntil) Splash(1.0f);
  const bool left = kind == kSideBodyLeft;
  // The two sides burst on separate frames. The match is exact, so the burst frame must be one
  // that the main body's count really reaches while this body is falling.
  if (frame != (left ? kLeftBurstFrame : kRightBurstFrame)) return;
  for (int32_t i = 0; i < kBurstBlasts; ++i) {
    const float dx = GameJitter(10), dy = GameJitter(10), dz = GameJitter(10);
    const plat::Vector3 at{m.x + dx, m.y + dy, m.z + dz};
    new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    PlaySoundAt(kSeExplode3, at);
  }
  if (left) PlaySoundEffect(kSeExplode2, 0);
  KillObject(this);
}

// Steps a wing from folded, through unfolding during the separation, to a target that can be shot
// down. At zero life the same object turns into a wreck by changing its kind, so it keeps its
// parent and its place.
void GSBoss03_2::MoveWing() {
  if (LostParent()) return;
  zet::ModelDrawBlock& m = modelBlock;
  const bool left = kind == kWingLeft;
  const float out = left ? -1.0f : 1.0f;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      m.roll = out * kFolded;
      state = 1;
      break;
    case 1:
      if (CarrierState() == kSideSeparating) state = 2;
      break;
    case 2:
      // The left wing rises from minus a quarter turn and the right one falls from plus a quarter
      // turn. At 0.05 radians a frame, 1.571 takes 32 steps and overshoots by about 0.03, hence
      // the snap to zero. That is well inside the 71 frames of the separation, so the wing is
      // waiting in state 3 when its side body reaches kSideAwaitAttack.
      m.roll -= out * kUnfoldStep;
      if (left ? m.roll >= 0.0f : m.roll <= 0.0f) {
        m.roll = 0.0f;
        state = 3;
        for (const plat::Vector3& v : kWingSparks)
          new CEnemyEffectCommon(this, kEffectSparkSource, m.x, m.y, m.z, out * v.x, v.y, v.z, 0, 0.0f);
      }
      break;
    case 3:
      // Once its side body has separated it can be shot down.
      if (CarrierState() == kSideAwaitAttack) {
        destructionClass = kDestroyLivesOn;
        halfExtentX = halfExtentY = halfExtentZ = kWingHalf;
        SetHits(*this, kHitTakesDamage, kHarmAttack);
        state = 4;
      }
      break;
    default:
      break;
  }
  if (life < 1) {
    SetHits(*this, kHitNone, kHarmNone);
    SetModel(this, kModelPlaceholder);
    kind = kWingWreck;
    workInt[kFrame] = 0;
    // MoveWingWreck takes state 0 as its first step and makes the big explosion there, so the
    // wing's own state must not carry over.
    state = 0;
  }
  Place();
}

// Burns on until its side body goes.
void GSBoss03_2::MoveWingWreck() {
  if (LostParent()) return;
  const zet::ModelDrawBlock& m = modelBlock;
  if (workInt[kState] == 0) {
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    Sound(kSeExplode3);
    workInt[kState] = 1;
  } else if (++workInt[kFrame] % kWreckBurnEvery == 0) {
    for (int32_t blast : {kExplosionSpark, kExplosionSmoke})
      new CEnemyExplode(blast, m.x, m.y, m.z + kWreckSmokeAhead, 0.0f, 0.0f, kWreckSmokeSpeed);
  }
  Place();
}

// Slides a battery out, arms it when the attack starts, then fires on the main body's frame. The
// first build and every rebuild both enter at state 0.
void GSBoss03_2::MoveBattery() {
  if (LostParent()) return;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      // The refill has to come before the life check at the end of this method: a rebuilt battery
      // arrives with its life used up and would otherwise be wrecked again in the same step.
      life = kBatteryLife;
      state = 1;
      break;
    case 1:
      workFloat[kOffsetZ] -= kSlideStep;
      if (workFloat[kOffsetZ] <= kSlidOut) {
        if (MainState() == kAttack) PlaySoundEffect(kSeHatch, 0);
        state = 2;
      }
      break;
    case 2:
      if (MainState() == kAttack) {
        state = 3;
        workInt[kFrame] = 0;
        // The hits are switched on only here, so a battery sliding back out after a rebuild cannot
        // be damaged until it is in place and the attack is running.
        SetHits(*this, kHitTakesDamage, kHarmAttack);
        destructionClass = kDestroyLivesOn;
        homingTarget = 1;
      }
      break;
    case 3: {
      const int32_t f = workInt[kFrame] = MainFrame();
      for (int32_t cue : kFiringCues) {
        if (f == cue) {
          workInt[kFiring] = 1;
          workInt[kGlow] = 0;
        }
      }
      // This runs after the cue loop, so the laser of frame 30 leaves on the very frame that its
      // cue sets the flag.
      if (workInt[kFiring] == 1) BatterySchedule(f);
      if (MainState() >= kShotDown) {
        state = 4;
        SetHits(*this, kHitNone, kHarmNone);
      }
      break;
    }
    default:
      break;
  }
  Place();
  if (life <= 0) {
    SetHits(*this, kHitNone, kHarmNone);
    SetModel(this, kModelPlaceholder);
    kind = kBatteryWreck;
    workInt[kFrame] = 0;
    state = 0;
    const zet::ModelDrawBlock& m = modelBlock;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

// Fires whatever the script has for frame f and shows the charge before it. The counter in kGlow
// numbers the glow effects of one charge from 0 up.
void GSBoss03_2::BatterySchedule(int32_t f) {
  const zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 muzzle{m.x, m.y, m.z - kMuzzleBack};
  int32_t& glow = workInt[kGlow];
  const auto glowOn = [&] {
    new CEnemyEffectCommon(this, kEffectSmallChargeGlow, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, glow, 1.0f);
    ++glow;
  };
  for (int32_t frame : kStraightLaserFrames) {
    if (f != frame) continue;
    new CENormalLaser001(kLaserColour, kLaserMode, muzzle.x, muzzle.z, kStraightDown, kStraightLaserSpeed,
                         kLaserSegments);
    new CEnemyEffectCommon(this, kEffectPop, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
    PlaySoundEffect(kSeEnemyLaser2, 0);
  }
  for (const GlowWindow& w : kStraightGlows) {
    if (w.from < f && f < w.to) glowOn();
  }
  // The clamp keeps the table lookup in range whatever index the battery holds.
  for (const HomingShot& shot : kHomingShots[Clamp(workInt[kIndex], 0, 3)]) {
    if (f == shot.frame) {
      // The laser starts at height 0, while its flash stays at the battery's own height.
      new CEHomingLaser001(kHomingColour, shot.mode, muzzle.x, 0.0f, muzzle.z, kStraightDown, shot.speed,
                           kHomingSegments, kHomingTurn);
      new CEnemyEffectCommon(this, kEffectPop, muzzle.x, muzzle.y, muzzle.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      PlaySoundEffect(kSeEnemyLaser2, 0);
      // Zeroed so that the next charge begins again from its first glow.
      glow = 0;
    }
    // For a shot at 1300 this holds on frames 1271 to 1299, which makes 29 glows numbered 0 to 28.
    if (shot.frame - kHomingGlowFrames < f && f < shot.frame) glowOn();
  }
}

// Blows up, then waits its time and becomes a battery again.
void GSBoss03_2::MoveBatteryWreck() {
  if (LostParent()) return;
  const zet::ModelDrawBlock& m = modelBlock;
  if (workInt[kState] == 0) {
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    Sound(kSeExplode3);
    // The count in kFrame starts on the next step, from the zero that MoveBattery left.
    workInt[kState] = 1;
  } else if (++workInt[kFrame] == kRebuildFrames[CurrentDifficulty()]) {
    kind = kBattery;
    workInt[kState] = 0;
    workInt[kFrame] = 0;
    workFloat[kOffsetZ] = kRebuiltAt;
    // The wreck wore the placeholder model, so the real one must be put back. The hit flags stay
    // off until MoveBattery arms it.
    SetModel(this, kModelA3FlyingBattery);
    workInt[kFiring] = 0;
  }
  Place();
}

void GSBoss03_2::Splash(float spray) {
  constexpr float kSea = -6.25f;
  constexpr float kSplashScale = 3.2f, kSplashSpeed = -0.65f;
  constexpr float kSprayRise = 0.01f, kSpraySpeed = -0.5f;
  const zet::ModelDrawBlock& m = modelBlock;
  const float r1 = GameJitter(10), r2 = GameJitter(10);
  new CEnemyEffectCommonParent(nullptr, kHolderTrackMarkFree, m.x + r1, kSea, m.z + r2, 0.0f, 0.0f, kSplashSpeed,
                               kSplashScale, 0, 0.0f, 0.0f, 0.0f);
  new CEnemyEffectCommon(this, kEffectSmokePuffFading, m.x + spray * r1, kSea, m.z + spray * r2, 0.0f, kSprayRise,
                         kSpraySpeed, 0, 0.0f);
}
