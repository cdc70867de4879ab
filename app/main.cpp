// KORVANTH Second.
#include "engine/app/Application.h"
#include "game/core/Settings.h"

int main() {
  BindSettingsToEngine();
  // The entry takes the single-instance lock before anything else touches
  // the disk; the log starts after it.
  return zet::WinMain(nullptr, nullptr, "", plat::SW_SHOWDEFAULT);
}
