// Area 3's stage mid-boss: its pieces' figures, the report to the stage
// 243 frames after the body's end on both ends (after the alert and the set
// piece) and what each end cues, the crash winning over the escape, a
// cycle's volleys (frames, headings and speeds, by difficulty) and the set
// piece's missiles, flight and debris.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area3/Area3Paths.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area3_midboss2_test {
namespace {

// The stage's place: only its sub-state, which each signal raises.
using StageStandIn = harness::StillStage;

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyMB03_02;

constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired

// Its fight: up to four cycles of 1024 frames; its crash and its climb
// away each end on their 120th frame.
constexpr int32_t kCycleFrames = 1024, kCyclesBeforeEscape = 4;
constexpr int32_t kCrashFrames = 120, kClimbFrames = 120;

// The controller as the stage makes it, the body made on its first frame,
// against a ship that cannot be hit.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    stage = new StageStandIn;
    gMapScrollEnabled = 1;
    controller = static_cast<K*>(MakeGEnemyMB03_02(stage));
    game.Step();
    body = FindObject<K>(K::kBody);
  }
  // The body landed, in its fight at that frame of its cycle.
  void FightFrom(int32_t frame) {
    body->workInt[K::kState] = K::kFighting;
    body->workInt[K::kCounter] = frame;
    body->modelBlock.y = 0.0f;
    body->modelBlock.z = 5.0f;
  }
  void Step() { cues.Step(); }
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget) {
    return harness::StepUntilWith([this] { Step(); }, test, budget);
  }

  GameHarness game;
  cues::Log cues{game};
  StageStandIn* stage = nullptr;
  K* controller = nullptr;
  K* body = nullptr;
};

// Every kind as its row builds it: figures, hit boxes, how it hangs on the
// object it is given, where it starts.
TEST(GEnemyMB03_02, ConstructionTable) {
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  const auto wing = [&](int32_t model, float s) {
    return Figures{.model = model,
                   .hit = kHitTakesDamage,
                   .harm = kHarmAttack,
                   .destruction = kLives,
                   .hangs = Hangs::kParentAndOwner,
                   .boxes = {{{s * 0.4f, 0, 0}, cube(0.7f)}, {{s * 0.75f, 0, -0.1f}, cube(0.7f)}}};
  };
  GameHarness game;
  gMapScrollEnabled = 1;
  auto* stage = new StageStandIn;
  auto* controller = new K(stage, K::kController);
  EXPECT_EQ(gMapScrollEnabled, 0) << "made, the controller stops the map";
  EXPECT_TRUE(
      harness::BuiltAs(*controller, stage,
                       {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}, .hangs = Hangs::kParent}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 15}));
  auto* body = new K(controller, K::kBody);
  EXPECT_TRUE(harness::BuiltAs(*body, controller,
                               {.model = 139,
                                .scale = 3.3f,
                                .life = 10000,
                                .points = 12000,
                                .hit = kBlock,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = cube(0.7f),
                                .homing = 1,
                                .aim = 1,
                                .bladeStop = 1,
                                .boxes = {{{0, 0, 0.3f}, cube(0.5f)},
                                          {{0, 0, -0.3f}, cube(0.3f)},
                                          {{-0.4f, 0, 0}, cube(0.7f)},
                                          {{0.4f, 0, 0}, cube(0.7f)}}}));
  EXPECT_EQ(body->controller.Get(), controller);
  EXPECT_TRUE(harness::IsAt(body->GetPosition(), {0, 0, 20}));
  EXPECT_TRUE(harness::BuiltAs(*new K(body, K::kLeftWing), body, wing(140, -1.0f)));
  EXPECT_TRUE(harness::BuiltAs(*new K(body, K::kRightWing), body, wing(141, 1.0f)));
  auto* setPiece = new K(controller, K::kSetPiece);
  EXPECT_TRUE(
      harness::BuiltAs(*setPiece, controller, {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}}));
  EXPECT_TRUE(harness::IsAt(setPiece->GetPosition(), {0, 0, 15}));
  for (int32_t kind = 4; kind <= 9; ++kind) {
    EXPECT_TRUE(harness::BuiltAs(*new K(body, kind), body, {.hit = kBlock, .harm = kHarmBody, .destruction = kLives}))
        << "kind " << kind << ": the common settings only";
  }
}

// It lands, opens its wings on the 60th frame on the plane and is exposed
// on the 61st; whichever way the body ends, the stage hears of it 243
// frames after the body is gone, once, after the alert and the set piece.
// Destroyed, the first frame of its crash holds the ship, clears the field
// of bullets and starts the camera sequence, and the giant blast that ends
// it dips the light; climbing away it cues none of these. Either way the
// set piece starts its camera (preset 18, script 306) with the alert.
TEST(GEnemyMB03_02, ReportsTheEnd243FramesAfterTheBodyWhicheverWayItEnds) {
  using Cues = cues::Set;
  struct Case {
    const char* name;
    std::function<void(K&)> end;
    int64_t bodyFrames;  // from the end's trigger to the body's last frame
    Cues endStarts;      // on the end's first frame
    Cues bodyGoes;       // on the body's last frame
  };
  const Case cases[] = {
      {"destroyed",
       [](K& b) { b.life = 0; },
       1 + 1 + kCrashFrames,
       {"bullets cleared", "camera sequence on", "ship held"},
       {"light 52"}},
      {"four cycles over",
       [](K& b) {
         b.workInt[K::kCycles] = kCyclesBeforeEscape - 1;
         b.workInt[K::kCounter] = kCycleFrames - 1;
       },
       1 + 1 + kClimbFrames,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight f;
    ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kFighting; }, 400));
    EXPECT_EQ(f.body->hitFlags.shotHit, kHitTakesDamage);
    f.game.Step(10);
    EXPECT_GT(FindObject<K>(K::kRightWing)->workFloat[K::kOffsetX], 0.3f) << "open";
    EXPECT_LT(FindObject<K>(K::kLeftWing)->workFloat[K::kOffsetX], -0.3f) << "open";
    const ObjectRef<K> body(f.body);
    c.end(*f.body);
    const int64_t from = f.game.Frame();
    ASSERT_TRUE(f.StepUntil([&] { return body.Live() == nullptr; }, 400));
    EXPECT_EQ(f.game.Frame() - from, c.bodyFrames) << "the frames from the end's trigger to the body's last";
    EXPECT_EQ(CountObjects<K>(K::kLeftWing), 0u) << "the wings go with it";
    const int64_t gone = f.game.Frame();
    EXPECT_EQ(f.cues.On(from + 2), c.endStarts) << "the end's first frame\n" << f.cues.Text();
    EXPECT_EQ(f.cues.On(gone), c.bodyGoes) << "the body's last frame\n" << f.cues.Text();
    ASSERT_TRUE(f.StepUntil([&] { return f.stage->SubState() != 0; }, 400));
    EXPECT_EQ(f.game.Frame() - gone, 243);
    EXPECT_EQ(f.game.SoundCount(kSeAlert), 1);
    EXPECT_EQ(CountObjects<K>(K::kSetPiece), 1u);
    int64_t alert = -1;
    for (const harness::SoundRecord& r : f.game.Sounds())
      if (r.slot == kSeAlert) alert = r.frame;
    EXPECT_EQ(f.cues.FrameOf("camera mode 1 preset 18"), alert) << "the set piece's camera comes with the alert\n"
                                                                << f.cues.Text();
    EXPECT_EQ(f.cues.FrameOf("camera 306"), alert) << "the set piece's camera comes with the alert\n" << f.cues.Text();
    EXPECT_EQ(f.cues.FramesOf("camera 306").size(), 1u);
    f.game.Step(10);
    EXPECT_EQ(f.stage->SubState(), 1);
    EXPECT_EQ(CountObjects<K>(K::kController), 0u);
  }
}

// Destroyed on the frame its fourth cycle ends, it crashes (and drops its
// items) instead of climbing away.
TEST(GEnemyMB03_02, TheCrashWinsOverTheEscape) {
  Fight f;
  f.FightFrom(kCycleFrames - 1);
  f.body->workInt[K::kCycles] = kCyclesBeforeEscape - 1;
  f.body->life = 0;
  f.game.Step();
  EXPECT_EQ(f.body->kind, K::kEnd);
  EXPECT_EQ(f.body->workInt[K::kState], K::kCrash);
  EXPECT_EQ(CountObjects<CEnemyItem>(), 8u) << "the burst's ring of items";
}

// A cycle's volleys by difficulty, its frames 0 to 999 (271 to 329 never
// come):
//   - the wing tips' homing lasers on frames 30, 60, 90, 150, 180 and 210:
//     three a tip at 0.2, one straight up the field, one 0.1 to the right
//     and one 0.1 to the left (1.9), on every difficulty;
//   - the spray on frames 400, 396 or 392 to 624, every 16, 12 or 8: seven
//     pairs, the left side's at the spray's angle and 0.01 on a pair to the
//     right of it, the right side's mirrored (2 less those), at 0.1 to
//     0.118; its angle raised to 0.5 before the first and turned back by
//     1.0 once past 1.5, 0.12 on a spray;
//   - the homing fans on frames 720, 768, 816 and 864: 2, 4 or 7 lasers a
//     side at 0.3, from 0.05 either side of straight up the field 0.2, 0.1
//     or 0.05 apart.
TEST(GEnemyMB03_02, CycleVolleysByDifficulty) {
  struct Case {
    int32_t difficulty, sprayFrom, sprayEvery;
    size_t fanLasers;
    float fanGap;  // half-turns between a side's lasers
  };
  const Case cases[] = {{0, 400, 16, 2, 0.2f}, {1, 396, 12, 4, 0.1f}, {2, 392, 8, 7, 0.05f}};
  // A spray's speeds: each of its seven pairs 0.003 faster than the last.
  std::vector<float> spraySpeeds;
  for (int i = 0; i < 7; ++i) spraySpeeds.insert(spraySpeeds.end(), 2, 0.1f + 0.01f * (0.3f * static_cast<float>(i)));
  const std::vector<int32_t> kTipVolleys{30, 60, 90, 150, 180, 210};
  // A tip volley's headings, both tips, in [0, 2).
  const std::vector<float> kTipHeadings{0.0f, 0.0f, 0.1f, 0.1f, 1.9f, 1.9f};
  const auto sorted = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    f.FightFrom(0);
    std::vector<int32_t> sprays, fans, tips, skipped;
    std::vector<float> angles;
    std::vector<std::vector<float>> sprayed, sprayHeadings, sprayTable, fanHeadings, fanSpeeds, tipHeadings, tipSpeeds;
    while (f.body->workInt[K::kCounter] < 1000) {
      const int32_t counter = f.body->workInt[K::kCounter];
      if (counter > K::kSkipFrom && counter < K::kSkipTo) skipped.push_back(counter);
      const float angle = f.body->workFloat[K::kSprayAngle];
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CEHomingLaser001> lasers;
      f.Step();
      if (const std::vector<CENormalAttack*> made = bullets.New(); !made.empty()) {
        EXPECT_EQ(bullets.New(harness::OfKind{3}).size(), 7u) << "the right side's at frame " << counter;
        sprays.push_back(counter);
        angles.push_back(angle);
        std::vector<float> speeds, headings;
        for (const CENormalAttack* b : made) {
          speeds.push_back(b->initialSpeed);
          headings.push_back(b->workFloat[kBulletHeading]);
        }
        sprayed.push_back(sorted(speeds));
        sprayHeadings.push_back(headings);
        // The angle it fires at, as raised or turned back first.
        const float g = angle > 1.5f ? angle - 1.0f : angle < 0.5f ? 0.5f : angle;
        std::vector<float> table;
        for (int i = 0; i < 7; ++i) {
          const float d = 0.01f * static_cast<float>(i);
          table.push_back(g + d);
          table.push_back(2.0f - g - d);
        }
        sprayTable.push_back(table);
      }
      std::vector<float> fanH, fanS, tipH, tipS;
      for (const CEHomingLaser001* l : lasers.New()) {
        const bool fan = l->mode == kHomingTurnDown;
        (fan ? fanH : tipH).push_back(l->workFloat[kLaserHeading]);
        (fan ? fanS : tipS).push_back(l->workFloat[kLaserSpeed]);
        if (!fan) {
          EXPECT_EQ(l->mode, kHomingSnap) << "a tip laser at frame " << counter;
        }
      }
      if (!fanH.empty()) {
        fans.push_back(counter);
        EXPECT_EQ(fanH.size(), 2 * c.fanLasers) << "the fan at frame " << counter;
        fanHeadings.push_back(sorted(fanH));
        fanSpeeds.push_back(fanS);
      }
      if (!tipH.empty()) {
        tips.push_back(counter);
        tipHeadings.push_back(sorted(tipH));
        tipSpeeds.push_back(tipS);
      }
    }
    EXPECT_EQ(skipped, std::vector<int32_t>{}) << "frames of the cycle that never come";
    EXPECT_EQ(tips, kTipVolleys) << "the wing tips' volleys' frames";
    EXPECT_TRUE(harness::VolleysNear(tips, tipHeadings, std::vector(tips.size(), kTipHeadings), 1e-6f))
        << "the wing tips' volleys' headings";
    EXPECT_TRUE(harness::VolleysNear(tips, tipSpeeds, std::vector(tips.size(), std::vector<float>(6, 0.2f))))
        << "the wing tips' volleys' speeds";
    std::vector<int32_t> expected;
    for (int32_t at = c.sprayFrom; at <= 624; at += c.sprayEvery) expected.push_back(at);
    EXPECT_EQ(sprays, expected) << "the spray's frames";
    EXPECT_TRUE(harness::VolleysNear(sprays, sprayed, std::vector(sprays.size(), spraySpeeds))) << "the spray's speeds";
    EXPECT_TRUE(harness::VolleysNear(sprays, sprayHeadings, sprayTable, 1e-5f))
        << "the spray's headings, left and right by pairs, from its angle";
    EXPECT_EQ(fans, (std::vector<int32_t>{720, 768, 816, 864}));
    // A fan's headings, kept in [0, 2): up the field's right side from 0.05,
    // its left side from -0.05 (1.95).
    std::vector<float> fan;
    for (float a = 0.05f; a <= 0.4f; a += c.fanGap) fan.push_back(a);
    for (float a = -0.05f; a >= -0.4f; a -= c.fanGap) fan.push_back(a + 2.0f);
    std::sort(fan.begin(), fan.end());
    EXPECT_TRUE(harness::VolleysNear(fans, fanHeadings, std::vector(fans.size(), fan), 1e-5f)) << "the fans' headings";
    EXPECT_TRUE(
        harness::VolleysNear(fans, fanSpeeds, std::vector(fans.size(), std::vector<float>(2 * c.fanLasers, 0.3f))))
        << "the fans' speeds";
    ASSERT_GE(angles.size(), 10u);
    EXPECT_EQ(angles[0], 0.0f);
    EXPECT_NEAR(angles[1], 0.62f, 1e-5f);
    for (size_t i = 2; i < angles.size(); ++i) {
      const float previous = angles[i - 1] > 1.5f ? angles[i - 1] - 1.0f : angles[i - 1];
      EXPECT_NEAR(angles[i], previous + 0.12f, 1e-5f) << i;
    }
  }
}

// The set piece, made as the body's end is over: on its first frame twelve
// missiles far off up the field (kind 8 at 3.0) and its camera; it flies
// off to the left for 94 frames, then streams debris over the field, a pair
// on every even frame of its count below 32 (15 pairs), each flying across
// at 0.75 + 0.5 sin of its phase b (0.2 on the first, 1.7278757 more on each
// pair, the pair's second 0.3 on) and down the field at 0.75; it goes on
// the frame its count passes 600.
TEST(GEnemyMB03_02, TheSetPieceLaunchesMissilesThenStreamsDebris) {
  Fight f;
  auto* piece = new K(nullptr, K::kSetPiece);
  const ObjectRef<K> ref(piece);
  struct Run {
    int32_t state, frames;
  };
  std::vector<Run> runs;
  std::vector<int32_t> debrisAt;  // its count
  std::vector<std::vector<float>> debris, debrisTable;
  std::vector<float> missiles;  // kind and speed of each
  // Each missile's place as it was made (before its first frame's move),
  // 0.5 on each axis for each before it, off a point within 5 of the
  // launch's (20, 40, -10) on each axis; each debris piece's place off the
  // set piece's where it was made, on the phases a (0 first, 2.6703534 on a
  // pair) and b (0.2 first, 1.7278757 on), the pair's second 0.3 on.
  std::vector<float> missilesOff;
  std::vector<std::vector<float>> debrisOff, debrisOffTable;
  float a = 0.0f, b = 0.2f;
  for (int frame = 0; frame < 1000 && ref.Live() != nullptr; ++frame) {
    const int32_t state = piece->workInt[K::kState];
    const plat::Vector3 at = piece->GetPosition();
    const harness::Snapshot<GEnemyA03P01> before;
    const harness::Snapshot<CEneyMissile> missilesBefore;
    f.Step();
    if (runs.empty() || runs.back().state != state) runs.push_back({state, 0});
    ++runs.back().frames;
    for (const CEneyMissile* m : missilesBefore.New()) {
      missiles.insert(missiles.end(), {static_cast<float>(m->kind), m->workFloat[kMissileTopSpeed]});
      const auto k = static_cast<float>(missilesOff.size() / 3);
      const plat::Vector3 p = m->GetPosition();
      const float off[] = {p.x - m->velocityX - 0.5f * k - 20.0f, p.y - m->velocityY - 0.5f * k - 40.0f,
                           p.z - m->velocityZ - 0.5f * k + 10.0f};
      for (float o : off) missilesOff.push_back(std::fabs(o + 0.05f) <= 5.0f ? 0.0f : o);
    }
    const std::vector<GEnemyA03P01*> made = before.New(harness::OfKind{GEnemyA03P01::kDebris});
    if (made.empty()) continue;
    debrisAt.push_back(ref.Live() != nullptr ? piece->workInt[K::kCounter] : -1);
    debris.emplace_back();
    debrisOff.emplace_back();
    for (const GEnemyA03P01* d : made) {
      debris.back().insert(debris.back().end(), {d->velocityX, d->velocityZ});
      // Where it was made: where it is, less its first frame's move.
      const plat::Vector3 p = d->GetPosition();
      debrisOff.back().insert(debrisOff.back().end(),
                              {p.x - d->velocityX - at.x, p.y - d->velocityY - at.y, p.z - d->velocityZ - at.z});
    }
    debrisTable.push_back({0.75f + 0.5f * std::sin(b), -0.75f, 0.75f + 0.5f * std::sin(b + 0.3f), -0.75f});
    debrisOffTable.push_back({0.0f, 0.25f * std::cos(a) + 0.2f * std::sin(b), 0.25f * std::sin(a) + 0.2f * std::cos(b),
                              0.0f, 0.2f * std::cos(a + 0.3f) + 0.22f * std::sin(b + 0.3f),
                              0.2f * std::sin(a + 0.3f) + 0.22f * std::cos(b + 0.3f)});
    a += 2.6703534f;
    b += 1.7278757f;
  }
  std::vector<int32_t> states, frames;
  for (const Run& r : runs) {
    states.push_back(r.state);
    frames.push_back(r.frames);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2})) << "the launch, the flight off and the debris";
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 94, 601})) << "their frames; then it goes";
  EXPECT_EQ(ref.Live(), nullptr);
  std::vector<float> twelve;
  for (int i = 0; i < 12; ++i) twelve.insert(twelve.end(), {static_cast<float>(kMissileScripted), 3.0f});
  EXPECT_TRUE(harness::FiguresNear(missiles, twelve)) << "its missiles: kind and speed of each";
  EXPECT_TRUE(harness::FiguresNear(missilesOff, std::vector<float>(3 * 12, 0.0f)))
      << "its missiles' places: how far each lies outside its box on x, y and z";
  std::vector<int32_t> even;
  for (int32_t at = 2; at < 32; at += 2) even.push_back(at);
  EXPECT_EQ(debrisAt, even) << "its count on the frames of its debris";
  EXPECT_TRUE(harness::VolleysNear(debrisAt, debris, debrisTable, 1e-5f))
      << "each pair's velocity across and down the field";
  EXPECT_TRUE(harness::VolleysNear(debrisAt, debrisOff, debrisOffTable, 1e-4f))
      << "each pair's places off the set piece's as they were made";
  EXPECT_EQ(f.cues.FrameOf("camera 306"), f.cues.FrameOf("camera mode 1 preset 18")) << f.cues.Text();
  EXPECT_EQ(f.cues.FramesOf("camera 306").size(), 1u) << f.cues.Text();
}

// Where a cycle's shots leave from, from where the body stood as it fired,
// by the frame of its cycle (normal): the wing tips' volleys from 2 either
// side, the left tip's first, each a laser straight up the field from 0.2
// ahead and two from 0.1 either side 0.2 behind, turned 0.1 outward; the
// spray from 3.75 either side and 0.5 behind, a pair at a time, the left
// one along the spray's angle and the right one mirrored; the fans of
// lasers turning down the field from 0.2 either side and 0.5 ahead, the
// right side's first, fanning out to the right of straight up the field
// and the left side's to the left. As it opens, each wing sends off its
// two sparks 2 further out.
TEST(GEnemyMB03_02, EachVolleyLeavesFromItsGuns) {
  {
    Fight f;
    harness::ShipInPlay(-4.0f, -6.0f, 0);
    f.FightFrom(0);
    launches::Log<CENormalAttack, CEHomingLaser001> log(f.body);
    while (f.body->workInt[K::kCounter] < 1000) {
      const int32_t c = f.body->workInt[K::kCounter];
      log.Step(f.game, c, [&] { f.Step(); });
    }
    std::vector<launches::Launch> lasers, spray;
    for (int64_t c : {30, 60, 90, 150, 180, 210}) {
      for (float tip : {-2.0f, 2.0f}) {
        lasers.push_back({c, "homing laser 1", {{"x", tip}, {"z", 0.2f}, {"heading", 0.0f}, {"speed", 0.2f}}});
        lasers.push_back({c, "homing laser 1", {{"x", tip + 0.1f}, {"z", -0.2f}, {"heading", 0.1f}, {"speed", 0.2f}}});
        lasers.push_back({c, "homing laser 1", {{"x", tip - 0.1f}, {"z", -0.2f}, {"heading", 1.9f}, {"speed", 0.2f}}});
      }
    }
    for (int64_t c = 720; c <= 864; c += 48) {
      for (float a = 0.05f; a <= 0.4f; a += 0.1f)
        lasers.push_back({c, "homing laser 8", {{"x", 0.2f}, {"z", 0.5f}, {"heading", a}, {"speed", 0.3f}}});
      for (float a = -0.05f; a >= -0.4f; a -= 0.1f)
        lasers.push_back({c, "homing laser 8", {{"x", -0.2f}, {"z", 0.5f}, {"heading", a}, {"speed", 0.3f}}});
    }
    float g = 0.0f;
    for (int64_t c = 396; c <= 624; c += 12) {
      g = g > 1.5f ? g - 1.0f : g < 0.5f ? 0.5f : g;
      for (int i = 0; i < 7; ++i) {
        const float d = 0.01f * static_cast<float>(i), speed = 0.1f + 0.01f * (0.3f * static_cast<float>(i));
        spray.push_back({c, "bullet 2", {{"x", -3.75f}, {"z", -0.5f}, {"heading", g + d}, {"speed", speed}}});
        spray.push_back({c, "bullet 3", {{"x", 3.75f}, {"z", -0.5f}, {"heading", 2.0f - g - d}, {"speed", speed}}});
      }
      g += 0.12f;
    }
    // A homing laser may turn up to a hundredth in its first move.
    EXPECT_TRUE(launches::Are(log.Only("homing laser"), lasers, 0.011f)) << "its lasers";
    EXPECT_TRUE(launches::Are(log.Only("bullet"), spray, 1e-4f)) << "its spray";
  }

  for (int32_t wing : {K::kLeftWing, K::kRightWing}) {
    SCOPED_TRACE(wing == K::kLeftWing ? "the left wing" : "the right wing");
    const float s = wing == K::kLeftWing ? -1.0f : 1.0f;
    Fight opening;
    K* piece = FindObject<K>(wing);
    ASSERT_NE(piece, nullptr);
    launches::Log<CEnemyEffectCommon> sparks(piece);
    for (int frame = 0; frame < 200; ++frame) sparks.Step(opening.game, frame, [&] { opening.Step(); });
    // Its own: the other wing's lie more than 3 off.
    std::vector<launches::Launch> made;
    for (const launches::Launch& l : sparks.Only("CEnemyEffectCommon 35"))
      if (std::fabs(launches::FigureOf(l, "x")) < 3.0f) made.push_back(l);
    ASSERT_EQ(made.size(), 2u) << "its sparks";
    // From where the wing was before that frame's opening step (0.05 of
    // the body, scaled 3.3): within a fifth.
    EXPECT_TRUE(launches::Are(made,
                              {{made[0].frame, "CEnemyEffectCommon 35", {{"x", 2.0f * s}, {"vx", 0.0f}}},
                               {made[0].frame, "CEnemyEffectCommon 35", {{"x", 2.0f * s}, {"vx", 0.25f * s}}}},
                              0.2f));
  }
}

// The body's path, the ship held off to the left (x -4): it lands closing
// a 32nd of the way a frame on z 5 while it drops a 32nd of the way to the
// plane, at least 0.05 a frame, and holds there 61 frames; in its cycle it
// steers (a thousandth a frame, at most 0.025) for the ship's x and z 6,
// from frame 360 for the middle, from 700 for the ship again and z 0,
// coming to swing about each within 0.4. Destroyed it crashes, falling
// 0.003 a frame faster and drifting back 0.001 a frame faster, on the sea
// (y -10) from about its 82nd frame, the big blasts on its frames 60, 80
// and 100 and the giant one on its 120th, with eight items as it is hit;
// its fourth cycle over, it climbs away 0.02 a frame faster and up the
// field 0.01 a frame faster for 120 frames.
TEST(GEnemyMB03_02, TheBodyLandsSteersAndEndsOnItsPath) {
  using namespace area3_paths;
  constexpr float kShipX = -4.0f;
  constexpr int64_t kRule = kAsItsRuleTakes, kEnd = kToTheEnd;
  constexpr int32_t kCrash = K::kCrash, kSinking = K::kSinking;
  struct Row {
    const char* what;
    std::function<void(Fight&)> from;
    int64_t frames, killAt;
    std::vector<StateRun> runs;
    std::vector<Check> path;
  };
  const Row rows[] = {
      {"landing and its first cycle",
       [](Fight&) {},
       1250,
       -1,
       {{K::kLanding, kRule}, {K::kFighting, kEnd}},
       {Stays(Axis::kY, 10.0f - 10.0f / 32.0f, 1e-5f, {kStart, 0}, {kStart, 0}),
        Stays(Axis::kZ, 15.0f - 10.0f / 32.0f, 1e-5f, {kStart, 0}, {kStart, 0}),
        Eases(Axis::kZ, 5.0f, 1.0f / 32.0f, {K::kLanding, 1}, {K::kLanding, -1}),
        Eases(Axis::kY, 0.0f, 1.0f / 32.0f, {K::kLanding, 1}, {K::kLanding, 50}),
        Stays(Axis::kY, 0.0f, 0.0f, Count(K::kLanding, 1), {K::kLanding, -1}),
        Stays(Axis::kX, kShipX, 0.4f, Count(K::kFighting, 230), Count(K::kFighting, 360)),
        Stays(Axis::kX, 0.0f, 0.4f, Count(K::kFighting, 620), Count(K::kFighting, 700)),
        Stays(Axis::kX, kShipX, 0.4f, Count(K::kFighting, 960), Count(K::kFighting, 1023)),
        Stays(Axis::kZ, 6.0f, 0.4f, Count(K::kFighting, 100), Count(K::kFighting, 700)),
        Stays(Axis::kZ, 0.0f, 0.4f, Count(K::kFighting, 990), Count(K::kFighting, 1023))}},
      {"destroyed",
       [](Fight& f) { f.FightFrom(100); },
       400,
       10,
       {{K::kFighting, 10}, {kCrash, 1}, {kSinking, kEnd}},
       {SpeedsUp(Axis::kY, -0.003f, {kSinking, 1}, {kSinking, 70}),
        Stays(Axis::kY, -10.0f, 0.0f, {kSinking, 85}, {kSinking, -1}),
        SpeedsUp(Axis::kZ, -0.001f, {kSinking, 1}, {kSinking, -1})}},
      {"its fourth cycle over",
       [](Fight& f) {
         f.FightFrom(K::kCycle - 1);
         f.body->workInt[K::kCycles] = K::kCyclesBeforeEscape - 1;
       },
       400,
       -1,
       {{K::kEscape, 1}, {K::kClimbing, kEnd}},
       {SpeedsUp(Axis::kY, 0.02f, {K::kClimbing, 1}, {K::kClimbing, -1}),
        SpeedsUp(Axis::kZ, 0.01f, {K::kClimbing, 1}, {K::kClimbing, -1})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fight f;
    harness::ShipInPlay(kShipX, -6.0f, 0);
    r.from(f);
    const lives::Life life = lives::Follow(f.game, f.body, {.frames = r.frames, .killAt = r.killAt});
    EXPECT_TRUE(RunsAre(life, r.runs));
    EXPECT_TRUE(AllHold(life, r.path));
    if (const int64_t down = FrameOf(life, Count(K::kLanding, 1)); down >= 0 && r.runs.front().state == K::kLanding) {
      // It fights on its 61st frame on the plane.
      EXPECT_EQ(FrameOf(life, {K::kFighting, 0}) - down, 60) << "its frames on the plane before it fights\n"
                                                             << life.Story();
    }
    if (r.killAt < 0) continue;
    // The big blasts' and the giant one's frames of its crash's count.
    const int64_t zero = FrameOf(life, Count(kSinking, 0));
    EXPECT_EQ(life.SoundFrames(kSeExplode3), (std::vector<int64_t>{zero + 60, zero + 80, zero + 100, zero + 120}))
        << life.Story();
    EXPECT_EQ(life.SoundFrames(kSeExplode5), (std::vector<int64_t>{zero + 120})) << life.Story();
    EXPECT_EQ(life.gone, zero + 120) << life.Story();
    EXPECT_EQ(life.ItemKinds(), std::vector<int32_t>(8, kItemGauge)) << life.Story();
    EXPECT_EQ(life.items.front().frame, r.killAt) << life.Story();
  }
}

// The set piece's flight, its camera on it: off its launch point (20, 40,
// -10) it drifts (-0.5, -0.25, 0.5) on its first frame and flies off at
// (-0.75, -0.375, 0.75) a frame to x -50, where it stops; then it closes a
// 32nd of the way a frame on the middle's x and a 128th on y -12, falling
// back down the field 0.02 a frame faster.
TEST(GEnemyMB03_02, TheSetPieceFliesOffAndBackUnderItsCamera) {
  using namespace area3_paths;
  Fight f;
  auto* piece = new K(nullptr, K::kSetPiece);
  f.cues.Name(piece, "the set piece");
  const lives::Life life = lives::Follow(f.game, piece, {.frames = 800, .step = [&] { f.Step(); }});
  EXPECT_TRUE(RunsAre(life, {{1, kAsItsRuleTakes}, {2, kToTheEnd}}));
  EXPECT_TRUE(AllHold(
      life, {Stays(Axis::kX, 19.5f, 1e-5f, {kStart, 0}, {kStart, 0}),
             Stays(Axis::kY, 39.75f, 1e-5f, {kStart, 0}, {kStart, 0}),
             Stays(Axis::kZ, -9.5f, 1e-5f, {kStart, 0}, {kStart, 0}), Steps(Axis::kX, -0.75f, {1, 1}, {1, -1}),
             Steps(Axis::kY, -0.375f, {1, 1}, {1, -1}), Steps(Axis::kZ, 0.75f, {1, 1}, {1, -1}),
             Stays(Axis::kX, -50.0f, 0.75f, {2, 0}, {2, 0}), Eases(Axis::kX, 0.0f, 1.0f / 32.0f, {2, 1}, {2, -1}),
             Eases(Axis::kY, -12.0f, 1.0f / 128.0f, {2, 1}, {2, -1}), SpeedsUp(Axis::kZ, -0.02f, {2, 2}, {2, 200})}));
  EXPECT_EQ(f.cues.FramesOf("camera 306 on the set piece").size(), 1u) << f.cues.Text({"camera"});
}

}  // namespace
}  // namespace area3_midboss2_test
