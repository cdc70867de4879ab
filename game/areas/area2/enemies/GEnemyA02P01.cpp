#include "game/areas/area2/enemies/GEnemyA02P01.h"

#include "game/areas/area2/Area2Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA02P01;
constexpr int32_t kDamage = kHitTakesDamage;
constexpr int32_t kRing = kDestroyWithItemRing;

// What the ship's weapons can hurt harms it by contact and may be sought by
// its homing weapons; the loop launcher blocks them and harms as a body.
// The craft, the launcher and the bits hang on their parent.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kCraft, .model = kModelA2Craft, .scale = 0.5f, .life = 25, .points = 1000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.8f), .homingTarget = 1,
     .link = RowLink::kParent},
    {.kind = K::kLoopLauncher, .model = kModelPlaceholder, .hit = kHitBlocks, .harm = kHarmBody,
     .link = RowLink::kParent},
    {.kind = K::kSecondClaw, .model = kModelA2BossSecondClaw, .scale = 4.0f, .life = 1000, .points = 6000,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kRing, .half = {0.6f, 0.5f, 1.2f}, .homingTarget = 1,
     .saberTarget = 1},
    {.kind = K::kLaserBit, .model = kModelA2BossBit, .scale = 0.4f, .life = 1000, .points = 2000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kRing, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .link = RowLink::kParent},
    {.kind = K::kMissileBit, .model = kModelA2BossBit, .scale = 0.4f, .life = 1000, .points = 2000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kRing, .half = {}, .homingTarget = 1, .saberTarget = 1,
     .link = RowLink::kParent},
    // Never destroyed: at life 0 it lives on.
    {.kind = K::kDebris, .model = kModelPlaceholder, .scale = 1.2f, .life = 0, .hit = kDamage, .harm = kHarmAttack,
     .destruction = kDestroyLivesOn, .half = {}, .homingTarget = 1},
};
// clang-format on

}  // namespace

GEnemyA02P01::GEnemyA02P01(int32_t pieceKind, CEnemyGlobal* parent, float x, float y, float z, int32_t intParameter)
    : BossPartOf<CEnemyClipBySec3D>(0), kind(pieceKind) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x - 15.0f;
  m.y = 0.0f;
  m.z = 15.0f;
  const ConstructionRow* c = FindRow(kRows, kind);
  if (c == nullptr) return;
  ApplyFigures(*this, *c);
  if (c->link == RowLink::kParent) {
    LinkToCreator(*this, parent, c->link);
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

// Spins on its carrier and fires short aimed bursts once every 64 frames:
// two shots on easy, three on normal and hard, only inside the field and
// near the play plane.
void GEnemyA02P01::MoveCraft() {
  if (!FollowParent()) return;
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
    PlaySoundAt(kSeEnemyBulletSmall, at);
  }
  yawVelocity = -0.03f;
  rollVelocity = 0.1f;
}

// Turns a full roll in 126 frames with its craft 5 units out, then goes;
// the craft follows on its next frame.
void GEnemyA02P01::MoveLoopLauncher() {
  if (!FollowParent()) return;
  rollVelocity = -0.05f;
  int32_t& counter = workInt[kCounter];
  if (counter == 0) new GEnemyA02P01(kCraft, this, -5.0f, 0.0f, 0.0f, 0);
  ++counter;
  if (modelBlock.roll <= -kFullTurn) KillObject(this);
}
