/*
 * Builds one straight-flying shot from the ship's power level, wave row and way, then moves, draws
 * and spends it. The constructor reads the tables once, so a later change of power level leaves
 * shots in flight as they were. Each frame Move drops shots past the field lines and rebuilds the
 * streak, while CollideWithTargets passes overlapping targets to HitTarget. The destructor lowers
 * the ship's live count however the shot ended; the constructor does not raise it, so whoever
 * creates the shot must.
 */
#include "game/player/NormalShot.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerSlots.h"
#include "game/player/WeaponHits.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

// clang-format off
const float NormalShotOffsetXTable[8][8] = {
    {-0.75f, -0.5f, 0.0f, 0.5f, 0.75f},   {-0.75f, -0.5f, 0.0f, 0.5f, 0.75f},   {-0.75f, -0.5f, 0.0f, 0.5f, 0.75f},
    {-0.75f, -0.75f, 0.0f, 0.75f, 0.75f},
    {-0.75f, -1.0f, 0.0f, 1.0f, 0.75f},   {-0.75f, -1.0f, 0.0f, 1.0f, 0.75f},   {-0.75f, -1.0f, 0.0f, 1.0f, 0.75f},
    {-0.75f, -1.0f, 0.0f, 1.0f, 0.75f},
};
const float NormalShotOffsetZTable[8][8] = {
    {0.0f, 0.375f, 0.0f, 0.375f, 0.0f},  {0.0f, 0.375f, 0.0f, 0.375f, 0.0f},  {0.0f, 0.375f, 0.0f, 0.375f, 0.0f},
    {0.0f, 0.375f, 0.75f, 0.375f, 0.0f}, {0.0f, 0.375f, 0.75f, 0.375f, 0.0f}, {0.0f, 0.375f, 0.75f, 0.375f, 0.0f},
    {0.0f, 0.375f, 0.75f, 0.375f, 0.0f}, {0.0f, 0.375f, 0.75f, 0.375f, 0.0f},
};
// Cell 8 x level + way for the ways the level fires, 0 elsewhere.
const int32_t NormalShotCellTable[8][8] = {
    {0, 1, 0, 3, 0},      {0, 9, 0, 11, 0},     {16, 17, 0, 19, 20}, {24, 25, 26, 27, 28},
    {32, 33, 34, 35, 36}, {40, 41, 42, 43, 44}, {48, 49, 50, 51, 52}, {56, 57, 58, 59, 60},
};
// With every way hitting, level 0 deals 12 + 12 = 24 and level 7 deals 8 + 15 + 8 + 15 + 8 = 54.
const int32_t NormalShotPowerTable[8][8] = {
    {0, 12, 0, 12, 0}, {5, 12, 0, 12, 5}, {5, 13, 0, 13, 5}, {5, 13, 4, 13, 5},
    {6, 14, 5, 14, 6}, {7, 14, 6, 14, 7}, {7, 15, 7, 15, 7}, {8, 15, 8, 15, 8},
};
const float NormalShotSpeedTable[8] = {0.6f, 0.63125f, 0.6625f, 0.69375f, 0.725f, 0.75625f, 0.7875f, 0.81875f};
// Half-turns, with ways 0 and 4 tilted equally to opposite sides: row 5 holds 1.94 and 0.06, both
// 0.06 half-turns or 10.8 degrees off straight. Row 11 is straight, and from row 12 the two swap
// sides.
const float NormalShotAngleTable[16][8] = {
    {1.99f, 0, 0, 0, 0.01f}, {1.98f, 0, 0, 0, 0.02f}, {1.97f, 0, 0, 0, 0.03f},  {1.96f, 0, 0, 0, 0.04f},
    {1.95f, 0, 0, 0, 0.05f}, {1.94f, 0, 0, 0, 0.06f}, {1.95f, 0, 0, 0, 0.05f},  {1.96f, 0, 0, 0, 0.04f},
    {1.97f, 0, 0, 0, 0.03f}, {1.98f, 0, 0, 0, 0.02f}, {1.99f, 0, 0, 0, 0.01f},  {2.0f, 0, 0, 0, 0.0f},
    {2.01f, 0, 0, 0, -0.01f}, {2.02f, 0, 0, 0, -0.02f}, {2.03f, 0, 0, 0, -0.03f}, {2.04f, 0, 0, 0, -0.04f},
};
// clang-format on

namespace {

constexpr float kMuzzleAhead = 1.8f;

// A shot leaves the field past these lines.
constexpr float kFieldTop = 11.5f;
constexpr float kFieldBottom = -8.5f;
// The ship stops at x 9.5 and the widest muzzle adds 1.0, so a shot starts at 10.5 at most, inside
// this line.
constexpr float kFieldSide = 11.5f;

constexpr int32_t kHitScore = 10;
constexpr int32_t kSparkCell = 5;

}  // namespace

CEnemyMyNormalShot::CEnemyMyNormalShot(CEnemyPlayer* player, int32_t way) {
  listChoice = 0;
  hitFlags = HitFlags{};
  billboardKind = 1;
  pattern = zet::GetDrawSink().PatternSlot(kPatternPlayerShots);
  billboardBlock.blendMode = zet::kBlendScreen;
  billboardBlock.scaleX = billboardBlock.scaleY = 2.0f;
  // Half sizes, so the box is 1.0 deep in z. The fastest step is 0.81875, so the boxes of
  // successive frames still overlap and leave no gap.
  halfExtentX = 0.5f;
  halfExtentY = 0.25f;
  halfExtentZ = 0.5f;
  ownerPlayer.Reset(player);

  const int32_t level = std::clamp(player->powerLevel, 0, 7);
  const int32_t row = std::clamp(player->shotWaveRow, 0, 15);
  // Ways 5 to 7 stay inside the tables but read zeros: a straight shot from the ship's centre with
  // no attack power.
  const int32_t w = std::clamp(way, 0, 7);
  const plat::Vector3 p = player->GetPosition();
  const float dx = NormalShotOffsetXTable[level][w], dz = NormalShotOffsetZTable[level][w];
  billboardBlock.x = p.x + dx;
  billboardBlock.y = p.y;
  billboardBlock.z = p.z + dz;
  // The flash gets offsets from the ship, not a world position, and sits 1.8 further ahead than
  // the shot itself.
  new CEnemyEffectPlayer(player, w, dx, 0.0f, dz + kMuzzleAhead, 0.0f, 0.0f, 0.0f);
  billboardBlock.patternCell = NormalShotCellTable[level][w];

  const float a = NormalShotAngleTable[row][w];
  billboardBlock.rotationZ = -a * kPi;
  plat::Vector3 v;
  zet::RotateVector({0.0f, a * kPi, 0.0f}, &v, {0.0f, 0.0f, NormalShotSpeedTable[level]});
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;
  attackPower = NormalShotPowerTable[level][w];
}

// Gives its place in the ship's count back, unless the ship is gone.
CEnemyMyNormalShot::~CEnemyMyNormalShot() {
  CEnemyPlayer* player = ownerPlayer.Get();
  if (gPlayer != nullptr && player != nullptr) --player->liveNormalShots;
}

void CEnemyMyNormalShot::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  zet::BillboardDrawBlock& b = billboardBlock;
  // There is no return here: the streak is still built for this frame, so KillObject must leave
  // the object usable.
  if (b.z > kFieldTop || b.z < kFieldBottom || b.x > kFieldSide || b.x < -kFieldSide) KillObject(this);

  // The streak reaches one frame behind and three ahead, one unit wide.
  const plat::Vector3 at{b.x, b.y, b.z};
  plat::Vector3 across;
  GetCameraFacingAxisYaw(across, 0.0f, at);
  const plat::Vector3 d{across.x * 0.5f, across.y * 0.5f, across.z * 0.5f};
  // At level 0 the speed is 0.6, so the streak runs 1.8 ahead and 0.6 behind, 2.4 in all.
  const plat::Vector3 ahead{at.x + 3.0f * velocityX, at.y + 3.0f * velocityY, at.z + 3.0f * velocityZ};
  const plat::Vector3 behind{at.x - velocityX, at.y - velocityY, at.z - velocityZ};
  // The corners go round the quad in order; swapping the last two would make its sides cross.
  const plat::Vector3 corners[4] = {{ahead.x + d.x, ahead.y + d.y, ahead.z + d.z},
                                    {ahead.x - d.x, ahead.y - d.y, ahead.z - d.z},
                                    {behind.x - d.x, behind.y - d.y, behind.z - d.z},
                                    {behind.x + d.x, behind.y + d.y, behind.z + d.z}};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
  }
}

void CEnemyMyNormalShot::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  // HitTarget kills the shot when it is spent, which ends the loop, so one shot never damages two
  // enemies.
  for (size_t i = 0; i < targets.size() && !IsDead(); ++i) {
    const HitListEntry& t = targets[i];
    // The touched part's flags decide whether the shot can hit; HitTarget then goes by the root's
    // flags and life.
    if (t.object->IsDead() || (t.object->hitFlags.shotHit & (kHitTakesDamage | kHitBlocks)) == 0) continue;
    if (HitBoxesOverlap(entry, t)) HitTarget(*t.object, *t.rootOwner);
  }
}

void CEnemyMyNormalShot::HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root) {
  // Returns before KillObject, so when one shot takes the last life, a second one in the same
  // frame flies on.
  if (root.life <= 0) return;
  MarkPlayerHitThisFrame();
  const zet::BillboardDrawBlock& b = billboardBlock;
  // Separate initialisers fix the order of the three draws; as constructor arguments their order
  // would be unspecified.
  const float r1 = GameJitter(50, 100.0f), r2 = GameJitter(50, 100.0f), r3 = GameJitter(50, 100.0f);
  new CEnemyEffectCommon(this, kEffectStreakInHitStop, b.x, b.y, b.z, (velocityX + r1) * 1.25f,
                         (velocityY + r2) * 1.25f, (r3 - velocityZ * 0.25f) * 1.25f, kSparkCell, 0.0f);
  // An exact comparison: a root with any other value takes damage, even if its flags include
  // blocking among others.
  if (root.hitFlags.shotHit == kHitBlocks) {
    new CEnemyEffectPlayer(nullptr, kPlayerEffectShotBlocked, b.x, b.y, b.z, velocityX, velocityY, velocityZ);
  } else {
    root.hitFlash = 1;
    Sound(kSeShotHit);
    new CEnemyEffectPlayer(nullptr, kPlayerEffectShotHit, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f);
    ApplyWeaponDamage(*this, root);
    AddScore(kHitScore);
    // Life was above 0 on entry, so reaching 0 here means this shot made the kill, and the chain
    // is scored once.
    if (root.life <= 0) ScoreChainKill(root, touched);
  }
  KillObject(this);
}
