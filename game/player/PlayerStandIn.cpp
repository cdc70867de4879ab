#include "game/player/PlayerStandIn.h"

#include "game/system/GameGlobals.h"

namespace {

uint8_t gStandInSequenceHold = 0;
uint8_t gStandInLaunchHold = 0;
BulletClearSphereMaker gSphereMaker = nullptr;

// A player of another class fails the cast and reads as in play.
int32_t StandInState(const CEnemyGlobal& player) {
  const auto* standIn = dynamic_cast<const CPlayerStandIn*>(&player);
  return standIn != nullptr ? standIn->playState : kPlayOn;
}
int32_t StandInForm(const CEnemyGlobal&) { return kShipFighterForm; }
void StandInAddGauge(CEnemyGlobal&, int32_t) {}
constexpr PlayerQueries kStandInQueries{&StandInState, &StandInForm, &StandInAddGauge};
const PlayerQueries* gPlayerQueries = &kStandInQueries;

}  // namespace

uint8_t GetPlayerSequenceHold() { return gStandInSequenceHold; }
void SetPlayerSequenceHold(uint8_t value) { gStandInSequenceHold = value; }
uint8_t GetPlayerLaunchHold() { return gStandInLaunchHold; }
void SetPlayerLaunchHold(uint8_t value) { gStandInLaunchHold = value; }

const PlayerQueries* SetPlayerQueries(const PlayerQueries* queries) {
  const PlayerQueries* previous = gPlayerQueries;
  // Never left null, because the callers below use the pointer unchecked.
  gPlayerQueries = queries != nullptr ? queries : &kStandInQueries;
  return previous;
}

int32_t GetPlayerPlayState() { return gPlayer != nullptr ? gPlayerQueries->state(*gPlayer) : kPlayOn; }
int32_t GetPlayerForm() { return gPlayer != nullptr ? gPlayerQueries->form(*gPlayer) : kShipFighterForm; }

void AddPlayerGauge(int32_t amount) {
  if (gPlayer != nullptr) gPlayerQueries->addGauge(*gPlayer, amount);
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
  // If another object has since taken over gPlayer, its registration is kept.
  if (gPlayer == this) gPlayer = nullptr;
}
