#pragma once
// What the benchmarks of an area's stage, moment by moment, share
// (Area2StageFrameBench.cpp to Area5StageFrameBench.cpp): the game at
// 800 x 600 (unless KORVANTH_BENCH_SIZE says another size), brought once
// into the area its descriptor names and 60 frames past its loading, with
// the map's enemies held back and the ship held as in a scripted sequence,
// so nothing hits it. Each moment is reached by running the stage on,
// drawing only one frame a second, then timed over 100 frames (or as many
// as the moment asks) and counted for its fill over as many more (the
// pixels a frame shades, overdraw included). With KORVANTH_BENCH_DUMP=FOLDER
// the last frame of each moment is written there ("area5 <moment>.ppm").
//
//   bench::StageMoments& Moments() {
//     static bench::StageMoments moments(kArea2, bench::AreaWay::kAfterArea1);
//     return moments;
//   }
//   void BM_Drift(benchmark::State& state) { Moments().Run(state, "the drift in space", At(1, 1, 1201)); }
//   int main(int argc, char** argv) { return Moments().Main(argc, argv, "the drift in space", 28); }
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ShipFace.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/EnemySystem.h"

namespace bench {

// How the game comes into the area.
enum class AreaWay {
  kAfterArea1,  // area 1 as a full game starts it, then the area asked for as an area's clear asks for the next
  kAreaSelect,  // a game started at the area, as the area select starts one
};

class StageMoments {
 public:
  // `afterFrame`, when given, runs after each frame of the stage (area 3's
  // makes its map's mid-boss as its cell would).
  StageMoments(const AreaDescriptor& area, AreaWay way, std::function<void()> afterFrame = {})
      : area_(area), way_(way), afterFrame_(std::move(afterFrame)) {}

  // The moment `name`: the area entered (the first time), the stage run on
  // until `start` holds after a frame, then timed and counted over
  // `frames` frames each.
  void Run(benchmark::State& state, const char* name, const std::function<bool()>& start, int frames = kFrames) {
    Game& game = TheGame();
    if (!game.ready() || !Enter(game)) {
      state.SkipWithError(game.ready() ? "the area did not come" : "no device");
      return;
    }
    const auto step = [this, &game] { Step(game); };
    if (!AdvanceTo(step, start, kBudget)) {
      state.SkipWithError("the stage did not reach this moment");
      return;
    }
    TimeMoment(state, name, frames, step);
    DumpFrame(game.canvas(), std::string(area_.key) + " " + name);
  }

  // Runs the benchmarks named on the command line and prints each moment
  // run against `baseMoment`, names padded to `nameWidth`.
  int Main(int argc, char** argv, const char* baseMoment, int nameWidth) {
    if (const int failed = RunMomentBenchmarks(argc, argv, size_.width, size_.height)) return failed;
    const double screen = static_cast<double>(size_.width) * size_.height;
    auto& results = MomentResults();
    const double base = Median(results[baseMoment].wallMs);
    for (const std::string& name : MomentOrder()) PrintMoment(name, results[name], base, screen, nameWidth);
    return 0;
  }

 private:
  static constexpr int kFrames = 100;
  static constexpr int kIntoArea = 60;  // frames into the area, past its loading
  static constexpr int kBudget = 20000;  // frames to reach a moment

  Game& TheGame() {
    if (!game_) game_ = std::make_unique<Game>(size_.width, size_.height);
    return *game_;
  }

  // Once; false unless the game is in the area.
  bool Enter(Game& game) {
    if (entered_) return gCurrentScene == area_.Scene();
    entered_ = true;
    const bool came =
        way_ == AreaWay::kAfterArea1 ? game.EnterLaterArea(area_, kIntoArea) : game.StartGameAt(area_, kIntoArea);
    gEnemySpawnerOn = 0;
    return came;
  }

  void Step(Game& game) {
    SetPlayerSequenceHold(1);
    game.Frame();
    if (afterFrame_) afterFrame_();
  }

  const AreaDescriptor& area_;
  const AreaWay way_;
  const std::function<void()> afterFrame_;
  const Size size_ = FrameSize(800, 600);
  std::unique_ptr<Game> game_;
  bool entered_ = false;
};

// The first living object of class T in list A (where the stage
// controllers are), or null.
template <class T>
T* LiveObject() {
  for (CEnemyGlobal* o : gObjectListA)
    if (auto* t = dynamic_cast<T*>(o); t != nullptr && !t->IsDead()) return t;
  return nullptr;
}

// The area's stage controller (Stage, its class) at a phase, sub-state and
// frame of its counter.
template <class Stage>
std::function<bool()> StageAt(int32_t phase, int32_t subState, int32_t counter) {
  return [=] {
    const Stage* s = LiveObject<Stage>();
    return s != nullptr && gStagePhase == phase && s->SubState() == subState && s->Counter() == counter;
  };
}

}  // namespace bench
