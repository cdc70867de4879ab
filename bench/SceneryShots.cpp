// Pictures of an area's scenery as a game started from the area select shows
// it, one every few seconds, for looking over what a player sees (seams,
// edges, pinched poles) before and after a change to the generated art:
//
//   KORVANTH_BENCH_DUMP=FOLDER KORVANTH_BENCH_RENDER_SCALE=100
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/scenery_shots AREA [SECONDS] [EVERY]
//
// writes FOLDER/areaN_SSSs.ppm every EVERY seconds (5 by default) over the
// first SECONDS (180 by default) of the area. The map's enemies come as in
// play; the ship is held where it starts and cannot be hit, so the run goes
// on whatever comes. With KORVANTH_SHOTS_FIRE=1 the ship fires all the
// while (the shot key pressed and let go every few frames), so that what
// the stage waits for falls and the run goes on through the area to its
// end, as a player who clears it meets it. The run stops once the area has
// gone. The window is 800 x 600 unless KORVANTH_BENCH_SIZE says another
// size. Not a benchmark: nothing is timed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/GameSession.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/objects/ShipFace.h"

int main(int argc, char** argv) {
  const int number = argc > 1 ? std::atoi(argv[1]) : 3;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 180;
  const int every = argc > 3 ? std::atoi(argv[3]) : 5;
  const AreaDescriptor* area = FindArea(number);
  if (area == nullptr || seconds <= 0 || every <= 0 || *bench::DumpFolder() == '\0') {
    std::fprintf(stderr, "usage: KORVANTH_BENCH_DUMP=FOLDER %s AREA [SECONDS] [EVERY]\n", argv[0]);
    return 2;
  }
  const bench::Size size = bench::FrameSize(800, 600);
  bench::Game game(size.width, size.height);
  if (!game.ready() || !game.StartGameAt(*area, 0)) {
    std::fprintf(stderr, "area %d did not come\n", number);
    return 1;
  }
  constexpr int kFramesASecond = 60;
  constexpr int kShotKeyFrames = 4;  // frames the shot key stays down, then up
  const char* fireText = std::getenv("KORVANTH_SHOTS_FIRE");
  const bool fire = fireText != nullptr && std::atoi(fireText) != 0;
  for (int frame = 1; frame <= seconds * kFramesASecond; ++frame) {
    if (gCurrentScene != area->Scene()) break;
    if (fire && frame % kShotKeyFrames == 0) plat::InjectKeyEvent("Z", frame % (2 * kShotKeyFrames) == 0);
    SetPlayerSequenceHold(1);
    bench::HoldShip();
    game.Frame();
    if (frame % (every * kFramesASecond) != 0) continue;
    char name[32];
    std::snprintf(name, sizeof name, "area%d_%03ds", number, frame / kFramesASecond);
    bench::DumpFrame(game.canvas(), name);
    std::printf("%s\n", name);
    std::fflush(stdout);
  }
  return 0;
}
