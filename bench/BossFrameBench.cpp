// Whole frames of the first area at 800 x 600 on the software renderer with
// area 1's boss at three moments of its fight, against the area's frames
// before it comes: the first phase's beams and roll (both arms holding their
// beams and their bullets fanning out), the second phase's homing-laser
// volleys, and its spray. Each frame is the game's frame, its draws through
// the render queues and the present, run as soon as the one before it is
// done; the fight is brought on between the moments with the frames drawn
// only now and then (the game's own frame skip), the ship kept unhurt and
// the arms shot down at once when the first phase is over. The first
// phase's beams are timed again in the next cycle with "EFFECT_SIMPLE".
//
// Each moment is timed over 60 frames and its fill counted over the next 60
// of the same pattern (counting waits for each frame): the pixels a frame
// shades, overdraw included. Prints the medians, their ratios to the area
// alone and the processor time a frame (on a loaded machine the wall-clock
// figures are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "engine/base/Globals.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ObjectRef.h"
#include "game/player/Player.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"

namespace {

// 800 x 600 unless KORVANTH_BENCH_SIZE says another size.
const bench::Size kSize = bench::FrameSize(800, 600);
constexpr int kFrames = 60;
constexpr int kAutoFrameSkipIndex = 3;
constexpr int kEffectSimpleIndex = 10;
constexpr int kBringOnLimit = 4000;  // frames to reach a moment of the fight
using B = GSBoss01;

bench::Game& TheGame() {
  static bench::Game game(kSize.width, kSize.height);
  return game;
}

ObjectRef<B>& Controller() {
  static ObjectRef<B> controller;
  return controller;
}

B* Body() {
  for (CEnemyGlobal* o : gObjectListA) {
    auto* b = dynamic_cast<B*>(o);
    if (b != nullptr && !b->IsDead() &&
        (b->kind == B::kBody || b->kind == B::kBodyFirstPhase || b->kind == B::kBodySecondPhase)) {
      return b;
    }
  }
  return nullptr;
}

bool InArea() { return gCurrentScene == kSceneArea1; }

void Frame(bench::Game& game) {
  bench::HoldShip();
  game.Frame();
}

// Runs the fight on, drawing one frame in sixty, until the body is of the
// kind and in the state with its counter at the value; false when the area
// ends or the fight does not get there.
bool BringOn(bench::Game& game, int32_t kind, int32_t state, int32_t counter) {
  SetSetting(zet::kMaxAutoFrameSkip, "SYSTEM", kAutoFrameSkipIndex);
  bool reached = false;
  for (int f = 0; f < kBringOnLimit && InArea() && !reached; ++f) {
    B* body = Body();
    reached = body != nullptr && body->kind == kind && body->workInt[B::kState] == state &&
              body->workInt[B::kCounter] == counter;
    if (reached) break;
    // The second phase without the long wait: the arms go as soon as they can be hit.
    if (body != nullptr && body->workInt[B::kState] == B::kFirstPhase && kind == B::kBodySecondPhase) {
      for (CEnemyGlobal* o : gObjectListA) {
        auto* arm = dynamic_cast<B*>(o);
        if (arm != nullptr && (arm->kind == B::kArmLeft || arm->kind == B::kArmRight)) arm->life = 0;
      }
    }
    Frame(game);
  }
  SetSetting(0, "SYSTEM", kAutoFrameSkipIndex);
  // Back to drawing every frame from the next one.
  zet::gSkipDraw = 0;
  return reached;
}

// The boss's moments run frame after frame of the game.
bool Step(bench::Game& game) {
  Frame(game);
  return true;
}

struct Moment {
  int32_t kind, state;
  int32_t timedFrom, countedFrom;  // body counters of two bouts of the same pattern
};

// The area alone, or the boss at a moment: timed from one counter and
// counted from another of the same pattern.
void RunCase(benchmark::State& state, const char* name, const Moment* moment, bool simpleEffects = false) {
  bench::Game& game = TheGame();
  // The area lasts longer than the session's own limit of an area's frames:
  // the fight needs thousands of them.
  static bool entered = false;
  if (!game.ready() || (!entered && !game.EnterArea()) || !InArea()) {
    state.SkipWithError(game.ready() ? "the area has ended" : "no device");
    return;
  }
  entered = true;
  // No map enemies: every moment sees the boss alone.
  gEnemySpawnerOn = 0;
  SetSetting(simpleEffects ? 1 : 0, "SYSTEM", kEffectSimpleIndex);
  bench::MomentFigures& figures = bench::MomentResults()[name];
  for (auto _ : state) {
    if (moment == nullptr) {
      bench::TimeFrames(figures, kFrames, [&game] { return Step(game); });
      bench::CountFill(figures, kFrames, [&game] { return Step(game); });
    } else {
      if (!Controller() && Body() == nullptr) Controller() = new B(B::kController, nullptr);
      if (!BringOn(game, moment->kind, moment->state, moment->timedFrom)) {
        state.SkipWithError("the fight did not get there");
        break;
      }
      bench::TimeFrames(figures, kFrames, [&game] { return Step(game); });
      if (!BringOn(game, moment->kind, moment->state, moment->countedFrom)) {
        state.SkipWithError("the fight did not get there");
        break;
      }
      bench::CountFill(figures, kFrames, [&game] { return Step(game); });
    }
    bench::DumpFrame(game.canvas(), name);
    if (!InArea()) state.SkipWithError("the area ended");
    state.SetIterationTime(0.0);
  }
  SetSetting(0, "SYSTEM", kEffectSimpleIndex);
  state.counters["median_ms"] = bench::Median(figures.wallMs);
}

// Beams from 760 until the roll ends (about 920); volleys at 60 to 100, 260
// to 300 and 460 to 500; the spray from 700 to 820.
constexpr Moment kBeams{B::kBodyFirstPhase, B::kFirstPhase, 770, 830};
constexpr Moment kVolleys{B::kBodySecondPhase, B::kSecondPhase, 250, 450};
constexpr Moment kSpray{B::kBodySecondPhase, B::kSecondPhase, 700, 760};

void BM_Area(benchmark::State& state) { RunCase(state, "area", nullptr); }
BENCHMARK(BM_Area)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossBeams(benchmark::State& state) { RunCase(state, "boss: beams and roll", &kBeams); }
BENCHMARK(BM_BossBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The next cycle's beams with "EFFECT_SIMPLE", which leaves out the glints at
// the beams' muzzles and the charge glows.
void BM_BossBeamsSimpleEffects(benchmark::State& state) {
  RunCase(state, "boss: beams and roll, simple effects", &kBeams, true);
}
BENCHMARK(BM_BossBeamsSimpleEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossVolleys(benchmark::State& state) { RunCase(state, "boss: homing-laser volleys", &kVolleys); }
BENCHMARK(BM_BossVolleys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossSpray(benchmark::State& state) { RunCase(state, "boss: spray", &kSpray); }
BENCHMARK(BM_BossSpray)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const int failed = bench::RunMomentBenchmarks(argc, argv, kSize.width, kSize.height)) return failed;
  const double screen = static_cast<double>(kSize.width) * kSize.height;
  auto& results = bench::MomentResults();
  const double base = bench::Median(results["area"].wallMs);
  for (const char* name : {"area", "boss: beams and roll", "boss: beams and roll, simple effects",
                           "boss: homing-laser volleys", "boss: spray"})
    bench::PrintMoment(name, results[name], base, screen, 38);
  return 0;
}
