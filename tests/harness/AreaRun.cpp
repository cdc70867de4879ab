/*
 * Steps the game until a scene is requested, the game-over object exists or the budget runs out,
 * recording the stage's state as it changes, and turns that record into text.
 */
#include "tests/harness/AreaRun.h"

#include <cstdio>

#include "game/frontend/ContinueScreen.h"
#include "game/objects/EnemyGlobal.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/ObjectQueries.h"

namespace harness {

AreaRun RunArea(GameHarness& game, int64_t frameBudget, const std::function<CEnemyGlobal*()>& stage,
                const std::function<void()>& afterFrame) {
  AreaRun run;
  for (int64_t i = 0; i < frameBudget; ++i) {
    game.Step();
    if (afterFrame) afterFrame();
    const CEnemyGlobal* controller = stage();
    const StageEvent now{game.Frame(), gStagePhase, controller != nullptr ? controller->workInt[1] : -1};
    // The frame is left out of the comparison, since it would make every step look like a change.
    if (run.timeline.empty() || run.timeline.back().phase != now.phase ||
        run.timeline.back().subState != now.subState) {
      run.timeline.push_back(now);
    }
    run.endFrame = game.Frame();
    if (gSceneRequest >= 0 || CountObjects<CGameOverCtrl>() > 0) {
      run.ended = true;
      // Stays negative when only the caption ended the run; Probe tells the two endings apart by
      // this.
      run.sceneRequested = gSceneRequest;
      break;
    }
  }
  return run;
}

std::vector<std::string> TimelineLines(const std::vector<StageEvent>& timeline) {
  std::vector<std::string> lines;
  // The longest line needs 69 bytes: 20 for the frame, 11 for each int, 26 of text and the
  // terminator.
  char line[96];
  for (const StageEvent& e : timeline) {
    std::snprintf(line, sizeof line, "frame %6lld  phase %d  sub-state %d", static_cast<long long>(e.frame), e.phase,
                  e.subState);
    lines.emplace_back(line);
  }
  return lines;
}

std::string FormatTimeline(const std::vector<StageEvent>& timeline) {
  std::string text;
  for (const std::string& line : TimelineLines(timeline)) text += line + "\n";
  return text;
}

}  // namespace harness
