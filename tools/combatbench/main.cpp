// The combat bench: a developer program beside the game, not part of it. It
// starts a game as the title does, but into the bench's scene, where the
// combat and player work is tried out on dummy enemies (BenchScene.h).
//
//   combat_bench [--no-script] [--only=TEXT] [--appendix] [--area=1-5]
//
// It shares the game's data tree, log, settings and single-instance lock,
// and never writes the save file.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/GameHooks.h"
#include "game/app/GameBinding.h"
#include "tools/combatbench/BenchScene.h"

int main(int argc, char** argv) {
  BenchOptions& options = GetBenchOptions();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-script") {
      options.script = false;
    } else if (arg.rfind("--only=", 0) == 0) {
      options.only = arg.substr(std::strlen("--only="));
    } else if (arg == "--appendix") {
      options.appendix = true;
    } else if (arg.size() == 8 && arg.compare(0, 7, "--area=") == 0 && arg[7] >= '1' && arg[7] <= '5') {
      options.area = arg.back() - '0';
    } else {
      std::fprintf(stderr, "usage: %s [--no-script] [--only=TEXT] [--appendix] [--area=1-5]\n", argv[0]);
      return 2;
    }
  }
  BindGameToEngine();
  zet::GetGameHooks().writeSaveData = [] { return true; };
  InstallBench();
  return zet::WinMain(nullptr, nullptr, "", plat::SW_SHOWDEFAULT);
}
