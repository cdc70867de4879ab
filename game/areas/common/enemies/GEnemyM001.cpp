#include "game/areas/common/enemies/GEnemyM001.h"

#include "game/areas/common/Construction.h"
#include "game/areas/common/SharedModels.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

// A kind's columns beside its figures.
struct Own {
  float laserSpeed = 0.0f;    // of its two laser emitters; 0: it has none
  bool carrierBoxes = false;  // the carrier's hull of boxes (MakeCarrierHitBoxes)
};
using Row = ConstructionRowOf<Own>;

constexpr plat::Vector3 kHalf07{0.7f, 0.7f, 0.7f};
constexpr plat::Vector3 kHalfGunship{0.8f, 0.7f, 1.4f};
constexpr plat::Vector3 kHalfPlatform{0.4f, 0.4f, 0.4f};
constexpr plat::Vector3 kHalfSegment{0.1f, 0.1f, 0.1f};
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kBlock = kHitBlocks;
constexpr plat::Vector3 kHalfSweep{0.8f, 1.0f, 1.6f};
constexpr int32_t kRing = kDestroyWithItemRing;  // explosion 13, a ring of items
constexpr int32_t kItem = kDestroyWithItem;      // explosion 12, an item
constexpr int32_t kLives = kDestroyLivesOn;      // it ends itself
constexpr int32_t kQuiet = kDestroyQuietly;
using K = GEnemyM001;

// Hit boxes: the offset in the enemy's frame and the half size.
constexpr HitBoxRow kGunshipBoxes[] = {{{0.45f, 0.0f, -0.3f}, Cube(0.3f)}, {{-0.45f, 0.0f, -0.3f}, Cube(0.3f)}};
constexpr HitBoxRow kSweepGunshipBoxes[] = {{{0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}},
                                            {{-0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}}};
constexpr HitBoxRow kPlatformBoxes[] = {{{0.0f, 0.0f, -1.0f}, Cube(0.5f)},
                                        {{0.0f, 0.0f, -0.5f}, Cube(0.5f)},
                                        {{0.0f, 0.0f, 0.5f}, Cube(0.3f)},
                                        {{0.0f, 0.0f, 1.0f}, Cube(0.25f)}};
constexpr HitBoxRow kLeftInnerBoxes[] = {{{-0.7f, 0.0f, -0.2f}, Cube(0.5f)}, {{-1.2f, 0.0f, -0.2f}, Cube(0.3f)}};
constexpr HitBoxRow kLeftOuterBoxes[] = {{{-1.8f, 0.0f, -0.2f}, Cube(0.5f)}};
constexpr HitBoxRow kRightInnerBoxes[] = {{{0.7f, 0.0f, -0.2f}, Cube(0.5f)}, {{1.2f, 0.0f, -0.2f}, Cube(0.3f)}};
constexpr HitBoxRow kRightOuterBoxes[] = {{{1.8f, 0.0f, -0.2f}, Cube(0.5f)}};
constexpr HitBoxRow kDiscBoxes[] = {{{0.0f, 0.0f, 0.0f}, {1.5f, 1.8f, 2.5f}}, {{0.0f, 0.0f, 0.0f}, {2.5f, 1.8f, 1.5f}}};
// Six slabs stacked into a lump, and six smaller boxes about its middle.
constexpr HitBoxRow kRockBoxes[] = {
    {{0.0f, 0.0f, 0.0f}, {7.6f, 4.0f, 1.0f}}, {{0.0f, 0.0f, 0.0f}, {7.0f, 4.0f, 2.0f}},
    {{0.0f, 0.0f, 0.0f}, {6.0f, 4.0f, 3.0f}}, {{0.0f, 0.0f, 0.0f}, {5.0f, 4.0f, 4.0f}},
    {{0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 5.0f}}, {{0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 5.6f}},
    {{-1.0f, 0.0f, 0.5f}, Cube(1.0f)},        {{-0.8f, 0.0f, 0.6f}, Cube(1.0f)},
    {{1.0f, 0.0f, 0.3f}, Cube(1.0f)},         {{0.8f, 0.0f, 0.6f}, Cube(1.0f)},
    {{1.0f, 0.0f, -0.4f}, Cube(1.0f)},        {{0.8f, 0.0f, -0.5f}, Cube(1.0f)},
};

// The figures of every kind that has them. Kinds 3, 14 and 15 have none and
// keep the object defaults (no model, life 1, no hit words); 14 is only
// reached by the carrier turning into its wreck. Flags: armoured-form
// target, saber hit-stop, homing target.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kGunshipLoop, .model = kModelM001Gunship, .scale = 2.8f, .life = 300, .points = 3500, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfGunship, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, -10.0f, -15.0f}, .boxes = BoxList(kGunshipBoxes)},
    {.kind = K::kGunshipDrop, .model = kModelM001Gunship, .scale = 2.8f, .life = 300, .points = 3500, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfGunship, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, 10.0f, 15.0f}, .boxes = BoxList(kGunshipBoxes)},
    {.kind = K::kArmedPlatform, .model = kModelM001Platform, .scale = 1.5f, .life = 400, .points = 6000, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfPlatform, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, 0.0f, 15.0f}, .boxes = BoxList(kPlatformBoxes), .own = {.laserSpeed = 0.4f}},
    {.kind = K::kArmLeftInner, .model = kModelM001LeftInner, .hit = kDamage, .harm = kHarmAttack, .destruction = kItem, .half = kHalfSegment, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kLeftInnerBoxes)},
    {.kind = K::kArmLeftOuter, .model = kModelM001LeftOuter, .hit = kDamage, .harm = kHarmAttack, .destruction = kItem, .half = kHalfSegment, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kLeftOuterBoxes)},
    {.kind = K::kArmRightInner, .model = kModelM001RightInner, .hit = kDamage, .harm = kHarmAttack, .destruction = kItem, .half = kHalfSegment, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kRightInnerBoxes)},
    {.kind = K::kArmRightOuter, .model = kModelM001RightOuter, .hit = kDamage, .harm = kHarmAttack, .destruction = kItem, .half = kHalfSegment, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kRightOuterBoxes)},
    {.kind = K::kArmouredPlatform, .model = kModelM001Platform, .scale = 1.5f, .life = 500, .points = 6000, .hit = kDamage, .harm = kHarmAttack, .destruction = kLives, .half = kHalfPlatform, .homingTarget = 1, .saberTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .boxes = BoxList(kPlatformBoxes), .own = {.laserSpeed = 0.3f}},
    {.kind = K::kDiscGuard, .model = kModelM001Disc, .scale = 2.0f, .points = 3000, .hit = kDamage, .harm = kHarmAttack, .destruction = kLives, .half = Cube(2.0f), .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParentAndOwner, .boxes = BoxList(kDiscBoxes)},
    {.kind = K::kDronePodLoaded, .model = kModelPlaceholder, .scale = 1.5f, .life = 500, .points = 3000, .hit = kDamage, .harm = kHarmAttack, .destruction = kLives, .half = kHalf07, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}},
    {.kind = K::kDronePod, .model = kModelPlaceholder, .scale = 1.5f, .life = 500, .points = 3000, .hit = kDamage, .harm = kHarmAttack, .destruction = kLives, .half = kHalf07, .homingTarget = 1, .at = {0.0f, 0.0f, 15.0f}},
    {.kind = K::kCarrier, .model = kModelM001Carrier, .scale = 5.0f, .life = 5000, .points = 20000, .hit = kDamage, .destruction = kLives, .half = kHalf07, .bladeStop = 1, .at = {0.0f, -15.0f, -30.0f}, .own = {.carrierBoxes = true}},
    {.kind = K::kFlyByPlatform, .model = kModelM001Platform, .scale = 1.5f, .life = 400, .points = 6000, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfPlatform, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, -5.0f, -40.0f}, .boxes = BoxList(kPlatformBoxes), .own = {.laserSpeed = 0.4f}},
    {.kind = K::kRock, .model = kModelM001Rock, .scale = 6.0f, .hit = kBlock, .harm = kHarmBody, .destruction = kQuiet, .half = kHalf07, .homingTarget = 1, .at = {0.0f, 0.0f, 25.0f}, .boxes = BoxList(kRockBoxes)},
    {.kind = K::kGunshipDive, .model = kModelM001Gunship, .scale = 2.8f, .life = 300, .points = 3500, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfGunship, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, 0.0f, 15.0f}, .boxes = BoxList(kGunshipBoxes)},
    {.kind = K::kGunshipSweep, .model = kModelM001SweepGunship, .scale = 2.8f, .life = 700, .points = 2500, .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = kHalfSweep, .homingTarget = 1, .saberTarget = 1, .bladeStop = 1, .at = {0.0f, 0.0f, 15.0f}, .boxes = BoxList(kSweepGunshipBoxes)},
};
// clang-format on

// The platforms' laser emitters ride the ends of the arms' reach; a HARD
// armed platform has a third in its nose.
constexpr float kEmitterX = 2.2f;
constexpr float kEmitterZ = 0.75f;
constexpr float kNoseEmitterZ = 1.0f;
constexpr float kNoseEmitterSpeed = 0.4f;
constexpr int32_t kHard = 2;

// The left segments start beyond full extension and are clamped onto it in
// their first frame; the left outer one starts at its stop, so that first
// stop is silent.
constexpr float kLeftSegmentStart = 2.0f;

}  // namespace

CEnemyGlobal* MakeGEnemyM001(int32_t kind, int32_t column) { return new GEnemyM001(kind, column, nullptr); }

GEnemyM001::GEnemyM001(int32_t enemyKind, int32_t column, CEnemyGlobal* parent)
    : CEnemyClipBySec3D(0), kind(enemyKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = static_cast<float>(column - 15);
  m.y = 0.0f;
  m.z = 15.0f;
  halfExtentX = halfExtentY = halfExtentZ = 0.7f;
  homingTarget = 1;

  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  m.y = row->at.y;
  m.z = row->at.z;
  LinkToCreator(*this, parent, row->link);
  if (kind == kArmLeftInner || kind == kArmLeftOuter) workFloat[kOffsetX] = kLeftSegmentStart;
  if (kind == kArmLeftOuter) workInt[kSignal] = 1;
  if (kind == kArmRightInner) new GEnemyM001(kArmRightOuter, 0, this);

  MakeHitBoxes(this, row->boxes);
  if (row->own.carrierBoxes) MakeCarrierHitBoxes();
  const float laserSpeed = row->own.laserSpeed;
  if (laserSpeed > 0.0f) {
    new CEneyShotPutEnemy(this, kEmitLaser, -kEmitterX, 0.0f, kEmitterZ, laserSpeed, 0.0f);
    new CEneyShotPutEnemy(this, kEmitLaser, kEmitterX, 0.0f, kEmitterZ, laserSpeed, 0.0f);
    if (kind == kArmedPlatform && CurrentDifficulty() == kHard)
      new CEneyShotPutEnemy(this, kEmitLaser, 0.0f, 0.0f, kNoseEmitterZ, kNoseEmitterSpeed, 0.0f);
  }
}

// The carrier's 76 boxes, laid along its hull in seven runs. The z values
// step in single precision as they always have; each run's bound sits half a
// step past its last box, so rounding in the sum never drops or adds one.
void GEnemyM001::MakeCarrierHitBoxes() {
  const auto box = [this](float x, float z, plat::Vector3 half) {
    new CEnemyDamageObject(this, x, 0.0f, z, half.x, half.y, half.z);
  };
  const auto pair = [&box](float x, float z, float half) {
    box(x, z, Cube(half));
    box(-x, z, Cube(half));
  };
  // The keel, from the stern quarter to the bow quarter.
  for (float z = -0.8f; z < 1.4f; z += 0.4f) box(0.0f, z, {1.2f, 1.0f, 1.2f});
  // The sides amidships.
  for (float z = -0.8f; z < 0.7f; z += 0.2f) pair(0.3f, z, 0.4f);
  // The bow, narrowing.
  int32_t i = 0;
  for (float z = 0.8f; z < 2.5f; z += 0.2f, ++i) pair(0.3f - 0.035f * static_cast<float>(i), z, 0.4f);
  // The stern sponsons.
  for (float z = -1.2f; z > -2.7f; z += -0.2f) pair(0.66f, z, 0.4f);
  // Where the sponsons join the hull.
  for (int32_t k = 0; k < 2; ++k)
    pair(0.5f + 0.15f * static_cast<float>(k), -0.9f - 0.2f * static_cast<float>(k), 0.4f);
  // The engine blocks.
  for (float z = -1.2f; z > -2.325f; z += -0.25f) pair(0.3f, z, 1.3f);
  // The stern.
  for (float x = -0.5f; x < 0.6f; x += 0.2f) box(x, -2.5f, Cube(0.4f));
}

void GEnemyM001::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kGunshipLoop:
      MoveGunshipLoop();
      break;
    case kGunshipDrop:
      MoveGunshipDrop();
      break;
    case kArmedPlatform:
      MoveArmedPlatform();
      break;
    case kArmLeftInner:
    case kArmLeftOuter:
    case kArmRightInner:
    case kArmRightOuter:
      MoveArmSegment();
      break;
    case kArmouredPlatform:
      MoveArmouredPlatform();
      break;
    case kDiscGuard:
      MoveDiscGuard();
      break;
    case kDronePodLoaded:
    case kDronePod:
      MoveDronePod();
      break;
    case kCarrier:
      MoveCarrier();
      break;
    case kCarrierWreck:
      MoveWreck();
      break;
    case kFlyByPlatform:
      MoveFlyByPlatform();
      break;
    case kRock:
      MoveRock();
      break;
    case kGunshipDive:
      MoveGunshipDive();
      break;
    case kGunshipSweep:
      MoveGunshipSweep();
      break;
    default:
      // Kinds 3 and 15 and anything outside 1 to 19 do nothing.
      break;
  }
}

// An engine flame (a glow anchor) following the enemy at the offset in its
// frame; it burns while the enemy's effect stage is on.
void GEnemyM001::MakeEngineFlame(float x, float y, float z, float scale) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, y, z, 0.0f, 0.0f, 0.0f, scale, 0, 0.0f, 0.0f, 0.0f);
}

void GEnemyM001::MakeGunshipFlames() {
  constexpr float kX = 0.19f, kZ = -0.6f, kScale = 0.6f;
  MakeEngineFlame(kX, 0.0f, kZ, kScale);
  MakeEngineFlame(-kX, 0.0f, kZ, kScale);
}

void GEnemyM001::MakeArms() {
  new GEnemyM001(kArmLeftInner, 0, this);
  new GEnemyM001(kArmRightInner, 0, this);
}

// Twenty rock fragments about the enemy, thrown mostly up the field.
void GEnemyM001::ThrowSplinters() {
  constexpr int32_t kCount = 20;
  const plat::Vector3 at = GetPosition();
  for (int32_t n = 0; n < kCount; ++n) {
    // One draw per value, in this order.
    const float x = at.x + GameJitter(20);
    const float y = at.y + GameJitter(12);
    const float z = at.z + GameJitter(20);
    const float vx = GameJitter(200, 400.0f);
    const float vy = GameJitter(200, 400.0f);
    const float vz = static_cast<float>(GameRand() % 200 - 10) / 400.0f;  // mostly forward
    new CEnemySplinter(x, y, z, vx, vy, vz);
  }
}

float GEnemyM001::AimAtPlayer() const {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return zet::GetDirectionAngle(GetPosition(), player);
}
