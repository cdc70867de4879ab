// Area 3's boss, its ground unit: its figures, the rows it mounts from its
// float loops, its place on the platform and the turning stage, the
// turrets' turning law, the last stand's time-out with the defeat it
// starts, what its entrance, defeat and end cue (cameras, music, light),
// the guns' rule of fire, and the craft its hatches launch (their bullets
// and missile), through the removal of anything above them in mid-flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area3/Area3Headings.h"
#include "tests/game/areas/area3/Area3Paths.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area3_boss_test {
namespace {

// The stage's place: its sub-state (which the boss's end raises), its
// platform pose and its yaw, set by the test.
using StageStandIn = harness::StillStage;
using harness::ModelSlot;

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GSBoss03;
using S = CBGArea003;

// A fight against a ship that nothing can hit, the stage's phase set by
// the test as the stage would raise it.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = new StageStandIn;
    // The body in the middle of the field.
    stage->SetPlatformPose({-K::kRideX, -K::kRideY});
    gStagePhase = S::kPhaseYawKeys;
    controller = MakeGSBoss03(stage);
    Step(3);
    body = FindObject<K>(K::kBody);
  }

  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget = 5000) {
    return harness::StepUntilWith([&] { Step(); }, test, budget);
  }
  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      cues.Step();
      signals = static_cast<int32_t>(std::count(stage->signals.begin(), stage->signals.end(), StageSignal::kBossDown));
      if (bodyStates.empty() || bodyStates.back().second != BodyState())
        bodyStates.push_back({game.Frame(), BodyState()});
    }
  }
  int32_t BodyState() const { return body ? body->workInt[K::kState] : -1; }
  // The last frame the body's state became `state` (-1: it went), -1 never.
  int64_t FrameBodyBecame(int32_t state) const {
    int64_t last = -1;
    for (const auto& [frame, s] : bodyStates)
      if (s == state) last = frame;
    return last;
  }

  // The entrance played out, the stage turning (body state 3).
  testing::AssertionResult ToRiding() {
    gStagePhase = S::kPhasePendulum;
    if (auto waited = StepUntil([&] { return BodyState() == K::kAwaitTurn; }); !waited) return waited;
    gStagePhase = S::kPhaseTurn;
    return StepUntil([&] { return BodyState() == K::kRiding; });
  }
  // From riding to the last stand's first frame (body state 4).
  testing::AssertionResult ToLastStand() {
    gStagePhase = S::kPhaseBossWaits;
    return StepUntil([&] { return BodyState() == K::kLastStand; });
  }

  GameHarness game;
  cues::Log cues{game};
  StageStandIn* stage = nullptr;
  K* controller = nullptr;
  ObjectRef<K> body;
  int32_t signals = 0;                                  // how often the stage heard that the fight is over
  std::vector<std::pair<int64_t, int32_t>> bodyStates;  // each frame the body's state changed on, and to what
};

// Each kind as its maker builds it.
TEST(GSBoss03, EveryKindIsBuiltFromItsRow) {
  struct Row {
    int32_t kind;
    int32_t maker;  // the kind that makes it; -1 the stage
    int32_t model;  // -1 none
    float scale;
    int32_t life, points;
    int32_t hit, harm, destruction;
    float halfX;
    uint8_t targets;  // homing and the armoured form's aim
    plat::Vector3 at;
    bool owned;  // owned by its maker (hits go on to it)
  };
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  // clang-format off
  const Row rows[] = {
      // kind                   maker                   model scale   life   points hit              harm         destruction           half  tg  at                        owned
      {K::kController,          -1,                     -1,   1.0f,   1,     0,     kHitNone,        kHarmNone,   kDestroyQuietly,      0.0f, 0, {0, 0, 0},                 false},
      {K::kBody,                K::kController,         301,  8.0f,   12000, 30000, kBlock,          kHarmBody,   kLives,               0.0f, 1, {0, 0, 12.0f},             false},
      {K::kOuterHatchLeft,      K::kBody,               302,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {-0.56f, -0.07f, -0.03f},  false},
      {K::kOuterHatchRight,     K::kBody,               303,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0.56f, -0.07f, -0.03f},   false},
      {K::kInnerHatchLeft,      K::kOuterHatchLeft,     304,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {-0.02f, 0.25f, 0},        false},
      {K::kInnerHatchRight,     K::kOuterHatchRight,    305,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0.02f, 0.25f, 0},         false},
      {K::kSmallBattery,        K::kBody,               306,  1.0f,   500,   3000,  kBlock,          kHarmBody,   kLives,               0.2f, 0, {0, 0, 0},                 false},
      {K::kLargeBatteryBase,    K::kBody,               307,  1.0f,   2500,  20000, kBlock,          kHarmBody,   kLives,               0.0f, 1, {0, 0.18f, -0.52f},        false},
      {K::kLargeBatteryTurret,  K::kLargeBatteryBase,   308,  1.0f,   1,     0,     kHitTakesDamage, kHarmAttack, kDestroyWithItemRing, 1.0f, 1, {0, 0.044f, 0},            true},
      {K::kGunMount,            K::kBody,               100,  0.125f, 1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0, 0, 0},                 false},
      {K::kGun,                 K::kGunMount,           309,  1.0f,   2000,  5000,  kBlock,          kHarmBody,   kLives,               0.8f, 1, {0, 0.5f, 0},              false},
      {K::kMissileHatchLeft,    K::kBody,               310,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0, 0, 0},                 false},
      {K::kMissileHatchRight,   K::kBody,               311,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0, 0, 0},                 false},
      {K::kCaterpillar,         K::kBody,               312,  1.0f,   1,     0,     kBlock,          kHarmBody,   kLives,               0.0f, 0, {0, 0.3f, 0},              false},
      {K::kShadow,              K::kBody,               315,  1.0f,   1,     0,     kHitNone,        kHarmNone,   kDestroyQuietly,      0.0f, 0, {0, 0, 0},                 false},
      {K::kTremblingShadow,     K::kBody,               315,  1.0f,   1,     0,     kHitNone,        kHarmNone,   kDestroyQuietly,      0.0f, 0, {0, 0, 0},                 false},
      {K::kMuzzleMarker,        K::kLargeBatteryTurret, 100,  1.0f,   1,     0,     kHitNone,        kHarmNone,   kLives,               0.0f, 0, {0, 0, 0.25f},             false},
  };
  // clang-format on
  GameHarness game;
  auto* stage = new StageStandIn;
  std::vector<K*> made;
  const auto find = [&](int32_t kind) -> K* {
    for (K* p : made)
      if (p->kind == kind) return p;
    return nullptr;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    CEnemyGlobal* maker = r.maker < 0 ? static_cast<CEnemyGlobal*>(stage) : find(r.maker);
    ASSERT_NE(maker, nullptr);
    auto* part = new K(maker, r.kind);
    made.push_back(part);
    EXPECT_EQ(ModelSlot(part), r.model);
    EXPECT_EQ(part->modelBlock.scale, r.scale);
    EXPECT_EQ(part->life, r.life);
    EXPECT_EQ(part->points, r.points);
    EXPECT_EQ(part->hitFlags.shotHit, r.hit);
    EXPECT_EQ(part->hitFlags.blastHit, r.hit);
    EXPECT_EQ(part->hitFlags.playerHarm, r.harm);
    EXPECT_EQ(part->destructionClass, r.destruction);
    EXPECT_EQ(part->halfExtentX, r.halfX);
    EXPECT_EQ(part->homingTarget, r.targets);
    EXPECT_EQ(part->saberTarget, r.targets);
    EXPECT_EQ(part->chainByte, 0) << "nothing of the boss counts for the chain";
    EXPECT_EQ(part->workFloat[K::kOffsetX], r.at.x);
    EXPECT_EQ(part->workFloat[K::kOffsetY], r.at.y);
    EXPECT_EQ(part->workFloat[K::kOffsetZ], r.at.z);
    EXPECT_EQ(GetParent(part), maker);
    EXPECT_EQ(GetOwner(part), r.owned ? maker : nullptr);
    EXPECT_EQ(part->stage.Get(), stage);
    EXPECT_EQ(part->body.Get(), r.kind == K::kController ? nullptr : find(K::kBody));
  }
  EXPECT_EQ(CountObjects<CEneyShotPutEnemy>(), 2u) << "the gun's two laser emitters";
  for (K* p : made) KillObject(p);
  game.Step();
}

// The body's first move builds its parts: the three mounted rows come from
// float loops in single precision (five, three and three pairs), the
// missile hatches numbered in the order they were made.
TEST(GSBoss03, TheBodyMountsItsRowsFromFloatLoops) {
  Fight f;
  ASSERT_TRUE(f.body);
  EXPECT_EQ(f.BodyState(), K::kEntrance);
  const auto zs = [](int32_t kind) {
    std::multiset<float> z;
    for (const K* p : FindObjects<K>(kind)) z.insert(p->workFloat[K::kOffsetZ]);
    return z;
  };
  EXPECT_EQ(zs(K::kSmallBattery).size(), 10u);
  EXPECT_EQ(FindObjects<K>(K::kGunMount).size(), 6u);
  EXPECT_EQ(FindObjects<K>(K::kGun).size(), 6u) << "each mount makes its gun";
  EXPECT_EQ(FindObjects<K>(K::kMissileHatchLeft).size() + FindObjects<K>(K::kMissileHatchRight).size(), 6u);
  EXPECT_FLOAT_EQ(*zs(K::kSmallBattery).rbegin(), 0.8f);
  EXPECT_FLOAT_EQ(*zs(K::kGunMount).begin(), -0.82f);
  EXPECT_FLOAT_EQ(*zs(K::kMissileHatchLeft).begin(), -0.84f);
  std::set<int32_t> indices;
  for (int32_t kind : {K::kMissileHatchLeft, K::kMissileHatchRight}) {
    for (const K* h : FindObjects<K>(kind)) {
      indices.insert(h->workInt[K::kIndex]);
      EXPECT_EQ(h->workInt[K::kIndex] % 2, kind == K::kMissileHatchLeft ? 0 : 1);
    }
  }
  EXPECT_EQ(indices, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(FindObjects<GSBoss03_2>(GSBoss03_2::kMainBody).size(), 1u) << "the flying unit rides on its back";
  for (int32_t kind : {K::kLargeBatteryBase, K::kLargeBatteryTurret, K::kMuzzleMarker, K::kOuterHatchLeft,
                       K::kInnerHatchRight, K::kCaterpillar, K::kTremblingShadow})
    EXPECT_EQ(FindObjects<K>(kind).size(), 1u) << "kind " << kind;
}

// On the platform the stage publishes (79 across, 2 up), then riding the
// turning stage: with the stage unturned it stays at (0, 12); a quarter
// turn eases it to (-4, 0).
TEST(GSBoss03, TheBodyRidesThePlatformAndTheTurningStage) {
  Fight f;
  f.stage->SetPlatformPose({10.0f, 3.0f});
  f.Step();
  EXPECT_FLOAT_EQ(f.body->GetX(), 10.0f + 79.0f);
  EXPECT_FLOAT_EQ(f.body->GetY(), 3.0f + 2.0f);
  EXPECT_FLOAT_EQ(f.body->GetZ(), 12.0f);
  ASSERT_TRUE(f.ToRiding());
  f.Step(200);
  EXPECT_FLOAT_EQ(f.body->workFloat[K::kOffsetX], 0.0f);
  EXPECT_FLOAT_EQ(f.body->workFloat[K::kOffsetZ], 12.0f);
  f.stage->modelBlock.yaw = 0.5f * kPi;
  f.Step(800);
  EXPECT_NEAR(f.body->workFloat[K::kOffsetX], -4.0f, 1e-3f);
  EXPECT_NEAR(f.body->workFloat[K::kOffsetZ], 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(f.body->GetX(), 10.0f + 79.0f + f.body->workFloat[K::kOffsetX]);
}

// A quarter of the way, the shorter way round, at most 0.01 a frame,
// wrapped into [0, 2].
TEST(GSBoss03, TheTurretsTurnTheShorterWayAtMostAHundredthAFrame) {
  struct Case {
    float heading, aim, next;
  };
  const Case cases[] = {
      {0.5f, 0.52f, 0.505f},    // a quarter of the way
      {0.5f, 0.9f, 0.51f},      // clamped
      {0.5f, 0.1f, 0.49f},      // clamped the other way
      {0.05f, 1.95f, 0.04f},    // across zero, down
      {1.99f, 0.02f, 1.9975f},  // across two, up
      {0.001f, 1.9f, 1.991f},   // below zero: wrapped
      {1.995f, 0.1f, 0.005f},   // above two: wrapped
  };
  for (const Case& c : cases) EXPECT_NEAR(TurretStep(c.heading, c.aim), c.next, 1e-6f) << c.heading << " to " << c.aim;
}

// The base blocks the ship's weapons until the last stand; then it runs ten
// 200-frame cycles and wrecks itself, which beats the ground unit once: the
// defeat camera, the surviving batteries and guns wrecked (each gun with an
// item burst). The body then drives off, the flying unit takes off, and
// once it is shot down the controller tells the stage the fight is over.
// On the way, what the ground unit cues:
//   - its entrance's first frame (the stage's pendulum): its camera (script
//     303), the ship held, the field cleared of bullets, the camera
//     sequence, the area's track (slot 0) stopped and the boss's (slot 1)
//     started, the map stopped and the boss caption; its 180th: the play
//     camera (preset 0) back, the ship and the sequence let go;
//   - the stage's turn: the riding camera (preset 3);
//   - the defeat's first frame: the play camera's preset 0 under the defeat
//     camera (script 304), the ship held, the field cleared, the sequence;
//   - the last explosion's first frame: the light's dip; the body gone on
//     its 300th;
//   - the flying unit shot down: the boss's track stopped, once, on the
//     frame after (the controller's next).
TEST(GSBoss03, TheLastStandEndsTheGroundUnitAfterTenBeamCycles) {
  using Cues = cues::Set;
  Fight f;
  const K* base = FindObject<K>(K::kLargeBatteryBase);
  ASSERT_TRUE(f.ToRiding());
  EXPECT_EQ(base->hitFlags.shotHit, kHitBlocks) << "hits on the turret only spark while the base blocks";
  EXPECT_EQ(GetOwner(FindObject<K>(K::kLargeBatteryTurret)), base);
  ASSERT_TRUE(f.ToLastStand());
  const int64_t lastStand = f.game.Frame();
  f.Step();
  EXPECT_EQ(base->hitFlags.shotHit, kHitTakesDamage);
  int32_t defeats = 0;
  int64_t defeatFrame = -1;
  size_t items = 0, itemsAtDefeat = 0;
  int32_t before = f.BodyState();
  ASSERT_TRUE(f.StepUntil(
      [&] {
        if (before != K::kDefeat && f.BodyState() == K::kDefeat) {
          ++defeats;
          defeatFrame = f.game.Frame();
        }
        // The guns wreck themselves in the frame the battery's wreck beats
        // the body: each item burst becomes eight items at once.
        const size_t now = FindObjects<CEnemyItem>().size();
        if (before != K::kDefeat && f.BodyState() == K::kDefeat) itemsAtDefeat = now - items;
        items = now;
        before = f.BodyState();
        return f.BodyState() == K::kDrivingOff;
      },
      3000));
  EXPECT_EQ(defeats, 1);
  // Ten cycles, each counting 0 to 200 (at 200 it starts again from 0).
  EXPECT_NEAR(defeatFrame - lastStand, (200 + 1) * 10, 3) << "the last stand's frames to the defeat";
  EXPECT_EQ(FindObject<K>(K::kLargeBatteryTurret), nullptr) << "the turret goes with the base's life";
  EXPECT_EQ(FindObjects<K>(K::kLargeBatteryWreck).size(), 1u);
  EXPECT_EQ(FindObjects<K>(K::kBatteryWreck).size(), 10u);
  EXPECT_EQ(FindObjects<K>(K::kGunWreck).size(), 6u);
  EXPECT_EQ(itemsAtDefeat, 6u * 8u) << "an item burst from each gun";
  EXPECT_EQ(gCameraScriptRunning, 1) << "held until the flying unit takes off";

  // The flying unit ends the stage's wait as the body drives off; shot
  // down once it can be hit, the fight's end reaches the stage once.
  f.Step();
  EXPECT_EQ(f.stage->signals, std::vector<StageSignal>{StageSignal::kBossPhase});
  auto* flying = FindObject<GSBoss03_2>(GSBoss03_2::kMainBody);
  ASSERT_NE(flying, nullptr);
  ASSERT_TRUE(f.StepUntil([&] { return flying->workInt[GSBoss03_2::kState] == GSBoss03_2::kAttack; }, 700));
  flying->life = 0;
  const int64_t shotDown = f.game.Frame() + 1;
  ASSERT_TRUE(f.StepUntil([&] { return f.signals > 0; }, 2000));
  const int64_t told = f.game.Frame();
  const ObjectRef<K> controller(f.controller);
  ASSERT_TRUE(f.StepUntil([&] { return controller.Live() == nullptr; }, 400));
  EXPECT_EQ(f.game.Frame() - told, 300) << "the controller goes 300 frames after it tells the stage";
  f.Step(10);
  EXPECT_EQ(f.signals, 1);
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_EQ(CountObjects<K>(), 0u) << "the controller went, with all that was left on it";

  const std::string cues = "\n" + f.cues.Text();
  const int64_t entrance = f.cues.FrameOf("camera 303");
  ASSERT_GE(entrance, 0) << cues;
  EXPECT_EQ(f.cues.On(entrance), (Cues{"bullets cleared", "camera 303", "camera mode 1 preset 0", "camera sequence on",
                                       "map stops", "slot 0 stop", "slot 1 play", "caption 9", "ship held"}))
      << "the entrance's first frame" << cues;
  EXPECT_EQ(f.cues.On(entrance + 179), (Cues{"camera mode 0 preset 0", "camera sequence off", "ship let go"}))
      << "the entrance's 180th frame" << cues;
  EXPECT_EQ(f.FrameBodyBecame(K::kAwaitTurn), entrance + 179) << "the entrance's 180 frames";
  EXPECT_EQ(f.cues.FrameOf("camera mode 0 preset 3"), f.FrameBodyBecame(K::kRiding)) << "the riding camera" << cues;
  const int64_t defeat = f.FrameBodyBecame(K::kDefeat) + 1;
  EXPECT_EQ(f.cues.On(defeat),
            (Cues{"bullets cleared", "camera mode 1 preset 0", "camera 304", "camera sequence on", "ship held"}))
      << "the defeat's first frame" << cues;
  const int64_t lastExplosion = f.FrameBodyBecame(K::kFinalExplosion) + 1;
  EXPECT_EQ(f.cues.FrameOf("light 52"), lastExplosion) << "the last explosion's first frame" << cues;
  EXPECT_EQ(f.FrameBodyBecame(-1), lastExplosion + 299) << "the body goes on the last explosion's 300th frame";
  EXPECT_EQ(f.cues.FramesOf("slot 1 stop").size(), 1u) << "the boss's track stopped once" << cues;
  EXPECT_EQ(f.cues.FrameOf("slot 1 stop"), shotDown + 1) << "the boss's track stops" << cues;
  EXPECT_EQ(f.cues.FramesOf("slot 0 play").size(), 0u) << "nothing here starts the area's track again" << cues;
}

// From the entrance's end (the body's state 2, the hatches' frame 0),
// while the stage still swings: the outer hatches' lids open on frame 100
// and their inner hatches' on 200; each outer hatch launches its craft on
// 300 and every 200 frames after (the left kind 4, the right kind 5); the
// six missile hatches open on 100, each fires a missile from the ground
// (kind 3) on 150, 165, 180, 195, 210 and 225 and closes on 250, and opens
// again 480 frames on, its next salvo's cycle.
TEST(GSBoss03, TheHatchesOpenLaunchAndFireOnTheirFrames) {
  Fight f;
  gStagePhase = S::kPhasePendulum;
  ASSERT_TRUE(f.StepUntil([&] { return f.BodyState() == K::kAwaitTurn; }));
  const int64_t from = f.game.Frame();
  std::map<std::string, std::vector<int64_t>> seen;  // by what: the hatches' frames it came on
  std::map<const K*, int32_t> lids;
  for (const K* h : FindObjects<K>()) lids[h] = h->workInt[K::kLid];
  const auto hatch = [](int32_t kind) {
    return kind == K::kOuterHatchLeft || kind == K::kOuterHatchRight   ? "outer hatch"
           : kind == K::kInnerHatchLeft || kind == K::kInnerHatchRight ? "inner hatch"
                                                                       : "missile hatch";
  };
  for (int i = 0; i < 600; ++i) {
    const harness::Snapshot<GEnemyA03P01> crafts;
    const harness::Snapshot<CEneyMissile> missiles;
    f.Step();
    const int64_t at = f.game.Frame() - from;
    for (int32_t kind : {K::kOuterHatchLeft, K::kOuterHatchRight, K::kInnerHatchLeft, K::kInnerHatchRight,
                         K::kMissileHatchLeft, K::kMissileHatchRight}) {
      for (const K* h : FindObjects<K>(kind)) {
        const int32_t lid = h->workInt[K::kLid];
        if (lid != lids[h] && (lid == 1 || lid == 3))
          seen[std::string(hatch(kind)) + (lid == 1 ? " opens" : " closes")].push_back(at);
        lids[h] = lid;
      }
    }
    for (const GEnemyA03P01* c : crafts.New()) seen["craft kind " + std::to_string(c->kind)].push_back(at);
    for (const CEneyMissile* m : missiles.New()) seen["missile kind " + std::to_string(m->kind)].push_back(at);
  }
  const auto times = [](std::vector<int64_t> frames, size_t n) {
    std::vector<int64_t> all;
    for (int64_t at : frames) all.insert(all.end(), n, at);
    return all;
  };
  const std::map<std::string, std::vector<int64_t>> table{
      {"outer hatch opens", times({100}, 2)},
      {"inner hatch opens", times({200}, 2)},
      {"missile hatch opens", times({100, 580}, 6)},
      {"missile hatch closes", times({250}, 6)},
      {"craft kind 4", {300, 500}},
      {"craft kind 5", {300, 500}},
      {"missile kind 3", times({150, 165, 180, 195, 210, 225}, 6)},
  };
  // Each frame once, with how many came on it: "150 (6), 165 (6)".
  const auto text = [](const std::vector<int64_t>& frames) {
    std::map<int64_t, int> on;
    for (int64_t at : frames) ++on[at];
    std::string t;
    for (const auto& [at, n] : on) t += (t.empty() ? "" : ", ") + std::to_string(at) + " (" + std::to_string(n) + ")";
    return t;
  };
  std::set<std::string> what;
  for (const auto& [key, frames] : seen) what.insert(key);
  for (const auto& [key, frames] : table) what.insert(key);
  for (const std::string& key : what)
    EXPECT_EQ(text(seen[key]), text(table.count(key) > 0 ? table.at(key) : std::vector<int64_t>{}))
        << key << ": the hatches' frames it came on (how many)";
}

// A gun fires a pair of lasers on the 80th frame of its cycle, but on easy
// and normal only while it stands at z 3 or more.
TEST(GSBoss03, AGunFiresFromTheFieldsUpperPartUnlessOnHard) {
  struct Case {
    int32_t difficulty;
    float bodyZ;  // the guns stand 4 to 6.6 below it
    bool fires;
  };
  constexpr int32_t kGunEvery = 80;
  for (const Case c : {Case{1, 12.0f, true}, Case{1, 2.0f, false}, Case{0, 2.0f, false}, Case{2, 2.0f, true}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty) + ", body at z " + std::to_string(c.bodyZ));
    Fight f(c.difficulty);
    ASSERT_TRUE(f.ToRiding());
    std::map<int32_t, int32_t> guns;  // by the frame of the ride: the guns that fired
    for (int32_t frame = 1; frame <= 2 * kGunEvery; ++frame) {
      f.body->workFloat[K::kOffsetZ] = c.bodyZ;
      f.Step();
      for (const K* gun : FindObjects<K>(K::kGun)) guns[frame] += gun->workInt[K::kFireFlag];
      if (guns[frame] == 0) guns.erase(frame);
    }
    std::map<int32_t, int32_t> expected;
    if (c.fires) expected = {{kGunEvery, 6}, {2 * kGunEvery, 6}};
    EXPECT_EQ(guns, expected) << "the six guns fire together every 80 frames";
  }
}

// What the difficulty changes of the ground unit's parts, from the three-
// entry tables: a launched craft's bullets as it brakes (none on easy, one
// at 0.15 and on hard two at 0.15 and 0.155 at each of its counters 8 to
// 32), a small battery's spray (a kind-11 bullet at 0.1 every 20, 16 or 12
// frames: here its first 200), the large battery's tracking (cleared at
// frame 30 of its first 200-frame beam cycle, but on hard only at 60), and
// the last stand's weapon pods (the first two missile hatches, every 64, 32
// or 16 frames while the frame mod 200 is below 40 or above 120, each pod
// 0.1 down the field and 0.3 x sin of its hatch's sweep across: the sweep
// grows by 0.31 (hatch 0) or 0.24 (hatch 1) a frame of those windows: here
// its first 200), and through it all the large battery's beam, on its
// cycle's frames 90 to 179, the same on every difficulty.
TEST(GSBoss03, WhatTheDifficultyChanges) {
  struct Case {
    int32_t difficulty;
    std::vector<float> craftShots;  // at each of its counters 8, 16, 24, 32: the speeds
    int32_t sprayEvery;             // frames
    int32_t trackedFrames;          // of a beam cycle
    int32_t podEvery;               // frames
    size_t sprayed;                 // by the ten batteries in 200 frames of their spray
    size_t pods;                    // in the last stand's first 200 frames
  };
  const Case cases[] = {
      {0, {}, 20, 30, 64, 10 * 10, 2 * 3},
      {1, {0.15f}, 16, 30, 32, 10 * 12, 2 * 5},
      {2, {0.15f, 0.155f}, 12, 60, 16, 10 * 16, 2 * 8},
  };
  using Shot = std::pair<int32_t, float>;  // a craft's counter, the bullet's speed
  constexpr int kBulletHeading = 0;        // a bullet's work float: its heading as fired
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    // The parts fire from the body held low in the field, where every
    // bullet they make flies.
    const auto stepLow = [&] {
      f.body->workFloat[K::kOffsetZ] = 0.0f;
      f.Step();
    };
    // A craft out of its hatch (before the hatches launch any of their own),
    // braking from its first frame.
    f.body->workFloat[K::kOffsetZ] = 0.0f;
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchLeft), GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0,
                                   0, 0, 0, 0, 0);
    const ObjectRef<GEnemyA03P01> flying(craft);
    ASSERT_TRUE(harness::StepUntilWith(
        stepLow, [&] { return GetParent(craft) == nullptr; }, 100));
    craft->workInt[GEnemyA03P01::kState] = 4;
    craft->workInt[GEnemyA03P01::kFrame] = 0;
    std::vector<Shot> shots;
    // Each shot's heading off the craft's own as it fired (the craft turns
    // after the ship before it fires, so they fly where it points).
    std::vector<float> shotsOff;
    std::vector<int32_t> missilesAt;  // the craft's counter
    std::vector<std::vector<float>> missiles;
    for (int i = 0; i < 45 && flying.Live() != nullptr; ++i) {
      const harness::Snapshot<CENormalAttack> before;
      const harness::Snapshot<CEneyMissile> missilesBefore;
      stepLow();
      const float heading = craft->workFloat[GEnemyA03P01::kHeading];
      for (const CENormalAttack* b : before.New(harness::OfKind{0})) {
        shots.push_back({craft->workInt[GEnemyA03P01::kFrame], b->initialSpeed});
        shotsOff.push_back(b->workFloat[kBulletHeading] - heading);
      }
      for (const CEneyMissile* m : missilesBefore.New()) {
        missilesAt.push_back(craft->workInt[GEnemyA03P01::kFrame]);
        missiles.push_back({static_cast<float>(m->kind), m->workFloat[kMissileHeading] - heading,
                            m->workFloat[kMissileTopSpeed], m->turnLimit});
      }
    }
    std::vector<Shot> expectedShots;
    for (int32_t counter : {8, 16, 24, 32})
      for (float speed : c.craftShots) expectedShots.push_back({counter, speed});
    EXPECT_EQ(shots, expectedShots) << "the braking craft's bullets: its counter, their speed";
    EXPECT_TRUE(harness::FiguresNear(shotsOff, std::vector<float>(shotsOff.size(), 0.0f)))
        << "the braking craft's bullets: their headings off the craft's";
    // On every difficulty one homing missile at its counter 40, along its
    // heading at 0.2, turning at most 0.01 a frame.
    EXPECT_EQ(missilesAt, std::vector<int32_t>{40}) << "the braking craft's missile: its counter";
    EXPECT_TRUE(harness::VolleysNear(missilesAt, missiles, {{kMissileHoming, 0.0f, 0.2f, 0.01f}}))
        << "the braking craft's missile: its kind, heading off the craft's, speed and turn";

    ASSERT_TRUE(f.ToRiding());
    f.Step(2);
    const std::vector<K*> batteries = FindObjects<K>(K::kSmallBattery);
    ASSERT_EQ(batteries.size(), 10u);
    std::map<const K*, float> sprayFrom;  // each battery's aim as its spray starts
    for (K* b : batteries) {
      b->workInt[K::kSubStep] = 12;  // the spray
      b->workInt[K::kFrame] = 0;
      sprayFrom[b] = b->workFloat[K::kAim];
    }
    std::vector<int32_t> sprayedAt;  // frames of the spray
    std::vector<std::vector<float>> sprayedSpeeds, sprayedOff;
    size_t sprayed = 0;
    for (int32_t frame = 1; frame <= 200; ++frame) {
      const harness::Snapshot<CENormalAttack> before;
      stepLow();
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{11});
      sprayed += made.size();
      if (made.empty()) continue;
      sprayedAt.push_back(frame);
      sprayedSpeeds.emplace_back();
      sprayedOff.emplace_back();
      for (const CENormalAttack* b : made) {
        sprayedSpeeds.back().push_back(b->initialSpeed);
        // The battery it came from, the nearest; its spray turns 0.03 a
        // frame from its aim, from its first frame on.
        const K* from = batteries.front();
        const auto apart = [b](const K* k) { return std::hypot(k->GetX() - b->GetX(), k->GetZ() - b->GetZ()); };
        for (const K* k : batteries)
          if (apart(k) < apart(from)) from = k;
        const float table = sprayFrom[from] + 0.03f * static_cast<float>(frame - 1);
        sprayedOff.back().push_back(area3_headings::Turn(b->workFloat[kBulletHeading], table));
      }
    }
    std::vector<int32_t> every;
    for (int32_t at = c.sprayEvery; at <= 200; at += c.sprayEvery) every.push_back(at);
    EXPECT_EQ(sprayed, c.sprayed);
    EXPECT_EQ(sprayedAt, every) << "the small batteries' spray: its frames";
    EXPECT_TRUE(
        harness::VolleysNear(sprayedAt, sprayedSpeeds, std::vector(sprayedAt.size(), std::vector<float>(10, 0.1f))))
        << "the small batteries' spray: one bullet each at 0.1";
    EXPECT_TRUE(
        harness::VolleysNear(sprayedAt, sprayedOff, std::vector(sprayedAt.size(), std::vector<float>(10, 0.0f)), 1e-4f))
        << "the small batteries' spray: each bullet's heading off its battery's aim turned on 0.03 a frame";

    // The last stand: the hatches and the turret see it on their next frame,
    // their counts at 0. The turret tracks in its first beam cycle only: at
    // its frame 200 its count restarts at 0 and counts on in the same frame,
    // so no later cycle sees the frame 0 that starts the tracking.
    ASSERT_TRUE(f.ToLastStand());
    K* hatch = nullptr;
    for (K* h : FindObjects<K>(K::kMissileHatchLeft))
      if (h->workInt[K::kIndex] == 0) hatch = h;
    const K* turret = FindObject<K>(K::kLargeBatteryTurret);
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(turret, nullptr);
    ASSERT_TRUE(f.StepUntil([&] { return hatch->workInt[K::kState] == 4 && turret->workInt[K::kState] == 4; }, 5));
    size_t pods = 0;
    int32_t tracked = 0;
    std::vector<int32_t> podsAt, podsExpectedAt;  // the hatches' frame
    std::vector<std::vector<float>> podVelocities, podsExpected;
    float sweep0 = 0.0f, sweep1 = 0.0f;  // the two hatches' sweeps, radians
    std::vector<int32_t> beamAt;         // the turret's frames a beam head came on
    std::vector<float> beamWidths;
    for (int i = 0; i < 200; ++i) {
      const int32_t frame = hatch->workInt[K::kFrame];
      const int32_t turretFrame = turret->workInt[K::kFrame];
      const harness::Snapshot<CEnemyWeapons> before;
      const harness::Snapshot<CEneyBeam> heads;
      tracked += turret->workInt[K::kTracking] != 0 ? 1 : 0;
      stepLow();
      for (const CEneyBeam* b : heads.New([](const CEneyBeam& b) { return b.kind == kBeamHeadRotated; })) {
        beamAt.push_back(turretFrame);
        beamWidths.push_back(b->brightness);
      }
      const std::vector<CEnemyWeapons*> made = before.New();
      pods += made.size();
      if (!made.empty()) {
        podsAt.push_back(frame);
        podVelocities.emplace_back();
        for (const CEnemyWeapons* p : made) {
          podVelocities.back().push_back(p->velocityX);
          podVelocities.back().push_back(p->velocityZ);
        }
      }
      // The table: in the windows, a pod from each hatch every `podEvery`
      // frames, its sweep on by a step each frame of them.
      const int32_t t = i % 200;
      if (t >= 40 && t <= 120) continue;
      if (i % c.podEvery == 0) {
        podsExpectedAt.push_back(i);
        podsExpected.push_back({0.3f * static_cast<float>(std::sin(static_cast<double>(sweep0))), -0.1f,
                                0.3f * static_cast<float>(std::sin(static_cast<double>(sweep1))), -0.1f});
      }
      sweep0 += 0.31f;
      sweep1 += 0.24f;
    }
    EXPECT_EQ(pods, c.pods);
    EXPECT_EQ(podsAt, podsExpectedAt) << "the weapon pods' frames";
    EXPECT_TRUE(harness::VolleysNear(podsAt, podVelocities, podsExpected, 1e-6f))
        << "the pods' velocities across and down the field, hatch 0's then hatch 1's";
    EXPECT_EQ(tracked, c.trackedFrames) << "the large battery's tracking frames";
    // Its beam: a head on each of its cycle's frames 90 to 179, at full
    // width from the first, fading once its count passes 40, gone to
    // nothing by its last.
    // The frames as runs of consecutive ones, "90 to 179".
    std::string beamRuns;
    for (size_t i = 0; i < beamAt.size(); ++i) {
      if (i == 0 || beamAt[i] != beamAt[i - 1] + 1) beamRuns += (i == 0 ? "" : ", ") + std::to_string(beamAt[i]);
      if (i + 1 == beamAt.size() || beamAt[i + 1] != beamAt[i] + 1) beamRuns += " to " + std::to_string(beamAt[i]);
    }
    EXPECT_EQ(beamRuns, "90 to 179") << "the large battery's beam: its cycle's frames with a head";
    ASSERT_FALSE(beamWidths.empty());
    EXPECT_EQ(beamWidths.front(), 1.0f) << "the beam's first head's width";
    EXPECT_EQ(beamWidths.back(), 0.0f) << "the beam's last head's width";
    EXPECT_TRUE(std::is_sorted(beamWidths.rbegin(), beamWidths.rend())) << "the beam only narrows";
  }
}

// The craft: launched by a hatch, it rises 86 frames in the hatch's frame
// before it is let go.
TEST(GSBoss03Craft, RisesOutOfItsHatchFor86Frames) {
  Fight f;
  K* hatch = FindObject<K>(K::kOuterHatchLeft);
  auto* craft = new GEnemyA03P01(hatch, GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0, 0, 0, 0, 0, 0);
  ObjectRef<GEnemyA03P01> ref(craft);
  f.Step();
  int frames = 0;
  while (ref && GetParent(craft) != nullptr && frames < 200) {
    f.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 86);
  ASSERT_TRUE(ref.Live());
  EXPECT_EQ(craft->modelBlock.scale, 1.0f);
  EXPECT_FLOAT_EQ(craft->modelBlock.roll, -1.570796f + hatch->GetRoll() + f.stage->GetRoll());
}

// Anything above a craft can go while it flies: the hatch during the rise
// (the craft goes with it), the controller and the body (the ancestors the
// craft and its wreck read the stage's angles through), the hatch after the
// release (the wreck goes). Nothing reads a gone link.
TEST(GSBoss03Craft, OutlivesTheRemovalOfAnythingAboveIt) {
  {
    Fight f;
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchRight), GEnemyA03P01::kCraftRight, -0.15f, -0.5f, 0.0f,
                                   0, 0, 0, 0, 0, 0);
    ObjectRef<GEnemyA03P01> ref(craft);
    f.Step(10);
    KillObject(FindObject<K>(K::kOuterHatchRight));
    f.Step(2);
    EXPECT_FALSE(ref.Live()) << "a craft whose hatch goes before the release goes with it";
  }
  {
    // The controller goes: everything under it goes in update order, the
    // body first, and the craft shot down in that frame goes with its hatch.
    Fight f;
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchLeft), GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0,
                                   0, 0, 0, 0, 0);
    ObjectRef<GEnemyA03P01> ref(craft);
    f.Step(10);
    KillObject(f.controller);
    craft->life = 0;
    f.Step(3);
    EXPECT_FALSE(ref.Live());
    EXPECT_EQ(CountObjects<K>(), 0u);
  }
  {
    // A wreck whose hatch is there but whose chain above the hatch is cut
    // (the body has lost its parent and not yet moved): it reads no stage
    // and drifts as on an unturned stage.
    Fight f;
    f.body->workFloat[K::kOffsetZ] = 0.0f;
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchLeft), GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0,
                                   0, 0, 0, 0, 0);
    ObjectRef<GEnemyA03P01> ref(craft);
    f.Step(100);
    craft->life = 0;
    f.Step(2);
    ASSERT_EQ(craft->kind, GEnemyA03P01::kCraftWreck);
    DetachFromParent(f.body.Get());
    for (int i = 0; i < 4; ++i) craft->Move();
    EXPECT_EQ(craft->workInt[GEnemyA03P01::kFrame], 4);
    f.Step(3);
    EXPECT_FALSE(f.body.Live());
    EXPECT_FALSE(ref.Live()) << "the wreck goes once its hatch has";
  }
  {
    Fight f;
    f.body->workFloat[K::kOffsetZ] = 4.0f;  // low in the field, where a released craft stays in it
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchLeft), GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0,
                                   0, 0, 0, 0, 0);
    ObjectRef<GEnemyA03P01> ref(craft);
    f.Step(100);
    ASSERT_EQ(GetParent(craft), nullptr);
    KillObject(f.body.Get());
    f.Step(5);
    ASSERT_TRUE(ref.Live()) << "a released craft flies on alone";
    craft->life = 0;
    f.Step(2);
    EXPECT_FALSE(ref.Live());
  }
}

// A craft's path and end: it rises 86 frames in its hatch, goes to the
// plane without moving across it (let go above it, in one frame of 0.05),
// homes at 0.1 a frame, and braking (0.007
// a frame) from nearer the ship than 8 it backs away from its 15th frame
// on, ever faster. Shot down, its wreck sets out and falls for 20 frames
// in four pairs of blasts and goes in explosion 12 (its gauge item) with
// sounds 1 and 0.
TEST(GSBoss03Craft, FliesItsPathAndEndsItsWay) {
  using namespace area3_paths;
  for (const int64_t killAt : {int64_t{-1}, int64_t{120}}) {
    SCOPED_TRACE(killAt < 0 ? "its flight" : "shot down");
    Fight f;
    f.body->workFloat[K::kOffsetZ] = 4.0f;  // low in the field, where a released craft stays in it
    auto* craft = new GEnemyA03P01(FindObject<K>(K::kOuterHatchLeft), GEnemyA03P01::kCraftLeft, 0.15f, -0.5f, 0.0f, 0,
                                   0, 0, 0, 0, 0);
    launches::Log<CEnemyExplode> log(craft);
    const lives::Life life = log.Follow(f.game, craft, {.frames = 400, .killAt = killAt});
    if (killAt < 0) {
      EXPECT_TRUE(RunsAre(life, {{1, 86}, {2, 1}, {3, kAsItsRuleTakes}, {4, kToTheEnd}}));
      // Let go above the plane, it climbs 0.05 on its one frame to it; it
      // turns for the ship a hundredth of a half-turn a frame at most.
      EXPECT_TRUE(AllHold(
          life, {Steps(Axis::kX, 0.0f, {3, 0}, {3, 0}), Steps(Axis::kZ, 0.0f, {3, 0}, {3, 0}),
                 Steps(Axis::kYaw, 0.01f * 3.141592f, {3, 0}, {3, 40}, 1e-5f), Steps(Axis::kY, 0.05f, {3, 0}, {3, 0}),
                 Steps(Axis::kTravel, 0.1f, {3, 1}, {3, -1}), SpeedsUp(Axis::kTravel, -0.007f, {4, 2}, {4, 13}),
                 SpeedsUp(Axis::kTravel, 0.007f, {4, 16}, {4, 40})}));
      continue;
    }
    EXPECT_EQ(life.WreckFrames(), 1 + 20) << life.Story();
    // Its wreck falls 0.001 a frame faster, and its blasts are thrown 0.4 a
    // frame back along the stage's turn (give or take a 16th on each axis).
    EXPECT_TRUE(AllHold(life, {SpeedsUp(Axis::kY, -0.001f, {kStart, -18}, {kStart, -1}, 1e-6f)}));
    const float yaw = f.stage->GetYaw();
    EXPECT_TRUE(launches::EachHas(log.Between(life.lifeOut, life.gone - 1, "explosion 2"), "explosion 2",
                                  {{"dvx", -0.4f * std::cos(yaw)}, {"dvz", -0.4f * std::sin(yaw)}}, 0.067f))
        << "its blasts' drift from its own, the stage turned " << yaw << "\n"
        << life.Story();
    std::vector<int32_t> last;
    for (const harness::SoundRecord& s : life.sounds)
      if (s.frame == life.gone) last.push_back(s.slot);
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<int32_t>{kSeExplode1, kSeExplode2})) << "its last frame's sounds\n" << life.Story();
    std::vector<int64_t> blasts;
    for (const lives::Made& m : life.explosions)
      if (m.kind == kExplosionMedium && m.frame < life.gone) blasts.push_back(m.frame - life.lifeOut);
    EXPECT_EQ(blasts, (std::vector<int64_t>{5, 5, 9, 9, 13, 13, 17, 17})) << "its blasts, from its life running out";
    ASSERT_EQ(life.ItemKinds(), std::vector<int32_t>{kItemGauge}) << life.Story();
    EXPECT_EQ(life.items.front().frame, life.gone);
    EXPECT_EQ(life.pointsAtKill, 300);
  }
}

}  // namespace
}  // namespace area3_boss_test
