// The player's effects: the muzzle flashes of a volley, the hit and rifle
// flashes, the markers on targets and the glow dots along the arms.
#include <string>
#include <vector>

#include "game/effects/EnemyEffectCommon.h"
#include "game/player/EffectPlayer.h"
#include "game/player/NormalShot.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

std::vector<int32_t> MuzzleCells() {
  std::vector<int32_t> cells;
  for (const CEnemyEffectPlayer* e : FindObjects<CEnemyEffectPlayer>())
    if (e->kind >= 0 && e->kind <= 4) cells.push_back(e->billboardBlock.patternCell);
  return cells;
}

TEST(EffectPlayer, AVolleyOfFiveFlashesThroughItsCellsForFourFramesRidingWithTheShip) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->gauge = 35000;
  ship->powerLevel = 3;
  game.HoldPad(Fighter());
  game.Step(1);
  game.HoldPad(kPadRight);
  std::vector<std::vector<int32_t>> frames{MuzzleCells()};
  for (int i = 0; i < 3; ++i) {
    game.Step(1);
    frames.push_back(MuzzleCells());
  }
  EXPECT_EQ(frames[0], (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(frames[1], (std::vector<int32_t>{8, 9, 10, 11, 12}));
  EXPECT_EQ(frames[2], (std::vector<int32_t>{16, 17, 18, 19, 20}));
  // The fourth frame's cells (24 to 28) are its last: gone at the end of it.
  EXPECT_TRUE(frames[3].empty());
}

TEST(EffectPlayer, HitFlashesRunFourCellsGrowingOrShrinking) {
  struct Case {
    int32_t kind;
    int32_t firstCell;
    float scaleAfter4;
  };
  const Case cases[] = {
      {kPlayerEffectShotHit, 40, 2.0f + 4 * 0.1f},
      {kPlayerEffectShotBlocked, 40, 2.0f - 4 * 0.25f},
      {kPlayerEffectLaserHit, 48, 2.0f + 4 * 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameHarness game;
    auto* flash = new CEnemyEffectPlayer(nullptr, c.kind, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<int32_t> cells;
    for (int i = 0; i < 4; ++i) {
      flash->Move();
      cells.push_back(flash->billboardBlock.patternCell);
    }
    EXPECT_EQ(cells, (std::vector<int32_t>{c.firstCell, c.firstCell + 1, c.firstCell + 2, c.firstCell + 3}));
    EXPECT_NEAR(flash->billboardBlock.scaleX, c.scaleAfter4, 1e-5f);
    EXPECT_TRUE(flash->IsDead());
  }
}

TEST(EffectPlayer, RifleGlowBrightensAndSteadiesWithTheLevel) {
  struct Case {
    int32_t level;
    float red;
    float growth;
  };
  const Case cases[] = {{8, 255.0f / 255.0f, 0.5f}, {1, 199.0f / 255.0f, 1.325f}, {4, 203.0f / 255.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    ship->rifleLevel = c.level;
    auto* glow = new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleGlow, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    const float start = glow->billboardBlock.scaleX;
    glow->Move();
    EXPECT_NEAR(glow->billboardBlock.colour1[0], c.red, 1e-6f);
    EXPECT_NEAR(glow->billboardBlock.scaleX - start, c.growth, 1e-5f);
    EXPECT_FALSE(glow->IsDead());
    glow->Move();
    EXPECT_TRUE(glow->IsDead()) << "two frames";
  }
}

TEST(EffectPlayer, RifleHitPulsesTwiceAndThrowsASpark) {
  GameHarness game({.settings = {{"EFFECT_SIMPLE", 0}}});
  auto* flash = new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleHit, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f);
  EXPECT_EQ(flash->billboardBlock.patternCell, 6);
  std::vector<int32_t> brightness;
  for (int i = 0; i < 9; ++i) {
    flash->Move();
    brightness.push_back(static_cast<int32_t>(flash->billboardBlock.colour1[0] * 255.0f + 0.5f));
  }
  EXPECT_EQ(brightness, (std::vector<int32_t>{255, 191, 127, 63, 255, 191, 127, 63, 255}));
  EXPECT_TRUE(flash->IsDead());
  EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectStreakInHitStop), 1u);
}

// A lock marker on a homing target: in from scale 5 and transparent, gone
// in the frame its target dies or its laser head lets the target go.
TEST(EffectPlayer, LockMarkerClosesInAndLapsesWithItsTarget) {
  struct Case {
    const char* what;
    int ends;  // 0 the target dies, 1 the head gives it up, 2 no longer a homing target
  };
  for (const Case& c : {Case{"target dies", 0}, Case{"head lets go", 1}, Case{"unmarked", 2}}) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    harness::ShipInPlay(0.0f, 0.0f);
    auto* head = new Hazard(0.0f, 8.0f, 0);
    auto* target = new Hazard(2.0f, 4.0f, 0);
    target->homingTarget = 1;
    target->life = 10;
    auto* marker = new CEnemyEffectPlayer(head, target, kPlayerEffectLockMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<float> scale, alpha;
    for (int i = 0; i < 11; ++i) {
      marker->Move();
      scale.push_back(marker->billboardBlock.scaleX);
      alpha.push_back(marker->billboardBlock.colour1[3]);
    }
    EXPECT_EQ(scale[7], 1.0f) << "scale 1 after 8 frames";
    EXPECT_GT(scale[6], 1.0f);
    EXPECT_EQ(alpha[10], 1.0f) << "opaque after 11 frames";
    EXPECT_LT(alpha[9], 1.0f);
    EXPECT_EQ(marker->billboardBlock.x, 2.0f);
    EXPECT_EQ(marker->billboardBlock.patternCell, 1) << "locked once spun in";
    if (c.ends == 0) target->life = 0;
    if (c.ends == 1) head->workInt[2] = 1;
    if (c.ends == 2) target->homingTarget = 0;
    marker->Move();
    EXPECT_TRUE(marker->IsDead());
  }
}

TEST(EffectPlayer, SaberMarkerGoesAsSoonAsTheShipTurnsBack) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->form = kFormArmer;
  auto* target = new Hazard(1.0f, 3.0f, 0);
  target->saberTarget = 1;
  ship->lastSaberTarget.Reset(target);
  auto* marker = new CEnemyEffectPlayer(ship, target, kPlayerEffectSaberMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 12; ++i) marker->Move();
  EXPECT_EQ(marker->billboardBlock.scaleX, 2.0f);
  EXPECT_EQ(marker->billboardBlock.colour1[3], 1.0f);
  ship->form = kFormToFighter;
  marker->Move();
  EXPECT_TRUE(marker->IsDead()) << "though the target lives";
}

TEST(EffectPlayer, ArmGlowDotsLightInTheArmerAndFadeAfterwards) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  const auto lit = [] {
    int n = 0;
    for (const CEnemyEffectPlayer* d : FindObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot))
      n += d->billboardBlock.patternCell == 1 ? 1 : 0;
    return n;
  };
  // Made at full brightness, a dot comes down to the fighter's dark in
  // three frames.
  game.Step(1);
  EXPECT_EQ(lit(), 64);
  game.Step(2);
  EXPECT_EQ(lit(), 0);
  game.HoldPad(Armer());
  game.Step(1);
  EXPECT_EQ(ship->form, kFormToArmer);
  EXPECT_EQ(lit(), 64) << "lit from the first frame of the turn";
  const auto dots = FindObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot);
  game.Step(8);
  EXPECT_NEAR(dots.front()->billboardBlock.colour1[0], 64.0f / 255.0f, 1e-6f) << "full after two frames";
  EXPECT_NEAR(dots.back()->billboardBlock.scaleX, 0.69f, 1e-6f) << "the last dot is the smallest";
  game.HoldPad(Fighter());
  game.Step(1);
  EXPECT_EQ(ship->form, kFormToFighter);
  game.Step(1);
  EXPECT_EQ(lit(), 0) << "out two frames into the turn back";
}

TEST(EffectPlayer, EveryKindEndsWithoutAShip) {
  GameHarness game;
  new CEnemyEffectPlayer(nullptr, kPlayerEffectSlash, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f);
  CEnemyPlayer* ship = GetPlayerShip();
  KillObject(ship);
  game.Step(1);
  ASSERT_EQ(gPlayer, nullptr);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(), 0u);
}

}  // namespace
}  // namespace player_test
