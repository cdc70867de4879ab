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

// Empty when the lines match the file; otherwise what differs in the first
// line that does. Digest lines are compared field by field: the message
// names the file, the line, its frame and each field that moved with both
// values (DigestDifferences), and how many later lines differ too; a kept
// line without the run totals compares on the fields it has. Other lines
// (a timeline) are shown whole.
//
//   tests/runs/area2_whole_fire.digest line 4 (frame 8000) differs:
//     score: expected 52340, actual 52440
//     motion: expected 0x3c9ca40273f91e0a, actual 0x5c1712026a52e539
//     live GEnemyA02S01: expected 3, actual 2
//     destroyed GEnemyA02S01: expected 17, actual 18
//     and 9 later lines differ
std::string CompareWithDigestFile(const std::vector<std::string>& lines, const std::string& path);

// The same against lines already read; `path` names them in the message.
std::string CompareDigestLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                               const std::string& path);

}  // namespace harness
