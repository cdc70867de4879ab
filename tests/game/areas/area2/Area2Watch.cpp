// Area 2's set pieces, for its whole-area runs and its timeline probe: the
// serpent, the fortress's turret rings and core, the boss; the map's stops
// and goes and the fortress holder against the stage's sub-states.
#include <map>
#include <set>

#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"

namespace area2_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;

class Area2Watch final : public harness::AreaWatch {
 public:
  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    const auto moment = [&](const char* what) { moments.push_back({frame, what}); };
    // The map's stops and goes, by the stage's phase and sub-state.
    const CBGArea002* stage = FindObject<CBGArea002>();
    if (gMapScrollEnabled != scrolling_ && stage != nullptr) {
      scrolling_ = gMapScrollEnabled;
      scroll_.push_back({gStagePhase, stage->SubState(), scrolling_});
    }
    // The frames the holder takes each state.
    if (const CBG002_BgObject* holder = FindObject<CBG002_BgObject>(CBG002_BgObject::kHolder))
      holderEntered_.try_emplace(holder->workInt[CBG002_BgObject::kState], frame);
    if (!serpent_ && CountObjects<GEnemyBM02_02>(GEnemyBM02_02::kHead) > 0) {
      serpent_ = true;
      moment("the serpent rises");
    }
    if (!crumbling_ && CountObjects<GEnemyBM02_02>(GEnemyBM02_02::kCrumblingHead) > 0) {
      crumbling_ = true;
      moment("the serpent crumbles");
    }
    for (const CEnemyZolBattery* hub : FindObjects<CEnemyZolBattery>(CEnemyZolBattery::kHub)) {
      if (hub->workInt[CEnemyZolBattery::kState] == 2 && hubs_.insert(hub->workInt[CEnemyZolBattery::kHubMode]).second)
        moment("a turret ring comes out");
    }
    if (!coreOpen_) {
      const CEnemyZolBattery* core = FindObject<CEnemyZolBattery>(CEnemyZolBattery::kCoreTop);
      if (core != nullptr && core->workInt[CEnemyZolBattery::kState] == 2) {
        coreOpen_ = true;
        moment("the core top can be hit");
      }
    }
    if (!coreDown_ && CountObjects<CEnemyZolBattery>(CEnemyZolBattery::kCoreDestroyed) > 0) {
      coreDown_ = true;
      moment("the core top is destroyed");
    }
    if (!bossMade_ && CountObjects<GSBoss02>() > 0) {
      bossMade_ = true;
      moment("the boss is cued");
    }
  }

  std::vector<std::string> Check(harness::WholeRunKind kind, const harness::WholeRun& run) const override {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool holds, const std::string& what) {
      if (!holds) failures.push_back(what);
    };
    expect(bossMade_, "the boss never came");
    if (kind == harness::WholeRunKind::kFiring) {
      expect(run.highestArea == 1, "the full game's clear of area 2 is not the highest area");
      return failures;
    }
    expect(run.highestArea == 0, "a game of one area raised the highest area");

    // The core bottom stops the map (sub-state 5), the holder lets it go on
    // (6), the bottom hub stops it (6) until its ring is gone (7), the core
    // top's fall stops it for good (10), and the boss keeps it stopped.
    const std::vector<ScrollChange> expected{{2, 5, 0}, {2, 6, 1}, {2, 6, 0}, {2, 7, 1}, {2, 10, 0}};
    expect(scroll_ == expected, "the map stops and goes out of step with the stage");

    // The holder takes each state in the frame the stage takes that
    // sub-state, or the frame after when a part made after the holder moved
    // the stage on (the bottom hub to 7, the core's fall to 11); state 10 it
    // takes by itself, later. It moves the stage on once, 300 frames into its
    // sinking.
    std::map<int32_t, int64_t> subEntered;
    int sinkings = 0;
    for (const harness::StageEvent& e : run.area.timeline) {
      if (e.phase == 2) subEntered.try_emplace(e.subState, e.frame);
      if (e.phase == 2 && e.subState == 12) ++sinkings;
    }
    const auto entered = [](const std::map<int32_t, int64_t>& frames, int32_t state) {
      const auto found = frames.find(state);
      return found != frames.end() ? found->second : int64_t{0};
    };
    const std::map<int32_t, int64_t> lag{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 0}, {9, 0}, {11, 1}};
    for (const auto& [state, frames] : lag) {
      expect(entered(holderEntered_, state) == entered(subEntered, state) + frames,
             "the holder takes state " + std::to_string(state) + " out of step with the stage");
    }
    expect(entered(holderEntered_, 10) > entered(subEntered, 10), "the holder takes state 10 too early");
    expect(sinkings == 1, "the holder's sinking moves the stage on more than once");
    expect(entered(subEntered, 12) == entered(holderEntered_, 11) + CBG002_BgObject::kFinaleFrame,
           "the holder moves the stage on at the wrong frame of its sinking");
    return failures;
  }

 private:
  struct ScrollChange {
    int32_t phase, subState;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };

  std::vector<ScrollChange> scroll_;
  uint8_t scrolling_ = 1;
  std::map<int32_t, int64_t> holderEntered_;
  bool serpent_ = false, crumbling_ = false, coreOpen_ = false, coreDown_ = false, bossMade_ = false;
  std::set<int32_t> hubs_;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(2, &harness::MakeWatch<Area2Watch>);

}  // namespace
}  // namespace area2_test
