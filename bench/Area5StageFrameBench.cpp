// Whole frames of area 5's stage at 800 x 600 on the software renderer,
// moment by moment through one run of the area: the hall turning as the
// tunnel rises, the turn round the field, the tunnel rushing past with its
// lamps, the heavy carrier firing its streams in it and its ring of 32
// blasts, the robot mid-boss's guns, its beam and its final blast, the
// white-out after it, the area boss (rising in its cage, its bit rings and
// ring bursts, its free bits' beam crosses, its end's bursts; each target is
// spent once its moment is timed), and the shaft falling away under the
// final fight, level and pitched; then the final boss rising through the
// black whirlpool, its front's beams and homing lasers, the body's streams
// in its first battle, the arms' beams and lasers, the curtains of its
// last, and the finale glow after its flash. Each frame is the game's frame,
// its draws through the render queues and the present, run as soon as the
// one before it is done.
//
// The cases run in order through one area, as bench/StageMoments.h runs
// them (a game started at area 5 as the area select starts one, so the
// ship, its displays and the play camera come with it and the area's
// opening camera follows the ship): the ship is held, so nothing hits it,
// and the map's enemies are held back; what is timed is the stage's own,
// and the one heavy carrier the bench brings in. Prints the medians, their
// ratios to the rise and the processor time a frame (on a loaded machine
// the wall-clock figures are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/StageMoments.h"
#include "game/areas/area5/Area5.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/objects/ObjectPass.h"

namespace {

using P = CBGArea005;
using M = CBG005_BgObjMst;

bench::StageMoments& Moments() {
  static bench::StageMoments moments(kArea5, bench::AreaWay::kAreaSelect);
  return moments;
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool()>& start) {
  Moments().Run(state, name, start);
}

template <class T>
T* Live() {
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list)
      if (auto* t = dynamic_cast<T*>(o); t != nullptr && !t->IsDead()) return t;
  }
  return nullptr;
}

// The master in a sub-phase, past a test of its own.
std::function<bool()> Master(int32_t subPhase, const std::function<bool(const M&)>& test) {
  return [=] {
    const M* m = Live<M>();
    return m != nullptr && m->SubPhase() == subPhase && test(*m);
  };
}

// The stage in a phase, at a frame of its counter.
std::function<bool()> At(int32_t phase, int32_t counter) {
  return [=] {
    const P* s = Live<P>();
    return s != nullptr && gStagePhase == phase && s->Counter() == counter;
  };
}

void BM_Rise(benchmark::State& state) {
  RunCase(state, "the hall, the tunnel rising", Master(M::kRise, [](const M& m) { return m.Offset().y >= -20.0f; }));
}
BENCHMARK(BM_Rise)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Turn(benchmark::State& state) {
  RunCase(state, "the turn round the field", [] { return gStagePhase == P::kTurn && gStageViewBlend.yawA > 1.6f; });
}
BENCHMARK(BM_Turn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Tunnel(benchmark::State& state) {
  RunCase(state, "the tunnel rushing", Master(M::kTunnel, [](const M& m) { return m.Counter() == 3; }));
}
BENCHMARK(BM_Tunnel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeavyCarrier(benchmark::State& state) {
  RunCase(state, "the heavy carrier's streams", [] {
    const GEnemyA05S01* carrier = Live<GEnemyA05S01>();
    if (carrier == nullptr) {
      EnemyFactoryArea05 factory;
      factory.CreateEnemy(6, 15);
      return false;
    }
    return carrier->workInt[GEnemyA05S01::kState] == 2 && carrier->workInt[GEnemyA05S01::kCounter] == 200;
  });
}
BENCHMARK(BM_HeavyCarrier)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RingBlast(benchmark::State& state) {
  RunCase(state, "its ring of blasts", [] {
    if (GEnemyA05S01* carrier = Live<GEnemyA05S01>()) carrier->life = 0;
    return true;
  });
}
BENCHMARK(BM_RingBlast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The robot's piece of a kind, alive.
GEnemyMB05* Robot(int32_t kind) {
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list)
      if (auto* r = dynamic_cast<GEnemyMB05*>(o); r != nullptr && !r->IsDead() && r->kind == kind) return r;
  }
  return nullptr;
}

// The root in a state, at a frame of it.
std::function<bool()> Root(int32_t rootState, int32_t frame) {
  return [=] {
    const GEnemyMB05* root = Robot(GEnemyMB05::kRoot);
    return root != nullptr && root->State() == rootState && root->Frame() == frame;
  };
}

// Its arms' lasers and homing lasers with the chest's fans of needles and
// shootable bullets (frames 300 to 399 of the first phase).
void BM_RobotGuns(benchmark::State& state) {
  RunCase(state, "the robot's arms and chest guns", Root(GEnemyMB05::kPhaseOne, 300));
}
BENCHMARK(BM_RobotGuns)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Its arms broken at once, the body's beam from its first frame, with the
// side charges and homing lasers from 780.
void BM_RobotBeam(benchmark::State& state) {
  RunCase(state, "the robot's beam", [] {
    // Only once they fight: an arm broken earlier would leave the body
    // waiting for a phase that never comes.
    const GEnemyMB05* root = Robot(GEnemyMB05::kRoot);
    for (int32_t arm : {GEnemyMB05::kLeftArm, GEnemyMB05::kRightArm}) {
      GEnemyMB05* a = Robot(arm);
      if (a != nullptr && root != nullptr && root->State() == GEnemyMB05::kPhaseOne) a->life = -1;
    }
    return Root(GEnemyMB05::kPhaseTwo, 700)();
  });
}
BENCHMARK(BM_RobotBeam)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The body destroyed: the wreck's bursts, then the giant blast at frame 120
// (timed from 30, so that the white-out's moment, 120 frames into it, is
// still ahead once the fill is counted).
void BM_RobotBlast(benchmark::State& state) {
  RunCase(state, "the robot's final blast", [] {
    if (GEnemyMB05* body = Robot(GEnemyMB05::kBody)) body->life = 0;
    return Root(GEnemyMB05::kSinking, 30)();
  });
}
BENCHMARK(BM_RobotBlast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WhiteOut(benchmark::State& state) { RunCase(state, "the white-out", At(P::kWhiteOut, 120)); }
BENCHMARK(BM_WhiteOut)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The area boss's piece of a kind, alive.
GSBoss05* BossPiece(int32_t kind) {
  for (CEnemyGlobal* o : gObjectListA)
    if (auto* t = dynamic_cast<GSBoss05*>(o); t != nullptr && !t->IsDead() && t->kind == kind) return t;
  return nullptr;
}

// The group in a state at a frame of its counter.
std::function<bool()> Boss(int32_t groupState, int32_t frame) {
  return [=] {
    const GSBoss05* group = BossPiece(GSBoss05::kGroup);
    return group != nullptr && group->workInt[GSBoss05::kState] == groupState &&
           group->workInt[GSBoss05::kFrame] == frame;
  };
}

void BM_BossRise(benchmark::State& state) {
  RunCase(state, "the area boss rising in its cage", Boss(GSBoss05::kGroupRise, 400));
}
BENCHMARK(BM_BossRise)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A beam ring turning while the next comes out and a ring burst leaves the
// head (bursts come from the third cycle on: the bench starts it there).
void BM_BossRings(benchmark::State& state) {
  RunCase(state, "its bit rings and ring bursts", [] {
    GSBoss05* head = BossPiece(GSBoss05::kHead);
    if (head == nullptr || head->workInt[GSBoss05::kState] != GSBoss05::kHeadFirstPhase) return false;
    if (head->workInt[GSBoss05::kCycles] < 3) head->workInt[GSBoss05::kCycles] = 3;
    return head->workInt[GSBoss05::kFrame] == 1380;
  });
}
BENCHMARK(BM_BossRings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossBeamCrosses(benchmark::State& state) {
  RunCase(state, "its free bits' beam crosses", [] {
    if (GSBoss05* head = BossPiece(GSBoss05::kHead); head != nullptr && head->workInt[GSBoss05::kState] == 2)
      head->life = 0;
    return Boss(GSBoss05::kSecondPhase, 900)();
  });
}
BENCHMARK(BM_BossBeamCrosses)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BossBursts(benchmark::State& state) {
  RunCase(state, "its end's bursts", [] {
    if (GSBoss05* core = BossPiece(GSBoss05::kCore); core != nullptr && core->workInt[GSBoss05::kState] == 6)
      core->life = 0;
    return Boss(GSBoss05::kExploding, 200)();
  });
}
BENCHMARK(BM_BossBursts)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Shaft(benchmark::State& state) { RunCase(state, "the shaft falling", At(P::kShaft, 300)); }
BENCHMARK(BM_Shaft)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShaftPitched(benchmark::State& state) {
  RunCase(state, "the shaft, pitched", [] { return gStagePhase == P::kPitched; });
}
BENCHMARK(BM_ShaftPitched)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The final boss's body (or its destruction), null when there is none.
GSLastBoss* LastBossBody() {
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list) {
      auto* b = dynamic_cast<GSLastBoss*>(o);
      if (b != nullptr && !b->IsDead() && b->kind != GSLastBoss::kController) return b;
    }
  }
  return nullptr;
}

// The final boss's body in a state, at a frame of its counter.
std::function<bool()> LastBoss(int32_t state, int32_t frame) {
  return [=] {
    const GSLastBoss* b = LastBossBody();
    return b != nullptr && b->workInt[GSLastBoss::kState] == state && b->workInt[GSLastBoss::kFrame] == frame;
  };
}

void BM_LastBossRising(benchmark::State& state) {
  RunCase(state, "the final boss in the whirlpool", LastBoss(GSLastBoss::kApproach, GSLastBoss::kPartsFrame + 20));
}
BENCHMARK(BM_LastBossRising)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastBossFrontBeams(benchmark::State& state) {
  RunCase(state, "the final boss's front: beams and homing lasers", LastBoss(GSLastBoss::kFrontFight, 800));
}
BENCHMARK(BM_LastBossFrontBeams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastBossStreams(benchmark::State& state) {
  RunCase(state, "the final boss's streams", LastBoss(GSLastBoss::kFirstBattle, 640));
}
BENCHMARK(BM_LastBossStreams)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastBossArms(benchmark::State& state) {
  RunCase(state, "the final boss's arms: tips' beams and lasers", LastBoss(GSLastBoss::kArmBattle, 700));
}
BENCHMARK(BM_LastBossArms)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LastBossCurtains(benchmark::State& state) {
  RunCase(state, "the final boss's curtains", LastBoss(GSLastBoss::kFinalBattle, 1400));
}
BENCHMARK(BM_LastBossCurtains)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FinaleGlow(benchmark::State& state) {
  RunCase(state, "the finale glow", [] {
    // The last battle cut short: its body's life taken once the curtains are seen.
    if (GSLastBoss* body = LastBossBody();
        body != nullptr && body->workInt[GSLastBoss::kState] == GSLastBoss::kFinalBattle)
      body->life = 0;
    return LastBoss(GSLastBoss::kFinale, 200)();
  });
}
BENCHMARK(BM_FinaleGlow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Moments().Main(argc, argv, "the hall, the tunnel rising", 28); }
