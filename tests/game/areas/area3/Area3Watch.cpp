// Area 3's set pieces, for its whole-area runs and its timeline probe: the
// map's mid-boss, the distant formation, the platform holder's states, the
// stage's mid-boss and the boss (its ground unit, then its flying unit's
// take-off, attack and end), each with the map row standing then (the
// wave file quotes them); the map's stops and goes and the holder's
// hand-overs against the stage's phases.
#include <map>
#include <string>

#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/areas/area3/stage/BG003BgObject.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"

namespace area3_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using B = CBG003_BgObject;
using S = CBGArea003;

class Area3Watch final : public harness::AreaWatch {
 public:
  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    const auto moment = [&](const std::string& what) {
      moments.push_back({frame, "row " + std::to_string(gEnemyMapRow) + "  " + what});
    };
    const auto firstSeen = [&](bool& seen, bool now, const char* what) {
      if (seen || !now) return;
      seen = true;
      moment(what);
    };
    // The map's stops and goes, by the stage's phase and sub-state.
    const S* stage = FindObject<S>();
    if (gMapScrollEnabled != scrolling_ && stage != nullptr) {
      scrolling_ = gMapScrollEnabled;
      scroll_.push_back({gStagePhase, stage->SubState(), scrolling_});
    }
    firstSeen(mapMidBoss_, CountObjects<GEnemyMB03>() > 0, "the map's mid-boss comes");
    firstSeen(formation_, CountObjects<B>(B::kDistantFormation) > 0, "the distant formation passes");
    firstSeen(stageMidBoss_, CountObjects<GEnemyMB03_02>() > 0, "the stage's mid-boss comes");
    firstSeen(boss_, CountObjects<GSBoss03>() > 0, "the boss comes");
    WatchMidBosses(moment);
    const GSBoss03* body = FindObject<GSBoss03>(GSBoss03::kBody);
    const int32_t bodyState = body != nullptr ? body->workInt[GSBoss03::kState] : -1;
    firstSeen(lastStand_, bodyState == GSBoss03::kLastStand, "the ground unit's last stand");
    firstSeen(groundUnitBeaten_, bodyState >= GSBoss03::kDefeat, "the ground unit is beaten");
    WatchFlyingUnit(moment);
    // The frame the holder enters each of its states.
    if (const B* holder = FindObject<B>(B::kPlatformHolder)) {
      const int32_t state = holder->workInt[B::kState];
      if (holderEntered_.try_emplace(state, frame).second)
        moment("the platform holder: state " + std::to_string(state));
    }
  }

  std::vector<std::string> Check(harness::WholeRunKind kind, const harness::WholeRun& run) const override {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool holds, const std::string& what) {
      if (!holds) failures.push_back(what);
    };
    expect(mapMidBoss_, "the map's mid-boss never came");
    expect(stageMidBoss_, "the stage's mid-boss never came");
    expect(mapMidBossEnd_ != nullptr, "the map's mid-boss never ended");
    expect(stageMidBossEnd_ != nullptr, "the stage's mid-boss never ended");
    expect(setPiece_, "the stage's mid-boss's set piece never played");
    expect(boss_, "the boss never came");
    expect(lastStand_ && groundUnitBeaten_, "the ground unit's large battery never made its last stand and fell");
    expect(flyingAttack_, "the flying unit never took off and attacked");
    expect(flyingEnd_ != nullptr, "the flying unit never crashed or climbed away");
    if (kind == harness::WholeRunKind::kFiring) {
      expect(run.highestArea == 2, "the full game's clear of area 3 is not the highest area");
      return failures;
    }
    expect(run.highestArea == 0, "a game of one area raised the highest area");

    // The map's mid-boss stops the map in phase 3, the sea lets it go on, the
    // stage's mid-boss stops it for good, and the boss keeps it stopped.
    const std::vector<ScrollChange> expected{
        {S::kPhaseMapMidBoss, 0, 0}, {S::kPhaseSea, S::kSeaPlatformRises, 1}, {S::kPhaseSea, S::kSeaMidBoss, 0}};
    expect(scroll_ == expected, "the map stops and goes out of step with the stage");

    // The holder settles in the frame it ends the stage's wait, swings aside
    // from the frame the boss is about to come and raises the phase to 7 and
    // to 8 as it arrives and rises.
    std::map<std::pair<int32_t, int32_t>, int64_t> stageEntered;
    for (const harness::StageEvent& e : run.area.timeline) stageEntered.try_emplace({e.phase, e.subState}, e.frame);
    const auto at = [](const auto& frames, const auto& key) {
      const auto found = frames.find(key);
      return found != frames.end() ? found->second : int64_t{-1};
    };
    expect(at(holderEntered_, 5) == at(stageEntered, std::pair{S::kPhaseSea, 2}),
           "the holder settles out of step with the sea's wait");
    expect(at(holderEntered_, 7) == at(stageEntered, std::pair{S::kPhaseSea, S::kSeaBossEntry}),
           "the holder moves off out of step with the boss's entry");
    expect(at(holderEntered_, B::kHolderAside) == at(stageEntered, std::pair{S::kPhasePendulum, 0}),
           "the holder's arrival aside does not raise the phase to 7");
    expect(at(holderEntered_, 10) == at(stageEntered, std::pair{S::kPhaseTurn, 0}),
           "the holder's rise does not raise the phase to 8");
    expect(at(holderEntered_, 11) > at(stageEntered, std::pair{S::kPhaseBossEnd, 0}),
           "the holder's last state comes before the boss's end");
    return failures;
  }

 private:
  // The mid-bosses' phases and ends, as they come.
  template <class Moment>
  void WatchMidBosses(const Moment& moment) {
    using M = GEnemyMB03;
    using M2 = GEnemyMB03_02;
    if (const M* body = FindObject<M>(M::kBody)) {
      const int32_t state = body->workInt[M::kState];
      if (state != mapMidBossState_ && (state == M::kTurnOver || state == M::kTurnToFace)) {
        moment(state == M::kTurnOver ? "the map's mid-boss: its wings' phase ends"
                                     : "the map's mid-boss: its arms' phase ends");
      }
      if (state == M::kDeparture && mapMidBossEnd_ == nullptr) moment(mapMidBossEnd_ = "the map's mid-boss leaves");
      mapMidBossState_ = state;
    }
    if (mapMidBossEnd_ == nullptr && CountObjects<M>(M::kBodyWreck) > 0)
      moment(mapMidBossEnd_ = "the map's mid-boss is destroyed");
    if (const M2* end = FindObject<M2>(M2::kEnd); end != nullptr && stageMidBossEnd_ == nullptr) {
      const int32_t state = end->workInt[M2::kState];
      moment(stageMidBossEnd_ = state == M2::kCrash || state == M2::kSinking ? "the stage's mid-boss crashes"
                                                                             : "the stage's mid-boss climbs away");
    }
    if (!setPiece_ && CountObjects<M2>(M2::kSetPiece) > 0) {
      setPiece_ = true;
      moment("the stage's mid-boss's set piece");
    }
  }

  // The flying unit's take-off, its attack and its end.
  template <class Moment>
  void WatchFlyingUnit(const Moment& moment) {
    using F = GSBoss03_2;
    if (const F* main = FindObject<F>(F::kMainBody)) {
      const int32_t state = main->workInt[F::kState];
      if (!flyingTakeOff_ && state == F::kTakeOff) {
        flyingTakeOff_ = true;
        moment("the flying unit takes off");
      }
      if (!flyingAttack_ && state == F::kAttack) {
        flyingAttack_ = true;
        moment("the flying unit attacks");
      }
    }
    if (const F* end = FindObject<F>(F::kEnd); end != nullptr && flyingEnd_ == nullptr) {
      moment(flyingEnd_ = end->workInt[F::kState] < F::kDeparture ? "the flying unit is shot down"
                                                                  : "the flying unit climbs away");
    }
  }

  struct ScrollChange {
    int32_t phase, subState;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };

  std::vector<ScrollChange> scroll_;
  uint8_t scrolling_ = 1;
  std::map<int32_t, int64_t> holderEntered_;
  bool mapMidBoss_ = false, formation_ = false, stageMidBoss_ = false, boss_ = false, setPiece_ = false;
  int32_t mapMidBossState_ = -1;
  const char* mapMidBossEnd_ = nullptr;
  const char* stageMidBossEnd_ = nullptr;
  bool lastStand_ = false, groundUnitBeaten_ = false;
  bool flyingTakeOff_ = false, flyingAttack_ = false;
  const char* flyingEnd_ = nullptr;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(3, &harness::MakeWatch<Area3Watch>);

}  // namespace
}  // namespace area3_test
