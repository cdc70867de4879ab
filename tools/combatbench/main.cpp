// The combat bench: a developer program beside the game, not part of it. It
// starts a game as the title does, but into the bench's scene, where the
// combat and player work is tried out on dummy enemies (BenchScene.h).
//
//   combat_bench [--no-script] [--only=TEXT] [--appendix] [--area=N]
//
// --area=N plays in the place of the area whose descriptor has number N
// (1 to 5, game/areas/AreaList.h); area 1's without it.
//
// It shares the game's data tree, log, settings and single-instance lock,
// and never writes the save file.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/GameHooks.h"
#include "game/app/GameBinding.h"
#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "tools/combatbench/BenchScene.h"

namespace {

// The area "--area=N" names, or null (for any other argument too).
const AreaDescriptor* AreaOption(const std::string& arg) {
  const std::string prefix = "--area=";
  if (arg.rfind(prefix, 0) != 0) return nullptr;
  for (const AreaDescriptor* area : AllAreas())
    if (arg.substr(prefix.size()) == std::to_string(area->number)) return area;
  return nullptr;
}

}  // namespace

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
    } else if (const AreaDescriptor* area = AreaOption(arg)) {
      options.area = area->number;
    } else {
      std::fprintf(stderr, "usage: %s [--no-script] [--only=TEXT] [--appendix] [--area=%d-%d]\n", argv[0],
                   AllAreas().front()->number, AllAreas().back()->number);
      return 2;
    }
  }
  BindGameToEngine();
  zet::GetGameHooks().writeSaveData = [] { return true; };
  InstallBench();
  return zet::WinMain(nullptr, nullptr, "", plat::SW_SHOWDEFAULT);
}
