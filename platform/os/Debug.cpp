#include "platform/os/Debug.h"

#include <cstdio>

namespace plat {
namespace {
bool gChatter = false;
bool gOutput = false;
}  // namespace

void OutputDebugString(std::string_view text) {
  if (!gOutput) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void OutputError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void OutputDebugChatter(std::string_view text) {
  if (gChatter) OutputDebugString(text);
}

void SetDebugChatter(bool enabled) { gChatter = enabled; }
bool DebugChatterEnabled() { return gChatter; }
void SetDebugOutputEnabled(bool enabled) { gOutput = enabled; }

}  // namespace plat
