#include "game/player/PlayerStandIn.h"

#include "game/system/GameGlobals.h"

namespace {

uint8_t gStandInSequenceHold = 0;
uint8_t gStandInLaunchHold = 0;
BulletClearSphereMaker gSphereMaker = nullptr;

}  // namespace

uint8_t GetPlayerSequenceHold() { return gStandInSequenceHold; }
void SetPlayerSequenceHold(uint8_t value) { gStandInSequenceHold = value; }
uint8_t GetPlayerLaunchHold() { return gStandInLaunchHold; }
void SetPlayerLaunchHold(uint8_t value) { gStandInLaunchHold = value; }

int32_t GetPlayerPlayState() {
  const auto* standIn = dynamic_cast<const CPlayerStandIn*>(gPlayer);
  return standIn != nullptr ? standIn->playState : kPlayOn;
}

BulletClearSphereMaker SetBulletClearSphereMaker(BulletClearSphereMaker maker) {
  const BulletClearSphereMaker previous = gSphereMaker;
  gSphereMaker = maker;
  return previous;
}

void CreateBulletClearSphere(int32_t kind, plat::Vector3 at) {
  if (gSphereMaker != nullptr) gSphereMaker(kind, at);
}

CPlayerStandIn::CPlayerStandIn() : CEnemyRender3D(0) { gPlayer = this; }

CPlayerStandIn::~CPlayerStandIn() {
  if (gPlayer == this) gPlayer = nullptr;
}
