#pragma once
// Recorded runs: play a pad script for a number of frames, take a digest
// line at checkpoints, and compare the lines with the ones kept in a file.
// A change in behaviour that is meant shows as a difference to look over;
// KORVANTH_UPDATE_DIGESTS=1 in the environment writes the file anew
// instead of comparing, and says so on standard output; where CI is set it
// is refused (the run then fails).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/harness/GameHarness.h"

namespace harness {

// From the harness's current frame, `frames` more frames with the script
// installed; a digest line every `every` frames (and none at frame 0).
std::vector<std::string> RecordDigests(GameHarness& game, const PadScript& script, int64_t frames, int64_t every);

// Empty when the lines match the file; otherwise what differs, first the
// first line that does.
std::string CompareWithDigestFile(const std::vector<std::string>& lines, const std::string& path);

}  // namespace harness
