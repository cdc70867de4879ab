#pragma once
// What the game core asks of the player ship before the ship exists: its
// sequence-hold and launch-hold flags and its bullet-clearing sphere. Until
// the ship carries the flags they are held here; the ship will answer these
// same calls, so the camera scripts and the letterbox bars stay as they are.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "platform/gfx/d3d/D3dxMath.h"

// Set while a scripted sequence runs: no hits on the ship, no multiplier decay.
uint8_t GetPlayerSequenceHold();
void SetPlayerSequenceHold(uint8_t value);
// Set while the first area's launch carries the ship.
uint8_t GetPlayerLaunchHold();
void SetPlayerLaunchHold(uint8_t value);

// What the combat objects read of the ship (items, ribbons): its state
// (1 respawn setup, 2 entry flight, 3 play, 4 death sequence, 99 reset) and
// its form (0 fighter, 1 to armer, 2 armer, 3 to fighter), and the gauge a
// collected item fills. The ship installs its answers; until then the
// stand-in's hold: in play and in fighter form while gPlayer exists, 0
// without a player, and the gauge is kept nowhere.
inline constexpr int32_t kShipInPlay = 3;
inline constexpr int32_t kShipDying = 4;
inline constexpr int32_t kShipFighterForm = 0;
struct PlayerQueries {
  int32_t (*state)(const CEnemyGlobal& player);
  int32_t (*form)(const CEnemyGlobal& player);
  void (*addGauge)(CEnemyGlobal& player, int32_t amount);
};
// Null puts the stand-in's answers back. Returns the previous set.
const PlayerQueries* SetPlayerQueries(const PlayerQueries* queries);
// Of gPlayer; 0 when there is none.
int32_t GetPlayerState();
int32_t GetPlayerForm();
// Nothing without a player.
void AddPlayerGauge(int32_t amount);

// A bullet-clearing sphere of the kind at a point (kind 2 has radius 40).
// The sphere is the player side's object; until it exists the request goes
// to the installed maker, and nowhere without one.
using BulletClearSphereMaker = void (*)(int32_t kind, plat::Vector3 at);
// Returns the previous maker; null removes it.
BulletClearSphereMaker SetBulletClearSphereMaker(BulletClearSphereMaker maker);
void CreateBulletClearSphere(int32_t kind, plat::Vector3 at);

// Holds gPlayer for a game until the ship exists: an invisible object at the
// centre of the field that nothing can hit. The furniture of play that ends
// with the player (the letterbox bars, the replay mark) lives as long as it.
class CPlayerStandIn : public CEnemyRender3D {
 public:
  CPlayerStandIn();
  ~CPlayerStandIn() override;
  void Move() override {}
};
