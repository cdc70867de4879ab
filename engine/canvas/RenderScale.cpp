#include "engine/canvas/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace zet {

namespace {

// A frame over this share of its budget is late; three within half a second
// (at the same size) make "auto" draw smaller, aiming at kTarget of the
// budget: late frames now and then cost as many frames as a run of them,
// while a lone slow frame (a scene loading) is let pass.
constexpr double kLate = 0.95;
constexpr double kTarget = 0.8;
constexpr int kLateWindow = 30;
// "auto" draws larger after kCheapFrames frames under this share, as far as
// the slowest of them, grown with the area, stays under kTarget.
constexpr double kCheap = 0.6;
constexpr int kCheapFrames = 60;
constexpr int kLateFrames = 3;

}  // namespace

void RenderScale::Configure(int setting, bool software, int skippedFrames) {
  skipped_ = std::clamp(skippedFrames, 0, 59);
  software_ = software;
  auto_ = setting <= kAuto;
  int want = kFull;
  if (auto_) {
    want = software_ ? autoPercent_ : kFull;
  } else {
    want = std::clamp(setting, kSmallest, kFull);
  }
  if (want != percent_) {
    percent_ = want;
    count_ = 0;
  }
}

double RenderScale::Budget() const { return 1000.0 / 60.0 * (skipped_ + 1); }

double RenderScale::Slowest(int frames) const {
  double slowest = 0.0;
  for (int i = 1; i <= frames; ++i) slowest = std::max(slowest, costs_[(next_ - i + kHistory) % kHistory]);
  return slowest;
}

void RenderScale::Resize(int percent) {
  percent = std::clamp(percent, kSmallest, kFull);
  if (percent == percent_) return;
  percent_ = autoPercent_ = percent;
  count_ = 0;
}

void RenderScale::FrameDrawn(double milliseconds) {
  costs_[next_] = milliseconds;
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
  if (!auto_ || !software_) return;
  const double budget = Budget();
  // Late frames: the area shrinks with the cost of the least late of them to
  // reach the target (the part of a frame that is not drawing does not
  // shrink, so a second step may follow), at least a step of 2 %.
  if (count_ >= kLateFrames) {
    int late = 0;
    double fastestLate = 0.0;
    for (int i = 1; i <= std::min(count_, kLateWindow); ++i) {
      const double cost = costs_[(next_ - i + kHistory) % kHistory];
      if (!(cost > kLate * budget)) continue;
      fastestLate = late == 0 ? cost : std::min(fastestLate, cost);
      ++late;
    }
    if (late >= kLateFrames) {
      const double area = kTarget * budget / fastestLate;
      Resize(std::min(percent_ - 2, static_cast<int>(std::floor(percent_ * std::sqrt(area)))));
      return;
    }
  }
  // Cheap frames: grow while the slowest of them, grown with the area,
  // would still meet the target.
  if (percent_ < kFull && count_ >= kCheapFrames) {
    const double slowest = Slowest(kCheapFrames);
    if (slowest < kCheap * budget) {
      const double area = kTarget * budget / std::max(slowest, 0.001);
      Resize(std::max(percent_ + 1, static_cast<int>(std::floor(percent_ * std::sqrt(area)))));
    }
  }
}

}  // namespace zet
