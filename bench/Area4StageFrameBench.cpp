// Whole frames of area 4's stage at 800 x 600 on the software renderer,
// moment by moment through one run of the area: over the sea under its sky
// pieces, the sea bases passing as the stage tilts, the sink toward the
// city, over the city, the satellite cannon's beam seen from its orbit, its
// beam sweeping the field as it drifts away and two of its strikes (over
// the climb back, where the map brings it; each satellite made at once, as
// its map cell would), level over the city toward the tunnel, the mid-boss's
// beams and blade batteries, the inner area beyond the tunnel, and the
// shaft cover's beams with the scroll stopped, and the boss: its arms'
// beams and punches, the rings its links' beams start with and the beams
// themselves in the front phase, its final phase's side cannons and
// charge, its tail's fans, its destruction
// (the boss's phases are cut short as if their parts had been destroyed,
// and its body brought down, to reach them). Each frame is the game's frame, its draws through the
// render queues and the present, run as soon as the one before it is done.
//
// The cases run in order through one area, as bench/StageMoments.h runs
// them (a game started at area 4 as the area select starts one): the ship
// is held, so nothing hits it, and the map's enemies are held back; what is
// timed is the stage's own. Prints the medians, their ratios to the sea and
// the processor time a frame (on a loaded machine the wall-clock figures
// are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/StageMoments.h"
#include "game/areas/area4/Area4.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/objects/ObjectPass.h"

namespace {

template <class T>
T* Find(bool (*test)(const T&) = nullptr) {
  for (CEnemyGlobal* o : gObjectListA) {
    auto* t = dynamic_cast<T*>(o);
    if (t != nullptr && !t->IsDead() && (test == nullptr || test(*t))) return t;
  }
  return nullptr;
}

bench::StageMoments& Moments() {
  static bench::StageMoments moments(kArea4, bench::AreaWay::kAreaSelect);
  return moments;
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool()>& start) {
  Moments().Run(state, name, start);
}

// The stage at a phase, sub-state and frame of its counter.
std::function<bool()> At(int32_t phase, int32_t subState, int32_t counter) {
  return bench::StageAt<CBGArea004>(phase, subState, counter);
}

void BM_Sea(benchmark::State& state) { RunCase(state, "over the sea", At(2, 0, 400)); }
BENCHMARK(BM_Sea)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SeaBases(benchmark::State& state) { RunCase(state, "the sea bases, tilting", At(2, 3, 400)); }
BENCHMARK(BM_SeaBases)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Sink(benchmark::State& state) { RunCase(state, "the sink to the city", At(2, 4, 200)); }
BENCHMARK(BM_Sink)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_City(benchmark::State& state) { RunCase(state, "over the city", At(3, 0, 800)); }
BENCHMARK(BM_City)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

using Satellite = GEnemyA04E01;

// A satellite made for the case, as its map cell would make it, until it
// is in `satelliteState` at `counter`.
std::function<bool()> SatelliteAt(int32_t satelliteState, int32_t counter) {
  return [satelliteState, counter, made = false]() mutable {
    if (!made) {
      made = true;
      MakeGEnemyA04E01(Satellite::kSatellite, 0);
    }
    const Satellite* s = Find<Satellite>([](const Satellite& e) { return e.kind == Satellite::kSatellite; });
    return s != nullptr && s->workInt[Satellite::kState] == satelliteState &&
           s->workInt[Satellite::kCounter] == counter;
  };
}

void ClearSatelliteEvent() {
  for (CEnemyGlobal* o : gObjectListA)
    if (dynamic_cast<Satellite*>(o) != nullptr) KillObject(o);
}

// Its thin beam 5 frames on, the camera still up by it; then the event is
// cleared away, so that the next case's satellite is alone.
void BM_SatelliteBeam(benchmark::State& state) {
  RunCase(state, "the satellite's beam, from its orbit", SatelliteAt(2, 125));
  ClearSatelliteEvent();
}
BENCHMARK(BM_SatelliteBeam)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Another satellite, its full beam from the frame it starts to drift, as
// it comes down the field from z = 20 to z = 3 over the frames timed and
// on to the near edge over those counted (it crosses the field in about
// 35). Its strike timeline stays for the next case.
void BM_SatelliteSweep(benchmark::State& state) {
  Moments().Run(state, "the satellite's beam on the field", SatelliteAt(3, 221), 35);
}
BENCHMARK(BM_SatelliteSweep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The second sweeping strike 20 frames on, the first still beaming; then
// the event is cleared away, so that the city is timed without it.
void BM_SatelliteStrikes(benchmark::State& state) {
  RunCase(state, "two of the satellite's strikes", [] {
    int strikes = 0;
    bool secondJustCame = false;
    for (CEnemyGlobal* o : gObjectListA) {
      const auto* e = dynamic_cast<const Satellite*>(o);
      if (e == nullptr || e->IsDead() || e->kind != Satellite::kSweepingStrike) continue;
      ++strikes;
      secondJustCame = secondJustCame || e->workInt[Satellite::kCounter] == 20;
    }
    return strikes == 2 && secondJustCame;
  });
  ClearSatelliteEvent();
}
BENCHMARK(BM_SatelliteStrikes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CityLevel(benchmark::State& state) { RunCase(state, "over the city, level", At(6, 0, 1200)); }
BENCHMARK(BM_CityLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MidBoss(benchmark::State& state) {
  RunCase(state, "the mid-boss's beams and blades", [] {
    const GEnemyMB04* body = Find<GEnemyMB04>([](const GEnemyMB04& m) { return m.kind == GEnemyMB04::kBody; });
    return body != nullptr && body->State() == GEnemyMB04::kAttack && body->Frame() == 600;
  });
}
BENCHMARK(BM_MidBoss)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BeyondTheTunnel(benchmark::State& state) {
  RunCase(state, "beyond the tunnel, the inner area", At(9, 0, 1200));
}
BENCHMARK(BM_BeyondTheTunnel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShaftBeams(benchmark::State& state) { RunCase(state, "the shaft cover's beams", At(10, 0, 560)); }
BENCHMARK(BM_ShaftBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The boss's body, whether fighting or ending.
GSBoss04* BossBody() {
  GSBoss04* body = Find<GSBoss04>([](const GSBoss04& b) { return b.kind == GSBoss04::kBody; });
  return body != nullptr ? body : Find<GSBoss04>([](const GSBoss04& b) { return b.kind == GSBoss04::kEnd; });
}

// The boss in `state` at `frame`; `cut` brings down what stands in the way.
std::function<bool()> BossAt(int32_t state, int32_t frame, bool cut) {
  return [=] {
    GSBoss04* body = BossBody();
    if (body == nullptr) return false;
    if (body->State() == state && body->Frame() == frame) return true;
    const bool before = body->State() < state;
    if (cut && before && (body->State() == GSBoss04::kArmPhase || body->State() == GSBoss04::kFrontPhase)) {
      body->partsDown = 2;
    }
    if (cut && state == GSBoss04::kBurning && body->State() == GSBoss04::kFinalPhase) body->life = 0;
    return false;
  };
}

void BM_BossArmBeams(benchmark::State& state) {
  RunCase(state, "the boss's arm beams", BossAt(GSBoss04::kArmPhase, 130, false));
}
BENCHMARK(BM_BossArmBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossArms(benchmark::State& state) {
  RunCase(state, "the boss's arms", BossAt(GSBoss04::kArmPhase, 600, false));
}
BENCHMARK(BM_BossArms)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossLinkBeams(benchmark::State& state) {
  RunCase(state, "the boss's link beams", BossAt(GSBoss04::kFrontPhase, 500, true));
}
BENCHMARK(BM_BossLinkBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The links' beams a frame after they start, with the shock-wave rings
// round their muzzles, over the 30 frames the rings are at their widest.
void BM_BossLinkRings(benchmark::State& state) {
  Moments().Run(state, "the boss's link beams' rings", BossAt(GSBoss04::kFrontPhase, 381, true), 30);
}
BENCHMARK(BM_BossLinkRings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossCannons(benchmark::State& state) {
  RunCase(state, "the boss's side cannons", BossAt(GSBoss04::kFinalPhase, 300, true));
}
BENCHMARK(BM_BossCannons)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossTail(benchmark::State& state) {
  RunCase(state, "the boss's tail fans", BossAt(GSBoss04::kFinalPhase, 1200, true));
}
BENCHMARK(BM_BossTail)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossDestruction(benchmark::State& state) {
  RunCase(state, "the boss's destruction", BossAt(GSBoss04::kBurning, 100, true));
}
BENCHMARK(BM_BossDestruction)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Moments().Main(argc, argv, "over the sea", 34); }
