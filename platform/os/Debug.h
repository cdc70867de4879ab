#pragma once
// The debugger output of the original platform: here, standard error.
#include <string_view>

namespace plat {

// One piece of debugger output, written as it stands.
void OutputDebugString(std::string_view text);

// Output that would otherwise appear every frame goes through this channel,
// which is off unless a developer switches it on.
void OutputDebugChatter(std::string_view text);
void SetDebugChatter(bool enabled);
bool DebugChatterEnabled();

// A failure the player has to see: written to standard error even while
// the debugger output is silenced.
void OutputError(std::string_view text);

// Silences standard error for tests that expect noisy failures.
void SetDebugOutputEnabled(bool enabled);

}  // namespace plat
