#pragma once
// What the runs of one area look for beyond what every area shows. The
// whole-area runs (tests/game/areas/AreaRunTest.cpp) and the timeline probe
// (area_timeline) play any area from its descriptor; an area's test folder
// adds a watch of its own for its set pieces and what its runs must show:
//
//   class Area2Watch final : public harness::AreaWatch {
//     void AfterFrame(int64_t frame, std::vector<harness::Moment>& moments) override {
//       if (!boss_ && harness::CountObjects<GSBoss02>() > 0) moments.push_back({frame, "the boss is cued"});
//       boss_ = boss_ || harness::CountObjects<GSBoss02>() > 0;
//     }
//     std::vector<std::string> Check(harness::WholeRunKind, const harness::WholeRun&) const override {
//       return boss_ ? std::vector<std::string>{} : std::vector<std::string>{"the boss never came"};
//     }
//     bool boss_ = false;
//   };
//   const bool kRegistered = harness::RegisterAreaWatch(2, [] { return harness::MakeWatch<Area2Watch>(); });
//
// A watch is made afresh for each run. It holds no test framework: its
// checks come back as lines, which the test reports.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/harness/AreaRun.h"
#include "tests/harness/PadScript.h"

struct AreaDescriptor;

namespace harness {

enum class WholeRunKind { kFiring, kIdle };

// A set piece's moment: "frame 6369  an enemy carrier comes in".
struct Moment {
  int64_t frame;
  std::string what;
};

// A whole-area run as the test played it.
struct WholeRun {
  AreaRun area;
  std::vector<std::string> digests;
  std::vector<int64_t> extraWaveFrames;  // the frame of each extra-wave enemy the factory made
  std::vector<Moment> moments;
  int32_t highestArea = 0;  // the save header's, once the run is over
};

// The start area the harness's game takes (HarnessOptions::area): the
// descriptor's harnessArea, or the area's own number.
int32_t HarnessArea(const AreaDescriptor& area);

// The firing run's pad by default: fire held throughout, left and right in
// turn for a second and a half each; from the area's specialAttackFrom on,
// every fourth move a special attack instead. No moves start within
// [holdFrom, holdTo): an area's own moves take that stretch.
PadScript DriftingPad(const AreaDescriptor& area, int64_t holdFrom = 0, int64_t holdTo = 0);

class AreaWatch {
 public:
  virtual ~AreaWatch() = default;
  // The firing run's pad; DriftingPad unless the area plays a set piece
  // its own way.
  virtual PadScript FiringPad(const AreaDescriptor& area) const;
  // Once the area's map is loaded, before the first frame.
  virtual void Start() {}
  // After every frame, with the frame's number: the set pieces' moments.
  virtual void AfterFrame(int64_t /*frame*/, std::vector<Moment>& /*moments*/) {}
  // What the run must have shown; one line for each thing it did not.
  virtual std::vector<std::string> Check(WholeRunKind /*kind*/, const WholeRun& /*run*/) const { return {}; }
};

using AreaWatchMaker = std::unique_ptr<AreaWatch> (*)();

template <class Watch>
std::unique_ptr<AreaWatch> MakeWatch() {
  return std::make_unique<Watch>();
}

// For an area test folder's static registration; returns true.
bool RegisterAreaWatch(int32_t area, AreaWatchMaker make);
// The area's registered watch, or one that looks for nothing.
std::unique_ptr<AreaWatch> MakeAreaWatch(int32_t area);

}  // namespace harness
