#pragma once
// The narrow face of the player's ship: the record that the rest of the game
// reads (its state and form, the gauge, the hits left, the multiplier) and
// the two hold flags others may set. The ship (CEnemyPlayer,
// game/player/Player.h) carries it as a base; combat, the camera and the
// screen furniture reach the ship only through here and through
// GetPlayerPosition (Helpers.h), never through the ship's class.
#include <cstdint>

enum PlayerState : int32_t {
  kPlayerNone = 0,  // only GetPlayerState's answer when no ship exists
  kPlayerRespawn = 1,
  kPlayerEntry = 2,
  kPlayerPlay = 3,
  kPlayerDeath = 4,
  kPlayerReset = 99,  // the game's end stops the ship for the caption
};

enum PlayerMode : int32_t {
  kFormFighter = 0,
  kFormToArmer = 1,
  kFormArmer = 2,
  kFormToFighter = 3,
};

inline constexpr int32_t kGaugeMax = 49999;
inline constexpr int32_t kGaugePerPowerLevel = 10000;
inline constexpr int32_t kHitsPerShip = 2;

struct ShipFace {
  // Kept within 0-49999; the items add to it.
  void AddGauge(int32_t amount);

  int32_t state = kPlayerRespawn;
  int32_t form = kFormFighter;
  int32_t gauge = 0;
  int32_t hitsLeft = kHitsPerShip;
  float multiplier = 2.0f;
  uint8_t sequenceHold = 0;  // a scripted sequence runs: no hits, no multiplier decay
  uint8_t launchHold = 0;    // the first area's launch carries the ship
};

// The ship's face when gPlayer is the ship, else null.
ShipFace* GetShipFace();
// Its state, kPlayerNone when there is no ship.
int32_t GetPlayerState();
// Its form, fighter when there is no ship.
int32_t GetPlayerForm();
// Adds to the ship's gauge (kept within 0-49999); nothing without a ship.
void AddPlayerGauge(int32_t amount);

// The ship's hold flags for the camera, the bars and the area scripts. With
// no ship a set is lost and a get reads 0; each new ship starts clear.
uint8_t GetPlayerSequenceHold();
void SetPlayerSequenceHold(uint8_t value);
uint8_t GetPlayerLaunchHold();
void SetPlayerLaunchHold(uint8_t value);
