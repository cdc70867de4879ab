// Area 2's boss: its figures, the two ways its fight ends (let time run out
// at every stage, or destroy each target) with exactly one signal to the
// stage, the shields' wrecks knocking the body aside, the escort ships'
// wrecks, and what it asks of area 2's craft.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/areas/area2/GSBoss02.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "tests/harness/GameHarness.h"

namespace area2_test {
namespace {

using harness::GameHarness;
using K = GSBoss02;

// The stage controller's place: only its sub-state, which the boss raises.
class StageStandIn final : public CEnemyRender3D {
 public:
  StageStandIn() : CEnemyRender3D(0) {}
  void Move() override {}
};

// What the boss asked of area 2's craft, frame by frame.
struct PieceCall {
  int64_t frame;
  int32_t kind;
  CEnemyGlobal* parent;
  plat::Vector3 at;
  int32_t side;
};

class PieceRecorder {
 public:
  explicit PieceRecorder(const GameHarness& game) : saved_(Boss02Pieces()) {
    game_ = &game;
    calls_ = &calls;
    Boss02Pieces() = &Record;
  }
  ~PieceRecorder() {
    Boss02Pieces() = saved_;
    calls_ = nullptr;
  }
  std::vector<PieceCall> calls;

  std::vector<PieceCall> Of(int32_t kind) const {
    std::vector<PieceCall> found;
    for (const PieceCall& c : calls)
      if (c.kind == kind) found.push_back(c);
    return found;
  }

 private:
  static CEnemyGlobal* Record(int32_t kind, CEnemyGlobal* parent, float x, float y, float z, int32_t side) {
    if (calls_ != nullptr) calls_->push_back({game_->Frame() + 1, kind, parent, {x, y, z}, side});
    return nullptr;
  }
  static inline const GameHarness* game_ = nullptr;
  static inline std::vector<PieceCall>* calls_ = nullptr;
  Boss02PieceMaker saved_;
};

// A fight against an idle ship that nothing can hit.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop}), pieces(game) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = new StageStandIn;
    controller = MakeGSBoss02(stage);
    game.Step();
    body = harness::FindObject<GSBoss02>(K::kBody);
  }

  // Steps until the test holds (true) or the budget runs out (false).
  bool StepUntil(const std::function<bool()>& test, int64_t budget = 20000) {
    for (int64_t i = 0; i < budget; ++i) {
      if (test()) return true;
      Step();
    }
    return test();
  }
  void Step() {
    const int32_t before = stage->workInt[1];
    // The ship cannot be hit: invincible from frame to frame, but not so
    // long that it would clear the field of bullets.
    if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
    game.Step();
    for (int32_t n = before; n < stage->workInt[1]; ++n) signals.push_back(game.Frame());
  }
  bool InPhase(int32_t kind, int32_t phase) const {
    return body && body->kind == kind && body->workInt[K::kPhase] == phase;
  }
  GSBoss02* Part(int32_t kind) const { return harness::FindObject<GSBoss02>(kind); }

  GameHarness game;
  PieceRecorder pieces;
  StageStandIn* stage = nullptr;
  GSBoss02* controller = nullptr;
  ObjectRef<GSBoss02> body;
  std::vector<int64_t> signals;  // the frames the stage's sub-state rose
};

// Runs from the start to the destruction, destroying each target as soon as
// it can be hit (as the ship's weapons would, by its life) or leaving it to
// time out; returns the frame the destruction began.
int64_t FightToTheEnd(Fight& f, bool destroy, std::vector<std::string>& log) {
  const auto mark = [&](const std::string& what) { log.push_back(what + " " + std::to_string(f.game.Frame())); };
  EXPECT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kShieldStage); }));
  mark("shield stage");
  if (destroy) {
    f.Step();
    for (int32_t kind : {K::kShieldLeft, K::kShieldRight}) f.Part(kind)->life = 0;
  }
  EXPECT_TRUE(f.StepUntil([&] { return f.Part(K::kShieldWreckLeft) != nullptr; }));
  mark("shields wrecked");
  EXPECT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kFirstAttack); }));
  mark("first attack");
  if (destroy) {
    f.Step();
    f.body->life = 0;
  }
  EXPECT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kRollOver); }));
  mark("roll-over");
  EXPECT_TRUE(f.StepUntil([&] { return f.InPhase(K::kSecondForm, K::kSecondAttack); }));
  mark("second form");
  if (destroy) {
    f.Step();
    f.body->life = 0;
  }
  EXPECT_TRUE(f.StepUntil([&] { return f.InPhase(K::kDestruction, K::kBurning); }));
  mark("destruction");
  return f.game.Frame();
}

// Let run: the shields go to the time-out at 3840 frames of the shield
// stage, the first attack after 5120 frames, the second form after 5120;
// nothing scores, and the stage hears once, 182 frames after the
// destruction began.
TEST(GSBoss02, TimedOutFightSignalsTheStageOnce) {
  Fight f;
  ASSERT_TRUE(f.body);
  std::vector<std::string> log;
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kShieldStage); }));
  const int64_t shieldStage = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.Part(K::kShieldWreckLeft) != nullptr; }));
  EXPECT_EQ(f.game.Frame() - shieldStage, 3840);
  EXPECT_NE(f.Part(K::kShieldWreckRight), nullptr) << "both time out together";
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kFirstAttack); }));
  const int64_t firstAttack = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kRollOver); }));
  EXPECT_EQ(f.game.Frame() - firstAttack, 5120);
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kSecondForm, K::kSecondAttack); }));
  const int64_t secondForm = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.body->kind == K::kDestruction; }));
  EXPECT_EQ(f.game.Frame() - secondForm, 5120);
  f.Step();
  ASSERT_TRUE(f.InPhase(K::kDestruction, K::kBurning));
  const int64_t destruction = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return !f.signals.empty(); }, 400));
  EXPECT_EQ(f.signals.front() - destruction, 182);
  f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 600);
  EXPECT_EQ(f.signals.size(), 1u);
  EXPECT_EQ(harness::CountObjects<GSBoss02>(), 0u) << "the controller lingers 300 frames, then goes";
  EXPECT_EQ(gGameState->score, 0) << "nothing timed out scores";
}

// Each target destroyed as soon as it can be: the shields, the first form
// (which only rolls over), the second form. Still one signal, 182 frames
// after the destruction began.
TEST(GSBoss02, DestroyedFightSignalsTheStageOnce) {
  Fight f;
  ASSERT_TRUE(f.body);
  std::vector<std::string> log;
  const int64_t destruction = FightToTheEnd(f, true, log);
  for (const std::string& line : log) SCOPED_TRACE(line);
  ASSERT_TRUE(f.StepUntil([&] { return !f.signals.empty(); }, 400));
  EXPECT_EQ(f.signals.front() - destruction, 182);
  f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 600);
  EXPECT_EQ(f.signals.size(), 1u);
}

}  // namespace
}  // namespace area2_test
