#include "game/areas/area2/GEnemyA02P01.h"

#include "game/areas/AreaContract.h"

namespace {

// Area 2's model slots.
constexpr int kModelCraft = 127;       // "a02_seForm01.x"
constexpr int kModelSecondClaw = 316;  // "gs_healio_2ndclaw.x"
constexpr int kModelBit = 317;         // "gs_bit.x"

struct Construction {
  int32_t kind;
  int model;
  int32_t life;
  int32_t points;
  int32_t destructionClass;
  float scale;
  float halfX, halfY, halfZ;
  bool blocks;             // shots stop on it without damage; it never harms the ship
  uint8_t armouredTarget;  // the armoured form's search may pick it
};

// clang-format off
constexpr Construction kConstruction[] = {
    // kind                          model              life  points destruction            scale half extents         blocks armoured
    {GEnemyA02P01::kCraft,        kModelCraft,       25,   1000,  kDestroyWithItem,      0.5f, 0.8f, 0.8f, 0.8f,  false, 0},
    {GEnemyA02P01::kLoopLauncher, kModelPlaceholder, 1,    0,     kDestroyQuietly,       1.0f, 0.0f, 0.7f, 0.0f,  true,  0},
    {GEnemyA02P01::kSecondClaw,   kModelSecondClaw,  1000, 6000,  kDestroyWithItemRing,  4.0f, 0.6f, 0.5f, 1.2f,  false, 1},
    {GEnemyA02P01::kLaserBit,     kModelBit,         1000, 2000,  kDestroyWithItemRing,  0.4f, 0.0f, 0.0f, 0.0f,  false, 1},
    {GEnemyA02P01::kMissileBit,   kModelBit,         1000, 2000,  kDestroyWithItemRing,  0.4f, 0.0f, 0.0f, 0.0f,  false, 1},
    // Never destroyed: at life 0 it lives on.
    {GEnemyA02P01::kDebris,       kModelPlaceholder, 0,    0,     kDestroyLivesOn,       1.2f, 0.0f, 0.0f, 0.0f,  false, 0},
};
// clang-format on

const Construction* FindConstruction(int32_t kind) {
  for (const Construction& c : kConstruction)
    if (c.kind == kind) return &c;
  return nullptr;
}

bool LinksToParent(int32_t kind) {
  return kind == GEnemyA02P01::kCraft || kind == GEnemyA02P01::kLoopLauncher || kind == GEnemyA02P01::kLaserBit ||
         kind == GEnemyA02P01::kMissileBit;
}

}  // namespace

GEnemyA02P01::GEnemyA02P01(int32_t pieceKind, CEnemyGlobal* parent, float x, float y, float z, int32_t intParameter)
    : CEnemyClipBySec3D(0), kind(pieceKind) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x - 15.0f;
  m.y = 0.0f;
  m.z = 15.0f;
  const Construction* c = FindConstruction(kind);
  if (c == nullptr) return;
  SetModel(this, c->model);
  life = c->life;
  points = c->points;
  destructionClass = c->destructionClass;
  m.scale = c->scale;
  halfExtentX = c->halfX;
  halfExtentY = c->halfY;
  halfExtentZ = c->halfZ;
  saberTarget = c->armouredTarget;
  if (c->blocks) {
    hitFlags.shotHit = kHitBlocks;
    hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
    homingTarget = 0;
  }
  if (LinksToParent(kind)) {
    if (parent != nullptr) SetParent(this, parent);
    workFloat[kOffsetX] = x;
    workFloat[kOffsetY] = y;
    workFloat[kOffsetZ] = z;
  }
  switch (kind) {
    case kCraft:
      m.yaw = kPi;
      break;
    case kSecondClaw:
      m.x = x;
      m.z = z;
      break;
    case kLaserBit:
    case kMissileBit:
      workInt[kSide] = intParameter;
      break;
    case kDebris:
      // It collides as a hitter, never as a target.
      listChoice = 0;
      break;
    default:
      break;
  }
}

void GEnemyA02P01::Move() {
  switch (kind) {
    case kCraft:
      MoveCraft();
      break;
    case kLoopLauncher:
      MoveLoopLauncher();
      break;
    case kSecondClaw:
      MoveSecondClaw();
      break;
    case kLaserBit:
    case kMissileBit:
      MoveBit();
      break;
    case kDebris:
      MoveDebris();
      break;
    default:
      break;
  }
}

bool GEnemyA02P01::FollowParent() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return false;
  }
  return true;
}

void GEnemyA02P01::PlaceOnParent() {
  modelBlock.x = workFloat[kOffsetX];
  modelBlock.y = workFloat[kOffsetY];
  modelBlock.z = workFloat[kOffsetZ];
  ApplyParentTransform();
}

// Spins on its carrier and fires short aimed bursts once every 64 frames:
// two shots on easy, three on normal and hard, only inside the field and
// near the play plane.
void GEnemyA02P01::MoveCraft() {
  if (!FollowParent()) return;
  PlaceOnParent();
  int32_t& counter = workInt[kCounter];
  if (workInt[kState] == 0) workInt[kState] = 1;
  ++counter;
  constexpr int32_t kShotEvery[3] = {8, 4, 4};
  const plat::Vector3 at = GetPosition();
  if (counter > 60 && counter % 64 <= 10 && counter % kShotEvery[CurrentDifficulty()] == 0 && at.x > -10.0f &&
      at.x < 10.0f && at.y > -1.0f && at.y < 1.0f) {
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    // Without a ship it aims at the middle of the field.
    FireBullet(3, at, zet::GetDirectionAngle(at, PlayerOrOrigin()), 0.15f);
    PlaySoundEffect(kSeEnemyBulletSmall, ComputeSoundPan(at));
  }
  yawVelocity = -0.03f;
  rollVelocity = 0.1f;
}

// Turns a full roll in 126 frames with its craft 5 units out, then goes;
// the craft follows on its next frame.
void GEnemyA02P01::MoveLoopLauncher() {
  if (!FollowParent()) return;
  PlaceOnParent();
  rollVelocity = -0.05f;
  int32_t& counter = workInt[kCounter];
  if (counter == 0) new GEnemyA02P01(kCraft, this, -5.0f, 0.0f, 0.0f, 0);
  ++counter;
  if (modelBlock.roll <= -2.0f * kPi) KillObject(this);
}
