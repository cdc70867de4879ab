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
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area3/Area3Headings.h"
#include "tests/game/areas/area3/Area3Paths.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/EnemyLife.h"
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

constexpr int32_t kColumn = 20;    // x 5 from the top edge, z -5 from a side edge
constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired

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
// (back to 0.125 at the start of each 90-frame window), each at the ship
// (the ship held off to the side). The map's small fighters and the ones
// the formations launch run it alike.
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
      const CEnemyPlayer* ship = harness::ShipInPlay(3.0f, -6.0f, 100000);
      CEnemyRender3D* fighter = m.make();
      const ObjectRef<CEnemyRender3D> alive(fighter);
      std::vector<int32_t> fired;
      std::vector<float> speeds, offAim;
      for (int32_t frame = 0; frame < 300 && alive.Get() != nullptr && fighter->workInt[K::kState] == m.runState;
           ++frame) {
        const float aim = zet::GetDirectionAngle(fighter->GetPosition(), ship->GetPosition());
        for (const CENormalAttack* b : StepAndFired(game)) {
          fired.push_back(frame);
          speeds.push_back(b->initialSpeed);
          offAim.push_back(area3_headings::Turn(b->workFloat[kBulletHeading], aim));
        }
      }
      EXPECT_EQ(fired, c.frames) << "the frames of its run it fires on";
      EXPECT_TRUE(harness::FiguresNear(speeds, c.speeds)) << "its shots' speeds";
      EXPECT_TRUE(harness::FiguresNear(offAim, std::vector<float>(offAim.size(), 0.0f), 1e-5f))
          << "its shots' headings off the heading to the ship";
    }
  }
}

// What the difficulty changes of the map's fighters and gunships, volley by
// volley over their attack, by the frame of their own count the routine
// fires on, with each volley's headings (the ship held off to the side): a
// swerving fighter's volley at its frame 30 (one bullet at 0.15 at the
// ship on easy; from normal on two more at 0.2, 0.25 either side) and on
// hard a second at 60 (three); a side raider's five fans of six (0.15,
// 0.16 and 0.17 a side, 0.22, 0.27 and 0.32 either side of the ship) at
// frames 20 to 100 of its attack, each with a kind-13 bullet at 0.15 at the
// ship on hard; a station gunship's spirals (two pairs at 0.13 and 0.15 on
// every 8th, 4th or 2nd frame of its first 120, the left gun's along the
// spiral's heading, 0 first and 0.12 on a volley, the right gun's mirrored
// to 2 less it).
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
    // The n-th volley's headings on a difficulty, the heading to the ship
    // from where the enemy stood as it fired given.
    std::function<std::vector<float>(int32_t difficulty, size_t n, float aim)> headings;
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
  const auto swervingHeadings = [](int32_t difficulty, size_t, float aim) {
    return difficulty == 0 ? std::vector<float>{aim} : std::vector<float>{aim - 0.25f, aim, aim + 0.25f};
  };
  const auto fanHeadings = [](int32_t, size_t, float aim) {
    std::vector<float> h;
    for (float j : {0.0f, 0.05f, 0.1f}) h.insert(h.end(), {aim + 0.22f + j, aim - 0.22f - j});
    return h;
  };
  const auto atTheShip = [](int32_t, size_t, float aim) { return std::vector<float>{aim}; };
  const auto spiralHeadings = [](int32_t, size_t n, float) {
    const float s = 0.12f * static_cast<float>(n);
    return std::vector<float>{s, s, 2.0f - s, 2.0f - s};
  };
  // clang-format off
  const Row rows[] = {
      // what                             made by           frames kind after volleys: easy, normal, hard                speeds: easy, normal, hard                          headings
      {"swerving fighter",               swerving,         100,   0,   0,    {{30}, {30}, {30, 60}},                      {{0.15f}, {0.15f, 0.2f, 0.2f}, {0.15f, 0.2f, 0.2f}}, swervingHeadings},
      {"side raider's fans",             raider,           250,   1,   1,    {fans, fans, fans},                          {fan, fan, fan},                                     fanHeadings},
      {"side raider's shootable bullet", raider,           250,   13,  1,    {{}, {}, fans},                              {{}, {}, {0.15f}},                                   atTheShip},
      {"station gunship's spirals",      gunshipAttacking, 120,   1,   1,    {every(8), every(4), every(2)},              {spiral, spiral, spiral},                            spiralHeadings},
  };
  // clang-format on
  for (const Row& r : rows) {
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(std::string(r.what) + ", " + harness::DifficultyName(difficulty));
      GameHarness game({.difficulty = difficulty, .shipCannotBeHit = true});
      const CEnemyPlayer* ship = harness::ShipInPlay(3.0f, -6.0f, 100000);
      const CEnemyGlobal* enemy = r.make();
      std::vector<int32_t> volleys;
      std::vector<std::vector<float>> speeds;
      for (int64_t i = 0; i < r.frames; ++i) {
        const float aim = zet::GetDirectionAngle(enemy->GetPosition(), ship->GetPosition());
        const harness::Snapshot<CENormalAttack> before;
        game.Step();
        const std::vector<CENormalAttack*> made = before.New(harness::OfKind{r.bulletKind});
        if (made.empty()) continue;
        volleys.push_back(enemy->workInt[0] - r.countedAfter);
        speeds.emplace_back();
        std::vector<float> headings;
        for (const CENormalAttack* b : made) {
          speeds.back().push_back(b->initialSpeed);
          headings.push_back(b->workFloat[kBulletHeading]);
        }
        std::sort(speeds.back().begin(), speeds.back().end());
        EXPECT_TRUE(area3_headings::HeadingsAre(headings, r.headings(difficulty, volleys.size() - 1, aim)))
            << "the headings of its volley at frame " << volleys.back();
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

// Where the ship is held while an enemy flies its path or dies, away from
// where they start, so that "toward the ship" is neither "toward the
// middle" nor "on the spot".
constexpr float kShipX = -4.0f, kShipZ = -6.0f;
constexpr float kPiF = 3.141592f;
// A field edge it leaves by, from its last frame followed.
const area3_paths::Mark kLast{area3_paths::kStart, -1};

// Each enemy alone on the field, from its first frame until it has left it:
// how long each state of its routine lasts and its path through them, each
// step a figure of its rule (a share of the way it closes a frame, a step,
// a step's growth, a sign), and the edge it leaves by.
//   - the small fighters come in upside down (the roll's half-turn the way
//     round for their side), right themselves while they close a 32nd of
//     the way a frame on their depth and drop (or climb) to the plane, make
//     a run of 180 frames on it drifting toward the ship (0.002 a frame
//     faster), and leave up the field, 0.005 a frame faster;
//   - the swerving fighters roll 0.02 a frame one way, the other from frame
//     60 of their flight; their speed falls 0.0062 a frame for 39 frames,
//     holds and grows after frame 90;
//   - the side raiders close a 32nd of the way a frame on x -5 or 5 and on
//     the plane for 60 + 161 frames, then leave up the field rolling away
//     from the middle;
//   - the fighters with a parting volley close on their depth for 121
//     frames, then drift out from the middle and settle 0.032 up the field
//     of it, and leave up the field at 180;
//   - the crossing gunships come in 0.07 a frame for 120 frames and cross
//     at 0.06 for 240 while they close on the plane, then leave up the
//     field rolling;
//   - the heavy gunship closes a 16th of the way on the plane and on z 3,
//     at least 0.035 a frame down the field, and from frame 180 leaves down
//     it 0.001 a frame faster;
//   - the battleship closes on x -6 (6) for 241 frames, first toward z 5,
//     crosses to rest beyond the middle, holds 241 frames and leaves up the
//     field;
//   - the formation controllers rise a 32nd of the way to y -20 (and slide
//     to x -10 or 10) for 600 frames and go.
TEST(Area3Enemies, EachMapEnemyFliesItsPath) {
  using namespace area3_paths;
  constexpr float kCatch = 1.0f / 32.0f;
  constexpr int64_t kRule = kAsItsRuleTakes, kEnd = kToTheEnd;
  struct Row {
    std::string what;
    std::function<CEnemyGlobal*()> make;
    std::vector<StateRun> runs;
    std::vector<Check> path;
    int64_t frames = 1500;
  };
  const auto make = [](int32_t kind, int32_t column) {
    return std::function<CEnemyGlobal*()>([kind, column] { return new K(kind, column); });
  };
  // A small fighter at column 20 (x 5), from above or below, to its depth.
  const auto smallFighter = [&](int32_t kind, float depth) {
    const bool fromAbove = kind == K::kFighterFromAbove || kind == K::kFighterFromAboveFar;
    return Row{
        "small fighter " + std::to_string(kind),
        make(kind, 20),
        {{1, kRule}, {2, 180}, {3, kEnd}},
        {Stays(Axis::kRoll, kPiF, 1e-6f, {kStart, 0}, {kStart, 0}), Closes(Axis::kRoll, 0.0f, {1, 0}, {1, -1}),
         Eases(Axis::kZ, depth, kCatch, {1, 1}, {2, 0}), Moves(Axis::kY, fromAbove ? -1.0f : 1.0f, {1, 0}, {1, -1}),
         Stays(Axis::kY, 0.0f, 0.0f, {2, 0}, {2, -1}), Stays(Axis::kX, 5.0f, 0.0f, {1, 0}, {1, 10}),
         Closes(Axis::kX, kShipX, {1, 0}, {1, -1}), SpeedsUp(Axis::kX, -0.002f, {2, 1}, {2, 40}),
         SpeedsUp(Axis::kZ, -0.0005f, {2, 1}, {2, -1}), SpeedsUp(Axis::kZ, -0.0105f, {3, 0}, {3, 0}),
         SpeedsUp(Axis::kZ, 0.005f, {3, 1}, {3, 40}), Beyond(Axis::kZ, 14.0f, kLast)}};
  };
  const auto sideRaider = [&](int32_t kind, float fromX, float targetX) {
    return Row{
        "side raider " + std::to_string(kind),
        make(kind, 20),
        {{1, 60}, {2, 161}, {3, kEnd}},
        {Stays(Axis::kX, fromX, 0.0f, {kStart, 0}, {kStart, 0}), Eases(Axis::kX, targetX, kCatch, {1, 1}, {3, 0}),
         Eases(Axis::kY, 0.0f, kCatch, {1, 1}, {3, 0}), SpeedsUp(Axis::kZ, 0.0001f, {2, 1}, {2, 10}, 1e-6f),
         Steps(Axis::kZ, 0.0001f, {2, 11}, {2, 11}, 1e-6f), Steps(Axis::kZ, -0.01f, {3, 0}, {3, 0}, 1e-6f),
         SpeedsUp(Axis::kZ, 0.004f, {3, 1}, {3, 40}),
         SpeedsUp(Axis::kRoll, targetX > 0.0f ? 0.001f : -0.001f, {3, 1}, {3, 40}), Beyond(Axis::kZ, 14.0f, kLast)}};
  };
  const auto volleyFighter = [&](int32_t kind, float depth) {
    return Row{"fighter with a parting volley " + std::to_string(kind),
               make(kind, 20),
               {{1, 180}, {2, kEnd}},
               {Eases(Axis::kZ, depth, kCatch, {1, 1}, {1, 121}),
                Eases(Axis::kZ, depth + 0.001f / kCatch, kCatch, {1, 122}, {2, 0}),
                Stays(Axis::kX, 5.0f, 0.0f, {1, 0}, {1, 121}), SpeedsUp(Axis::kX, 0.001f, {1, 122}, {1, -1}),
                Moves(Axis::kRoll, -1.0f, {1, 122}, {1, -1}), SpeedsUp(Axis::kZ, 0.005f, {2, 1}, {2, 30}),
                Beyond(Axis::kZ, 14.0f, kLast)}};
  };
  const auto crossingGunship = [&](int32_t kind, float toward) {
    return Row{"crossing gunship " + std::to_string(kind),
               make(kind, 20),
               {{1, 120}, {2, 240}, {3, kEnd}},
               {Stays(Axis::kX, -15.0f * toward, 0.0f, {kStart, 0}, {kStart, 0}),
                Steps(Axis::kX, 0.07f * toward, {1, 1}, {2, 0}), Steps(Axis::kX, 0.06f * toward, {2, 1}, {3, 0}),
                Eases(Axis::kY, 0.0f, kCatch, {1, 1}, {3, 0}), Stays(Axis::kZ, -5.0f, 0.0f, {1, 0}, {3, 0}),
                SpeedsUp(Axis::kZ, 0.005f, {3, 1}, {3, 40}), SpeedsUp(Axis::kRoll, 0.001f * toward, {3, 1}, {3, 40}),
                Beyond(Axis::kZ, 14.0f, kLast)}};
  };
  const auto battleship = [&](int32_t kind, float side) {
    return Row{"battleship " + std::to_string(kind),
               make(kind, 0),
               {{1, 241}, {2, kRule}, {3, 241}, {4, kEnd}},
               {Eases(Axis::kX, 6.0f * side, kCatch, {1, 1}, {2, 0}), Moves(Axis::kZ, -1.0f, {1, 0}, {1, 60}),
                Stays(Axis::kZ, 5.0f, 1.01f, {1, 0}, {1, -1}), SpeedsUp(Axis::kX, -0.002f * side, {2, 2}, {2, 20}),
                Stays(Axis::kX, -6.0f * side, 0.25f, {3, 0}, {4, -1}), SpeedsUp(Axis::kZ, 0.005f, {4, 1}, {4, -1}),
                Beyond(Axis::kZ, 14.0f, kLast)},
               2000};
  };
  const auto formation = [&](int32_t kind, float toX) {
    std::vector<Check> path{Eases(Axis::kY, -20.0f, kCatch, {1, 1}, {1, -1})};
    path.push_back(kind == K::kFormationRising ? Stays(Axis::kX, 5.0f, 0.0f, {1, 0}, {1, -1})
                                               : Eases(Axis::kX, toX, kCatch, {1, 1}, {1, -1}));
    return Row{"formation controller " + std::to_string(kind), make(kind, 20), {{1, 600}}, path, 700};
  };
  const Row rows[] = {
      smallFighter(K::kFighterFromAbove, 6.0f),
      smallFighter(K::kFighterFromAboveFar, 9.0f),
      smallFighter(K::kFighterFromBelow, 3.0f),
      smallFighter(K::kFighterFromBelowNear, 0.0f),
      // From the left (x -5: its side flag set) it rolls one way first,
      // from the right (x 5) the other.
      {"swerving fighter 10 from the left",
       make(K::kSwervingFighter, 10),
       {{1, kEnd}},
       {Stays(Axis::kZ, 15.0f + 1.5f - 0.4907f, 1e-3f, {kStart, 0}, {kStart, 0}),
        Steps(Axis::kRoll, -0.02f, {1, 1}, {1, 59}), Steps(Axis::kRoll, 0.02f, {1, 60}, {1, 120}),
        SpeedsUp(Axis::kTravel, -0.0062f, {1, 2}, {1, 39}), Steps(Axis::kTravel, 0.5f - 39 * 0.0062f, {1, 40}, {1, 90}),
        SpeedsUp(Axis::kTravel, 0.0062f, {1, 91}, {1, 120}), Moves(Axis::kX, 1.0f, {1, 0}, {1, 60}),
        Beyond(Axis::kZ, -14.0f, kLast)}},
      {"swerving fighter 11 from the right",
       make(K::kSwervingFighterFast, 20),
       {{1, kEnd}},
       {Stays(Axis::kZ, 15.0f - 0.5103f, 1e-3f, {kStart, 0}, {kStart, 0}), Steps(Axis::kRoll, 0.02f, {1, 1}, {1, 59}),
        Steps(Axis::kRoll, -0.02f, {1, 60}, {1, 120}), SpeedsUp(Axis::kTravel, -0.0062f, {1, 2}, {1, 39}),
        Steps(Axis::kTravel, 0.52f - 39 * 0.0062f, {1, 40}, {1, 90}), Moves(Axis::kX, -1.0f, {1, 0}, {1, 60}),
        Beyond(Axis::kZ, -14.0f, kLast)}},
      sideRaider(K::kSideRaiderFromLeft, -15.0f, -5.0f),
      sideRaider(K::kSideRaiderFromRight, 15.0f, 5.0f),
      sideRaider(K::kSideRaiderLowFromLeft, -15.0f, 5.0f),
      sideRaider(K::kSideRaiderLowFromRight, 15.0f, -5.0f),
      volleyFighter(K::kRedFighter, 3.0f),
      volleyFighter(K::kFighter, 1.0f),
      crossingGunship(K::kCrossingGunshipToRight, 1.0f),
      crossingGunship(K::kCrossingGunshipToLeft, -1.0f),
      {"heavy gunship",
       make(K::kHeavyGunship, 20),
       {{1, 180}, {2, kEnd}},
       {Eases(Axis::kY, 0.0f, 1.0f / 16.0f, {1, 1}, {2, 0}), Eases(Axis::kZ, 3.0f, 1.0f / 16.0f, {1, 1}, {1, 40}),
        Steps(Axis::kZ, -0.035f, {1, 70}, {2, 0}), SpeedsUp(Axis::kZ, -0.001f, {2, 1}, {2, -1}),
        Stays(Axis::kX, 5.0f, 0.0f, {kStart, 0}, kLast), Beyond(Axis::kZ, -14.0f, kLast)}},
      battleship(K::kBattleshipFromLeft, -1.0f),
      battleship(K::kBattleshipFromRight, 1.0f),
      formation(K::kFormationRising, 0.0f),
      formation(K::kFormationToLeft, -10.0f),
      formation(K::kFormationToRight, 10.0f),
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    const lives::Life life = lives::Follow(game, r.make(), {.frames = r.frames});
    EXPECT_TRUE(RunsAre(life, r.runs));
    EXPECT_TRUE(AllHold(life, r.path));
    EXPECT_GE(life.gone, 0) << "it never left\n" << life.Story();
    EXPECT_EQ(life.lifeOut, -1) << life.Story();
  }
}

// What the map's formations and wave controllers launch, and the falling
// debris, each alone on the field (a formation's followers with their
// controller) until it has left it:
//   - a formation's fighter follows its controller up for its follow
//     frames at its side offset, climbs to the plane 0.0005 a frame faster
//     up the field (0.005 a frame faster up in the climb's lower half),
//     makes its run of 180 frames drifting toward the ship, and leaves up
//     the field; the gunship follows for 190, climbs straight up, drifts a
//     thousandth of the way a frame to the middle for 300 frames while it
//     falls back 0.00015 a frame faster, and leaves up the field;
//   - the station gunships close an eighth of the way a frame on their
//     station and on the plane, the divers and climbers drifting on as they
//     came while they fire and the crossers holding it, for 660 frames, and
//     leave: the divers down the field, the climbers up it, the crossers
//     the way they face (away from their station's side), climbing, each
//     spinning 0.002 a frame faster;
//   - a circler stands on its circle from its first frame, 0.25 of a
//     half-turn on from the next for each of its place in the ring, and
//     goes round it 0.015 of a half-turn a frame (from up the field toward
//     +x), closing from radius 10 to 8 by 0.03 a frame, firing on it for 600
//     frames, then spiralling out by 0.03 a frame;
//   - the debris keeps its sideways speed, streams down the field at 0.75
//     and falls 0.01 a frame faster until it is below the sea's line.
TEST(Area3Enemies, EachLaunchedEnemyFliesItsPath) {
  using namespace area3_paths;
  constexpr int64_t kRule = kAsItsRuleTakes, kEnd = kToTheEnd;
  constexpr float kClose = 1.0f / 8.0f;
  struct Row {
    std::string what;
    std::function<CEnemyGlobal*()> make;
    std::vector<StateRun> runs;
    std::vector<Check> path;
  };
  // A formation's follower, made as its controller makes it at column 20
  // (x 5): the one with the given follow frames.
  const auto follower = [](int32_t followFrames) {
    return std::function<CEnemyGlobal*()>([followFrames]() -> CEnemyGlobal* {
      (new K(K::kFormationRising, 20))->Move();  // its first frame makes its group
      for (L* l : FindObjects<L>())
        if (l->workInt[L::kFollowFrames] == followFrames) return l;
      return nullptr;
    });
  };
  const auto station = [](int32_t kind, plat::Vector3 from, float toX, float toZ) {
    return std::function<CEnemyGlobal*()>(
        [=] { return new L(nullptr, kind, from.x, from.y, from.z, toX, 0.0f, toZ, 0, 0, 0); });
  };
  const auto stationPath = [&](float toX, float toZ, std::vector<Check> leaving) {
    std::vector<Check> path{Eases(Axis::kX, toX, kClose, {1, 1}, {2, 0}), Eases(Axis::kY, 0.0f, kClose, {1, 1}, {3, 0}),
                            Eases(Axis::kZ, toZ, kClose, {1, 1}, {2, 0}),
                            SpeedsUp(Axis::kRoll, 0.002f, {3, 1}, {3, -1})};
    path.insert(path.end(), leaving.begin(), leaving.end());
    return path;
  };
  const Row rows[] = {
      {"a formation's fighter, 3 to its left for 160 frames",
       follower(160),
       {{1, 160}, {2, kRule}, {3, 180}, {4, kEnd}},
       {Stays(Axis::kX, 5.0f - 3.0f, 0.0f, {1, 0}, {1, -1}), Moves(Axis::kY, 1.0f, {1, 0}, {1, -1}),
        SpeedsUp(Axis::kY, 0.005f, {2, 1}, {2, 10}), SpeedsUp(Axis::kZ, 0.0005f, {2, 1}, {2, -1}),
        Stays(Axis::kY, 0.0f, 0.0f, {3, 0}, {3, -1}), SpeedsUp(Axis::kX, -0.002f, {3, 1}, {3, 40}),
        SpeedsUp(Axis::kZ, -0.001f, {3, 1}, {3, -1}), Moves(Axis::kRoll, 1.0f, {3, 0}, {3, 40}),
        SpeedsUp(Axis::kZ, -0.051f, {4, 0}, {4, 0}), SpeedsUp(Axis::kZ, 0.005f, {4, 1}, {4, 40}),
        Beyond(Axis::kZ, 14.0f, kLast)}},
      {"a formation's gunship",
       follower(190),
       {{1, 190}, {2, kRule}, {3, 300}, {4, kEnd}},
       {Stays(Axis::kX, 5.0f, 0.0f, {1, 0}, {2, -1}), Stays(Axis::kZ, 6.0f, 0.0f, {1, 0}, {3, 0}),
        Moves(Axis::kY, 1.0f, {2, 0}, {2, -1}), Stays(Axis::kY, 0.0f, 0.0f, {3, 0}, {3, -1}),
        Eases(Axis::kX, 0.0f, 0.001f, {3, 1}, {3, -1}), SpeedsUp(Axis::kZ, -0.00015f, {3, 1}, {3, -1}),
        SpeedsUp(Axis::kZ, -0.05015f, {4, 0}, {4, 0}), SpeedsUp(Axis::kZ, 0.005f, {4, 1}, {4, 40}),
        Beyond(Axis::kZ, 14.0f, kLast)}},
      {"a diver",
       station(L::kDiver, {-5.0f, 8.0f, 20.0f}, -5.0f, 6.0f),
       {{1, kRule}, {2, 660}, {3, kEnd}},
       stationPath(-5.0f, 6.0f,
                   {Stays(Axis::kYaw, kPiF, 0.0f, {kStart, 0}, kLast), Moves(Axis::kZ, -1.0f, {2, 1}, {2, -1}),
                    Steps(Axis::kZ, 0.002f, {3, 0}, {3, 0}), SpeedsUp(Axis::kZ, -0.01f, {3, 1}, {3, -1}),
                    Beyond(Axis::kZ, -14.0f, kLast)})},
      {"a climber",
       station(L::kClimber, {10.0f, -8.0f, -20.0f}, 10.0f, -4.0f),
       {{1, kRule}, {2, 660}, {3, kEnd}},
       stationPath(10.0f, -4.0f,
                   {Stays(Axis::kYaw, 0.0f, 0.0f, {kStart, 0}, kLast), Moves(Axis::kZ, 1.0f, {2, 1}, {2, -1}),
                    Steps(Axis::kZ, -0.002f, {3, 0}, {3, 0}), SpeedsUp(Axis::kZ, 0.01f, {3, 1}, {3, -1}),
                    Beyond(Axis::kZ, 14.0f, kLast)})},
      {"a crosser from the left",
       station(L::kCrosser, {-10.0f, 8.0f, 0.0f}, 10.0f, 0.0f),
       {{1, kRule}, {2, 660}, {3, kEnd}},
       stationPath(10.0f, 0.0f,
                   {Stays(Axis::kYaw, 4.712388f, 0.0f, {kStart, 0}, kLast),
                    Eases(Axis::kX, 10.0f, kClose, {2, 1}, {3, 0}), SpeedsUp(Axis::kX, -0.01f, {3, 1}, {3, -1}),
                    SpeedsUp(Axis::kY, 0.01f, {3, 1}, {3, -1}), Beyond(Axis::kX, -20.0f, kLast)})},
      {"a crosser from the right",
       station(L::kCrosser, {10.0f, 8.0f, 4.0f}, -10.0f, 4.0f),
       {{1, kRule}, {2, 660}, {3, kEnd}},
       stationPath(-10.0f, 4.0f,
                   {Stays(Axis::kYaw, 1.570796f, 0.0f, {kStart, 0}, kLast),
                    Eases(Axis::kX, -10.0f, kClose, {2, 1}, {3, 0}), SpeedsUp(Axis::kX, 0.01f, {3, 1}, {3, -1}),
                    SpeedsUp(Axis::kY, 0.01f, {3, 1}, {3, -1}), Beyond(Axis::kX, 20.0f, kLast)})},
      {"a circler, third in its ring",
       [] { return new L(nullptr, L::kCircler, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2, 0, 0); },
       {{1, 67}, {2, 600}, {3, kEnd}},
       {Stays(Axis::kBearing, 0.015f + 2 * 0.25f, 1e-5f, {kStart, 0}, {kStart, 0}),
        Steps(Axis::kBearing, 0.015f, {kStart, 1}, kLast), Stays(Axis::kRadius, 10.0f, 1e-5f, {kStart, 0}, {kStart, 0}),
        Steps(Axis::kRadius, -0.03f, {1, 1}, {1, -1}), Stays(Axis::kRadius, 8.0f, 1e-4f, {2, 0}, {3, 0}),
        Steps(Axis::kRadius, 0.03f, {3, 1}, {3, -1}), Steps(Axis::kYaw, 0.015f * kPiF, {kStart, 1}, kLast),
        Eases(Axis::kY, 0.0f, kClose, {kStart, 1}, {kStart, 40})}},
      {"falling debris",
       [] { return new L(nullptr, L::kDebris, 2.0f, 5.0f, 10.0f, 0.05f, 0.3f, -0.75f, 0, 0, 0); },
       {{0, kEnd}},
       {Steps(Axis::kX, 0.05f, {kStart, 1}, kLast), Steps(Axis::kZ, -0.75f, {kStart, 1}, kLast),
        SpeedsUp(Axis::kY, -0.01f, {kStart, 2}, kLast), Beyond(Axis::kY, -10.0f, kLast),
        Stays(Axis::kY, 0.0f, 10.0f, {kStart, 0}, {kStart, -2})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    CEnemyGlobal* enemy = r.make();
    ASSERT_NE(enemy, nullptr);
    const lives::Life life = lives::Follow(game, enemy, {.frames = 1500});
    EXPECT_TRUE(RunsAre(life, r.runs));
    EXPECT_TRUE(AllHold(life, r.path));
    EXPECT_GE(life.gone, 0) << "it never left\n" << life.Story();
    EXPECT_EQ(life.lifeOut, -1) << life.Story();
  }
}

// What came (items and sounds of an end, launches of a schedule), a row
// each, against the table's in any order: names the rows the table gives
// that did not come and those that came that it does not, with how many.
testing::AssertionResult SameRows(const std::string& what, const std::vector<std::string>& made,
                                  const std::vector<std::string>& table) {
  std::map<std::string, int> count;
  for (const std::string& m : made) ++count[m];
  for (const std::string& t : table) --count[t];
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << what << ":";
  bool same = true;
  for (const auto& [row, n] : count) {
    if (n == 0) continue;
    same = false;
    const int times = n > 0 ? n : -n;
    failure << "\n  " << (n < 0 ? "the table's " : "") << row << (times > 1 ? " (x" + std::to_string(times) + ")" : "")
            << (n < 0 ? " did not come" : " came, which the table does not give");
  }
  return same ? testing::AssertionSuccess() : failure;
}

// How each enemy ends, alone on the field: shot down (its life set to 0 at a
// frame of its flight) or, the debris, at its own end. What the kill was
// worth, the frames its wreck lasts (from its life running out to its being
// gone), the items it drops and the sounds of explosions and splashes its
// end plays, each on its frame counted from its life running out (or from
// its last frame), the explosions its last frame makes and the medium blasts
// its wreck makes before (the harness has no screen to pan a sound by):
//   - a map's small fighter turns into its wreck, which sets out and falls
//     for 20 frames in four pairs of blasts (each with explosion sound 1)
//     and ends in explosion 12 (its gauge item) with sound 0; a formation's
//     fighter likewise, with no sound of its own at its end;
//   - the fighters, raiders and swerving fighters go at once in explosion
//     12 with its gauge item; the crossing and station gunships in explosion
//     13 with its ring of eight;
//   - the heavy gunship and a formation's gunship drop a burst of eight
//     items and burn for a frame and 45 more, blasts every 4 frames, ending
//     in explosions 14 and 13;
//   - the battleship drops its burst, sinks for a frame, 181 and its last,
//     with large blasts on its sinking's frames 120, 140 and 160;
//   - the debris splashes with its sound, or shot down goes in explosion 15.
TEST(Area3Enemies, EachEnemyEndsItsWay) {
  struct Row {
    std::string what;
    std::function<CEnemyGlobal*()> make;
    int64_t killAt;                   // frame of its flight; -1 it ends by itself
    int32_t points;                   // what the kill was worth
    int64_t wreckFrames;              // -1: no wreck to count (its own end)
    std::vector<std::string> end;     // items and sounds from its life running out, by frame
    std::vector<int32_t> lastBlasts;  // among the explosions of its last frame
    int32_t blasts;                   // medium blasts before its last frame; -1 not counted
    std::vector<area3_paths::Check> path = {};
    std::vector<int32_t> slots = {kSeExplode1, kSeExplode2, kSeExplode3, kSeExplode5, kSeSplash};  // heard
  };
  const auto make = [](int32_t kind, int32_t column) {
    return std::function<CEnemyGlobal*()>([kind, column] { return new K(kind, column); });
  };
  const auto launched = [](int32_t kind, float x, float y, float z, int32_t a11) {
    return std::function<CEnemyGlobal*()>([=] { return new L(nullptr, kind, x, y, z, x, 0.0f, z, 0, 0, a11); });
  };
  // "sound 1 +5", "item 0 +21": what comes on a frame of its end.
  const auto sound = [](int32_t slot, int64_t at) {
    return "sound " + std::to_string(slot) + " +" + std::to_string(at);
  };
  const auto item = [](int32_t kind, int64_t at) { return "item " + std::to_string(kind) + " +" + std::to_string(at); };
  const auto ring = [&](int64_t at) { return std::vector<std::string>(8, item(kItemGauge, at)); };
  const auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // A wreck that falls for 20 frames: two blasts on its frames 4 to 16 of
  // counting, a frame after it set out.
  std::vector<std::string> fighterBlasts;
  for (int64_t at : {5, 9, 13, 17}) fighterBlasts.push_back(sound(kSeExplode2, at));
  std::vector<std::string> gunshipBlasts;
  for (int64_t at = 5; at <= 45; at += 4) gunshipBlasts.push_back(sound(kSeExplode2, at));
  // The battleship's sinking: a big blast as it sets out, a blast every 4
  // frames of its 181 and big ones on 120, 140 and 160 of them, its last.
  std::vector<std::string> sinking{sound(kSeExplode3, 1), sound(kSeExplode3, 183)};
  for (int64_t c = 0; c <= 180; c += 4) sinking.push_back(sound(kSeExplode2, 2 + c));
  for (int64_t c : {120, 140, 160}) sinking.push_back(sound(kSeExplode3, 2 + c));
  const std::vector<std::string> atOnce{item(kItemGauge, 0), sound(kSeExplode2, 0)};
  const std::vector<std::string> inRing = join({ring(0), {sound(kSeExplode3, 0)}});
  const std::vector<int32_t> heavyEnd{kExplosionBigRings, kExplosionBig, kExplosionBig};
  // A fighter's wreck falls 0.001 a frame faster and drops back 0.003 a
  // frame faster over its counting.
  const std::vector<area3_paths::Check> wreckFalls{
      area3_paths::SpeedsUp(area3_paths::Axis::kY, -0.001f, {area3_paths::kStart, -18}, kLast, 1e-6f),
      area3_paths::SpeedsUp(area3_paths::Axis::kZ, -0.003f, {area3_paths::kStart, -18}, kLast, 1e-6f)};
  const Row rows[] = {
      {"small fighter from above",
       make(K::kFighterFromAbove, 20),
       120,
       300,
       1 + 20,
       join({fighterBlasts, {sound(kSeExplode1, 21), sound(kSeExplode2, 21), item(kItemGauge, 21)}}),
       {kExplosionBlast},
       8,
       wreckFalls},
      {"small fighter from below",
       make(K::kFighterFromBelowNear, 20),
       60,
       300,
       1 + 20,
       join({fighterBlasts, {sound(kSeExplode1, 21), sound(kSeExplode2, 21), item(kItemGauge, 21)}}),
       {kExplosionBlast},
       8},
      {"swerving fighter", make(K::kSwervingFighter, 10), 50, 200, 0, atOnce, {kExplosionBlast}, 0},
      {"side raider", make(K::kSideRaiderFromLeft, 20), 100, 0, 0, atOnce, {kExplosionBlast}, 0},
      {"red fighter", make(K::kRedFighter, 20), 100, 800, 0, atOnce, {kExplosionBlast}, 0},
      {"fighter", make(K::kFighter, 20), 100, 300, 0, atOnce, {kExplosionBlast}, 0},
      {"crossing gunship", make(K::kCrossingGunshipToRight, 20), 200, 3000, 0, inRing, {kExplosionBig}, 0},
      // Its wreck rolls -0.001 a frame on the right half of the field, and
      // 0.0001 on the left; it falls 0.001 a frame faster, back 0.002.
      {"heavy gunship on the right",
       make(K::kHeavyGunship, 20),
       100,
       6000,
       1 + 45,
       join({ring(0), gunshipBlasts, {sound(kSeExplode2, 46), sound(kSeExplode3, 46)}}),
       heavyEnd,
       22,
       {area3_paths::Steps(area3_paths::Axis::kRoll, -0.001f, {area3_paths::kStart, -44}, kLast, 1e-6f),
        area3_paths::SpeedsUp(area3_paths::Axis::kY, -0.001f, {area3_paths::kStart, -43}, kLast),
        area3_paths::SpeedsUp(area3_paths::Axis::kZ, -0.002f, {area3_paths::kStart, -43}, kLast)}},
      {"heavy gunship on the left",
       make(K::kHeavyGunship, 10),
       100,
       6000,
       1 + 45,
       join({ring(0), gunshipBlasts, {sound(kSeExplode2, 46), sound(kSeExplode3, 46)}}),
       heavyEnd,
       22,
       {area3_paths::Steps(area3_paths::Axis::kRoll, 0.0001f, {area3_paths::kStart, -44}, kLast, 1e-6f)}},
      {"battleship from the left",
       make(K::kBattleshipFromLeft, 0),
       500,
       30000,
       1 + 181 + 1,
       join({ring(0), sinking}),
       heavyEnd,
       -1,
       // It sinks at the right edge.
       {area3_paths::Beyond(area3_paths::Axis::kX, 12.99f, kLast),
        area3_paths::Steps(area3_paths::Axis::kY, -0.005f, {area3_paths::kStart, -170}, kLast)},
       {kSeExplode2, kSeExplode3}},
      {"a formation's fighter",
       launched(L::kFighter, 5.0f, 0.0f, 0.0f, 1000),
       50,
       300,
       1 + 20,
       join({fighterBlasts, {sound(kSeExplode2, 21), item(kItemGauge, 21)}}),
       {kExplosionBlast},
       8,
       wreckFalls},
      {"a formation's gunship", launched(L::kGunship, 5.0f, 0.0f, 0.0f, 1000), 50, 6000, 1 + 45,
       join({ring(0), gunshipBlasts, {sound(kSeExplode2, 46), sound(kSeExplode3, 46)}}), heavyEnd, 22},
      {"a diver", launched(L::kDiver, 5.0f, 0.0f, 0.0f, 0), 100, 3000, 0, inRing, {kExplosionBig}, 0},
      {"a circler", launched(L::kCircler, 5.0f, 0.0f, 0.0f, 0), 100, 3000, 0, inRing, {kExplosionBig}, 0},
      {"falling debris",
       [] { return new L(nullptr, L::kDebris, 2.0f, 0.0f, 10.0f, 0.0f, 0.0f, -0.75f, 0, 0, 0); },
       -1,
       200,
       -1,
       {sound(kSeSplash, 0)},
       {},
       0},
      {"falling debris shot down",
       [] { return new L(nullptr, L::kDebris, 2.0f, 0.0f, 10.0f, 0.0f, 0.0f, -0.75f, 0, 0, 0); },
       5,
       200,
       0,
       {sound(kSeExplode2, 0)},
       {kExplosionRockBurst},
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    const lives::Life life = lives::Follow(game, r.make(), {.frames = 1000, .killAt = r.killAt});
    ASSERT_GE(life.gone, 0) << life.Story();
    if (r.killAt >= 0) {
      EXPECT_EQ(life.lifeOut, r.killAt) << life.Story();
      EXPECT_EQ(life.WreckFrames(), r.wreckFrames) << "its wreck's frames\n" << life.Story();
    } else {
      EXPECT_EQ(life.lifeOut, -1) << life.Story();
    }
    if (r.killAt >= 0) {
      EXPECT_EQ(life.pointsAtKill, r.points) << "what the kill was worth";
    }
    const int64_t from = r.killAt >= 0 ? life.lifeOut : life.gone;
    std::vector<std::string> end;
    for (const harness::SoundRecord& s : life.sounds) {
      if (s.frame < from || std::find(r.slots.begin(), r.slots.end(), s.slot) == r.slots.end()) continue;
      end.push_back(sound(s.slot, s.frame - from));
    }
    for (const lives::Made& m : life.items)
      if (m.frame >= from) end.push_back(item(m.kind, m.frame - from));
    EXPECT_TRUE(SameRows("its end's items and sounds, by frame from its life running out", end, r.end)) << life.Story();
    std::vector<int32_t> last, wanted = r.lastBlasts;
    int32_t blasts = 0;
    for (const lives::Made& m : life.explosions) {
      if (m.frame == life.gone) last.push_back(m.kind);
      if (m.frame >= from && m.frame < life.gone && m.kind == kExplosionMedium) ++blasts;
    }
    std::sort(last.begin(), last.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_TRUE(std::includes(last.begin(), last.end(), wanted.begin(), wanted.end()))
        << "its last frame's explosions " << testing::PrintToString(last) << " hold the table's "
        << testing::PrintToString(wanted) << "\n"
        << life.Story();
    if (r.blasts >= 0) {
      EXPECT_EQ(blasts, r.blasts) << "its wreck's medium blasts\n" << life.Story();
    }
    EXPECT_TRUE(area3_paths::AllHold(life, r.path));
  }
}

// Where the controllers send their groups, on which frame of theirs (0
// their first): a formation's gunship where the controller stands and its
// six fighters in a V behind it, 3, 4 and 5 to either side and 3, 5 and 7
// back, each following for its own frames at its side offset; a diver
// wave's five from above the far end of the field on frames 10, 30 and 50
// to their stations, a climber wave's from below the near end, a crosser
// wave's five at once across the field; a circler wave's eight on its
// first frame, a quarter of a half-turn apart round the ring.
TEST(Area3Enemies, TheControllersSendTheirGroupsWhereTheirSchedulesSay) {
  struct Row {
    int32_t kind;
    std::vector<std::string> launches;
  };
  // "frame 10: kind 7 from (0, 8, 20) to (0, 4)"
  const auto launch = [](int32_t frame, int32_t kind, plat::Vector3 from, float toX, float toZ) {
    std::ostringstream out;
    out << "frame " << frame << ": kind " << kind << " from (" << from.x << ", " << from.y << ", " << from.z << ") to ("
        << toX << ", " << toZ << ")";
    return out.str();
  };
  // "frame 0: kind 0 from (8, -80, 3), 3 to the side for 170 frames"
  const auto follower = [](int32_t kind, plat::Vector3 from, int32_t lateral, int32_t frames) {
    std::ostringstream out;
    out << "frame 0: kind " << kind << " from (" << from.x << ", " << from.y << ", " << from.z << "), " << lateral
        << " to the side for " << frames << " frames";
    return out.str();
  };
  const auto ring = [](int32_t place) { return "frame 0: kind 10, " + std::to_string(place) + " quarters round"; };
  const float x = 5.0f, y = -80.0f, z = 6.0f;  // the rising formation's controller at column 20
  const Row rows[] = {
      {K::kFormationRising,
       {follower(L::kGunship, {x, y, z}, 0, 190), follower(L::kFighter, {x + 3, y, z - 3}, 3, 170),
        follower(L::kFighter, {x - 3, y, z - 3}, -3, 160), follower(L::kFighter, {x + 4, y, z - 5}, 4, 150),
        follower(L::kFighter, {x - 4, y, z - 5}, -4, 140), follower(L::kFighter, {x + 5, y, z - 7}, 5, 130),
        follower(L::kFighter, {x - 5, y, z - 7}, -5, 120)}},
      {K::kDiverWave,
       {launch(10, L::kDiver, {0, 8, 20}, 0, 4), launch(30, L::kDiver, {-5, 8, 20}, -5, 6),
        launch(30, L::kDiver, {5, 8, 20}, 5, 6), launch(50, L::kDiver, {-10, 8, 20}, -10, 4),
        launch(50, L::kDiver, {10, 8, 20}, 10, 4)}},
      {K::kClimberWave,
       {launch(10, L::kClimber, {-10, -8, -20}, -10, -4), launch(10, L::kClimber, {10, -8, -20}, 10, -4),
        launch(30, L::kClimber, {-5, -8, -20}, -5, -6), launch(30, L::kClimber, {5, -8, -20}, 5, -6),
        launch(50, L::kClimber, {0, -8, -20}, 0, -8)}},
      {K::kCrosserWave,
       {launch(10, L::kCrosser, {-10, 8, -8}, 10, -8), launch(10, L::kCrosser, {-10, 8, 0}, 10, 0),
        launch(10, L::kCrosser, {-10, 8, 8}, 10, 8), launch(10, L::kCrosser, {10, 8, -4}, -10, -4),
        launch(10, L::kCrosser, {10, 8, 4}, -10, 4)}},
      {K::kCirclerWave, {ring(0), ring(1), ring(2), ring(3), ring(4), ring(5), ring(6), ring(7)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("controller " + std::to_string(r.kind));
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    new K(r.kind, kColumn);
    std::vector<std::string> launches;
    for (int32_t frame = 0; frame <= 60; ++frame) {
      const harness::Snapshot<L> before;
      game.Step();
      for (const L* l : before.New()) {
        if (l->kind == L::kCircler) {
          launches.push_back(ring(static_cast<int32_t>(l->workFloat[L::kPhaseOffset] / L::kRingSpacing)));
        } else if (l->kind == L::kFighter || l->kind == L::kGunship) {
          launches.push_back(follower(l->kind, l->GetPosition(), static_cast<int32_t>(l->workFloat[L::kLateral]),
                                      l->workInt[L::kFollowFrames]));
        } else {
          launches.push_back(
              launch(frame, l->kind, l->GetPosition(), l->workFloat[L::kStation], l->workFloat[L::kStation + 2]));
        }
      }
    }
    EXPECT_TRUE(SameRows("its launches", launches, r.launches));
  }
}

// A crossing gunship in the lower field (z 1 or less as it comes) faces up
// the field and fires its missile pairs up it, one in the upper field is
// turned about and fires them down it: a pair on every 8th frame of its
// 240 crossing (30), from 1 either side of it and 1 ahead, along 0 (up) or
// 1 (down), at 0.5, turning at most 0.001 a frame.
TEST(Area3Enemies, ACrossingGunshipFiresItsMissilesTowardTheFarEnd) {
  struct Case {
    int32_t column;  // z 15 - column
    float yaw, heading, ahead;
  };
  for (const Case& c : {Case{20, 0.0f, 0.0f, 1.0f}, Case{10, kPiF, 1.0f, -1.0f}}) {
    SCOPED_TRACE("z " + std::to_string(15 - c.column));
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    auto* gunship = new K(K::kCrossingGunshipToRight, c.column);
    std::vector<int32_t> pairsAt;  // its crossing's count
    std::vector<std::vector<float>> pairs, table;
    for (int frame = 0; frame < 400 && gunship->workInt[K::kState] < 3; ++frame) {
      const plat::Vector3 at = gunship->GetPosition();
      const int32_t count = gunship->workInt[K::kFrame];
      const bool crossing = gunship->workInt[K::kState] == 2;
      const harness::Snapshot<CEneyMissile> before;
      game.Step();
      const std::vector<CEneyMissile*> made = before.New();
      if (made.empty()) continue;
      if (!crossing) ADD_FAILURE() << "a missile before its crossing";
      pairsAt.push_back(count);
      pairs.emplace_back();
      // Where each was made, less its first frame's move.
      for (const CEneyMissile* m : made)
        pairs.back().insert(pairs.back().end(),
                            {m->GetX() - m->velocityX - at.x, m->GetZ() - m->velocityZ - at.z,
                             m->workFloat[kMissileHeading], m->workFloat[kMissileTopSpeed], m->turnLimit});
      table.push_back({-1.0f, c.ahead, c.heading, 0.5f, 0.001f, 1.0f, c.ahead, c.heading, 0.5f, 0.001f});
    }
    EXPECT_FLOAT_EQ(gunship->modelBlock.yaw, c.yaw) << "which way it faces";
    std::vector<int32_t> every8;
    for (int32_t at = 0; at < 240; at += 8) every8.push_back(at);
    EXPECT_EQ(pairsAt, every8) << "its crossing's frames with a pair";
    EXPECT_TRUE(harness::VolleysNear(pairsAt, pairs, table, 1e-4f))
        << "each pair's missiles: x and z off the gunship, heading, speed and turn";
  }
}

}  // namespace
}  // namespace area3_enemies_test
