// Area 4's set pieces, for its whole-area runs and its timeline probe: the
// scroll master's sub-phases (where it lays its rows), the mid-boss coming
// up from behind, becoming hittable and running out of time, the boss's
// rise and each state of its body; the map's stops and goes by the stage's phase and the heights
// the script snaps to.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"

namespace area4_test {
namespace {

using harness::FindObject;

class Area4Watch final : public harness::AreaWatch {
 public:
  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    const auto moment = [&](const std::string& what) { moments.push_back({frame, what}); };
    const CBGArea004* stage = FindObject<CBGArea004>();
    if (gMapScrollEnabled != scrolling_ && stage != nullptr) {
      scrolling_ = gMapScrollEnabled;
      scroll_.push_back({gStagePhase, scrolling_});
    }
    if (stage != nullptr) heightAtPhase_.try_emplace(gStagePhase, stage->Height());
    if (const CBG004_BgObjMst* master = FindObject<CBG004_BgObjMst>();
        master != nullptr && master->SubPhase() != subPhase_) {
      subPhase_ = master->SubPhase();
      char what[80];
      std::snprintf(what, sizeof what, "the scroll master's sub-phase %d (z %.1f)", subPhase_,
                    static_cast<double>(master->Z()));
      moment(what);
    }
    const GEnemyMB04* body = FindObject<GEnemyMB04>(GEnemyMB04::kBody);
    if (!midBoss_ && body != nullptr) {
      midBoss_ = true;
      moment("the mid-boss comes up from behind");
    }
    if (!hittable_ && body != nullptr && body->hitFlags.shotHit == kHitTakesDamage) {
      hittable_ = true;
      moment("the mid-boss can be hit");
    }
    if (!outOfTime_ && body != nullptr && body->State() >= GEnemyMB04::kFinished) {
      outOfTime_ = true;
      moment("the mid-boss is out of time");
    }
    if (const GSBoss04* boss = BossBody(); boss != nullptr && boss->State() != bossState_) {
      bossState_ = boss->State();
      bossStates_.push_back(bossState_);
      char what[80];
      std::snprintf(what, sizeof what, "the boss's body: state %d", bossState_);
      moment(what);
    }
  }

  std::vector<std::string> Check(harness::WholeRunKind kind, const harness::WholeRun& run) const override {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool holds, const std::string& what) {
      if (!holds) failures.push_back(what);
    };
    expect(midBoss_, "the mid-boss never came");
    expect(!bossStates_.empty(), "the boss never came");
    // Through every phase to its end.
    for (int32_t state : {GSBoss04::kEntrance, GSBoss04::kArmPhase, GSBoss04::kReturn, GSBoss04::kFrontPhase,
                          GSBoss04::kTransition, GSBoss04::kFinalPhase, GSBoss04::kGone}) {
      expect(std::find(bossStates_.begin(), bossStates_.end(), state) != bossStates_.end(),
             "the boss's body never reached state " + std::to_string(state));
    }
    const auto reached = [this](int32_t state) {
      return std::find(bossStates_.begin(), bossStates_.end(), state) != bossStates_.end();
    };
    if (kind == harness::WholeRunKind::kFiring) {
      // The drifting ship breaks the arms; the body, deep in the shaft half
      // of each cycle, may outlast it (the destruction has its own tests).
      expect(reached(GSBoss04::kBurning) || reached(GSBoss04::kFlyingOff), "the boss's fight never ended");
    } else {
      expect(reached(GSBoss04::kFlyingOff), "the boss did not fly off");
    }
    if (kind == harness::WholeRunKind::kFiring) {
      expect(run.highestArea == 3, "the full game's clear of area 4 is not the highest area");
      return failures;
    }
    expect(run.highestArea == 0, "a game of one area raised the highest area");
    // The mid-boss stops the map and phase 9 lets it go on; the boss stops
    // it for good.
    const std::vector<ScrollChange> expected{{CBGArea004::kMidBossPhase, 0}, {9, 1}, {CBGArea004::kBossPhase, 0}};
    expect(scroll_ == expected, "the map stops and goes out of step with the stage");
    // The heights the script snaps to, whatever its ramps reached.
    const auto height = [this](int32_t phase) {
      const auto found = heightAtPhase_.find(phase);
      return found != heightAtPhase_.end() ? found->second : 0.0f;
    };
    expect(height(2) == -4.0f, "the fall does not end at height -4");
    expect(height(3) == -120.0f, "the dive does not end at height -120");
    expect(height(5) == -10.0f, "the climb does not end at height -10");
    return failures;
  }

 private:
  struct ScrollChange {
    int32_t phase;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };

  std::vector<ScrollChange> scroll_;
  uint8_t scrolling_ = 1;
  std::map<int32_t, float> heightAtPhase_;
  int32_t subPhase_ = -1;
  static const GSBoss04* BossBody() {
    const GSBoss04* body = FindObject<GSBoss04>(GSBoss04::kBody);
    return body != nullptr ? body : FindObject<GSBoss04>(GSBoss04::kEnd);
  }

  std::vector<int32_t> bossStates_;
  int32_t bossState_ = -1;
  bool midBoss_ = false, hittable_ = false, outOfTime_ = false;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(4, &harness::MakeWatch<Area4Watch>);

}  // namespace
}  // namespace area4_test
