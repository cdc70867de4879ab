// Whole frames of the second area at 800 x 600 on the software
// renderer (its map's enemies held back), with and without area 2's
// mid-boss fighting: two gunships at scale 4.5 circling the field with
// their wings, batteries, engine glows and the batteries' aimed bullets.
// Each frame is the game's frame, its draws through the render queues and
// the present, run as soon as the one before it is done.
//
// Four cases, with full effects and with "EFFECT_SIMPLE": the area alone,
// and the area with the mid-boss brought in untimed until both gunships
// are armed and fight. Each is timed over 100 frames, then its fill is
// counted over 100 more (counting waits for each frame): the pixels a frame
// shades, overdraw included. Prints the medians, their ratios and the
// processor time a frame (on a loaded machine the wall-clock figures are
// mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ShipFace.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"

namespace {

// 800 x 600 unless KORVANTH_BENCH_SIZE says another size.
const bench::Size kSize = bench::FrameSize(800, 600);
constexpr int kFrames = 100;
constexpr int kToArea2 = 200;  // frames from the end of area 1 into area 2, past its caption
constexpr int kArrival = 240;  // frames for the gunships to come in and arm
constexpr int kSettle = 30;    // frames for what one case leaves to clear
constexpr int kEffectSimpleIndex = 10;

bench::Game& TheGame() {
  static bench::Game game(kSize.width, kSize.height);
  return game;
}

// Area 1 as a full game starts it, then area 2 asked for as area 1's clear
// asks for it: the drift in space at the start of its stage.
bool EnterArea2(bench::Game& game) {
  static bool entered = false;
  if (entered) return gCurrentScene == kArea2.Scene();
  entered = true;
  return game.EnterLaterArea(kArea2, kToArea2);
}

// The area with the effects setting and with or without the mid-boss,
// timed and then counted.
void RunCase(benchmark::State& state, const char* name, bool withMidBoss, bool simpleEffects) {
  bench::Game& game = TheGame();
  if (!game.ready() || !EnterArea2(game)) {
    state.SkipWithError(game.ready() ? "no second area" : "no device");
    return;
  }
  // The map's enemies come and go: without them every case sees the same
  // area. The ship is held as in a scripted sequence, so nothing hits it.
  gEnemySpawnerOn = 0;
  for (CEnemyGlobal* o : gObjectListA)
    if (dynamic_cast<GEnemyBM02*>(o) != nullptr ||
        (o->hitFlags.playerHarm != 0 && dynamic_cast<CBGArea002*>(o) == nullptr))
      KillObject(o);
  SetPlayerSequenceHold(1);
  // The glows are made as the gunships arrive, so the setting comes first.
  SetSetting(simpleEffects ? 1 : 0, "SYSTEM", kEffectSimpleIndex);
  for (int f = 0; f < kSettle; ++f) game.Frame();
  bench::MomentFigures& figures = bench::MomentResults()[name];
  for (auto _ : state) {
    if (withMidBoss) {
      new GEnemyBM02(GEnemyBM02::kController, nullptr);
      for (int f = 0; f < kArrival; ++f) game.Frame();
    }
    const auto step = [&game] {
      game.Frame();
      return true;
    };
    bench::TimeFrames(figures, kFrames, step);
    bench::CountFill(figures, kFrames, step);
    if (gCurrentScene != kArea2.Scene()) state.SkipWithError("the area ended");
    state.SetIterationTime(0.0);
  }
  SetSetting(0, "SYSTEM", kEffectSimpleIndex);
  state.counters["median_ms"] = bench::Median(figures.wallMs);
}

void BM_Area2(benchmark::State& state) { RunCase(state, "area 2", false, false); }
BENCHMARK(BM_Area2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Area2WithMidBoss(benchmark::State& state) { RunCase(state, "area 2 with the mid-boss", true, false); }
BENCHMARK(BM_Area2WithMidBoss)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Area2SimpleEffects(benchmark::State& state) { RunCase(state, "area 2, simple effects", false, true); }
BENCHMARK(BM_Area2SimpleEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Area2WithMidBossSimpleEffects(benchmark::State& state) {
  RunCase(state, "area 2 with the mid-boss, simple effects", true, true);
}
BENCHMARK(BM_Area2WithMidBossSimpleEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const int failed = bench::RunMomentBenchmarks(argc, argv, kSize.width, kSize.height)) return failed;
  const double screen = static_cast<double>(kSize.width) * kSize.height;
  auto& results = bench::MomentResults();
  for (const auto& [base, boss] : {std::pair{"area 2", "area 2 with the mid-boss"},
                                   std::pair{"area 2, simple effects", "area 2 with the mid-boss, simple effects"}}) {
    for (const char* name : {base, boss})
      bench::PrintMoment(name, results[name], bench::Median(results[base].wallMs), screen, 44);
  }
  return 0;
}
