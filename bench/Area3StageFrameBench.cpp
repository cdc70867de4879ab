// Whole frames of area 3's stage at 800 x 600 on the software renderer,
// moment by moment through one run of the area: the sky layers rising past
// the ship, the cloud sea under them, the first roll, a station wave
// streaming its fire over the clouds, the tumble while the map's mid-boss
// fights, the sea and the ground rising, the full roll, the battleship
// sinking in its explosions and splashes, the map's mid-boss's rings and
// beams, the stage's mid-boss's spray, the boss riding the platform while
// the view swings, the whole scenery's turn, the ground unit's large battery
// beaming in its last stand, the ground unit's last explosion, the flying
// unit's twin beam and, shot down, its blast over the sea. Each
// frame is the game's frame, its draws through the render queues and the
// present, run as soon as the one before it is done.
//
// The cases run in order through one area, as bench/StageMoments.h runs
// them (the area entered as area 2's clear asks for the next): the ship is
// held, so nothing hits it, and the map's enemies are held back, but for
// the map's mid-boss, which the stage waits for: it is made as its cell
// would make it once phase 3 begins. What is timed is the stage's own, but
// for the two moments that bring a station wave and a battleship in as
// their cells would. Prints the medians, their ratios to the sky layers and
// the processor time a frame (on a loaded machine the wall-clock figures
// are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/StageMoments.h"
#include "game/areas/area3/Area3.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/areas/area3/stage/BGArea003.h"

namespace {

constexpr int32_t kMapMidBossId = 6;
constexpr int32_t kMapMidBossColumn = 15;
constexpr int32_t kDiverWaveId = 7;
constexpr int32_t kBattleshipId = 13;
constexpr int kStreamingFrom = 150;     // frames after the wave is made: all five at their stations, firing
constexpr int kBattleshipHit = 400;     // frames after the ship is made: its life taken
constexpr int kSinkingFrom = 60;        // frames into its sinking
constexpr int kMidBossRingsFrom = 880;  // frames into phase 3: the map's mid-boss's rings and missiles
constexpr int32_t kBeamsFull = 240;     // its last phase's frame: both beams at full width
constexpr int32_t kSprayFull = 500;     // the stage's mid-boss's frame of its cycle: its spray
constexpr int kBeamFrom = 95;           // frames into the last stand: the large battery's beam
constexpr int32_t kBlastFrom = 2;       // frames into the ground unit's last explosion

// The flying unit: its script's frame with the twin beam at full width, and
// the frame of its crash after its blast.
constexpr int32_t kTwinBeamFrom = 1800;
constexpr int32_t kCrashBlastFrom = GSBoss03_2::kBlastFrame + 2;

// Frames since gStagePhase last changed.
int32_t phaseSeen = -1;
int phaseFrames = 0;

// After each frame: the frames into the phase, and the map's mid-boss.
void CountPhaseFrames() {
  if (gStagePhase != phaseSeen) {
    phaseSeen = gStagePhase;
    phaseFrames = 0;
    // The map's mid-boss, as its cell makes it.
    if (gStagePhase == CBGArea003::kPhaseMapMidBoss) {
      const std::unique_ptr<EnemyFactory> factory(MakeEnemyFactoryArea03());
      factory->CreateEnemy(kMapMidBossId, kMapMidBossColumn);
    }
  }
  ++phaseFrames;
}

bench::StageMoments& Moments() {
  static bench::StageMoments moments(kArea3, bench::AreaWay::kAfterArea1, &CountPhaseFrames);
  return moments;
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool()>& start) {
  Moments().Run(state, name, start);
}

// The stage at a phase, sub-state and frame of its counter.
std::function<bool()> At(int32_t phase, int32_t subState, int32_t counter) {
  return bench::StageAt<CBGArea003>(phase, subState, counter);
}

// The enemy the map's cell of `id` makes.
void MakeFromCell(int32_t id) {
  const std::unique_ptr<EnemyFactory> factory(MakeEnemyFactoryArea03());
  factory->CreateEnemy(id, kMapMidBossColumn);
}

// An enemy made at the stage's moment, then `frames` frames on.
std::function<bool()> EnemyAt(std::function<bool()> moment, int32_t id, int frames) {
  auto made = std::make_shared<int>(-1);
  return [=] {
    if (*made < 0 && moment()) {
      MakeFromCell(id);
      *made = 0;
      return false;
    }
    return *made >= 0 && ++*made == frames;
  };
}

// The first living piece of a mid-boss of that kind.
template <class T>
const T* Find(int32_t kind) {
  for (CEnemyGlobal* o : gObjectListA)
    if (auto* t = dynamic_cast<T*>(o); t != nullptr && !t->IsDead() && t->kind == kind) return t;
  return nullptr;
}

// The map mid-boss's body in a state at a frame of its counter.
bool MapMidBodyAt(int32_t bodyState, int32_t counter) {
  const GEnemyMB03* body = Find<GEnemyMB03>(GEnemyMB03::kBody);
  return body != nullptr && body->workInt[GEnemyMB03::kState] == bodyState &&
         body->workInt[GEnemyMB03::kCounter] == counter;
}

// So many frames into a phase whose counter stands still.
std::function<bool()> IntoPhase(int32_t phase, int frames) {
  return [=] { return gStagePhase == phase && phaseFrames == frames; };
}

void BM_Sky(benchmark::State& state) { RunCase(state, "the sky layers", At(1, 0, 300)); }
BENCHMARK(BM_Sky)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CloudSea(benchmark::State& state) { RunCase(state, "the cloud sea", At(2, 0, 200)); }
BENCHMARK(BM_CloudSea)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Roll(benchmark::State& state) { RunCase(state, "the first roll", At(2, 2, 750)); }
BENCHMARK(BM_Roll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StationWave(benchmark::State& state) {
  RunCase(state, "a station wave streaming", EnemyAt(At(2, 4, 1300), kDiverWaveId, kStreamingFrom));
}
BENCHMARK(BM_StationWave)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The map's mid-boss's wings' phase at its height: its rings and missiles
// and the wings' volleys.
void BM_MapMidBossRings(benchmark::State& state) {
  RunCase(state, "the map's mid-boss's rings", IntoPhase(CBGArea003::kPhaseMapMidBoss, kMidBossRingsFrom));
}
BENCHMARK(BM_MapMidBossRings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Tumble(benchmark::State& state) { RunCase(state, "the tumble", IntoPhase(CBGArea003::kPhaseTumble, 400)); }
BENCHMARK(BM_Tumble)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Its last phase: the twin beams at full width, the shields' rings, over
// the tumbling scenery.
void BM_MapMidBossBeams(benchmark::State& state) {
  RunCase(state, "the map's mid-boss's beams", [] { return MapMidBodyAt(GEnemyMB03::kBodyPhase, kBeamsFull); });
}
BENCHMARK(BM_MapMidBossBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SeaRising(benchmark::State& state) { RunCase(state, "the sea rising", At(5, 1, 500)); }
BENCHMARK(BM_SeaRising)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullRoll(benchmark::State& state) { RunCase(state, "the full roll", At(5, 5, 60)); }
BENCHMARK(BM_FullRoll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BattleshipSinking(benchmark::State& state) {
  const std::function<bool()> shipHit = EnemyAt(At(5, 6, 300), kBattleshipId, kBattleshipHit);
  auto sinking = std::make_shared<int>(-1);
  RunCase(state, "the battleship sinking", [=] {
    if (*sinking < 0) {
      if (!shipHit()) return false;
      for (CEnemyGlobal* o : gObjectListA)
        if (auto* ship = dynamic_cast<GEnemyA03S01*>(o); ship != nullptr && !ship->IsDead()) ship->life = 0;
      *sinking = 0;
    }
    return ++*sinking == kSinkingFrom;
  });
}
BENCHMARK(BM_BattleshipSinking)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The stage's mid-boss's spray from both sides over the sea.
void BM_StageMidBossSpray(benchmark::State& state) {
  RunCase(state, "the stage's mid-boss's spray", [] {
    const GEnemyMB03_02* body = Find<GEnemyMB03_02>(GEnemyMB03_02::kBody);
    return body != nullptr && body->workInt[GEnemyMB03_02::kState] == GEnemyMB03_02::kFighting &&
           body->workInt[GEnemyMB03_02::kCounter] == kSprayFull;
  });
}
BENCHMARK(BM_StageMidBossSpray)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Pendulum(benchmark::State& state) { RunCase(state, "the boss on the platform", At(7, 0, 400)); }
BENCHMARK(BM_Pendulum)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Turn(benchmark::State& state) { RunCase(state, "the scenery's turn", IntoPhase(8, 900)); }
BENCHMARK(BM_Turn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The living part of kind of one of the boss's two units (T), or null.
template <class T>
T* Part(int32_t kind) {
  for (CEnemyGlobal* o : gObjectListA)
    if (auto* part = dynamic_cast<T*>(o); part != nullptr && !part->IsDead() && part->kind == kind) return part;
  return nullptr;
}
GSBoss03* BossPart(int32_t kind) { return Part<GSBoss03>(kind); }
GSBoss03_2* FlyingPart(int32_t kind) { return Part<GSBoss03_2>(kind); }

// The ground unit's large battery beaming in its last stand.
void BM_LastStand(benchmark::State& state) {
  RunCase(state, "the large battery's beam", IntoPhase(CBGArea003::kPhaseBossWaits, kBeamFrom));
}
BENCHMARK(BM_LastStand)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The battery's life taken: the ground unit falls back, drives off and
// goes up in its last explosion.
void BM_GroundUnitBlast(benchmark::State& state) {
  RunCase(state, "the ground unit's last explosion", [] {
    if (GSBoss03* base = BossPart(GSBoss03::kLargeBatteryBase)) base->life = 0;
    const GSBoss03* body = BossPart(GSBoss03::kBody);
    return body != nullptr && body->workInt[GSBoss03::kState] == GSBoss03::kFinalExplosion &&
           body->workInt[GSBoss03::kFrame] == kBlastFrom;
  });
}
BENCHMARK(BM_GroundUnitBlast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The flying unit's twin beam at full width.
void BM_FlyingUnitBeam(benchmark::State& state) {
  RunCase(state, "the flying unit's twin beam", [] {
    const GSBoss03_2* main = FlyingPart(GSBoss03_2::kMainBody);
    return main != nullptr && main->workInt[GSBoss03_2::kState] == GSBoss03_2::kAttack &&
           main->workInt[GSBoss03_2::kFrame] == kTwinBeamFrom;
  });
}
BENCHMARK(BM_FlyingUnitBeam)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Its life taken: the flying unit falls into the sea and blows up.
void BM_FlyingUnitBlast(benchmark::State& state) {
  RunCase(state, "the flying unit's blast", [] {
    if (GSBoss03_2* main = FlyingPart(GSBoss03_2::kMainBody)) main->life = 0;
    const GSBoss03_2* end = FlyingPart(GSBoss03_2::kEnd);
    return end != nullptr && end->workInt[GSBoss03_2::kState] == GSBoss03_2::kCrash &&
           end->workInt[GSBoss03_2::kFrame] == kCrashBlastFrom;
  });
}
BENCHMARK(BM_FlyingUnitBlast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Moments().Main(argc, argv, "the sky layers", 33); }
