#pragma once
// Runs of a whole area through the harness: the stage's timeline (the frame
// of every change of gStagePhase or of the stage controller's sub-state)
// and its end (the next scene requested, or the game-over caption of a game
// of one area).
//
//   GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
//   const AreaRun run = RunArea(game, 20000, [] { return FindObject<CBGArea001>(); });
//   EXPECT_TRUE(run.ended);
//
// Each area has two whole-area runs: a firing, drifting ship that plays the
// area through (bullets, kills, items, explosions, the boss destroyed), and
// an idle one that outlasts every set piece and the boss's time-outs. The
// sanitizer build (KORVANTH_SANITIZED) plays only area 1's firing run: a
// whole area of objects brought to life and death, where memory goes wrong,
// in 20 seconds of a two-core machine, where the later areas' firing runs
// took 45 to 150 each (the sanitizer sees their objects in their own tests);
// the normal build plays every run of every area.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/GameHarness.h"

class CEnemyGlobal;

namespace harness {

struct StageEvent {
  int64_t frame;
  int32_t phase;     // gStagePhase
  int32_t subState;  // the stage controller's work int 1; -1 once it is gone
  bool operator==(const StageEvent&) const = default;
};

struct AreaRun {
  bool ended = false;    // the area requested the next scene or showed the game-over caption
  int64_t endFrame = 0;  // the frame it did (or the last frame run)
  int32_t sceneRequested = -1;
  std::vector<StageEvent> timeline;  // the first frame's state, then each change
};

// Steps the game until the area ends or `frameBudget` more frames have run.
// `stage` finds the area's stage controller (null when there is none);
// `afterFrame`, when given, looks at the game after every frame.
AreaRun RunArea(GameHarness& game, int64_t frameBudget, const std::function<CEnemyGlobal*()>& stage,
                const std::function<void()>& afterFrame = {});

// "frame 123  phase 2  sub-state 4" lines, one an event, as a list and as
// text.
std::vector<std::string> TimelineLines(const std::vector<StageEvent>& timeline);
std::string FormatTimeline(const std::vector<StageEvent>& timeline);

}  // namespace harness
