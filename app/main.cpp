// KORVANTH Second.
#include "engine/app/Application.h"
#include "game/app/GameBinding.h"

int main() {
  BindGameToEngine();
  // The entry takes the single-instance lock before anything else touches
  // the disk; the log and the save file come after it.
  return zet::WinMain(nullptr, nullptr, "", plat::SW_SHOWDEFAULT);
}
