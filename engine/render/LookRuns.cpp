#include "engine/render/LookRuns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawBlocks.h"
#include "engine/render/RenderQueues.h"

namespace zet {

namespace {

// How far back a draw looks for a run of its look, in runs, and how many
// draws it may check on the way: a bound on the main thread's work that
// only leaves some runs apart.
constexpr size_t kRunsLookedBack = 64;
constexpr int kMostChecks = 256;

bool Adds(int32_t blendMode) {
  return blendMode == kBlendAdd || blendMode == kBlendAddNoDepth || blendMode == kBlendAddAlt;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Finite(const ScreenBox& b) {
  return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

struct Run {
  std::vector<size_t> members;
  ScreenBox box;
  bool fixed = false;   // holds a draw that nothing passes
  bool allAdd = false;  // every member additive
};

}  // namespace

bool MovableBlend(int32_t blendMode) {
  // These set every state they draw with and leave depth unwritten.
  switch (blendMode) {
    case kBlendAlpha:
    case kBlendAlphaNoDepth:
    case kBlendAdd:
    case kBlendAddNoDepth:
    case kBlendAddAlt:
    case kBlendMultiply:
    case kBlendMultiplyNoDepth:
    case kBlendScreen:
    case kBlendScreenNoDepth:
    case kBlendColourKey:
    case kBlendColourKeyNoDepth:
    case kBlendSubtract:
      return true;
    default:
      return false;
  }
}

void GroupLooks(std::vector<LookItem>& items) {
  std::vector<Run> runs;
  runs.reserve(items.size());
  // A draw that stays, and the one before it: a keep mode draws with the
  // states of the run before it, which must stay the same.
  std::vector<bool> stays(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const LookItem& item = items[i];
    if (!item.movable || !MovableBlend(item.request->blendMode) || !Finite(item.box)) {
      stays[i] = true;
      if (i > 0) stays[i - 1] = true;
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const LookItem& item = items[i];
    const bool movable = !stays[i];
    const bool adds = Adds(item.request->blendMode);
    Run* home = nullptr;
    if (movable) {
      int checks = kMostChecks;
      const size_t stop = runs.size() > kRunsLookedBack ? runs.size() - kRunsLookedBack : 0;
      for (size_t b = runs.size(); b-- > stop;) {
        Run& run = runs[b];
        if (run.fixed) break;
        if (SameStateKey(*items[run.members.front()].request, *item.request)) {
          home = &run;
          break;
        }
        // Past this run only when it cannot matter which is drawn first.
        if (!Overlap(run.box, item.box) || (adds && run.allAdd)) continue;
        bool passes = true;
        for (size_t m : run.members) {
          if (--checks < 0 || (Overlap(items[m].box, item.box) && !(adds && Adds(items[m].request->blendMode)))) {
            passes = false;
            break;
          }
        }
        if (!passes) break;
      }
    } else if (!runs.empty() && !runs.back().fixed &&
               SameStateKey(*items[runs.back().members.front()].request, *item.request)) {
      // Consecutive, as it was: the run now holds a draw that stays.
      home = &runs.back();
      home->fixed = true;
    }
    if (home == nullptr) {
      runs.push_back({{}, item.box, !movable, adds});
      home = &runs.back();
    } else {
      home->box = Union(home->box, item.box);
      home->allAdd = home->allAdd && adds;
    }
    home->members.push_back(i);
  }
  std::vector<LookItem> ordered;
  ordered.reserve(items.size());
  for (const Run& run : runs) {
    for (size_t m : run.members) ordered.push_back(items[m]);
  }
  items.swap(ordered);
}

}  // namespace zet
