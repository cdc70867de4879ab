#pragma once
// A private application-data folder with the user's replay folder in it, as
// the program makes it at start, for one test.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/Paths.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"

namespace testing_support {

class ScopedReplayFolder : public ScopedProgramFolder {
 public:
  ScopedReplayFolder() {
    for (const char* f : {"ORBAL VENTE\\", "ORBAL VENTE\\KORVANTH Second\\", "ORBAL VENTE\\KORVANTH Second\\replay",
                          "ORBAL VENTE\\KORVANTH Second\\replay\\ver103"})
      zet::CreateAppDataFolder(f);
  }
  std::string Folder() const { return appData() + "/ORBAL VENTE/KORVANTH Second/replay/ver103"; }
  // The native path of replay number 0-99.
  std::string Path(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "/replay%02d.dat", number);
    return Folder() + name;
  }
  void Put(int number, const std::vector<uint8_t>& bytes) const { WriteBytes(Path(number), bytes); }
  std::string Log() const { return ReadText(program() + "zetlog.txt"); }
};

}  // namespace testing_support
