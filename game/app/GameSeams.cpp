/*
 * Connects lower-level play code to the concrete classes it must not include, through a table of
 * function pointers. The small functions in the unnamed namespace adapt each hook's plain vector
 * arguments to a constructor or a call on the ship. InstallPlayHooks can also run alone: the
 * CzetUserApplication constructor calls it when the table is still empty.
 */
#include "game/app/GameSeams.h"

#include "game/frontend/ContinueScreen.h"
#include "game/objects/PlayHooks.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/BusterRifle.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"

namespace {

void ClearWholeField(plat::Vector3 at) { new CEnemyPlayerEnemybulletBunishCheck(kSphereWholeField, at.x, at.y, at.z); }

void MakeRifleBox(CEnemyGlobal* parent, plat::Vector3 offset, plat::Vector3 halfExtents) {
  new CEnemyPlayerBusterRifleHitCheck(parent, offset.x, offset.y, offset.z, halfExtents.x, halfExtents.y,
                                      halfExtents.z);
}

void ShowRifleHitFlash(plat::Vector3 at) {
  new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleHit, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
}

// Does nothing when there is no player ship, so the hook may be called without one.
void ShipBeginsPlay() {
  if (CEnemyPlayer* ship = GetPlayerShip()) ship->BeginPlay();
}

}  // namespace

void InstallGameSeams() {
  InstallSceneMakers();
  InstallPlayHooks();
}

// Overwrites the six hooks whatever they held before; a caller that wants to keep its own must
// check first, as the CzetUserApplication constructor does with Empty().
void InstallPlayHooks() {
  PlayHooks& hooks = GetPlayHooks();
  hooks.openContinueScreen = &OpenContinueScreen;
  hooks.showGameOver = &ShowGameOver;
  hooks.clearWholeField = &ClearWholeField;
  hooks.rifleBox = &MakeRifleBox;
  hooks.rifleHitFlash = &ShowRifleHitFlash;
  hooks.shipBeginsPlay = &ShipBeginsPlay;
}
