// The stand-in areas' placeholder enemies: the ship's shots bring them down
// for points, so that a game of the stand-ins can rank.
#include <gtest/gtest.h>

#include "game/areas/standin/StandInArea.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace {

using harness::GameHarness;

TEST(PlaceholderEnemies, TheShipsShotsBringThemDownForPoints) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  new CPlaceholderEnemy(1, 15);  // straight above the ship
  new CPlaceholderEnemy(1, 3);   // far to the side
  game.HoldPad(GameHarness::MappedButton("FIGHTER"));
  for (int frame = 0; frame < 300 && harness::CountObjects<CPlaceholderEnemy>() == 2; ++frame) game.Step();
  EXPECT_EQ(harness::CountObjects<CPlaceholderEnemy>(), 1u);
  EXPECT_GE(gGameState->score, 500) << "the kill's points with the hits'";
}

TEST(PlaceholderEnemies, TheyNeverHarmTheShip) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
  const int32_t ships = gGameState->ships;
  new CPlaceholderEnemy(1, 15);
  game.Step(400);  // it flies through the ship and off the field
  EXPECT_EQ(gGameState->ships, ships);
  EXPECT_FALSE(ship->IsDead());
}

}  // namespace
