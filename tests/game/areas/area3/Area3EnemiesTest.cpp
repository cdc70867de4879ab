// Area 3's map enemies and the enemies they launch, through the headless
// harness: their construction tables, the wave controllers' extra wave,
// the fighters' shots and what else the difficulty changes (frames and
// speeds), the heavy gunship's volleys, the battleship's entry, hold and
// sinking with its last flash, the circlers' ring, the batteries' fans and
// the fans' float loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area3_enemies_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyA03S01;
using L = GEnemyA03P01;

constexpr int32_t kColumn = 20;  // x 5 from the top edge, z -5 from a side edge

// One frame, and the bullets it fired. Bullets come from a pool: only one
// that was not there before the frame is new.
std::vector<const CENormalAttack*> StepAndFired(GameHarness& game) {
  const std::vector<CENormalAttack*> before = FindObjects<CENormalAttack>(harness::Dead::kInclude);
  game.Step();
  std::vector<const CENormalAttack*> fired;
  for (const CENormalAttack* b : FindObjects<CENormalAttack>(harness::Dead::kInclude))
    if (std::find(before.begin(), before.end(), b) == before.end()) fired.push_back(b);
  return fired;
}

struct Figures {
  int32_t kind;
  int32_t model;
  float scale;
  int32_t life, points;
  int32_t hit, harm;
  int32_t destruction;
  float halfX;
  uint8_t saber;
  size_t boxes;
  plat::Vector3 at;
};

void ExpectFigures(const CEnemyRender3D& e, const Figures& f) {
  EXPECT_EQ(e.modelBlock.scale, f.scale);
  EXPECT_EQ(e.life, f.life);
  EXPECT_EQ(e.points, f.points);
  EXPECT_EQ(e.hitFlags.shotHit, f.hit);
  EXPECT_EQ(e.hitFlags.blastHit, f.hit);
  EXPECT_EQ(e.hitFlags.playerHarm, f.harm);
  EXPECT_EQ(e.destructionClass, f.destruction);
  EXPECT_EQ(e.halfExtentX, f.halfX);
  EXPECT_EQ(e.homingTarget, 1);
  EXPECT_EQ(e.saberTarget, f.saber);
  EXPECT_EQ(e.bladeStop, f.saber);
  EXPECT_EQ(harness::CountHitBoxes(&e), f.boxes);
  EXPECT_EQ(e.GetPosition().x, f.at.x);
  EXPECT_EQ(e.GetPosition().y, f.at.y);
  EXPECT_EQ(e.GetPosition().z, f.at.z);
}

TEST(Area3Enemies, MapEnemiesAreBuiltByTheirTable) {
  constexpr int32_t kTakes = kHitTakesDamage, kBlocks = kHitBlocks;
  const Figures cases[] = {
      {K::kFormationRising, kModelPlaceholder, 1, 1, 0, 0, 0, kDestroyQuietly, 0, 0, 0, {5, -80, 6}},
      {K::kFormationToLeft, kModelPlaceholder, 1, 1, 0, kBlocks, kHarmBody, kDestroyQuietly, 0, 0, 0, {5, -40, 4}},
      {K::kFormationToRight, kModelPlaceholder, 1, 1, 0, kBlocks, kHarmBody, kDestroyQuietly, 0, 0, 0, {5, -40, 4}},
      {K::kFighterFromAbove,
       kModelA3Fighter,
       1,
       20,
       300,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0.7f,
       0,
       0,
       {5, 10, -15}},
      {K::kFighterFromAboveFar,
       kModelA3Fighter,
       1,
       20,
       300,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0.7f,
       0,
       0,
       {5, 10, -15}},
      {K::kFighterFromBelow,
       kModelA3Fighter,
       1,
       20,
       300,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0.7f,
       0,
       0,
       {5, -40, -15}},
      {K::kFighterFromBelowNear,
       kModelA3Fighter,
       1,
       20,
       300,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0.7f,
       0,
       0,
       {5, -40, -15}},
      {K::kDiverWave, kModelPlaceholder, 1, 1, 0, 0, 0, kDestroyQuietly, 0, 0, 0, {0, 0, 6}},
      {K::kCirclerWave, kModelPlaceholder, 1, 1, 0, 0, 0, kDestroyQuietly, 0, 0, 0, {0, 0, 6}},
      {K::kSwervingFighter,
       kModelA3SwervingFighter,
       1,
       20,
       200,
       kTakes,
       kHarmAttack,
       kDestroyWithItem,
       0.7f,
       0,
       0,
       {5, 0, 15}},
      {K::kBattleshipFromLeft,
       kModelA3Battleship,
       3,
       5000,
       30000,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0,
       1,
       0,
       {-30, -1, 6}},
      {K::kBattleshipFromRight,
       kModelA3Battleship,
       3,
       5000,
       30000,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0,
       1,
       0,
       {30, -1, 6}},
      {K::kHeavyGunship,
       kModelA3HeavyGunship,
       3.5f,
       2500,
       6000,
       kTakes,
       kHarmAttack,
       kDestroyLivesOn,
       0.7f,
       1,
       6,
       {5, 30, 15}},
      {K::kSideRaiderFromLeft,
       kModelA3Fighter,
       1,
       1,
       0,
       kTakes,
       kHarmAttack,
       kDestroyWithItem,
       0.7f,
       0,
       0,
       {-15, 0, -5}},
      {K::kSideRaiderLowFromRight,
       kModelA3Fighter,
       1,
       1,
       0,
       kTakes,
       kHarmAttack,
       kDestroyWithItem,
       0.7f,
       0,
       0,
       {15, -10, -5}},
      {K::kRedFighter, kModelA3RedFighter, 1, 60, 800, kTakes, kHarmAttack, kDestroyWithItem, 0.7f, 0, 0, {5, 0, 15}},
      {K::kFighter, kModelA3Fighter, 1, 20, 300, kTakes, kHarmAttack, kDestroyWithItem, 0.7f, 0, 0, {5, 0, 15}},
      {K::kCrossingGunshipToRight,
       kModelA3StationGunship,
       2,
       750,
       3000,
       kTakes,
       kHarmAttack,
       kDestroyWithItemRing,
       0.7f,
       1,
       4,
       {-15, 30, -5}},
      {K::kCrossingGunshipToLeft,
       kModelA3StationGunship,
       2,
       750,
       3000,
       kTakes,
       kHarmAttack,
       kDestroyWithItemRing,
       0.7f,
       1,
       4,
       {15, 30, -5}},
  };
  GameHarness game;
  for (const Figures& f : cases) {
    SCOPED_TRACE("kind " + std::to_string(f.kind));
    gExtraWave = 1;
    const auto* e = new K(f.kind, kColumn);
    ExpectFigures(*e, f);
    // The battleship and the wave controllers start a new chance at the
    // extra wave.
    const bool ends = f.kind == K::kDiverWave || f.kind == K::kCirclerWave || f.kind == K::kBattleshipFromLeft ||
                      f.kind == K::kBattleshipFromRight;
    EXPECT_EQ(gExtraWave, ends ? 0 : 1);
  }
  // The swerving fighters head a 90th of a half-turn aside per unit off the
  // middle, and note the side they came from.
  const auto* left = new K(K::kSwervingFighter, 6);
  EXPECT_FLOAT_EQ(left->workFloat[K::kHeading], -9.0f / 90.0f + 1.0f);
  EXPECT_EQ(left->workInt[K::kSwerveSide], 1);
  EXPECT_EQ((new K(K::kSwervingFighterFast, 24))->workInt[K::kSwerveSide], 0);
}

TEST(Area3Enemies, LaunchedEnemiesAreBuiltByTheirTable) {
  constexpr int32_t kTakes = kHitTakesDamage;
  const Figures cases[] = {
      {L::kFighter, kModelA3Fighter, 1, 20, 300, kTakes, kHarmAttack, kDestroyLivesOn, 0.7f, 0, 0, {1, 2, 3}},
      {L::kGunship, kModelA3Gunship, 3.5f, 2000, 6000, kTakes, kHarmAttack, kDestroyLivesOn, 0.7f, 1, 6, {1, 2, 3}},
      {L::kCraftLeft, kModelA3Fighter, 0.125f, 20, 300, kTakes, kHarmAttack, kDestroyLivesOn, 0.7f, 1, 0, {1, 2, 3}},
      {L::kDiver, kModelA3StationGunship, 2, 750, 3000, kTakes, kHarmAttack, kDestroyLivesOn, 1, 1, 4, {1, 2, 3}},
      {L::kCircler, kModelA3StationGunship, 2, 750, 3000, kTakes, kHarmAttack, kDestroyLivesOn, 1, 1, 4, {1, 2, 3}},
      {L::kBattery, kModelA3BattleshipBattery, 1, 1, 0, kTakes, kHarmAttack, kDestroyLivesOn, 0, 0, 0, {1, 2, 3}},
      {L::kDebris, kModelA3Debris, 1, 1, 200, kTakes, kHarmBody, kDestroyExplosion15, 1, 0, 0, {1, 2, 3}},
  };
  GameHarness game;
  for (const Figures& f : cases) {
    SCOPED_TRACE("kind " + std::to_string(f.kind));
    const auto* e = new L(nullptr, f.kind, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 3, 7, 90);
    ExpectFigures(*e, f);
  }
  const auto* fighter = new L(nullptr, L::kFighter, 0, 0, 0, 0, 0, 0, 0, -3, 140);
  EXPECT_EQ(fighter->workFloat[L::kLateral], -3.0f);
  EXPECT_EQ(fighter->workInt[L::kFollowFrames], 140);
  const auto* circler = new L(nullptr, L::kCircler, 0, 20, 0, 0, 0, 0, 5, 0, 0);
  EXPECT_EQ(circler->workFloat[L::kPhaseOffset], 1.25f);
  const auto* debris = new L(nullptr, L::kDebris, 0, 0, 0, 0.5f, 0.3f, -0.75f, 0, 0, 0);
  EXPECT_EQ(debris->velocityX, 0.5f);
  EXPECT_EQ(debris->velocityY, 0.3f);
}

// A wave controller and its five gunships (its kill count is what they
// report, each once, as they are shot down).
struct Wave {
  explicit Wave(int32_t kind = K::kDiverWave) : game({.shipCannotBeHit = true}) {
    controller = new K(kind, 0);
    ref.Reset(controller);
    game.Step(60);  // every gunship out
    gunships = FindObjects<L>();
  }
  // The gunships report in their frame; the controller, made before them,
  // sees the count in the next.
  void ShootDown(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) gunships[i]->life = 0;
    game.Step(2);
  }
  GameHarness game;
  K* controller;
  ObjectRef<K> ref;
  std::vector<L*> gunships;
};

TEST(Area3Enemies, AWholeStationWaveShotDownLetsTheExtraWaveIn) {
  {
    Wave w;
    ASSERT_EQ(w.gunships.size(), 5u);
    EXPECT_EQ(gExtraWave, 0);
    w.ShootDown(0, 5);
    EXPECT_EQ(gExtraWave, 1);
    EXPECT_EQ(w.ref.Get(), nullptr) << "the controller goes with it";
  }
  {
    Wave w;
    w.ShootDown(0, 4);
    EXPECT_EQ(w.controller->workInt[K::kKillCount], 4);
    EXPECT_EQ(gExtraWave, 0);
    EXPECT_NE(w.ref.Get(), nullptr);
  }
  {
    // The controller goes after 1200 frames; the last gunship, kept at its
    // station, shot down later counts for nobody.
    Wave w;
    w.ShootDown(0, 4);
    ObjectRef<L> last(w.gunships[4]);
    while (w.ref.Get() != nullptr) {
      last->workInt[L::kFrame] = 100;
      w.game.Step();
    }
    ASSERT_NE(last.Get(), nullptr);
    last->life = 0;
    w.game.Step();
    EXPECT_EQ(last.Get(), nullptr);
    EXPECT_EQ(gExtraWave, 0);
  }
}

TEST(Area3Enemies, AWholeCirclerRingShotDownLetsTheExtraWaveIn) {
  Wave w(K::kCirclerWave);
  ASSERT_EQ(w.gunships.size(), 8u);
  w.ShootDown(0, 7);
  EXPECT_EQ(gExtraWave, 0);
  w.ShootDown(7, 8);
  EXPECT_EQ(gExtraWave, 1);
}

// A circler jumps onto its circle on its first frame, wherever it was made.
TEST(Area3Enemies, ACirclerIsOnItsCircleFromItsFirstFrame) {
  GameHarness game;
  auto* circler = new L(nullptr, L::kCircler, 7.0f, 20.0f, -3.0f, 0, 0, 0, 2, 0, 0);
  game.Step();
  const plat::Vector3 at = circler->GetPosition();
  EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 10.0f, 1e-4f);
  const float phase = (0.015f + 0.5f) * 3.141592f;
  EXPECT_NEAR(at.x, std::sin(phase) * 10.0f, 1e-4f);
  EXPECT_NEAR(at.z, std::cos(phase) * 10.0f, 1e-4f);
  EXPECT_NEAR(circler->modelBlock.yaw, phase + 3.141592f, 1e-5f) << "facing the middle";
}

// A fighter's attack run by difficulty: the frames of the run it fires on,
// at most five in its life, each shot 0.02 faster than the last from 0.125
// (back to 0.125 at the start of each 90-frame window). The map's small
// fighters and the ones the formations launch run it alike.
TEST(Area3Enemies, ASmallFightersShotsComeByDifficulty) {
  struct Case {
    int32_t difficulty;
    std::vector<int32_t> frames;
    std::vector<float> speeds;
  };
  const Case cases[] = {
      // two a window (the run ends at 180: the fifth, at 182, never comes)
      {0, {0, 7, 91, 98}, {0.125f, 0.145f, 0.125f, 0.145f}},
      {1, {0, 3, 6, 9, 12}, {0.125f, 0.145f, 0.165f, 0.185f, 0.205f}},
      {2, {0, 3, 6, 9, 12}, {0.125f, 0.145f, 0.165f, 0.185f, 0.205f}},
  };
  struct Maker {
    const char* what;
    std::function<CEnemyRender3D*()> make;  // at the field, its run begun
    int32_t runState;
  };
  const Maker makers[] = {
      {"the map's small fighter",
       [] {
         auto* fighter = new K(K::kFighterFromAbove, 15);
         fighter->modelBlock.y = fighter->modelBlock.z = 0.0f;
         fighter->workInt[K::kState] = 2;
         return fighter;
       },
       2},
      {"a formation's fighter",
       [] {
         auto* fighter = new L(nullptr, L::kFighter, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0);
         fighter->Move();  // its set-up, then straight to its run
         fighter->workInt[L::kState] = 3;
         fighter->workInt[L::kFrame] = 0;
         return fighter;
       },
       3},
  };
  for (const Maker& m : makers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.what) + ", " + harness::DifficultyName(c.difficulty));
      GameHarness game({.difficulty = c.difficulty, .shipCannotBeHit = true});
      CEnemyRender3D* fighter = m.make();
      const ObjectRef<CEnemyRender3D> alive(fighter);
      std::vector<int32_t> fired;
      std::vector<float> speeds;
      for (int32_t frame = 0; frame < 300 && alive.Get() != nullptr && fighter->workInt[K::kState] == m.runState;
           ++frame) {
        for (const CENormalAttack* b : StepAndFired(game)) {
          fired.push_back(frame);
          speeds.push_back(b->initialSpeed);
        }
      }
      EXPECT_EQ(fired, c.frames) << "the frames of its run it fires on";
      EXPECT_TRUE(harness::FiguresNear(speeds, c.speeds)) << "its shots' speeds";
    }
  }
}

// What the difficulty changes of the map's fighters and gunships, volley by
// volley over their attack, by the frame of their own count the routine
// fires on: a swerving fighter's volley at its frame 30 (one bullet at 0.15
// on easy; from normal on two more at 0.2, 0.25 either side) and on hard a
// second at 60 (three); a side raider's five fans of six (0.15, 0.16 and
// 0.17 a side) at frames 20 to 100 of its attack, each with a kind-13
// bullet at 0.15 on hard; a station gunship's spirals (two pairs at 0.13
// and 0.15 on every 8th, 4th or 2nd frame of its first 120).
TEST(Area3Enemies, WhatTheDifficultyChanges) {
  struct Row {
    const char* what;
    std::function<CEnemyGlobal*()> make;
    int64_t frames;
    int32_t bulletKind;
    // The frame of its count a volley comes on: its count after the step,
    // less one where the routine counts on after firing.
    int32_t countedAfter;
    std::vector<int32_t> volleys[3];  // easy, normal, hard: the frames
    std::vector<float> speeds[3];     // a volley's, slowest first
  };
  const auto gunshipAttacking = [] {
    auto* g = new L(nullptr, L::kGunship, 0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0);
    g->Move();  // its set-up, then straight to its attack
    g->workInt[L::kState] = 3;
    g->workInt[L::kFrame] = 0;
    return g;
  };
  const auto every = [](int32_t frames) {
    std::vector<int32_t> at;
    for (int32_t f = 0; f < 120; f += frames) at.push_back(f);
    return at;
  };
  const std::vector<int32_t> fans{20, 40, 60, 80, 100};
  const std::vector<float> fan{0.15f, 0.15f, 0.16f, 0.16f, 0.17f, 0.17f};
  const std::vector<float> spiral{0.13f, 0.13f, 0.15f, 0.15f};
  const auto swerving = [] { return new K(K::kSwervingFighter, 15); };
  const auto raider = [] { return new K(K::kSideRaiderFromLeft, 20); };
  // clang-format off
  const Row rows[] = {
      // what                             made by           frames kind after volleys: easy, normal, hard                speeds: easy, normal, hard
      {"swerving fighter",               swerving,         100,   0,   0,    {{30}, {30}, {30, 60}},                      {{0.15f}, {0.15f, 0.2f, 0.2f}, {0.15f, 0.2f, 0.2f}}},
      {"side raider's fans",             raider,           250,   1,   1,    {fans, fans, fans},                          {fan, fan, fan}},
      {"side raider's shootable bullet", raider,           250,   13,  1,    {{}, {}, fans},                              {{}, {}, {0.15f}}},
      {"station gunship's spirals",      gunshipAttacking, 120,   1,   1,    {every(8), every(4), every(2)},              {spiral, spiral, spiral}},
  };
  // clang-format on
  for (const Row& r : rows) {
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(std::string(r.what) + ", " + harness::DifficultyName(difficulty));
      GameHarness game({.difficulty = difficulty, .shipCannotBeHit = true});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      const CEnemyGlobal* enemy = r.make();
      std::vector<int32_t> volleys;
      std::vector<std::vector<float>> speeds;
      for (int64_t i = 0; i < r.frames; ++i) {
        const harness::Snapshot<CENormalAttack> before;
        game.Step();
        const std::vector<CENormalAttack*> made = before.New(harness::OfKind{r.bulletKind});
        if (made.empty()) continue;
        volleys.push_back(enemy->workInt[0] - r.countedAfter);
        speeds.emplace_back();
        for (const CENormalAttack* b : made) speeds.back().push_back(b->initialSpeed);
        std::sort(speeds.back().begin(), speeds.back().end());
      }
      EXPECT_EQ(volleys, r.volleys[difficulty]) << "the frames of its volleys";
      EXPECT_TRUE(harness::VolleysNear(volleys, speeds, std::vector(volleys.size(), r.speeds[difficulty])))
          << "its volleys' speeds";
    }
  }
}

// The heavy gunship's volleys: four triples at rising speeds, then three
// pairs of fans, the bonus reset between them.
TEST(Area3Enemies, TheHeavyGunshipsVolleysRiseInSpeed) {
  GameHarness game({.shipCannotBeHit = true});
  new K(K::kHeavyGunship, 15);
  std::map<int32_t, std::vector<float>> speeds;  // by bullet kind, in order
  for (int frame = 0; frame < 200; ++frame)
    for (const CENormalAttack* b : StepAndFired(game)) speeds[b->kind].push_back(b->initialSpeed);
  const std::vector<float> triples = {0.25f, 0.25f, 0.25f, 0.35f, 0.35f, 0.35f,
                                      0.45f, 0.45f, 0.45f, 0.55f, 0.55f, 0.55f};
  ASSERT_EQ(speeds[6].size(), triples.size());
  for (size_t i = 0; i < triples.size(); ++i) EXPECT_NEAR(speeds[6][i], triples[i], 1e-6f) << i;
  ASSERT_EQ(speeds[7].size(), 24u);
  for (size_t volley = 0; volley < 3; ++volley) {
    for (size_t gun = 0; gun < 2; ++gun) {
      for (size_t i = 0; i < 4; ++i) {
        const float want = 0.1f * static_cast<float>(volley) + 0.5f + 0.1f * static_cast<float>(i);
        EXPECT_NEAR(speeds[7][volley * 8 + gun * 4 + i], want, 1e-6f) << volley << " " << gun << " " << i;
      }
    }
  }
}

// The battleship unharmed: a frame to set out, its entry and its hold 241
// frames each, between them the crossing until its braking turns its x
// velocity about (it rests there on x, beyond the middle from where it came
// in), then it leaves up the field, 0.005 a frame faster.
TEST(Area3Enemies, TheBattleshipsEntryAndHoldLast241FramesEach) {
  for (int32_t kind : {K::kBattleshipFromLeft, K::kBattleshipFromRight}) {
    const float from = kind == K::kBattleshipFromLeft ? -1.0f : 1.0f;  // the side it comes in from
    SCOPED_TRACE(kind == K::kBattleshipFromLeft ? "from the left" : "from the right");
    GameHarness game({.shipCannotBeHit = true});
    auto* ship = new K(kind, 0);
    const ObjectRef<K> ref(ship);
    struct Run {
      int32_t state, frames;
    };
    std::vector<Run> runs;  // each state the ship's routine ran in, and for how many frames
    float holdX = 0.0f, holdVelocityX = 1.0f;
    std::vector<float> leaving;  // its z velocity on the departure's first frames
    for (int frame = 0; frame < 1500 && ref.Get() != nullptr && leaving.size() < 4; ++frame) {
      const int32_t state = ship->workInt[K::kState];
      game.Step();
      if (runs.empty() || runs.back().state != state) {
        runs.push_back({state, 0});
        if (state == 3) {
          holdX = ship->GetX();
          holdVelocityX = ship->velocityX;
        }
      }
      ++runs.back().frames;
      if (state == 4) leaving.push_back(ship->velocityZ);
    }
    ASSERT_GE(runs.size(), 5u);
    std::vector<int32_t> states;
    for (const Run& r : runs) states.push_back(r.state);
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4})) << "set out, entry, crossing, hold, departure";
    EXPECT_EQ(runs[0].frames, 1) << "the set-out's frames";
    EXPECT_EQ(runs[1].frames, 241) << "the entry's frames";
    EXPECT_EQ(runs[3].frames, 241) << "the hold's frames";
    EXPECT_EQ(holdVelocityX, 0.0f) << "the crossing ends with its x velocity stopped";
    EXPECT_GT(-from * holdX, 0.0f) << "at rest beyond the middle from where it came in, x " << holdX;
    ASSERT_EQ(leaving.size(), 4u);
    for (size_t i = 1; i < leaving.size(); ++i)
      EXPECT_NEAR(leaving[i] - leaving[i - 1], 0.005f, 1e-6f) << "its departure's frame " << i + 1;
  }
}

TEST(Area3Enemies, TheBattleshipSinksOverItsFramesClearingBulletsAndLetsTheExtraWaveIn) {
  for (int32_t kind : {K::kBattleshipFromLeft, K::kBattleshipFromRight}) {
    SCOPED_TRACE(kind);
    GameHarness game({.shipCannotBeHit = true});
    cues::Log cues(game);
    auto* ship = new K(kind, 0);
    const ObjectRef<K> ref(ship);
    game.Step(300);
    ASSERT_EQ(ship->kind, kind);
    EXPECT_EQ(CountObjects<L>(), 2u) << "its batteries";
    ship->life = 0;
    cues.Step();
    ASSERT_EQ(ship->kind, K::kBattleshipSinking);
    EXPECT_EQ(CountObjects<CEnemyItem>(), 8u) << "a burst of eight items";
    EXPECT_EQ(ship->velocityX, 0.0f);
    int frames = 0;
    while (ref.Get() != nullptr && frames < 400) {
      ++frames;
      cues.Step();
      EXPECT_EQ(cues.On(game.Frame()).count("bullets cleared"), 1u) << "its sinking's frame " << frames;
      EXPECT_EQ(gExtraWave, ref.Get() == nullptr ? 1 : 0) << frames;
    }
    // Its first frame, the 181 of its sinking and its last blast.
    EXPECT_EQ(frames, 1 + 181 + 1) << "the frames of its sinking";
    EXPECT_EQ(CountObjects<L>(), 0u) << "its batteries went when it began to sink";
    EXPECT_EQ(cues.FramesOf("flash 2.0").size(), 1u) << "the white flash of its last blast\n" << cues.Text({"flash"});
    EXPECT_EQ(cues.FrameOf("flash 2.0"), game.Frame()) << "the white flash of its last blast, on its last frame";
  }
}

// A battery fires from its first frame, every 48, 32 or 24 frames, three
// rings of a fan three (five on hard) wide: the ring loop runs three times
// in single precision, at 0.24, 0.3 and 0.36; in each ring a kind-5 bullet
// on the aim and kind-7 ones 0.012 (and on hard 0.024) either side.
TEST(Area3Enemies, ABatteryFiresThreeRingsOfItsFanByDifficulty) {
  struct Case {
    int32_t difficulty;
    int32_t every;
    size_t volley;
    std::vector<float> aside;  // the kind-7 bullets' headings off the aim
  };
  constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired
  for (const Case& c : {Case{0, 48, 9, {-0.012f, 0.012f}}, Case{1, 32, 9, {-0.012f, 0.012f}},
                        Case{2, 24, 15, {-0.024f, -0.012f, 0.012f, 0.024f}}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .shipCannotBeHit = true});
    // Over the field, where its bullets are not lost on their first frame.
    (new K(K::kBattleshipFromLeft, 0))->modelBlock.x = 0.0f;
    std::vector<size_t> volleys;  // the frames it fired on, and how many
    std::vector<int32_t> frames;
    std::vector<std::vector<float>> speeds, asides;
    for (int32_t frame = 1; frame <= 2 * c.every + 1; ++frame) {
      const std::vector<const CENormalAttack*> fired = StepAndFired(game);
      if (fired.empty()) continue;
      frames.push_back(frame);
      volleys.push_back(fired.size());
      // The aim: the kind-5 bullets' headings, one a ring of each battery;
      // the kind-7 bullets of the same ring and battery (the same speed,
      // where it is) lie either side of theirs.
      speeds.emplace_back();
      asides.emplace_back();
      for (const CENormalAttack* middle : fired) {
        if (middle->kind != 5) continue;
        speeds.back().push_back(middle->initialSpeed);
        std::vector<float> off;
        for (const CENormalAttack* b : fired) {
          const float d = b->workFloat[kBulletHeading] - middle->workFloat[kBulletHeading];
          const plat::Vector3 p = b->GetPosition(), q = middle->GetPosition();
          const bool together = std::fabs(p.x - q.x) < 0.5f && std::fabs(p.z - q.z) < 0.5f;
          if (b->kind == 7 && b->initialSpeed == middle->initialSpeed && together) off.push_back(d);
        }
        std::sort(off.begin(), off.end());
        asides.back().insert(asides.back().end(), off.begin(), off.end());
      }
      std::sort(speeds.back().begin(), speeds.back().end());
    }
    // Both batteries, made in the ship's first frame, fire in it.
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 1 + c.every, 1 + 2 * c.every})) << "the frames of its volleys";
    EXPECT_EQ(volleys, std::vector<size_t>(3, 2 * c.volley));
    EXPECT_TRUE(harness::VolleysNear(
        frames, speeds, std::vector(frames.size(), std::vector<float>{0.24f, 0.24f, 0.3f, 0.3f, 0.36f, 0.36f})))
        << "its rings' speeds: 0.2 x 1.2, 1.5 and 1.8, from both batteries";
    std::vector<float> aside;
    for (int ring = 0; ring < 2 * 3; ++ring) aside.insert(aside.end(), c.aside.begin(), c.aside.end());
    EXPECT_TRUE(harness::VolleysNear(frames, asides, std::vector(frames.size(), aside), 1e-5f))
        << "its fans' headings off the aim, ring by ring";
  }
}

}  // namespace
}  // namespace area3_enemies_test
