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

// Empty when the lines match the file; otherwise what differs. Digest
// lines are compared field by field: the message names the file, the first
// line that differs, its frame and each field that moved with both values
// (DigestDifferences), then the next few lines that differ by the fields
// that moved; a kept line without the run totals compares on the fields it
// has. Other lines (a timeline's) are shown whole.
//
//   tests/runs/area4_whole_fire.digest line 3 (frame 6000) differs:
//     motion: expected 0x8321a06a9f38fab2, actual 0xb6b581d836fdc1c8
//     run: expected 0xcef6f9c33c45641c, actual 0xa7fcc52fe0f12187
//   later lines that differ:
//     line 4 (frame 8000): run
//     line 5 (frame 10000): motion, run
//     line 6 (frame 12000): score, random, motion, run, live (CEnemyEffectCommon, CEnemyExplode), given,
//       items of kind (0, 10), sounds of slot (0, 1, 2, 5), destroyed (GEnemyA04S01)
//     ...
//     and 10 more
std::string CompareWithDigestFile(const std::vector<std::string>& lines, const std::string& path);

// The same against lines already read; `path` names them in the message.
std::string CompareDigestLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                               const std::string& path);

}  // namespace harness
