#pragma once
// The input of the three tutorial recordings: scripted, not played. Each
// section's script shows what the section's explanation says while it
// stands: the ship moves, fires, launches homing lasers and rolls in
// section 1; takes the armoured form, swings the saber and fires the rifle
// in section 2; builds chains and finishes with the saber in section 3.
//
// The scripts are written in the frames of the section (the tutorial
// controller's running frame, 0 when its lattice appears). The recording
// starts when the ship begins to play, kFirstPlayFrame frames later, and
// after a lost ship it pauses until the next one plays; the scripts keep the
// ship out of harm's way rather than count on that.
#include <cstdint>
#include <vector>

namespace assetgen {

// The section frame at which the ship takes its first recorded word: the
// ship's entry flight began on the frame before the section's first.
inline constexpr int kFirstPlayFrame = 74;

// The key assignments the words are written for, in the replay header's
// order (BLADE_MOTION_STOP, FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE): the
// game's built-in ones.
inline constexpr int32_t kTutorialKeys[6] = {1, 0, 1, 2, 0, 7};

// Frames a section's recording covers: until its controller has handed
// over to the title (5820, 2940 and 5100 frames for sections 1-3).
int TutorialScriptFrames(int section);

// The words of section 1-3, the same on every run.
std::vector<int32_t> TutorialScript(int section);

}  // namespace assetgen
