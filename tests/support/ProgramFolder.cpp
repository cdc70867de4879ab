#include "support/ProgramFolder.h"

#include <cstdlib>

#include "engine/files/Log.h"
#include "platform/os/Paths.h"

namespace testing_support {

ScopedProgramFolder::ScopedProgramFolder() {
  if (const char* v = std::getenv("XDG_DATA_HOME")) hadXdg_ = true, oldXdg_ = v;
  if (const char* v = std::getenv("HOME")) hadHome_ = true, oldHome_ = v;
  setenv("XDG_DATA_HOME", appDir_.str().c_str(), 1);
  setenv("HOME", appDir_.str().c_str(), 1);
  plat::OverrideProgramFolder(programDir_.str());
  zet::ResetLogForTest();
}

ScopedProgramFolder::~ScopedProgramFolder() {
  plat::OverrideProgramFolder("");
  zet::ResetLogForTest();
  if (hadXdg_)
    setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (hadHome_)
    setenv("HOME", oldHome_.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace testing_support
