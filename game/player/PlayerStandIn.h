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

// The ship's play state: 1 respawn set-up, 2 entry, 3 play, 4 death (the
// ship exploding, the continue screen), 99 reset.
enum PlayerPlayState : int32_t {
  kPlayRespawn = 1,
  kPlayEntry = 2,
  kPlayOn = 3,
  kPlayDeath = 4,
  kPlayReset = 99,
};
// What the combat objects read of the ship (items, ribbons): its play
// state, its form (0 fighter, 1 to armer, 2 armer, 3 to fighter), and the
// gauge a collected item fills. The ship installs its answers; until then
// the stand-in's hold: its play state (in play unless a test sets another),
// fighter form, and the gauge is kept nowhere.
inline constexpr int32_t kShipFighterForm = 0;
struct PlayerQueries {
  int32_t (*state)(const CEnemyGlobal& player);
  int32_t (*form)(const CEnemyGlobal& player);
  void (*addGauge)(CEnemyGlobal& player, int32_t amount);
};
// Null puts the stand-in's answers back. Returns the previous set.
const PlayerQueries* SetPlayerQueries(const PlayerQueries* queries);
// The play state of gPlayer; in play when there is no player.
int32_t GetPlayerPlayState();
// Of gPlayer; fighter form when there is none.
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

  int32_t playState = kPlayOn;  // always in play; tests set the others
};
