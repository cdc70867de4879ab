#include "game/areas/common/enemies/GEnemyM001.h"

#include "game/areas/AreaContract.h"

namespace {

// Which hit boxes a kind hangs on itself.
enum class Boxes {
  kNone,
  kGunship,
  kSweepGunship,
  kPlatform,
  kLeftInner,
  kLeftOuter,
  kRightInner,
  kRightOuter,
  kDisc,
  kCarrier,
  kRock
};

// Model slots of the area's load table (areas 1 and 2 put the platform's
// meshes in the same slots).
constexpr int32_t kModelNone = -1;
constexpr int32_t kModelRock = 139;
constexpr int32_t kModelGunship = 201;
constexpr int32_t kModelCarrier = 205;
constexpr int32_t kModelPlatformBody = 206;
constexpr int32_t kModelLeftInner = 207;
constexpr int32_t kModelLeftOuter = 208;
constexpr int32_t kModelRightInner = 209;
constexpr int32_t kModelRightOuter = 210;
constexpr int32_t kModelDisc = 211;
constexpr int32_t kModelSweepGunship = 213;

struct ConstructionRow {
  int32_t kind;
  int32_t model;
  int32_t life;
  int32_t points;
  float scale;
  plat::Vector3 half;      // its own collision half extents
  int32_t destruction;     // DestructionClass
  int32_t harm;            // PlayerHarmGroup
  int32_t hit;             // both hit words
  uint8_t armouredTarget;  // the armoured form's search may pick it
  uint8_t bladeStop;       // a saber kill of it starts a hit-stop
  uint8_t homingTarget;    // the homing weapons may pick it
  float y, z;              // start (x is column - 15)
  Boxes boxes;
  float laserSpeed;  // of its two laser emitters; 0: it has none
};

constexpr plat::Vector3 Cube(float h) { return {h, h, h}; }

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

// The figures of every kind that has them. Kinds 3, 14 and 15 have none and
// keep the object defaults (no model, life 1, no hit words); 14 is only
// reached by the carrier turning into its wreck. Flags: armoured-form
// target, saber hit-stop, homing target.
// clang-format off
constexpr ConstructionRow kRows[] = {
    // kind                 model                life  points scale  half
    //   destruction  harm          hit       flags    start y  z       boxes                 laser speed
    {K::kGunshipLoop,      kModelGunship,       300,  3500, 2.8f,  kHalfGunship,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  -10.0f,  -15.0f, Boxes::kGunship,      0.0f},
    {K::kGunshipDrop,      kModelGunship,       300,  3500, 2.8f,  kHalfGunship,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  10.0f,   15.0f,  Boxes::kGunship,      0.0f},
    {K::kArmedPlatform,    kModelPlatformBody,  400,  6000, 1.5f,  kHalfPlatform,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  0.0f,    15.0f,  Boxes::kPlatform,     0.4f},
    {K::kArmLeftInner,     kModelLeftInner,     1,    0,    1.0f,  kHalfSegment,
     kItem,       kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kLeftInner,    0.0f},
    {K::kArmLeftOuter,     kModelLeftOuter,     1,    0,    1.0f,  kHalfSegment,
     kItem,       kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kLeftOuter,    0.0f},
    {K::kArmRightInner,    kModelRightInner,    1,    0,    1.0f,  kHalfSegment,
     kItem,       kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kRightInner,   0.0f},
    {K::kArmRightOuter,    kModelRightOuter,    1,    0,    1.0f,  kHalfSegment,
     kItem,       kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kRightOuter,   0.0f},
    {K::kArmouredPlatform, kModelPlatformBody,  500,  6000, 1.5f,  kHalfPlatform,
     kLives,      kHarmAttack,  kDamage,  1, 0, 1,  0.0f,    15.0f,  Boxes::kPlatform,     0.3f},
    {K::kDiscGuard,        kModelDisc,          1,    3000, 2.0f,  Cube(2.0f),
     kLives,      kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kDisc,         0.0f},
    {K::kDronePodLoaded,   kModelPlaceholder,   500,  3000, 1.5f,  kHalf07,
     kLives,      kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kNone,         0.0f},
    {K::kDronePod,         kModelPlaceholder,   500,  3000, 1.5f,  kHalf07,
     kLives,      kHarmAttack,  kDamage,  0, 0, 1,  0.0f,    15.0f,  Boxes::kNone,         0.0f},
    {K::kCarrier,          kModelCarrier,       5000, 20000, 5.0f, kHalf07,
     kLives,      kHarmNone,    kDamage,  0, 1, 0,  -15.0f,  -30.0f, Boxes::kCarrier,      0.0f},
    {K::kFlyByPlatform,    kModelPlatformBody,  400,  6000, 1.5f,  kHalfPlatform,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  -5.0f,   -40.0f, Boxes::kPlatform,     0.4f},
    {K::kRock,             kModelRock,          1,    0,    6.0f,  kHalf07,
     kQuiet,      kHarmBody,    kBlock,   0, 0, 1,  0.0f,    25.0f,  Boxes::kRock,         0.0f},
    {K::kGunshipDive,      kModelGunship,       300,  3500, 2.8f,  kHalfGunship,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  0.0f,    15.0f,  Boxes::kGunship,      0.0f},
    {K::kGunshipSweep,     kModelSweepGunship,  700,  2500, 2.8f,  kHalfSweep,
     kRing,       kHarmAttack,  kDamage,  1, 1, 1,  0.0f,    15.0f,  Boxes::kSweepGunship, 0.0f},
};
// clang-format on

const ConstructionRow* FindRow(int32_t kind) {
  for (const ConstructionRow& row : kRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// A hit box: its offset in the enemy's frame and its half size.
struct BoxRow {
  plat::Vector3 offset;
  plat::Vector3 half;
};

constexpr BoxRow kGunshipBoxes[] = {{{0.45f, 0.0f, -0.3f}, Cube(0.3f)}, {{-0.45f, 0.0f, -0.3f}, Cube(0.3f)}};
constexpr BoxRow kSweepGunshipBoxes[] = {{{0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}},
                                         {{-0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}}};
constexpr BoxRow kPlatformBoxes[] = {{{0.0f, 0.0f, -1.0f}, Cube(0.5f)},
                                     {{0.0f, 0.0f, -0.5f}, Cube(0.5f)},
                                     {{0.0f, 0.0f, 0.5f}, Cube(0.3f)},
                                     {{0.0f, 0.0f, 1.0f}, Cube(0.25f)}};
constexpr BoxRow kLeftInnerBoxes[] = {{{-0.7f, 0.0f, -0.2f}, Cube(0.5f)}, {{-1.2f, 0.0f, -0.2f}, Cube(0.3f)}};
constexpr BoxRow kLeftOuterBoxes[] = {{{-1.8f, 0.0f, -0.2f}, Cube(0.5f)}};
constexpr BoxRow kRightInnerBoxes[] = {{{0.7f, 0.0f, -0.2f}, Cube(0.5f)}, {{1.2f, 0.0f, -0.2f}, Cube(0.3f)}};
constexpr BoxRow kRightOuterBoxes[] = {{{1.8f, 0.0f, -0.2f}, Cube(0.5f)}};
constexpr BoxRow kDiscBoxes[] = {{{0.0f, 0.0f, 0.0f}, {1.5f, 1.8f, 2.5f}}, {{0.0f, 0.0f, 0.0f}, {2.5f, 1.8f, 1.5f}}};
// Six slabs stacked into a lump, and six smaller boxes about its middle.
constexpr BoxRow kRockBoxes[] = {
    {{0.0f, 0.0f, 0.0f}, {7.6f, 4.0f, 1.0f}}, {{0.0f, 0.0f, 0.0f}, {7.0f, 4.0f, 2.0f}},
    {{0.0f, 0.0f, 0.0f}, {6.0f, 4.0f, 3.0f}}, {{0.0f, 0.0f, 0.0f}, {5.0f, 4.0f, 4.0f}},
    {{0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 5.0f}}, {{0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 5.6f}},
    {{-1.0f, 0.0f, 0.5f}, Cube(1.0f)},        {{-0.8f, 0.0f, 0.6f}, Cube(1.0f)},
    {{1.0f, 0.0f, 0.3f}, Cube(1.0f)},         {{0.8f, 0.0f, 0.6f}, Cube(1.0f)},
    {{1.0f, 0.0f, -0.4f}, Cube(1.0f)},        {{0.8f, 0.0f, -0.5f}, Cube(1.0f)},
};

template <size_t N>
void MakeBoxes(CEnemyGlobal* enemy, const BoxRow (&rows)[N]) {
  for (const BoxRow& b : rows)
    new CEnemyDamageObject(enemy, b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
}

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

  const ConstructionRow* row = FindRow(kind);
  if (row == nullptr) return;
  if (row->model != kModelNone) SetModel(this, row->model);
  life = row->life;
  points = row->points;
  m.scale = row->scale;
  halfExtentX = row->half.x;
  halfExtentY = row->half.y;
  halfExtentZ = row->half.z;
  destructionClass = row->destruction;
  hitFlags.playerHarm = row->harm;
  hitFlags.shotHit = hitFlags.blastHit = row->hit;
  saberTarget = row->armouredTarget;
  bladeStop = row->bladeStop;
  homingTarget = row->homingTarget;
  m.y = row->y;
  m.z = row->z;

  switch (kind) {
    case kArmLeftInner:
    case kArmLeftOuter:
    case kArmRightInner:
    case kArmRightOuter:
    case kDiscGuard:
      if (parent != nullptr) {
        SetParent(this, parent);
        SetOwner(parent, this, 1);
      }
      break;
    default:
      break;
  }
  if (kind == kArmLeftInner || kind == kArmLeftOuter) workFloat[kOffsetX] = kLeftSegmentStart;
  if (kind == kArmLeftOuter) workInt[kSignal] = 1;
  if (kind == kArmRightInner) new GEnemyM001(kArmRightOuter, 0, this);

  MakeHitBoxes();
  if (row->laserSpeed > 0.0f) {
    new CEneyShotPutEnemy(this, kEmitLaser, -kEmitterX, 0.0f, kEmitterZ, row->laserSpeed, 0.0f);
    new CEneyShotPutEnemy(this, kEmitLaser, kEmitterX, 0.0f, kEmitterZ, row->laserSpeed, 0.0f);
    if (kind == kArmedPlatform && CurrentDifficulty() == kHard)
      new CEneyShotPutEnemy(this, kEmitLaser, 0.0f, 0.0f, kNoseEmitterZ, kNoseEmitterSpeed, 0.0f);
  }
}

void GEnemyM001::MakeHitBoxes() {
  const ConstructionRow* row = FindRow(kind);
  switch (row != nullptr ? row->boxes : Boxes::kNone) {
    case Boxes::kGunship:
      MakeBoxes(this, kGunshipBoxes);
      break;
    case Boxes::kSweepGunship:
      MakeBoxes(this, kSweepGunshipBoxes);
      break;
    case Boxes::kPlatform:
      MakeBoxes(this, kPlatformBoxes);
      break;
    case Boxes::kLeftInner:
      MakeBoxes(this, kLeftInnerBoxes);
      break;
    case Boxes::kLeftOuter:
      MakeBoxes(this, kLeftOuterBoxes);
      break;
    case Boxes::kRightInner:
      MakeBoxes(this, kRightInnerBoxes);
      break;
    case Boxes::kRightOuter:
      MakeBoxes(this, kRightOuterBoxes);
      break;
    case Boxes::kDisc:
      MakeBoxes(this, kDiscBoxes);
      break;
    case Boxes::kCarrier:
      MakeCarrierHitBoxes();
      break;
    case Boxes::kRock:
      MakeBoxes(this, kRockBoxes);
      break;
    case Boxes::kNone:
      break;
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
    const float x = at.x + static_cast<float>(GameRand() % 20 - 10) / 10.0f;
    const float y = at.y + static_cast<float>(GameRand() % 12 - 6) / 10.0f;
    const float z = at.z + static_cast<float>(GameRand() % 20 - 10) / 10.0f;
    const float vx = static_cast<float>(GameRand() % 200 - 100) / 400.0f;
    const float vy = static_cast<float>(GameRand() % 200 - 100) / 400.0f;
    const float vz = static_cast<float>(GameRand() % 200 - 10) / 400.0f;
    new CEnemySplinter(x, y, z, vx, vy, vz);
  }
}

float GEnemyM001::AimAtPlayer() const {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  return zet::GetDirectionAngle(GetPosition(), player);
}

void GEnemyM001::PlaySound(int32_t slot) const { PlaySoundEffect(slot, ComputeSoundPan(GetPosition())); }
