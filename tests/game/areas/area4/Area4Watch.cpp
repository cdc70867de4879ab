// Area 4's set pieces, for its whole-area runs and its timeline probe: the
// scroll master's sub-phases (where it lays its rows), the satellite cannon
// and its strikes, the convoy, the extra wave opening and shutting, the
// mid-boss coming up from behind, becoming hittable and running out of
// time, the boss's rise and each state of its body; the map's stops and
// goes by the stage's phase and the heights the script snaps to.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>

#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/objects/ObjectPass.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"

namespace area4_test {
namespace {

class Area4Watch final : public harness::AreaWatch {
 public:
  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    const auto moment = [&](const std::string& what) { moments.push_back({frame, what}); };
    const Seen seen = Look();
    const CBGArea004* stage = seen.stage;
    if (gMapScrollEnabled != scrolling_ && stage != nullptr) {
      scrolling_ = gMapScrollEnabled;
      scroll_.push_back({gStagePhase, scrolling_});
    }
    if (stage != nullptr) heightAtPhase_.try_emplace(gStagePhase, stage->Height());
    if (const CBG004_BgObjMst* master = seen.master; master != nullptr && master->SubPhase() != subPhase_) {
      subPhase_ = master->SubPhase();
      char what[80];
      std::snprintf(what, sizeof what, "the scroll master's sub-phase %d (z %.1f)", subPhase_,
                    static_cast<double>(master->Z()));
      moment(what);
    }
    const GEnemyMB04* body = seen.midBossBody;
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
    if (!satellite_ && seen.satellite) {
      satellite_ = true;
      moment("the satellite cannon comes: the camera flies up to it");
    }
    if (!strikes_ && seen.strikeTimeline) {
      strikes_ = true;
      moment("the satellite's strike timeline starts");
    }
    if (!convoy_ && seen.convoyCaller) {
      convoy_ = true;
      moment("the convoy caller sends its heavy tanks");
    }
    if (gExtraWave != extraWave_) {
      extraWave_ = gExtraWave;
      moment(extraWave_ == 1 ? "the extra wave opens" : "the extra wave shuts");
    }
    if (const GSBoss04* boss = seen.bossBody; boss != nullptr && boss->State() != bossState_) {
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
    expect(satellite_ && strikes_, "the satellite cannon never fired its strikes");
    expect(convoy_, "the convoy never came");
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
      // The firing ship ends the mid-boss early enough for the convoy's end
      // or the locking carrier's destruction to open the extra wave in time.
      expect(!run.extraWaveFrames.empty(), "the extra wave never opened");
      return failures;
    }
    expect(run.highestArea == 0, "a game of one area raised the highest area");
    // The satellite halts the map over the climb back (phase 5) and lets it
    // go on in phase 6; the mid-boss stops it and phase 9 lets it go on; the
    // boss stops it for good.
    const std::vector<ScrollChange> expected{
        {5, 0}, {6, 1}, {CBGArea004::kMidBossPhase, 0}, {9, 1}, {CBGArea004::kBossPhase, 0}};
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
  // What one frame shows, the first of each in update order.
  struct Seen {
    const CBGArea004* stage = nullptr;
    const CBG004_BgObjMst* master = nullptr;
    const GEnemyMB04* midBossBody = nullptr;
    const GSBoss04* bossBody = nullptr;  // the body, or what it became at its end
    bool satellite = false, strikeTimeline = false, convoyCaller = false;
  };
  // One pass over the objects, telling classes apart by their exact type:
  // the satellite's beams fill the lists with hundreds of pieces a frame,
  // and a search by class for each would cost the runs seconds.
  static Seen Look() {
    Seen seen;
    for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
      for (const CEnemyGlobal* o : *list) {
        if (o == nullptr || o->IsDead()) continue;
        // By address (one per class in the program): comparing the names
        // of every object's class costs the run a tenth of its time.
        const std::type_info* type = &typeid(*o);
        if (type == &typeid(CBGArea004)) {
          if (seen.stage == nullptr) seen.stage = static_cast<const CBGArea004*>(o);
        } else if (type == &typeid(CBG004_BgObjMst)) {
          if (seen.master == nullptr) seen.master = static_cast<const CBG004_BgObjMst*>(o);
        } else if (type == &typeid(GEnemyMB04)) {
          const auto* m = static_cast<const GEnemyMB04*>(o);
          if (seen.midBossBody == nullptr && m->kind == GEnemyMB04::kBody) seen.midBossBody = m;
        } else if (type == &typeid(GEnemyA04E01)) {
          const int32_t kind = static_cast<const GEnemyA04E01*>(o)->kind;
          seen.satellite = seen.satellite || kind == GEnemyA04E01::kSatellite;
          seen.strikeTimeline = seen.strikeTimeline || kind == GEnemyA04E01::kStrikeTimeline;
        } else if (type == &typeid(GEnemyA04M01)) {
          seen.convoyCaller =
              seen.convoyCaller || static_cast<const GEnemyA04M01*>(o)->kind == GEnemyA04M01::kConvoyCaller;
        } else if (type == &typeid(GSBoss04)) {
          const auto* b = static_cast<const GSBoss04*>(o);
          if (b->kind == GSBoss04::kBody || (b->kind == GSBoss04::kEnd && seen.bossBody == nullptr)) seen.bossBody = b;
        }
      }
    }
    return seen;
  }

  struct ScrollChange {
    int32_t phase;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };

  std::vector<ScrollChange> scroll_;
  uint8_t scrolling_ = 1;
  std::map<int32_t, float> heightAtPhase_;
  int32_t subPhase_ = -1;
  std::vector<int32_t> bossStates_;
  int32_t bossState_ = -1;
  bool midBoss_ = false, hittable_ = false, outOfTime_ = false;
  bool satellite_ = false, strikes_ = false, convoy_ = false;
  uint8_t extraWave_ = 0;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(4, &harness::MakeWatch<Area4Watch>);

}  // namespace
}  // namespace area4_test
