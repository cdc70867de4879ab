// The player's effects: the muzzle flashes of a volley, the hit and rifle
// flashes, the markers on targets and the glow dots along the arms.
#include <cmath>
#include <string>
#include <vector>

#include "game/effects/EnemyEffectCommon.h"
#include "game/player/EffectPlayer.h"
#include "game/player/NormalShot.h"
#include "game/player/PlayerParts.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

// Gathers the cells of the living effects whose kind is 0 to 4, the number of the way each muzzle
// flash belongs to. They stay in the order found, so the exact comparisons below also expect way 0
// first.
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
  // From here only right is held, so every cell gathered later belongs to the first volley.
  game.HoldPad(kPadRight);
  std::vector<std::vector<int32_t>> frames{MuzzleCells()};
  for (int i = 0; i < 3; ++i) {
    game.Step(1);
    frames.push_back(MuzzleCells());
  }
  // A flash's cell is its way plus 8 for each frame since firing: way 3 shows 3, then 11, then 19.
  EXPECT_EQ(frames[0], (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(frames[1], (std::vector<int32_t>{8, 9, 10, 11, 12}));
  EXPECT_EQ(frames[2], (std::vector<int32_t>{16, 17, 18, 19, 20}));
  // The fourth frame's cells (24 to 28) are its last: gone at the end of it.
  EXPECT_TRUE(frames[3].empty());
}

// Scale starts at 2 and changes by a fixed step on each Move, so after four it is 2.4 for the two
// growing kinds and 1.0 for the blocked shot.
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
    SCOPED_TRACE("effect kind " + std::to_string(c.kind));
    GameHarness game;
    auto* flash = new CEnemyEffectPlayer(nullptr, c.kind, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<int32_t> cells;
    for (int i = 0; i < 4; ++i) {
      // Moved directly instead of through game.Step, so no pass deletes the flash and it can still
      // be read after its last frame.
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
  // The steps between levels are uneven: red gains 4 of 255 from level 1 to 4 but 52 from 4 to 8,
  // while growth falls by 0.325 and then 0.5.
  const Case cases[] = {{8, 255.0f / 255.0f, 0.5f}, {1, 199.0f / 255.0f, 1.325f}, {4, 203.0f / 255.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rifle level " + std::to_string(c.level));
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    // The glow is handed neither a parent nor a level, so it can learn the level only from the
    // ship in play. It is set before the glow is made.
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
  // Set explicitly so that the spark count at the end does not rest on the setting's default.
  GameHarness game({.settings = {{"EFFECT_SIMPLE", 0}}});
  auto* flash = new CEnemyEffectPlayer(nullptr, kPlayerEffectRifleHit, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f);
  EXPECT_EQ(flash->billboardBlock.patternCell, 6);
  std::vector<int32_t> brightness;
  for (int i = 0; i < 9; ++i) {
    flash->Move();
    // The colour is a float from 0 to 1. Adding 0.5 before the truncating cast rounds to nearest,
    // so 191/255 comes back as 191 even if the product lands just below it.
    brightness.push_back(static_cast<int32_t>(flash->billboardBlock.colour1[0] * 255.0f + 0.5f));
  }
  // Each pulse drops 64 a frame from 255 and restarts after 63. The ninth Move shows 255 once more
  // and also ends the flash.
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
    // A plain Hazard stands in for the laser head: the marker's parent only has to carry the
    // give-up flag in workInt[2].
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
    // Entry i is the state after Move i + 1. Checking the entry before as well pins the exact
    // frame: scale arrives on the 8th Move, alpha on the 11th.
    EXPECT_EQ(scale[7], 1.0f) << "scale 1 after 8 frames";
    EXPECT_GT(scale[6], 1.0f);
    EXPECT_EQ(alpha[10], 1.0f) << "opaque after 11 frames";
    EXPECT_LT(alpha[9], 1.0f);
    // The marker sits on the target at x 2, not on its parent, the head, at x 0.
    EXPECT_EQ(marker->billboardBlock.x, 2.0f);
    EXPECT_EQ(marker->billboardBlock.patternCell, 1) << "locked once spun in";
    // Each case breaks one condition and leaves the others met, so the single Move that follows
    // has to notice that one by itself.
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
  // The ship's record and the target's own flag both name this target, which leaves the change of
  // form as the only thing altered later.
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
  // A dot counts as lit by its picture, cell 1, whatever its colour is at that moment.
  const auto lit = [] {
    int n = 0;
    for (const CEnemyEffectPlayer* d : FindObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot))
      n += d->billboardBlock.patternCell == 1 ? 1 : 0;
    return n;
  };
  // Made at full brightness, a dot comes down to the fighter's dark in
  // three frames.
  game.Step(1);
  // 32 dots on each of the two arms.
  EXPECT_EQ(lit(), 64);
  game.Step(2);
  EXPECT_EQ(lit(), 0);
  game.HoldPad(Armer());
  game.Step(1);
  EXPECT_EQ(ship->form, kFormToArmer);
  EXPECT_EQ(lit(), 64) << "lit from the first frame of the turn";
  const auto dots = FindObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot);
  game.Step(8);
  // Full brightness for a dot is 64/255, about a quarter, not 1.
  EXPECT_NEAR(dots.front()->billboardBlock.colour1[0], 64.0f / 255.0f, 1e-6f) << "full after two frames";
  EXPECT_NEAR(dots.back()->billboardBlock.scaleX, 0.69f, 1e-6f) << "the last dot is the smallest";
  game.HoldPad(Fighter());
  game.Step(1);
  EXPECT_EQ(ship->form, kFormToFighter);
  game.Step(1);
  EXPECT_EQ(lit(), 0) << "out two frames into the turn back";
}

// In the armer the arms stand out sideways: the dots' line turns with them.
TEST(EffectPlayer, ArmGlowDotsRunAlongTheArmsAsTheyTurn) {
  GameHarness game;
  harness::ShipInPlay(0.0f, 0.0f);
  game.HoldPad(Armer());
  game.Step(1);
  // One frame of the armer buttons starts the turn; it then runs to its end with nothing held.
  game.HoldPad(0);
  game.Step(10);
  ASSERT_EQ(GetPlayerShip()->form, kFormArmer);
  for (const CEnemyPlayerParts* arm : FindObjects<CEnemyPlayerParts>()) {
    if (arm->kind != kPartLeftArm && arm->kind != kPartRightArm) continue;
    SCOPED_TRACE(arm->kind);
    const plat::Matrix& w = arm->modelBlock.world;
    plat::Vector3 along{w.m[2][0], w.m[2][1], w.m[2][2]};  // the arm's own z axis in the world
    plat::Vec3Normalize(&along, &along);
    // Above 0.8 means within about 37 degrees of the x axis.
    ASSERT_GT(std::fabs(along.x), 0.8f) << "the arm stands out sideways";
    // Where each lit dot is drawn, by its index along the arm.
    std::vector<plat::Vector3> drawn(32);
    int found = 0;
    for (const CEnemyEffectPlayer* dot : FindObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot)) {
      // A dot hangs from an anchor and the anchor from the arm, so two links are followed to tell
      // the left arm's dots from the right's.
      const CEnemyGlobal* anchor = GetParent(dot);
      if (anchor == nullptr || GetParent(anchor) != arm) continue;
      const plat::Matrix& d = dot->billboardBlock.world;
      // workFloat[2] holds the dot's index as a float. It has to be 0 to 31, as the vector does
      // not check it; filing by index makes the order of the search irrelevant.
      drawn[static_cast<size_t>(dot->workFloat[2])] = {d.m[3][0], d.m[3][1], d.m[3][2]};
      ++found;
      // A dot is drawn a quarter unit in front of its anchor's place on the arm.
      const plat::Vector3 at = anchor->GetPosition();
      const plat::Vector3 off{d.m[3][0] - at.x, d.m[3][1] - at.y, d.m[3][2] - at.z};
      EXPECT_NEAR(plat::Vec3Length(&off), 0.25f, 1e-3f) << dot->workFloat[2];
    }
    ASSERT_EQ(found, 32);
    plat::Vector3 line{drawn[31].x - drawn[0].x, drawn[31].y - drawn[0].y, drawn[31].z - drawn[0].z};
    // 32 dots leave 31 gaps of 0.075, or 2.325 in all. The tolerance is smaller than one gap, so a
    // line one gap too short or too long fails.
    EXPECT_NEAR(plat::Vec3Length(&line), 0.075f * 31.0f, 0.05f);
    plat::Vec3Normalize(&line, &line);
    // The sign counts too: index 0 to 31 must run towards the arm's positive z, within about 8
    // degrees.
    EXPECT_GT(plat::Vec3Dot(&line, &along), 0.99f) << "the line of dots runs along the arm";
  }
}

TEST(EffectPlayer, EveryKindEndsWithoutAShip) {
  GameHarness game;
  // Made without a parent, so it has no parent's death to end it.
  new CEnemyEffectPlayer(nullptr, kPlayerEffectSlash, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f);
  CEnemyPlayer* ship = GetPlayerShip();
  KillObject(ship);
  game.Step(1);
  ASSERT_EQ(gPlayer, nullptr);
  // gPlayer is already null when this frame begins, and the effects left have this one frame to
  // end in.
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(), 0u);
}

}  // namespace
}  // namespace player_test
