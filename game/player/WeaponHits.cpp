/*
 * Settles what a weapon's hit does to an enemy: the overlap test, the damage, then one of two ways
 * to score a kill. Life, armour and points are read from the root owner, while the touched part
 * only gives the chain pop-up its place. The kill functions do not check life themselves, so
 * callers decide when an enemy has died.
 */
#include "game/player/WeaponHits.h"

#include <cmath>

#include "game/objects/EnemyGlobal.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EnemyBonus.h"
#include "game/player/Player.h"
#include "game/player/PlayerTables.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr float kSearchReach = 1000.0f;

}  // namespace

bool HitBoxesOverlap(const HitListEntry& weapon, const HitListEntry& target) {
  const float weaponMin[3] = {weapon.minX, weapon.minY, weapon.minZ};
  const float weaponMax[3] = {weapon.maxX, weapon.maxY, weapon.maxZ};
  const float targetMin[3] = {target.minX, target.minY, target.minZ};
  const float targetMax[3] = {target.maxX, target.maxY, target.maxZ};
  return CheckBoxOverlap(weaponMin, targetMax, weaponMax, targetMin);
}

void ApplyWeaponDamage(const CEnemyGlobal& weapon, CEnemyGlobal& root) {
  // Attack 30 against armour 10 takes 20 life; 10 against 30 gives -20 and is skipped.
  const int32_t damage = weapon.attackPower - root.armour;
  if (damage > 0) root.life -= damage;
  root.hitFlash = 1;
}

void MarkPlayerHitThisFrame() {
  if (CEnemyPlayer* ship = GetPlayerShip()) ship->hitThisFrame = 1;
}

void ScoreChainKill(const CEnemyGlobal& root, const CEnemyGlobal& touched) {
  AddScore(root.points);
  if (root.chainByte != 1) return;
  CEnemyPlayer* ship = GetPlayerShip();
  if (ship == nullptr) return;
  const int32_t step = ship->AddChain();
  // Step 0 pays nothing extra; step 3 adds 800. The step indexes a nine-entry table, so it must
  // stay within 0 to 8.
  if (step == 0) return;
  AddScore(ChainBonusTable[step]);
  const plat::Vector3 at = touched.GetPosition();
  new CEnemyBonus(kBonusChain, step, at.x, at.y, at.z, 0);
  PlaySoundEffect(kSeVoice, 0);
}

int32_t ScoreMultiplierKill(const CEnemyGlobal& root) {
  if (root.points <= 0) return 0;
  const CEnemyPlayer* ship = GetPlayerShip();
  if (ship == nullptr) return 0;
  // The fraction is dropped: at 2.9 a root worth 300 scores 600.
  const int32_t m = static_cast<int32_t>(ship->multiplier);
  AddScore(root.points * m);
  const plat::Vector3 at = root.GetPosition();
  new CEnemyBonus(kBonusMultiplier, m, at.x, at.y, at.z, root.points);
  return m;
}

CEnemyGlobal* FindNearestEnemy(const CEnemyGlobal& searcher) {
  CEnemyGlobal* best = nullptr;
  float bestDistance = kSearchReach;
  const float x = searcher.GetX();
  for (CEnemyGlobal* o : gObjectListA) {
    if (o->IsDead()) continue;
    CEnemyGlobal* root = GetRootOwner(o);
    // Eligibility is tested on the root, but the distance below uses the listed part, so a wide
    // enemy can win through its nearest part.
    if (root->hitFlags.shotHit != kHitTakesDamage || root->life <= 0 || root->homingTarget != 1 ||
        !IsInPlayArea(root)) {
      continue;
    }
    const float d = std::fabs(x - o->GetX());
    // The strict comparison keeps the earlier of two equal distances and rules out exactly 1000.
    if (d < bestDistance) {
      best = root;
      bestDistance = d;
    }
  }
  return best;
}
