// Area 5's set pieces, for its whole-area runs and its timeline probe: the
// tunnel's wraps up to the mid-boss, the mid-boss, the hand-over's steel-blue
// fog, the area boss and the final boss, and for the probe the robot
// mid-boss's two phases and the final boss's fall and end. Both runs must
// make each of them once; the idle run also checks the stage's timeline
// against the frames the area's waves are placed by: the rise, the turn, the
// tenth wrap's mid-boss and the map it stops, and the one hand-over to the
// area boss.
#include <map>
#include <string>

#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/scenery/EnemyFog.h"
#include "game/system/EnemySystem.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test {
namespace {

using harness::CountObjects;
using P = CBGArea005;

// How many objects of a kind were made: the count's rises from frame to frame.
struct MadeCount {
  void See(size_t now, int64_t frame) {
    if (now > alive) {
      if (made == 0) firstFrame = frame;
      made += static_cast<int>(now - alive);
    }
    alive = now;
  }
  size_t alive = 0;
  int made = 0;
  int64_t firstFrame = -1;
};

class Area5Watch final : public harness::AreaWatch {
 public:
  void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
    const auto moment = [&](const MadeCount& count, const char* what) {
      if (count.firstFrame == frame) moments.push_back({frame, what});
    };
    if (gMapScrollEnabled != scrolling_) {
      scrolling_ = gMapScrollEnabled;
      scroll_.push_back({frame, scrolling_});
    }
    finalBosses_.See(CountObjects<GSLastBoss>(GSLastBoss::kController), frame);
    moment(finalBosses_, "the final boss comes");
    // Once the final boss has come nothing else is left to see but its end,
    // and its fight fills the lists: spare the searches through them.
    if (finalBosses_.made > 0) {
      SeeTheFinalBossEnd(frame, moments);
      return;
    }
    if (const CBG005_BgObjMst* master = harness::FindObject<CBG005_BgObjMst>();
        master != nullptr && master->SubPhase() == CBG005_BgObjMst::kTunnel && master->Counter() != wraps_ &&
        master->Counter() <= CBG005_BgObjMst::kMidBossWrap) {
      wraps_ = master->Counter();
      moments.push_back({frame, "the tunnel wraps (" + std::to_string(wraps_) + ")"});
    }
    midBosses_.See(harness::FindObjects<GEnemyMB05>(GEnemyMB05::kController).size(), frame);
    steelFogs_.See(harness::FindObjects<CEnemyFog>(kFogToSteelBlue).size(), frame);
    bosses_.See(CountObjects<GSBoss05>(GSBoss05::kController), frame);
    moment(midBosses_, "the robot mid-boss comes");
    if (const GEnemyMB05* root = harness::FindObject<GEnemyMB05>(GEnemyMB05::kRoot);
        root != nullptr && root->State() != robotState_) {
      robotState_ = root->State();
      if (robotState_ == GEnemyMB05::kPhaseOne) moments.push_back({frame, "the robot faces the ship: its arms fight"});
      if (robotState_ == GEnemyMB05::kPhaseTwo) moments.push_back({frame, "its arms are gone: its body fights"});
      if (robotState_ == GEnemyMB05::kBlowUp) moments.push_back({frame, "its body is down"});
    }
    moment(steelFogs_, "the steel-blue fog of the hand-over");
    moment(bosses_, "the area boss comes");
  }

  std::vector<std::string> Check(harness::WholeRunKind kind, const harness::WholeRun& run) const override {
    std::vector<std::string> failures;
    const auto expect = [&failures](bool holds, const std::string& what) {
      if (!holds) failures.push_back(what);
    };
    // The controller moves before the master: one fog of the hand-over and
    // one area boss, whatever the run.
    expect(midBosses_.made == 1, "mid-bosses made: " + std::to_string(midBosses_.made));
    expect(steelFogs_.made == 1, "steel-blue fogs made: " + std::to_string(steelFogs_.made));
    expect(bosses_.made == 1, "area bosses made: " + std::to_string(bosses_.made));
    expect(finalBosses_.made == 1, "final bosses made: " + std::to_string(finalBosses_.made));
    if (kind == harness::WholeRunKind::kFiring) {
      expect(run.highestArea == 4, "the full game's clear of area 5 is not the highest area");
      return failures;
    }
    expect(run.highestArea == 0, "a game of one area raised the highest area");

    std::map<int32_t, int64_t> phaseFrom;
    for (const harness::StageEvent& e : run.area.timeline) phaseFrom.try_emplace(e.phase, e.frame);
    const auto near = [](int64_t frame, int64_t expected) { return frame >= expected - 2 && frame <= expected + 2; };
    const auto at = [&phaseFrom](int32_t phase) {
      const auto found = phaseFrom.find(phase);
      return found != phaseFrom.end() ? found->second : int64_t{-1};
    };
    // The rise: 50 at 0.04 a frame, from the master's first frame; the turn:
    // a full circle at a thousandth of a half-turn a frame from the second.
    expect(near(at(P::kTurn), 1251), "the turn begins at frame " + std::to_string(at(P::kTurn)));
    expect(near(at(P::kTunnel), 2002), "the tunnel begins at frame " + std::to_string(at(P::kTunnel)));
    // The tenth wrap, 614 frames into the tunnel (the master, moving after
    // the controller, sees phase 3 in its frame and scrolls from the next).
    expect(midBosses_.firstFrame == at(P::kTunnel) + 614,
           "the mid-boss comes at frame " + std::to_string(midBosses_.firstFrame));
    // The mid-boss moves after the controller: the white-out from the next frame.
    expect(at(P::kWhiteOut) == at(P::kMidBossDone) + 1, "the white-out does not follow the mid-boss's end");
    // The white-out ends on its 181st frame.
    expect(at(P::kBossFog) == at(P::kWhiteOut) + 181,
           "the white-out lasts " + std::to_string(at(P::kBossFog) - at(P::kWhiteOut)) + " frames, not 181");
    expect(at(P::kBoss) == at(P::kBossFog) + 1, "the area boss does not follow the fog at once");
    expect(at(P::kShaft) == at(P::kBossBeaten) + 1, "the shaft does not follow the area boss");
    expect(near(at(P::kPitched), at(P::kShaft) + 901), "the shaft pitches at frame " + std::to_string(at(P::kPitched)));
    expect(at(P::kPitched + 1) > at(P::kPitched), "the final boss's destruction does not move the stage on");
    // The mid-boss stops the map for the rest of the area.
    const std::vector<ScrollChange> stops{{midBosses_.firstFrame, 0}};
    expect(scroll_ == stops, "the map stops and goes other than once at the mid-boss");
    return failures;
  }

 private:
  struct ScrollChange {
    int64_t frame;
    uint8_t scrolls;
    bool operator==(const ScrollChange&) const = default;
  };

  int32_t wraps_ = 0;
  int32_t robotState_ = -1;
  // The final boss's body rewrites itself into its destruction, which is
  // deleted once it has played out.
  void SeeTheFinalBossEnd(int64_t frame, std::vector<harness::Moment>& moments) {
    if (goneFrame_ >= 0) return;
    if (!finalBody_) {
      if (fallFrame_ < 0) {
        finalBody_ = harness::FindObject<GSLastBoss>(GSLastBoss::kBody);
      } else {
        goneFrame_ = frame;
        moments.push_back({frame, "the final boss is gone"});
      }
      return;
    }
    if (fallFrame_ < 0 && finalBody_->kind == GSLastBoss::kDestruction) {
      fallFrame_ = frame;
      moments.push_back({frame, "the final boss falls: its destruction begins"});
    }
  }

  MadeCount midBosses_, steelFogs_, bosses_, finalBosses_;
  ObjectRef<GSLastBoss> finalBody_;
  int64_t fallFrame_ = -1, goneFrame_ = -1;
  std::vector<ScrollChange> scroll_;
  uint8_t scrolling_ = 1;
};

[[maybe_unused]] const bool kRegistered = harness::RegisterAreaWatch(5, &harness::MakeWatch<Area5Watch>);

}  // namespace
}  // namespace area5_test
