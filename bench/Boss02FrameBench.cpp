// Whole frames of area 2's boss fight at 800 x 600 on the software renderer,
// over area 2's stratosphere (its map's enemies held back, its stage
// waiting for the fight), stage by stage: the shields firing, the escort ships' shells,
// the wide fans over the escort wrecks, the second form's beam among its
// zol arms, its rings, and the giant blast of its destruction. Each frame
// is the game's frame, its draws through the render queues and the
// present, run as soon as the one before it is done.
//
// The cases run in order through one fight, each target losing its life
// just after its case has been measured, with the frames between the cases
// drawn only once a second. Each case is timed over 100 frames, then its
// fill is counted over 100 more (counting waits for each frame): the pixels
// a frame shades, overdraw included. Prints the medians, their ratios to the
// area alone and the processor time a frame (on a loaded machine the
// wall-clock figures are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "engine/base/Globals.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ShipFace.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"

namespace {

using K = GSBoss02;

// 800 x 600 unless KORVANTH_BENCH_SIZE says another size.
const bench::Size kSize = bench::FrameSize(800, 600);
constexpr int kFrames = 100;
constexpr int kToArea2 = 200;  // frames from the end of area 1 into area 2, past its caption
constexpr int kSettle = 30;
constexpr int kAutoFrameSkipIndex = 3;
constexpr int kBudget = 20000;  // frames to reach a case

bench::Game& TheGame() {
  static bench::Game game(kSize.width, kSize.height);
  return game;
}

// Area 1 as a full game starts it, then area 2 asked for as area 1's clear
// asks for it; its stage is put into the stratosphere, past the frame at
// which it would cue the boss itself, and its earth planes made, so the
// fight runs over the backdrop it has in the game.
bool EnterArea2(bench::Game& game) {
  static bool entered = false;
  if (entered) return gCurrentScene == kArea2.Scene();
  entered = true;
  if (!game.EnterLaterArea(kArea2, kToArea2)) return false;
  gEnemySpawnerOn = 0;
  for (CEnemyGlobal* o : gObjectListA) {
    if (auto* stage = dynamic_cast<CBGArea002*>(o)) {
      gStagePhase = 3;
      stage->Counter() = CBGArea002::kBossCueFrame + 1;
      new CBG002_BgObject(stage, CBG002_BgObject::kPlaneSpawner, 0.0f, -50.0f, 0.0f);
    } else if (o->hitFlags.playerHarm != 0) {
      KillObject(o);
    }
  }
  for (int f = 0; f < kSettle; ++f) game.Frame();
  return true;
}

// The body in whichever form, or null.
GSBoss02* Body() {
  for (CEnemyGlobal* o : gObjectListA) {
    auto* part = dynamic_cast<GSBoss02*>(o);
    if (part != nullptr && !part->IsDead() &&
        (part->kind == K::kBody || part->kind == K::kSecondForm || part->kind == K::kDestruction))
      return part;
  }
  return nullptr;
}

void TakeLife(int32_t kind) {
  for (CEnemyGlobal* o : gObjectListA) {
    auto* part = dynamic_cast<GSBoss02*>(o);
    if (part != nullptr && part->kind == kind && !part->IsDead()) part->life = 0;
  }
}

// Each target gives way just after the case that watches it.
void Pace() {
  GSBoss02* body = Body();
  if (body == nullptr) return;
  const int32_t phase = body->workInt[K::kPhase], frame = body->workInt[K::kFrame];
  if (body->kind == K::kBody && phase == K::kShieldStage && frame == 750) {
    TakeLife(K::kShieldLeft);
    TakeLife(K::kShieldRight);
  }
  if (body->kind == K::kBody && phase == K::kFirstAttack && frame == 300) {
    TakeLife(K::kEscortLeft);
    TakeLife(K::kEscortRight);
  }
  if ((body->kind == K::kBody && phase == K::kFirstAttack) || (body->kind == K::kSecondForm)) {
    if (frame == 1000) body->life = 0;
  }
}

// One frame of the fight; the ship is held as in a scripted sequence, so
// nothing hits it.
void Step(bench::Game& game) {
  SetPlayerSequenceHold(1);
  game.Frame();
}

// Runs the fight on, drawing one frame a second, until the test holds.
bool AdvanceTo(bench::Game& game, const std::function<bool(const GSBoss02&)>& test) {
  SetSetting(zet::kMaxAutoFrameSkip, "SYSTEM", kAutoFrameSkipIndex);
  bool reached = false;
  for (int i = 0; i < kBudget && !reached; ++i) {
    Pace();
    Step(game);
    const GSBoss02* body = Body();
    reached = body != nullptr && test(*body);
  }
  SetSetting(0, "SYSTEM", kAutoFrameSkipIndex);
  // Back to drawing every frame.
  while (zet::gSkipDraw != 0) Step(game);
  return reached;
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool(const GSBoss02&)>& start) {
  bench::Game& game = TheGame();
  if (!game.ready() || !EnterArea2(game)) {
    state.SkipWithError(game.ready() ? "no second area" : "no device");
    return;
  }
  static bool made = false;
  if (!made && start) {
    made = true;
    MakeGSBoss02(nullptr);
  }
  if (start && !AdvanceTo(game, start)) {
    state.SkipWithError("the fight did not reach this stage");
    return;
  }
  bench::TimeMoment(state, name, kFrames, [&game] { Step(game); });
  bench::DumpFrame(game.canvas(), name);
}

bool At(const GSBoss02& b, int32_t kind, int32_t phase, int32_t frame) {
  return b.kind == kind && b.workInt[K::kPhase] == phase && b.workInt[K::kFrame] == frame;
}

void BM_Area2(benchmark::State& state) { RunCase(state, "area 2", nullptr); }
BENCHMARK(BM_Area2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Shields(benchmark::State& state) {
  RunCase(state, "the shields firing", [](const GSBoss02& b) { return At(b, K::kBody, K::kShieldStage, 540); });
}
BENCHMARK(BM_Shields)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Escorts(benchmark::State& state) {
  RunCase(state, "the escort ships firing", [](const GSBoss02& b) { return At(b, K::kBody, K::kFirstAttack, 60); });
}
BENCHMARK(BM_Escorts)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WideFans(benchmark::State& state) {
  RunCase(state, "wide fans over the wrecks", [](const GSBoss02& b) { return At(b, K::kBody, K::kFirstAttack, 700); });
}
BENCHMARK(BM_WideFans)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Beam(benchmark::State& state) {
  RunCase(state, "the second form's beam",
          [](const GSBoss02& b) { return At(b, K::kSecondForm, K::kSecondAttack, 60); });
}
BENCHMARK(BM_Beam)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Rings(benchmark::State& state) {
  RunCase(state, "the second form's rings",
          [](const GSBoss02& b) { return At(b, K::kSecondForm, K::kSecondAttack, 680); });
}
BENCHMARK(BM_Rings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Blast(benchmark::State& state) {
  RunCase(state, "the giant blast", [](const GSBoss02& b) { return At(b, K::kDestruction, K::kBlast, 0); });
}
BENCHMARK(BM_Blast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const int failed = bench::RunMomentBenchmarks(argc, argv, kSize.width, kSize.height)) return failed;
  const double screen = static_cast<double>(kSize.width) * kSize.height;
  auto& results = bench::MomentResults();
  const double base = bench::Median(results["area 2"].wallMs);
  for (const std::string& name : bench::MomentOrder()) bench::PrintMoment(name, results[name], base, screen, 28);
  return 0;
}
