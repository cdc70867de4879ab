#pragma once
// The debugger output of the original platform: here, standard error once
// switched on; off by default, so a player's terminal sees only failures.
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

// Switches the debugger output on or off (off at start).
void SetDebugOutputEnabled(bool enabled);

}  // namespace plat
