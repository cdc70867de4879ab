/*
 * Reaches the ship through gPlayer for code that does not know its class; each call looks it up
 * afresh and keeps no pointer.
 */
#include "game/objects/ShipFace.h"

#include "game/objects/EnemyGlobal.h"
#include "game/system/GameGlobals.h"

namespace {

// Takes 64 bits so that the sum cannot wrap before it is limited: 49990 + 20 gives 49999, and 5 -
// 10 gives 0.
int32_t ClampGauge(int64_t gauge) {
  if (gauge >= kGaugeMax + 1) return kGaugeMax;
  if (gauge <= 0) return 0;
  return static_cast<int32_t>(gauge);
}

}  // namespace

void ShipFace::AddGauge(int32_t amount) { gauge = ClampGauge(int64_t{gauge} + amount); }

// The cast gives null both for a null gPlayer and for an object without this base.
ShipFace* GetShipFace() { return dynamic_cast<ShipFace*>(gPlayer); }

int32_t GetPlayerState() {
  const ShipFace* ship = GetShipFace();
  return ship != nullptr ? ship->state : kPlayerNone;
}

int32_t GetPlayerForm() {
  const ShipFace* ship = GetShipFace();
  return ship != nullptr ? ship->form : kFormFighter;
}

void AddPlayerGauge(int32_t amount) {
  if (ShipFace* ship = GetShipFace()) ship->AddGauge(amount);
}

uint8_t GetPlayerSequenceHold() {
  const ShipFace* ship = GetShipFace();
  return ship != nullptr ? ship->sequenceHold : 0;
}

void SetPlayerSequenceHold(uint8_t value) {
  if (ShipFace* ship = GetShipFace()) ship->sequenceHold = value;
}

uint8_t GetPlayerLaunchHold() {
  const ShipFace* ship = GetShipFace();
  return ship != nullptr ? ship->launchHold : 0;
}

void SetPlayerLaunchHold(uint8_t value) {
  if (ShipFace* ship = GetShipFace()) ship->launchHold = value;
}
