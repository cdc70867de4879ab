#pragma once
// Points the engine's program folder (assets, log) and the application-data
// folder at private temporary folders for the life of one test.
#include <string>

#include "support/TempDir.h"

namespace testing_support {

class ScopedProgramFolder {
 public:
  ScopedProgramFolder();
  ~ScopedProgramFolder();
  std::string program() const { return programDir_.str() + "/"; }
  std::string appData() const { return appDir_.str(); }

 private:
  TempDir programDir_;
  TempDir appDir_;
  std::string oldXdg_, oldHome_;
  bool hadXdg_ = false, hadHome_ = false;
};

}  // namespace testing_support
